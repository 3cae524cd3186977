#include "core/files/folders.h"

namespace krv {

std::filesystem::path SettingsRootOf(const std::filesystem::path& programDir) {
    std::filesystem::path folder = programDir;
    if (!folder.has_filename() && folder.has_parent_path()) {
        folder = folder.parent_path(); // "dir/" names the same folder as "dir"
    }
    // A bare name, or a folder right under the root, has no parent to use.
    if (folder.parent_path().empty() || folder.parent_path() == folder.root_path()) {
        return folder;
    }
    return folder.parent_path();
}

Folders MakeFolders(const std::filesystem::path& programDir) {
    Folders folders;
    folders.ProgramDir = programDir;
    folders.SettingsRoot = SettingsRootOf(programDir);
    return folders;
}

} // namespace krv
