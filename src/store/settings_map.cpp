/*
 * Holds settings in memory together with a record of what changed since the last commit. Each slot
 * carries a value, a present flag and a changed flag, and _changed lists iterators to the changed
 * slots. An erased key keeps its slot, marked not present, until the changes are taken or
 * forgotten, so the removal can still be reported. TakeChanges copies the changes into a reusable
 * batch and then clears the record.
 */
#include "store/settings_map.hpp"

#include <cstdint>
#include <functional>
#include <type_traits>

#include "engine/bit_cast.hpp"

namespace purrlens {

void SettingsBatch::Add(std::string_view key, const SettingValue* value) {
    // _size counts the entries in use and can be below the vector's size; older entries are then
    // overwritten to reuse their memory.
    if (_size == _changes.size()) _changes.emplace_back();
    SettingChange& change = _changes[_size++];
    change.key.assign(key);
    // An erased entry may still hold the value of an earlier use, so readers must check this flag
    // first.
    change.erased = value == nullptr;
    if (value) change.value = *value;  // a text assigned over a text keeps its memory
}

int SettingsMap::GetInt(std::string_view key, int defaultValue) const {
    const int* value = FindAs<int>(key);
    return value ? *value : defaultValue;
}

float SettingsMap::GetFloat(std::string_view key, float defaultValue) const {
    const float* value = FindAs<float>(key);
    return value ? *value : defaultValue;
}

std::string SettingsMap::GetString(std::string_view key, std::string_view defaultValue) const {
    const std::string* value = FindAs<std::string>(key);
    return value ? *value : std::string(defaultValue);
}

const SettingValue* SettingsMap::Find(std::string_view key) const {
    auto it = _slots.find(key);
    // A key whose removal is still pending reads as missing.
    return it == _slots.end() || !it->second.present ? nullptr : &it->second.value;
}

SettingsMap::Slot& SettingsMap::Changing(std::string_view key) {
    auto it = _slots.find(key);
    if (it == _slots.end()) it = _slots.emplace(std::string(key), Slot{0, false, false}).first;
    MarkChanged(it);
    return it->second;
}

void SettingsMap::MarkChanged(Slots::iterator it) {
    // Lists a slot once however often it is written: three sets before a commit give one change
    // with the last value. ForgetChanges relies on this, since it would otherwise erase the same
    // iterator twice.
    if (it->second.changed) return;
    it->second.changed = true;
    _changed.push_back(it);
}

// Only an equal value of the same held type is skipped. Float 1.0 over int 1 is a change, and so
// is setting a key again after its erase, even to the old value.
template <typename Held, typename T, typename Same>
void SettingsMap::SetTo(std::string_view key, const T& value, Same same) {
    auto it = _slots.find(key);
    if (it != _slots.end() && it->second.present) {
        // A screen writes its fields every frame; a value the key already holds is no change.
        if (const auto* held = std::get_if<Held>(&it->second.value); held && same(*held, value)) return;
    } else if (it == _slots.end()) {
        it = _slots.emplace(std::string(key), Slot{0, false, false}).first;
    }
    MarkChanged(it);
    Slot& slot = it->second;
    if constexpr (std::is_same_v<Held, std::string>) {
        if (auto* text = std::get_if<std::string>(&slot.value))
            text->assign(value);  // keeps its memory
        else
            slot.value = std::string(value);
    } else {
        slot.value = value;
    }
    slot.present = true;
}

void SettingsMap::SetInt(std::string_view key, int value) {
    SetTo<int>(key, value, std::equal_to<>());
}

void SettingsMap::SetFloat(std::string_view key, float value) {
    // By bits: NaN equals its own pattern, and -0.0 differs from 0.0.
    SetTo<float>(key, value,
                 [](float a, float b) { return BitCast<std::uint32_t>(a) == BitCast<std::uint32_t>(b); });
}

void SettingsMap::SetString(std::string_view key, std::string_view value) {
    SetTo<std::string>(key, value, std::equal_to<>());
}

bool SettingsMap::Erase(std::string_view key) {
    auto it = _slots.find(key);
    if (it == _slots.end() || !it->second.present) return false;
    Changing(key).present = false;
    return true;
}

void SettingsMap::Replace(Values values) {
    // Clearing the slots invalidates the iterators in _changed, so both go together. The new
    // values come in unmarked, with nothing to commit.
    _slots.clear();
    _changed.clear();
    for (auto& entry : values) _slots.emplace(entry.first, Slot{std::move(entry.second), true, false});
}

void SettingsMap::TakeChanges(SettingsBatch& batch) {
    // A null value tells the batch the key was erased, which also happens for a key both set and
    // erased since the last commit.
    for (auto it : _changed) batch.Add(it->first, it->second.present ? &it->second.value : nullptr);
    // From here on the batch is the only record of these changes.
    ForgetChanges();
}

void SettingsMap::ForgetChanges() {
    for (auto it : _changed) {
        // A present slot just loses its mark; an erased one has now been reported or dropped, so
        // its slot can go.
        if (it->second.present)
            it->second.changed = false;
        else
            _slots.erase(it);
    }
    _changed.clear();
}

}  // namespace purrlens
