/*
 * Turns comma-separated text into rows and writes a single row back, with both directions sharing
 * the same quoting rule through NeedsQuotes. Read walks the text one character at a time and
 * appends to the last field of the current row. A comma opens a new field, and a line end hands
 * the row to endRecord, which drops blank records and starts the next one. An open quote, or text
 * after a closing quote, stops reading with the error set; rows finished before it are kept, and
 * the partial row is dropped.
 */
#include "core/files/csv.h"

namespace krv::csv {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A record holding a single empty field is a blank line, not a row.
bool IsBlank(const Row& row) {
    return row.fields.size() == 1 && row.fields.front().empty();
}

// A field that begins with the byte-order mark is quoted too: at the start of
// a file, unquoted, the reader would take its first bytes for the mark.
bool NeedsQuotes(std::string_view field) {
    return field.find_first_of(",\"\r\n") != std::string_view::npos ||
           field.starts_with(kByteOrderMark);
}

} // namespace

Table Read(std::string_view text) {
    Table table;
    if (text.starts_with(kByteOrderMark)) {
        text.remove_prefix(kByteOrderMark.size());
    }
    int line = 1;
    // The row starts with one empty field, so a line without commas is a single field, and IsBlank
    // can recognise an empty line.
    Row row{line, {std::string()}};
    std::size_t i = 0;
    auto endRecord = [&] {
        if (!IsBlank(row)) {
            table.rows.push_back(std::move(row));
        }
        // line has already been advanced past the line end, so the new row records the line its
        // record starts on.
        row = Row{line, {std::string()}};
    };
    while (i < text.size()) {
        const char c = text[i];
        std::string& field = row.fields.back();
        // A quote is special only at a field's start: ab"c is read as the four characters ab"c.
        if (c == '"' && field.empty()) {
            // A quoted field runs to the quote that is not doubled.
            const ReadError opened{line, static_cast<int>(row.fields.size())};
            ++i;
            bool closed = false;
            while (i < text.size()) {
                if (text[i] == '"') {
                    if (i + 1 < text.size() && text[i + 1] == '"') {
                        field.push_back('"');
                        i += 2;
                        continue;
                    }
                    ++i;
                    closed = true;
                    break;
                }
                // Line breaks inside quotes still count, so later rows and errors keep their true
                // line numbers.
                if (text[i] == '\n') {
                    ++line;
                }
                field.push_back(text[i++]);
            }
            if (!closed) {
                table.error = opened;
                return table;
            }
            // Only a comma, a line end or the end of text may follow a closing quote: "ab"c stops
            // here.
            if (i < text.size() && text[i] != ',' && text[i] != '\r' && text[i] != '\n') {
                table.error = ReadError{line, static_cast<int>(row.fields.size())};
                return table;
            }
            // i is not advanced; the comma or line end after the quote is handled on the next
            // pass.
            continue;
        }
        if (c == ',') {
            row.fields.emplace_back();
            ++i;
        } else if (c == '\r' || c == '\n') {
            // CRLF is taken as one line end, and a lone CR ends a record too.
            i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2u : 1u;
            ++line;
            endRecord();
        } else {
            field.push_back(c);
            ++i;
        }
    }
    // Flushes a last record that has no line end; text ending in a newline leaves one empty field
    // here, which is dropped as blank.
    endRecord();
    return table;
}

std::string WriteRow(const std::vector<std::string>& fields) {
    std::string out;
    for (std::size_t k = 0; k < fields.size(); ++k) {
        if (k > 0) {
            out.push_back(',');
        }
        const std::string& field = fields[k];
        if (!NeedsQuotes(field)) {
            out += field;
            continue;
        }
        out.push_back('"');
        for (char c : field) {
            if (c == '"') {
                out.push_back('"');
            }
            out.push_back(c);
        }
        out.push_back('"');
    }
    out += "\r\n";
    return out;
}

} // namespace krv::csv
