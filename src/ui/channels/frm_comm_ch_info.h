#pragma once
// The channel grid: the channel table with one row per channel, edited in
// place. Entering a cell opens its editor at once, after the entering rules
// have had their say: a channel is made by its receive frequency first, and
// a transmit tone follows a duplex choice. Rows without a channel are left
// out when the window opens. The grid asks the main window for what lies
// beyond it (the channel commands' menu, the channel edit window); the rows
// follow the document, so an undo or another window's change shows at once.

#include "ui/common/child_window.h"
#include "ui/document/codeplug_document.h"

#include <QWidget>

class QPushButton;
class QTableView;

namespace krv::ui {

class ChannelDelegate;
class ChannelGridView;
class ChannelTableModel;

class frmCommChInfo final : public QWidget, public PendingEditHolder {
    Q_OBJECT
  public:
    explicit frmCommChInfo(CodeplugDocument& document, QWidget* parent = nullptr);
    ~frmCommChInfo() override;

    // The channel of the current row (EditCell's row), 1-based.
    int CurrentChannel() const;
    // Makes the channel's row current (the edit window moved to it), showing
    // the row when it was left out.
    void SetCurrentChannel(int number);
    // The narrow window shows the number and the name; the wide one every
    // column, so the table can be edited like a spreadsheet.
    void SetAllColumnsVisible(bool visible);

    void CommitPendingEdit() override;
    // Before a channel command: the open editor writes and closes.
    void SetEditDisable();
    void ChangShowByLanguage();
    // The offset habit changed: the transmit column and its header follow.
    void ReShowAllTxFre();
    // Moves to the next row that is shown, wrapping once round the table.
    void GridNextLine();

    QTableView* grid() const;
    ChannelTableModel* model() const { return model_; }

  protected:
    void showEvent(QShowEvent* event) override;

  signals:
    // The current row changed: the channel commands follow its channel.
    void currentChannelChanged(int number);
    // The right button on a row: the channel commands' menu, at globalPos.
    void channelMenuRequested(const QPoint& globalPos);
    // Double click or Enter on the ">>" column, or the edit button.
    void editWindowRequested();

  private:
    void InitShowGrid();
    void LabelControls();
    void SetGridData();
    void EnterCell(const QModelIndex& current, const QModelIndex& previous);
    void EnterGridEdit(const QModelIndex& index, const QModelIndex& previous);
    void ShowRowsWithChannels(const QList<int>& numbers);
    void UpdateCaption();
    // The window's width for the columns it shows.
    void FitWidth();

    CodeplugDocument& document_;
    AppContext& context_;
    ChannelTableModel* model_;
    ChannelDelegate* delegate_;
    ChannelGridView* grid_;
    QPushButton* editButton_;
    bool gridReady_ = false;
    bool skipNextCheck_ = false;
    bool allColumns_ = false;
    bool shown_ = false;
};

} // namespace krv::ui
