/*
 * Tests reading and writing the settings files in the folder layout built by MakeFolders. The
 * files are the text mysetup.ini (language, COM port, first-run flag), the binary Setting.ini and
 * BatchFun.ini, and the five-flag Habit.ini. ChooseDefaultLanguage must run before LoadMySetup,
 * because the load falls back on the language it chose. The tests show that storing an unchanged
 * value does not rewrite a file, and that unreadable or short files fall back to zeros or
 * defaults. RunStartup calls its hooks in a fixed order, after the COM port is loaded.
 */
#include <gtest/gtest.h>

#include "core/files/ini_file.h"
#include "core/shell/habits.h"
#include "core/shell/settings_files.h"
#include "core/shell/startup.h"
#include "support/temp_folder.h"

namespace krv {
namespace {

class SettingsFiles : public ::testing::Test {
  protected:
    test::TempInstall install;
    AppState state;
    // Every test gets a fresh temporary installation, and the state's folders point into it before
    // the test body runs.
    void SetUp() override { state.folders = MakeFolders(install.ProgramDir()); }
    std::filesystem::path MySetup() const { return state.folders.MySetupFile(); }
};

TEST(Folders, SettingsRootIsTheProgramFoldersParent) {
    // The root is the program folder's parent, and a trailing separator does not change it. A path
    // with no parent above the folder gives back the folder itself.
    EXPECT_EQ(SettingsRootOf("/opt/krv/Z100"), "/opt/krv");
    EXPECT_EQ(SettingsRootOf("/opt/krv/Z100/"), "/opt/krv");
    EXPECT_EQ(SettingsRootOf("/Z100"), "/Z100");
    EXPECT_EQ(SettingsRootOf("Z100"), "Z100");
}

TEST_F(SettingsFiles, FirstRunOnAChineseSystemStartsInChinese) {
    test::TempInstall::Write(MySetup(),
                             "[language]\nIsFirstRun=1\ncomPort=3\nHandshaking=0\nStopBit=0\n");
    // The system flag passed here picks Chinese, and the IsFirstRun=1 in the file lets that choice
    // stand.
    ChooseDefaultLanguage(state, true);
    LoadMySetup(state);
    EXPECT_EQ(state.LanguageId, 2);
    EXPECT_EQ(state.LanguageFile, "chinese.ini");
    EXPECT_EQ(state.ComPort, 3);
    // Loading stores the chosen language and clears IsFirstRun, so the next start takes the stored
    // language.
    EXPECT_EQ(ReadProfileString(MySetup(), "language", "CurrentLanguage"), "2");
    EXPECT_EQ(ReadProfileString(MySetup(), "language", "IsFirstRun"), "0");
}

TEST_F(SettingsFiles, StoredLanguageChoosesTheFileOnlyWhenKnown) {
    struct Case {
        const char* stored;
        int id;
        const char* file;
    } cases[] = {{"1", 1, "english.ini"},
                 {"2", 2, "chinese.ini"},
                 {"3", 3, "chinese.ini"},
                 {"", 2, "chinese.ini"},
                 {"x", 2, "chinese.ini"}};
    for (const Case& c : cases) {
        test::TempInstall::Write(MySetup(), std::string("[language]\nIsFirstRun=0\ncomPort=2\n"
                                                        "CurrentLanguage=") +
                                                c.stored + "\n");
        ChooseDefaultLanguage(state, true);
        LoadMySetup(state);
        EXPECT_EQ(state.LanguageId, c.id) << c.stored;
        EXPECT_EQ(state.LanguageFile, c.file) << c.stored;
        EXPECT_EQ(ReadProfileString(MySetup(), "language", "CurrentLanguage"),
                  std::to_string(c.id));
    }
}

TEST_F(SettingsFiles, MissingOrDamagedMySetupKeepsTheDefaults) {
    for (const char* content : {"", "[language]\ncomPort=abc\n", "garbage\x01\x02"}) {
        // The empty entry writes nothing, so it covers a missing mysetup.ini; the loop removes the
        // file after each run.
        if (*content != '\0') {
            test::TempInstall::Write(MySetup(), content);
        }
        // A new AppState for each content keeps values loaded in an earlier iteration from being
        // mistaken for defaults.
        AppState fresh;
        fresh.folders = state.folders;
        ChooseDefaultLanguage(fresh, false);
        LoadMySetup(fresh);
        EXPECT_EQ(fresh.ComPort, 1);
        EXPECT_EQ(fresh.LanguageId, 1);
        // Even a damaged file is rewritten with the defaults, and IsFirstRun is cleared.
        EXPECT_EQ(ReadProfileString(MySetup(), "language", "comPort"), "1");
        EXPECT_EQ(ReadProfileString(MySetup(), "language", "IsFirstRun"), "0");
        std::filesystem::remove(MySetup());
    }
}

// Starting the program, or storing a value that is already there, must not
// rewrite the file: the user's file keeps its time, and a folder that is
// not writable is no failure.
TEST_F(SettingsFiles, SettingsAlreadyStoredLeaveTheFileUntouched) {
    // A comment line and CRLF endings make any rewrite show up in a byte-for-byte comparison.
    const std::string stored =
        "; kept\r\n[language]\r\nIsFirstRun=0\r\ncomPort=3\r\nCurrentLanguage=1\r\n";
    test::TempInstall::Write(MySetup(), stored);
    const auto past = std::filesystem::file_time_type::clock::now() - std::chrono::hours(24);
    // The write time is moved a day back so that an untouched file can be told from a rewritten
    // one.
    std::filesystem::last_write_time(MySetup(), past);

    ChooseDefaultLanguage(state, true);
    LoadMySetup(state);
    EXPECT_EQ(state.ComPort, 3);
    EXPECT_EQ(state.LanguageId, 1);
    EXPECT_TRUE(StoreComPort(state));
    // Section and key are found without regard to case. Writing the same value under other casing
    // still counts as stored and leaves the file alone.
    EXPECT_TRUE(WriteProfileString(MySetup(), "LANGUAGE", "comport", "3"));
    EXPECT_EQ(std::filesystem::last_write_time(MySetup()), past);
    EXPECT_EQ(test::TempInstall::Read(MySetup()), stored);

    state.ComPort = 4;
    // A different port does rewrite the file, and the write time moves.
    EXPECT_TRUE(StoreComPort(state));
    EXPECT_EQ(ReadProfileString(MySetup(), "language", "comPort"), "4");
    EXPECT_NE(std::filesystem::last_write_time(MySetup()), past);
}

TEST_F(SettingsFiles, BinarySettingsMissingShortOrUnreadable) {
    // Neither file: both created empty, every value 0.
    LoadBinarySettings(state);
    EXPECT_TRUE(std::filesystem::exists(state.folders.SettingFile()));
    EXPECT_EQ(std::filesystem::file_size(state.folders.BatchFunFile()), 0u);
    EXPECT_EQ(state.LinkSettings, LinkSettingsBytes{});
    EXPECT_EQ(state.BatchFunFlags, BatchFunBytes{});

    // Short files read as far as they go, the rest is 0.
    test::TempInstall::Write(state.folders.SettingFile(), "\x05\x06");
    test::TempInstall::Write(state.folders.BatchFunFile(), "\x01");
    LoadBinarySettings(state);
    EXPECT_EQ(state.LinkSettings, (LinkSettingsBytes{5, 6, 0, 0}));
    EXPECT_EQ(state.BatchFunFlags[0], 1);
    EXPECT_EQ(state.BatchFunFlags[1], 0);

    // A BatchFun.ini that cannot be opened resets both.
    std::filesystem::remove(state.folders.BatchFunFile());
    // A folder in the file's place makes the open fail.
    std::filesystem::create_directory(state.folders.BatchFunFile());
    LoadBinarySettings(state);
    EXPECT_EQ(state.LinkSettings, LinkSettingsBytes{});
    // After that failure, the link bytes go to zeros but the BatchFun flags take
    // kDefaultBatchFunFlags, which differs from the missing-file case.
    EXPECT_EQ(state.BatchFunFlags, kDefaultBatchFunFlags);
}

TEST_F(SettingsFiles, LinkSettingsSurviveARestartAndKeepLongerFiles) {
    test::TempInstall::Write(state.folders.SettingFile(), "abcdEXTRA");
    state.LinkSettings = {1, 2, 3, 4};
    ASSERT_TRUE(SaveLinkSettings(state));
    // Saving overwrites only the first four bytes and keeps any bytes past them.
    EXPECT_EQ(test::TempInstall::Read(state.folders.SettingFile()),
              std::string("\x01\x02\x03\x04") + "EXTRA");
}

TEST_F(SettingsFiles, HabitsFileHoldsFiveSixteenBitBooleans) {
    const auto file = state.folders.HabitFile();
    EXPECT_EQ(LoadHabits(file), Habits{}) << "no file: every habit off";
    Habits habits{true, false, true, false, true};
    ASSERT_TRUE(SaveHabits(file, habits));
    // Each flag is two bytes: set is FF FF and clear is 00 00, in field order.
    EXPECT_EQ(test::TempInstall::Read(file),
              std::string("\xFF\xFF\x00\x00\xFF\xFF\x00\x00\xFF\xFF", 10));
    EXPECT_EQ(LoadHabits(file), habits);
    // A nonzero value reads as set: 01 00 gives the first flag on, and the missing eight bytes
    // leave the other four off.
    test::TempInstall::Write(file, std::string("\x01\x00", 2)); // short: the rest off
    EXPECT_EQ(LoadHabits(file), (Habits{true, false, false, false, false}));
}

TEST_F(SettingsFiles, AConfirmationAnswerSetsItsCommandsHabitsAndWritesThem) {
    const std::string allOff(10, '\0');
    struct Case {
        const char* name;
        ConfirmMode mode;
        ConfirmAnswer answer;
        bool dontAskAgain;
        bool goesOn;
        std::string file; // Habit.ini afterwards; empty: not written
    } cases[] = {
        {"paste, yes", ConfirmMode::Paste, ConfirmAnswer::Yes, false, true,
         std::string("\x00\x00\xFF\xFF\x00\x00\x00\x00\xFF\xFF", 10)},
        {"paste, no, do not ask again", ConfirmMode::Paste, ConfirmAnswer::No, true, true,
         std::string("\xFF\xFF\x00\x00\x00\x00\x00\x00\xFF\xFF", 10)},
        {"delete, yes, do not ask again", ConfirmMode::Delete, ConfirmAnswer::Yes, true, true,
         std::string("\x00\x00\x00\x00\xFF\xFF\xFF\xFF\xFF\xFF", 10)},
        {"delete, no", ConfirmMode::Delete, ConfirmAnswer::No, false, true,
         std::string("\x00\x00\x00\x00\x00\x00\x00\x00\xFF\xFF", 10)},
        {"paste, closed", ConfirmMode::Paste, ConfirmAnswer::None, true, false, ""},
        {"delete, closed", ConfirmMode::Delete, ConfirmAnswer::None, true, false, ""},
    };
    for (const Case& c : cases) {
        // The file is removed first, so a case that must not write can be checked by its absence.
        std::filesystem::remove(state.folders.HabitFile());
        // The fifth flag starts set and is FF FF in every file written below, so only the
        // command's own pair changes.
        state.habits = Habits{false, false, false, false, true};
        const Habits before = state.habits;
        EXPECT_EQ(ApplyConfirmAnswer(state, c.mode, c.answer, c.dontAskAgain), c.goesOn) << c.name;
        // An empty expected file marks a closed box. No answer leaves the habits unchanged and
        // creates no file.
        if (c.file.empty()) {
            EXPECT_EQ(state.habits, before) << c.name;
            EXPECT_FALSE(std::filesystem::exists(state.folders.HabitFile())) << c.name;
        } else {
            EXPECT_EQ(test::TempInstall::Read(state.folders.HabitFile()), c.file) << c.name;
            EXPECT_EQ(LoadHabits(state.folders.HabitFile()), state.habits) << c.name;
        }
    }
}

TEST_F(SettingsFiles, HabitsThatCannotBeWrittenStayForTheRun) {
    // A folder at Habit.ini's path makes it unreadable and unwritable.
    std::filesystem::create_directory(state.folders.HabitFile());
    EXPECT_EQ(LoadHabits(state.folders.HabitFile()), Habits{}) << "unreadable: every habit off";
    const Habits changed{true, true, true, true, true};
    // The save fails, but the new habits are still kept in the state for the rest of the run.
    StoreHabits(state, changed);
    EXPECT_EQ(state.habits, changed);
}

TEST_F(SettingsFiles, StartupRunsItsStepsInOrder) {
    test::TempInstall::Write(MySetup(), "[language]\nIsFirstRun=0\ncomPort=4\nCurrentLanguage=1\n");
    std::vector<std::string> calls;
    CollectingNotifier notifier;
    StartupHooks hooks;
    hooks.systemIsChinese = true;
    hooks.osQuerySucceeded = false;
    hooks.notifier = &notifier;
    // Each hook records a marker. The codeplug hook also records the COM port, which proves that
    // mysetup.ini was loaded before it ran.
    hooks.loadVersionTable = [&] { calls.push_back("versions"); };
    hooks.createNewCodeplug = [&] {
        calls.push_back("new codeplug, port " + std::to_string(state.ComPort));
    };
    hooks.initFactoryTestMode = [&] { calls.push_back("factory"); };
    RunStartup(state, hooks);
    EXPECT_EQ(calls, (std::vector<std::string>{"versions", "new codeplug, port 4", "factory"}));
    // The stored language 1 outweighs the Chinese system flag, because IsFirstRun is 0.
    EXPECT_EQ(state.LanguageFile, "english.ini");
    EXPECT_EQ(state.Band.BandText, "476 - 477.995 MHz");
    ASSERT_EQ(notifier.notices.size(), 1u);
    // A failed OS query gives exactly one notice, with fixed text instead of a message id.
    EXPECT_EQ(notifier.notices[0].fixedText, "未知操作系统");
    EXPECT_TRUE(std::filesystem::exists(state.folders.SettingFile()));
}

} // namespace
} // namespace krv
