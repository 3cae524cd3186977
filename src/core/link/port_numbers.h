#pragma once
// Serial ports are chosen by number, 1 to 16, as the radio's users have
// always done. On Linux a number stands for a device: 1-8 the USB serial
// adapters /dev/ttyUSB0-7, 9-12 the USB modems /dev/ttyACM0-3, 13-16 the
// built-in ports /dev/ttyS0-3. Section "ports" of mysetup.ini may map any
// number to any device path, since a cable may appear under
// /dev/serial/by-id/.

#include <array>
#include <string>

#include "core/files/folders.h"

namespace krv::link {

inline constexpr int kPortCount = 16;

std::string DefaultDevicePath(int number);
// The device a port number stands for, with the user's mapping applied.
std::string DevicePathFor(const Folders& folders, int number);
// Maps a number to a device path in mysetup.ini; an empty path removes
// the mapping's effect (the default device again).
bool StoreDevicePath(const Folders& folders, int number, const std::string& path);

// Which of the 16 ports have a device present now.
std::array<bool, kPortCount> DiscoverPorts(const Folders& folders);

} // namespace krv::link
