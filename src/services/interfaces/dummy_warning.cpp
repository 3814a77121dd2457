#include "services/interfaces/dummy_warning.hpp"

#include "engine/log.hpp"

namespace OrvaneAds::Scripts::Dummy {

void WriteDummyWarning() {
    purrlens::Log::Warning(DummyWarning);
}

}  // namespace OrvaneAds::Scripts::Dummy
