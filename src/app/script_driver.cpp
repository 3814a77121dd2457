#include "app/script_driver.hpp"

#include <charconv>
#include <cmath>
#include <iostream>
#include <limits>
#include <sstream>

#include "engine/log.hpp"
#include "engine/settings_store.hpp"
#include "io/float_text.hpp"
#include "services/ads/sdk/house_ad_provider.hpp"

namespace purrlens {
namespace {

std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// Everything after the first `skip` words, spaces kept (for texts with spaces).
std::string Rest(const std::string& line, std::size_t skip) {
    std::size_t pos = 0;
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
    const std::string sentinel = "\x01<not text>";
    if (auto s = store.GetString(key, sentinel); s != sentinel) return s;
    if (store.GetInt(key, 0) == store.GetInt(key, 1)) return std::to_string(store.GetInt(key, 0));
    return FormatFloat(store.GetFloat(key, 0));
}

}  // namespace

std::string OneLineAnswer(std::string_view answer) {
    std::string line;
    line.reserve(answer.size());
    for (char c : answer) {
        if (c == '\\')
            line += "\\\\";
        else if (c == '\n')
            line += "\\n";
        else
            line += c;
    }
    return line;
}

namespace {

void Expect(const ScriptDriver::Args& args, std::size_t min, std::size_t max, const char* usage) {
    if (args.size() < min || args.size() > max) throw DriverError(std::string("usage: ") + usage);
}

}  // namespace

std::optional<std::string> AnswerQuery(Game& game, const ScriptDriver::Args& words) {
    if (words.empty()) return std::nullopt;
    const std::string& cmd = words[0];
    const ScriptDriver::Args args(words.begin() + 1, words.end());
    Engine& e = game.engine();
    if (cmd == "scene") {
        Expect(args, 0, 0, "scene");
        return e.CurrentScene();
    }
    if (cmd == "frame") {
        Expect(args, 0, 0, "frame");
        return std::to_string(e.time().frameCount);
    }
    if (cmd == "face") {
        Expect(args, 0, 0, "face");
        const auto face = e.platform().CameraFace();
        if (!face || !face->current) return "none";
        return std::to_string(std::lround(face->x)) + " " + std::to_string(std::lround(face->y)) + " " +
               std::to_string(std::lround(face->width)) + " " + std::to_string(std::lround(face->height));
    }
    if (cmd == "store") {
        Expect(args, 1, 1, "store KEY");
        return DescribeStored(game.store(), args[0]);
    }
    if (cmd == "get") return DescribeField(args);
    if (cmd == "text") {
        Expect(args, 1, 1, "text NAME");
        GameObject* o = e.Find(args[0]);
        if (!o) throw DriverError("text: no active object " + Log::Quote(args[0]));
        if (!o->text) throw DriverError("text: " + Log::Quote(args[0]) + " has no text label");
        return o->text->text;
    }
    if (cmd == "shown") {
        Expect(args, 1, 1, "shown NAME");
        GameObject* o = e.Find(args[0]);
        if (!o) return "false";
        const bool hasDrawable = o->image || o->text;
        const bool drawn = (o->image && o->image->enabled) || (o->text && o->text->enabled);
        return !hasDrawable || drawn ? "true" : "false";
    }
    return std::nullopt;
}

void DriverHost::Screenshot(Engine&, const std::string&) {
    throw DriverError("screenshot needs the drawn back end: run with --offscreen");
}

ScriptDriver::ScriptDriver(DriverHost& host, ManualWallClock& clock, GameOptions options)
    : _host(host), _clock(clock), _options(std::move(options)) {
    _options.scripted = true;
    Start();
    AddSubsystemCommands(*this);
}

ScriptDriver::~ScriptDriver() = default;

void ScriptDriver::Restart() {
    _game.reset();
    _host.ClearQuit();
    Start();
}

void ScriptDriver::Start() { _game = std::make_unique<Game>(_host.platform(), _clock, _options); }

void ScriptDriver::RunFrames(long long frames) {
    for (long long i = 0; i < frames; ++i) {
        _host.BeforeFrame(kFrameSeconds);
        _game->Frame(kFrameSeconds);
        _clock.AdvanceSeconds(kFrameSeconds);
        _host.AfterFrame(engine());
        if (const auto& fatal = engine().FatalError()) throw DriverError(*fatal);
        if (_host.platform().QuitRequested()) return;
    }
}

double ScriptDriver::ParseSeconds(const std::string& text) {
    double v = 0;
    if (!ParseNumber(text, v) || !std::isfinite(v) || v < 0 || v > 1e7)
        throw DriverError(Log::Quote(text) + " is not a number of seconds");
    return v;
}

std::string ScriptDriver::Execute(const std::string& line) {
    const Args words = Split(line);
    if (words.empty()) throw DriverError("empty command");
    const std::string& cmd = words[0];
    const Args args(words.begin() + 1, words.end());
    Engine& e = engine();

    if (cmd == "tap") {
        // As a finger does: at a point where the object shows, through the same hit test.
        Expect(args, 1, 1, "tap NAME");
        // A screen set up at the end of the last frame shows once its first frame has run.
        if (e.SceneAwaitsFirstFrame()) RunFrames(1);
        const GameObject* target = e.Find(args[0]);
        if (!target) throw DriverError("tap: no active object " + Log::Quote(args[0]));
        if (e.container().Resolve<HouseAdProvider>().Overlay())
            throw DriverError("tap: " + Log::Quote(args[0]) + " is covered by the advert on show");
        const auto aim = e.AimTap(*target);
        if (!aim.point) throw DriverError("tap: " + Log::Quote(args[0]) + " " + aim.problem);
        e.input().QueueTap(*aim.point);
        RunFrames(1);
        return "ok";
    }
    if (cmd == "tap-at") {
        // A finger on the spot where the object shows, whatever lies over it (a tutorial's tap
        // catcher over the button it points at): the hit test picks who takes it, and the answer
        // names it.
        Expect(args, 1, 1, "tap-at NAME");
        if (e.SceneAwaitsFirstFrame()) RunFrames(1);
        const GameObject* target = e.Find(args[0]);
        if (!target) throw DriverError("tap-at: no active object " + Log::Quote(args[0]));
        if (e.container().Resolve<HouseAdProvider>().Overlay())
            throw DriverError("tap-at: " + Log::Quote(args[0]) + " is covered by the advert on show");
        const auto aim = e.AimTap(*target);
        if (!aim.drawn) throw DriverError("tap-at: " + Log::Quote(args[0]) + " " + aim.problem);
        const GameObject* taker = e.HitTest(*aim.drawn);
        if (!taker) throw DriverError("tap-at: nothing takes a tap where " + Log::Quote(args[0]) + " shows");
        const std::string takerName = taker->name();
        e.input().QueueTap(*aim.drawn);
        RunFrames(1);
        return takerName;
    }
    if (cmd == "tap-direct") {
        // Past the hit test, hidden or covered: for runs that exercise the game, never a player's path.
        Expect(args, 1, 1, "tap-direct NAME");
        if (!e.Find(args[0])) throw DriverError("tap-direct: no active object " + Log::Quote(args[0]));
        e.input().QueueTapOn(args[0]);
        RunFrames(1);
        return "ok";
    }
    if (cmd == "back") {
        Expect(args, 0, 0, "back");
        e.input().QueueBack();
        RunFrames(1);
        return "ok";
    }
    if (cmd == "type") {
        // The text as a keyboard would commit it, spaces kept, into the text field open now.
        const std::string text = Rest(line, 1);
        if (text.empty()) throw DriverError("usage: type TEXT");
        if (!e.input().TextEntryWanted()) throw DriverError("type: no text field is open");
        e.input().QueueText(text);
        RunFrames(1);
        return "ok";
    }
    if (cmd == "wait") {
        Expect(args, 1, 1, "wait SECONDS");
        RunFrames(std::llround(ParseSeconds(args[0]) / kFrameSeconds));
        return "ok";
    }
    if (cmd == "frames") {
        Expect(args, 1, 1, "frames N");
        long long n = 0;
        auto [ptr, ec] = std::from_chars(args[0].data(), args[0].data() + args[0].size(), n);
        if (ec != std::errc() || ptr != args[0].data() + args[0].size() || n < 0 || n > 100'000'000)
            throw DriverError(Log::Quote(args[0]) + " is not a frame count");
        RunFrames(n);
        return "ok";
    }
    if (cmd == "until-scene") {
        Expect(args, 1, 2, "until-scene NAME [SECONDS]");
        const double limit = args.size() == 2 ? ParseSeconds(args[1]) : 30;
        const auto maxFrames = std::llround(limit / kFrameSeconds);
        for (long long i = 0; i <= maxFrames; ++i) {
            if (engine().CurrentScene() == args[0]) return "ok";
            if (i < maxFrames) RunFrames(1);
        }
        throw DriverError("until-scene: still in \"" + engine().CurrentScene() + "\" after " +
                          (args.size() == 2 ? args[1] : std::string("30")) + " s");
    }
    if (cmd == "clock") {
        Expect(args, 1, 1, "clock +SECONDS | clock -SECONDS");
        if (args[0].size() < 2 || (args[0][0] != '+' && args[0][0] != '-'))
            throw DriverError("usage: clock +SECONDS | clock -SECONDS");
        const double s = ParseSeconds(args[0].substr(1));
        _clock.AdvanceSeconds(args[0][0] == '+' ? s : -s);
        return "ok";
    }
    if (cmd == "restart") {
        Expect(args, 0, 0, "restart");
        Restart();
        return "ok";
    }
    if (auto answer = AnswerQuery(*_game, words)) return *answer;
    if (cmd == "put") {
        if (args.size() < 2) throw DriverError("usage: put KEY int|float|text VALUE");
        const std::string& key = args[0];
        const std::string& type = args[1];
        const std::string value = Rest(line, 3);
        if (type == "text") {
            _game->store().SetString(key, value);
        } else if (type == "int" || type == "float") {
            if (args.size() != 3) throw DriverError("usage: put KEY " + type + " VALUE");
            if (type == "int") {
                int v = 0;
                auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
                if (ec != std::errc() || ptr != value.data() + value.size()) throw DriverError(Log::Quote(value) + " is not an int");
                _game->store().SetInt(key, v);
            } else {
                float v = 0;
                if (!ParseNumber(value, v) || !std::isfinite(v))
                    throw DriverError(Log::Quote(value) + " is not a float");
                _game->store().SetFloat(key, v);
            }
        } else {
            throw DriverError("usage: put KEY int|float|text VALUE");
        }
        _game->store().Commit();
        return "ok";
    }
    if (cmd == "remove") {
        Expect(args, 1, 1, "remove KEY");
        _game->store().DeleteKey(args[0]);
        _game->store().Commit();
        return "ok";
    }
    if (cmd == "toast") return _host.LastToast().value_or("<none>");
    if (cmd == "opened") return _host.LastOpened().value_or("<none>");
    if (cmd == "shared") return _host.LastShared().value_or("<none>");
    if (cmd == "saved") return _host.LastSaved().value_or("<none>");
    if (cmd == "log") {
        const std::string needle = Rest(line, 1);
        if (needle.empty()) throw DriverError("usage: log GREP");
        return Log::LastContaining(needle).value_or("<none>");
    }
    if (cmd == "screenshot") {
        Expect(args, 1, 1, "screenshot FILE");
        _host.Screenshot(e, args[0]);
        return "ok";
    }
    auto it = _commands.find(cmd);
    if (it == _commands.end()) throw DriverError("unknown command " + Log::Quote(cmd));
    return it->second(*this, args);
}

int ScriptDriver::Run(std::istream& in, std::ostream& out, std::ostream& err) {
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const auto first = line.find_first_not_of(" \t");
        if (first == std::string::npos || line[first] == '#') continue;
        try {
            const std::string answer = Execute(line);
            // An answer promises what it reports is saved: the batches before it are written.
            _game->store().Flush();
            out << OneLineAnswer(answer) << std::endl;
        } catch (const std::exception& e) {
            // The command as typed, kept to one short line however long or odd it is.
            err << "purrlens: " << Log::Printable(std::string_view(line).substr(first), Log::kQuotedPrefix) << ": "
                << Log::Printable(e.what()) << std::endl;
            return 2;
        }
    }
    return 0;
}

}  // namespace purrlens
