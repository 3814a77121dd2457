/*
 * Gives a test its own directory on disk: the constructor creates it, Write fills it, and the
 * destructor removes the whole tree.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

namespace purrlens::test {

// A fresh folder under the system temp dir, removed with the object.
class TempDir final {
public:
    TempDir() {
        std::random_device rd;
        _path = std::filesystem::temp_directory_path() /
                ("purrlens-test-" + std::to_string(rd()) + std::to_string(rd()));
        std::filesystem::create_directories(_path);
    }
    ~TempDir() {
        // With an error_code a failed removal is ignored; an exception leaving a destructor would
        // end the program.
        std::error_code ec;
        std::filesystem::remove_all(_path, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return _path; }
    std::filesystem::path operator/(const std::string& name) const { return _path / name; }

    void Write(const std::string& relative, const std::string& content) const {
        const auto file = _path / relative;
        // Parent folders come first because ofstream does not create them.
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << content;
    }

private:
    std::filesystem::path _path;
};

}  // namespace purrlens::test
