/*
 * Checks that turning a codeplug record into JSON and back leaves its serialised bytes unchanged,
 * and that malformed JSON is refused with the faulty key named. Each test starts from the
 * fixed-plan template and alters it. It then sends the record through RecordToJson, dumps it to
 * text and reads it back with RecordFromJsonText or RecordFromJson. Comparing the SerialiseRecord
 * output of both records brings every field into the check, including channel slots beyond the
 * count. Each error case damages one part of a valid document and expects JsonError.key to give
 * that part's path in dotted and bracketed form.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "core/channels/fixed_plan.h"
#include "core/model/record_io.h"
#include "json/codeplug_json.h"

namespace krv {
namespace {

TEST(CodeplugJson, RoundTripKeepsEveryByteOfTheUsedRecord) {
    CodeplugRecord record = BuildFixedPlanTemplate();
    // The length argument is needed: a string built from the literal alone would stop at the NUL.
    record.Channels[3].Name = std::string("\xE9t\0 \xFF", 5); // Latin-1 bytes and a NUL
    record.Keys[12] = -7;
    record.Alert[0] = 255;
    CodeplugRecord back;
    JsonError error;
    // Reading back from dump() text rather than from the JSON object tests what a saved file would
    // give back.
    ASSERT_TRUE(RecordFromJsonText(RecordToJson(record).dump(), back, error))
        << error.key << error.reason;
    EXPECT_EQ(SerialiseRecord(back), SerialiseRecord(record));
    const std::string name = RecordToJson(record)["Channels"][3]["Name"];
    EXPECT_EQ(name,
              std::string("\xC3\xA9t\0 \xC3\xBF ", 8)); // each byte one character, padding kept
}

// A raw count outside the table is kept as it is, with the entries it puts in
// use (none, or all 128); any other number of entries is refused by name.
TEST(CodeplugJson, ChannelsAreExactlyTheEntriesTheCountPutsInUse) {
    for (const int count : {-3, 0, 2, 80, 128, 300}) {
        CodeplugRecord record = BuildFixedPlanTemplate();
        record.ChannelCount = static_cast<std::int16_t>(count);
        // Emptying the slots past the used ones keeps unused-slot data out of the document, so
        // only the count and its entries are under test.
        std::fill(record.Channels.begin() + record.UsedCount(), record.Channels.end(),
                  ChannelEntry{});
        CodeplugRecord back;
        JsonError error;
        ASSERT_TRUE(RecordFromJsonText(RecordToJson(record).dump(), back, error))
            << count << ": " << error.reason;
        EXPECT_EQ(SerialiseRecord(back), SerialiseRecord(record)) << count;

        auto json = RecordToJson(record);
        // The list is made one entry off in whichever direction still fits the table. For count 2
        // it grows to 3 entries; for 300 (all 128 in use) it shrinks to 127. The reason must then
        // name both the count and the new list size.
        if (record.UsedCount() < kMaxChannels) {
            json["Channels"].push_back(RecordToJson(BuildFixedPlanTemplate())["Channels"][0]);
        } else {
            json["Channels"].erase(0);
        }
        EXPECT_FALSE(RecordFromJson(nlohmann::json::parse(json.dump()), back, error)) << count;
        EXPECT_EQ(error.key, "Channels") << count;
        for (const std::string& number :
             {std::to_string(count), std::to_string(json["Channels"].size())}) {
            EXPECT_NE(error.reason.find(number), std::string::npos) << error.reason;
        }
    }
}

// A codeplug whose table was cut short (a new wide-band codeplug borrows the
// 80-channel template and keeps one channel) still holds the old entries in
// the unused slots; show --json and build give the file back byte for byte.
TEST(CodeplugJson, UnusedChannelSlotsComeBackByteForByte) {
    CodeplugRecord record = BuildFixedPlanTemplate();
    // Count 1 leaves the template's other entries in place as unused slots.
    record.ChannelCount = 1;
    // The bytes are taken before any conversion, so the comparison does not depend on the JSON
    // path.
    const std::vector<std::uint8_t> bytes = SerialiseRecord(record);
    const auto json = RecordToJson(record);
    ASSERT_TRUE(json.contains("UnusedChannelSlots"));
    CodeplugRecord back;
    JsonError error;
    ASSERT_TRUE(RecordFromJsonText(json.dump(), back, error)) << error.key << error.reason;
    EXPECT_EQ(SerialiseRecord(back), bytes);

    // Slots that are all zero are not written at all.
    std::fill(record.Channels.begin() + 1, record.Channels.end(), ChannelEntry{});
    EXPECT_FALSE(RecordToJson(record).contains("UnusedChannelSlots"));
}

TEST(CodeplugJson, ErrorsNameTheKey) {
    const auto valid = RecordToJson(BuildFixedPlanTemplate());
    struct Case {
        const char* what;
        void (*damage)(nlohmann::ordered_json&);
        const char* key;
    } cases[] = {
        {"missing key", [](auto& j) { j.erase("Scan"); }, "Scan"},
        {"text too long", [](auto& j) { j["Channels"][2]["Name"] = "SEVENCH"; },
         "Channels[2].Name"},
        {"byte out of range", [](auto& j) { j["Alert"][4] = 256; }, "Alert[4]"},
        {"integer out of range", [](auto& j) { j["OptFeat"]["TotSeconds"] = 40000; },
         "OptFeat.TotSeconds"},
        {"not an integer", [](auto& j) { j["Keys"][0] = 1.5; }, "Keys[0]"},
        {"wrong list size", [](auto& j) { j["FmPresets"].erase(0); }, "FmPresets"},
        {"too many channels", [](auto& j) { j["Channels"][128] = j["Channels"][0]; }, "Channels"},
        {"fewer channels than counted", [](auto& j) { j["Channels"].erase(79); }, "Channels"},
        {"more channels than counted", [](auto& j) { j["ChannelCount"] = 5; }, "Channels"},
        {"character beyond Latin-1", [](auto& j) { j["EmbMsg"][1] = "信道"; }, "EmbMsg[1]"},
        {"missing nested key", [](auto& j) { j["Dtmf"]["AutoDial"][15].erase("Digits"); },
         "Dtmf.AutoDial[15].Digits"},
        {"not an object", [](auto& j) { j = nlohmann::ordered_json::array(); }, "(document)"},
        {"unused slots not hex",
         [](auto& j) { j["UnusedChannelSlots"] = std::string(2 * 48 * 78, 'g'); },
         "UnusedChannelSlots"},
        {"unused slots too short", [](auto& j) { j["UnusedChannelSlots"] = "00"; },
         "UnusedChannelSlots"},
    };
    for (const Case& c : cases) {
        // Each case damages its own copy, so one case's damage never hides another case's error.
        auto json = valid;
        c.damage(json);
        CodeplugRecord record;
        JsonError error;
        EXPECT_FALSE(RecordFromJson(nlohmann::json::parse(json.dump()), record, error)) << c.what;
        EXPECT_EQ(error.key, c.key) << c.what << ": " << error.reason;
    }
    CodeplugRecord record;
    JsonError error;
    // Text that does not parse at all is reported against the whole document.
    EXPECT_FALSE(RecordFromJsonText("{ not json", record, error));
    EXPECT_EQ(error.key, "(document)");
}

} // namespace
} // namespace krv
