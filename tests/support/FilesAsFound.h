// Files as a test finds them, links not followed: what must stay as it was
// when the program under test may not touch them.
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <system_error>
#include <vector>

namespace test_support {

// Each of `paths` as found: its type and mode, its owner, and its content
// (a regular file) or target (a link); "missing" when nothing is there.
inline std::map<std::string, std::string> FilesAsFound(const std::vector<std::string>& paths) {
    std::map<std::string, std::string> found;
    for (const std::string& path : paths) {
        struct stat st {};
        if (::lstat(path.c_str(), &st) != 0) {
            found[path] = "missing";
            continue;
        }
        std::string& value = found[path];
        value = std::to_string(st.st_mode) + " " + std::to_string(st.st_uid) + " ";
        if (S_ISLNK(st.st_mode)) {
            value += "-> " + std::filesystem::read_symlink(path).string();
        } else if (S_ISREG(st.st_mode)) {
            std::ifstream in(path, std::ios::binary);
            value.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return found;
}

// `root` and everything under it, links not followed into.
inline std::vector<std::string> TreeOf(const std::string& root) {
    std::vector<std::string> paths = {root};
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(root, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec))
        paths.push_back(it->path().string());
    return paths;
}

} // namespace test_support
