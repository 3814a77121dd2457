/*
 * Turns one member of the game state, chosen by name at run time, into text. A table built once
 * pairs each name with a small function made by Scalar or Array; that function holds a member
 * pointer and reads whatever state it is handed, so no instance is stored here. The Text overloads
 * convert by the member's type, and DescribeInitializerField only looks the name up and passes the
 * index on.
 */
#include "game/state/initializer_fields.hpp"

#include <array>
#include <charconv>
#include <functional>
#include <map>
#include <type_traits>

#include "game/state/initializer.hpp"
#include "io/float_text.hpp"

namespace purrlens {
namespace {

using Describe = std::function<std::optional<std::string>(const Initializer&, std::optional<int>)>;

// The Text overloads must stand above the templates that call them: for built-in types such as
// bool and int, a template finds only overloads declared before it. Without this one a bool would
// be promoted to int and print as 1 or 0.
std::string Text(bool value) {
    return value ? "true" : "false";
}
std::string Text(int value) {
    return std::to_string(value);
}
std::string Text(std::int64_t value) {
    return std::to_string(value);
}
// Meant for std::string members; a string literal would pick the bool overload, since a pointer
// converts to bool in preference to std::string.
std::string Text(const std::string& value) {
    return value;
}
// Stays in float: 0.1f gives 0.1, while the same value widened to double would need
// 0.10000000149011612 to read back.
std::string Text(float value) {
    return ShortestText(value);
}

template <typename T>
Describe Scalar(T Initializer::*member) {
    return [member](const Initializer& state, std::optional<int> index) -> std::optional<std::string> {
        // Even index 0 is refused, so an index is accepted only for an array element.
        if (index) return std::nullopt;
        return Text(state.*member);
    };
}

template <typename T, std::size_t N>
Describe Array(std::array<T, N> Initializer::*member) {
    return [member](const Initializer& state, std::optional<int> index) -> std::optional<std::string> {
        const auto& values = state.*member;
        if (!index) {
            std::string all;
            for (std::size_t i = 0; i < N; ++i) {
                // The space goes before each value but the first, so 3, 0, 5 gives "3 0 5" with no
                // space at either end.
                if (i) all += ' ';
                all += Text(values[i]);
            }
            return all;
        }
        // With N = 48 the valid indexes are 0 to 47. The sign is tested first, so the cast to an
        // unsigned type sees only values it keeps unchanged.
        if (*index < 0 || static_cast<std::size_t>(*index) >= N) return std::nullopt;
        return Text(values[static_cast<std::size_t>(*index)]);
    };
}

// Names match exactly, case included. A member added to Initializer stays unknown to the lookup
// until it gets a row here. Choosing Scalar for an array, or Array for a single value, does not
// compile.
const std::map<std::string, Describe, std::less<>>& Fields() {
    using I = Initializer;
    // Built on the first call and then kept, so the returned reference stays valid. The
    // std::less<> comparison lets find take a string_view without making a std::string.
    static const std::map<std::string, Describe, std::less<>> fields = {
        {"SoundON", Scalar(&I::SoundON)},
        {"StartON", Scalar(&I::StartON)},
        {"face_unlock", Scalar(&I::face_unlock)},
        {"anim_on_catface", Scalar(&I::anim_on_catface)},
        {"first_start", Scalar(&I::first_start)},
        {"second_start", Scalar(&I::second_start)},
        {"first_start_gallery", Scalar(&I::first_start_gallery)},
        {"first_start_achiv", Scalar(&I::first_start_achiv)},
        {"first_start_shop", Scalar(&I::first_start_shop)},
        {"first_start_rullet", Scalar(&I::first_start_rullet)},
        {"Page", Scalar(&I::Page)},
        {"mode_ADV", Scalar(&I::mode_ADV)},
        {"Brilliant", Scalar(&I::Brilliant)},
        {"money", Scalar(&I::money)},
        {"cat_in_collection", Scalar(&I::cat_in_collection)},
        {"scan_count", Scalar(&I::scan_count)},
        {"total_money", Scalar(&I::total_money)},
        {"cat_in_rullet", Scalar(&I::cat_in_rullet)},
        {"total_energy", Scalar(&I::total_energy)},
        {"cat_silver", Scalar(&I::cat_silver)},
        {"cat_gold", Scalar(&I::cat_gold)},
        {"cat_platinum", Scalar(&I::cat_platinum)},
        {"energy", Scalar(&I::energy)},
        {"FonScore", Scalar(&I::FonScore)},
        {"CountAdv1", Scalar(&I::CountAdv1)},
        {"CountAdv2", Scalar(&I::CountAdv2)},
        {"CountAdv3", Scalar(&I::CountAdv3)},
        {"CountAdv4", Scalar(&I::CountAdv4)},
        {"CountAdv5", Scalar(&I::CountAdv5)},
        {"MinuteForEnergy", Scalar(&I::MinuteForEnergy)},
        {"MinuteForRullet", Scalar(&I::MinuteForRullet)},
        {"MinuteForGifts", Scalar(&I::MinuteForGifts)},
        {"BonusEnergy", Scalar(&I::BonusEnergy)},
        {"DayForEverydayGifts", Scalar(&I::DayForEverydayGifts)},
        {"TakeGift", Scalar(&I::TakeGift)},
        {"SoundEnd", Scalar(&I::SoundEnd)},
        {"CountShop2", Scalar(&I::CountShop2)},
        {"CountShop3", Scalar(&I::CountShop3)},
        {"RunTimer", Scalar(&I::RunTimer)},
        {"HoursTimer", Scalar(&I::HoursTimer)},
        {"MinutesTimer", Scalar(&I::MinutesTimer)},
        {"SecondsTimer", Scalar(&I::SecondsTimer)},
        {"MinutesLeft", Scalar(&I::MinutesLeft)},
        {"SecondsLeft", Scalar(&I::SecondsLeft)},
        {"HoursLeft", Scalar(&I::HoursLeft)},
        {"CatNewGallery", Array(&I::CatNewGallery)},
        {"CatNewRulletGallery", Array(&I::CatNewRulletGallery)},
        {"CatRulletUnlocked", Array(&I::CatRulletUnlocked)},
        {"CatUnlocked", Array(&I::CatUnlocked)},
        {"CatLevels", Array(&I::CatLevels)},
        {"CatSilverUnlock", Array(&I::CatSilverUnlock)},
        {"CatGoldUnlock", Array(&I::CatGoldUnlock)},
        {"CatDiamondUnlock", Array(&I::CatDiamondUnlock)},
        {"CatSleeper", Array(&I::CatSleeper)},
        {"CatAnger", Array(&I::CatAnger)},
        {"CatEat", Array(&I::CatEat)},
        {"CatLove", Array(&I::CatLove)},
        {"CoinsForBuyCat", Scalar(&I::CoinsForBuyCat)},
        {"NominalX2", Scalar(&I::NominalX2)},
    };
    return fields;
}

}  // namespace

std::optional<std::string> DescribeInitializerField(const Initializer& state, std::string_view field,
                                                    std::optional<int> index) {
    const auto& fields = Fields();
    const auto it = fields.find(field);
    if (it == fields.end()) return std::nullopt;
    return it->second(state, index);
}

}  // namespace purrlens
