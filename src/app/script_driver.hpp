#pragma once

#include <cstddef>
#include <iosfwd>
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

class ScriptDriver;
struct DriverCommand;

// One command line taken apart: the words after the command, and the line itself for the
// commands whose last argument is the rest of the line, spaces kept.
struct CommandCall {
    const DriverCommand& command;
    const std::string& line;
    const std::vector<std::string>& args;

    // Everything after the command and the first `skipArgs` of its words.
    std::string Rest(std::size_t skipArgs) const;
    // The command's usage, as its entry in the table gives it.
    [[noreturn]] void BadUsage() const;
};

// One entry of the driver's command table. The table is what the driver runs and what `help`
// tells; the README's and the man page's command lists are checked against it.
struct DriverCommand {
    static constexpr std::size_t kRestOfLine = static_cast<std::size_t>(-1);

    std::string_view name;
    std::vector<std::string_view> forms;  // how it is typed, e.g. "until-scene NAME [SECONDS]"
    std::string_view help;                // one line
    std::size_t minArgs = 0;
    std::size_t maxArgs = 0;  // kRestOfLine: the last argument is the rest of the line
    // Exactly one of the two is set. A query only reads the game: the browser's test page asks
    // these too, without a driver.
    std::string (*query)(Game&, const CommandCall&) = nullptr;
    std::string (*run)(ScriptDriver&, const CommandCall&) = nullptr;

    // "usage: FORM, or FORM".
    std::string Usage() const;
};

// Every command, in the order `help` lists them.
const std::vector<DriverCommand>& DriverCommands();
const DriverCommand* FindDriverCommand(std::string_view name);

// Runs the game one command a line; every command answers exactly one line, flushed at once.
class ScriptDriver final {
public:
    using Args = std::vector<std::string>;

    static constexpr float kFrameSeconds = 1.0f / 60.0f;

    ScriptDriver(DriverHost& host, ManualWallClock& clock, GameOptions options);
    ~ScriptDriver();

    // Reads commands until the input ends; returns the exit status (0, or 2 after an error).
    int Run(std::istream& in, std::ostream& out, std::ostream& err);
    // One command line; returns its answer line or throws DriverError.
    std::string Execute(const std::string& line);

    Game& game() { return *_game; }
    Engine& engine() { return _game->engine(); }
    DriverHost& host() { return _host; }
    ManualWallClock& clock() { return _clock; }
    void RunFrames(long long frames);
    // Ends the run as a kill would and starts again on the same data folder and clock.
    void Restart();

private:
    void Start();

    DriverHost& _host;
    ManualWallClock& _clock;
    GameOptions _options;
    std::unique_ptr<Game> _game;
};

// The table's queries (scene, store, get, text, shown, face, ...) for the browser build's test
// page; empty for any other command.
std::optional<std::string> AnswerQuery(Game& game, const ScriptDriver::Args& words);

}  // namespace purrlens
