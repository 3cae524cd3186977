/*
 * Builds the embedded message window: one text box per line, each taking at most kEmbMsgLineLength
 * characters and only the keys that EmbMsgKey allows. Typing stores the line at once through Edit,
 * converted by EmbMsgStored. ShowValues writes each line back from the record.
 */
#include "ui/features/frm_emb_msg.h"

#include "core/features/emb_msg.h"
#include "core/lang/message_ids.h"
#include "ui/common/text_box_rules.h"
#include "ui/features/feature_form.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace krv::ui {

FrmEmbMsg::FrmEmbMsg(CodeplugDocument& document, QWidget* parent)
    : FeatureWindow(document, "FrmEmbMsg", msg::EmbMsgTitle, 3500, parent) {
    auto* layout = new QVBoxLayout(this);
    for (int line = 0; line < kEmbMsgLines; ++line) {
        auto* box = new QLineEdit;
        box->setObjectName(QStringLiteral("Text1_%1").arg(line));
        box->setMaxLength(kEmbMsgLineLength);
        box->setMinimumWidth(
            box->fontMetrics().horizontalAdvance(QLatin1Char('W')) * kEmbMsgLineLength + 12);
        ApplyTextBoxRules(box);
        ApplyKeyRule(box, EmbMsgKey);
        // The line index is captured by value; textEdited fires on typing but never on setText, so
        // showing stores nothing.
        connect(box, &QLineEdit::textEdited, this, [this, line](const QString& text) {
            const std::string typed = text.toLatin1().toStdString();
            Edit([&](CodeplugRecord& r) {
                r.EmbMsg[static_cast<std::size_t>(line)] = EmbMsgStored(typed);
            });
        });
        layout->addWidget(box);
        lines_ << box;
    }
    layout->addStretch(1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { OpenEmbMsg(record); });
}

void FrmEmbMsg::ShowValues() {
    for (int line = 0; line < kEmbMsgLines; ++line) {
        const QString text =
            QString::fromLatin1(EmbMsgShown(record().EmbMsg[static_cast<std::size_t>(line)]));
        // Skipping equal text leaves the cursor where it is in the box being typed in, since
        // setText moves it.
        if (lines_[line]->text() != text) {
            lines_[line]->setText(text);
        }
    }
}

} // namespace krv::ui
