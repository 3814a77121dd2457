#pragma once

#include <functional>
#include <iosfwd>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "app/game.hpp"
#include "engine/wall_clock.hpp"

namespace purrlens {

// A command that cannot be carried out; the driver prints it to stderr and exits with status 2.
class DriverError final : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// What the driver runs the game on: the headless back end, or the SDL one drawing offscreen.
class DriverHost {
public:
    virtual ~DriverHost() = default;
    virtual Platform& platform() = 0;
    virtual std::optional<std::string> LastToast() const = 0;
    virtual std::optional<std::string> LastOpened() const = 0;
    virtual std::optional<std::string> LastShared() const = 0;
    // The name the last picture kept in the pictures folder was asked to have.
    virtual std::optional<std::string> LastSaved() const = 0;
    // The app was closed by the game; a restart opens it again.
    virtual void ClearQuit() = 0;
    // Called before every frame with its length: a camera file moves on with the game's clock.
    virtual void BeforeFrame(float) {}
    // Called after every frame (the SDL host draws it).
    virtual void AfterFrame(Engine&) {}
    // Writes the last frame as a PNG; throws DriverError where there is no picture.
    virtual void Screenshot(Engine& engine, const std::string& file);
};

// An answer as one line: a newline becomes \n and a backslash \\, so a reader splits on lines.
std::string OneLineAnswer(std::string_view answer);

// Runs the game one command a line; every command answers exactly one line, flushed at once.
class ScriptDriver final {
public:
    using Args = std::vector<std::string>;
    using Handler = std::function<std::string(ScriptDriver&, const Args&)>;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    ScriptDriver(DriverHost& host, ManualWallClock& clock, GameOptions options);
    ~ScriptDriver();

    // Reads commands until the input ends; returns the exit status (0, or 2 after an error).
    int Run(std::istream& in, std::ostream& out, std::ostream& err);
    // One command line; returns its answer line or throws DriverError.
    std::string Execute(const std::string& line);

    // Subsystems add their own commands (e.g. "get", "ads").
    void AddCommand(const std::string& name, Handler handler) { _commands[name] = std::move(handler); }

    Game& game() { return *_game; }
    Engine& engine() { return _game->engine(); }
    DriverHost& host() { return _host; }
    void RunFrames(long long frames);
    // Ends the run as a kill would and starts again on the same data folder and clock.
    void Restart();

private:
    void Start();
    static double ParseSeconds(const std::string& text);

    DriverHost& _host;
    ManualWallClock& _clock;
    GameOptions _options;
    std::unique_ptr<Game> _game;
    std::map<std::string, Handler> _commands;
};

// The driver's questions that only read the game (scene, store, get, text, shown, face), for scripts
// and for the browser build's test page; empty for any other command.
std::optional<std::string> AnswerQuery(Game& game, const ScriptDriver::Args& words);
// get FIELD [INDEX]: a field of the game state.
std::string DescribeField(const ScriptDriver::Args& args);

// Adds the commands of every subsystem that has some.
void AddSubsystemCommands(ScriptDriver& driver);

}  // namespace purrlens
