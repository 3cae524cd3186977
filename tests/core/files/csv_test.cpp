/*
 * Checks the CSV reader and row writer. Read returns rows, each holding its fields and the line
 * the row starts on, or an error with a line and a column. WriteRow quotes only the fields that
 * need it, ends each row with CRLF, and its output reads back unchanged.
 */
#include "core/files/csv.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

using Fields = std::vector<std::string>;

// Rows are compared field by field, and each row's line number is checked as well.
TEST(Csv, ReadsWhatSpreadsheetsWrite) {
    struct Case {
        const char* name;
        std::string text;
        std::vector<Fields> rows;
        std::vector<int> lines;
    } cases[] = {
        {"plain, LF", "a,b\n1,2\n", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"CRLF and no line end at the end", "a,b\r\n1,2", {{"a", "b"}, {"1", "2"}}, {1, 2}},
        {"quoted comma and doubled quote",
         "\"x,y\",\"say \"\"hi\"\"\"\r\n",
         {{"x,y", "say \"hi\""}},
         {1}},
        {"line break inside quotes",
         "\"two\r\nlines\",z\r\nnext\r\n",
         {{"two\r\nlines", "z"}, {"next"}},
         {1, 3}},
        {"empty fields kept", ",,\r\n", {{"", "", ""}}, {1}},
        {"blank and trailing lines skipped", "a\r\n\r\nb\r\n\r\n", {{"a"}, {"b"}}, {1, 3}},
        {"byte-order mark", "\xEF\xBB\xBFNumber,RxFreq\n", {{"Number", "RxFreq"}}, {1}},
        {"quote inside an unquoted field is text", "ab\"c\n", {{"ab\"c"}}, {1}},
        {"UTF-8 kept as it is", "\xE4\xB8\xAD,\xC3\xA9\n", {{"\xE4\xB8\xAD", "\xC3\xA9"}}, {1}},
        {"lone CR ends a line", "a\rb", {{"a"}, {"b"}}, {1, 2}},
    };
    for (const Case& c : cases) {
        csv::Table table = csv::Read(c.text);
        ASSERT_FALSE(table.error) << c.name;
        ASSERT_EQ(table.rows.size(), c.rows.size()) << c.name;
        for (std::size_t k = 0; k < c.rows.size(); ++k) {
            EXPECT_EQ(table.rows[k].fields, c.rows[k]) << c.name << " row " << k;
            EXPECT_EQ(table.rows[k].line, c.lines[k]) << c.name << " row " << k;
        }
    }
}

TEST(Csv, BrokenQuotesNameTheirLineAndColumn) {
    struct Case {
        std::string text;
        int line;
        int column;
    } cases[] = {
        {"a,b\n1,\"open\n2,3\n", 2, 2}, // never closed: would swallow the rest
        {"a,\"b\"c\n", 1, 2},           // text after the closing quote
        {"x\n\"\"\"\n", 2, 1},          // a doubled quote and no end
    };
    for (const Case& c : cases) {
        csv::Table table = csv::Read(c.text);
        ASSERT_TRUE(table.error) << c.text;
        EXPECT_EQ(table.error->line, c.line) << c.text;
        EXPECT_EQ(table.error->column, c.column) << c.text;
    }
}

// Commas, quotes and line breaks force quoting. Empty fields and fields with surrounding blanks
// are written bare, and the blanks are kept.
TEST(Csv, WritesQuotesOnlyWhereNeededAndReadsItBack) {
    const Fields fields = {"plain", "with,comma", "say \"hi\"", "two\nlines", "", " blanks "};
    const std::string row = csv::WriteRow(fields);
    EXPECT_EQ(row, "plain,\"with,comma\",\"say \"\"hi\"\"\",\"two\nlines\",, blanks \r\n");
    csv::Table table = csv::Read(row + csv::WriteRow({"next"}));
    ASSERT_EQ(table.rows.size(), 2u);
    EXPECT_EQ(table.rows[0].fields, fields);
    EXPECT_EQ(table.rows[1].line, 3); // the quoted line break counts
}

// Read drops a byte-order mark at the very start of the text, so this round trip only holds if
// WriteRow writes such a first field in a way that keeps the mark.
TEST(Csv, AFirstFieldBeginningWithTheByteOrderMarkSurvivesWritingAndReading) {
    const Fields fields = {"\xEF\xBB\xBFname", "x"};
    const csv::Table table = csv::Read(csv::WriteRow(fields));
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(table.rows[0].fields, fields);
}

} // namespace
} // namespace krv
