/*
 * Turns lines of text into actions on a running game and gives one answer line for each command.
 * Run reads a line, and Execute splits it, finds its entry in the command table, checks the word
 * count and calls the entry's handler. A query handler gets only the game; a run handler gets the
 * driver and may advance frames or restart. Handlers that inject input queue it first and then run
 * a frame, in which the game can take it. A handler fails by throwing, which Run turns into one
 * error line and status 2. AnswerQuery enters the same table without a driver and serves queries
 * only.
 */
#include "app/script_driver.hpp"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "game/state/initializer.hpp"
#include "game/state/initializer_fields.hpp"
#include "io/float_text.hpp"
#include "services/ads/sdk/house_ad_provider.hpp"
#include "services/analytics/session_manager_handler.hpp"

namespace purrlens {
namespace {

std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    // Runs of blanks count as one separator, so a blank line gives no words at all; callers must
    // check for that before reading the first word.
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Everything after the first `skip` words, spaces kept (for texts with spaces).
std::string Rest(const std::string& line, std::size_t skip) {
    std::size_t pos = 0;
    // Each turn moves to the start of a word and then to the blank after it. For "put k text a  b"
    // with skip 3 it stops after "text", and the result is "a  b". If the line ends within the
    // skipped words, the result is empty.
    for (std::size_t i = 0; i < skip; ++i) {
        pos = line.find_first_not_of(" \t", pos);
        pos = line.find_first_of(" \t", pos);
        if (pos == std::string::npos) return {};
    }
    pos = line.find_first_not_of(" \t", pos);
    return pos == std::string::npos ? std::string{} : line.substr(pos);
}

std::string FormatFloat(float v) {
    return ShortestText(v);
}

// The store has no type query: a typed read that gives back its own default tells the type.
std::string DescribeStored(const SettingsStore& store, const std::string& key) {
    if (!store.HasKey(key)) return "<absent>";
    // A text read that returns this default means the value is not text; an empty default could
    // not be told from a stored empty text.
    const std::string sentinel = "\x01<not text>";
    if (auto s = store.GetString(key, sentinel); s != sentinel) return s;
    // Two reads with different defaults agree only when an int is really stored: 7 gives 7 and 7,
    // while a value of another type gives 0 and 1 and is then read as a float.
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) return std::to_string(store.GetInt(key, 0));
    return FormatFloat(store.GetFloat(key, 0));
}

}  // namespace

std::string OneLineAnswer(std::string_view answer) {
    std::string line;
    line.reserve(answer.size());
    for (char c : answer) {
        // The backslash is doubled so that the answer can be turned back without doubt: a line
        // break becomes \n, while a backslash followed by n in the text becomes \\n.
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

// The default for hosts that draw nothing; a host with a picture overrides it.
void DriverHost::Screenshot(Engine&, const std::string&) {
    throw DriverError("screenshot needs the drawn back end: run with --offscreen");
}

std::string CommandCall::Rest(std::size_t skipArgs) const {
    // The extra one skips the command word itself: for put, Rest(2) skips "put", the key and the
    // type. The qualified name reaches the free function, which this member would otherwise hide.
    return purrlens::Rest(line, skipArgs + 1);
}

void CommandCall::BadUsage() const {
    throw DriverError(command.Usage());
}

std::string DriverCommand::Usage() const {
    // Joins the forms, so clock gives "usage: clock +SECONDS, or clock -SECONDS".
    std::string usage = "usage: ";
    for (std::size_t i = 0; i < forms.size(); ++i) {
        if (i > 0) usage += ", or ";
        usage += forms[i];
    }
    return usage;
}

namespace {

double ParseSeconds(const std::string& text) {
    double v = 0;
    // The finite check is needed for NaN, which compares false with both bounds and would pass
    // them. The upper bound keeps the later division into frames far inside the range of long
    // long: 1e7 seconds is about 600 million frames.
    if (!ParseNumber(text, v) || !std::isfinite(v) || v < 0 || v > 1e7)
        throw DriverError(Log::Quote(text) + " is not a number of seconds");
    return v;
}

// The object a tap aims at, once the screen set up at the end of the last frame shows (its first
// frame has run) and no advert covers it.
const GameObject& TapTarget(ScriptDriver& d, const CommandCall& call) {
    Engine& e = d.engine();
    const std::string& name = call.args[0];
    // This frame runs before the lookup, because it may create, hide or remove objects; a pointer
    // found earlier could be out of date.
    if (e.SceneAwaitsFirstFrame()) d.RunFrames(1);
    const GameObject* target = e.Find(name);
    if (!target) throw DriverError(std::string(call.command.name) + ": no active object " + Log::Quote(name));
    if (e.container().Resolve<HouseAdProvider>().Overlay())
        throw DriverError(std::string(call.command.name) + ": " + Log::Quote(name) +
                          " is covered by the advert on show");
    // The reference points into the live scene, so callers finish aiming with it before they run
    // another frame.
    return *target;
}

// As a finger does: at a point where the object shows, through the same hit test.
std::string Tap(ScriptDriver& d, const CommandCall& call) {
    Engine& e = d.engine();
    const auto aim = e.AimTap(TapTarget(d, call));
    // With no point to tap, aim.problem completes the sentence that starts with the object's name.
    if (!aim.point) throw DriverError("tap: " + Log::Quote(call.args[0]) + " " + aim.problem);
    e.input().QueueTap(*aim.point);
    d.RunFrames(1);
    return "ok";
}

// A finger on the spot where the object shows, whatever lies over it (a tutorial's tap catcher
// over the button it points at): the hit test picks who takes it, and the answer names it.
std::string TapAt(ScriptDriver& d, const CommandCall& call) {
    Engine& e = d.engine();
    const auto aim = e.AimTap(TapTarget(d, call));
    // Tests aim.drawn where Tap tests aim.point, so an object that shows but lies under another
    // one is still accepted here.
    if (!aim.drawn) throw DriverError("tap-at: " + Log::Quote(call.args[0]) + " " + aim.problem);
    const GameObject* taker = e.HitTest(*aim.drawn);
    if (!taker) throw DriverError("tap-at: nothing takes a tap where " + Log::Quote(call.args[0]) + " shows");
    // The name is copied before the frame runs, since the tap may destroy the object that takes
    // it.
    std::string takerName = taker->name();
    e.input().QueueTap(*aim.drawn);
    d.RunFrames(1);
    return takerName;
}

// Past the hit test, hidden or covered: for runs that exercise the game, never a player's path.
std::string TapDirect(ScriptDriver& d, const CommandCall& call) {
    // The tap is queued by name, so a wrong name is caught here, where it can still be reported.
    // Unlike TapTarget, this neither waits for a new scene's first frame nor minds an advert on
    // show.
    if (!d.engine().Find(call.args[0]))
        throw DriverError("tap-direct: no active object " + Log::Quote(call.args[0]));
    d.engine().input().QueueTapOn(call.args[0]);
    d.RunFrames(1);
    return "ok";
}

std::string Back(ScriptDriver& d, const CommandCall&) {
    d.engine().input().QueueBack();
    d.RunFrames(1);
    return "ok";
}

// The text as a keyboard would commit it, spaces kept, into the text field open now.
std::string Type(ScriptDriver& d, const CommandCall& call) {
    // Checked before queueing, so that text sent with no field open ends the script with an error.
    if (!d.engine().input().TextEntryWanted()) throw DriverError("type: no text field is open");
    d.engine().input().QueueText(call.Rest(0));
    d.RunFrames(1);
    return "ok";
}

std::string Wait(ScriptDriver& d, const CommandCall& call) {
    // Rounds to the nearest whole frame: 0.5 s runs 30 frames, 0.01 s runs 1, and 0.005 s runs
    // none.
    d.RunFrames(std::llround(ParseSeconds(call.args[0]) / ScriptDriver::kFrameSeconds));
    return "ok";
}

std::string Frames(ScriptDriver& d, const CommandCall& call) {
    const std::string& count = call.args[0];
    long long n = 0;
    auto [ptr, ec] = std::from_chars(count.data(), count.data() + count.size(), n);
    // The whole word must be digits: "12x" stops short of the end and a number too large for long
    // long sets ec, so both are refused. Zero is allowed and runs nothing.
    if (ec != std::errc() || ptr != count.data() + count.size() || n < 0 || n > 100'000'000)
        throw DriverError(Log::Quote(count) + " is not a frame count");
    d.RunFrames(n);
    return "ok";
}

std::string UntilScene(ScriptDriver& d, const CommandCall& call) {
    const auto& args = call.args;
    const double limit = args.size() == 2 ? ParseSeconds(args[1]) : 30;
    const auto maxFrames = std::llround(limit / ScriptDriver::kFrameSeconds);
    // The scene is checked once more than frames are run, so a change made by the last frame still
    // counts. The default 30 s gives 1800 frames and 1801 checks; a limit of 0 checks once and
    // runs nothing.
    for (long long i = 0; i <= maxFrames; ++i) {
        if (d.engine().CurrentScene() == args[0]) return "ok";
        if (i < maxFrames) d.RunFrames(1);
    }
    throw DriverError("until-scene: still in \"" + d.engine().CurrentScene() + "\" after " +
                      (args.size() == 2 ? args[1] : std::string("30")) + " s");
}

std::string Clock(ScriptDriver& d, const CommandCall& call) {
    const std::string& shift = call.args[0];
    // A sign is required and must be followed by something. BadUsage does not return, so the code
    // below can rely on both.
    if (shift.size() < 2 || (shift[0] != '+' && shift[0] != '-')) call.BadUsage();
    // Only the part after the sign is parsed, and ParseSeconds refuses negatives, so "+-5" is an
    // error while "-5" moves the clock back by 5 s.
    const double s = ParseSeconds(shift.substr(1));
    d.clock().AdvanceSeconds(shift[0] == '+' ? s : -s);
    return "ok";
}

// The app loses the focus and gets it back, as the desktop's hide and show do.
std::string Focus(ScriptDriver& d, bool paused) {
    // The handler may not exist at this point, in which case only the saving below happens.
    if (auto* session = OrvaneAnalytics::SessionManagerHandler::Instance) session->OnApplicationPause(paused);
    if (paused) {
        // The clocks are saved before the commit so that the same commit can take them in. Getting
        // the focus back saves nothing.
        d.game().SaveClocks();
        d.game().store().Commit();
    }
    return "ok";
}

std::string Pause(ScriptDriver& d, const CommandCall&) {
    return Focus(d, true);
}
std::string Resume(ScriptDriver& d, const CommandCall&) {
    return Focus(d, false);
}

// A clean quit, with the quit handlers run, then a start on the same data and clock.
std::string Quit(ScriptDriver& d, const CommandCall&) {
    if (auto* session = OrvaneAnalytics::SessionManagerHandler::Instance) session->OnApplicationQuit();
    // Saving has to come before Restart, which destroys the game without saving anything itself.
    // This and the quit handler are what set quit apart from the plain restart command.
    d.game().SaveClocks();
    d.game().store().Commit();
    d.Restart();
    return "ok";
}

std::string Restart(ScriptDriver& d, const CommandCall&) {
    d.Restart();
    return "ok";
}

std::string Scene(Game& game, const CommandCall&) {
    return game.engine().CurrentScene();
}

std::string Frame(Game& game, const CommandCall&) {
    return std::to_string(game.engine().time().frameCount);
}

std::string Get(Game&, const CommandCall& call) {
    const auto& args = call.args;
    // The state object is reached through a global pointer that can still be null, for example
    // early in a run, so it is checked before it is dereferenced.
    if (!Initializer::Instance) throw DriverError("get: the game state is not loaded yet");
    std::optional<int> index;
    if (args.size() == 2) {
        int i = 0;
        auto [ptr, ec] = std::from_chars(args[1].data(), args[1].data() + args[1].size(), i);
        if (ec != std::errc() || ptr != args[1].data() + args[1].size())
            throw DriverError("get: " + Log::Quote(args[1]) + " is not an index");
        index = i;
    }
    // The index stays empty when none was typed, which keeps "get FIELD" distinct from "get FIELD
    // 0". An empty result becomes an error that names the index only if one was given.
    auto value = DescribeInitializerField(*Initializer::Instance, args[0], index);
    if (!value)
        throw DriverError("get: no field " + Log::Quote(args[0]) +
                          (index ? " at index " + Log::Quote(args[1]) : std::string()));
    return *value;
}

std::string Store(Game& game, const CommandCall& call) {
    return DescribeStored(game.store(), call.args[0]);
}

std::string Put(ScriptDriver& d, const CommandCall& call) {
    const std::string& key = call.args[0];
    const std::string& type = call.args[1];
    // Taken from the line rather than from the words, so that a text value keeps its inner spaces.
    // With no value typed it is empty, which the text type accepts: "put KEY text" stores an empty
    // text.
    const std::string value = call.Rest(2);
    SettingsStore& store = d.game().store();
    if (type == "text") {
        store.SetString(key, value);
    } else if (type == "int" || type == "float") {
        // The table lets put take two or more words for the sake of text, so the numeric types
        // check here that exactly one value follows the type.
        if (call.args.size() != 3) throw DriverError("usage: put KEY " + type + " VALUE");
        if (type == "int") {
            int v = 0;
            auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
            if (ec != std::errc() || ptr != value.data() + value.size())
                throw DriverError(Log::Quote(value) + " is not an int");
            store.SetInt(key, v);
        } else {
            float v = 0;
            if (!ParseNumber(value, v) || !std::isfinite(v))
                throw DriverError(Log::Quote(value) + " is not a float");
            store.SetFloat(key, v);
        }
    } else {
        call.BadUsage();
    }
    // Reached only after a value was set, since each refused input has thrown by now.
    store.Commit();
    return "ok";
}

std::string Remove(ScriptDriver& d, const CommandCall& call) {
    // Whether the key exists is not checked here, and the answer is "ok" either way.
    d.game().store().DeleteKey(call.args[0]);
    d.game().store().Commit();
    return "ok";
}

GameObject* Named(Game& game, const CommandCall& call) {
    // May return null: Text treats that as an error, while Shown answers "false".
    return game.engine().Find(call.args[0]);
}

std::string Text(Game& game, const CommandCall& call) {
    GameObject* o = Named(game, call);
    if (!o) throw DriverError("text: no active object " + Log::Quote(call.args[0]));
    if (!o->text) throw DriverError("text: " + Log::Quote(call.args[0]) + " has no text label");
    return o->text->text;
}

std::string Shown(Game& game, const CommandCall& call) {
    GameObject* o = Named(game, call);
    if (!o) return "false";
    const bool hasDrawable = o->image || o->text;
    const bool drawn = (o->image && o->image->enabled) || (o->text && o->text->enabled);
    // An object with neither image nor text counts as shown as long as it is active. Otherwise one
    // enabled part is enough: a disabled image with an enabled label gives "true".
    return !hasDrawable || drawn ? "true" : "false";
}

// What the back end saw last, "<none>" before the first.
std::string LastToast(ScriptDriver& d, const CommandCall&) {
    return d.host().LastToast().value_or("<none>");
}
std::string LastOpened(ScriptDriver& d, const CommandCall&) {
    return d.host().LastOpened().value_or("<none>");
}
std::string LastShared(ScriptDriver& d, const CommandCall&) {
    return d.host().LastShared().value_or("<none>");
}
std::string LastSaved(ScriptDriver& d, const CommandCall&) {
    return d.host().LastSaved().value_or("<none>");
}

std::string Face(Game& game, const CommandCall&) {
    const auto face = game.engine().platform().CameraFace();
    // A face that is kept but no longer current is reported as "none" too.
    if (!face || !face->current) return "none";
    return std::to_string(std::lround(face->x)) + " " + std::to_string(std::lround(face->y)) + " " +
           std::to_string(std::lround(face->width)) + " " + std::to_string(std::lround(face->height));
}

std::string LastLogLine(ScriptDriver&, const CommandCall& call) {
    // The search text is the rest of the line, so it may contain spaces.
    return Log::LastContaining(call.Rest(0)).value_or("<none>");
}

// ads interstitial|rewarded fill|nofill: how the advert provider answers from now on;
// ads shown: the full-screen advert up now (interstitial, rewarded or none).
std::string Ads(ScriptDriver& d, const CommandCall& call) {
    const auto& args = call.args;
    auto& provider = d.engine().container().Resolve<HouseAdProvider>();
    // The one-word form is handled first; any other single word falls through to the usage error
    // below.
    if (args.size() == 1 && args[0] == "shown") {
        const auto shown = provider.Overlay();
        if (!shown) return "none";
        return shown->format == AdFormat::Rewarded ? "rewarded" : "interstitial";
    }
    if (args.size() != 2 || (args[0] != "interstitial" && args[0] != "rewarded") ||
        (args[1] != "fill" && args[1] != "nofill"))
        call.BadUsage();
    // The checks above leave two possible values for each word, so one comparison each is enough
    // to decide.
    provider.SetFill(args[0] == "interstitial" ? AdFormat::Interstitial : AdFormat::Rewarded,
                     args[1] == "fill");
    return "ok";
}

std::string Screenshot(ScriptDriver& d, const CommandCall& call) {
    d.host().Screenshot(d.engine(), call.args[0]);
    return "ok";
}

std::string Help(Game&, const CommandCall& call) {
    if (call.args.empty()) {
        std::string names;
        for (const DriverCommand& c : DriverCommands()) {
            if (!names.empty()) names += ' ';
            names += c.name;
        }
        return names;
    }
    // Names the command's forms first and then its help text, both from the same table entry that
    // Execute uses.
    const DriverCommand* c = FindDriverCommand(call.args[0]);
    if (!c) throw DriverError("help: no command " + Log::Quote(call.args[0]));
    return c->Usage() + ": " + std::string(c->help);
}

using Run = std::string (*)(ScriptDriver&, const CommandCall&);
using Query = std::string (*)(Game&, const CommandCall&);

DriverCommand Runs(std::string_view name, std::vector<std::string_view> forms, std::size_t minArgs,
                   std::size_t maxArgs, Run run, std::string_view help) {
    // The values follow the member order of DriverCommand. Query stays null here, and that null is
    // how Execute knows to call run and how AnswerQuery knows to decline.
    return {name, std::move(forms), help, minArgs, maxArgs, nullptr, run};
}

DriverCommand Asks(std::string_view name, std::vector<std::string_view> forms, std::size_t minArgs,
                   std::size_t maxArgs, Query query, std::string_view help) {
    // The mirror of Runs: a handler given here sees only the Game, so it can be called where no
    // driver exists.
    return {name, std::move(forms), help, minArgs, maxArgs, query, nullptr};
}

// The largest size_t, used as a mark for "no upper limit" on the number of words.
constexpr std::size_t kRest = DriverCommand::kRestOfLine;

}  // namespace

const std::vector<DriverCommand>& DriverCommands() {
    // Built once, on the first call, and never changed, so pointers from FindDriverCommand stay
    // valid. The toast, opened, shared and saved commands only read, yet they are entered with
    // Runs because their answers come from the host, which a query cannot reach.
    static const std::vector<DriverCommand> commands = {
        Runs("tap", {"tap NAME"}, 1, 1, Tap,
             "taps where the object is drawn, as a finger does; hidden, covered or off-screen is an error"),
        Runs("tap-at", {"tap-at NAME"}, 1, 1, TapAt,
             "taps the spot where the object shows, whatever lies over it; answers who took the tap"),
        Runs("tap-direct", {"tap-direct NAME"}, 1, 1, TapDirect,
             "delivers a tap straight to the object, past the hit test; no player can"),
        Runs("back", {"back"}, 0, 0, Back, "the back key, for one frame"),
        Runs("type", {"type TEXT"}, 1, kRest, Type,
             "types the text, spaces kept, into the text field open now"),
        Runs("wait", {"wait SECONDS"}, 1, 1, Wait, "runs that many seconds of frames at 60 a second"),
        Runs("frames", {"frames N"}, 1, 1, Frames, "runs N frames"),
        Runs("until-scene", {"until-scene NAME [SECONDS]"}, 1, 2, UntilScene,
             "runs frames until the scene is current; an error after SECONDS (30 by default)"),
        Runs("clock", {"clock +SECONDS", "clock -SECONDS"}, 1, 1, Clock,
             "moves the wall clock without running frames"),
        Runs("pause", {"pause"}, 0, 0, Pause, "the game loses the focus, as when its window is hidden"),
        Runs("resume", {"resume"}, 0, 0, Resume, "the game gets the focus back"),
        Runs("quit", {"quit"}, 0, 0, Quit,
             "a clean quit, then a start again on the same data folder and clock"),
        Runs("restart", {"restart"}, 0, 0, Restart,
             "ends the run as a kill would, then starts again on the same data folder and clock"),
        Asks("scene", {"scene"}, 0, 0, Scene, "the current scene's name"),
        Asks("frame", {"frame"}, 0, 0, Frame, "the frames this run of the game has run"),
        Asks("get", {"get FIELD [INDEX]"}, 1, 2, Get, "a field of the game state"),
        Asks("store", {"store KEY"}, 1, 1, Store, "the stored value, or <absent>"),
        Runs("put", {"put KEY int|float|text VALUE"}, 2, kRest, Put, "writes a stored value"),
        Runs("remove", {"remove KEY"}, 1, 1, Remove, "deletes a stored value"),
        Asks("text", {"text NAME"}, 1, 1, Text, "a label's text"),
        Asks("shown", {"shown NAME"}, 1, 1, Shown, "true when the object is active and drawn, else false"),
        Runs("toast", {"toast"}, 0, 0, LastToast, "the last toast's text, or <none>"),
        Runs("opened", {"opened"}, 0, 0, LastOpened, "the last address opened, or <none>"),
        Runs("shared", {"shared"}, 0, 0, LastShared, "the last file and text shared, or <none>"),
        Runs("saved", {"saved"}, 0, 0, LastSaved,
             "the name the last saved picture was asked to have, or <none>"),
        Asks("face", {"face"}, 0, 0, Face,
             "the face the camera's detector found, x y w h in canvas pixels, or none"),
        Runs("log", {"log GREP"}, 1, kRest, LastLogLine, "the last log line containing GREP, or <none>"),
        Runs("ads", {"ads interstitial|rewarded fill|nofill", "ads shown"}, 1, 2, Ads,
             "how the advert provider answers from now on; or the full-screen advert up now"),
        Runs("screenshot", {"screenshot FILE"}, 1, 1, Screenshot,
             "writes a PNG of the frame (--offscreen only)"),
        Asks("help", {"help", "help COMMAND"}, 0, 1, Help,
             "the commands' names, or how one is typed and what it does"),
    };
    return commands;
}

const DriverCommand* FindDriverCommand(std::string_view name) {
    // Names must match exactly, including case.
    for (const DriverCommand& c : DriverCommands())
        if (c.name == name) return &c;
    return nullptr;
}

namespace {

// Too few or too many words never reach a handler.
void CheckWordCount(const DriverCommand& command, std::size_t count) {
    // The count leaves out the command word: until-scene takes 1 or 2, so 0 or 3 words throw its
    // usage.
    if (count < command.minArgs || (command.maxArgs != kRest && count > command.maxArgs))
        throw DriverError(command.Usage());
}

}  // namespace

std::optional<std::string> AnswerQuery(Game& game, const ScriptDriver::Args& words) {
    // An empty result means "not a query": no words, an unknown name, or a command that needs the
    // driver. A known query with the wrong number of words throws instead, as does one that fails.
    if (words.empty()) return std::nullopt;
    const DriverCommand* command = FindDriverCommand(words[0]);
    if (!command || !command->query) return std::nullopt;
    CheckWordCount(*command, words.size() - 1);
    // No query reads the rest of the line: the words joined stand for it.
    std::string line;
    for (const auto& w : words) line += (line.empty() ? "" : " ") + w;
    // CommandCall holds references, so both the line and these arguments must live until the
    // handler returns.
    const ScriptDriver::Args args(words.begin() + 1, words.end());
    return command->query(game, CommandCall{*command, line, args});
}

ScriptDriver::ScriptDriver(DriverHost& host, ManualWallClock& clock, GameOptions options)
    : _host(host), _clock(clock), _options(std::move(options)) {
    // Forced on whatever the caller passed, and set before Start, which hands the options to the
    // game.
    _options.scripted = true;
    Start();
}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::Restart() {
    // The old game is destroyed before the new one is built; assigning in Start alone would
    // construct the second while the first still held the same data. References taken from game()
    // or engine() earlier are invalid from here on.
    _game.reset();
    // A quit request left standing would make RunFrames return after the first frame of the new
    // run.
    _host.ClearQuit();
    Start();
}

void ScriptDriver::Start() {
    // The options are kept for later restarts, and the clock is the same object, so its time
    // carries on from one run to the next.
    _game = std::make_unique<Game>(_host.platform(), _clock, _options);
}

void ScriptDriver::RunFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) {
        _host.BeforeFrame(kFrameSeconds);
        _game->Frame(kFrameSeconds);
        // The clock moves after the game's frame, so the game sees the time at the start of the
        // frame and AfterFrame sees the time at its end.
        _clock.AdvanceSeconds(kFrameSeconds);
        _host.AfterFrame(engine());
        // Checked before the quit request, so a frame that causes both is reported as an error.
        if (const auto& fatal = engine().FatalError()) throw DriverError(*fatal);
        // The frames still left are dropped, so a caller may get fewer than it asked for.
        if (_host.platform().QuitRequested()) return;
    }
}

std::string ScriptDriver::Execute(const std::string& line) {
    const Args words = Split(line);
    if (words.empty()) throw DriverError("empty command");
    const DriverCommand* command = FindDriverCommand(words[0]);
    if (!command) throw DriverError("unknown command " + Log::Quote(words[0]));
    CheckWordCount(*command, words.size() - 1);
    const Args args(words.begin() + 1, words.end());
    const CommandCall call{*command, line, args};
    // The table sets exactly one of the two pointers, so a null query means that run can be
    // called.
    return command->query ? command->query(*_game, call) : command->run(*this, call);
}

int ScriptDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    for (std::string line; std::getline(in, line);) {
        // Removes the carriage return that a file with Windows line endings leaves behind, which
        // would otherwise end up in a text argument.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        // Blank lines and lines starting with # produce no answer, so a reader pairs answers with
        // commands only.
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            const std::string answer = Execute(line);
            // An answer promises what it reports is saved: the batches before it are written.
            _game->store().Flush();
            out << OneLineAnswer(answer) << std::endl;
        } catch (const std::exception& e) {
            // The command as typed, kept to one short line however long or odd it is.
            err << "purrlens: " << Log::Printable(std::string_view(line).substr(first), Log::kQuotedPrefix)
                << ": " << Log::Printable(e.what()) << std::endl;
            // The first failure ends the script and leaves the remaining input unread, whatever
            // kind of standard exception it was.
            return 2;
        }
    }
    return 0;
}

}  // namespace purrlens
