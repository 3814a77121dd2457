/*
 * Exercises the event log through real files: lines go in through EventLogWriter and come back
 * either parsed by EventLogReader or as raw bytes. Appended lines may still be queued when Append
 * returns, so a test waits for the writer or destroys it before looking at the file. The cases
 * cover ordering, recovery after a crash, failure to open, rotation and file permissions, and the
 * last one feeds the reader damaged text directly.
 */
#include "services/analytics/sdk/event_log_writer.hpp"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <fstream>
#include <sstream>
#include <thread>

#include "../../../support/temp_dir.hpp"
#include "engine/log.hpp"
#include "services/analytics/sdk/event_log_reader.hpp"

namespace purrlens::test {
namespace {

// Returns the exact bytes, so line ends and torn tails can be compared. A missing file gives an
// empty string, the same as an empty one.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

TEST(EventLogWriter, LinesFromSeveralThreadsArriveWholeAndInEachThreadsOrder) {
    TempDir dir;
    constexpr int kThreads = 4;
    constexpr int kLines = 500;
    {
        EventLogWriter writer(dir / "events.jsonl");
        std::vector<std::thread> producers;
        for (int t = 0; t < kThreads; ++t)
            producers.emplace_back([&writer, t] {
                for (int i = 0; i < kLines; ++i)
                    writer.Append(nlohmann::json{{"t", t}, {"i", i}, {"pad", std::string(200, 'x')}}.dump());
            });
        // The producers must finish before WaitIdle. Otherwise the queue could run empty while a
        // thread still has lines to add, and Written would fall short of 4 * 500 = 2000.
        for (auto& p : producers) p.join();
        writer.WaitIdle();
        EXPECT_EQ(writer.Written(), static_cast<std::size_t>(kThreads * kLines));
    }
    const auto lines = EventLogReader::Read(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(kThreads * kLines));
    // next[t] is the number expected from thread t. Threads may interleave in any way, but each
    // one's lines must count 0, 1, 2 without a gap or repeat.
    std::vector<int> next(kThreads, 0);
    for (const auto& line : lines) {
        const int t = line["t"];
        EXPECT_EQ(line["i"], next[t]++);
    }
}

TEST(EventLogWriter, TheDestructorWritesEverythingStillQueued) {
    TempDir dir;
    {
        // Neither folder exists yet, so the writer has to create both. There is no WaitIdle here:
        // leaving the scope is what must empty the queue.
        EventLogWriter writer(dir / "sub/dir/events.jsonl");
        for (int i = 0; i < 2000; ++i) writer.Append(nlohmann::json{{"i", i}}.dump());
    }
    const auto lines = EventLogReader::Read(dir / "sub/dir/events.jsonl");
    ASSERT_EQ(lines.size(), 2000u);
    EXPECT_EQ(lines.back()["i"], 1999);
}

TEST(EventLogWriter, ATornLastLineFromACrashIsCutBeforeTheNextLine) {
    struct Case {
        std::string before;
        std::string after;
    };
    // Everything after the last line break is cut. In the first case the 8 bytes of the whole
    // first line stay and the unfinished second goes; in the second there is no line break, so the
    // file is cut to nothing.
    const std::vector<Case> cases{
        {"{\"a\":1}\n{\"b\":", "{\"a\":1}\n{\"c\":3}\n"},
        {"{\"b\":", "{\"c\":3}\n"},
        {"{\"a\":1}\n", "{\"a\":1}\n{\"c\":3}\n"},
        {"", "{\"c\":3}\n"},
        // A torn line longer than one read chunk.
        {"{\"a\":1}\n" + std::string(10000, 'z'), "{\"a\":1}\n{\"c\":3}\n"},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.Write("events.jsonl", c.before);
        {
            EventLogWriter writer(dir / "events.jsonl");
            writer.Append("{\"c\":3}");
        }
        EXPECT_EQ(ReadAll(dir / "events.jsonl"), c.after) << c.before.substr(0, 20);
    }
}

TEST(EventLogWriter, ALineBreakInsideALineCannotSplitIt) {
    TempDir dir;
    {
        EventLogWriter writer(dir / "events.jsonl");
        // The break becomes a space, which means the same between JSON tokens, so the event stays
        // valid on one line.
        writer.Append("{\"a\":\n1}");
    }
    EXPECT_EQ(ReadAll(dir / "events.jsonl"), "{\"a\": 1}\n");
}

TEST(EventLogWriter, AFileThatCannotBeOpenedDropsItsLinesWithOneWarning) {
    TempDir dir;
    // A regular file takes the folder's name, so the folder cannot be made and the open must fail.
    dir.Write("blocker", "a file where the folder should be");
    Log::ClearRecent();
    {
        EventLogWriter writer(dir / "blocker/events.jsonl");
        writer.Append("{}");
        writer.Append("{}");
        writer.WaitIdle();
    }
    int warnings = 0;
    for (const auto& line : Log::Recent()) warnings += line.find("cannot open") != std::string::npos;
    EXPECT_EQ(warnings, 1);
}

TEST(EventLogWriter, RotatesBeforeTheBoundWithEveryEventWholeAndTheFilesPrivate) {
    // With this mask, files and folders made with the usual modes would be 0644 and 0755. The 0600
    // and 0700 expected below therefore cannot come from the mask alone.
    const mode_t previous = ::umask(022);
    TempDir dir;
    const auto file = dir / "analytics/events.jsonl";
    // The 400 events come to 14585 bytes, more than the 3 * 4096 = 12288 that the live file and
    // two older ones can hold, so the oldest events must be dropped.
    constexpr RotatingLineFile::Bound bound{4096, 2};
    constexpr int kEvents = 400;
    {
        EventLogWriter writer(file, bound);
        for (int i = 0; i < kEvents; ++i)
            writer.Append(
                nlohmann::json{{"i", i}, {"pad", std::string(static_cast<std::size_t>(i % 37), 'p')}}.dump());
    }
    // Oldest first: the kept events are the newest ones, in order, none torn.
    std::vector<int> kept;
    for (const auto& path : {file.string() + ".2", file.string() + ".1", file.string()}) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_LE(std::filesystem::file_size(path), bound.maxBytes);
        struct stat info {};
        ASSERT_EQ(::stat(path.c_str(), &info), 0);
        EXPECT_EQ(info.st_mode & 0777, 0600u) << path;
        const std::string text = ReadAll(path);
        // The reader skips damaged lines silently, so comparing its count with the number of line
        // breaks is what reveals a torn one.
        EXPECT_EQ(std::count(text.begin(), text.end(), '\n'),
                  static_cast<long>(EventLogReader::Read(path).size()))
            << path << " holds a line that is not a whole event";
        for (const auto& event : EventLogReader::Read(path)) kept.push_back(event["i"]);
    }
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".3"));
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), kEvents - 1);
    // Consecutive numbers across all three files show that no event was lost or doubled where one
    // file ended and the next began.
    for (std::size_t k = 1; k < kept.size(); ++k) EXPECT_EQ(kept[k], kept[k - 1] + 1);
    struct stat folder {};
    ASSERT_EQ(::stat(file.parent_path().c_str(), &folder), 0);
    EXPECT_EQ(folder.st_mode & 0777, 0700u);
    ::umask(previous);
}

TEST(EventLogReader, SkipsWhatIsNotAWholeObject) {
    TempDir dir;
    // The bad text, the array, the empty line and the torn tail are all skipped, and reading goes
    // on after them, so the second object is still found.
    dir.Write("events.jsonl", "{\"a\":1}\nnot json\n[1]\n\n{\"b\":2}\n{\"c\":");
    const auto lines = EventLogReader::Read(dir / "events.jsonl");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]["a"], 1);
    EXPECT_EQ(lines[1]["b"], 2);
    EXPECT_TRUE(EventLogReader::Read(dir / "missing.jsonl").empty());
}

}  // namespace
}  // namespace purrlens::test
