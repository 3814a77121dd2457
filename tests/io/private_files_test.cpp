/*
 * Checks, by reading the permission bits back from disk, that the folders and files made for the
 * user's data are closed to group and others. The fixture gives each test a temporary folder and a
 * known umask, so the results do not depend on the shell that started them. The tests go through
 * creating folders, opening for append, narrowing files that are already there, writing pictures
 * and reporting a folder that is open.
 */
#include "io/private_files.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "../support/temp_dir.hpp"
#include "io/png_writer.hpp"

namespace purrlens::test {
namespace {

// The mask drops the file type and keeps the permission bits. A file that cannot be examined gives
// 0, which no test here expects, so a missing file fails the comparison.
unsigned Mode(const std::filesystem::path& file) {
    struct stat info {};
    return ::stat(file.c_str(), &info) == 0 ? info.st_mode & 07777 : 0;
}

// An ordinary umask would give 0755 folders and 0644 files: the data folder's must not.
class PrivateFiles : public ::testing::Test {
protected:
    // The umask belongs to the whole process, so the previous one, which the call returns, is kept
    // for TearDown to restore.
    void SetUp() override { _umask = ::umask(022); }
    void TearDown() override { ::umask(_umask); }
    TempDir dir;

private:
    mode_t _umask = 0;
};

TEST_F(PrivateFiles, EveryFolderCreatedOnTheWayIsTheUsersAloneAndExistingOnesKeepTheirMode) {
    // Starting from 0755 makes it visible if the call narrowed a folder it did not create.
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0755));
    // An error code comes back, so false means success. The trailing slash must not get in the
    // way.
    ASSERT_FALSE(CreatePrivateFolder(dir / "a/b/c/"));
    for (const char* folder : {"a", "a/b", "a/b/c"}) EXPECT_EQ(Mode(dir / folder), 0700u) << folder;
    EXPECT_EQ(Mode(dir.path()), 0755u);
    ASSERT_FALSE(CreatePrivateFolder(dir / "a/b/c")) << "an existing folder is fine";

    dir.Write("file", "x");
    EXPECT_EQ(CreatePrivateFolder(dir / "file"), std::errc::not_a_directory);
    EXPECT_TRUE(CreatePrivateFolder(dir / "file/below"));
}

TEST_F(PrivateFiles, FilesAreMadeOrNarrowedToTheUserAloneAndKeepTheirOwnersBits) {
    const int fd = OpenPrivateAppend(dir / "new.log");
    ASSERT_GE(fd, 0);
    ::close(fd);
    EXPECT_EQ(Mode(dir / "new.log"), 0600u);

    // What an older build or another library left behind.
    struct Case {
        unsigned before, after;
    };
    // The owner's bits stay and the rest go: 0755 becomes 0700, and 0400 stays 0400 without
    // gaining a write bit.
    for (const Case c :
         {Case{0644, 0600}, Case{0666, 0600}, Case{0755, 0700}, Case{0600, 0600}, Case{0400, 0400}}) {
        dir.Write("old", "x");
        std::filesystem::permissions(dir / "old", std::filesystem::perms(c.before));
        NarrowToPrivate(dir / "old");
        EXPECT_EQ(Mode(dir / "old"), c.after) << std::oct << c.before;
        // The old mode is put back so that opening has to narrow the file by itself.
        std::filesystem::permissions(dir / "old", std::filesystem::perms(c.before));
        const int again = OpenPrivateAppend(dir / "old");
        // An ordinary user cannot open the 0400 file for appending, so a failed open is accepted;
        // the mode is checked either way.
        if (again >= 0) ::close(again);
        EXPECT_EQ(Mode(dir / "old"), c.after) << "reopened, " << std::oct << c.before;
        std::filesystem::permissions(dir / "old", std::filesystem::perms(0600));
        std::filesystem::remove(dir / "old");
    }
    NarrowToPrivate(dir / "missing");  // nothing to do, nothing created
    EXPECT_FALSE(std::filesystem::exists(dir / "missing"));
}

TEST_F(PrivateFiles, PicturesWrittenAreTheUsersAloneWhetherNewOrReplacingAnOpenOne) {
    // Sixteen pixels of four bytes each.
    const std::vector<std::uint8_t> grey(4 * 4 * 4, 0x80);
    for (const bool existing : {false, true}) {
        SCOPED_TRACE(existing ? "over a picture others could read" : "a new picture");
        const auto picture = dir / "my_cat.png";
        if (existing) {
            dir.Write("my_cat.png", "old");
            std::filesystem::permissions(picture, std::filesystem::perms(0644));
        }
        ASSERT_TRUE(WritePng(picture, 4, 4, grey));
        EXPECT_EQ(Mode(picture), 0600u);
        std::filesystem::remove(picture);
    }
}

TEST_F(PrivateFiles, AFolderOpenToOthersIsNamedWithItsMode) {
    // One bit for others is enough to be reported, as 0701 shows; only 0700 gives no name.
    const struct {
        unsigned mode;
        std::optional<std::string> named;
    } kCases[] = {{0700, std::nullopt}, {0755, "0755"}, {0750, "0750"}, {0701, "0701"}};
    for (const auto& c : kCases) {
        std::filesystem::permissions(dir.path(), std::filesystem::perms(c.mode));
        EXPECT_EQ(FolderModeOpenToOthers(dir.path()), c.named) << std::oct << c.mode;
    }
    std::filesystem::permissions(dir.path(), std::filesystem::perms(0700));
    EXPECT_EQ(FolderModeOpenToOthers(dir / "missing"), std::nullopt);
}

}  // namespace
}  // namespace purrlens::test
