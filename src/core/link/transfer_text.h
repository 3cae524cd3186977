#pragma once
// The texts of the transfer's messages and questions in the current
// language, for drivers that show them (the desktop program's message boxes,
// the command-line tool's output).

#include "core/lang/messages.h"
#include "core/link/transfer.h"

#include <string>

namespace krv::link {

// %1 .. %9 of a language text replaced by the arguments in one pass, so an
// argument that itself holds "%2" stays as it is; a marker without an
// argument stays.
std::string FillArguments(const std::string& text, const std::vector<std::string>& arguments);

// The message's text: its language text with %1, %2 ... filled in and its
// extra lines below, CR LF separated; or its fixed text.
std::string MessageText(const MessageCatalog& messages, const LinkMessage& message);

// The question's text; the version question names the radio's firmware
// version and this program's version.
std::string QuestionText(const MessageCatalog& messages, const AskUser& ask);

} // namespace krv::link
