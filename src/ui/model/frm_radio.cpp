#include "ui/model/frm_radio.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QVBoxLayout>

#include "core/lang/message_ids.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/routine_guard.h"
#include "ui/common/text_box_rules.h"
#include "ui/model/fm_preset_model.h"

namespace krv::ui {

// The editor laid over the current frequency cell. Enter writes the cell and
// moves on to the next preset.
class FmPresetDelegate final : public QStyledItemDelegate {
    Q_OBJECT
  public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QLineEdit* ActiveEditor() const { return editor_; }

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem&,
                          const QModelIndex&) const override {
        auto* editor = new QLineEdit(parent);
        editor->setObjectName(QStringLiteral("Text1"));
        editor->setAlignment(Qt::AlignCenter);
        ApplyTextBoxRules(editor, FrequencyCharacter);
        editor_ = editor;
        return editor;
    }

    void setEditorData(QWidget* editor, const QModelIndex& index) const override {
        // "#0.00000" is longer than anyone types; the box starts with the
        // significant part.
        QString text = index.data(Qt::EditRole).toString();
        if (text.size() >= 7) {
            text.truncate(6);
        }
        static_cast<QLineEdit*>(editor)->setText(text);
    }

    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override {
        // Passing through a cell is no edit: a stored value off the raster
        // stays as it is until someone types over it.
        auto* box = static_cast<QLineEdit*>(editor);
        if (box->isModified()) {
            model->setData(index, box->text(), Qt::EditRole);
        }
    }

  signals:
    void enterPressed();

  protected:
    bool eventFilter(QObject* object, QEvent* event) override {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = qobject_cast<QLineEdit*>(object);
                if (editor != nullptr) {
                    emit commitData(editor);
                    emit enterPressed();
                }
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

  private:
    mutable QPointer<QLineEdit> editor_;
};

namespace {

// Row heights and column widths in pixels, from the grid's 300 twips rows
// and its 1000 and 1700 twips columns.
constexpr int kRowHeight = 20;
constexpr int kNumberColumnWidth = 67;
constexpr int kFrequencyColumnWidth = 113;

} // namespace

FrmRadio::FrmRadio(AppContext& context, std::function<FeatureChannelsView*()> featureView,
                   QWidget* parent)
    : QWidget(parent), model_(new FmPresetModel(context, std::move(featureView), this)),
      delegate_(new FmPresetDelegate(this)), grid_(new QTableView(this)) {
    setObjectName(QStringLiteral("FrmRadio"));
    setWindowTitle(Text(context, msg::FmRadioTitle));

    grid_->setObjectName(QStringLiteral("MSFlexGrid1"));
    grid_->setModel(model_);
    grid_->setItemDelegateForColumn(1, delegate_);
    grid_->verticalHeader()->hide();
    grid_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid_->verticalHeader()->setDefaultSectionSize(kRowHeight);
    grid_->horizontalHeader()->setMinimumSectionSize(kNumberColumnWidth / 2);
    grid_->setColumnWidth(0, kNumberColumnWidth);
    grid_->setColumnWidth(1, kFrequencyColumnWidth);
    grid_->horizontalHeader()->setStretchLastSection(true);
    grid_->setSelectionMode(QAbstractItemView::SingleSelection);
    grid_->setSelectionBehavior(QAbstractItemView::SelectItems);
    // Entering a frequency cell, by click or by moving, opens its editor.
    grid_->setEditTriggers(QAbstractItemView::CurrentChanged | QAbstractItemView::SelectedClicked |
                           QAbstractItemView::DoubleClicked | QAbstractItemView::AnyKeyPressed);
    grid_->setTabKeyNavigation(false);
    grid_->setMinimumWidth(kNumberColumnWidth + kFrequencyColumnWidth + 24);
    grid_->setMinimumHeight(kRowHeight * 8);
    // The window opens tall enough to show all 20 presets.
    grid_->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    connect(delegate_, &FmPresetDelegate::enterPressed, this, [this] {
        RunRoutine(this, QStringLiteral("Text1_KeyPress"), [this] { MoveToNextRow(); });
    });

    auto* buttons = MakeCloseHelpButtons(this, context);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grid_, 1);
    layout->addLayout(buttons);
}

void FrmRadio::MoveToNextRow() {
    const QModelIndex current = grid_->currentIndex();
    const int next = current.isValid() ? (current.row() + 1) % kFmPresetCount : 0;
    grid_->setCurrentIndex(model_->index(next, 1));
}

void FrmRadio::CommitPendingEdit() {
    if (QLineEdit* editor = delegate_->ActiveEditor()) {
        emit delegate_->commitData(editor);
    }
}

} // namespace krv::ui

#include "frm_radio.moc"
