#pragma once

#include "store/cached_settings_store.hpp"

namespace purrlens {

// A store that lives only as long as the object: for tests. A commit only forgets what changed.
class MemorySettingsStore final : public CachedSettingsStore {
public:
    void Commit() override { values().ForgetChanges(); }
};

}  // namespace purrlens
