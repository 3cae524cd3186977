#pragma once
// Where the program runs from: everything (language files, templates,
// settings) is found from the executable's own folder.

#include <QString>
#include <filesystem>

namespace krv::io {

std::filesystem::path ProgramFolder();
std::filesystem::path ToPath(const QString& text);
QString FromPath(const std::filesystem::path& path);

// True when the system locale is Chinese (PRC), the language default.
bool SystemIsChinese();

// The operating system answered the version query (uname on Linux).
bool OsQuerySucceeded();

} // namespace krv::io
