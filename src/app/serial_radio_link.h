#pragma once
// The desktop program's wiring between the window layer and the serial port:
// the radio commands run their transfers over io::SerialLink (with a
// write's safeguards), and a file or
// radio of another version is handed to that version's program.

#include <QWidget>
#include <string>

#include "core/shell/app_context.h"
#include "io/guarded_write.h"
#include "ui/link/radio_commands.h"

namespace krv::app {

// The serial link on the port the settings chose; a write runs with the
// safeguards the Settings menu chose.
ui::RadioLinkFactory SerialRadioLink(AppContext& context);

// What Settings > Verify After Write and Keep a Copy Before Writing ask of a
// write: copies go to "backups" in the user's data folder of this program.
io::WriteGuards WriteGuardsChosen(const AppState& state);

// Starts the program version that handles a radio firmware or file version,
// telling the user over parent when none could be started. The caller ends
// this program afterwards either way.
void StartProgramVersion(const AppContext& context, QWidget* parent, const std::string& version);

} // namespace krv::app
