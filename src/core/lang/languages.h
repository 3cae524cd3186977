#pragma once
// The languages the program speaks, in one table: the number mysetup.ini
// stores, the text file in the language folder, the word the tool's --lang
// takes and the help file. Every place that turns one into another asks here.

#include <cstdint>
#include <span>
#include <string_view>

namespace krv {

inline constexpr std::string_view kEnglishFile = "english.ini";
inline constexpr std::string_view kChineseFile = "chinese.ini";

struct Language {
    std::int16_t id;           // CurrentLanguage in mysetup.ini; the language list's position + 1
    std::string_view file;     // the text file in the language folder
    std::string_view code;     // the tool's --lang
    std::string_view helpFile; // beside the program
};

inline constexpr std::int16_t kEnglishId = 1;
inline constexpr std::int16_t kChineseId = 2;

// English first: it is the language of a number or file no entry stands for.
std::span<const Language> Languages();

// The entry of an id, a text file or a --lang word; nullptr when none has it.
const Language* LanguageOfId(int id);
const Language* LanguageOfFile(std::string_view file);
const Language* LanguageOfCode(std::string_view code);

// The language a text file speaks: its entry, or English for a file no
// entry names.
const Language& LanguageSpokenIn(std::string_view file);

} // namespace krv
