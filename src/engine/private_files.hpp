#pragma once

#include <filesystem>
#include <system_error>

namespace purrlens {

// The data folder holds the player's progress and the client id: what the game creates there is
// readable by the user alone, whatever the umask.

// Creates `folder` and any missing parents with mode 0700; folders that exist keep their mode.
std::error_code CreatePrivateFolder(const std::filesystem::path& folder);

// Opens `file` for appending (and reading back), creating it with mode 0600; an existing file readable by others
// (left by an older build) is narrowed to 0600. Returns the descriptor, or -1 with errno set.
int OpenPrivateAppend(const std::filesystem::path& file);

// Takes the group's and others' permissions off `file`, when it exists. For files another library
// creates with its own mode (SQLite makes its database 0644; its -wal and -shm copy the database's).
void NarrowToPrivate(const std::filesystem::path& file);

}  // namespace purrlens
