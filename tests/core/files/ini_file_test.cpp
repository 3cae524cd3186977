#include <gtest/gtest.h>

#include "core/files/ini_file.h"
#include "support/temp_folder.h"

namespace krv {
namespace {

TEST(IniDocument, LookupIsCaseInsensitiveFirstMatchTrimmed) {
    IniDocument ini("; comment\r\n[Language]\r\nComPort =  3  \r\ncomport=4\r\n[other]\r\nx=1\r\n"
                    "[LANGUAGE]\r\nIsFirstRun=0\r\n");
    EXPECT_EQ(ini.Get("language", "COMPORT"), "3");
    EXPECT_EQ(ini.Get("Other", "X"), "1");
    EXPECT_EQ(ini.Get("language", "IsFirstRun"), std::nullopt); // the first section wins
    EXPECT_EQ(ini.Get("missing", "x"), std::nullopt);
    EXPECT_EQ(ini.Get("other", "missing"), std::nullopt);
}

TEST(IniDocument, WritesChangeOnlyWhatTheyMust) {
    struct Case {
        const char* before;
        const char* section;
        const char* key;
        const char* value;
        const char* after;
    } cases[] = {
        // In place, keeping the key's spelling and the other lines.
        {"; keep\r\n[language]\r\nComPort=1\r\nx=2\r\n", "LANGUAGE", "comport", "5",
         "; keep\r\n[language]\r\nComPort=5\r\nx=2\r\n"},
        // A new key goes after the section's last line, before blank lines.
        {"[a]\nx=1\n\n[b]\ny=2\n", "a", "z", "3", "[a]\nx=1\nz=3\n\n[b]\ny=2\n"},
        // A new section at the end, even without a final line ending.
        {"[a]\nx=1", "b", "k", "v", "[a]\nx=1\n[b]\nk=v\n"},
        {"", "language", "IsFirstRun", "0", "[language]\nIsFirstRun=0\n"},
    };
    for (const Case& c : cases) {
        IniDocument ini(c.before);
        ini.Set(c.section, c.key, c.value);
        EXPECT_EQ(ini.Text(), c.after) << c.before;
    }
}

TEST(ProfileStrings, MissingFilesAndKeysGiveEmptyText) {
    test::TempInstall install;
    auto file = install.Root() / "language" / "mysetup.ini";
    EXPECT_EQ(ReadProfileString(file, "language", "comPort"), "");
    EXPECT_FALSE(std::filesystem::exists(file)) << "reading never creates the file";
    ASSERT_TRUE(WriteProfileString(file, "language", "comPort", "7"));
    EXPECT_EQ(ReadProfileString(file, "language", "comPort"), "7");
    EXPECT_EQ(ReadProfileString(install.Root(), "language", "comPort"), "")
        << "a folder is no file";
    EXPECT_FALSE(WriteProfileString(install.Root() / "no" / "such" / "x.ini", "a", "b", "c"));
}

TEST(AtomicWrite, ReplacesTheLinkedFileAndKeepsItsPermissions) {
    test::TempInstall install;
    const auto target = install.Root() / "codeplugs" / "shop.dat";
    const auto link = install.Root() / "shop.dat";
    test::TempInstall::Write(target, "old");
    std::filesystem::permissions(target, std::filesystem::perms::owner_read |
                                             std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(target, link);

    ASSERT_TRUE(WriteFileAtomically(link, "new"));
    EXPECT_TRUE(std::filesystem::is_symlink(link)) << "the link stays a link";
    EXPECT_EQ(test::TempInstall::Read(target), "new");
    EXPECT_EQ(std::filesystem::status(target).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

// A temporary left behind by an earlier failure (or another program's) is
// never written through: a link there would carry the new bytes into another
// file and put the link in the file's place. Each save makes a temporary of
// its own and leaves none behind.
TEST(AtomicWrite, NeverWritesThroughALeftoverTemporaryAndLeavesNone) {
    test::TempInstall install;
    const auto file = install.Root() / "shop.dat";
    const auto other = install.Root() / "other.dat";
    test::TempInstall::Write(file, "old");
    test::TempInstall::Write(other, "other");
    std::filesystem::permissions(file, std::filesystem::perms::owner_read |
                                           std::filesystem::perms::owner_write);
    std::filesystem::create_symlink(other, install.Root() / "shop.dat.tmp~");

    ASSERT_TRUE(WriteFileAtomically(file, "new"));
    EXPECT_FALSE(std::filesystem::is_symlink(file));
    EXPECT_EQ(test::TempInstall::Read(file), "new");
    EXPECT_EQ(test::TempInstall::Read(other), "other");
    EXPECT_EQ(std::filesystem::status(file).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    EXPECT_TRUE(std::filesystem::is_symlink(install.Root() / "shop.dat.tmp~"));
    for (const auto& entry : std::filesystem::directory_iterator(install.Root())) {
        const std::string name = entry.path().filename().string();
        EXPECT_TRUE(!name.starts_with("shop.dat.") || name == "shop.dat.tmp~")
            << name << " left behind";
    }
}

} // namespace
} // namespace krv
