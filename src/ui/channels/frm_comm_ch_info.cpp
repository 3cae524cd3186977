#include "ui/channels/frm_comm_ch_info.h"

#include "core/lang/message_ids.h"
#include "ui/channels/channel_delegate.h"
#include "ui/channels/channel_table_model.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/filled_grid_view.h"
#include "ui/common/routine_guard.h"

#include <QHBoxLayout>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>
#include <algorithm>

namespace krv::ui {
namespace {

// Sizes in pixels (the window was laid out in twips, 15 to a pixel).
constexpr int kNumberColumnWidth = 740 / 15;
constexpr int kNameColumnWidth = 1500 / 15;
constexpr int kValueColumnWidth = 80;
constexpr int kRowHeight = 22;
constexpr int kHeaderHeight = 500 / 15;
constexpr QSize kNarrowSize(4000 / 15, 6200 / 15);

// The column header keeps one height: the table asks for its size each time
// it lays itself out, and measuring every header text for it cost more than
// the rest of opening the window.
class ChannelHeader final : public QHeaderView {
  public:
    explicit ChannelHeader(QWidget* parent) : QHeaderView(Qt::Horizontal, parent) {
        // As the table's own header.
        setSectionsClickable(true);
        setHighlightSections(true);
    }
    QSize sizeHint() const override { return {length(), kHeaderHeight}; }
};

// The width a column's header text needs, measured once per text.
int HeaderTextWidth(const QHeaderView* header, int column) {
    static QHash<QString, int> widths;
    const QString text = header->model()->headerData(column, Qt::Horizontal).toString();
    auto found = widths.find(text);
    if (found == widths.end()) {
        found = widths.insert(text, header->sectionSizeHint(column));
    }
    return *found;
}

} // namespace

// The table with the grid's own handling of Enter, the right button and
// cell entry.
class ChannelGridView final : public FilledGridView {
    Q_OBJECT
  public:
    using FilledGridView::FilledGridView;
    std::function<void(const QModelIndex&, const QModelIndex&)> onCellEntered;

    void CloseEditor(QWidget* editor) {
        if (editor != nullptr) {
            closeEditor(editor, QAbstractItemDelegate::NoHint);
        }
    }

  signals:
    void enterPressed();
    void menuRequested(const QPoint& globalPos);

  protected:
    void currentChanged(const QModelIndex& current, const QModelIndex& previous) override {
        QTableView::currentChanged(current, previous); // the old cell's editor writes and closes
        if (onCellEntered && current.isValid()) {
            onCellEntered(current, previous);
        }
    }
    void keyPressEvent(QKeyEvent* event) override {
        if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
            emit enterPressed();
            return;
        }
        QTableView::keyPressEvent(event);
    }
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() != Qt::RightButton) {
            // A click on the current cell enters it again: its editor may
            // have closed when the focus left the grid.
            const QModelIndex before = currentIndex();
            QTableView::mousePressEvent(event);
            if (before.isValid() && currentIndex() == before &&
                indexAt(event->position().toPoint()) == before && onCellEntered) {
                onCellEntered(before, before);
            }
            return;
        }
        event->accept();
        const QModelIndex index = indexAt(event->position().toPoint());
        if (!index.isValid()) {
            return;
        }
        setFocus(Qt::MouseFocusReason);
        setCurrentIndex(index);
        emit menuRequested(event->globalPosition().toPoint());
    }
};

frmCommChInfo::frmCommChInfo(CodeplugDocument& document, QWidget* parent)
    : QWidget(parent), document_(document), context_(document.context()),
      model_(new ChannelTableModel(document, this)),
      delegate_(new ChannelDelegate(*model_, context_.state, this)),
      grid_(new ChannelGridView(this)), editButton_(new QPushButton(this)) {
    setObjectName(QStringLiteral("frmCommChInfo"));
    RunRoutine(this, QStringLiteral("frmCommChInfo_Form_Load"), [this] {
        InitShowGrid();
        LabelControls(); // the model labelled itself when it was made
        SetGridData();
    });

    grid_->onCellEntered = [this](const QModelIndex& current, const QModelIndex& previous) {
        EnterCell(current, previous);
    };
    connect(grid_, &ChannelGridView::enterPressed, this, [this] {
        const QModelIndex current = grid_->currentIndex();
        if (current.column() == ColumnEdit) {
            emit editWindowRequested();
        } else {
            EnterGridEdit(current, {});
        }
    });
    connect(grid_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (index.column() == ColumnEdit) {
            emit editWindowRequested();
        }
    });
    connect(grid_, &ChannelGridView::menuRequested, this, &frmCommChInfo::channelMenuRequested);
    connect(delegate_, &ChannelDelegate::enterPressed, this,
            [this](int /*column*/, bool /*emptyRx*/) {
                // An empty receive box and any other cell alike go on to the next row.
                RunRoutine(this, QStringLiteral("rmCommChInfo_Text1_KeyPress"),
                           [this] { GridNextLine(); });
            });
    connect(editButton_, &QPushButton::clicked, this, [this] {
        CommitPendingEdit();
        emit editWindowRequested();
    });

    // Rows follow the document: a row that receives a channel is shown, and
    // the open editor shows what the row holds now.
    connect(&document_, &CodeplugDocument::channelsChanged, this,
            &frmCommChInfo::ShowRowsWithChannels);
    connect(&document_, &CodeplugDocument::allChannelsChanged, this, [this] {
        QList<int> all;
        for (int row = 0; row < model_->rowCount(); ++row) {
            all << ChannelTableModel::ChannelOfRow(row);
        }
        ShowRowsWithChannels(all);
    });
    connect(&document_, &CodeplugDocument::recordReplaced, this, [this] { SetGridData(); });
    connect(model_, &QAbstractItemModel::dataChanged, this,
            [this](const QModelIndex& topLeft, const QModelIndex& bottomRight) {
                const int row = grid_->currentIndex().row();
                if (row >= topLeft.row() && row <= bottomRight.row()) {
                    delegate_->ReloadOpenEditor();
                    emit currentChannelChanged(CurrentChannel());
                }
            });

    auto* buttons = MakeCloseHelpButtons(this, context_);
    buttons->insertWidget(0, editButton_);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
    resize(kNarrowSize);

    // The cursor starts on the first channel's name.
    gridReady_ = true;
    for (int row = 0; row < model_->rowCount(); ++row) {
        if (!grid_->isRowHidden(row)) {
            grid_->setCurrentIndex(model_->index(row, ColumnName));
            break;
        }
    }
    UpdateCaption();
}

frmCommChInfo::~frmCommChInfo() {
    // The table goes first, while the delegate and the model are still
    // there: closing its editor writes a pending edit into the document,
    // and nothing here may follow that any more.
    grid_->onCellEntered = nullptr;
    document_.disconnect(this);
    model_->disconnect(this);
    disconnect();
    delete grid_;
}

QTableView* frmCommChInfo::grid() const {
    return grid_;
}

void frmCommChInfo::InitShowGrid() {
    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setHorizontalHeader(new ChannelHeader(grid_));
    // The row header is hidden before the rows arrive: a shown one measures
    // every row's number for its width each time the table lays itself out.
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->setModel(model_);
    grid_->setItemDelegate(delegate_);
    grid_->horizontalHeader()->setFixedHeight(kHeaderHeight);
    grid_->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    grid_->setContextMenuPolicy(Qt::NoContextMenu);
    grid_->setTabKeyNavigation(false);
    // The editor opens when a cell is entered, after the entering rules.
    grid_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    grid_->setWordWrap(false);
    for (int column = 0; column < ChannelColumnCount; ++column) {
        grid_->setColumnWidth(column, kValueColumnWidth);
    }
    grid_->setColumnWidth(ColumnNumber, kNumberColumnWidth);
    grid_->setColumnWidth(ColumnName, kNameColumnWidth);
    grid_->setColumnWidth(ColumnRxTone, kValueColumnWidth);
    grid_->setColumnWidth(ColumnEdit, kNumberColumnWidth);
    SetAllColumnsVisible(false);
}

void frmCommChInfo::SetAllColumnsVisible(bool visible) {
    allColumns_ = visible;
    for (int column = 0; column < ChannelColumnCount; ++column) {
        grid_->setColumnHidden(column, !visible && column != ColumnNumber && column != ColumnName);
    }
    FitWidth();
}

void frmCommChInfo::FitWidth() {
    int gridWidth = 2 * grid_->frameWidth() + 24; // the frame and the scroll bar
    for (int column = 0; column < ChannelColumnCount; ++column) {
        if (!grid_->isColumnHidden(column)) {
            // A header is read whole in the wide window.
            if (allColumns_ && column != ColumnNumber && column != ColumnEdit) {
                grid_->setColumnWidth(column,
                                      std::max(kValueColumnWidth,
                                               HeaderTextWidth(grid_->horizontalHeader(), column)));
            }
            gridWidth += grid_->columnWidth(column);
        }
    }
    const int wanted = allColumns_ ? gridWidth + 24 : kNarrowSize.width();
    auto* frame = qobject_cast<QMdiSubWindow*>(parentWidget());
    if (frame == nullptr) {
        resize(wanted, std::max(height(), kNarrowSize.height()));
        return;
    }
    // Inside the main window: as wide as the columns need and the client
    // area allows, and tall enough for the rows the narrow window shows.
    const int decoration = frame->width() - width();
    int frameWidth = wanted + decoration;
    if (const QWidget* area = frame->parentWidget()) {
        frameWidth = std::min(frameWidth, std::max(area->width() - frame->x(), 200));
    }
    frame->resize(frameWidth,
                  std::max(frame->height(), kNarrowSize.height() + frame->height() - height()));
    // The table starts at its first column, wherever the narrow one scrolled.
    grid_->horizontalScrollBar()->setValue(0);
}

void frmCommChInfo::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!shown_) {
        shown_ = true;
        // The main window places and cascades its windows once they are
        // shown; the width follows after that.
        QTimer::singleShot(0, this, [this] { FitWidth(); });
    }
}

void frmCommChInfo::ChangShowByLanguage() {
    model_->Relabel();
    LabelControls();
}

void frmCommChInfo::LabelControls() {
    editButton_->setObjectName(QStringLiteral("CommandCHInfoEdit"));
    editButton_->setText(Text(context_, msg::GridEditButton));
    SetCloseHelpCaptions(this, context_);
    UpdateCaption();
}

void frmCommChInfo::ReShowAllTxFre() {
    model_->Relabel();
}

void frmCommChInfo::SetGridData() {
    for (int row = 0; row < model_->rowCount(); ++row) {
        grid_->setRowHidden(row, !model_->RowHasChannel(row));
    }
}

void frmCommChInfo::ShowRowsWithChannels(const QList<int>& numbers) {
    for (const int number : numbers) {
        const int row = ChannelTableModel::RowOfChannel(number);
        if (model_->RowHasChannel(row)) {
            grid_->setRowHidden(row, false);
        }
    }
}

int frmCommChInfo::CurrentChannel() const {
    const QModelIndex current = grid_->currentIndex();
    return current.isValid() ? ChannelTableModel::ChannelOfRow(current.row()) : 1;
}

void frmCommChInfo::SetCurrentChannel(int number) {
    const int row = ChannelTableModel::RowOfChannel(number);
    if (row < 0 || row >= model_->rowCount() || row == grid_->currentIndex().row()) {
        return;
    }
    if (model_->RowHasChannel(row)) {
        grid_->setRowHidden(row, false);
    }
    const int column =
        grid_->currentIndex().isValid() ? grid_->currentIndex().column() : ColumnName;
    grid_->setCurrentIndex(model_->index(row, column));
}

void frmCommChInfo::UpdateCaption() {
    setWindowTitle(Text(context_, msg::GridTitlePrefix) + QLatin1Char(' ') +
                   QString::number(CurrentChannel()) + QLatin1Char(']'));
}

void frmCommChInfo::EnterCell(const QModelIndex& current, const QModelIndex& previous) {
    if (!gridReady_) {
        return;
    }
    UpdateCaption();
    if (current.row() != previous.row()) {
        emit currentChannelChanged(CurrentChannel());
    }
    const int row = current.row();
    const int column = current.column();
    if (skipNextCheck_) {
        skipNextCheck_ = false;
    } else if (column >= ColumnDuplex && column <= ColumnBandwidth && !model_->RowHasChannel(row)) {
        // A channel begins with its receive frequency.
        skipNextCheck_ = true;
        grid_->setCurrentIndex(model_->index(row, ColumnRxFreq));
        return;
    } else if (column == ColumnTxTone &&
               model_->index(row, ColumnDuplex).data().toString().isEmpty()) {
        skipNextCheck_ = true;
        grid_->setCurrentIndex(model_->index(row, ColumnTx));
        return;
    }
    EnterGridEdit(current, previous);
}

void frmCommChInfo::EnterGridEdit(const QModelIndex& index, const QModelIndex& previous) {
    if (!index.isValid() || !model_->HasEditor(index.row(), index.column()) ||
        grid_->isColumnHidden(index.column())) {
        grid_->setFocus();
        return;
    }
    if (index.column() == ColumnTx && previous.isValid() && previous.row() == index.row() &&
        previous.column() == ColumnRxFreq) {
        delegate_->SetTransmitPrefill(model_->index(index.row(), ColumnRxFreq).data().toString());
    }
    grid_->edit(index);
    if (QWidget* editor = delegate_->OpenEditor()) {
        editor->setFocus();
    }
}

void frmCommChInfo::GridNextLine() {
    const QModelIndex current = grid_->currentIndex();
    const int rows = model_->rowCount();
    if (!current.isValid() || rows == 0) {
        return;
    }
    // One full cycle at most: with no row shown the cursor stays.
    for (int step = 1; step <= rows; ++step) {
        const int row = (current.row() + step) % rows;
        if (!grid_->isRowHidden(row)) {
            if (row == current.row()) {
                EnterGridEdit(current, {});
            } else {
                grid_->setCurrentIndex(model_->index(row, current.column()));
            }
            return;
        }
    }
}

void frmCommChInfo::CommitPendingEdit() {
    delegate_->CommitOpenEditor();
}

void frmCommChInfo::SetEditDisable() {
    CommitPendingEdit();
    grid_->CloseEditor(delegate_->OpenEditor());
    grid_->setFocus();
}

} // namespace krv::ui

#include "frm_comm_ch_info.moc"
