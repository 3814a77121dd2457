#pragma once

namespace OrvaneAds::Scripts::Common {

// Marker base of the package's services.
class IService {
public:
    virtual ~IService() = default;

protected:
    IService() = default;
    IService(const IService&) = default;
    IService& operator=(const IService&) = default;
};

}  // namespace OrvaneAds::Scripts::Common
