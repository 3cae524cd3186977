// The language table every front end turns ids, files and --lang words with.

#include "core/lang/languages.h"
#include "core/shell/settings_files.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <set>

namespace krv {
namespace {

// A table entry naming a file the program does not ship would leave every
// text of that language empty.
TEST(Languages, EveryEntryIsShippedAndNamedOnce) {
    const std::filesystem::path shipped =
        std::filesystem::path(KRV_SOURCE_DIR) / "data" / "language";
    std::set<int> ids;
    std::set<std::string_view> files, codes, helpFiles;
    for (const Language& language : Languages()) {
        EXPECT_TRUE(std::filesystem::is_regular_file(shipped / language.file)) << language.file;
        ids.insert(language.id);
        files.insert(language.file);
        codes.insert(language.code);
        helpFiles.insert(language.helpFile);
        EXPECT_EQ(LanguageOfId(language.id), &language);
        EXPECT_EQ(LanguageOfFile(language.file), &language);
        EXPECT_EQ(LanguageOfCode(language.code), &language);
    }
    for (std::size_t distinct : {ids.size(), files.size(), codes.size(), helpFiles.size()}) {
        EXPECT_EQ(distinct, Languages().size());
    }
}

// A number no language stands for keeps the text file in use, and the help
// file follows the texts shown, not the number.
TEST(Languages, AnUnknownNumberKeepsTheLanguageInUse) {
    const struct {
        std::int16_t id;
        std::string_view fileBefore;
        std::string_view file;
        std::string_view helpFile;
    } cases[] = {
        {kEnglishId, kChineseFile, kEnglishFile, "KRV26T_Opt_E.chm"},
        {kChineseId, kEnglishFile, kChineseFile, "KRV26T_Opt_C.chm"},
        {3, kChineseFile, kChineseFile, "KRV26T_Opt_C.chm"},
        {0, kEnglishFile, kEnglishFile, "KRV26T_Opt_E.chm"},
        {-1, "klingon.ini", "klingon.ini", "KRV26T_Opt_E.chm"},
    };
    for (const auto& c : cases) {
        AppState state;
        state.LanguageFile = std::string(c.fileBefore);
        SelectLanguage(state, c.id);
        EXPECT_EQ(state.LanguageId, c.id);
        EXPECT_EQ(state.LanguageFile, c.file) << c.id;
        EXPECT_EQ(LanguageInUse(state).helpFile, c.helpFile) << c.id;
    }
    EXPECT_EQ(LanguageOfCode("fr"), nullptr);
}

} // namespace
} // namespace krv
