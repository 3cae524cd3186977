#include "core/link/transfer_text.h"

#include "core/versions/version_table.h"

namespace krv::link {

std::string FillArguments(const std::string& text, const std::vector<std::string>& arguments) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 1 < text.size() && text[i + 1] >= '1' && text[i + 1] <= '9') {
            const auto index = static_cast<std::size_t>(text[i + 1] - '1');
            if (index < arguments.size()) {
                out += arguments[index];
                ++i;
                continue;
            }
        }
        out.push_back(text[i]);
    }
    return out;
}

std::string MessageText(const MessageCatalog& messages, const LinkMessage& message) {
    std::string text =
        message.messageId != 0
            ? FillArguments(messages.GetMessage(message.messageId), message.arguments)
            : message.fixedText;
    for (const std::string& line : message.lines) {
        text += "\r\n";
        text += line;
    }
    return text;
}

std::string QuestionText(const MessageCatalog& messages, const AskUser& ask) {
    if (ask.question == Question::VersionHandOver) {
        return VersionMismatchText(messages, kProgramVersion, ask.firmware,
                                   VersionKind::RadioFirmware);
    }
    return MessageText(messages, ask.message);
}

} // namespace krv::link
