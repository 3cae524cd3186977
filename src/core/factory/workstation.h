#pragma once
// The hex tool is offered only on a factory workstation, recognised by the
// computer's name. The names live in a short list beside the program, empty
// as shipped, so an ordinary installation never offers the tool.

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace krv::factory {

inline constexpr std::string_view kWorkstationListName = "Workstations.ini";
// The system reports at most this many characters of the computer's name.
inline constexpr std::size_t kComputerNameLimit = 255;

// The names in the list: one a line, blanks trimmed; empty lines and lines
// starting with ';' or '#' are no names. A missing file is an empty list.
std::vector<std::string> ReadWorkstationNames(const std::filesystem::path& listFile);
// Whether the computer's name (its first 255 characters) contains one of
// the names; an empty name never matches.
bool IsFactoryWorkstation(std::string_view computerName, const std::vector<std::string>& names);

} // namespace krv::factory
