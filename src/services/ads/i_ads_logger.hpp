/*
 * Declares the calls a concrete logger must implement, with no behaviour of its own.
 */
#pragma once

#include <string>

namespace OrvaneAds::Scripts::Data {
struct OrvaneAdsSettings;
}

namespace OrvaneAds::Scripts::Logger {

class IAdsLogger {
public:
    virtual ~IAdsLogger() = default;

    // An override must end by throwing or stopping the program: returning from a [[noreturn]]
    // function is undefined behaviour.
    [[noreturn]] virtual void ThrowNotSetupException() = 0;
    virtual void SetSettings(const Data::OrvaneAdsSettings& adsSettings) = 0;
    virtual void LogWithoutFormat(const std::string& s) = 0;

protected:
    IAdsLogger() = default;
    IAdsLogger(const IAdsLogger&) = default;
    IAdsLogger& operator=(const IAdsLogger&) = default;
};

}  // namespace OrvaneAds::Scripts::Logger
