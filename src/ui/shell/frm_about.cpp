/*
 * Builds the About dialog from the current language's texts: a bold, enlarged title, then the
 * version and the description, a gap, and the disclaimer, all in one column with a right-aligned
 * OK button that accepts.
 */
#include "ui/shell/frm_about.h"

#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"

namespace krv::ui {

frmAbout::frmAbout(const AppContext& context, QWidget* parent) : QDialog(parent) {
    setObjectName(QStringLiteral("frmAbout"));
    setWindowTitle(Text(context, msg::AboutTitle));
    SmallDialogFrame(this);

    auto* layout = new QVBoxLayout(this);
    // Each label wraps its text and takes the given object name, so it can be found by name; the
    // label is returned for callers that restyle it, as the title does.
    auto addLabel = [&](const char* name, int id) {
        auto* label = new QLabel(Text(context, id), this);
        label->setObjectName(QLatin1String(name));
        label->setWordWrap(true);
        layout->addWidget(label);
        return label;
    };
    QLabel* title = addLabel("lblTitle", msg::AboutProductTitle);
    QFont font = title->font();
    font.setBold(true);
    // The title is scaled by 1.4 from the label's font, so a 10-point font becomes 14 points.
    font.setPointSizeF(font.pointSizeF() * 1.4);
    title->setFont(font);
    addLabel("lblVersion", msg::AboutVersion);
    addLabel("lblDescription", msg::AboutDescription);
    layout->addSpacing(8);
    addLabel("lblDisclaimer", msg::AboutDisclaimer);

    auto* ok = new QPushButton(Text(context, msg::AboutOk), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    // OK is the default button, so Enter closes the dialog as accepted.
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    layout->addWidget(ok, 0, Qt::AlignRight);
    setMinimumWidth(360);
}

} // namespace krv::ui
