#pragma once

namespace purrlens {

// The languages of the game's screens.
enum class Language { ENG = 0, RUS = 1 };

}  // namespace purrlens
