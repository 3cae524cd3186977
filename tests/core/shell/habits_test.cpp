/*
 * Checks the confirmation rules on a five-flag Habits value held only in memory.
 * ApplyConfirmAnswer turns an answer and the "do not ask again" box into flags and returns whether
 * an answer was given. AsksFirst reads those flags to decide whether a command prompts before it
 * runs.
 */
#include "core/shell/habits.h"

#include <gtest/gtest.h>

namespace krv {
namespace {

TEST(ConfirmAnswer, SetsTheHabitOfItsCommandOnly) {
    // The start mixes set and clear flags so that each case shows which pair moved. The first two
    // flags change only in Paste cases, the third and fourth only in Delete cases, and the fifth
    // stays set in all six.
    const Habits start{false, true, false, true, true};
    const struct {
        ConfirmMode mode;
        ConfirmAnswer answer;
        bool doNotAskAgain;
        bool answered;
        Habits after;
    } cases[] = {
        {ConfirmMode::Paste, ConfirmAnswer::Yes, false, true, {false, true, false, true, true}},
        {ConfirmMode::Paste, ConfirmAnswer::No, true, true, {true, false, false, true, true}},
        {ConfirmMode::Delete, ConfirmAnswer::No, false, true, {false, true, false, false, true}},
        {ConfirmMode::Delete, ConfirmAnswer::Yes, true, true, {false, true, true, true, true}},
        // Closed without an answer: nothing changes, the box is not read.
        {ConfirmMode::Paste, ConfirmAnswer::None, true, false, start},
        {ConfirmMode::Delete, ConfirmAnswer::None, true, false, start},
    };
    for (const auto& c : cases) {
        // Each case works on a fresh copy of start, so one case's changes cannot leak into the
        // next.
        Habits habits = start;
        EXPECT_EQ(ApplyConfirmAnswer(habits, c.mode, c.answer, c.doNotAskAgain), c.answered);
        EXPECT_EQ(habits, c.after) << static_cast<int>(c.mode) << "/" << static_cast<int>(c.answer);
    }
}

TEST(ConfirmAnswer, EachCommandAsksUntilItsOwnPromptIsOff) {
    EXPECT_TRUE(AsksFirst(Habits{}, ConfirmMode::Paste));
    EXPECT_TRUE(AsksFirst(Habits{}, ConfirmMode::Delete));
    // Setting the first flag silences only Paste and setting the third silences only Delete; a
    // default Habits prompts for both.
    const Habits pasteQuiet{true, false, false, false, false};
    EXPECT_FALSE(AsksFirst(pasteQuiet, ConfirmMode::Paste));
    EXPECT_TRUE(AsksFirst(pasteQuiet, ConfirmMode::Delete));
    const Habits deleteQuiet{false, false, true, false, false};
    EXPECT_TRUE(AsksFirst(deleteQuiet, ConfirmMode::Paste));
    EXPECT_FALSE(AsksFirst(deleteQuiet, ConfirmMode::Delete));
}

} // namespace
} // namespace krv
