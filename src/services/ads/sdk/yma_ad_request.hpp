#pragma once

namespace purrlens::yma {

// A Yandex Mobile Ads request carries nothing of its own; consent is SDK-wide (MobileAds).
struct AdRequest final {};

}  // namespace purrlens::yma
