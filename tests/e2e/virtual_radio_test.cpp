// The virtual radio beside a program: port 16 leads to the simulated radio
// while the program runs, and the settings are put back afterwards.

#include <QProcess>
#include <QProcessEnvironment>
#include <gtest/gtest.h>

#include <filesystem>

#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

namespace krv::test {
namespace {

TEST(VirtualRadio, PortSixteenLeadsToTheRadioWhileTheProgramRuns) {
    TempInstall dir;
    const auto setup = dir.Root() / "language" / "mysetup.ini";
    TempInstall::Write(
        setup,
        "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n[ports]\r\n16=/dev/serial/by-id/cable\r\n");
    // Stands in for the desktop program: reads the radio on port 16.
    const auto program = dir.ProgramDir() / "standin";
    TempInstall::Write(program, "#!/bin/sh\nexec '" KRV_PROGRAM_DIR "/krv26t-cli' --program-dir '" +
                                    dir.ProgramDir().string() + "' info --port 16\n");
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);

    QProcess script;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("RADIOSIM", KRV_BINARY_DIR "/tools/radiosim/radiosim");
    script.setProcessEnvironment(environment);
    script.start(KRV_SOURCE_DIR "/scripts/virtual_radio.sh", {Q(program), "--no-echo"});
    ASSERT_TRUE(script.waitForFinished(30000));
    const std::string out = script.readAllStandardOutput().toStdString();
    EXPECT_EQ(script.exitCode(), 0) << out << script.readAllStandardError().toStdString();
    EXPECT_NE(out.find("SerialNumber: SN00012345"), std::string::npos) << out;

    EXPECT_EQ(
        TempInstall::Read(setup),
        "[language]\r\nIsFirstRun=0\r\ncomPort=3\r\n[ports]\r\n16=/dev/serial/by-id/cable\r\n");
    EXPECT_EQ(std::filesystem::file_size(dir.Root() / "virtual-radio.bin"), 8192u);
}

} // namespace
} // namespace krv::test
