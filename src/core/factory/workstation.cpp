#include "core/factory/workstation.h"

#include "core/files/ini_file.h"

#include <algorithm>
#include <string_view>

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
    // Split by hand: a string stream would set up the C++ library's locale,
    // a third of a megabyte of its code, for this one list at start-up.
    const std::string_view all = *text;
    for (std::size_t start = 0; start < all.size();) {
        const std::size_t end = std::min(all.find('\n', start), all.size());
        std::string name = Trim(all.substr(start, end - start));
        start = end + 1;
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
