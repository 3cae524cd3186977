#pragma once
// The grid's in-place editors: a frequency box (Text1), a name box (Text2)
// and the lists (Combo1_0 tones, Combo1_1 duplex, Combo2 to Combo5). They
// only filter keys and hand values on; the model writes them. A list writes
// only what the user chooses, never the value it was opened with, and a box
// only what was typed, so entering a cell never changes a channel.

#include "core/shell/app_state.h"

#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextLayout>
#include <memory>
#include <unordered_map>

namespace krv::ui {

class ChannelTableModel;

class ChannelDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    ChannelDelegate(ChannelTableModel& model, const AppState& state, QObject* parent = nullptr);

    // A cell is one line of centred text on its ground, drawn directly: the
    // style's item drawing lays each cell's text out anew, which costs more
    // than the rest of the window when a screenful of cells is painted.
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void destroyEditor(QWidget* editor, const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                              const QModelIndex& index) const override;

    // The editor open now, if any.
    QWidget* OpenEditor() const { return editor_; }
    // The next transmit editor starts from this text instead of the empty
    // cell: a transmit frequency typed after a new receive frequency starts
    // from it.
    void SetTransmitPrefill(const QString& text) { prefill_ = text; }
    // Writes what the open editor holds, when the user changed it.
    void CommitOpenEditor();
    // Shows the cell's value in the open editor again, unless the user is
    // changing it.
    void ReloadOpenEditor();

  signals:
    // Enter in an editor, after a frequency or name was written; emptyRx
    // when it was the receive box and it is empty.
    void enterPressed(int column, bool emptyRx);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The text laid out once in font: a grid shows the same texts over and
    // over (">>", the tone, power and bandwidth texts), and on every repaint.
    const QTextLayout& LaidOut(const QString& text, const QFont& font, QPaintDevice* device) const;

    ChannelTableModel& model_;
    const AppState& state_;
    mutable QPointer<QWidget> editor_;
    mutable QPersistentModelIndex editorIndex_;
    mutable QString prefill_;
    mutable std::unordered_map<QString, std::unique_ptr<QTextLayout>> laidOut_;
    mutable QFont laidOutFont_;
    mutable const QPaintDevice* laidOutDevice_ = nullptr;
};

} // namespace krv::ui
