/*
 * Writes numbered debug lines until the log has rotated several times, then reads the old files
 * and the current one in age order. The numbers must run on without a gap up to the last line
 * written, which proves that rotation neither splits nor drops a line among the files kept.
 */
#include "engine/log.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>

#include "../support/temp_dir.hpp"
#include "engine/private_files.hpp"

namespace purrlens::test {
namespace {

unsigned Mode(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

TEST(Log, TheLogFileIsCreatedPrivateAndKeptUnderItsBoundInWholeLines) {
    const mode_t previous = ::umask(022);  // an ordinary one, which would give 0644
    TempDir dir;
    const auto file = dir / "data/purrlens.log";
    ASSERT_FALSE(CreatePrivateFolder(file.parent_path()));
    Log::SetFile(file);
    // Past four bounds' worth, so three old files are full and a fourth was dropped.
    const std::string padding(200, '.');
    const auto total = 4 * Log::kFileBound.maxBytes + 4096;
    int lines = 0;
    // Counts 220 bytes a line: 200 of padding plus about 20 for the prefix, number and newline.
    for (std::uint64_t written = 0; written < total; written += padding.size() + 20)
        Log::Debug("line " + std::to_string(lines++) + " " + padding);
    Log::SetFile({});

    int last = -1;
    // The highest suffix is the oldest file and 0 stands for the current one, so counting down
    // reads lines in the order written.
    for (int n = Log::kFileBound.keep; n >= 0; --n) {
        const auto path = n == 0 ? file : std::filesystem::path(file.string() + "." + std::to_string(n));
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(Mode(path), 0600u) << path;
        EXPECT_LE(std::filesystem::file_size(path), Log::kFileBound.maxBytes) << path;
        std::ifstream in(path);
        for (std::string line; std::getline(in, line);) {
            ASSERT_EQ(line.rfind("debug: line ", 0), 0u) << path << ": " << line.substr(0, 40);
            // "debug: line " is 12 characters long; stoi then stops at the space after the number.
            const int number = std::stoi(line.substr(12));
            // The first line read may have any number, since older ones went with the dropped
            // file.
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

}  // namespace
}  // namespace purrlens::test
