/*
 * Keeps the fixed table of languages and the lookups over it. Each lookup hands Find a different
 * predicate and gets back a pointer into the static table, so the result stays valid for the whole
 * run. LanguageSpokenIn falls back on the table's first entry instead of returning null.
 */
#include "core/lang/languages.h"

#include <algorithm>
#include <array>

namespace krv {
namespace {

// Order matters: LanguageSpokenIn uses the front entry as its fallback.
constexpr std::array<Language, 2> kLanguages = {{
    {kEnglishId, kEnglishFile, "en", "KRV26T_Opt_E.chm"},
    {kChineseId, kChineseFile, "zh", "KRV26T_Opt_C.chm"},
}};

// A linear search where the first match wins; nullptr when no entry matches.
template <typename Match> const Language* Find(Match match) {
    const auto found = std::find_if(kLanguages.begin(), kLanguages.end(), match);
    return found != kLanguages.end() ? &*found : nullptr;
}

} // namespace

std::span<const Language> Languages() {
    return kLanguages;
}

const Language* LanguageOfId(int id) {
    return Find([id](const Language& language) { return language.id == id; });
}

const Language* LanguageOfFile(std::string_view file) {
    return Find([file](const Language& language) { return language.file == file; });
}

const Language* LanguageOfCode(std::string_view code) {
    return Find([code](const Language& language) { return language.code == code; });
}

const Language& LanguageSpokenIn(std::string_view file) {
    const Language* language = LanguageOfFile(file);
    return language != nullptr ? *language : kLanguages.front();
}

} // namespace krv
