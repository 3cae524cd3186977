#pragma once
// How core asks for a message box without showing one: operations that must
// tell the user something (a corrected frequency, unreadable digits) hand a
// Notice to a Notifier. The desktop program shows it in a message box, the
// command-line tool prints it, tests record it.

#include <string>
#include <utility>
#include <vector>

namespace krv {

enum class NoticeIcon { None, Information, Warning, Critical, Question };

// One message for the user, whichever layer has it to say: the desktop
// program shows it in a box, the command-line tool prints it with its id.
struct Notice {
    Notice(int id = 0, std::string fixed = {}, NoticeIcon iconShown = NoticeIcon::None,
           std::vector<std::string> args = {}, std::vector<std::string> extraLines = {})
        : messageId(id), fixedText(std::move(fixed)), icon(iconShown), arguments(std::move(args)),
          lines(std::move(extraLines)) {}

    int messageId = 0;     // a language-file message, or 0 when fixedText is used
    std::string fixedText; // the few texts that are never looked up
    NoticeIcon icon = NoticeIcon::None;
    std::vector<std::string> arguments; // fill %1, %2 ... of the language text
    std::vector<std::string> lines;     // shown below the text, one a line
    bool operator==(const Notice&) const = default;
};

class Notifier {
  public:
    virtual ~Notifier() = default;
    virtual void Notify(const Notice& notice) = 0;
};

// Keeps every notice; for tests and for callers that report after the fact.
class CollectingNotifier final : public Notifier {
  public:
    void Notify(const Notice& notice) override { notices.push_back(notice); }
    std::vector<Notice> notices;
};

// Tells the notifier, when there is one.
inline void Tell(Notifier* notifier, Notice notice) {
    if (notifier != nullptr) {
        notifier->Notify(notice);
    }
}

} // namespace krv
