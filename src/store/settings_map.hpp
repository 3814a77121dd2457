#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace purrlens {

using SettingValue = std::variant<int, float, std::string>;

// One changed key of a frame, as handed to the thread that makes it durable.
struct SettingChange {
    std::string key;
    SettingValue value;
    bool erased = false;
};

// The changes of one commit. Its entries are reused from batch to batch, so a steady game, whose
// frames change the same few keys, fills it without allocating.
class SettingsBatch final {
public:
    bool Empty() const { return _size == 0; }
    std::size_t Size() const { return _size; }
    const SettingChange* begin() const { return _changes.data(); }
    const SettingChange* end() const { return _changes.data() + _size; }

    void Add(std::string_view key, const SettingValue* value);
    void Clear() { _size = 0; }

private:
    std::vector<SettingChange> _changes;
    std::size_t _size = 0;
};

// The typed key -> value map behind every settings store, and the one place where typed reads and
// writes are decided. A read with the wrong type gives the default, exactly as an absent key does.
// It remembers which keys changed since the last TakeChanges; a deleted key stays as a hidden
// entry until then, so the list of changes never points at a freed entry.
class SettingsMap final {
public:
    using Values = std::map<std::string, SettingValue, std::less<>>;

    int GetInt(std::string_view key, int defaultValue) const;
    float GetFloat(std::string_view key, float defaultValue) const;
    std::string GetString(std::string_view key, std::string_view defaultValue) const;

    const SettingValue* Find(std::string_view key) const;
    bool Has(std::string_view key) const { return Find(key) != nullptr; }

    // Setting the value a key already holds, with its type, changes nothing.
    void SetInt(std::string_view key, int value);
    void SetFloat(std::string_view key, float value);
    // Reuses the stored text's memory when the key already holds a text.
    void SetString(std::string_view key, std::string_view value);
    // True when the key was there.
    bool Erase(std::string_view key);

    // Replaces everything, with no change to report (what a store read from its file).
    void Replace(Values values);
    bool HasChanges() const { return !_changed.empty(); }
    // Moves the changes since the last call into `batch` (after what it holds) and forgets them.
    void TakeChanges(SettingsBatch& batch);
    void ForgetChanges();

private:
    struct Slot {
        SettingValue value;
        bool present = true;
        bool changed = false;
    };
    using Slots = std::map<std::string, Slot, std::less<>>;

    template <typename T>
    const T* FindAs(std::string_view key) const {
        const SettingValue* value = Find(key);
        return value ? std::get_if<T>(value) : nullptr;
    }
    // The slot of `key`, created absent when there is none, marked changed.
    Slot& Changing(std::string_view key);
    void MarkChanged(Slots::iterator it);
    template <typename Held, typename T, typename Same>
    void SetTo(std::string_view key, const T& value, Same same);

    Slots _slots;
    std::vector<Slots::iterator> _changed;  // keeps its capacity from frame to frame
};

}  // namespace purrlens
