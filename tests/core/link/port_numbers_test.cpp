// Port numbers and the devices they stand for.

#include "core/link/port_numbers.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>

namespace krv::link {
namespace {

// A port counts as present when the device path the user mapped it to exists.
TEST(PortNumbers, DiscoveryFollowsTheUsersMapping) {
    test::TempInstall install;
    Folders folders;
    folders.ProgramDir = install.ProgramDir();
    folders.SettingsRoot = install.Root();
    const std::string cable = (install.Root() / "cable").string();
    const std::string unplugged = (install.Root() / "unplugged").string();
    test::TempInstall::Write(cable, "");
    // Ports 3 and 16 map to the file just created, and port 14 maps to a path that was never
    // created.
    test::TempInstall::Write(folders.MySetupFile(),
                             "[ports]\n3=" + cable + "\n14=" + unplugged + "\n16=" + cable + "\n");

    // The result is indexed from zero, so port 3 is at index 2 and port 16 at index 15.
    const auto present = DiscoverPorts(folders);
    EXPECT_TRUE(present[2]);
    EXPECT_FALSE(present[13]);
    EXPECT_TRUE(present[15]);
    EXPECT_EQ(DevicePathFor(folders, 3), cable);
    // An unmapped port falls back to a default device whose number is the port number minus one.
    EXPECT_EQ(DevicePathFor(folders, 5), "/dev/ttyUSB4"); // not mapped
}

} // namespace
} // namespace krv::link
