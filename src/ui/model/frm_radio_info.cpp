/*
 * Builds a view-only window over context_.radioInfo with twelve text slots, a model list and a
 * band list. Eleven slots are single-line boxes; slot 4 stays null and a multi-line repair-reason
 * box takes its place. The constructor creates the widgets and lays them out in a captioned grid,
 * with a dealer group box holding slots 8 to 11. It ends by calling ShowByData. ShowByData copies
 * each field of the record into its box and can be called again to refresh the window.
 */
#include "ui/model/frm_radio_info.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "core/model/band.h"
#include "ui/common/captions.h"
#include "ui/common/child_window.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/text_box_rules.h"

namespace krv::ui {
namespace {

// The width of the box column, from its 4695 twips.
constexpr int kBoxWidth = 313;

// A stored text as the characters its bytes stand for.
QString Shown(const std::string& bytes) {
    // Each byte maps to the character with the same code, so stored bytes above 127 show directly,
    // without UTF-8 decoding, and the conversion cannot fail.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

// A field that shows what the radio holds: nothing typed into it could be
// kept, so it takes no typing and has the window's colour, but its text can
// be selected and copied (a serial number goes into a repair note).
void ShowOnly(QWidget* box) {
    QPalette palette = box->palette();
    // The edit background is painted in the window colour, so the box looks like a display rather
    // than an input field.
    palette.setColor(QPalette::Base, palette.color(QPalette::Window));
    box->setPalette(palette);
}

} // namespace

FrmRadioInfo::FrmRadioInfo(const AppContext& context, QWidget* parent)
    : QWidget(parent), context_(context), repairReason_(new QPlainTextEdit(this)) {
    setObjectName(QStringLiteral("FrmRadioInfo"));
    setWindowTitle(Text(context, msg::RadioInfoTitle));

    // Slot 4 is skipped: repairReason_ takes its place, so texts_[4] stays null.
    for (int i = 0; i < 12; ++i) {
        if (i == 4) {
            continue;
        }
        auto* box = new QLineEdit(this);
        // Names follow Text1_<slot>, for example Text1_7 for the customer code box.
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMinimumWidth(kBoxWidth);
        box->setReadOnly(true);
        ShowOnly(box);
        MoveFocusOnEnter(box);
        texts_[static_cast<std::size_t>(i)] = box;
    }
    repairReason_->setObjectName(QStringLiteral("Text1_4"));
    repairReason_->setMinimumWidth(kBoxWidth);
    // The height fits three lines plus both frame edges and a small margin; for example, 15-pixel
    // line spacing with a 1-pixel frame gives 45 + 2 + 8 = 55 pixels.
    repairReason_->setFixedHeight(repairReason_->fontMetrics().lineSpacing() * 3 +
                                  2 * repairReason_->frameWidth() + 8);
    repairReason_->setReadOnly(true);
    // The flags keep mouse and keyboard selection on the read-only text, so it can still be
    // copied.
    repairReason_->setTextInteractionFlags(Qt::TextSelectableByMouse |
                                           Qt::TextSelectableByKeyboard);
    ShowOnly(repairReason_);

    // The model list, lists_[0], is filled by ShowByData; the band list, lists_[1], gets its two
    // fixed entries here, so ShowByData can only select one of them.
    for (int i = 0; i < 2; ++i) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("Combo1_%1").arg(i));
        list->setMinimumWidth(kBoxWidth);
        lists_[static_cast<std::size_t>(i)] = list;
    }
    for (std::string_view band : {kWideBandText, kFixedPlanBandText}) {
        lists_[1]->addItem(QString::fromLatin1(band.data(), static_cast<qsizetype>(band.size())));
    }

    // Captions are right-aligned so they sit against their boxes in column 1.
    auto label = [&](const QString& name, int id) {
        auto* text = new QLabel(Text(context, id), this);
        text->setObjectName(name);
        text->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return text;
    };
    auto* grid = new QGridLayout;
    int row = 0;
    auto addRow = [&](QLabel* caption, QWidget* control) {
        grid->addWidget(caption, row, 0);
        grid->addWidget(control, row, 1);
        ++row;
    };
    // Rows are added in display order, which is not slot order; for example, the lot number (slot
    // 6) shows second.
    addRow(label(QStringLiteral("Label2"), msg::RadioInfoSalesAreaCode), texts_[0]);
    addRow(label(QStringLiteral("Label1_8"), msg::RadioInfoLotNumber), texts_[6]);
    addRow(label(QStringLiteral("Label1_9"), msg::RadioInfoCustomerCode), texts_[7]);
    addRow(label(QStringLiteral("Label1_0"), msg::RadioInfoModel), lists_[0]);
    addRow(label(QStringLiteral("Label1_1"), msg::RadioInfoBand), lists_[1]);
    addRow(label(QStringLiteral("Label1_2"), msg::RadioInfoSerialNumber), texts_[1]);
    addRow(label(QStringLiteral("Label1_3"), msg::RadioInfoProductionDate), texts_[2]);
    addRow(label(QStringLiteral("Label1_4"), msg::RadioInfoRepairDate), texts_[3]);
    addRow(label(QStringLiteral("Label1_6"), msg::RadioInfoVersion), texts_[5]);
    auto* reasonLabels = new QVBoxLayout;
    reasonLabels->addWidget(label(QStringLiteral("Label1_5"), msg::RadioInfoRepairReason));
    reasonLabels->addWidget(label(QStringLiteral("Label1_7"), msg::RadioInfoRepairReasonNote));
    reasonLabels->setSpacing(0);
    reasonLabels->addStretch(1);
    // The two caption lines stack in the column beside the repair reason box, and the stretch
    // keeps them at its top.
    grid->addLayout(reasonLabels, row, 0);
    grid->addWidget(repairReason_, row, 1, Qt::AlignTop);

    auto* frame = new QGroupBox(Text(context, msg::RadioInfoDealerFrame), this);
    frame->setObjectName(QStringLiteral("Frame1"));
    auto* dealer = new QGridLayout(frame);
    const std::pair<const char*, int> dealerRows[] = {
        {"Label1_10", msg::RadioInfoDealerCode},
        {"Label1_11", msg::RadioInfoStockInTime},
        {"Label1_12", msg::RadioInfoSaleTime},
        {"Label1_13", msg::RadioInfoHandler},
    };
    for (int i = 0; i < 4; ++i) {
        QLabel* caption = label(QLatin1String(dealerRows[i].first), dealerRows[i].second);
        // Captions and slots 8 to 11 start as children of the window and are moved into the frame
        // before joining its layout.
        caption->setParent(frame);
        dealer->addWidget(caption, i, 0);
        texts_[static_cast<std::size_t>(8 + i)]->setParent(frame);
        dealer->addWidget(texts_[static_cast<std::size_t>(8 + i)], i, 1);
    }
    // In both grids only the box column grows when the window widens.
    dealer->setColumnStretch(1, 1);
    grid->setColumnStretch(1, 1);

    auto* buttons = MakeCloseHelpButtons(this, context);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(frame);
    layout->addLayout(buttons);

    ShowByData();
}

void FrmRadioInfo::ShowByData() {
    const RadioInfoRecord& info = context_.radioInfo;
    // The model list holds only the model from the record and is rebuilt on each call.
    lists_[0]->clear();
    lists_[0]->addItem(Shown(info.InfoModel));
    lists_[0]->setCurrentIndex(0);
    // A band index no band stands for (a damaged file) shows an empty list.
    lists_[1]->setCurrentIndex(lists_[1]->findText(Shown(BandTextOf(info.InfoBand))));

    // SalesAreaCode and InfoVersion are shown as stored; all other texts are trimmed first.
    texts_[0]->setText(Shown(info.SalesAreaCode));
    texts_[1]->setText(Shown(info.SerialNumber.Trimmed()));
    texts_[2]->setText(Shown(info.ProductionDate.Trimmed()));
    texts_[3]->setText(Shown(info.RepairDate.Trimmed()));
    repairReason_->setPlainText(Shown(info.RepairReason.Trimmed()));
    texts_[5]->setText(Shown(info.InfoVersion));
    texts_[6]->setText(Shown(info.LotNumber.Trimmed()));
    texts_[7]->setText(Shown(info.CustomerCode.Trimmed()));
    texts_[8]->setText(Shown(info.DealerCode.Trimmed()));
    texts_[9]->setText(Shown(info.StockInTime.Trimmed()));
    texts_[10]->setText(Shown(info.SaleTime.Trimmed()));
    texts_[11]->setText(Shown(info.Handler.Trimmed()));
}

} // namespace krv::ui
