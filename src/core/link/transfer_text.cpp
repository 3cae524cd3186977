/*
 * Turns a transfer question into text; the version hand-over question compares the radio's
 * firmware with this program's version, others use the catalog.
 */
#include "core/link/transfer_text.h"

#include "core/versions/version_table.h"

namespace krv::link {

std::string QuestionText(const MessageCatalog& messages, const AskUser& ask) {
    if (ask.question == Question::VersionHandOver) {
        return VersionMismatchText(messages, kProgramVersion, ask.firmware,
                                   VersionKind::RadioFirmware);
    }
    return MessageText(messages, ask.message);
}

} // namespace krv::link
