/*
 * Edits the channel grid in place and paints its cells from the model's roles. createEditor opens
 * a line box for receive, transmit and name cells and a list for the others, filters its keys
 * here, and remembers it with its index as the one open editor; destroyEditor forgets it.
 * setEditorData loads the cell, using and then dropping any transmit prefill, and sets the box's
 * modified flag only for a prefill or clears the list's chosen flag. setModelData writes only when
 * that flag is set, so commits from the view, CommitOpenEditor or Enter pass on only what was
 * typed, prefilled or chosen. paint reuses text layouts cached for the current font and device.
 */
#include "ui/channels/channel_delegate.h"

#include "ui/channels/channel_table_model.h"
#include "ui/common/text_box_rules.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QTextLayout>
#include <QValidator>

namespace krv::ui {
namespace {

// Maximum lengths createEditor sets on the frequency boxes (receive and transmit alike) and on the
// name box.
constexpr int kFrequencyBoxLength = 9;
constexpr int kNameBoxLength = 6;
// A list writes only after the user chose an item in it.
constexpr char kChosen[] = "userChose";

// The radio's display shows capitals and digits only: small letters become
// capitals as they are typed.
class NameValidator final : public QValidator {
  public:
    using QValidator::QValidator;
    // Accepts every input and only rewrites it, e.g. "ch1" becomes "CH1"; which characters may be
    // typed at all is left to ApplyTextBoxRules with NameCharacter.
    State validate(QString& input, int& /*pos*/) const override {
        input = input.toUpper();
        return Acceptable;
    }
};

// Small letters pass here so that NameValidator can turn them into capitals; anything else, spaces
// and punctuation included, gives false.
bool NameCharacter(char32_t character) {
    return (character >= U'0' && character <= U'9') || (character >= U'A' && character <= U'Z') ||
           (character >= U'a' && character <= U'z');
}

// Object names of the list editors; any column not listed, the bandwidth list among them, gets
// "Combo5".
const char* ListEditorName(int column) {
    switch (column) {
    case ColumnDuplex:
        return "Combo1_1";
    case ColumnRxTone:
    case ColumnTxTone:
        return "Combo1_0";
    case ColumnTxPower:
        return "Combo2";
    case ColumnScanSkip:
        return "Combo3";
    case ColumnOptSignal:
        return "Combo4";
    default:
        return "Combo5";
    }
}

// The main Return key and the keypad Enter key both count.
bool IsEnter(const QKeyEvent* key) {
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
}

// The channel commands' keys belong to a text box while it has the focus:
// Delete deletes text there, never a channel.
bool IsChannelCommandKey(const QKeyEvent* key) {
    // Delete is claimed only with no modifier, so Shift+Delete or Ctrl+Delete are not taken from
    // the shortcuts.
    if (key->key() == Qt::Key_Delete && key->modifiers() == Qt::NoModifier) {
        return true;
    }
    // The modifiers must be exactly Ctrl: Ctrl+Shift+C, for one, is not claimed.
    if (key->modifiers() != Qt::ControlModifier) {
        return false;
    }
    switch (key->key()) {
    case Qt::Key_X:
    case Qt::Key_C:
    case Qt::Key_V:
    case Qt::Key_I:
    case Qt::Key_U:
    case Qt::Key_D:
        return true;
    default:
        return false;
    }
}

} // namespace

// The model and state are held by reference and must outlive the delegate.
ChannelDelegate::ChannelDelegate(ChannelTableModel& model, const AppState& state, QObject* parent)
    : QStyledItemDelegate(parent), model_(model), state_(state) {}

void ChannelDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option,
                            const QModelIndex& index) const {
    // Disabled wins over active: a disabled cell uses the Disabled colours even in the active
    // window, and an enabled cell in an inactive window uses the Inactive ones.
    const QPalette::ColorGroup group = !(option.state & QStyle::State_Enabled) ? QPalette::Disabled
                                       : (option.state & QStyle::State_Active) ? QPalette::Normal
                                                                               : QPalette::Inactive;
    const bool selected = (option.state & QStyle::State_Selected) != 0;
    // The selection highlight replaces the model's ground, so a selected edit cell loses its grey.
    if (selected) {
        painter->fillRect(option.rect, option.palette.brush(group, QPalette::Highlight));
    } else if (const QVariant ground = model_.data(index, Qt::BackgroundRole); ground.isValid()) {
        painter->fillRect(option.rect, ground.value<QBrush>());
    }
    const QString text = model_.data(index, Qt::DisplayRole).toString();
    if (!text.isEmpty()) {
        QColor pen =
            option.palette.color(group, selected ? QPalette::HighlightedText : QPalette::Text);
        // On a selected cell the model's blue or red ink gives way to the highlighted-text colour.
        if (!selected) {
            if (const QVariant ink = model_.data(index, Qt::ForegroundRole); ink.isValid()) {
                pen = ink.value<QBrush>().color();
            }
        }
        painter->setPen(pen);
        const QStyle* style = option.widget != nullptr ? option.widget->style() : nullptr;
        // Inset on each side: the style's focus frame margin plus one pixel, or 2 pixels when
        // there is no widget whose style can be asked.
        const int margin =
            style != nullptr
                ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1
                : 2;
        const QRect room = option.rect.adjusted(margin, 0, -margin, 0);
        // The reference points into laidOut_, which a later LaidOut call may clear; it is used
        // only within this paint.
        const QTextLayout& laid = LaidOut(text, option.font, painter->device());
        const QTextLine line = laid.lineAt(0);
        // Example: a text 40 pixels wide in a 60-pixel room, with an advance also of 40, fits and
        // is drawn from room.x() + 10.
        if (line.naturalTextWidth() <= room.width() && line.height() <= room.height()) {
            // Centred on the text's advance, as the text drawing centres it.
            laid.draw(painter, QPointF(room.x() + (room.width() - line.horizontalAdvance()) / 2,
                                       room.y() + (room.height() - line.height()) / 2));
        } else {
            // Wider than its cell: clipped there, as the text drawing does.
            painter->drawText(room, Qt::AlignCenter | Qt::TextSingleLine, text);
        }
    }
    // The focus frame is drawn over the text, and only when there is a widget whose style can draw
    // it.
    if ((option.state & QStyle::State_HasFocus) != 0 && option.widget != nullptr) {
        QStyleOptionFocusRect focus;
        // Copies the base part of the item option (state, palette, rect and the rest) before the
        // focus flags are added.
        focus.QStyleOption::operator=(option);
        focus.rect = option.rect;
        focus.state |= QStyle::State_KeyboardFocusChange | QStyle::State_Item;
        focus.backgroundColor =
            option.palette.color(group, selected ? QPalette::Highlight : QPalette::Window);
        option.widget->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &focus, painter,
                                              option.widget);
    }
}

const QTextLayout& ChannelDelegate::LaidOut(const QString& text, const QFont& font,
                                            QPaintDevice* device) const {
    // A grid shows a few hundred texts at most; the bound only keeps a
    // window left open for long from growing.
    constexpr std::size_t kMostTexts = 4096;
    // Layouts are shaped for one font and device, so all are dropped when either changes, and also
    // once 4096 texts are held; the cache then refills from the texts painted next.
    if (font != laidOutFont_ || device != laidOutDevice_ || laidOut_.size() >= kMostTexts) {
        laidOut_.clear();
        laidOutFont_ = font;
        laidOutDevice_ = device;
    }
    // operator[] inserts an empty pointer for a new text, filled just below; the layout lives
    // behind the unique_ptr, so its address stays fixed as the map grows.
    std::unique_ptr<QTextLayout>& laid = laidOut_[text];
    if (laid == nullptr) {
        laid = std::make_unique<QTextLayout>(text, font, device);
        laid->setCacheEnabled(true); // keeps the shaped glyphs for drawing
        laid->beginLayout();
        laid->createLine();
        laid->endLayout();
    }
    return *laid;
}

QWidget* ChannelDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& /*option*/,
                                       const QModelIndex& index) const {
    const int column = index.column();
    QWidget* editor = nullptr;
    // Receive, transmit and name cells are typed into; every other editable column gets a list of
    // the model's items for it.
    if (column == ColumnRxFreq || column == ColumnTx || column == ColumnName) {
        auto* box = new QLineEdit(parent);
        box->setAlignment(Qt::AlignCenter);
        if (column == ColumnName) {
            box->setObjectName(QStringLiteral("Text2"));
            box->setMaxLength(kNameBoxLength);
            box->setValidator(new NameValidator(box));
            ApplyTextBoxRules(box, NameCharacter);
        } else {
            box->setObjectName(QStringLiteral("Text1"));
            box->setMaxLength(kFrequencyBoxLength);
            // A signed offset can be typed only where the column shows the offset.
            const bool signedOffset = column == ColumnTx && state_.habits.UseOffsetFrequency;
            ApplyTextBoxRules(box, [signedOffset](char32_t character) {
                return FrequencyCharacter(character) ||
                       (signedOffset && (character == U'+' || character == U'-'));
            });
        }
        editor = box;
    } else {
        auto* list = new QComboBox(parent);
        list->setObjectName(QLatin1String(ListEditorName(column)));
        // The items come from ListItems, so an item's position is the value the model stores for
        // these columns; duplex is matched by its text instead.
        list->addItems(model_.ListItems(column));
        list->setMaxVisibleItems(20);
        // activated fires on a user choice, even of the item already shown; the flag lets
        // setModelData tell it from a commit the view makes without one, and commitData writes the
        // choice at once.
        connect(list, &QComboBox::activated, this, [this, list] {
            list->setProperty(kChosen, true);
            // const_cast is needed because createEditor is const while commitData is a non-const
            // signal.
            emit const_cast<ChannelDelegate*>(this)->commitData(list);
        });
        editor = list;
    }
    // eventFilter applies its own key handling only to the editor tracked in editor_ and hands
    // anything else to the base filter.
    editor->installEventFilter(const_cast<ChannelDelegate*>(this));
    // One editor is tracked: a newer one replaces the older here, and QPointer turns null if the
    // widget is deleted elsewhere.
    editor_ = editor;
    editorIndex_ = index;
    return editor;
}

void ChannelDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
    // An older editor destroyed after a newer one opened must not clear the newer one's tracking.
    if (editor == editor_) {
        editor_ = nullptr;
        editorIndex_ = QPersistentModelIndex();
    }
    QStyledItemDelegate::destroyEditor(editor, index);
}

void ChannelDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    const QString text = index.data(Qt::EditRole).toString();
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // The prefill serves only an empty transmit cell and is dropped on any box load, used or
        // not, so it never reaches a later editor.
        const bool prefill = index.column() == ColumnTx && text.isEmpty() && !prefill_.isEmpty();
        box->setText(prefill ? prefill_ : text);
        prefill_.clear();
        // The prefilled transmit frequency is written when the box is left,
        // as if typed.
        box->setModified(prefill);
        // With all selected, the first key typed replaces the shown value.
        if (!box->text().isEmpty()) {
            box->selectAll();
        }
        return;
    }
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        // A text not in the list (-1) shows the first item; clearing the flag keeps this position
        // from being written.
        const int position = list->findText(text);
        list->setCurrentIndex(std::max(position, 0));
        list->setProperty(kChosen, false);
    }
}

void ChannelDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
    if (auto* box = qobject_cast<QLineEdit*>(editor)) {
        // Clearing the flag after the write means a second commit of the same edit, such as Enter
        // followed by leaving the box, writes once.
        if (box->isModified()) {
            box->setModified(false);
            model->setData(index, box->text(), Qt::EditRole);
        }
        return;
    }
    if (auto* list = qobject_cast<QComboBox*>(editor)) {
        if (!list->property(kChosen).toBool()) {
            return;
        }
        list->setProperty(kChosen, false);
        // Duplex goes to the model as its text ("Off", "-" or "+"), which the model passes on as
        // it is; the other lists go as the item's position, which the model stores as decimal
        // text.
        const QVariant value = index.column() == ColumnDuplex ? QVariant(list->currentText())
                                                              : QVariant(list->currentIndex());
        model->setData(index, value, Qt::EditRole);
    }
}

void ChannelDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                           const QModelIndex& /*index*/) const {
    // The editor covers the cell exactly.
    editor->setGeometry(option.rect);
}

void ChannelDelegate::CommitOpenEditor() {
    if (editor_ != nullptr) {
        // setModelData decides whether anything is written: an unchanged box or an unchosen list
        // writes nothing.
        emit commitData(editor_);
    }
}

void ChannelDelegate::ReloadOpenEditor() {
    if (editor_ == nullptr || !editorIndex_.isValid()) {
        return;
    }
    // A box the user has typed in keeps its text; a list is reloaded, which also clears its chosen
    // flag.
    if (auto* box = qobject_cast<QLineEdit*>(editor_.data()); box != nullptr && box->isModified()) {
        return;
    }
    setEditorData(editor_, editorIndex_);
}

bool ChannelDelegate::eventFilter(QObject* watched, QEvent* event) {
    auto* editor = qobject_cast<QWidget*>(watched);
    // Events of any object other than the open editor go to the base filter untouched.
    if (editor == nullptr || editor != editor_) {
        return QStyledItemDelegate::eventFilter(watched, event);
    }
    const int column = editorIndex_.column();
    if (event->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(event);
        // Accepting the override makes Qt deliver the key to the box as a key press instead of
        // firing the window's shortcut; returning false lets the event go on.
        if (qobject_cast<QLineEdit*>(editor) != nullptr && IsChannelCommandKey(key)) {
            key->accept();
            return false;
        }
    }
    if (event->type() == QEvent::KeyPress && IsEnter(static_cast<QKeyEvent*>(event))) {
        // emptyRx is read from the box's text before the commit.
        bool emptyRx = false;
        if (auto* box = qobject_cast<QLineEdit*>(editor)) {
            emptyRx = column == ColumnRxFreq && box->text().isEmpty();
            // Lists are not committed on Enter: they write only through activated.
            emit commitData(editor);
        }
        emit enterPressed(column, emptyRx);
        // Consuming Enter keeps the base filter from committing and closing the editor itself;
        // what follows is left to the receiver of enterPressed.
        return true;
    }
    return QStyledItemDelegate::eventFilter(watched, event);
}

} // namespace krv::ui
