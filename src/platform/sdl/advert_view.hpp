#pragma once

#include <optional>
#include <string>

namespace purrlens {

// What the advert layer shows this frame, in plain terms, so the renderer needs no ads package:
// the app fills it from the advert provider.
struct AdvertView {
    struct Card {
        bool rewarded = false;
        std::string network;
        double secondsLeft = 0;  // of the countdown
        bool closable = false;   // the close control is there
        bool rewardEarned = false;
    };
    // The adverts' own words, in the game's language.
    struct Words {
        std::string banner, bannerAd, title, interstitial, rewarded, rewardEarned, houseAdvert;
    };
    std::optional<Card> card;  // a full-screen advert
    bool banner = false;       // the banner strip at the bottom
    std::string bannerNetwork;
    Words words;
};

}  // namespace purrlens
