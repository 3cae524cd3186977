#pragma once
// The texts of the transfer's messages and questions in the current
// language, for drivers that show them (the desktop program's message boxes,
// the command-line tool's output).

#include "core/lang/messages.h"
#include "core/link/transfer.h"

#include <string>

namespace krv::link {

// The question's text; the version question names the radio's firmware
// version and this program's version.
std::string QuestionText(const MessageCatalog& messages, const AskUser& ask);

} // namespace krv::link
