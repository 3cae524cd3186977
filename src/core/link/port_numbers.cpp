/*
 * Turns port numbers into device paths. Each single lookup rereads mysetup.ini, while
 * DiscoverPorts reads it once and then tests every mapped path for existence.
 */
#include "core/link/port_numbers.h"

#include <filesystem>

#include "core/files/ini_file.h"

namespace krv::link {

std::string DefaultDevicePath(int number) {
    // Examples: 3 gives /dev/ttyUSB2, 10 gives /dev/ttyACM1 and 16 gives /dev/ttyS3; numbers
    // outside 1..16 give an empty path.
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

namespace {

IniDocument ReadSetup(const Folders& folders) {
    // A missing file reads as an empty document, so every number falls back to its default device.
    return IniDocument(ReadTextFile(folders.MySetupFile()).value_or(""));
}

std::string DevicePathIn(const IniDocument& setup, int number) {
    std::string mapped = ProfileValue(setup, "ports", std::to_string(number));
    // An empty or absent entry in "ports" means the default device, which is why storing an empty
    // path restores the default.
    return mapped.empty() ? DefaultDevicePath(number) : mapped;
}

} // namespace

std::string DevicePathFor(const Folders& folders, int number) {
    return DevicePathIn(ReadSetup(folders), number);
}

bool StoreDevicePath(const Folders& folders, int number, const std::string& path) {
    return WriteProfileString(folders.MySetupFile(), "ports", std::to_string(number), path);
}

std::array<bool, kPortCount> DiscoverPorts(const Folders& folders) {
    std::array<bool, kPortCount> present{};
    const IniDocument setup = ReadSetup(folders);
    for (int number = 1; number <= kPortCount; ++number) {
        const std::string path = DevicePathIn(setup, number);
        // The error_code overload makes a failing existence check count as absent instead of
        // throwing.
        std::error_code error;
        present[static_cast<std::size_t>(number - 1)] =
            !path.empty() && std::filesystem::exists(path, error);
    }
    return present;
}

} // namespace krv::link
