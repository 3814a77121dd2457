#pragma once

namespace OrvaneAds::Scripts::Dummy {

// Written at warning level by the dummy service and its blocks, whatever the ads logger says.
inline constexpr const char* DummyWarning = "[IAds] You are using Dummy class now";

void WriteDummyWarning();

}  // namespace OrvaneAds::Scripts::Dummy
