// The remote-configuration settings asset: any bytes load, and what loads is within range.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "fuzz_asset_dir.hpp"
#include "services/remote/remote_settings.hpp"

// Writes the input as the settings asset, loads it back and aborts, which libFuzzer reports as a
// crash, if a loaded field or the address resolved from it breaks a rule checked here.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Declared first so that it is destroyed last, after the settings, on a normal return.
    const purrlens::fuzz::ClearLogAtEnd clearLog;
    using OrvaneRemote::RemoteSettings;
    purrlens::fuzz::WriteSetting(RemoteSettings::AssetName, data, size);
    const auto settings = RemoteSettings::Load(purrlens::fuzz::AssetDir());
    if (!settings) std::abort();  // the file is there
    if (settings->ProjectNameForVariable.empty() || settings->PrivacyPolicyVariable.empty()) std::abort();
    if (!std::isfinite(settings->FetchTimeoutSeconds) || settings->FetchTimeoutSeconds <= 0) std::abort();
    if (settings->MaxDocumentBytes == 0) std::abort();
    const auto address = settings->ResolveAddress(purrlens::fuzz::AssetDir());
    // With a start position of 0, rfind can match only at the beginning, so this tests the scheme
    // prefix.
    if (address.rfind("http://", 0) != 0 && address.rfind("https://", 0) != 0 &&
        address.rfind("file://", 0) != 0)
        std::abort();
    return 0;
}
