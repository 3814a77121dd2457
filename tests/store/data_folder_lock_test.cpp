/*
 * Checks the lock that keeps two games off one data folder. It must refuse a second holder, report
 * who has it, survive the lock file being deleted or replaced, and vanish with its process even
 * when that process is killed. Real files and a forked child are used because the behaviour rests
 * on the kernel's locks.
 */
#include "store/data_folder_lock.hpp"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>

#include "../support/temp_dir.hpp"

namespace purrlens::test {
namespace {

using State = DataFolderLock::State;

TEST(DataFolderLock, ASecondLockOnTheFolderIsBusyAndNamesTheHolderUntilTheFirstIsGone) {
    TempDir dir;
    {
        DataFolderLock first(dir.path());
        ASSERT_EQ(first.state(), State::Held);
        // flock belongs to the open file, so even a second lock in the same process is refused.
        DataFolderLock second(dir.path());
        EXPECT_EQ(second.state(), State::Busy);
        EXPECT_EQ(second.holder(), static_cast<long>(::getpid()));
        DataFolderLock other(dir / "elsewhere");
        EXPECT_EQ(other.state(), State::Unlocked) << "a missing folder is not created here";
    }
    DataFolderLock after(dir.path());
    EXPECT_EQ(after.state(), State::Held);
}

TEST(DataFolderLock, HoldsWhenTheLockFileIsDeletedOrReplacedWhileTheGameRuns) {
    const struct {
        const char* what;
        bool replaced;  // a fresh file of the same name takes its place
    } kCases[] = {{"deleted", false}, {"deleted and made again", true}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        const auto file = dir / DataFolderLock::kFileName;
        {
            DataFolderLock first(dir.path());
            ASSERT_EQ(first.state(), State::Held);
            std::filesystem::remove(file);
            // The new file has the same name but is another file to the kernel, so a lock tied to
            // the first file alone would let the second holder in.
            if (c.replaced) std::ofstream(file) << "";
            DataFolderLock second(dir.path());
            EXPECT_EQ(second.state(), State::Busy);
        }
        EXPECT_EQ(DataFolderLock(dir.path()).state(), State::Held);
    }
}

TEST(DataFolderLock, ALockFileLeftByAKilledGameDoesNotBlockTheNextStart) {
    TempDir dir;
    // The child reports through this pipe once it has tried the lock, so the parent does not test
    // the folder too early.
    int ready[2];
    ASSERT_EQ(::pipe(ready), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        DataFolderLock lock(dir.path());
        const char held = lock.state() == State::Held ? 'y' : 'n';
        [[maybe_unused]] const auto n = ::write(ready[1], &held, 1);
        ::pause();  // killed while holding the lock
        ::_exit(0);
    }
    char held = 0;
    // Blocks until the child's byte arrives, and 'y' confirms that the child holds the lock.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, 'y');
    EXPECT_EQ(DataFolderLock(dir.path()).state(), State::Busy);
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    ::close(ready[0]);
    ::close(ready[1]);
    // The file outlives the killed process, so its presence says nothing about the lock. By now
    // waitpid has returned, so the kernel has released what the child held.
    ASSERT_TRUE(std::filesystem::exists(dir / DataFolderLock::kFileName));
    EXPECT_EQ(DataFolderLock(dir.path()).state(), State::Held);
}

}  // namespace
}  // namespace purrlens::test
