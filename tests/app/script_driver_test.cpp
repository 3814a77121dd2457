/*
 * Plays command scripts against a headless game and compares the exit status, the answer lines and
 * the error line with what each command promises. Tests go in by two paths: the fixture's Run
 * hands a whole script to a short-lived driver, while tests that need a single answer or exception
 * keep a driver and call Execute. The fixture's data folder, platform, host and clock outlast each
 * driver, so what one script stores or moves is still there for the next. Some tests look past the
 * answers: at the table of commands, at the settings file as committed on disk, at the toasts and
 * log lines, and at the man page's list.
 */
#include "app/script_driver.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../support/file_size_limit.hpp"
#include "../support/read_only_folder.hpp"
#include "../support/temp_dir.hpp"
#include "app/headless_host.hpp"
#include "engine/log.hpp"
#include "store/sqlite_settings_store.hpp"

namespace purrlens {
namespace {

// A new fixture is built for each test, so each starts with its own data folder and with the clock
// at the same moment. The fixed seed and clock keep a script's course repeatable.
class ScriptDriverTest : public ::testing::Test {
protected:
    // The platform takes the folder's path and the host takes the platform, so this initialiser
    // order has to match the order in which the members are declared.
    ScriptDriverTest() : platform(dir.path()), host(platform), clock(*ToTicks({2026, 3, 1, 10, 0, 0})) {
        options.dataDir = dir.path();
        options.seed = 7;
    }
    // Runs a whole script; returns (exit status, stdout, stderr).
    std::tuple<int, std::string, std::string> Run(const std::string& script) {
        // The driver lives only for this call, while its host, clock and options belong to the
        // fixture. Two calls in one test therefore act like two starts of the game on the same
        // data folder.
        ScriptDriver driver(host, clock, options);
        std::istringstream in(script);
        std::ostringstream out, err;
        const int status = driver.Run(in, out, err);
        return {status, out.str(), err.str()};
    }

    // Declared first and so destroyed last: the folder must outlast the platform and the host that
    // work in it.
    test::TempDir dir;
    HeadlessPlatform platform;
    HeadlessHost host;
    ManualWallClock clock;
    GameOptions options;
};

TEST_F(ScriptDriverTest, StoreCommandsAnswerOneLineEachAndSurviveARestart) {
    // Eleven lines give ten answers, because the comment line has none. A text value is the rest
    // of its line, so "two words" keeps its space. The first look at coins_test after the restart
    // must still find 42; the second follows the remove and finds nothing.
    auto [status, out, err] =
        Run("put coins_test int 42\n"
            "put ratio_test float 0.25\n"
            "put name_test text two words\n"
            "# a comment line answers nothing\n"
            "store coins_test\n"
            "store ratio_test\n"
            "store name_test\n"
            "restart\n"
            "store coins_test\n"
            "remove coins_test\n"
            "store coins_test\n");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, "ok\nok\nok\n42\n0.25\ntwo words\nok\n42\nok\n<absent>\n");
}

TEST(ScriptDriverAnswers, ANewlineOrABackslashIsEscapedSoEveryAnswerStaysOneLine) {
    struct Case {
        std::string answer, line;
    };
    // These are C++ literals: "C:\\cats" holds one backslash and its expected line two. Doubling
    // the backslash is what keeps the answer reversible: a newline becomes backslash n, while a
    // real backslash followed by n becomes two backslashes and n.
    const Case cases[] = {
        {"Watch an ad to double?\n10 Coins", "Watch an ad to double?\\n10 Coins"},
        {"C:\\cats", "C:\\\\cats"},
        {"\\n", "\\\\n"},  // a backslash before an n stays told apart from a newline
        {"\n\n", "\\n\\n"},
        {"plain words", "plain words"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(OneLineAnswer(c.answer), c.line) << c.answer;
}

TEST_F(ScriptDriverTest, StoredTextsComeBackEscaped) {
    // The stored text is C:\new\cat, whose \n is a backslash and a letter. put must take it
    // literally; if it read it as a newline, the answer would show a single backslash there
    // instead of two.
    auto [status, out, err] = Run("put path_test text C:\\new\\cat\nstore path_test\n");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, "ok\nC:\\\\new\\\\cat\n");
}

TEST_F(ScriptDriverTest, ClockMovesTheWallClockWithoutFrames) {
    const auto before = clock.NowTicks();
    auto [status, out, err] = Run("clock +1800\nclock -60\n");
    EXPECT_EQ(status, 0) << err;
    // 1800 forward and 60 back leave 1740 seconds. The comparison is exact, so time added by even
    // one frame would fail it.
    EXPECT_EQ(clock.NowTicks() - before, 1740 * kTicksPerSecond);
}

TEST_F(ScriptDriverTest, ErrorsStopWithStatusTwoAndAClearMessage) {
    struct Case {
        std::string script;
        std::string message;
    };
    // The messages are fragments looked for in the error output, so wording around them may
    // change. Bad values and bad usage are both covered: "put k int 1.5" has a known type with a
    // wrong value, "put k bool yes" a type the command does not have.
    const Case cases[] = {
        {"bogus\n", "unknown command \"bogus\""},
        {"tap NoSuchButton\n", "no active object \"NoSuchButton\""},
        {"wait soon\n", "not a number of seconds"},
        {"frames -3\n", "not a frame count"},
        {"put k int 1.5\n", "not an int"},
        {"put k bool yes\n", "usage: put KEY int|float|text VALUE"},
        {"until-scene nowhere 0.5\n", "until-scene: still in"},
        {"clock 5\n", "usage: clock +SECONDS, or clock -SECONDS"},
        {"ads rewarded maybe\n", "usage: ads interstitial|rewarded fill|nofill, or ads shown"},
        {"help nosuch\n", "help: no command \"nosuch\""},
    };
    for (const auto& c : cases) {
        // The bad command stands between two good ones. The first scene gives the one line of
        // output, the bad command adds none, and the last scene would make it two if the driver
        // carried on after the error.
        auto [status, out, err] = Run("scene\n" + c.script + "scene\n");
        EXPECT_EQ(status, 2) << c.script;
        EXPECT_NE(err.find(c.message), std::string::npos) << c.script << " -> " << err;
        EXPECT_EQ(std::count(out.begin(), out.end(), '\n'), 1) << c.script;  // nothing after the error
    }
}

TEST(DriverCommandTable, EachEntryIsTypedByItsNameAndHasOneHandler) {
    std::set<std::string_view> names;
    for (const DriverCommand& c : DriverCommands()) {
        // insert reports false in second for a name already in the set, which catches two entries
        // under one name.
        EXPECT_TRUE(names.insert(c.name).second) << c.name << " twice";
        EXPECT_FALSE(c.forms.empty()) << c.name;
        // A form is the bare name or the name followed by a space. The space matters: without it
        // an entry named "tap" would also accept a form such as "tap-at NAME", which belongs to
        // another command.
        for (std::string_view form : c.forms)
            EXPECT_TRUE(form == c.name || form.substr(0, c.name.size() + 1) == std::string(c.name) + " ")
                << form;
        EXPECT_FALSE(c.help.empty()) << c.name;
        // Comparing the two null checks for inequality demands exactly one handler: an entry with
        // both fails, and so does one with neither.
        EXPECT_NE(c.query == nullptr, c.run == nullptr) << c.name;
        EXPECT_LE(c.minArgs, c.maxArgs) << c.name;
    }
}

// Too few or too many words never reach a handler: the table's usage answers them.
TEST_F(ScriptDriverTest, EveryCommandRefusesTheWrongNumberOfWordsWithItsUsage) {
    ScriptDriver driver(host, clock, options);
    driver.Execute("frames 2");
    // Turns a refusal into its text. A command that is accepted returns a marker that equals no
    // usage line, so the comparison fails and shows that it ran. An exception of another type is
    // not caught here and fails the test.
    const auto refusal = [&](const std::string& line) {
        try {
            driver.Execute(line);
        } catch (const DriverError& e) {
            return std::string(e.what());
        }
        return std::string("<carried out>");
    };
    for (const DriverCommand& c : DriverCommands()) {
        const std::string name(c.name);
        // With a minimum of zero the bare name is a valid command, so there is no "too few" case
        // to try.
        if (c.minArgs > 0) {
            EXPECT_EQ(refusal(name), c.Usage());
        }
        // A command that takes the rest of the line has no upper limit to exceed.
        if (c.maxArgs != DriverCommand::kRestOfLine) {
            std::string line = name;
            // The loop includes maxArgs itself, so it adds one word too many: a command allowing
            // two gets three.
            for (std::size_t i = 0; i <= c.maxArgs; ++i) line += " extra";
            EXPECT_EQ(refusal(line), c.Usage());
        }
    }
    // The loop above compares the refusals with the table's own Usage(), which would still agree
    // if that text were wrong. These two lines pin the exact wording.
    EXPECT_EQ(refusal("until-scene"), "usage: until-scene NAME [SECONDS]");
    EXPECT_EQ(refusal("toast now"), "usage: toast");
}

TEST_F(ScriptDriverTest, HelpAnswersFromTheTable) {
    auto [status, out, err] = Run("help\nhelp clock\nhelp help\n");
    ASSERT_EQ(status, 0) << err;
    std::istringstream lines(out);
    std::string names, clockHelp, helpHelp;
    std::getline(lines, names);
    std::getline(lines, clockHelp);
    std::getline(lines, helpHelp);
    std::istringstream listed(names);
    std::vector<std::string> words{std::istream_iterator<std::string>(listed), {}};
    // Checked before the loop below, which uses one index for both lists. The names must come in
    // the table's order, not only be the same set.
    ASSERT_EQ(words.size(), DriverCommands().size());
    for (std::size_t i = 0; i < words.size(); ++i) EXPECT_EQ(words[i], DriverCommands()[i].name);
    EXPECT_EQ(clockHelp,
              "usage: clock +SECONDS, or clock -SECONDS: moves the wall clock without running frames");
    // Only the start is compared, so the description of help can be reworded freely.
    EXPECT_EQ(helpHelp.rfind("usage: help, or help COMMAND: ", 0), 0u) << helpHelp;
}

// The browser's test page asks questions without a driver: it gets the table's queries, with the
// driver's answers and errors, and never a command that acts.
TEST_F(ScriptDriverTest, AnswerQueryAnswersQueriesOnlyAndAsTheDriverDoes) {
    ScriptDriver driver(host, clock, options);
    driver.Execute("until-scene main 20");
    using Words = ScriptDriver::Args;
    // Each question is asked both ways and the answers compared with each other, so the test needs
    // no knowledge of the game's values.
    EXPECT_EQ(AnswerQuery(driver.game(), Words{"scene"}), driver.Execute("scene"));
    EXPECT_EQ(AnswerQuery(driver.game(), Words{"store", "first_start"}), driver.Execute("store first_start"));
    EXPECT_EQ(AnswerQuery(driver.game(), Words{"get", "energy"}), driver.Execute("get energy"));
    // A known query with too few words throws as the driver does, while no words or an unknown
    // name give nullopt. A caller can thus tell a badly asked question from one that is not a
    // query.
    EXPECT_THROW(AnswerQuery(driver.game(), Words{"store"}), DriverError);
    EXPECT_EQ(AnswerQuery(driver.game(), Words{}), std::nullopt);
    EXPECT_EQ(AnswerQuery(driver.game(), Words{"bogus"}), std::nullopt);
    // Taken before the acting commands are offered, and compared after them to show that none of
    // them ran.
    const long long frame = std::stoll(driver.Execute("frame"));
    for (const DriverCommand& c : DriverCommands()) {
        if (c.query) continue;
        Words words{std::string(c.name)};
        // The command gets as many words as it needs, so the nullopt below comes from its being an
        // acting command and not from a wrong word count.
        for (std::size_t i = 0; i < c.minArgs; ++i) words.push_back("1");
        EXPECT_EQ(AnswerQuery(driver.game(), words), std::nullopt) << c.name;
    }
    EXPECT_EQ(std::stoll(driver.Execute("frame")), frame);  // no frame ran, no restart happened
}

TEST_F(ScriptDriverTest, TheErrorLineIsOneShortLineWhateverTheCommandHolds) {
    // The sizes in the first two cases count different things: for tap the whole line, 4 +
    // 1,000,000 = 1000004 bytes, and for wait only the word that is not a number, 1000000 bytes.
    const std::string huge(1'000'000, 'n');
    const struct {
        std::string line;
        std::string shown;  // what the error line says of the odd part
    } cases[] = {
        {"tap " + huge, "(1000004 bytes)"},
        {"wait " + huge, "(1000000 bytes)"},
        {"bogus\x1b[2J\x07", "unknown command \"bogus\\x1b[2J\\x07\""},
        {"tap a\x1b[31mred", "no active object \"a\\x1b[31mred\""},
        {"put k int \x1b]0;t", "\"\\x1b]0;t\" is not an int"},
    };
    for (const auto& c : cases) {
        auto [status, out, err] = Run(c.line + "\n");
        EXPECT_EQ(status, 2);
        // The message has to stay under 2 KB even where the command is a million bytes long.
        EXPECT_LT(err.size(), 2048u);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1);
        // Control characters must arrive as visible text such as \x1b. Raw ones would be acted on
        // by a terminal that shows the error.
        EXPECT_EQ(err.find_first_of("\r\x1b\x07"), std::string::npos) << err;
        EXPECT_NE(err.find(c.shown), std::string::npos) << err.substr(0, 300);
    }
}

TEST_F(ScriptDriverTest, ADataFolderOpenToOthersIsLeftAsItIsWithOneWarning) {
    for (const unsigned mode : {0755u, 0700u}) {
        std::filesystem::permissions(dir.path(), std::filesystem::perms(mode));
        // Both passes share one process and its recent log lines, so these are cleared; otherwise
        // the warning from the 0755 pass would be counted again in the 0700 pass, which expects
        // none.
        Log::ClearRecent();
        auto [status, out, err] = Run("scene\n");
        EXPECT_EQ(status, 0) << err;
        int warnings = 0;
        for (const auto& line : Log::Recent())
            warnings += line.find("can be read by other users") != std::string::npos;
        EXPECT_EQ(warnings, mode == 0755u ? 1 : 0) << std::oct << mode;
        // The mode is read back after the run: the driver may warn about 0755 but must not tighten
        // it.
        EXPECT_EQ(static_cast<unsigned>(std::filesystem::status(dir.path()).permissions()), mode);
    }
}

// tap goes where the object is drawn and through the hit test, as a finger does: what no finger
// can reach answers an error naming why; tap-direct alone reaches it.
TEST_F(ScriptDriverTest, TapReachesOnlyWhatAFingerCan) {
    // Leads to the mode select as a returning player sees it. first_start is stored before the
    // restart, so the start that follows finds it; after that, plain taps reach Go_achivment and
    // Go_gallery, with no tutorial lying over them.
    const std::string returning =
        "until-scene main 20\nwait 0.1\ntap ApplyButton\nput first_start text False\nrestart\n"
        "until-scene main 20\ntap Start\nuntil-scene selected 10\n";
    struct Case {
        std::string path;     // commands that lead to the screen
        std::string command;  // the tap
        std::string error;    // empty: it is carried out and leads to `sceneAfter`
        std::string sceneAfter;
    };
    // Several cases come in pairs on the same screen: tap on Go_scan is refused as covered while
    // tap-at is carried out, and tap-at on Go_rullet is refused as not shown while tap-direct gets
    // through.
    const Case cases[] = {
        // The consent window of a fresh start lies over the menu.
        {"until-scene main 20\nwait 0.1\n", "tap Start",
         "\"Start\" is covered by \"PrivacyApplyWindow(Clone)\"", ""},
        {"until-scene main 20\nwait 0.1\ntap ApplyButton\n", "tap Start", "", "selected"},
        // A new player's mode select hides the roulette and puts its tutorial over the rest.
        {"until-scene main 20\nwait 0.1\ntap ApplyButton\ntap Start\nuntil-scene selected 10\n",
         "tap Go_rullet", "\"Go_rullet\" is not shown", ""},
        {"until-scene main 20\nwait 0.1\ntap ApplyButton\ntap Start\nuntil-scene selected 10\n",
         "tap Go_scan", "\"Go_scan\" is covered by \"tutorial_click\"", ""},
        // A finger on the arrowed scan button lands on the tutorial's tap catcher, which presses it.
        {"until-scene main 20\nwait 0.1\ntap ApplyButton\ntap Start\nuntil-scene selected 10\n",
         "tap-at Go_scan", "", "game"},
        {"until-scene main 20\nwait 0.1\ntap ApplyButton\ntap Start\nuntil-scene selected 10\n",
         "tap-at Go_rullet", "\"Go_rullet\" is not shown", ""},
        {"until-scene main 20\nwait 0.1\ntap ApplyButton\ntap Start\nuntil-scene selected 10\n",
         "tap-direct Go_rullet", "", "rullet"},
        // The first achievement is not on the second page, nor a locked roulette cat's costume.
        {returning + "tap Go_achivment\nuntil-scene achivment 10\nwait 1\ntap Tutorial_achiv\nwait 1\n"
                     "tap Forward_page\nwait 1\n",
         "tap Achiv_1", "\"Achiv_1\" is not shown", ""},
        {returning + "tap Go_gallery\nuntil-scene gallery 10\nwait 1\ntap tutorial_4\nwait 1\ntap "
                     "Forward_page\nwait 1\n",
         "tap cat_in_rullet_0", "\"cat_in_rullet_0\" is not shown", ""},
    };
    for (const auto& c : cases) {
        // Each case needs a folder of its own. Consent given in an earlier case would be
        // remembered in a shared one, and the cases that expect the consent window or the new
        // player's tutorial would not find them.
        test::TempDir data;
        options.dataDir = data.path();
        HeadlessPlatform fresh(data.path());
        HeadlessHost freshHost(fresh);
        ScriptDriver driver(freshHost, clock, options);
        // A tap that should work is followed by a wait for its scene, so status 0 proves both that
        // it was accepted and that it led there within 10 seconds. A tap that should fail is the
        // last line.
        std::istringstream in(c.path + c.command + "\n" +
                              (c.error.empty() ? "until-scene " + c.sceneAfter + " 10\n" : std::string()));
        std::ostringstream out, err;
        const int status = driver.Run(in, out, err);
        if (c.error.empty()) {
            EXPECT_EQ(status, 0) << c.command << ": " << err.str();
        } else {
            EXPECT_EQ(status, 2) << c.command;
            // Status 2 alone could also come from a command on the way to the screen; the message
            // ties the failure to this tap.
            EXPECT_NE(err.str().find(c.error), std::string::npos) << c.command << " -> " << err.str();
        }
    }
}

TEST_F(ScriptDriverTest, QueriesOfAbsentThingsAnswerPlainly) {
    // Asking about something that is not there is no error: the script runs to its end and each of
    // the five questions gets one line.
    auto [status, out, err] = Run("shown NoSuchThing\ntoast\nopened\nshared\nlog no-such-line-anywhere\n");
    EXPECT_EQ(status, 0) << err;
    EXPECT_EQ(out, "false\n<none>\n<none>\n<none>\n<none>\n");
}

TEST_F(ScriptDriverTest, AFreshStartReachesTheMenuAndReportsFirstOpenAndSessionToEveryBackEnd) {
    auto [status, out, err] = Run("until-scene main 20\nscene\n");
    ASSERT_EQ(status, 0) << err;
    EXPECT_EQ(out, "ok\nmain\n");
    for (const char* backend : {"firebase", "flurry", "appmetrica", "mytracker"}) {
        // A file that does not exist reads as an empty text, so a back end that wrote nothing
        // fails the two searches below.
        std::ifstream in(dir.path() / "analytics" / (std::string(backend) + ".jsonl"));
        // The extra parentheses round the first iterator keep this from being parsed as a function
        // declaration.
        const std::string events((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_NE(events.find("ev_first_open"), std::string::npos) << backend;
        EXPECT_NE(events.find("ev_session_start"), std::string::npos) << backend;
    }
}

// Notes what the store file holds at the moment each answer is flushed to the output.
class SavedAtEachAnswer final : public std::stringbuf {
public:
    explicit SavedAtEachAnswer(std::filesystem::path store, std::string key)
        : _store(std::move(store)), _key(std::move(key)) {}
    std::vector<std::string> seen;

protected:
    // Called when the stream is flushed. It reads the committed values from the file and not from
    // the driver, so a value still waiting to be saved shows up as the old one. The key must hold
    // an int, since std::get<int> throws for another type.
    int sync() override {
        const auto values = SqliteSettingsStore::ReadCommitted(_store);
        const auto it = values.find(_key);
        seen.push_back(it == values.end() ? "<absent>" : std::to_string(std::get<int>(it->second)));
        return 0;
    }

private:
    std::filesystem::path _store;
    std::string _key;
};

TEST_F(ScriptDriverTest, EachAnswerComesAfterWhatItDidIsSaved) {
    SavedAtEachAnswer saved(dir.path() / "settings.db", "coins_test");
    std::ostream out(&saved);
    std::ostringstream err;
    std::istringstream in(
        "put coins_test int 1\nput coins_test int 2\nframes 3\nremove coins_test\nput coins_test int 3\n");
    ScriptDriver driver(host, clock, options);
    ASSERT_EQ(driver.Run(in, out, err), 0) << err.str();
    // One entry per command, in order: 1 and 2 after the first two puts, still 2 after the frames,
    // absent after the remove, then 3. A missing or additional flush would change the length, and
    // an answer sent before its save would show the earlier value.
    EXPECT_EQ(saved.seen, (std::vector<std::string>{"1", "2", "2", "<absent>", "3"}));
}

TEST_F(ScriptDriverTest, AReadOnlyDataFolderShowsTheProgressAndSaysItCannotBeSaved) {
    // The value is stored while the folder can still be written, and this driver is gone before
    // the read-only part begins.
    auto [status, out, err] = Run("put money int 555\n");
    ASSERT_EQ(status, 0) << err;
    for (const auto& [language, toast] :
         {std::pair<std::string, std::string>{"English", "Progress cannot be saved"},
          {"Russian", "Не удаётся сохранить прогресс"}}) {
        SCOPED_TRACE(language);
        // The body returns the number of checks that failed: status, answers and toast each add
        // one. The platform is built inside, so it meets the folder already read-only and in the
        // language of this pass.
        test::InReadOnlyFolder(dir.path(), [&, toast = toast, language = language] {
            HeadlessPlatform readOnly(dir.path(), language);
            HeadlessHost readOnlyHost(readOnly);
            ScriptDriver driver(readOnlyHost, clock, options);
            std::istringstream in("frames 5\nstore money\n");
            std::ostringstream answers, errors;
            int failed = driver.Run(in, answers, errors) != 0;
            failed += answers.str() != "ok\n555\n";
            // Exactly one toast over five frames: it must appear, and must not be repeated with
            // each frame.
            failed += std::count(readOnly.toasts.begin(), readOnly.toasts.end(), toast) != 1;
            return failed;
        });
    }
}

TEST_F(ScriptDriverTest, AFullDiskSaysProgressCannotBeSavedAndThenThatItIsSavedAgain) {
    // Set before the driver is built from these options. The short interval lets the store try
    // again soon after there is room.
    options.store.retryInterval = std::chrono::milliseconds(10);
    ScriptDriver driver(host, clock, options);
    driver.Execute("frames 2");
    {
        // The limit lasts for this block only, so the retries that can succeed come after it.
        test::FileSizeLimit full(0);
        driver.Execute("put coins_test int 777");
        driver.Execute("put name_test text " + std::string(50'000, 'n'));
        driver.Execute("frames 3");
        // Two values fail to be saved, yet the player is told once, and success is not announced
        // while the disk is still full.
        EXPECT_EQ(std::count(platform.toasts.begin(), platform.toasts.end(), "Progress cannot be saved"), 1);
        EXPECT_EQ(std::count(platform.toasts.begin(), platform.toasts.end(), "Progress is saved again"), 0);
    }
    // The store's thread tries again by itself; frames show the toast once it has saved.
    for (int frame = 0; frame < 2000 && std::count(platform.toasts.begin(), platform.toasts.end(),
                                                   "Progress is saved again") == 0;
         ++frame) {
        // The save happens on another thread, but the toast appears only when a frame runs, so the
        // loop has to keep running frames. With 2000 rounds of at least 5 ms it waits 10 seconds
        // or more before giving up.
        driver.Execute("frames 1");
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    EXPECT_EQ(std::count(platform.toasts.begin(), platform.toasts.end(), "Progress is saved again"), 1);
    const auto saved = SqliteSettingsStore::ReadCommitted(dir.path() / "settings.db");
    // at() below would throw for a missing key, so its presence is asserted first.
    ASSERT_TRUE(saved.contains("name_test"));
    // The full length shows that the long text written while the disk was full was kept and saved
    // whole, not cut short.
    EXPECT_EQ(std::get<std::string>(saved.at("name_test")).size(), 50'000u);
}

}  // namespace
}  // namespace purrlens

namespace purrlens {
namespace {

// The headings of the man page's script command list: "tap", "until-scene", "toast", ...
std::vector<std::string> ManPageCommands() {
    std::ifstream in(std::filesystem::path(PURRLENS_ASSETS_DIR) / "../dist/linux/purrlens.6.in");
    std::vector<std::string> commands;
    bool inSection = false, heading = false;
    for (std::string line; std::getline(in, line);) {
        // Each section heading switches reading on or off, so tags under other headings are passed
        // over.
        if (line.rfind(".SH", 0) == 0) inSection = line == ".SH SCRIPT COMMANDS";
        if (!inSection) continue;
        // In roff, .TP makes the next line the tag of an entry. The flag is dropped after that
        // line, so the description below is not taken for commands.
        if (line == ".TP") {
            heading = true;
            continue;
        }
        if (!heading) continue;
        heading = false;
        // Roff writes a plain hyphen as \-, so "until\-scene" has to become "until-scene" before
        // it can match a command name.
        for (std::size_t at; (at = line.find("\\-")) != std::string::npos;) line.replace(at, 2, "-");
        for (auto& c : line)
            if (c == '"') c = ' ';
        std::istringstream words(line);
        std::string word, previous;
        words >> word;  // the macro
        // Takes the first word after the macro and each word that follows a lone slash. From .BR
        // pause " / " resume it gets pause and resume; from the two clock forms it gets clock
        // twice, which does no harm here.
        for (bool first = true; words >> word; first = false, previous = word)
            if (first || previous == "/") commands.push_back(word);
    }
    return commands;
}

TEST_F(ScriptDriverTest, EveryCommandTheManPageListsIsOneTheDriverKnows) {
    const auto commands = ManPageCommands();
    // A page that cannot be opened, or a renamed section, gives an empty list, and the loop below
    // would then pass without testing anything.
    ASSERT_GE(commands.size(), 20u) << "the man page's command list was not found";
    ScriptDriver driver(host, clock, options);
    for (const auto& command : commands) {
        try {
            // The names are sent without arguments. Those that need some are refused with their
            // usage, which is fine: only "unknown command" counts as a failure. Those that need
            // none are really carried out, one after another on the same driver.
            driver.Execute(command);
        } catch (const DriverError& e) {
            EXPECT_EQ(std::string(e.what()).find("unknown command"), std::string::npos) << command;
        }
    }
}

}  // namespace
}  // namespace purrlens
