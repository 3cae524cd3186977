/*
 * Builds and runs the modal window that sets many channels of the working codeplug at once. A
 * range row sits above a stack of two views: the values view, with one group of inputs per batch
 * item, and the items view, with one box per item that shows or hides that item's group. The
 * constructor builds every control first, then fills the lists, then the texts, then the starting
 * values; built_ keeps UpdateEnabled idle until all the controls exist. Ticking an item box writes
 * its flag into the shared application state and saves the flags at once. Apply gathers the inputs
 * into one BatchSettings, runs ApplyBatch on it as a single document change, and shows the
 * settings again afterwards.
 */
#include "ui/channels/frm_ch_batch.h"

#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/shell/settings_files.h"
#include "ui/common/captions.h"
#include "ui/common/routine_guard.h"
#include "ui/common/text_box_rules.h"
#include "ui/common/tone_texts.h"
#include "ui/document/codeplug_document.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <chrono>
#include <random>

namespace krv::ui {
namespace {

// The items of lists 6..13, by message (the call list is filled from the
// codeplug's auto-dial memories instead).
const std::vector<int>& ListMessages(int item) {
    // Built on the first call and kept. Within each entry the order is the order of the list's
    // items, so an item's position is the number CollectSettings stores for that list.
    static const std::array<std::vector<int>, kBatchListCount> messages = {{
        {msg::EditPowerLow, msg::EditPowerMiddle, msg::EditPowerHigh},
        {msg::EditOff, msg::EditOptSignalOn},
        {msg::EditOff, msg::PttIdBegin, msg::PttIdEnd, msg::PttIdBeginAndEnd},
        {msg::EditBandwidthWide, msg::EditBandwidthMiddle, msg::EditBandwidthNarrow},
        {msg::EditOff, msg::BusyLockCarrier, msg::BusyLockTone, msg::BusyLockCarrierAndTone},
        {msg::ReverseModeReverse, msg::ReverseModeTalkaround},
        {},
        {msg::SignalRelationAnd, msg::SignalRelationOr},
    }};
    // item must be one of the list items; subtracting kFirstListItem makes the first of them read
    // entry 0, the power levels.
    return messages[static_cast<std::size_t>(item - kFirstListItem)];
}

// A values input that receives the focus with text selects all of it, so
// typing replaces the value.
class SelectOnFocus final : public QObject {
  public:
    // The filter is a child of the box it watches, so it is deleted with the box; AddInput can
    // create it with a bare new and keep no pointer to it.
    explicit SelectOnFocus(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            auto* box = static_cast<QLineEdit*>(watched);
            // After the click that gave the focus has placed the cursor.
            QTimer::singleShot(0, box, [box] {
                // An empty box keeps its cursor where the click put it.
                if (!box->text().isEmpty()) {
                    box->selectAll();
                }
            });
        }
        // The event is passed on and never swallowed, so the box still takes the focus as usual.
        return QObject::eventFilter(watched, event);
    }
};

// Texts cross between Qt and the core's std::string rules through Qt's UTF-8 conversions.
std::string Std(const QLineEdit* box) {
    return box->text().toStdString();
}
QString Q(const std::string& text) {
    return QString::fromStdString(text);
}

// Assumes the group's layout is a QGridLayout. BuildItemGroups gives one to every group below
// kFirstCheckItem, and only those groups are passed here.
QGridLayout* GridOf(QWidget* group) {
    return static_cast<QGridLayout*>(group->layout());
}

} // namespace

FrmCHBatch::FrmCHBatch(AppContext& context, CodeplugDocument& document, QWidget* parent)
    : QDialog(parent), context_(context), document_(document) {
    setObjectName(QStringLiteral("FrmCHBatch"));
    // Modal: the program's other windows take no input while this one is open.
    setModal(true);

    viewSwitch_ = new QPushButton(this);
    viewSwitch_->setObjectName(QStringLiteral("CommandView"));
    apply_ = new QPushButton(this);
    apply_->setObjectName(QStringLiteral("CommandApply"));
    close_ = new QPushButton(this);
    close_->setObjectName(QStringLiteral("CommandClose"));
    for (QPushButton* button : {viewSwitch_, apply_, close_}) {
        button->setAutoDefault(false); // Enter moves between the inputs instead
    }

    views_ = new QStackedWidget(this);
    views_->setObjectName(QStringLiteral("Views"));
    // The range row is built before the views. BuildValuesView also builds every item group, and
    // adding the values view first makes it index 0 and the items view index 1, the indexes that
    // SwitchView and ChangShowByLanguage use.
    QWidget* range = BuildRangeRow();
    views_->addWidget(BuildValuesView());
    views_->addWidget(BuildItemsView());

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(viewSwitch_);
    buttons->addStretch(1);
    buttons->addWidget(apply_);
    buttons->addWidget(close_);
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize); // shrinks as groups hide
    layout->addWidget(range);
    layout->addWidget(views_);
    layout->addLayout(buttons);

    connect(viewSwitch_, &QPushButton::clicked, this, [this] {
        RunRoutine(this, QStringLiteral("CommandView_Click"), [this] { SwitchView(); });
    });
    connect(apply_, &QPushButton::clicked, this, [this] {
        RunRoutine(this, QStringLiteral("CommandApply_Click"), [this] { CommandApply_Click(); });
    });
    // Close only rejects. Changes that Apply already made stay in the document, and nothing more
    // is written.
    connect(close_, &QPushButton::clicked, this, &QDialog::reject);

    // From here on, the switches' toggled signals reach UpdateEnabled. The setChecked calls made
    // while building fired before some of the controls it touches existed.
    built_ = true;
    // Opening: the values view first, then the lists, the texts, the data.
    itemsViewShown_ = false;
    // The lists come first, so the positions that ShowSettings selects from SetShowData fall on
    // existing items. InitShowList appends, so it runs only this once.
    InitShowList();
    ChangShowByLanguage();
    SetShowData();
}

// ----------------------------------------------------------------------------
// Building the window

QLineEdit* FrmCHBatch::AddInput(const char* name, const BatchInputRule& rule, TextRule onLeave,
                                TextRule onEdit) {
    auto* box = new QLineEdit(this);
    box->setObjectName(QLatin1String(name));
    box->setMaxLength(rule.MaxLength);
    const BatchKeys keys = rule.Keys;
    // The predicate accepts only characters below 0x80 that KeyAllowed finds in the rule's key
    // set.
    ApplyTextBoxRules(
        box, [keys](char32_t c) { return c < 0x80 && KeyAllowed(keys, static_cast<char>(c)); });
    MoveFocusOnEnter(box);
    new SelectOnFocus(box);
    // Sized to the longest allowed text plus two digits and 12 pixels of frame. With a MaxLength
    // of 8 and a '0' 7 pixels wide, the box is at most 7 × 10 + 12 = 82 pixels.
    box->setMaximumWidth(
        box->fontMetrics().horizontalAdvance(QLatin1Char('0')) * (rule.MaxLength + 2) + 12);
    // onLeave tidies the whole entry once editing ends, whether by Enter or by the box losing the
    // focus.
    if (onLeave) {
        connect(box, &QLineEdit::editingFinished, this, [box, onLeave] {
            const QString left = Q(onLeave(Std(box)));
            // The text is set back only when the rule changed it, since setText moves the cursor
            // to the end and clears the box's own undo.
            if (left != box->text()) {
                box->setText(left);
            }
        });
    }
    if (onEdit) {
        // textEdited fires for the user's typing but not for setText, so rewriting the box here
        // does not call the rule a second time.
        connect(box, &QLineEdit::textEdited, this, [box, onEdit] {
            const QString changed = Q(onEdit(Std(box)));
            if (changed != box->text()) {
                box->setText(changed);
            }
        });
    }
    return box;
}

FrmCHBatch::Direction FrmCHBatch::AddDirection(const char* name) {
    // Both buttons start with the dialog as parent; the grid each is added to moves it into its
    // group.
    Direction direction{new QRadioButton(this), new QRadioButton(this)};
    direction.up->setObjectName(QStringLiteral("Option%1Up").arg(QLatin1String(name)));
    direction.down->setObjectName(QStringLiteral("Option%1Down").arg(QLatin1String(name)));
    // Each pair gets its own exclusive group. Radio buttons that share a parent widget otherwise
    // exclude one another, and several pairs and modes sit in one group box.
    auto* group = new QButtonGroup(this);
    group->addButton(direction.up);
    group->addButton(direction.down);
    // Up is the starting direction until ShowSettings sets the stored one.
    direction.up->setChecked(true);
    return direction;
}

QLabel* FrmCHBatch::AddLabel(const char* name, QWidget* buddy) {
    auto* label = new QLabel(this);
    label->setObjectName(QLatin1String(name));
    // The buddy lets a shortcut in the label's text move the focus to its input.
    label->setBuddy(buddy);
    // Right-aligned against its input, as the window always laid them out.
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

QWidget* FrmCHBatch::BuildRangeRow() {
    auto* row = new QGroupBox(this);
    row->setObjectName(QStringLiteral("FrameRange"));
    rangeLabel_ = new QLabel(row);
    rangeLabel_->setObjectName(QStringLiteral("LabelRange"));
    allChannels_ = new QRadioButton(row);
    allChannels_->setObjectName(QStringLiteral("OptionAllChannels"));
    fromChannel_ = new QRadioButton(row);
    fromChannel_->setObjectName(QStringLiteral("OptionFromChannel"));
    // The same rule runs while typing and on leaving, so the channel number is kept in shape at
    // every keystroke.
    const TextRule channel = [](const std::string& t) { return NormaliseChannelNumber(t); };
    firstChannel_ = AddInput("TextFirstChannel", kChannelNumberRule, channel, channel);
    lastChannel_ = AddInput("TextLastChannel", kChannelNumberRule, channel, channel);
    toLabel_ = AddLabel("LabelToChannel", lastChannel_);
    clearOutside_ = new QCheckBox(row);
    clearOutside_->setObjectName(QStringLiteral("CheckClearOutside"));
    auto* layout = new QHBoxLayout(row);
    layout->addWidget(rangeLabel_);
    layout->addWidget(allChannels_);
    layout->addWidget(fromChannel_);
    layout->addWidget(firstChannel_);
    layout->addWidget(toLabel_);
    layout->addWidget(lastChannel_);
    layout->addSpacing(12);
    layout->addWidget(clearOutside_);
    layout->addStretch(1);
    // Set before the toggled connections below exist and before built_, so it does not start
    // UpdateEnabled.
    allChannels_->setChecked(true);
    for (QAbstractButton* button : {static_cast<QAbstractButton*>(allChannels_),
                                    static_cast<QAbstractButton*>(fromChannel_)}) {
        // Both buttons are connected. One change toggles both, and UpdateEnabled simply runs twice
        // with the same result.
        connect(button, &QAbstractButton::toggled, this, [this] { UpdateEnabled(); });
    }
    return row;
}

void FrmCHBatch::BuildItemGroups() {
    const BandContext& band = context_.state.Band;
    // The rule holds a reference to the band in the shared state, so it checks against the band in
    // force when an input is left, not the band at building time.
    const TextRule frequency = [&band](const std::string& t) {
        return NormaliseStartFrequency(t, band);
    };
    const TextRule step = [](const std::string& t) { return StepData(t); };
    const TextRule limitStep = [](const std::string& t) { return LimitStep(t); };
    const TextRule zero = [](const std::string& t) { return DefaultData(t, "0"); };
    for (int item = 0; item < kBatchItems; ++item) {
        // Items from kFirstCheckItem on are a single check box, which serves as its own group and
        // is shown or hidden like one.
        if (item >= kFirstCheckItem) {
            auto* box = new QCheckBox(this);
            box->setObjectName(QStringLiteral("CheckValue_%1").arg(item));
            checks_[static_cast<std::size_t>(item - kFirstCheckItem)] = box;
            groups_[static_cast<std::size_t>(item)] = box;
            continue;
        }
        QWidget* group = nullptr;
        // Items below kFirstListItem get a titled group box. List items get a bare widget with a
        // margin-free grid, so each label and list line up as one row.
        if (item < kFirstListItem) {
            auto* box = new QGroupBox(this);
            group = box;
            new QGridLayout(box);
        } else {
            group = new QWidget(this);
            auto* grid = new QGridLayout(group);
            grid->setContentsMargins(0, 0, 0, 0);
        }
        group->setObjectName(QStringLiteral("FrameItem_%1").arg(item));
        groups_[static_cast<std::size_t>(item)] = group;
    }

    // Item 0: receive frequencies.
    rxStart_ = AddInput("TextRxStart", kFrequencyRule, frequency);
    rxStep_ = AddInput("TextRxStep", kStepRule, step, limitStep);
    rxStartLabel_ = AddLabel("LabelRxStart", rxStart_);
    rxStepLabel_ = AddLabel("LabelRxStep", rxStep_);
    rxDirection_ = AddDirection("Rx");
    QGridLayout* grid = GridOf(groups_[BatchItemRxFreq]);
    grid->addWidget(rxStartLabel_, 0, 0);
    grid->addWidget(rxStart_, 0, 1);
    grid->addWidget(rxDirection_.up, 0, 2);
    grid->addWidget(rxStepLabel_, 1, 0);
    grid->addWidget(rxStep_, 1, 1);
    grid->addWidget(rxDirection_.down, 1, 2);

    // Item 1: transmit frequencies.
    txDefault_ = new QRadioButton(this);
    txDefault_->setObjectName(QStringLiteral("OptionTxDefault"));
    txOffsetMode_ = new QRadioButton(this);
    txOffsetMode_->setObjectName(QStringLiteral("OptionTxOffset"));
    txStartMode_ = new QRadioButton(this);
    txStartMode_->setObjectName(QStringLiteral("OptionTxStart"));
    auto* modes = new QButtonGroup(this);
    for (QRadioButton* mode : {txDefault_, txOffsetMode_, txStartMode_}) {
        modes->addButton(mode);
        connect(mode, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    }
    txDefault_->setChecked(true);
    // The offset has a rule for leaving only.
    offset_ =
        AddInput("TextOffset", kOffsetRule, [](const std::string& t) { return StepDataFree(t); });
    offsetPlus_ = new QRadioButton(this);
    offsetPlus_->setObjectName(QStringLiteral("OptionOffsetPlus"));
    offsetMinus_ = new QRadioButton(this);
    offsetMinus_->setObjectName(QStringLiteral("OptionOffsetMinus"));
    auto* signs = new QButtonGroup(this);
    signs->addButton(offsetPlus_);
    signs->addButton(offsetMinus_);
    offsetPlus_->setChecked(true);
    txStart_ = AddInput("TextTxStart", kFrequencyRule, frequency);
    txStep_ = AddInput("TextTxStep", kStepRule, step, limitStep);
    txStepLabel_ = AddLabel("LabelTxStep", txStep_);
    txDirection_ = AddDirection("Tx");
    grid = GridOf(groups_[BatchItemTxFreq]);
    grid->addWidget(txDefault_, 0, 0);
    grid->addWidget(txOffsetMode_, 1, 0);
    grid->addWidget(offset_, 1, 1);
    grid->addWidget(offsetPlus_, 1, 2);
    grid->addWidget(offsetMinus_, 1, 3);
    grid->addWidget(txStartMode_, 2, 0);
    grid->addWidget(txStart_, 2, 1);
    grid->addWidget(txDirection_.up, 2, 2);
    grid->addWidget(txStepLabel_, 3, 0);
    grid->addWidget(txStep_, 3, 1);
    grid->addWidget(txDirection_.down, 3, 2);

    // Items 2 and 3: decode and encode tones.
    const auto toneGroup = [&](int item, const char* name, QComboBox*& tone, QLabel*& toneLabel,
                               QLineEdit*& interval, QLabel*& intervalLabel, Direction& direction,
                               QCheckBox*& random) {
        tone = new QComboBox(this);
        tone->setObjectName(QStringLiteral("Combo%1Tone").arg(QLatin1String(name)));
        MoveFocusOnEnter(tone);
        toneLabel =
            AddLabel(qPrintable(QStringLiteral("Label%1Tone").arg(QLatin1String(name))), tone);
        interval = AddInput(qPrintable(QStringLiteral("Text%1Interval").arg(QLatin1String(name))),
                            kIntervalRule, zero);
        intervalLabel = AddLabel(
            qPrintable(QStringLiteral("Label%1Interval").arg(QLatin1String(name))), interval);
        direction = AddDirection(qPrintable(QStringLiteral("%1Tone").arg(QLatin1String(name))));
        random = new QCheckBox(this);
        random->setObjectName(QStringLiteral("Check%1Random").arg(QLatin1String(name)));
        connect(random, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
        QGridLayout* toneGrid = GridOf(groups_[static_cast<std::size_t>(item)]);
        toneGrid->addWidget(toneLabel, 0, 0);
        toneGrid->addWidget(tone, 0, 1);
        toneGrid->addWidget(direction.up, 0, 2);
        toneGrid->addWidget(random, 0, 3);
        toneGrid->addWidget(intervalLabel, 1, 0);
        toneGrid->addWidget(interval, 1, 1);
        toneGrid->addWidget(direction.down, 1, 2);
    };
    toneGroup(BatchItemRxTone, "Rx", rxTone_, rxToneLabel_, rxInterval_, rxIntervalLabel_,
              rxToneDirection_, rxRandom_);
    toneGroup(BatchItemTxTone, "Tx", txTone_, txToneLabel_, txInterval_, txIntervalLabel_,
              txToneDirection_, txRandom_);
    // Added to the encode group only, in the free cell beside direction down. While it is checked,
    // the encode tone inputs and its random box are closed.
    txDefaultTone_ = new QCheckBox(this);
    txDefaultTone_->setObjectName(QStringLiteral("CheckTxDefault"));
    txDefaultTone_->setChecked(true);
    connect(txDefaultTone_, &QCheckBox::toggled, this, [this] { UpdateEnabled(); });
    GridOf(groups_[BatchItemTxTone])->addWidget(txDefaultTone_, 1, 3);

    // Item 4: names.
    nameFixed_ = new QRadioButton(this);
    nameFixed_->setObjectName(QStringLiteral("OptionNameFixed"));
    nameNumber_ = new QRadioButton(this);
    nameNumber_->setObjectName(QStringLiteral("OptionNameNumber"));
    auto* nameModes = new QButtonGroup(this);
    nameModes->addButton(nameFixed_);
    nameModes->addButton(nameNumber_);
    nameFixed_->setChecked(true);
    connect(nameFixed_, &QRadioButton::toggled, this, [this] { UpdateEnabled(); });
    // A fixed name is taken as typed, within the rule's keys and length, with no tidying rule.
    nameText_ = AddInput("TextName", kNameTextRule, nullptr);
    nameStart_ = AddInput("TextNameStart", kNameNumberRule, zero);
    // The step is tidied against the start box's current text, read at the moment the step box is
    // left.
    nameStep_ = AddInput("TextNameStep", kNameNumberRule, [this](const std::string& t) {
        return NormaliseNumberStep(t, Std(nameStart_));
    });
    nameStepLabel_ = AddLabel("LabelNameStep", nameStep_);
    nameDirection_ = AddDirection("Name");
    grid = GridOf(groups_[BatchItemName]);
    grid->addWidget(nameFixed_, 0, 0);
    grid->addWidget(nameText_, 0, 1);
    grid->addWidget(nameDirection_.up, 0, 2);
    grid->addWidget(nameNumber_, 1, 0);
    grid->addWidget(nameStart_, 1, 1);
    grid->addWidget(nameDirection_.down, 1, 2);
    grid->addWidget(nameStepLabel_, 2, 0);
    grid->addWidget(nameStep_, 2, 1);

    // Item 5: ID codes, as long as the codeplug's ID codes are.
    idStart_ = AddInput("TextIdStart", StartIdRule(context_.codeplug.Working),
                        [](const std::string& t) { return NormaliseStartId(t); });
    // As with the name step, the interval is tidied against the start ID's text at the moment it
    // is left.
    idInterval_ = AddInput("TextIdInterval", kIdIntervalRule, [this](const std::string& t) {
        return NormaliseNumberStep(t, Std(idStart_));
    });
    idStartLabel_ = AddLabel("LabelIdStart", idStart_);
    idIntervalLabel_ = AddLabel("LabelIdInterval", idInterval_);
    idDirection_ = AddDirection("Id");
    grid = GridOf(groups_[BatchItemIdCode]);
    grid->addWidget(idStartLabel_, 0, 0);
    grid->addWidget(idStart_, 0, 1);
    grid->addWidget(idDirection_.up, 0, 2);
    grid->addWidget(idIntervalLabel_, 1, 0);
    grid->addWidget(idInterval_, 1, 1);
    grid->addWidget(idDirection_.down, 1, 2);

    // Items 6..13: one list each, labelled with the item's name.
    for (int item = kFirstListItem; item < kFirstCheckItem; ++item) {
        auto* list = new QComboBox(this);
        list->setObjectName(QStringLiteral("ComboList_%1").arg(item));
        MoveFocusOnEnter(list);
        lists_[static_cast<std::size_t>(item - kFirstListItem)] = list;
        QLabel* label = AddLabel(qPrintable(QStringLiteral("LabelList_%1").arg(item)), list);
        groupLabels_[static_cast<std::size_t>(item)] = label;
        grid = GridOf(groups_[static_cast<std::size_t>(item)]);
        grid->addWidget(label, 0, 0);
        grid->addWidget(list, 0, 1);
        // Each list has its own grid, so this fixed first-column width is what lines the lists up
        // one below another.
        grid->setColumnMinimumWidth(0, 150);
        grid->setColumnStretch(1, 1);
    }
}

QWidget* FrmCHBatch::BuildValuesView() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("FrameValues"));
    // Builds every item group before placing them: the first items go down the left, the lists and
    // check items down the right.
    BuildItemGroups();
    auto* left = new QVBoxLayout;
    for (int item = 0; item < kFirstListItem; ++item) {
        left->addWidget(groups_[static_cast<std::size_t>(item)]);
    }
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (int item = kFirstListItem; item < kBatchItems; ++item) {
        right->addWidget(groups_[static_cast<std::size_t>(item)]);
    }
    right->addStretch(1);
    auto* columns = new QHBoxLayout(view);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->addLayout(left);
    columns->addSpacing(12);
    columns->addLayout(right);
    return view;
}

QWidget* FrmCHBatch::BuildItemsView() {
    auto* view = new QWidget(this);
    view->setObjectName(QStringLiteral("FrameItems"));
    auto* grid = new QGridLayout(view);
    grid->setContentsMargins(0, 0, 0, 0);
    // shown counts only the visible boxes. They fill columns of 8 from the top, so the ninth
    // visible box (shown 8) goes to row 0 of column 1; hidden items take no slot.
    int shown = 0;
    for (int item = 0; item < kBatchItems; ++item) {
        auto* box = new QCheckBox(view);
        box->setObjectName(QStringLiteral("CheckItem_%1").arg(item));
        itemBoxes_[static_cast<std::size_t>(item)] = box;
        // Connected before SetShowData ticks the boxes from the stored flags, so those ticks also
        // run ItemSwitched.
        connect(box, &QCheckBox::toggled, this, [this, item](bool on) { ItemSwitched(item, on); });
        if (IsHiddenBatchItem(item)) {
            box->hide(); // switched only by a stored flag, or off by "select none"
            continue;
        }
        grid->addWidget(box, shown % 8, shown / 8);
        ++shown;
    }
    selectAll_ = new QPushButton(view);
    selectAll_->setObjectName(QStringLiteral("CommandSelectAll"));
    selectNone_ = new QPushButton(view);
    selectNone_->setObjectName(QStringLiteral("CommandSelectNone"));
    for (QPushButton* button : {selectAll_, selectNone_}) {
        button->setAutoDefault(false);
    }
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(selectAll_);
    buttons->addWidget(selectNone_);
    buttons->addStretch(1);
    // The select buttons sit below the eight box rows, spanning three columns, and the stretch
    // beneath them keeps everything at the top.
    grid->addLayout(buttons, 8, 0, 1, 3);
    grid->setRowStretch(9, 1);
    connect(selectAll_, &QPushButton::clicked, this, [this] { SelectAll(true); });
    connect(selectNone_, &QPushButton::clicked, this, [this] { SelectAll(false); });
    return view;
}

// ----------------------------------------------------------------------------
// The window's operations

void FrmCHBatch::InitShowList() {
    // ToneTexts is given the translated off text. The same list fills both tone choices, so a
    // position means the same tone in each.
    const QStringList& tones = ToneTexts(Text(context_, msg::EditOff));
    rxTone_->addItems(tones);
    txTone_->addItems(tones);
    // Kept so that CollectSettings and ShowSettings can turn a list position into a memory number
    // and back.
    callChoices_ = CallChoices(context_.codeplug.Working);
    for (int item = kFirstListItem; item < kFirstCheckItem; ++item) {
        QComboBox* list = lists_[static_cast<std::size_t>(item - kFirstListItem)];
        if (item == BatchItemCall) {
            for (int memory : callChoices_) {
                // Memory 0 is shown as the off text; any other memory is shown by its number.
                list->addItem(memory == 0 ? Text(context_, msg::ChannelListOff)
                                          : QString::number(memory));
            }
        } else {
            for (int message : ListMessages(item)) {
                list->addItem(Text(context_, message));
            }
        }
    }
}

// Reads every text of the window again from the current language; the list items stay as
// InitShowList filled them.
void FrmCHBatch::ChangShowByLanguage() {
    const auto text = [this](int id) { return Text(context_, id); };
    setWindowTitle(text(msg::BatchTitle));
    apply_->setText(text(msg::BatchApply));
    close_->setText(text(msg::BatchClose));
    selectAll_->setText(text(msg::BatchSelectAll));
    selectNone_->setText(text(msg::BatchSelectNone));
    // The switch names the view it would show next, and the stack is set to match itemsViewShown_.
    viewSwitch_->setText(text(itemsViewShown_ ? msg::BatchShowValues : msg::BatchShowItems));
    views_->setCurrentIndex(itemsViewShown_ ? 1 : 0);

    rangeLabel_->setText(text(msg::BatchRangeLabel));
    allChannels_->setText(text(msg::BatchAllChannels));
    fromChannel_->setText(text(msg::BatchFromChannel));
    toLabel_->setText(text(msg::BatchToChannel));
    clearOutside_->setText(text(msg::BatchClearOutsideRange));
    // Each item's name, BatchItemBase plus its number, labels its box in the items view and its
    // group title, list label or check box in the values view.
    for (int item = 0; item < kBatchItems; ++item) {
        itemBoxes_[static_cast<std::size_t>(item)]->setText(text(msg::BatchItemBase + item));
    }
    for (int item = 0; item < kFirstListItem; ++item) {
        // Only items below kFirstListItem are QGroupBox, as BuildItemGroups made them.
        static_cast<QGroupBox*>(groups_[static_cast<std::size_t>(item)])
            ->setTitle(text(msg::BatchItemBase + item));
    }
    for (int item = kFirstListItem; item < kFirstCheckItem; ++item) {
        groupLabels_[static_cast<std::size_t>(item)]->setText(text(msg::BatchItemBase + item));
    }
    for (int item = kFirstCheckItem; item < kBatchItems; ++item) {
        checks_[static_cast<std::size_t>(item - kFirstCheckItem)]->setText(
            text(msg::BatchItemBase + item));
    }
    for (const Direction& direction : {rxDirection_, txDirection_, rxToneDirection_,
                                       txToneDirection_, nameDirection_, idDirection_}) {
        direction.up->setText(text(msg::BatchUp));
        direction.down->setText(text(msg::BatchDown));
    }
    rxStartLabel_->setText(text(msg::BatchStartFrequency));
    rxStepLabel_->setText(text(msg::BatchRxStep));
    txDefault_->setText(text(msg::BatchDefault));
    txOffsetMode_->setText(text(msg::BatchOffset));
    txStartMode_->setText(text(msg::BatchStartFrequency));
    offsetPlus_->setText(text(msg::BatchOffsetPlus));
    offsetMinus_->setText(text(msg::BatchOffsetMinus));
    txStepLabel_->setText(text(msg::BatchTxStep));
    for (QLabel* label : {rxToneLabel_, txToneLabel_}) {
        label->setText(text(msg::BatchStartTone));
    }
    for (QLabel* label : {rxIntervalLabel_, txIntervalLabel_, idIntervalLabel_}) {
        label->setText(text(msg::BatchInterval));
    }
    rxRandom_->setText(text(msg::BatchRandom));
    txRandom_->setText(text(msg::BatchRandom));
    txDefaultTone_->setText(text(msg::BatchDefault));
    nameFixed_->setText(text(msg::BatchNameFixed));
    nameNumber_->setText(text(msg::BatchNameNumbered));
    nameStepLabel_->setText(text(msg::BatchNumberStep));
    idStartLabel_->setText(text(msg::BatchStartId));
}

void FrmCHBatch::SetShowData() {
    // Ticking a box stores its flag and rewrites BatchFun.ini, as every
    // switch does.
    const BatchFunBytes flags = context_.state.BatchFunFlags;
    for (int item = 0; item < kBatchItems; ++item) {
        // setChecked signals only a change, and every box starts clear. So only the items whose
        // flag is set run ItemSwitched here.
        itemBoxes_[static_cast<std::size_t>(item)]->setChecked(
            flags[static_cast<std::size_t>(item)] != 0);
    }
    // Needed for the items that are off: their boxes sent no signal, and their groups would
    // otherwise stay visible.
    ShowBatchFun();
    // The starting values come from the band and the item flags, not from an earlier run.
    ShowSettings(DefaultBatchSettings(context_.state.Band, context_.state.BatchFunFlags));
}

void FrmCHBatch::ShowBatchFun() {
    for (int item = 0; item < kBatchItems; ++item) {
        groups_[static_cast<std::size_t>(item)]->setVisible(
            context_.state.BatchFunFlags[static_cast<std::size_t>(item)] != 0);
    }
}

BatchSettings FrmCHBatch::CollectSettings() const {
    BatchSettings s;
    // The item switches travel with the settings as the state holds them now.
    s.Items = context_.state.BatchFunFlags;
    s.AllChannels = allChannels_->isChecked();
    s.FirstChannel = Std(firstChannel_);
    s.LastChannel = Std(lastChannel_);
    s.ClearOutside = clearOutside_->isChecked();
    s.RxStart = Std(rxStart_);
    s.RxStep = Std(rxStep_);
    s.RxDown = rxDirection_.down->isChecked();
    // When neither Offset nor Start is checked, the mode counts as Default.
    s.TxMode = txOffsetMode_->isChecked()  ? BatchTxMode::Offset
               : txStartMode_->isChecked() ? BatchTxMode::Start
                                           : BatchTxMode::Default;
    s.Offset = Std(offset_);
    s.OffsetMinus = offsetMinus_->isChecked();
    s.TxStart = Std(txStart_);
    s.TxStep = Std(txStep_);
    s.TxDown = txDirection_.down->isChecked();
    s.RxToneRandom = rxRandom_->isChecked();
    // An empty list's position of -1 is stored as 0, here and for the lists below.
    s.RxToneStart = std::max(rxTone_->currentIndex(), 0);
    s.RxToneInterval = Std(rxInterval_);
    s.RxToneDown = rxToneDirection_.down->isChecked();
    s.TxToneDefault = txDefaultTone_->isChecked();
    s.TxToneRandom = txRandom_->isChecked();
    s.TxToneStart = std::max(txTone_->currentIndex(), 0);
    s.TxToneInterval = Std(txInterval_);
    s.TxToneDown = txToneDirection_.down->isChecked();
    s.NameMode = nameNumber_->isChecked() ? BatchNameMode::Number : BatchNameMode::Fixed;
    s.NameText = Std(nameText_);
    s.NameStart = Std(nameStart_);
    s.NameStep = Std(nameStep_);
    s.NameDown = nameDirection_.down->isChecked();
    s.IdStart = Std(idStart_);
    s.IdInterval = Std(idInterval_);
    s.IdDown = idDirection_.down->isChecked();
    for (int item = kFirstListItem; item < kFirstCheckItem; ++item) {
        const int index =
            std::max(lists_[static_cast<std::size_t>(item - kFirstListItem)]->currentIndex(), 0);
        // The call list stores the memory number, not the position. With callChoices_ of {0, 3,
        // 7}, position 2 stores 7.
        s.List(item) =
            item == BatchItemCall ? callChoices_[static_cast<std::size_t>(index)] : index;
    }
    for (int item = kFirstCheckItem; item < kBatchItems; ++item) {
        s.Check(item) = checks_[static_cast<std::size_t>(item - kFirstCheckItem)]->isChecked();
    }
    return s;
}

void FrmCHBatch::ShowSettings(const BatchSettings& s) {
    (s.AllChannels ? allChannels_ : fromChannel_)->setChecked(true);
    firstChannel_->setText(Q(s.FirstChannel));
    lastChannel_->setText(Q(s.LastChannel));
    clearOutside_->setChecked(s.ClearOutside);
    rxStart_->setText(Q(s.RxStart));
    rxStep_->setText(Q(s.RxStep));
    (s.RxDown ? rxDirection_.down : rxDirection_.up)->setChecked(true);
    (s.TxMode == BatchTxMode::Offset  ? txOffsetMode_
     : s.TxMode == BatchTxMode::Start ? txStartMode_
                                      : txDefault_)
        ->setChecked(true);
    offset_->setText(Q(s.Offset));
    (s.OffsetMinus ? offsetMinus_ : offsetPlus_)->setChecked(true);
    txStart_->setText(Q(s.TxStart));
    txStep_->setText(Q(s.TxStep));
    (s.TxDown ? txDirection_.down : txDirection_.up)->setChecked(true);
    rxRandom_->setChecked(s.RxToneRandom);
    rxTone_->setCurrentIndex(s.RxToneStart);
    rxInterval_->setText(Q(s.RxToneInterval));
    (s.RxToneDown ? rxToneDirection_.down : rxToneDirection_.up)->setChecked(true);
    txDefaultTone_->setChecked(s.TxToneDefault);
    txRandom_->setChecked(s.TxToneRandom);
    txTone_->setCurrentIndex(s.TxToneStart);
    txInterval_->setText(Q(s.TxToneInterval));
    (s.TxToneDown ? txToneDirection_.down : txToneDirection_.up)->setChecked(true);
    (s.NameMode == BatchNameMode::Number ? nameNumber_ : nameFixed_)->setChecked(true);
    nameText_->setText(Q(s.NameText));
    nameStart_->setText(Q(s.NameStart));
    nameStep_->setText(Q(s.NameStep));
    (s.NameDown ? nameDirection_.down : nameDirection_.up)->setChecked(true);
    idStart_->setText(Q(s.IdStart));
    idInterval_->setText(Q(s.IdInterval));
    (s.IdDown ? idDirection_.down : idDirection_.up)->setChecked(true);
    for (int item = kFirstListItem; item < kFirstCheckItem; ++item) {
        int index = s.List(item);
        if (item == BatchItemCall) {
            // A stored memory is looked up among the current choices. With {0, 3, 7}, memory 7
            // selects position 2, while a memory 5 the codeplug no longer offers selects position
            // 0.
            const auto found = std::find(callChoices_.begin(), callChoices_.end(), index);
            index =
                found == callChoices_.end() ? 0 : static_cast<int>(found - callChoices_.begin());
        }
        lists_[static_cast<std::size_t>(item - kFirstListItem)]->setCurrentIndex(index);
    }
    for (int item = kFirstCheckItem; item < kBatchItems; ++item) {
        checks_[static_cast<std::size_t>(item - kFirstCheckItem)]->setChecked(s.Check(item));
    }
    // toggled fires only for switches that changed, so the enabling is brought up to date once
    // more for the whole set.
    UpdateEnabled();
}

// A disabled input keeps its text; it only cannot be used.
void FrmCHBatch::UpdateEnabled() {
    if (!built_) {
        return; // the choices being set up while the window is built
    }
    const bool range = fromChannel_->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(firstChannel_), static_cast<QWidget*>(lastChannel_),
          static_cast<QWidget*>(clearOutside_)}) {
        // The first and last channel and the clearing outside the range count only when a range is
        // chosen.
        control->setEnabled(range);
    }
    const bool offsetMode = txOffsetMode_->isChecked();
    const bool startMode = txStartMode_->isChecked();
    offset_->setEnabled(offsetMode);
    offsetPlus_->setEnabled(offsetMode);
    offsetMinus_->setEnabled(offsetMode);
    for (QWidget* control :
         {static_cast<QWidget*>(txStart_), static_cast<QWidget*>(txStep_),
          static_cast<QWidget*>(txDirection_.up), static_cast<QWidget*>(txDirection_.down)}) {
        control->setEnabled(startMode);
    }
    const bool numbered = nameNumber_->isChecked();
    for (QWidget* control :
         {static_cast<QWidget*>(nameStart_), static_cast<QWidget*>(nameStep_),
          static_cast<QWidget*>(nameDirection_.up), static_cast<QWidget*>(nameDirection_.down)}) {
        control->setEnabled(numbered);
    }
    const bool rxStepped = !rxRandom_->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(rxTone_), static_cast<QWidget*>(rxInterval_),
                             static_cast<QWidget*>(rxToneDirection_.up),
                             static_cast<QWidget*>(rxToneDirection_.down)}) {
        control->setEnabled(rxStepped);
    }
    // The encode tone's own inputs need the default box clear and random off. With default
    // checked, the random box and the stepped inputs are all closed, whatever random shows.
    const bool ownTone = !txDefaultTone_->isChecked();
    txRandom_->setEnabled(ownTone);
    const bool txStepped = ownTone && !txRandom_->isChecked();
    for (QWidget* control : {static_cast<QWidget*>(txTone_), static_cast<QWidget*>(txInterval_),
                             static_cast<QWidget*>(txToneDirection_.up),
                             static_cast<QWidget*>(txToneDirection_.down)}) {
        control->setEnabled(txStepped);
    }
}

void FrmCHBatch::ItemSwitched(int item, bool on) {
    // The indexes match, so item n's box writes flag n.
    context_.state.BatchFunFlags[static_cast<std::size_t>(item)] = on ? 1 : 0;
    groups_[static_cast<std::size_t>(item)]->setVisible(on);
    // An unwritable file costs only the switches' memory across runs.
    SaveBatchFunFlags(context_.state);
}

void FrmCHBatch::SelectAll(bool on) {
    // Each box that changes runs ItemSwitched, so the flags file is saved once per changed box.
    // Select none also clears the hidden items' boxes.
    for (int item = 0; item < kBatchItems; ++item) {
        if (on && IsHiddenBatchItem(item)) {
            continue; // those items are switched on only by a stored flag
        }
        itemBoxes_[static_cast<std::size_t>(item)]->setChecked(on);
    }
}

void FrmCHBatch::SwitchView() {
    // The stack and the switch's text follow the flag, the same way ChangShowByLanguage sets them.
    itemsViewShown_ = !itemsViewShown_;
    viewSwitch_->setText(
        Text(context_, itemsViewShown_ ? msg::BatchShowValues : msg::BatchShowItems));
    views_->setCurrentIndex(itemsViewShown_ ? 1 : 0);
}

void FrmCHBatch::CommandApply_Click() {
    // Gathered once, before the change, so the whole run works from one fixed set of values.
    BatchSettings settings = CollectSettings();
    // Random tones differ from one run to the next.
    std::mt19937 generator(
        static_cast<std::uint32_t>(std::chrono::steady_clock::now().time_since_epoch().count()));
    const BatchRandom random = [&generator] {
        // mt19937 yields 0 to 2^32 − 1, so dividing by 2^32 gives a value in [0, 1); for example,
        // 2147483648 gives 0.5.
        return static_cast<double>(generator()) / 4294967296.0;
    };
    // Copied, so the change function works with one fixed band however the state moves.
    const BandContext band = context_.state.Band;
    // All of the batch's edits to the record happen inside one document change, named by the step
    // text.
    document_.change(Text(context_, msg::StepBatchSetUp), [&](CodeplugRecord& record) {
        ChannelEditContext edit{record, band, false, nullptr, nullptr};
        // The random source is handed in with the settings, for the items whose tones are set to
        // random.
        ApplyBatch(edit, settings, random);
    });
    // The inputs the run checked again show what it used.
    ShowSettings(settings);
}

} // namespace krv::ui
