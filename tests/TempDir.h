/*
 * Gives a test a private place on disk and whole-file reading and writing. The constructor makes
 * the directory and the destructor deletes it, so paths taken from the object are good only while
 * it lives.
 */
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <vector>

#include <unistd.h>

// A fresh directory under the system's temporary directory, removed with everything in it.
class TTempDir {
public:
    TTempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "raskelt-XXXXXX").string();
        // mkdtemp replaces the six X characters in the string itself, so the path is complete only
        // after this call.
        if (!::mkdtemp(pattern.data()))
            throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    ~TTempDir() {
        // The overload with an error code does not throw on a failed removal, as a throwing
        // destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(FPath, ignored);
    }
    // A copy would delete the same directory a second time, possibly while the other object still
    // uses it.
    TTempDir(const TTempDir&) = delete;
    TTempDir& operator=(const TTempDir&) = delete;

    const std::string& Path() const { return FPath; }
    std::string operator/(const std::string& name) const { return FPath + "/" + name; }
    // A directory inside, created if missing.
    std::string Dir(const std::string& name) const {
        std::filesystem::create_directories(*this / name);
        return *this / name;
    }

    // Names of the entries in the directory, sorted.
    std::vector<std::string> Entries() const {
        std::vector<std::string> names;
        for (const auto& entry : std::filesystem::directory_iterator(FPath))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    std::string FPath;
};

inline std::string ReadFile(const std::string& path) {
    // A file that cannot be opened reads as an empty string, without an error.
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Replaces any old content; binary mode keeps line endings as given.
inline void WriteFile(const std::string& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary);
    out << text;
}
