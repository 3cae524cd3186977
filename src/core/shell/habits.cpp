/*
 * Turns a paste or delete confirmation into editing habits: the Habits overload records the answer
 * and the box, and the AppState overload applies it to a copy, storing that only when an answer
 * was given.
 */
#include "core/shell/habits.h"

#include "core/shell/settings_files.h"

namespace krv {

bool ApplyConfirmAnswer(Habits& habits, ConfirmMode mode, ConfirmAnswer answer,
                        bool doNotAskAgain) {
    if (answer == ConfirmAnswer::None) {
        return false;
    }
    const bool yes = answer == ConfirmAnswer::Yes;
    if (mode == ConfirmMode::Paste) {
        habits.PasteInsert = yes;
        habits.PastePromptOff = doNotAskAgain;
    } else {
        habits.DeleteWholeChannel = yes;
        habits.DeletePromptOff = doNotAskAgain;
    }
    return true;
}

bool ApplyConfirmAnswer(AppState& state, ConfirmMode mode, ConfirmAnswer answer,
                        bool doNotAskAgain) {
    // A copy, so a window closed without an answer leaves state.habits untouched.
    Habits habits = state.habits;
    if (!ApplyConfirmAnswer(habits, mode, answer, doNotAskAgain)) {
        return false;
    }
    StoreHabits(state, habits);
    return true;
}

bool AsksFirst(const Habits& habits, ConfirmMode mode) {
    return mode == ConfirmMode::Paste ? !habits.PastePromptOff : !habits.DeletePromptOff;
}

} // namespace krv
