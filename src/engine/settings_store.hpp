#pragma once

#include <string>
#include <string_view>

namespace purrlens {

// The persistent key-value store of integers, floats and text. Reads come from memory; writes
// are applied at once in memory and made durable by Commit, which the frame loop calls at the end
// of every frame (and on quit or when the app is hidden). A value read with the wrong type gives
// the default, as a key that is absent.
class SettingsStore {
public:
    virtual ~SettingsStore() = default;

    virtual int GetInt(std::string_view key, int defaultValue = 0) const = 0;
    virtual float GetFloat(std::string_view key, float defaultValue = 0.0f) const = 0;
    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) const = 0;

    virtual void SetInt(std::string_view key, int value) = 0;
    virtual void SetFloat(std::string_view key, float value) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;

    virtual bool HasKey(std::string_view key) const = 0;
    virtual void DeleteKey(std::string_view key) = 0;

    // Sends every change since the last commit to be made durable, in one transaction. A store may
    // write it later, on a thread of its own; the batch before it is durable when it returns.
    virtual void Commit() = 0;
    // Commits and waits until everything is durable (on quit, when hidden, before a scripted answer).
    virtual void Flush() { Commit(); }
    // Something was set or deleted since the last commit.
    virtual bool HasUncommittedChanges() const { return false; }
    // False while changes cannot be saved (a read-only or full disk); cheap enough for every frame.
    virtual bool Saving() const { return true; }
};

}  // namespace purrlens
