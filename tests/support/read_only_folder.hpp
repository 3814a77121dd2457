#pragma once

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

namespace purrlens::test {

// Runs `body` in a child process that cannot write to `folder` or the files in it: the folder and
// its files are made read-only, and under root, which writes anywhere, the child drops to an
// unprivileged user first. `body` returns the number of its failed checks, reported here.
template <typename Body>
void InReadOnlyFolder(const std::filesystem::path& folder, Body body) {
    namespace fs = std::filesystem;
    constexpr auto kReadable = fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read;
    constexpr auto kEnterable = fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), entry.is_directory() ? kReadable | kEnterable : kReadable);
    fs::permissions(folder, kReadable | kEnterable);
    for (fs::path up = folder.parent_path(); geteuid() == 0 && up != up.root_path(); up = up.parent_path())
        ASSERT_NE(fs::status(up).permissions() & fs::perms::others_exec, fs::perms::none) << up;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        if (geteuid() == 0 && (setgid(65534) != 0 || setuid(65534) != 0)) _exit(100);
        _exit(body());
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    fs::permissions(folder, fs::perms::owner_all);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        fs::permissions(entry.path(), fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0) << "failed checks in the read-only child";
}

}  // namespace purrlens::test
