#pragma once
// The desktop program's wiring between the window layer and the serial port:
// the radio commands run their transfers over io::SerialLink, and a file or
// radio of another version is handed to that version's program.

#include <QWidget>
#include <string>

#include "core/shell/app_context.h"
#include "ui/link/radio_commands.h"

namespace krv::app {

// The serial link on the port the settings chose.
ui::RadioLinkFactory SerialRadioLink(AppContext& context);

// Starts the program version that handles a radio firmware or file version,
// telling the user over parent when none could be started. The caller ends
// this program afterwards either way.
void StartProgramVersion(const AppContext& context, QWidget* parent, const std::string& version);

} // namespace krv::app
