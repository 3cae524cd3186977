/*
 * Creates a uniquely named folder under the system temp directory with the program, Init and
 * language subfolders already made, hands out its paths, and deletes the whole tree when the
 * object is destroyed. The static helpers write and read whole files as raw bytes.
 */
#pragma once
// A temporary folder shaped like an installed copy: <root>/Z100 is the
// program folder, <root> the settings root. Removed when the test ends.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

namespace krv::test {

class TempInstall {
  public:
    TempInstall() {
        std::random_device random;
        // Two random draws go into the name, so tests running at once get separate folders.
        root_ = std::filesystem::temp_directory_path() /
                ("krv-test-" + std::to_string(random()) + std::to_string(random()));
        std::filesystem::create_directories(root_ / "Z100" / "language");
        std::filesystem::create_directories(root_ / "Z100" / "Init");
        std::filesystem::create_directories(root_ / "language");
    }
    ~TempInstall() {
        std::error_code ignored;
        // Owner rights are given back first so that a test which locked the folder does not stop
        // the removal; errors are ignored so the destructor cannot throw.
        std::filesystem::permissions(root_, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(root_, ignored);
    }
    // A copy would make two destructors remove the same tree.
    TempInstall(const TempInstall&) = delete;
    TempInstall& operator=(const TempInstall&) = delete;

    const std::filesystem::path& Root() const { return root_; }
    std::filesystem::path ProgramDir() const { return root_ / "Z100"; }

    static void Write(const std::filesystem::path& path, std::string_view bytes) {
        // Parent folders are made first, so a test can write to a nested path that does not exist
        // yet.
        std::filesystem::create_directories(path.parent_path());
        std::ofstream out(path, std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    static std::string Read(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened reads as an empty string.
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }

  private:
    std::filesystem::path root_;
};

} // namespace krv::test
