#include "ui/common/captions.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

#include "core/lang/message_ids.h"

namespace krv::ui {
namespace {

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
        text = text.arg(argument);
    }
    return text;
}

QString AsTitle(QString label) {
    label.remove(QRegularExpression(QStringLiteral("\\(&.\\)")));
    label.remove(QLatin1Char('&'));
    while (label.endsWith(QLatin1Char('.'))) {
        label.chop(1);
    }
    return label.trimmed();
}

} // namespace krv::ui
