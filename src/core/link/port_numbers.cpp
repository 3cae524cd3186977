#include "core/link/port_numbers.h"

#include <filesystem>

#include "core/shell/ini_file.h"

namespace krv {

std::string DefaultDevicePath(int number) {
    if (number >= 1 && number <= 8) {
        return "/dev/ttyUSB" + std::to_string(number - 1);
    }
    if (number >= 9 && number <= 12) {
        return "/dev/ttyACM" + std::to_string(number - 9);
    }
    if (number >= 13 && number <= 16) {
        return "/dev/ttyS" + std::to_string(number - 13);
    }
    return {};
}

std::string DevicePathFor(const Folders& folders, int number) {
    std::string mapped = ReadProfileString(folders.MySetupFile(), "ports", std::to_string(number));
    return mapped.empty() ? DefaultDevicePath(number) : mapped;
}

bool StoreDevicePath(const Folders& folders, int number, const std::string& path) {
    return WriteProfileString(folders.MySetupFile(), "ports", std::to_string(number), path);
}

std::array<bool, kPortCount> DiscoverPorts(const Folders& folders) {
    std::array<bool, kPortCount> present{};
    for (int number = 1; number <= kPortCount; ++number) {
        const std::string path = DevicePathFor(folders, number);
        std::error_code error;
        present[static_cast<std::size_t>(number - 1)] = !path.empty() && std::filesystem::exists(path, error);
    }
    return present;
}

} // namespace krv
