/*
 * Tests how an embedded message line converts between typed or shown text and its 16-byte stored
 * form, where a NUL ends a shorter line, and what OpenEmbMsg rewrites. Trailing spaces are dropped
 * from shown text only when no NUL marks the end, as the "AB  " and "HELLO" cases show.
 */
#include "core/features/emb_msg.h"
#include "core/features/feature_records.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

using namespace std::string_view_literals;

TEST(EmbMsg, TypedLinesEndWithANul) {
    EXPECT_EQ(EmbMsgStored("AB").Raw(), "AB\0             "sv);
    EXPECT_EQ(EmbMsgStored("AB  ").Raw(), "AB  \0           "sv);
    EXPECT_EQ(EmbMsgShown(EmbMsgStored("AB  ")), "AB  ");
    // A full sixteen characters leave no room for the NUL and are stored exactly as typed.
    EXPECT_EQ(EmbMsgStored("ABCDEFGHIJKLMNOP").Raw(), "ABCDEFGHIJKLMNOP");
}

struct OpenCase {
    std::string_view stored;
    std::string_view shown;
    std::string_view afterOpen;
};

const OpenCase kOpenCases[] = {
    {"\0               "sv, "", "\0               "sv}, // a new codeplug's line
    {"                "sv, "", "                "sv},   // sixteen spaces: left alone
    {"ABCDEFGHIJKLMN  "sv, "ABCDEFGHIJKLMN", "ABCDEFGHIJKLMN\0 "sv},
    {"HELLO           "sv, "HELLO", "HELLO\0          "sv},
    {"AB  \0           "sv, "AB  ", "AB  \0           "sv},
};

TEST(EmbMsg, OpeningStoresEachShownLineInItsStoredForm) {
    for (const OpenCase& c : kOpenCases) {
        CodeplugRecord record = test::RecordWithChannels({1});
        for (auto& line : record.EmbMsg) {
            line = c.stored;
        }
        EXPECT_EQ(EmbMsgShown(record.EmbMsg[2]), c.shown);
        const bool changed = OpenEmbMsg(record);
        // OpenEmbMsg is expected to report a change exactly when the stored line differs from its
        // rewritten form.
        EXPECT_EQ(changed, c.stored != c.afterOpen);
        for (const auto& line : record.EmbMsg) {
            EXPECT_EQ(line.Raw(), c.afterOpen);
        }
    }
}

} // namespace
} // namespace krv
