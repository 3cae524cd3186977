/*
 * Builds the DTMF window on three tab pages. The DTMF settings table places its lists and its
 * check box on the first two pages by each setting's tab, the special-code boxes follow on those
 * pages, and the auto-dial memory boxes fill a grid on the third. Every control stores through
 * Edit as one step. ShowValues reselects the lists, sets the check box, rewrites only the code
 * boxes whose text differs, and enables the middle-code and auto-answer lists from the record.
 */
#include "ui/features/frm_dtmf.h"

#include "core/features/dtmf.h"
#include "core/lang/message_ids.h"
#include "ui/common/text_box_rules.h"
#include "ui/features/feature_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace krv::ui {

FrmDTMF::FrmDTMF(CodeplugDocument& document, QWidget* parent)
    : FeatureWindow(document, "FrmDTMF", msg::DtmfTitle, 3400, parent) {
    std::array<QFormLayout*, 2> pages{MakeFeatureForm(), MakeFeatureForm()};
    for (const DtmfSetting& setting : DtmfSettings()) {
        // tab counts from 1, so it must be 1 (basic page) or 2 (signalling page).
        QFormLayout* form = pages[static_cast<std::size_t>(setting.tab - 1)];
        const QString name = ControlName(setting.field);
        const int entry = setting.entry;
        if (setting.kind == DtmfKind::CheckBox) {
            // sideTone_ holds the last check-box setting, and ShowValues shows it from the
            // kSideTone entry, so the table's check box must be that entry.
            sideTone_ = AddCheckRow(form, name, T(setting.labelMessage));
            connect(sideTone_, &QCheckBox::clicked, this, [this, entry](bool checked) {
                Edit([&](CodeplugRecord& r) { StoreDtmfSelection(r, entry, checked ? 1 : 0); });
            });
            continue;
        }
        QComboBox* list =
            AddListRow(form, name, T(setting.labelMessage), ItemTexts(context(), setting.items));
        // Entries index the slots directly; the check box's entry keeps a null slot, which
        // ShowValues skips.
        lists_[static_cast<std::size_t>(entry)] = list;
        connect(list, &QComboBox::currentIndexChanged, this, [this, entry](int position) {
            Edit([&](CodeplugRecord& r) { StoreDtmfSelection(r, entry, position); });
        });
        // A hidden setting keeps working but is not offered.
        SetRowVisible(form, list, !setting.hidden);
    }
    for (int code = 0; code < kSpecialCodeCount; ++code) {
        QLineEdit* box = AddCodeBox(QStringLiteral("SpecialCode_%1").arg(code));
        auto* label = new QLabel(T(SpecialCodeLabel(code)));
        label->setBuddy(box);
        // Codes 0 and 1 go on the basic page, every later code on the signalling page.
        pages[code < 2 ? 0 : 1]->addRow(label, box);
        specialCodes_ << box;
    }

    auto* memories = new QWidget;
    auto* memoryGrid = new QGridLayout(memories);
    for (int k = 1; k <= kAutoDialCount; ++k) {
        QLineEdit* box = AddCodeBox(QStringLiteral("AutoDial_%1").arg(k));
        auto* label = new QLabel(QString::number(k));
        label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        label->setBuddy(box);
        // For k = 9: column (8 / 8) * 2 = 2 and row 8 % 8 = 0, so memory 9 heads the second pair
        // of grid columns, its label in column 2 and its box in column 3.
        const int column = (k - 1) / 8 * 2; // two columns of eight
        memoryGrid->addWidget(label, (k - 1) % 8, column);
        memoryGrid->addWidget(box, (k - 1) % 8, column + 1);
        autoDial_ << box;
    }
    // Only the box columns stretch, so the number labels keep their width.
    memoryGrid->setColumnStretch(1, 1);
    memoryGrid->setColumnStretch(3, 1);

    tabs_ = new QTabWidget;
    tabs_->setObjectName(QStringLiteral("SSTab1"));
    MoveFocusOnEnter(tabs_->tabBar());
    const int tabCaptions[] = {msg::DtmfTabBasic, msg::DtmfTabSignalling};
    for (std::size_t page = 0; page < pages.size(); ++page) {
        auto* widget = new QWidget;
        widget->setLayout(pages[page]);
        tabs_->addTab(widget, T(tabCaptions[page]));
    }
    tabs_->addTab(memories, T(msg::DtmfTabAutoDial));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs_, 1);
    AddButtonRow(layout);

    Open([](CodeplugRecord& record) { OpenDtmf(record); });
}

// The box takes at most kDtmfCodeDigits characters, is as wide as one more zero plus 12 pixels,
// and accepts only keys that DtmfCodeKey allows. textEdited fires on typing but not on setText, so
// ShowValues never stores back.
QLineEdit* FrmDTMF::AddCodeBox(const QString& name) {
    auto* box = new QLineEdit;
    box->setObjectName(name);
    box->setMaxLength(kDtmfCodeDigits);
    box->setMinimumWidth(
        box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (kDtmfCodeDigits + 1) + 12);
    ApplyTextBoxRules(box);
    ApplyKeyRule(box, DtmfCodeKey);
    connect(box, &QLineEdit::textEdited, this, [this, box] { StoreCode(box); });
    return box;
}

void FrmDTMF::StoreCode(QLineEdit* box) {
    const std::string digits = box->text().toLatin1().toStdString();
    // Each box from AddCodeBox sits in exactly one of the two lists: a box found among the special
    // codes writes that code, otherwise it writes its auto-dial memory.
    const auto special = specialCodes_.indexOf(box);
    const auto memory = autoDial_.indexOf(box);
    // Clearing a memory reaches the channel editors' call lists through the
    // record's change.
    Edit([&](CodeplugRecord& r) {
        DtmfCode& code = special >= 0 ? r.Dtmf.SpecialCode[static_cast<std::size_t>(special)]
                                      : r.Dtmf.AutoDial[static_cast<std::size_t>(memory)];
        StoreDtmfCode(code, digits);
    });
}

void FrmDTMF::ShowValues() {
    const CodeplugRecord& shown = record();
    for (const DtmfSetting& setting : DtmfSettings()) {
        if (QComboBox* list = lists_[static_cast<std::size_t>(setting.entry)]) {
            ShowPosition(list, DtmfShownPosition(shown, setting.entry));
        }
    }
    ShowChecked(sideTone_, DtmfShownPosition(shown, kSideTone) == 1);
    const auto showCode = [](QLineEdit* box, const DtmfCode& code) {
        const QString text = QString::fromLatin1(DtmfCodeShown(code));
        if (box->text() != text) {
            box->setText(text); // no textEdited: showing stores nothing
        }
    };
    for (int i = 0; i < specialCodes_.size(); ++i) {
        showCode(specialCodes_[i], shown.Dtmf.SpecialCode[static_cast<std::size_t>(i)]);
    }
    for (int i = 0; i < autoDial_.size(); ++i) {
        showCode(autoDial_[i], shown.Dtmf.AutoDial[static_cast<std::size_t>(i)]);
    }
    const DtmfEnables enables = DtmfEnabledLists(shown);
    lists_[kMiddleCode]->setEnabled(enables.middleCode);
    lists_[kAutoAnswer]->setEnabled(enables.autoAnswer);
}

} // namespace krv::ui
