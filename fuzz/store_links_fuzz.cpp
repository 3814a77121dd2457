// The store-links settings asset: any bytes load, and every address built from it is a web address.
#include <cstdint>
#include <cstdlib>

#include "fuzz_asset_dir.hpp"
#include "game/screens/store_links.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const purrlens::fuzz::ClearLogAtEnd clearLog;
    using purrlens::StoreLinks;
    const auto file = purrlens::fuzz::WriteSetting(StoreLinks::kAssetName, data, size);
    const auto links = StoreLinks::Load(file);
    for (const auto& address :
         {links.DeveloperPage(), links.DetailsPage("com.quillfolk.purrlens"), links.SocialPage()})
        if (!address.empty() && !StoreLinks::IsWebAddress(address)) std::abort();
    return 0;
}
