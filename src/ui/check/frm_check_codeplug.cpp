#include "ui/check/frm_check_codeplug.h"

#include "core/lang/message_ids.h"
#include "core/shell/codeplug_check.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/message_boxes.h"
#include "ui/common/routine_guard.h"
#include "ui/document/codeplug_document.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>

namespace krv::ui {
namespace {

// The write question lists this many findings and counts the rest, so the
// box stays on the screen whatever a file holds.
constexpr int kMostListedBeforeWrite = 8;

enum Column { FieldColumn, StoredColumn, EditorColumn, FindingColumn, ColumnCount };

std::vector<CheckFinding> Findings(CodeplugDocument& document) {
    return CheckCodeplug(document.record(), document.context().state.Band);
}

QString Utf8(const std::string& text) {
    return QString::fromStdString(text);
}

// What the editor stores, with the item it shows for it: "0 (Off)".
QString EditorText(const CheckFinding& finding, const AppContext& context) {
    const std::string item =
        ItemText(finding.item, [&context](int id) { return context.messages.GetMessage(id); });
    QString text = Utf8(finding.editor);
    if (!item.empty() && item != finding.editor) {
        text += QStringLiteral(" (%1)").arg(Utf8(item));
    }
    return text;
}

// The sentence column's rows are as high as the sentence wrapped at the
// column's width: a tree view asks its delegate for a row's height without
// telling it the column's width, so the delegate asks the view.
class WrappingDelegate final : public QStyledItemDelegate {
  public:
    explicit WrappingDelegate(QTreeView* view) : QStyledItemDelegate(view), view_(view) {}

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        QStyleOptionViewItem wrapped = option;
        initStyleOption(&wrapped, index);
        const int width = view_->columnWidth(index.column());
        // The style's margins around an item's text, on both sides.
        const int margin =
            2 * (view_->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, &wrapped, view_) + 1);
        const QRect text = wrapped.fontMetrics.boundingRect(
            QRect(0, 0, std::max(1, width - margin), 1 << 20), Qt::TextWordWrap, wrapped.text);
        const QSize one = QStyledItemDelegate::sizeHint(option, index);
        return {width, std::max(one.height(),
                                text.height() + one.height() - wrapped.fontMetrics.height())};
    }

  private:
    QTreeView* view_;
};

} // namespace

FrmCheckCodeplug::FrmCheckCodeplug(CodeplugDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), list_(new QTreeWidget(this)),
      summary_(new QLabel(this)), correctAll_(new QPushButton(this)) {
    const AppContext& context = document_.context();
    setObjectName(QStringLiteral("FrmCheckCodeplug"));
    setWindowTitle(Text(context, msg::CheckWindowTitle));

    summary_->setObjectName(QStringLiteral("lblSummary"));
    summary_->setWordWrap(true);
    list_->setObjectName(QStringLiteral("lstFindings"));
    list_->setColumnCount(ColumnCount);
    list_->setHeaderLabels(
        {Text(context, msg::CheckColumnField), Text(context, msg::CheckColumnStored),
         Text(context, msg::CheckColumnEditor), Text(context, msg::CheckColumnFinding)});
    list_->setRootIsDecorated(false);
    list_->setAlternatingRowColors(true);
    list_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // The first three columns are as wide as their texts in this language
    // and font; the sentence takes the rest and wraps, so it is read whole
    // at any width and font size.
    list_->setWordWrap(true);
    list_->setTextElideMode(Qt::ElideNone);
    QHeaderView* header = list_->header();
    header->setStretchLastSection(true);
    for (int column : {FieldColumn, StoredColumn, EditorColumn}) {
        header->setSectionResizeMode(column, QHeaderView::ResizeToContents);
    }
    list_->setItemDelegateForColumn(FindingColumn, new WrappingDelegate(list_));
    // A narrower or wider sentence column gives its rows new heights.
    connect(header, &QHeaderView::sectionResized, this, [this](int column) {
        if (column == FindingColumn) {
            list_->doItemsLayout();
        }
    });
    const QFontMetrics metrics = list_->fontMetrics();
    list_->setMinimumSize(metrics.averageCharWidth() * 60, metrics.height() * 8);

    correctAll_->setObjectName(QStringLiteral("cmdCorrectAll"));
    correctAll_->setText(Text(context, msg::CheckCorrectAllButton));
    connect(correctAll_, &QPushButton::clicked, this, [this] {
        RunRoutine(this, QStringLiteral("cmdCorrectAll_Click"), [this] { CorrectAll(document_); });
    });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(summary_);
    layout->addWidget(list_, 1);
    QHBoxLayout* buttons = MakeCloseHelpButtons(this, context);
    // The check has no page of its own in the help file.
    if (auto* help = findChild<QPushButton*>(QStringLiteral("CommandHelp"))) {
        buttons->removeWidget(help);
        delete help;
    }
    buttons->insertWidget(0, correctAll_);
    layout->addLayout(buttons);

    // Whatever changes the record (an editor, Undo, Correct All, a read),
    // the list follows it.
    const auto show = [this] {
        RunRoutine(this, QStringLiteral("ShowFindings"), [this] { ShowFindings(); });
    };
    connect(&document_, &CodeplugDocument::featuresChanged, this, show);
    connect(&document_, &CodeplugDocument::channelsChanged, this, show);
    connect(&document_, &CodeplugDocument::allChannelsChanged, this, show);
    connect(&document_, &CodeplugDocument::recordReplaced, this, show);
    ShowFindings();
}

void FrmCheckCodeplug::ShowFindings() {
    const AppContext& context = document_.context();
    const std::vector<CheckFinding> findings = Findings(document_);
    list_->clear();
    QList<QTreeWidgetItem*> rows;
    rows.reserve(static_cast<qsizetype>(findings.size()));
    for (const CheckFinding& finding : findings) {
        auto* row = new QTreeWidgetItem;
        row->setText(FieldColumn, Utf8(finding.block + "." + finding.field));
        row->setText(StoredColumn, Utf8(finding.stored));
        row->setText(EditorColumn, EditorText(finding, context));
        const QString sentence = Utf8(CheckFindingText(finding, context.messages));
        row->setText(FindingColumn, sentence);
        row->setToolTip(FindingColumn, sentence);
        rows << row;
    }
    list_->addTopLevelItems(rows);
    summary_->setText(findings.empty() ? Text(context, msg::CheckNothingFound)
                                       : Format(context, msg::CheckFoundCount,
                                                {QString::number(findings.size())}));
    correctAll_->setEnabled(!findings.empty());
}

QSize FrmCheckCodeplug::sizeHint() const {
    // Wide enough at first for a sentence on one or two lines.
    const QFontMetrics metrics = fontMetrics();
    return {metrics.averageCharWidth() * 140, metrics.height() * 22};
}

bool CorrectAll(CodeplugDocument& document) {
    const BandContext band = document.context().state.Band;
    return document.change(Text(document.context(), msg::CheckCorrectAllStep),
                           [&band](CodeplugRecord& record) { FixCodeplug(record, band); });
}

bool CheckBeforeWrite(CodeplugDocument& document, QWidget* parent) {
    const AppContext& context = document.context();
    QStringList lines;
    int found = 0;
    for (const CheckFinding& finding : Findings(document)) {
        if (!GoesToRadio(finding)) {
            continue;
        }
        if (++found <= kMostListedBeforeWrite) {
            lines << Utf8(CheckFindingText(finding, context.messages));
        }
    }
    if (found == 0) {
        return true;
    }
    if (found > kMostListedBeforeWrite) {
        lines << Format(context, msg::CheckMoreFindings,
                        {QString::number(found - kMostListedBeforeWrite)});
    }
    const QString text = Text(context, msg::CheckBeforeWrite) + QStringLiteral("\n\n") +
                         lines.join(QLatin1Char('\n')) + QStringLiteral("\n\n") +
                         Text(context, msg::CheckBeforeWriteChoice);
    // The user is asked, not kept waiting: no busy cursor over the box.
    const bool busyCursor = QApplication::overrideCursor() != nullptr;
    if (busyCursor) {
        QApplication::changeOverrideCursor(Qt::ArrowCursor);
    }
    // Yes corrects first, the box's default; No writes as it is.
    const QMessageBox::StandardButton chosen =
        Ask(context, parent, text, QMessageBox::Warning,
            QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, {},
            {{QMessageBox::Yes, Text(context, msg::CheckCorrectFirst)},
             {QMessageBox::No, Text(context, msg::CheckWriteAnyway)}});
    if (busyCursor && QApplication::overrideCursor() != nullptr) {
        QApplication::changeOverrideCursor(Qt::BusyCursor);
    }
    if (chosen == QMessageBox::Yes) {
        CorrectAll(document);
        return true;
    }
    return chosen == QMessageBox::No;
}

} // namespace krv::ui
