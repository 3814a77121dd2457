/*
 * Exercises the rotating line file on real files in a temporary folder: when it rotates, how it
 * resumes after a crash, and when it refuses lines. A bound is the largest size in bytes followed
 * by the number of old files to keep. OldFile(1) is the file most recently rotated out, and higher
 * numbers are older. Open and Append return an error code, so a false result means success
 * throughout. The helpers read the disk directly instead of asking the class.
 */
#include "io/rotating_line_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdint>
#include <fstream>
#include <optional>
#include <sstream>

#include "../support/temp_dir.hpp"

namespace purrlens::test {
namespace {

// Binary mode compares the bytes as they are; a file that cannot be opened reads as empty.
std::string ReadAll(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

unsigned Mode(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// Every line of every file, oldest file first: what a reader of the rotated set sees.
std::vector<std::string> LinesOf(const RotatingLineFile& file, int keep) {
    std::vector<std::string> lines;
    // Number 0 stands for the current file, which carries no number. Gaps are skipped, since a
    // file rotated fewer than keep times has not filled every place.
    for (int n = keep; n >= 0; --n) {
        const auto path = n == 0 ? file.path() : file.OldFile(n);
        if (!std::filesystem::exists(path)) continue;
        const std::string text = ReadAll(path);
        // getline returns a last line without its newline just like a whole one, so a cut line has
        // to be caught here.
        EXPECT_TRUE(text.empty() || text.back() == '\n') << path << " ends inside a line";
        std::istringstream in(text);
        for (std::string line; std::getline(in, line);) lines.push_back(line);
    }
    return lines;
}

TEST(RotatingLineFile, RotatesBeforeALineWouldPassTheBoundAndKeepsOnlyTheNewestOldFiles) {
    TempDir dir;
    constexpr RotatingLineFile::Bound bound{100, 2};
    RotatingLineFile file(dir / "events.jsonl", bound);
    ASSERT_FALSE(file.Open());
    // Lines of 10 to 34 bytes, so the bound falls inside lines as often as between them.
    std::vector<std::string> written;
    for (int i = 0; i < 60; ++i) {
        written.push_back("line " + std::to_string(i) + " " +
                          std::string(static_cast<std::size_t>(i % 25), 'x'));
        ASSERT_FALSE(file.Append(written.back() + "\n"));
        // The sizes are checked after each line, because a file that grew too large could be
        // rotated away before the end.
        for (int n = 0; n <= bound.keep; ++n) {
            const auto path = n == 0 ? file.path() : file.OldFile(n);
            if (std::filesystem::exists(path)) {
                EXPECT_LE(std::filesystem::file_size(path), bound.maxBytes) << path;
            }
        }
    }
    EXPECT_FALSE(std::filesystem::exists(file.OldFile(bound.keep + 1)));
    // The oldest place must be filled, or the test would not show that rotation moves files all
    // the way along.
    ASSERT_TRUE(std::filesystem::exists(file.OldFile(bound.keep)));
    // What is left is the newest run of lines, each whole, none lost in between.
    const auto kept = LinesOf(file, bound.keep);
    ASSERT_FALSE(kept.empty());
    // Comparing with the last lines written catches a line that was lost, doubled or out of order.
    const std::vector<std::string> tail(written.end() - static_cast<std::ptrdiff_t>(kept.size()),
                                        written.end());
    EXPECT_EQ(kept, tail);
    for (int n = 0; n <= bound.keep; ++n) EXPECT_EQ(Mode(n == 0 ? file.path() : file.OldFile(n)), 0600u) << n;
}

TEST(RotatingLineFile, ALineLongerThanTheBoundIsWrittenWholeInAFileOfItsOwn) {
    TempDir dir;
    // "short" and its newline take 6 of the 16 bytes, so the 41-byte line forces a rotation and
    // then goes whole into the empty file.
    RotatingLineFile file(dir / "log", {16, 1});
    ASSERT_FALSE(file.Open());
    ASSERT_FALSE(file.Append("short\n"));
    const std::string longLine = std::string(40, 'L') + "\n";
    ASSERT_FALSE(file.Append(longLine));
    EXPECT_EQ(ReadAll(file.OldFile(1)), "short\n");
    EXPECT_EQ(ReadAll(file.path()), longLine);
    // The current file is already past the bound, so this line rotates too, and with one old file
    // kept the long line replaces "short".
    ASSERT_FALSE(file.Append("next\n"));
    EXPECT_EQ(ReadAll(file.OldFile(1)), longLine);
    EXPECT_EQ(ReadAll(file.path()), "next\n");
}

TEST(RotatingLineFile, ReopeningGoesOnFromTheSizeOnDiskAndCutsATornLine) {
    TempDir dir;
    dir.Write("log", "0123456789\n01234");  // a crash cut the last line short
    {
        // Opening cuts the 16 bytes back to 11, just after the last newline. Without that the next
        // line would be joined to the fragment as "01234abcdefghij".
        RotatingLineFile file(dir / "log", {24, 1});
        ASSERT_FALSE(file.Open());
        EXPECT_EQ(file.TornBytesCut(), 5u);
        ASSERT_FALSE(file.Append("abcdefghij\n"));  // 22 bytes: still within the bound
    }
    EXPECT_EQ(ReadAll(dir / "log"), "0123456789\nabcdefghij\n");
    // The count has to start from the 22 bytes on disk: from zero, the 6 bytes added below would
    // seem to fit and no rotation would follow.
    RotatingLineFile again(dir / "log", {24, 1});
    ASSERT_FALSE(again.Open());
    EXPECT_EQ(again.TornBytesCut(), 0u);
    ASSERT_FALSE(again.Append("klmno\n"));  // 28 bytes would pass it
    EXPECT_EQ(ReadAll(dir / "log.1"), "0123456789\nabcdefghij\n");
    EXPECT_EQ(ReadAll(dir / "log"), "klmno\n");
}

TEST(RotatingLineFile, AnOlderFileReadableByOthersIsNarrowedToTheUser) {
    TempDir dir;
    dir.Write("log", "old\n");
    std::filesystem::permissions(dir / "log", std::filesystem::perms(0644));
    RotatingLineFile file(dir / "log", {1024, 1});
    // Opening alone narrows the file, before any line is added, and keeps its content.
    ASSERT_FALSE(file.Open());
    EXPECT_EQ(Mode(dir / "log"), 0600u);
    EXPECT_EQ(ReadAll(dir / "log"), "old\n");
}

TEST(RotatingLineFile, ADiskLowOnSpaceStopsTheLinesUntilThereIsRoomForTheStoreAgain) {
    TempDir dir;
    std::uint64_t free = 100 * 1024 * 1024;
    // The lambda replaces the question for free space and reads the variable by reference, so the
    // test fills or empties the disk by assigning to it. The bound of 1 MiB is far above the
    // roughly 100 KB written, so no rotation interferes.
    RotatingLineFile file(dir / "f.log", {1024 * 1024, 1}, [&free](int) { return std::optional(free); });
    ASSERT_FALSE(file.Open());
    const std::string line(1000, 'x');
    EXPECT_FALSE(file.Append(line + "\n"));

    free = RotatingLineFile::kStoreReserve - 1;
    // Free space is not asked at every line, but long before the store's room could fill.
    int written = 0;
    while (!file.Append(line + "\n")) ASSERT_LT(++written, 100);
    EXPECT_TRUE(file.LowOnSpace());
    const auto size = std::filesystem::file_size(file.path());
    // A refused line must leave no part of itself behind, hence the equal size.
    EXPECT_EQ(file.Append("refused\n"), std::errc::no_space_on_device);
    EXPECT_EQ(std::filesystem::file_size(file.path()), size);

    // Exactly the reserve is enough; one byte less, as above, is not.
    free = RotatingLineFile::kStoreReserve;
    EXPECT_FALSE(file.Append("room again\n"));  // asked again at once while low
    EXPECT_FALSE(file.LowOnSpace());
    EXPECT_EQ(std::filesystem::file_size(file.path()), size + 11);
}

TEST(RotatingLineFile, AFileThatCannotBeOpenedSaysWhyAndRefusesLines) {
    TempDir dir;
    // A plain file stands where the parent folder would have to be, so the folder cannot be made.
    dir.Write("blocker", "a file where the folder should be");
    RotatingLineFile file(dir / "blocker/log", {1024, 1});
    EXPECT_EQ(file.Open(), std::errc::not_a_directory);
    EXPECT_FALSE(file.IsOpen());
    EXPECT_TRUE(file.Append("x\n"));
}

}  // namespace
}  // namespace purrlens::test
