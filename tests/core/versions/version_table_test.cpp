/*
 * Checks the version table that pairs a program version with a radio firmware version. It covers
 * how Load reads the pairs from an ini file and when it falls back to its single built-in pair. It
 * also checks that IsPaired and ProgramFor match exactly, how the mismatch question shows both
 * versions, and which strings IsSafeVersionFolder accepts as folder names.
 */
#include <gtest/gtest.h>

#include "core/versions/version_table.h"
#include "support/core_fixture.h"

namespace krv {
namespace {

// Several inputs give the single pair Z100-Z100: a missing file, a count that is not a number, a
// count of zero and a negative count. A count of 1 with no Firm0 entry gives one empty pair
// instead.
TEST(VersionTable, ReadsPairsAndFallsBackToItsOwnPair) {
    test::TempInstall install;
    const auto file = install.Root() / "Version.ini";
    struct Case {
        const char* content; // nullptr: no file
        std::vector<std::pair<std::string, std::string>> pairs;
    } cases[] = {
        {"[Version]\nFirmVersionCount=2\n[Firm]\nFirm0=Z100-Z100\nFirm1=V102-V101\n",
         {{"Z100", "Z100"}, {"V102", "V101"}}},
        {nullptr, {{"Z100", "Z100"}}},
        {"[Version]\nFirmVersionCount=two\n", {{"Z100", "Z100"}}},
        {"[Version]\nFirmVersionCount=0\n[Firm]\nFirm0=V102-V101\n", {{"Z100", "Z100"}}},
        {"[Version]\nFirmVersionCount=-2\n", {{"Z100", "Z100"}}},
        {"[Version]\nFirmVersionCount=1\n", {{"", ""}}}, // a missing entry pairs nothing
    };
    for (const Case& c : cases) {
        // The file is removed on every pass, so a case without content never sees the previous
        // case's file.
        std::filesystem::remove(file);
        if (c.content != nullptr) {
            test::TempInstall::Write(file, c.content);
        }
        EXPECT_EQ(VersionTable::Load(file).Pairs(), c.pairs) << (c.content ? c.content : "no file");
    }
}

TEST(VersionTable, PairingIsExactAndFindsTheProgram) {
    VersionTable table({{"Z100", "Z100"}, {"V102", "V101"}});
    EXPECT_TRUE(table.IsPaired("Z100", "Z100"));
    EXPECT_FALSE(table.IsPaired("Z100", "V101"));
    EXPECT_FALSE(table.IsPaired("Z100", "z100"));
    // ProgramFor looks a pair up by its second member and returns the first. When nothing matches,
    // letter case included, it returns an empty string.
    EXPECT_EQ(table.ProgramFor("V101"), "V102");
    EXPECT_EQ(table.ProgramFor("v101"), "");
}

TEST(VersionTable, QuestionShowsBothVersionsInDisplayForm) {
    test::CoreContext ctx(false);
    const std::string text =
        VersionMismatchText(ctx->messages, "Z100", "V101", VersionKind::RadioFirmware);
    auto lines = std::vector<std::string>{};
    std::size_t start = 0;
    // The text is split at each CRLF. The second argument's version then shows on the second line
    // and the first argument's on the third, both in display form.
    for (std::size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    lines.push_back(text.substr(start));
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_NE(lines[1].find("V1.01"), std::string::npos) << lines[1];
    EXPECT_NE(lines[2].find("V1.00"), std::string::npos) << lines[2];
    EXPECT_EQ(VersionDisplay("Z100"), "V1.00");
    EXPECT_EQ(VersionDisplay("V101"), "V1.01");
}

TEST(VersionTable, OnlyPlainFourCharacterVersionsNameAFolder) {
    for (const char* good : {"Z100", "V102", "abc9"}) {
        EXPECT_TRUE(IsSafeVersionFolder(good)) << good;
    }
    for (const char* bad : {"../x", "Z10", "Z1000", "Z1/0", "", "Z 10"}) {
        EXPECT_FALSE(IsSafeVersionFolder(bad)) << bad;
    }
}

} // namespace
} // namespace krv
