#pragma once
// How the paste and delete confirmation changes the editing habits: the
// answer decides whether paste makes room or delete closes the gap, and the
// "do not ask again" box whether the question comes back.

#include "core/shell/app_state.h"

namespace krv {

enum class ConfirmMode { Paste = 1, Delete = 2 };
enum class ConfirmAnswer { None = 0, Yes = 1, No = 2 };

// Applies an answer to the habits; returns whether they were answered (and
// so must be saved). A window closed without an answer changes nothing.
bool ApplyConfirmAnswer(Habits& habits, ConfirmMode mode, ConfirmAnswer answer, bool doNotAskAgain);

// The same answer applied to the program's habits, which are then stored in
// Habit.ini at once (a failed write ignored); returns whether the command
// goes on.
bool ApplyConfirmAnswer(AppState& state, ConfirmMode mode, ConfirmAnswer answer,
                        bool doNotAskAgain);

// Whether the command asks before it acts.
bool AsksFirst(const Habits& habits, ConfirmMode mode);

} // namespace krv
