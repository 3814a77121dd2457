/*
 * Draws the advert banner and the full-screen advert card over the canvas and decides which taps
 * belong to them. Draw and Tap each ask the source for a fresh view, so no advert state is kept
 * here between calls. Both use the same rectangles, which keeps what is seen and what can be
 * tapped in step.
 */
#include "platform/sdl/advert_overlay.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace purrlens {
namespace {

bool Inside(const CanvasRect& r, Vec2 p) {
    // The right and bottom edges are outside, so a point on the border of two touching rectangles
    // belongs to one of them.
    return p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height;
}

}  // namespace

void AdvertOverlay::Draw(CanvasPainter& painter) {
    const AdvertView view = _source ? _source() : AdvertView{};
    if (view.banner) {
        painter.FillRect(kBanner, {0.98f, 0.96f, 0.90f, 1});
        painter.FillRect({kBanner.x, kBanner.y, kBanner.width, 3}, {0.85f, 0.55f, 0.20f, 1});
        painter.DrawText(view.words.banner, {kBanner.x + 20, kBanner.y + 10, kBanner.width - 40, 50}, 24,
                         {0.2f, 0.15f, 0.1f, 1}, TextAlign::Left, true);
        painter.DrawText(view.words.bannerAd + " · " + view.bannerNetwork,
                         {kBanner.x + 20, kBanner.y + 58, kBanner.width - 40, 32}, 20,
                         {0.45f, 0.4f, 0.35f, 1}, TextAlign::Left, false);
    }
    // The card comes after the banner, so its shade covers the banner as well.
    if (!view.card) return;
    const AdvertView::Card& card = *view.card;
    painter.FillRect({0, 0, 720, 1280}, {0, 0, 0, 0.82f});
    painter.FillRoundedRect(kCard, 36, {0.99f, 0.97f, 0.93f, 1});
    const CanvasRect picture{kCard.x + 40, kCard.y + 140, kCard.width - 80, 420};
    painter.FillRoundedRect(picture, 28, {0.96f, 0.72f, 0.36f, 1});
    // The game's own logo; a plain cat's face where the sprites are missing.
    if (!painter.HasSprite(kPicture) ||
        !painter.DrawImage(kPicture, {picture.x, picture.y + 20, picture.width, picture.height - 40},
                           {1, 1, 1, 1}, 0, true)) {
        // Reached when the sprite is missing and also when drawing it fails. The x positions are
        // fixed around 360, the middle of the 720 wide canvas, so the face follows the card up and
        // down but not sideways.
        painter.FillEllipse(360, kCard.y + 350, 120, 110, {1, 0.88f, 0.70f, 1});
        painter.FillEllipse(315, kCard.y + 330, 14, 18, {0.25f, 0.18f, 0.12f, 1});
        painter.FillEllipse(405, kCard.y + 330, 14, 18, {0.25f, 0.18f, 0.12f, 1});
    }
    painter.DrawText(view.words.title, {kCard.x, kCard.y + 40, kCard.width, 60}, 34, {0.3f, 0.25f, 0.2f, 1},
                     TextAlign::Center, true);
    painter.DrawText(card.rewarded ? view.words.rewarded : view.words.interstitial,
                     {kCard.x + 40, kCard.y + 600, kCard.width - 80, 120}, 34, {0.2f, 0.15f, 0.1f, 1},
                     TextAlign::Center, true);
    painter.DrawText(view.words.houseAdvert + " · " + card.network, {kCard.x, kCard.y + 800, kCard.width, 40},
                     22, {0.5f, 0.45f, 0.4f, 1}, TextAlign::Center, false);

    if (card.closable) {
        painter.FillEllipse(kClose.x + kClose.width / 2, kClose.y + kClose.height / 2, kClose.width / 2,
                            kClose.height / 2, {0.2f, 0.2f, 0.2f, 1});
        painter.DrawText("×", kClose, 56, {1, 1, 1, 1}, TextAlign::Center, true);
        // The reward line waits for the close button: a reward earned while the countdown still
        // shows is not announced yet.
        if (card.rewarded && card.rewardEarned)
            painter.DrawText(view.words.rewardEarned, {kCard.x, kCard.y + 720, kCard.width, 60}, 30,
                             {0.2f, 0.55f, 0.25f, 1}, TextAlign::Center, true);
    } else {
        // Rounded up, so 4.2 seconds show as 5 and 0.3 as 1; a negative rest shows as 0.
        const int seconds = static_cast<int>(std::ceil(std::max(0.0, card.secondsLeft)));
        painter.FillEllipse(kClose.x + kClose.width / 2, kClose.y + kClose.height / 2, kClose.width / 2,
                            kClose.height / 2, {0.55f, 0.55f, 0.55f, 1});
        painter.DrawText(std::to_string(seconds), kClose, 40, {1, 1, 1, 1}, TextAlign::Center, true);
    }
}

bool AdvertOverlay::Tap(Vec2 canvasPixel) {
    const AdvertView view = _source ? _source() : AdvertView{};
    if (view.card) {
        // While a card is up every tap counts as taken, wherever it lands, so the caller can keep
        // it from what lies beneath. It closes the card only on the button and once closing is
        // allowed.
        if (view.card->closable && Inside(kClose, canvasPixel) && _close) _close();
        return true;
    }
    return view.banner && Inside(kBanner, canvasPixel);
}

}  // namespace purrlens
