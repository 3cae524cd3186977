/*
 * Converts a CodeplugRecord to and from an ordered JSON document. Writing walks each block with
 * the layout visitors and a Writer that stores every integer or fixed-text field under its name.
 * Reading walks the same visitors with a Reader that fetches and range-checks each named member,
 * so both directions share the field names and order. Any read problem throws ReadFailure with a
 * dotted key and a reason; RecordFromJson catches it and returns a JsonError. Non-zero bytes in
 * unused channel slots travel as one hex string, so a round trip keeps them.
 */
#include "json/codeplug_json.h"

#include <algorithm>
#include <limits>
#include <span>
#include <vector>

#include "core/model/decimal.h"
#include "core/model/record_io.h"
#include "core/model/record_layout.h"

namespace krv {
namespace {

using Json = nlohmann::ordered_json;

// Converts all N bytes of the fixed field, read as Latin-1, into UTF-8.
template <std::size_t N> std::string TextOf(const FixedText<N>& text) {
    return Latin1ToUtf8(std::string_view(text.bytes.data(), N));
}

// The visitor's first argument is ignored; only the field name and value reach the JSON object.
struct Writer {
    Json& out;
    void operator()(std::size_t, const char* name, std::int16_t value) { out[name] = value; }
    void operator()(std::size_t, const char* name, std::uint8_t value) { out[name] = value; }
    template <std::size_t N>
    void operator()(std::size_t, const char* name, const FixedText<N>& text) {
        out[name] = TextOf(text);
    }
};

// Builds a fresh object in which visit calls the writer once per field of block.
template <class Visit, class Block> Json ObjectOf(const Block& block, Visit visit) {
    Json out = Json::object();
    Writer writer{out};
    visit(block, writer);
    return out;
}

// Thrown inside the reader only, and caught at its boundary.
struct ReadFailure {
    JsonError error;
};

// Every reader helper reports through here, so the first problem ends the whole read.
[[noreturn]] void Fail(const std::string& key, const std::string& reason) {
    throw ReadFailure{{key, reason}};
}

// For example, Join("Dtmf", "Settings") gives "Dtmf.Settings", while Join("", "VersionTag") gives
// "VersionTag".
std::string Join(const std::string& path, const char* name) {
    return path.empty() ? name : path + "." + name;
}

// Fails with path itself when the container is no object, and with path.name when the member is
// absent. Extra members are not checked.
const nlohmann::json& Member(const nlohmann::json& object, const std::string& path,
                             const char* name) {
    if (!object.is_object()) {
        Fail(path, "not an object");
    }
    auto found = object.find(name);
    if (found == object.end()) {
        Fail(Join(path, name), "missing");
    }
    return *found;
}

template <class T> T IntegerOf(const nlohmann::json& value, const std::string& key) {
    // Refuses floats, strings and booleans before any conversion.
    if (!value.is_number_integer()) {
        Fail(key, "not an integer");
    }
    const auto number = value.get<std::int64_t>();
    // An unsigned value above INT64_MAX would not fit the int64 read, so it is refused first.
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        Fail(key, "out of range");
    }
    // For example, T = uint8_t and 300 gives "out of range 0..255".
    if (number < std::numeric_limits<T>::min() || number > std::numeric_limits<T>::max()) {
        Fail(key, "out of range " + std::to_string(std::numeric_limits<T>::min()) + ".." +
                      std::to_string(std::numeric_limits<T>::max()));
    }
    return static_cast<T>(number);
}

template <std::size_t N>
void TextInto(const nlohmann::json& value, const std::string& key, FixedText<N>& text) {
    if (!value.is_string()) {
        Fail(key, "not a text");
    }
    std::string bytes;
    // The length check comes after conversion, so it counts Latin-1 characters: "ÄBC" is 3 bytes,
    // not the 4 of its UTF-8 form.
    if (!Utf8ToLatin1(value.get<std::string>(), bytes)) {
        Fail(key, "text with a character above U+00FF");
    }
    if (bytes.size() > N) {
        Fail(key, "text longer than " + std::to_string(N) + " characters");
    }
    text.Assign(bytes);
}

// path is the key of the object being read and prefixes each member's error key.
struct Reader {
    const nlohmann::json& object;
    std::string path;
    void operator()(std::size_t, const char* name, std::int16_t& value) {
        value = IntegerOf<std::int16_t>(Member(object, path, name), Join(path, name));
    }
    void operator()(std::size_t, const char* name, std::uint8_t& value) {
        value = IntegerOf<std::uint8_t>(Member(object, path, name), Join(path, name));
    }
    template <std::size_t N> void operator()(std::size_t, const char* name, FixedText<N>& text) {
        TextInto(Member(object, path, name), Join(path, name), text);
    }
};

// With exact set, the list must have exactly size entries; otherwise it may hold up to size, as
// Channels may.
const nlohmann::json& ArrayOf(const nlohmann::json& value, const std::string& key, std::size_t size,
                              bool exact = true) {
    if (!value.is_array()) {
        Fail(key, "not a list");
    }
    if (exact ? value.size() != size : value.size() > size) {
        Fail(key,
             (exact ? "needs exactly " : "holds at most ") + std::to_string(size) + " entries");
    }
    return value;
}

template <class Block, class Visit>
void ReadObject(const nlohmann::json& value, const std::string& key, Block& block, Visit visit) {
    if (!value.is_object()) {
        Fail(key, "not an object");
    }
    // Reader keeps a reference to value, so it must not outlive this call.
    Reader reader{value, key};
    visit(block, reader);
}

// The bytes of the channel slots beyond those in use: a new codeplug and
// files from radios carry old entries there, which a rebuild must keep.
std::pair<std::size_t, std::size_t> UnusedSlotBytes(const CodeplugRecord& record) {
    const std::size_t begin =
        layout::kChannelsOffset +
        static_cast<std::size_t>(record.UsedCount()) * layout::kChannelEntrySize;
    return {begin, layout::kChannelsOffset +
                       static_cast<std::size_t>(kMaxChannels) * layout::kChannelEntrySize};
}

// Two lowercase digits per byte; for example, bytes 0x0A, 0xFF give "0aff".
std::string ToHex(const std::uint8_t* bytes, std::size_t count) {
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string text;
    text.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

// Puts the hex bytes of UnusedChannelSlots into the record's unused slots.
void ReadUnusedSlots(const nlohmann::json& value, CodeplugRecord& record) {
    const char* key = "UnusedChannelSlots";
    if (!value.is_string()) {
        Fail(key, "not a text");
    }
    const std::string& text = value.get_ref<const std::string&>();
    const auto [begin, end] = UnusedSlotBytes(record);
    // The text must be exactly twice the range's length; when every slot is in use, only ""
    // passes.
    if (text.size() != 2 * (end - begin)) {
        Fail(key, "needs exactly " + std::to_string(2 * (end - begin)) + " hex digits");
    }
    std::vector<std::uint8_t> bytes = SerialiseRecord(record);
    for (std::size_t i = 0; i < end - begin; ++i) {
        const int high = HexDigitValue(text[2 * i]);
        const int low = HexDigitValue(text[2 * i + 1]);
        // A negative digit value marks a character that is not hex, reported at its position in
        // the text.
        if (high < 0 || low < 0) {
            Fail(key, "not a hex digit at " + std::to_string(2 * i));
        }
        bytes[begin + i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    ParseRecord(std::span(bytes.data(), bytes.size()), record);
}

// For example, Indexed("EmbMsg", 2) gives "EmbMsg[2]".
std::string Indexed(const char* name, std::size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

} // namespace

// Only the UsedCount channels in use are written. Keys come out in insertion order because the
// document is ordered_json.
Json RecordToJson(const CodeplugRecord& record) {
    Json out = Json::object();
    out["VersionTag"] = TextOf(record.VersionTag);
    out["ChannelCount"] = record.ChannelCount;
    Json channels = Json::array();
    for (int i = 0; i < record.UsedCount(); ++i) {
        channels.push_back(
            ObjectOf(record.Channels[static_cast<std::size_t>(i)],
                     [](const auto& e, auto& v) { layout::VisitChannelEntry(e, v); }));
    }
    out["Channels"] = channels;
    const std::vector<std::uint8_t> bytes = SerialiseRecord(record);
    const auto [begin, end] = UnusedSlotBytes(record);
    // The key is written only when some unused-slot byte is non-zero, so a record with clean slots
    // leaves it out, and reading that back leaves zeros.
    if (std::any_of(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                    bytes.begin() + static_cast<std::ptrdiff_t>(end),
                    [](std::uint8_t b) { return b != 0; })) {
        out["UnusedChannelSlots"] = ToHex(bytes.data() + begin, end - begin);
    }
    Json presets = Json::array();
    for (const FmPreset& preset : record.FmPresets) {
        presets.push_back(
            ObjectOf(preset, [](const auto& p, auto& v) { layout::VisitFmPreset(p, v); }));
    }
    out["FmPresets"] = presets;
    Json tests = Json::array();
    for (const TestFreq& pair : record.TestFreqs) {
        tests.push_back(
            ObjectOf(pair, [](const auto& t, auto& v) { layout::VisitTestFreq(t, v); }));
    }
    out["TestFreqs"] = tests;
    out["Model"] =
        ObjectOf(record.Model, [](const auto& m, auto& v) { layout::VisitModelInfo(m, v); });
    out["OptFeat"] =
        ObjectOf(record.OptFeat, [](const auto& o, auto& v) { layout::VisitOptFeat(o, v); });
    Json dtmf = Json::object();
    // Settings, Keys, Alert and Scan are stored whole, through the library's conversion of
    // standard containers to arrays.
    dtmf["Settings"] = record.Dtmf.Settings;
    auto codes = [](const auto& list) {
        Json array = Json::array();
        for (const DtmfCode& code : list) {
            array.push_back(
                ObjectOf(code, [](const auto& c, auto& v) { layout::VisitDtmfCode(c, v); }));
        }
        return array;
    };
    dtmf["SpecialCode"] = codes(record.Dtmf.SpecialCode);
    dtmf["AutoDial"] = codes(record.Dtmf.AutoDial);
    out["Dtmf"] = dtmf;
    Json lines = Json::array();
    for (const auto& line : record.EmbMsg) {
        lines.push_back(TextOf(line));
    }
    out["EmbMsg"] = lines;
    out["Keys"] = record.Keys;
    out["Alert"] = record.Alert;
    out["Scan"] = record.Scan;
    return out;
}

// Builds into a local record and copies it into record only at the end, so a failure leaves record
// as it was and sets error. Every key except UnusedChannelSlots is required.
bool RecordFromJson(const nlohmann::json& json, CodeplugRecord& record, JsonError& error) {
    try {
        CodeplugRecord out;
        // Every slot not given stays all zero bytes.
        if (!json.is_object()) {
            // "(document)" stands for the top level in error keys.
            Fail("(document)", "not an object");
        }
        TextInto(Member(json, "", "VersionTag"), "VersionTag", out.VersionTag);
        out.ChannelCount =
            IntegerOf<std::int16_t>(Member(json, "", "ChannelCount"), "ChannelCount");
        // The list is first capped at kMaxChannels, then it must match the count exactly.
        const auto& channels =
            ArrayOf(Member(json, "", "Channels"), "Channels", kMaxChannels, false);
        // The entries in use are the ones the count names (kept inside the
        // table), and those are the ones written out: any other number of
        // entries would invent zero channels or lose given ones.
        if (channels.size() != static_cast<std::size_t>(out.UsedCount())) {
            const std::string count = std::to_string(out.ChannelCount);
            const std::string used = std::to_string(out.UsedCount());
            // When UsedCount differs from ChannelCount, the message names both, as in
            // "ChannelCount c puts u in use".
            Fail("Channels",
                 "holds " + std::to_string(channels.size()) + " entries, but ChannelCount " +
                     (used == count ? "is " + count : count + " puts " + used + " in use"));
        }
        for (std::size_t i = 0; i < channels.size(); ++i) {
            ReadObject(channels[i], Indexed("Channels", i), out.Channels[i],
                       [](auto& e, auto& v) { layout::VisitChannelEntry(e, v); });
        }
        const auto& presets = ArrayOf(Member(json, "", "FmPresets"), "FmPresets", kFmPresetCount);
        for (std::size_t i = 0; i < presets.size(); ++i) {
            ReadObject(presets[i], Indexed("FmPresets", i), out.FmPresets[i],
                       [](auto& p, auto& v) { layout::VisitFmPreset(p, v); });
        }
        const auto& tests = ArrayOf(Member(json, "", "TestFreqs"), "TestFreqs", kTestFreqCount);
        for (std::size_t i = 0; i < tests.size(); ++i) {
            ReadObject(tests[i], Indexed("TestFreqs", i), out.TestFreqs[i],
                       [](auto& t, auto& v) { layout::VisitTestFreq(t, v); });
        }
        ReadObject(Member(json, "", "Model"), "Model", out.Model,
                   [](auto& m, auto& v) { layout::VisitModelInfo(m, v); });
        ReadObject(Member(json, "", "OptFeat"), "OptFeat", out.OptFeat,
                   [](auto& o, auto& v) { layout::VisitOptFeat(o, v); });
        const auto& dtmf = Member(json, "", "Dtmf");
        // Dtmf.Settings needs exactly 12 values.
        const auto& settings = ArrayOf(Member(dtmf, "Dtmf", "Settings"), "Dtmf.Settings", 12);
        for (std::size_t i = 0; i < settings.size(); ++i) {
            out.Dtmf.Settings[i] =
                IntegerOf<std::int16_t>(settings[i], Indexed("Dtmf.Settings", i));
        }
        // The record's own array fixes the size, so each code list in the document must match it
        // exactly.
        auto readCodes = [&](const char* name, auto& list) {
            const std::string key = std::string("Dtmf.") + name;
            const auto& array = ArrayOf(Member(dtmf, "Dtmf", name), key, list.size());
            for (std::size_t i = 0; i < array.size(); ++i) {
                ReadObject(array[i], Indexed(key.c_str(), i), list[i],
                           [](auto& c, auto& v) { layout::VisitDtmfCode(c, v); });
            }
        };
        readCodes("SpecialCode", out.Dtmf.SpecialCode);
        readCodes("AutoDial", out.Dtmf.AutoDial);
        const auto& lines = ArrayOf(Member(json, "", "EmbMsg"), "EmbMsg", out.EmbMsg.size());
        for (std::size_t i = 0; i < lines.size(); ++i) {
            TextInto(lines[i], Indexed("EmbMsg", i), out.EmbMsg[i]);
        }
        auto readNumbers = [&](const char* name, auto& list) {
            using Value = typename std::remove_reference_t<decltype(list)>::value_type;
            const auto& array = ArrayOf(Member(json, "", name), name, list.size());
            for (std::size_t i = 0; i < array.size(); ++i) {
                list[i] = IntegerOf<Value>(array[i], Indexed(name, i));
            }
        };
        readNumbers("Keys", out.Keys);
        readNumbers("Alert", out.Alert);
        readNumbers("Scan", out.Scan);
        // Optional, and read last because it rebuilds the record from its serialised bytes.
        if (auto unused = json.find("UnusedChannelSlots"); unused != json.end()) {
            ReadUnusedSlots(*unused, out);
        }
        record = out;
        return true;
    } catch (const ReadFailure& failure) {
        error = failure.error;
        return false;
    }
}

bool RecordFromJsonText(std::string_view text, CodeplugRecord& record, JsonError& error) {
    // Parses with exceptions off, so malformed text gives a discarded value instead of throwing.
    nlohmann::json json = nlohmann::json::parse(text, nullptr, false);
    if (json.is_discarded()) {
        error = {"(document)", "not valid JSON"};
        return false;
    }
    return RecordFromJson(json, record, error);
}

} // namespace krv
