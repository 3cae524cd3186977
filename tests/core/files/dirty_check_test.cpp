#include <gtest/gtest.h>

#include <set>
#include <string>
#include <type_traits>

#include "core/channels/fixed_plan.h"
#include "core/files/codeplug_file.h"
#include "core/model/record_layout.h"

namespace krv {
namespace {

// Changes the target-th field the record's layout visits, and says which.
struct ChangeOneField {
    std::size_t target = 0;
    std::size_t seen = 0;
    std::string name;
    std::size_t offset = 0;

    template <class Number>
    requires std::is_integral_v<Number>
    void operator()(std::size_t at, const char* field, Number& value) {
        if (seen++ == target) {
            value = static_cast<Number>(value + 1);
            Note(at, field);
        }
    }
    template <std::size_t N>
    void operator()(std::size_t at, const char* field, FixedText<N>& text) {
        if (seen++ == target) {
            text = text.Trimmed() == "A" ? "B" : "A";
            Note(at, field);
        }
    }
    void Note(std::size_t at, const char* field) {
        name = field;
        offset = at;
    }
};

// Every field of the layout, one at a time: each makes the document dirty,
// but for the version tag, the channel bookkeeping the user never edits and
// the slots beyond the channels in use. A field added to the layout is
// covered without touching this test.
TEST(DirtyCheck, EveryFieldTheUserCanChangeMakesTheDocumentDirty) {
    const CodeplugRecord saved = BuildFixedPlanTemplate();
    const std::set<std::string> bookkeeping = {"VersionTag", "Invalid", "Reserved38", "IdCodeMax"};
    const std::size_t firstUnusedSlot =
        layout::kChannelsOffset +
        static_cast<std::size_t>(saved.UsedCount()) * layout::kChannelEntrySize;
    const std::size_t tableEnd = layout::kChannelsOffset +
                                 static_cast<std::size_t>(kMaxChannels) * layout::kChannelEntrySize;
    std::size_t fields = 0;
    for (std::size_t target = 0;; ++target) {
        CodeplugRecord working = saved;
        ChangeOneField change;
        change.target = target;
        layout::VisitRecord(working, change);
        if (change.seen <= target) {
            break;
        }
        ++fields;
        const bool unusedSlot = change.offset >= firstUnusedSlot && change.offset < tableEnd;
        const bool counts = !bookkeeping.contains(change.name) && !unusedSlot;
        EXPECT_EQ(IsDirty(working, saved), counts) << change.name << " at offset " << change.offset;
    }
    EXPECT_GT(fields, 3000u);
}

// Reordering the table, padding a text or cutting it at a NUL is no change.
TEST(DirtyCheck, OrderAndPaddingAreNoChange) {
    const CodeplugRecord saved = BuildFixedPlanTemplate();
    CodeplugRecord working = saved;
    std::swap(working.Channels[0], working.Channels[5]);
    working.Channels[2].Name = std::string("AB\0xyz", 6);
    CodeplugRecord padded = saved;
    padded.Channels[2].Name = "AB";
    EXPECT_FALSE(IsDirty(working, padded));
    working.EmbMsg[1] = std::string("HI\0junk", 7);
    padded.EmbMsg[1] = "HI";
    EXPECT_FALSE(IsDirty(working, padded));
}

} // namespace
} // namespace krv
