/*
 * Checks how message ids map to sections of a language file, and how MessageCatalog reads texts
 * from it. A text is found only under its id's section; it is trimmed and cut to 254 characters.
 * The file is read again once the recheck interval has passed, or at once when the language file
 * changes. The shipped English and Chinese files must hold every registered id.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <set>

#include "core/lang/message_registry.h"
#include "core/lang/messages.h"
#include "support/temp_folder.h"

namespace krv {
namespace {

// Both ends of each range belong to it. For example, 8999 is still OTHER while 9000 starts Msg,
// and every id from 30000 up falls in Others.
TEST(MessageSection, RangesIncludeBothBounds) {
    struct Case {
        int id;
        const char* section;
    } cases[] = {{0, "OTHER"},       {8999, "OTHER"},    {9000, "Msg"},     {9999, "Msg"},
                 {10000, "Menu"},    {11999, "ToolBar"}, {12000, "Main"},   {16030, "Option"},
                 {19000, "TestFre"}, {25011, "CHEdit"},  {29999, "KeySet"}, {30000, "Others"},
                 {123456, "Others"}};
    for (const Case& c : cases) {
        EXPECT_EQ(MessageSection(c.id), c.section) << c.id;
    }
}

TEST(MessageCatalog, LooksUpTheRightSectionTrimmedAndFollowsFileChanges) {
    test::TempInstall install;
    auto dir = install.ProgramDir() / "language";
    auto file = dir / "english.ini";
    // The key "09003" does not match id 9003, so keys are compared as written and not as numbers.
    // The "9003" under Main is also ignored, because 9003 belongs in Msg.
    test::TempInstall::Write(
        file, "[Msg]\r\n09003=not the key 9003\r\n9002=   Cannot read the file.  \r\n"
              "[Main]\r\n9003=wrong section\r\n12000=Title\r\n"
              "[OTHER]\r\n5=five\r\n[Others]\r\n30000=thirty\r\n");
    MessageCatalog catalog(dir, "english.ini");
    // An empty interval makes every lookup check the file, so the rewrite further down shows up at
    // once.
    catalog.SetRecheckInterval({}); // every lookup looks at the file
    EXPECT_EQ(catalog.GetMessage(9002), "Cannot read the file.");
    EXPECT_EQ(catalog.GetMessage(9003), "") << "a text in another section does not count";
    EXPECT_EQ(catalog.GetMessage(12000), "Title");
    EXPECT_EQ(catalog.GetMessage(5), "five");
    EXPECT_EQ(catalog.GetMessage(30000), "thirty");

    test::TempInstall::Write(file, "[Main]\n12000=A new title, longer\n");
    EXPECT_EQ(catalog.GetMessage(12000), "A new title, longer");

    // There is no fallback to the file used before, so a missing file leaves every text empty.
    catalog.SetLanguageFile("chinese.ini"); // missing: every text empty, no fall-back
    EXPECT_EQ(catalog.GetMessage(12000), "");
}

// Within the recheck interval the file is not looked at again, but another
// language file is read at once.
TEST(MessageCatalog, AChangeShowsAfterTheRecheckIntervalAndANewFileAtOnce) {
    test::TempInstall install;
    auto dir = install.ProgramDir() / "language";
    test::TempInstall::Write(dir / "english.ini", "[Main]\n12000=Title\n");
    test::TempInstall::Write(dir / "chinese.ini", "[Main]\n12000=标题\n");
    MessageCatalog catalog(dir, "english.ini");
    // With an hour-long interval, the rewrite that follows stays unseen on the next lookup.
    catalog.SetRecheckInterval(std::chrono::hours(1));
    EXPECT_EQ(catalog.GetMessage(12000), "Title");
    test::TempInstall::Write(dir / "english.ini", "[Main]\n12000=Another title\n");
    EXPECT_EQ(catalog.GetMessage(12000), "Title");
    // Switching files reads the new file at once, whatever the interval.
    catalog.SetLanguageFile("chinese.ini");
    EXPECT_EQ(catalog.GetMessage(12000), "标题");
    // The interval is cleared before switching back, so the English file is read again and its
    // rewritten title appears.
    catalog.SetRecheckInterval({});
    catalog.SetLanguageFile("english.ini");
    EXPECT_EQ(catalog.GetMessage(12000), "Another title");
}

TEST(MessageCatalog, TextsAreCutAt254Characters) {
    test::TempInstall install;
    auto dir = install.ProgramDir() / "language";
    std::string longText;
    for (int i = 0; i < 300; ++i) {
        longText += "信";
    }
    test::TempInstall::Write(dir / "chinese.ini", "[Msg]\n9002=" + longText + "\n");
    MessageCatalog catalog(dir, "chinese.ini");
    // The cut counts characters, not bytes. Each of the 300 characters is three bytes in UTF-8, so
    // the 254 kept give 762 bytes.
    EXPECT_EQ(catalog.GetMessage(9002).size(), 254u * 3u);
}

// Every message the program can show needs a real text in both languages.
TEST(LanguageFiles, EveryRegisteredIdHasATextInBothFiles) {
    const std::filesystem::path dir = std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language";
    const auto ids = lang::AllMessageIds();
    ASSERT_FALSE(ids.empty());
    for (const char* file : {"english.ini", "chinese.ini"}) {
        MessageCatalog catalog(dir, file);
        std::vector<int> missing;
        for (int id : ids) {
            // An empty text counts as missing, so a key present with no value still fails.
            if (catalog.GetMessage(id).empty()) {
                missing.push_back(id);
            }
        }
        EXPECT_TRUE(missing.empty()) << file << " lacks " << missing.size() << " texts, first "
                                     << (missing.empty() ? 0 : missing.front());
    }
}

TEST(LanguageFiles, KeyFunctionTextsDifferFromEachOther) {
    const std::filesystem::path dir = std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language";
    for (const char* file : {"english.ini", "chinese.ini"}) {
        MessageCatalog catalog(dir, file);
        std::set<std::string> texts;
        // Ids 29040 to 29066 are 27 in all, so 27 distinct texts means no two key functions share
        // a text.
        for (int id = 29040; id <= 29066; ++id) {
            texts.insert(catalog.GetMessage(id));
        }
        EXPECT_EQ(texts.size(), 27u) << file;
    }
}

} // namespace
} // namespace krv
