/*
 * Checks what the log leaves on disk and in memory when it is fed far too much text, or text full
 * of control characters. The tests point the static Log at a file in a temporary folder, write
 * through it, point it away again and then read the files back line by line. Quote is checked
 * apart from any file, as a plain function from a value to its quoted form.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "io/private_files.hpp"

namespace purrlens::test {
namespace {

// The permission bits with setuid, setgid and sticky; 0 when stat fails, so a missing file cannot
// pass for 0600.
unsigned Mode(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(Log, TheLogFileIsCreatedPrivateAndKeptUnderItsBoundInWholeLines) {
    // The umask belongs to the whole process, so the old one is kept for the last line to put
    // back.
    const mode_t previous = ::umask(022);  // an ordinary one, which would give 0644
    TempDir dir;
    const auto file = dir / "data/purrlens.log";
    ASSERT_FALSE(CreatePrivateFolder(file.parent_path()));
    Log::SetFile(file);
    // Past four bounds' worth, so three old files are full and a fourth was dropped.
    const std::string padding(200, '.');
    const auto total = 4 * Log::kFileBound.maxBytes + 4096;
    int lines = 0;
    for (std::uint64_t written = 0; written < total; written += padding.size() + 20)
        Log::Debug("line " + std::to_string(lines++) + " " + padding);
    Log::SetFile({});

    int last = -1;
    // Oldest first: with three kept the order is .3, .2, .1 and then the file itself, so the line
    // numbers must rise by one across the file borders too.
    for (int n = Log::kFileBound.keep; n >= 0; --n) {
        const auto path = n == 0 ? file : std::filesystem::path(file.string() + "." + std::to_string(n));
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(Mode(path), 0600u) << path;
        EXPECT_LE(std::filesystem::file_size(path), Log::kFileBound.maxBytes) << path;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            ASSERT_EQ(line.rfind("debug: line ", 0), 0u) << path << ": " << line.substr(0, 40);
            // Skips the 12 characters of "debug: line "; stoi then stops at the space before the
            // padding.
            const int number = std::stoi(line.substr(12));
            // The first line found only sets the start, as the lines before it went with the
            // dropped file.
            if (last >= 0) {
                EXPECT_EQ(number, last + 1) << "no line lost between the files";
            }
            last = number;
        }
    }
    EXPECT_EQ(last, lines - 1);
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".4"));
    ::umask(previous);
}

TEST(Log, QuotedValuesAreOneShortLineOfPlainText) {
    const std::string huge(5'000'000, 'x');
    // The cut counts bytes but does not split a letter: in the last case the two-byte Ж straddles
    // it, so the letter goes whole and the count reads kQuotedPrefix + 1.
    const struct {
        std::string value;
        std::string quoted;
    } kCases[] = {
        {"plain", "\"plain\""},
        {"", "\"\""},
        {"Мурка", "\"Мурка\""},  // letters of any language stay as they are
        {"a\nerror: forged", "\"a\\nerror: forged\""},
        {"a\r\tb", "\"a\\r\\tb\""},
        {"\x1b[2J\x07", "\"\\x1b[2J\\x07\""},
        {"say \"hi\" \\ bye", "\"say \\\"hi\\\" \\\\ bye\""},
        {std::string("nul\0in", 6), "\"nul\\x00in\""},
        {"\x7f", "\"\\x7f\""},
        {"\xc2\x9b"
         "31m",
         "\"\\xc2\\x9b31m\""},           // a terminal's one-byte escape, written in UTF-8
        {"\xff\xfe", "\"\\xff\\xfe\""},  // no UTF-8 at all
        {"\xd0", "\"\\xd0\""},           // a letter cut in half
        {huge, "\"" + std::string(Log::kQuotedPrefix, 'x') + "\"... (5000000 bytes)"},
        {std::string(Log::kQuotedPrefix, 'y'), "\"" + std::string(Log::kQuotedPrefix, 'y') + "\""},
        {std::string(Log::kQuotedPrefix - 1, 'z') + "Ж",
         "\"" + std::string(Log::kQuotedPrefix - 1, 'z') + "\"... (" +
             std::to_string(Log::kQuotedPrefix + 1) + " bytes)"},
    };
    for (const auto& c : kCases) EXPECT_EQ(Log::Quote(c.value), c.quoted);
}

TEST(Log, EveryLineIsOneLineAndBoundedWhateverItCarries) {
    TempDir dir;
    const auto file = dir / "purrlens.log";
    Log::SetFile(file);
    Log::Warning("remote value: x\nerror: forged\r\x1b]0;title\x07");
    Log::Warning("stored value: " + std::string(1'000'000, 'v'));
    Log::SetFile({});

    std::ifstream in(file);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "warning: remote value: x\\nerror: forged\\r\\x1b]0;title\\x07");
    EXPECT_LE(lines[1].size(), Log::kLineLimit + 64);
    // The count is of the whole message before the cut: 14 bytes of "stored value: " and 1000000
    // of v.
    EXPECT_NE(lines[1].find("(1000014 bytes)"), std::string::npos) << lines[1].substr(lines[1].size() - 40);
    EXPECT_EQ(Log::Recent().back(), lines[1]);
}

}  // namespace
}  // namespace purrlens::test
