#pragma once
// Comma-separated text as spreadsheets write it (RFC 4180): fields separated
// by commas, records by CRLF or LF, a field quoted when it holds a comma, a
// quote or a line break, a quote inside a quoted field doubled. Reading is
// strict about quotes, because a quote left open would swallow the rest of a
// channel list without a word; it is lenient about line ends, a leading
// byte-order mark and blank lines, which spreadsheets produce freely.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv::csv {

struct Row {
    int line = 0; // the line the record starts on, counted from 1
    std::vector<std::string> fields;
};

// Where reading stopped: a quote left open, or text after a closing quote.
struct ReadError {
    int line = 0;
    int column = 0; // the field, counted from 1
};

struct Table {
    std::vector<Row> rows; // blank lines are not rows
    std::optional<ReadError> error;
};

Table Read(std::string_view text);

// One record with CRLF at its end; fields quoted only where they must be.
std::string WriteRow(const std::vector<std::string>& fields);

} // namespace krv::csv
