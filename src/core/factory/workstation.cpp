#include "core/factory/workstation.h"

#include "core/files/ini_file.h"

#include <sstream>

namespace krv::factory {
namespace {

// The list is a handful of names; a larger file is not read further.
constexpr std::size_t kListReadLimit = 16 * 1024;

std::string Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

} // namespace

std::vector<std::string> ReadWorkstationNames(const std::filesystem::path& listFile) {
    std::vector<std::string> names;
    const auto text = ReadFilePrefix(listFile, kListReadLimit);
    if (!text) {
        return names;
    }
    std::istringstream lines(*text);
    for (std::string line; std::getline(lines, line);) {
        std::string name = Trim(line);
        if (name.empty() || name.front() == ';' || name.front() == '#') {
            continue;
        }
        names.push_back(std::move(name));
    }
    return names;
}

bool IsFactoryWorkstation(std::string_view computerName, const std::vector<std::string>& names) {
    const std::string_view reported = computerName.substr(0, kComputerNameLimit);
    for (const std::string& name : names) {
        if (!name.empty() && reported.find(name) != std::string_view::npos) {
            return true;
        }
    }
    return false;
}

} // namespace krv::factory
