// Stored flags and stamps are read back from the store as text: any text gives a value or
// counts as absent, and what is accepted is what the game itself would have written.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/log.hpp"
#include "game/state/game_keys.hpp"
#include "store/memory_settings_store.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    purrlens::Log::SetStderrLevel(purrlens::LogLevel::Error);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace purrlens;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // Lines kept across runs look like a leak to libFuzzer, which then scans after every input.
    struct ClearLogAtEnd {
        ~ClearLogAtEnd() { Log::ClearRecent(); }
    } clearLog;
    MemorySettingsStore store;
    store.SetString("flag", text);
    store.SetString("stamp", text);

    const auto flag = GameKeys::FindBool(store, "flag");
    if (flag != GameKeys::ParseBool(text)) std::abort();
    for (bool fallback : {false, true})
        if (GameKeys::ReadBool(store, "flag", fallback) != flag.value_or(fallback)) std::abort();
    if (flag && GameKeys::ParseBool(GameKeys::BoolText(*flag)) != flag) std::abort();

    if (const auto stamp = GameKeys::FindStamp(store, "stamp")) {
        if (*stamp < 0 || *stamp > GameKeys::kMaxStampTicks) std::abort();
        GameKeys::WriteStamp(store, "again", *stamp);
        if (GameKeys::FindStamp(store, "again") != stamp) std::abort();
    }
    // A text is never taken for a number.
    if (GameKeys::FindInt(store, "flag") || GameKeys::FindFloat(store, "flag")) std::abort();
    return 0;
}
