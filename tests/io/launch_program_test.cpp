// Handing a radio or file over to another installed program version.

#include <QCoreApplication>
#include <QFileInfo>
#include <QTest>
#include <gtest/gtest.h>

#include <filesystem>

#include "core/lang/message_ids.h"
#include "io/launch_program.h"
#include "support/temp_folder.h"

namespace krv::test {
namespace {

namespace fs = std::filesystem;

AppContext ContextIn(const TempInstall& dir) {
    AppContext context(dir.ProgramDir());
    // V101 belongs to V102; a version that would lead out of the settings root
    // is never taken as a folder.
    context.versions = VersionTable({{"Z100", "Z100"}, {"V102", "V101"}, {"../x", "X999"}});
    return context;
}

// This program's own file name, in the folder of the version.
fs::path ProgramOf(const TempInstall& dir, const char* version) {
    return dir.Root() / version /
           QFileInfo(QCoreApplication::applicationFilePath()).fileName().toStdString();
}

TEST(LaunchProgram, WithoutAProgramToStartSaysWhich) {
    TempInstall dir;
    const AppContext context = ContextIn(dir);
    struct Case {
        const char* data;
        int messageId;
    } cases[] = {
        {"Q999", msg::NoProgramForVersion},
        {"X999", msg::NoProgramForVersion},
        {"V101", msg::ProgramVersionMissing},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.data);
        const auto message = io::LaunchProgramFor(context, c.data);
        ASSERT_TRUE(message.has_value());
        EXPECT_EQ(message->messageId, c.messageId);
        EXPECT_EQ(message->icon, NoticeIcon::Critical);
    }
    const auto missing = io::LaunchProgramFor(context, "V101");
    EXPECT_EQ(missing->arguments,
              (std::vector<std::string>{"V1.02", ProgramOf(dir, "V102").string()}));
}

TEST(LaunchProgram, StartsTheOtherVersionInItsFolder) {
    TempInstall dir;
    const AppContext context = ContextIn(dir);
    const fs::path program = ProgramOf(dir, "V102");
    // Stands in for the other version: notes where it was started.
    TempInstall::Write(program, "#!/bin/sh\npwd > started\n");
    fs::permissions(program, fs::perms::owner_all);
    EXPECT_EQ(io::LaunchProgramFor(context, "V101"), std::nullopt);
    const fs::path marker = program.parent_path() / "started";
    ASSERT_TRUE(QTest::qWaitFor([&] { return TempInstall::Read(marker).size() > 1; }, 10000));
    EXPECT_EQ(fs::path(TempInstall::Read(marker).substr(0, TempInstall::Read(marker).size() - 1)),
              program.parent_path());
}

} // namespace
} // namespace krv::test
