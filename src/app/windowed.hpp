#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

#include "app/game.hpp"
#include "engine/multicast.hpp"
#include "engine/wall_clock.hpp"

namespace purrlens {

class AdvertOverlay;
class SdlPlatform;

// The game on a drawn back end, one frame at a time: the desktop loops on Step, the browser calls
// it from its animation frames. Closing it runs the quit handlers of a game that quit.
class WindowedGame final {
public:
    WindowedGame(SdlPlatform& sdl, const GameOptions& options);
    ~WindowedGame();
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    // Events, one game frame and its picture; false once the game has quit or failed.
    bool Step();
    // 0 after a quit, 2 after a fatal error.
    int ExitCode() const { return _exitCode; }
    Game& game() { return _game; }
    std::uint64_t FramesDrawn() const { return _framesDrawn; }

private:
    SdlPlatform& _sdl;
    SystemWallClock _clock;
    Game _game;
    std::unique_ptr<AdvertOverlay> _adverts;
    Delegate<> _commit;
    Delegate<> _saveClocks;
    std::uint64_t _framesDrawn = 0;
    int _exitCode = 0;
    bool _requestsReleased = false;
};

// The desktop game in a window; returns the process exit status. `renderer`: "software",
// "accelerated", or empty to pick by the machine.
int RunWindowed(GameOptions options, const std::string& dataDir, const std::string& language,
                const std::string& renderer = {});
// The script driver on the SDL back end drawing offscreen.
int RunOffscreenScript(const GameOptions& options, const std::string& language, ManualWallClock& clock,
                       std::istream& in);

}  // namespace purrlens
