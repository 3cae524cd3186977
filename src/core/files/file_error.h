#pragma once
// File errors named one way everywhere: the path and the reason the system
// gave (or one of this program's own where the system has none), so a user
// sees which file failed and why, in the program's boxes and on the tool's
// stderr alike.

#include "core/notice.h"

#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace krv {

// Reasons the system has no code for.
enum class FileProblem {
    NotRegularFile = 1, // a device, a pipe or a socket: never read or replaced
    TooShort,           // fewer bytes than a codeplug record
};
std::error_code MakeFileError(FileProblem problem);

// "<path>: <reason>".
std::string FileErrorText(std::string_view path, std::string_view reason);

// Message 9002 naming the file and the reason: arguments {path, reason},
// and one line below the text in the "<path>: <reason>" form.
Notice FileErrorNotice(const std::filesystem::path& path, const std::error_code& error);

} // namespace krv
