/*
 * Reads window and button texts from the application's message table, fills a message's
 * placeholders from a list of arguments, and turns a menu label into a window title by dropping
 * its access key marks and trailing dots.
 */
#include "ui/common/captions.h"

#include <QAbstractButton>
#include <QStringList>
#include <QWidget>

#include "core/lang/message_ids.h"

namespace krv::ui {
namespace {

// A window without a button of that name keeps its buttons as they are.
void SetButtonText(QWidget* window, const char* name, const QString& text) {
    if (auto* button = window->findChild<QAbstractButton*>(QLatin1String(name))) {
        button->setText(text);
    }
}

} // namespace

QString Text(const AppContext& context, int id) {
    return QString::fromStdString(context.Text(id));
}

void SetOkCancelCaptions(QWidget* window, const AppContext& context) {
    SetButtonText(window, "CommandOK", Text(context, msg::CommonOk));
    SetButtonText(window, "CommandCancel", Text(context, msg::CommonCancel));
}

void SetCloseHelpCaptions(QWidget* window, const AppContext& context) {
    SetButtonText(window, "CommandClose", Text(context, msg::CommonClose));
    SetButtonText(window, "CommandHelp", Text(context, msg::CommonHelp));
}

QString Format(const AppContext& context, int id, const QStringList& arguments) {
    QString text = Text(context, id);
    for (const QString& argument : arguments) {
        // Each arg() fills the lowest-numbered placeholder still left, so the arguments go to %1,
        // %2 and on, in order.
        text = text.arg(argument);
    }
    return text;
}

namespace {

// The length of a bracketed access key "(&X)" starting at a position, else 0.
qsizetype AccessKeyLength(const QString& label, qsizetype at) {
    if (label.mid(at, 2) != QLatin1String("(&") || at + 3 >= label.size()) {
        return 0;
    }
    // A character outside the basic plane takes two UTF-16 units, so "(&X)" spans key + 3 units.
    const qsizetype key = label.at(at + 2).isHighSurrogate() ? 2 : 1;
    const qsizetype close = at + 2 + key;
    const bool isKey = label.at(at + 2) != QLatin1Char('\n');
    return isKey && close < label.size() && label.at(close) == QLatin1Char(')') ? key + 3 : 0;
}

} // namespace

QString AsTitle(QString label) {
    // "保存(&S)" names the window "保存": the bracketed access key goes whole.
    for (qsizetype at = label.indexOf(QLatin1String("(&")); at >= 0;
         at = label.indexOf(QLatin1String("(&"), at)) {
        const qsizetype length = AccessKeyLength(label, at);
        if (length > 0) {
            // For "保存(&S)", at 2: key 1, close 5, length 4 leaves "保存".
            label.remove(at, length);
        } else {
            // Not a bracketed key: the search goes on past it, and its '&' goes with the others
            // below.
            ++at;
        }
    }
    label.remove(QLatin1Char('&'));
    // "Save As..." loses its three dots.
    while (label.endsWith(QLatin1Char('.'))) {
        label.chop(1);
    }
    return label.trimmed();
}

} // namespace krv::ui
