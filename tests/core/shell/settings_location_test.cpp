/*
 * Tests where the writable settings live. PlaceSettings keeps them beside the program when both
 * the program folder and the settings root can be written and no per-user marker exists. Otherwise
 * it moves mysetup.ini, Setting.ini, BatchFun.ini and Habit.ini into a user data folder. On the
 * first start it copies those installed defaults that exist. Read-only data such as the language
 * files, Init and Version.ini stays in the installation. Snapshot compares the installed tree
 * before and after, to show that a per-user run adds, removes and changes nothing there.
 */
#include "core/files/ini_file.h"
#include "core/shell/settings_files.h"
#include "core/shell/settings_location.h"
#include "core/shell/startup.h"
#include "support/temp_folder.h"

#include <gtest/gtest.h>
#include <map>

namespace krv {
namespace {

// Every file and folder under a root with its content, to show that a run
// left an installed tree exactly as it was.
std::map<std::string, std::string> Snapshot(const std::filesystem::path& root) {
    std::map<std::string, std::string> tree;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        // Keys are relative paths with forward slashes, so two snapshots of the same tree compare
        // equal as maps.
        const std::string name = entry.path().lexically_relative(root).generic_string();
        // Folders get a marker instead of content, so an added empty folder still changes the map.
        tree[name] = entry.is_directory() ? "<folder>" : test::TempInstall::Read(entry.path());
    }
    return tree;
}

// An installed copy with the defaults a package ships: mysetup.ini for a
// first run, a Setting.ini, and no BatchFun.ini or Habit.ini. Root runs the
// tests, so "read-only" is what the platform's answer says, not the mode bits.
class SettingsLocation : public ::testing::Test {
  protected:
    test::TempInstall installed;
    test::TempInstall home;
    // The user data folder lies outside the installed tree and does not exist until PlaceSettings
    // creates it.
    std::filesystem::path userData = home.Root() / "share" / "krv26t";
    const std::string mySetup = "[language]\nIsFirstRun=1\ncomPort=1\nHandshaking=0\nStopBit=0\n";

    FolderWritable readOnlyInstall = [this](const std::filesystem::path& folder) {
        // A folder counts as writable only outside the installation: its relative path then starts
        // with "..", or is empty when no relative path can be formed. The root itself gives "."
        // and is read-only.
        const auto inside = folder.lexically_relative(installed.Root());
        return inside.empty() || *inside.begin() == "..";
    };
    FolderWritable everythingWritable = [](const std::filesystem::path&) { return true; };

    void SetUp() override {
        // The default mysetup.ini sits under the settings root, not the program folder, so its
        // per-user copy keeps that split.
        test::TempInstall::Write(installed.Root() / "language" / "mysetup.ini", mySetup);
        test::TempInstall::Write(installed.Root() / "Version.ini", "[Version]\n");
        test::TempInstall::Write(installed.ProgramDir() / "Setting.ini", "\x01\x02\x03\x04");
    }
};

TEST_F(SettingsLocation, PerUserWhenAFolderIsReadOnlyOrTheInstallationSaysSo) {
    struct Case {
        const char* what;
        bool programWritable;
        bool rootWritable;
        bool marker;
        bool beside;
    } cases[] = {
        {"both writable (a build's dist folder)", true, true, false, true},
        {"program folder read-only", false, true, false, false},
        {"settings root read-only", true, false, false, false},
        {"marked per user, writable for root", true, true, true, false},
    };
    const Folders folders = MakeFolders(installed.ProgramDir());
    for (const Case& c : cases) {
        // The marker is removed before each case so that only the case that writes it sees it.
        std::filesystem::remove(installed.Root() / kPerUserSettingsMarker);
        if (c.marker) {
            test::TempInstall::Write(installed.Root() / kPerUserSettingsMarker, "");
        }
        const FolderWritable canWrite = [&](const std::filesystem::path& folder) {
            // The program folder gets its own answer and every other folder, the settings root
            // among them, gets the root's.
            return folder == folders.ProgramDir ? c.programWritable : c.rootWritable;
        };
        // Only the first case stays beside the program. Either read-only folder, or the marker
        // alone, sends the settings to the user.
        EXPECT_EQ(SettingsBesideProgram(folders, canWrite), c.beside) << c.what;
    }
}

TEST_F(SettingsLocation, WritableProgramFolderKeepsEverythingBesideTheProgram) {
    const Folders folders = PlaceSettings(installed.ProgramDir(), userData, everythingWritable);
    const Folders today = MakeFolders(installed.ProgramDir());
    EXPECT_EQ(folders.MySetupFile(), today.MySetupFile());
    EXPECT_EQ(folders.SettingFile(), installed.ProgramDir() / "Setting.ini");
    EXPECT_EQ(folders.BatchFunFile(), installed.ProgramDir() / "BatchFun.ini");
    EXPECT_EQ(folders.HabitFile(), installed.ProgramDir() / "Habit.ini");
    // When the settings stay beside the program, the user data folder must not even be created.
    EXPECT_FALSE(std::filesystem::exists(userData)) << "nothing is made per user";
}

TEST_F(SettingsLocation, ReadOnlyProgramFolderReadsItsFilesThereAndSettingsPerUser) {
    const auto before = Snapshot(installed.Root());
    // The trailing separator checks that the root is still found as the program folder's parent.
    const Folders folders = PlaceSettings(installed.ProgramDir() / "", userData, readOnlyInstall);

    // What the program reads and never writes stays in the installed folders.
    EXPECT_EQ(folders.LanguageDir(), installed.ProgramDir() / "" / "language");
    EXPECT_EQ(folders.InitDir(), installed.ProgramDir() / "" / "Init");
    EXPECT_EQ(folders.VersionFile(), installed.Root() / "Version.ini");
    EXPECT_EQ(folders.SettingsRoot, installed.Root());
    // The writable files keep their layout under the user's data folder.
    EXPECT_EQ(folders.MySetupFile(), userData / "language" / "mysetup.ini");
    // The per-user files keep the same relative layout as beside the program: mysetup.ini under
    // language, and the binary files under a Z100 folder.
    EXPECT_EQ(folders.SettingFile(), userData / "Z100" / "Setting.ini");
    EXPECT_EQ(folders.BatchFunFile(), userData / "Z100" / "BatchFun.ini");
    EXPECT_EQ(folders.HabitFile(), userData / "Z100" / "Habit.ini");

    // First start: copies of the installed defaults there are; none of
    // those that are not.
    EXPECT_EQ(test::TempInstall::Read(folders.MySetupFile()), mySetup);
    EXPECT_EQ(test::TempInstall::Read(folders.SettingFile()), "\x01\x02\x03\x04");
    EXPECT_FALSE(std::filesystem::exists(folders.BatchFunFile()));
    EXPECT_FALSE(std::filesystem::exists(folders.HabitFile()));
    // The copy only reads the installed tree: the snapshot is unchanged.
    EXPECT_EQ(Snapshot(installed.Root()), before);

    // A later start keeps what the user has, whatever the defaults say.
    test::TempInstall::Write(folders.SettingFile(), "\x09\x09\x09\x09");
    // On a second placement, files already in the user data folder are not overwritten by the
    // installed defaults.
    PlaceSettings(installed.ProgramDir(), userData, readOnlyInstall);
    EXPECT_EQ(test::TempInstall::Read(folders.SettingFile()), "\x09\x09\x09\x09");
}

TEST_F(SettingsLocation, ARunOfAReadOnlyInstallWritesOnlyTheUsersFiles) {
    const auto before = Snapshot(installed.Root());
    AppState state;
    state.folders = PlaceSettings(installed.ProgramDir(), userData, readOnlyInstall);
    // Default hooks run the startup without a notifier or callbacks, to check only what it reads
    // and writes.
    RunStartup(state, StartupHooks{});
    // The link bytes come from the per-user copy of the installed Setting.ini.
    EXPECT_EQ(state.LinkSettings, (LinkSettingsBytes{1, 2, 3, 4})) << "the installed default";
    state.ComPort = 7;
    state.LinkSettings = {5, 6, 7, 8};
    EXPECT_TRUE(StoreComPort(state));
    EXPECT_TRUE(StoreLanguage(state));
    EXPECT_TRUE(SaveLinkSettings(state));
    EXPECT_TRUE(SaveBatchFunFlags(state));
    EXPECT_TRUE(SaveHabits(state.folders.HabitFile(), Habits{true}));

    // Every save above must land in the user data folder; the installed tree stays byte for byte
    // the same.
    EXPECT_EQ(Snapshot(installed.Root()), before);
    const auto mine = state.folders.MySetupFile();
    EXPECT_EQ(ReadProfileString(mine, "language", "IsFirstRun"), "0");
    EXPECT_EQ(ReadProfileString(mine, "language", "comPort"), "7");
    EXPECT_EQ(test::TempInstall::Read(state.folders.SettingFile()), "\x05\x06\x07\x08");
    // BatchFun.ini did not exist before this run; after saving it holds the full flags size.
    EXPECT_EQ(std::filesystem::file_size(state.folders.BatchFunFile()), kBatchFunFlagsSize);
    EXPECT_TRUE(LoadHabits(state.folders.HabitFile()).PastePromptOff);
}

TEST_F(SettingsLocation, WithoutAUserDataFolderTheSettingsStayBesideTheProgram) {
    // An empty user data path leaves nowhere else to go, so the settings stay beside the program
    // even when that folder is read-only.
    const Folders folders = PlaceSettings(installed.ProgramDir(), {}, readOnlyInstall);
    EXPECT_EQ(folders.SettingFile(), installed.ProgramDir() / "Setting.ini");
}

} // namespace
} // namespace krv
