#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

namespace purrlens {

// The data folder holds the player's progress and the client id: what the game creates there is
// readable by the user alone, whatever the umask.

// Creates `folder` and any missing parents with mode 0700; folders that exist keep their mode.
std::error_code CreatePrivateFolder(const std::filesystem::path& folder);

// Opens `file` for appending (and reading back), creating it with mode 0600; an existing file readable by
// others (left by an older build) is narrowed to 0600. Returns the descriptor, or -1 with errno set.
int OpenPrivateAppend(const std::filesystem::path& file);

// The mode of `folder` in octal ("0755") when group or others may enter or read it.
std::optional<std::string> FolderModeOpenToOthers(const std::filesystem::path& folder);

// Makes `file` an empty file of mode 0600, whether it existed or not, for a writer that opens it
// by name afterwards (and so keeps its mode). False when it cannot.
bool CreatePrivateFile(const std::filesystem::path& file);

// Takes the group's and others' permissions off `file`, when it exists. For files another library
// creates with its own mode (SQLite makes its database 0644; its -wal and -shm copy the database's).
void NarrowToPrivate(const std::filesystem::path& file);

}  // namespace purrlens
