#include "core/files/codeplug_file.h"

#include "core/files/file_error.h"
#include "core/files/ini_file.h"
#include "core/model/decimal.h"
#include "core/model/record_io.h"
#include "core/model/record_layout.h"

#include <type_traits>
#include <vector>

namespace krv {

std::optional<CodeplugRecord> RecordFromBytes(const std::optional<std::string>& bytes) {
    if (!bytes || bytes->size() != kRecordSize) {
        return std::nullopt;
    }
    CodeplugRecord record;
    ParseRecord(std::span(reinterpret_cast<const std::uint8_t*>(bytes->data()), bytes->size()),
                record);
    return record;
}

void ClampChannelCount(CodeplugRecord& record) {
    record.ChannelCount = static_cast<std::int16_t>(record.UsedCount());
}

bool IsValidVersionTag(std::string_view tag) {
    std::string trimmed = TrimField(tag);
    return trimmed.size() == 4 && (trimmed[0] == 'V' || trimmed[0] == 'Z') &&
           IsNumber(std::string_view(trimmed).substr(1));
}

std::optional<CodeplugRecord> ReadRecordFromFile(const std::filesystem::path& path,
                                                 std::error_code* error) {
    const auto bytes = ReadFilePrefix(path, kRecordSize, error);
    auto record = RecordFromBytes(bytes);
    if (bytes && !record && error != nullptr) {
        *error = MakeFileError(FileProblem::TooShort);
    }
    return record;
}

bool WriteRecordToFile(const std::filesystem::path& path, const CodeplugRecord& record,
                       std::error_code* error) {
    // Bytes beyond the record in an existing longer file stay where they are.
    std::vector<std::uint8_t> bytes = SerialiseRecord(record);
    if (auto old = ReadTextFile(path); old && old->size() > kRecordSize) {
        bytes.insert(bytes.end(), old->begin() + static_cast<std::ptrdiff_t>(kRecordSize),
                     old->end());
    }
    return WriteFileAtomically(
        path, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), error);
}

namespace {

// Every field as the dirty check compares it: numbers as stored, texts
// trimmed (padding and what follows a NUL are no change). Walking the
// record's layout means a field added to it is compared without a word here.
struct ComparedValues {
    std::vector<std::int64_t> numbers;
    std::vector<std::string> texts;
    // Channel bookkeeping the user never edits.
    bool skipBookkeeping = false;

    template <class Number>
    requires std::is_integral_v<Number>
    void operator()(std::size_t, const char* name, Number value) {
        if (skipBookkeeping &&
            (std::string_view(name) == "Invalid" || std::string_view(name) == "Reserved38" ||
             std::string_view(name) == "IdCodeMax")) {
            return;
        }
        numbers.push_back(value);
    }
    template <std::size_t N>
    void operator()(std::size_t, const char* name, const FixedText<N>& text) {
        // The model word is compared as stored: it names the template and
        // is matched against the radio's, byte for byte.
        texts.push_back(std::string_view(name) == "ModelName" ? text.Raw() : text.Trimmed());
    }
    bool operator==(const ComparedValues& other) const {
        return numbers == other.numbers && texts == other.texts;
    }
};

ComparedValues ChannelValues(const ChannelEntry& entry) {
    ComparedValues values;
    values.skipBookkeeping = true;
    layout::VisitChannelEntry(entry, values);
    return values;
}

// Everything after the channel table: presets, test frequencies, model and
// the feature blocks.
ComparedValues BlockValues(const CodeplugRecord& record) {
    ComparedValues all;
    auto visit = [&all](std::size_t offset, const char* name, const auto& field) {
        if (offset >= layout::kFmPresetsOffset) {
            all(offset, name, field);
        }
    };
    layout::VisitRecord(record, visit);
    return all;
}

} // namespace

bool IsDirty(const CodeplugRecord& working, const CodeplugRecord& snapshot) {
    // Equal to the last field: nothing to walk (the usual case, asked after
    // every command).
    if (working == snapshot) {
        return false;
    }
    if (working.ChannelCount != snapshot.ChannelCount) {
        return true;
    }
    for (int i = 0; i < snapshot.UsedCount(); ++i) {
        const ChannelEntry& saved = snapshot.Channels[static_cast<std::size_t>(i)];
        const ChannelEntry* current = &working.Channels[static_cast<std::size_t>(i)];
        if (current->Number != saved.Number) {
            int index = FindChannel(working, saved.Number);
            if (index < 0) {
                return true;
            }
            current = &working.Channels[static_cast<std::size_t>(index)];
        }
        if (!(ChannelValues(*current) == ChannelValues(saved))) {
            return true;
        }
    }
    return !(BlockValues(working) == BlockValues(snapshot));
}

} // namespace krv
