#include "ui/channels/frm_ch_info_edit.h"

#include "core/channels/channel_update.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/decimal.h"
#include "core/model/lists.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/sized_list.h"
#include "ui/common/text_box_rules.h"
#include "ui/common/tone_texts.h"
#include "ui/document/codeplug_document.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStringListModel>
#include <QTimer>
#include <QVBoxLayout>
#include <cstdlib>

namespace krv::ui {
namespace {

constexpr int kFreqScale = 5; // frequency texts carry five decimals

// A name character: a digit or a letter (a letter is stored in capitals).
bool NameCharacter(char32_t c) {
    return (c >= U'0' && c <= U'9') || (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
}

// "000.00000": a typed frequency with every digit the field stores. A text
// that is not a number goes on as typed for the band check to correct.
QString PaddedFreq(const QString& text) {
    const auto units = ParseScaled(text.toStdString(), kFreqScale);
    if (!units || *units < 0) {
        return text;
    }
    return QString::fromStdString(FormatScaled(*units, kFreqScale, 5))
        .rightJustified(9, QLatin1Char('0'));
}

QString Latin1(const std::string& text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

QStringList Texts(const AppContext& context, std::initializer_list<int> ids) {
    QStringList texts;
    for (int id : ids) {
        texts << Text(context, id);
    }
    return texts;
}

// Shows the item at a stored position, the first item for one outside the list.
void ShowPosition(QComboBox* list, int position) {
    list->setCurrentIndex(position >= 0 && position < list->count() ? position : 0);
}

} // namespace

FrmCHInfoEdit::FrmCHInfoEdit(CodeplugDocument& document, int number, QWidget* parent)
    : QWidget(parent), document_(document), context_(document.context()), gridChannel_(number) {
    setObjectName(QStringLiteral("FrmCHInfoEdit"));
    setWindowTitle(Text(context_, msg::ChannelEditTitle));

    auto* grid = new QGridLayout;
    grid->setHorizontalSpacing(7); // the labels stand a little left of their fields
    int row = 0;
    auto label = [&](const char* name, const QString& text, QWidget* field) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        l->setBuddy(field);
        return l;
    };
    auto addLeft = [&](const char* name, const QString& text, QWidget* field) {
        QLabel* l = label(name, text, field);
        grid->addWidget(l, row, 0);
        grid->addWidget(field, row, 1);
        ++row;
        return l;
    };
    auto textBox = [&](const char* name, int length, CharacterRule rule) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QLatin1String(name));
        box->setMaxLength(length);
        ApplyTextBoxRules(box, std::move(rule));
        box->installEventFilter(this);
        return box;
    };
    // A list sized for characters does not measure its items; the others
    // are sized for them.
    auto list = [&](const char* name, int characters = 0) {
        QComboBox* combo = characters > 0 ? new SizedList(characters, this) : new QComboBox(this);
        combo->setObjectName(QLatin1String(name));
        MoveFocusOnEnter(combo);
        return combo;
    };

    channels_ = list("Combo1", 4);
    addLeft("Label1", Text(context_, msg::EditLabelChannel), channels_);
    rxFreq_ = textBox("Text1", 9, FrequencyCharacter);
    addLeft("Label2_0", Text(context_, msg::EditLabelRxFreq), rxFreq_);
    duplex_ = list("Combo4");
    addLeft("Label4", QStringLiteral("DUP"), duplex_);
    // A signed offset is typed with its direction when offsets are shown.
    txFreq_ = textBox("Text2", 9, [this](char32_t c) {
        return FrequencyCharacter(c) ||
               (context_.state.habits.UseOffsetFrequency && (c == U'+' || c == U'-'));
    });
    txLabel_ = addLeft("Label2_1", QString(), txFreq_);
    auto* nameRow = new QHBoxLayout;
    nameRow->setSpacing(2);
    for (std::size_t i = 0; i < name_.size(); ++i) {
        QLineEdit* box =
            textBox(QStringLiteral("Text3_%1").arg(i).toLatin1().constData(), 1, NameCharacter);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QLatin1Char('W')) + 12);
        box->setAlignment(Qt::AlignCenter);
        connect(box, &QLineEdit::textEdited, this, [this, box](const QString& text) {
            nameEdited_ = true;
            if (!text.isEmpty()) {
                box->setText(text.toUpper());
                FocusNextField(box); // the name is typed straight through the boxes
            }
        });
        name_[i] = box;
        nameRow->addWidget(box);
    }
    nameRow->addStretch(1);
    grid->addWidget(label("Label2_2", Text(context_, msg::EditLabelName), name_[0]), row, 0);
    grid->addLayout(nameRow, row, 1);

    row = 1;
    auto addRight = [&](const char* labelName, int text, QComboBox* field) {
        grid->addWidget(label(labelName, Text(context_, text), field), row, 2);
        grid->addWidget(field, row, 3);
        ++row;
    };
    // Sized for the longest tone ("D777N") instead of measuring 1075 items.
    rxTone_ = list("Combo2_0", 8);
    addRight("Label3_0", msg::EditLabelRxTone, rxTone_);
    txTone_ = list("Combo2_1", 8);
    addRight("Label3_1", msg::EditLabelTxTone, txTone_);
    power_ = list("Combo2_2");
    addRight("Label3_2", msg::EditLabelTxPower, power_);
    bandwidth_ = list("Combo2_5");
    addRight("Label3_5", msg::EditLabelBandwidth, bandwidth_);
    busyLock_ = list("Combo2_6");
    addRight("Label3_6", msg::EditLabelBusyLock, busyLock_);

    auto check = [&](const char* name, int text) {
        auto* box = new QCheckBox(Text(context_, text), this);
        box->setObjectName(QLatin1String(name));
        MoveFocusOnEnter(box);
        return box;
    };
    scanSkip_ = check("Check1_0", msg::EditCheckScanSkip);
    scramble_ = check("Check1_1", msg::EditCheckScramble);
    txInhibit_ = check("Check1_2", msg::EditCheckTxInhibit);
    whisper_ = check("Check1_5", msg::EditCheckWhisper);
    compander_ = check("Check1_6", msg::EditCheckCompander);
    auto* checks = new QGridLayout;
    QCheckBox* const order[] = {scanSkip_, scramble_, txInhibit_, whisper_, compander_};
    for (int i = 0; i < 5; ++i) {
        checks->addWidget(order[i], i / 3, i % 3);
    }

    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(checks);
    layout->addLayout(MakeCloseHelpButtons(this, context_));

    BuildLists();
    ReShowEditTxFre(context_.state.habits.UseOffsetFrequency);

    // Only the user's own choices and clicks are written; filling the
    // controls raises none of these.
    connect(channels_, &QComboBox::activated, this, [this] { SetGridEditData(false); });
    connect(duplex_, &QComboBox::activated, this,
            [this] { Apply(FieldDuplex, duplex_->currentText()); });
    const std::pair<QComboBox*, int> lists[] = {{rxTone_, FieldRxTone},
                                                {txTone_, FieldTxTone},
                                                {power_, FieldTxPower},
                                                {bandwidth_, FieldBandwidth},
                                                {busyLock_, FieldBusyLock}};
    for (const auto& [combo, field] : lists) {
        connect(combo, &QComboBox::activated, this,
                [this, field = field](int position) { Apply(field, QString::number(position)); });
    }
    const std::pair<QCheckBox*, int> boxes[] = {{scanSkip_, FieldScanSkip},
                                                {scramble_, FieldScramble},
                                                {txInhibit_, FieldTxInhibit},
                                                {whisper_, FieldWhisper},
                                                {compander_, FieldCompander}};
    for (const auto& [box, field] : boxes) {
        connect(box, &QCheckBox::clicked, this, [this, field = field](bool checked) {
            Apply(field, checked ? QStringLiteral("1") : QStringLiteral("0"));
        });
    }

    connect(&document_, &CodeplugDocument::channelsChanged, this,
            [this](const QList<int>& numbers) {
                if (numbers.contains(channel())) {
                    SetGridEditData(false);
                }
            });
    connect(&document_, &CodeplugDocument::allChannelsChanged, this,
            [this] { SetGridEditData(false); });
    connect(&document_, &CodeplugDocument::recordReplaced, this, [this] {
        BuildLists(); // another band may offer other channels
        SetGridEditData(true);
    });

    SetGridEditData(true);
}

int FrmCHInfoEdit::channel() const {
    return channels_->currentIndex() + 1;
}

void FrmCHInfoEdit::BuildLists() {
    const BandContext& band = context_.state.Band;
    // The numbers go in as one list, and the box is sized for three digits
    // instead of measuring every item.
    QStringList numbers;
    numbers.reserve(band.MaxChannelNumber());
    for (int n = 1; n <= band.MaxChannelNumber(); ++n) {
        numbers << QString::number(n);
    }
    channels_->clear();
    channels_->addItems(numbers);
    duplex_->clear();
    duplex_->addItems(band.IsFixedPlan() ? QStringList{QStringLiteral("Off"), QStringLiteral("+")}
                                         : QStringList{QStringLiteral("Off"), QStringLiteral("-"),
                                                       QStringLiteral("+")});
    if (rxTone_->count() == 0) {
        // Both tone lists show the same 1075 items: one model serves them.
        auto* model = new QStringListModel(ToneTexts(Text(context_, msg::EditOff)), this);
        rxTone_->setModel(model);
        txTone_->setModel(model);
        power_->addItems(
            Texts(context_, {msg::EditPowerLow, msg::EditPowerMiddle, msg::EditPowerHigh}));
        bandwidth_->addItems(Texts(context_, {msg::EditBandwidthWide, msg::EditBandwidthMiddle,
                                              msg::EditBandwidthNarrow}));
    }
}

void FrmCHInfoEdit::ShowChannel(int number) {
    gridChannel_ = number;
    SetGridEditData(true);
}

void FrmCHInfoEdit::SetGridEditData(bool gridChange) {
    if (gridChange) {
        channels_->setCurrentIndex(std::clamp(gridChannel_, 1, channels_->count()) - 1);
    } else if (gridChannel_ != channel()) {
        gridChannel_ = channel();
        emit channelChosen(gridChannel_);
    }
    WandToSave = false;
    FillChannel(channel());
    WandToSave = true;
}

void FrmCHInfoEdit::FillChannel(int number) {
    const CodeplugRecord& record = document_.record();
    const BandContext& band = context_.state.Band;
    const bool fixedPlan = band.IsFixedPlan();
    nameEdited_ = false;
    const int index = FindChannel(record, number);
    if (index < 0) {
        ClearFields();
        return;
    }
    const ChannelEntry& entry = record.Channels[static_cast<std::size_t>(index)];

    // The 80-channel band keeps its fixed plan: its frequencies are not typed,
    // and only its repeater channels have a direction.
    rxFreq_->setText(Latin1(DigitsToFreq(entry.RxFreq.Raw(), band, nullptr)));
    rxFreq_->setEnabled(!fixedPlan);
    duplex_->setEnabled(!fixedPlan || IsFixedPlanRepeater(number));
    duplex_->setCurrentIndex(duplex_->findText(Latin1(DuplexToText(entry.Duplex, band))));
    txFreq_->setEnabled(!fixedPlan);
    txFreq_->setText(Latin1(TxColumnText(entry.RxFreq.Raw(), entry.Offset.Raw(), entry.Duplex,
                                         context_.state.habits.UseOffsetFrequency, band, nullptr)));
    const std::string name = entry.Name.Trimmed();
    for (std::size_t i = 0; i < name_.size(); ++i) {
        name_[i]->setEnabled(true);
        name_[i]->setText(i < name.size() ? Latin1(name.substr(i, 1)) : QString());
    }

    // Channels 5 and 35 of the fixed plan carry no tones, and its bandwidth is fixed.
    const bool toneless = fixedPlan && (number == 5 || number == 35);
    rxTone_->setEnabled(!toneless);
    txTone_->setEnabled(!toneless);
    ShowPosition(rxTone_, entry.RxTone);
    ShowPosition(txTone_, entry.TxTone);
    power_->setEnabled(true);
    ShowPosition(power_, entry.TxPower);
    bandwidth_->setEnabled(!fixedPlan);
    ShowPosition(bandwidth_, entry.Bandwidth);

    // Busy lockout on a tone is offered only when the channel listens for one.
    // A stored value that needs a missing tone shows as its carrier form; the
    // codeplug is corrected when a value is next written, not by showing it.
    const int tone = entry.Reverse != 0 ? entry.TxTone : entry.RxTone;
    const int busyChoices = tone != 0 ? 3 : 2;
    busyLock_->clear();
    busyLock_->addItems(Texts(context_, {msg::EditOff, msg::BusyLockCarrier, msg::BusyLockTone})
                            .mid(0, busyChoices));
    busyLock_->setEnabled(true);
    ShowPosition(busyLock_, entry.BusyLock == 2 && busyChoices == 2 ? 1 : entry.BusyLock);

    const std::pair<QCheckBox*, int> boxes[] = {{scanSkip_, entry.ScanSkip},
                                                {scramble_, entry.Scramble},
                                                {txInhibit_, entry.TxInhibit},
                                                {whisper_, entry.Whisper},
                                                {compander_, entry.Compander}};
    for (const auto& [box, value] : boxes) {
        box->setEnabled(true);
        box->setChecked(CheckValue(value) == 1);
    }
    // Channels 22 and 23 of the fixed plan always transmit.
    txInhibit_->setEnabled(!(fixedPlan && (number == 22 || number == 23)));
}

void FrmCHInfoEdit::ClearFields() {
    // Only a receive frequency can be given to an empty channel, and not on
    // the 80-channel band, whose plan is fixed.
    rxFreq_->clear();
    rxFreq_->setEnabled(!context_.state.Band.IsFixedPlan());
    txFreq_->clear();
    txFreq_->setEnabled(false);
    for (QLineEdit* box : name_) {
        box->clear();
        box->setEnabled(false);
    }
    for (QComboBox* combo : {duplex_, rxTone_, txTone_, power_, bandwidth_, busyLock_}) {
        combo->setCurrentIndex(-1);
        combo->setEnabled(false);
    }
    for (QCheckBox* box : {scanSkip_, scramble_, txInhibit_, whisper_, compander_}) {
        box->setChecked(false);
        box->setEnabled(false);
    }
}

void FrmCHInfoEdit::Apply(int field, const QString& value) {
    if (!WandToSave) {
        return;
    }
    const int number = channel();
    document_.applyChannelValue(Format(context_, msg::StepEditChannel, {QString::number(number)}),
                                number, field, value);
    // Shows what was stored, also when the value was corrected or refused.
    SetGridEditData(false);
}

void FrmCHInfoEdit::CommitText1() {
    if (rxFreq_->isModified()) {
        rxFreq_->setModified(false);
        Apply(FieldRxFreq, PaddedFreq(rxFreq_->text()));
    }
}

void FrmCHInfoEdit::CommitText2() {
    if (txFreq_->isModified()) {
        txFreq_->setModified(false);
        Apply(FieldOffset, txFreq_->text());
    }
}

void FrmCHInfoEdit::CommitName() {
    if (!nameEdited_) {
        return;
    }
    nameEdited_ = false;
    QString name;
    for (QLineEdit* box : name_) {
        name += box->text().isEmpty() ? QStringLiteral(" ") : box->text().left(1);
    }
    Apply(FieldName, name);
}

void FrmCHInfoEdit::CommitPendingEdit() {
    CommitText1();
    CommitText2();
    CommitName();
}

bool FrmCHInfoEdit::IsNameBox(const QObject* object) const {
    return std::find(name_.begin(), name_.end(), object) != name_.end();
}

bool FrmCHInfoEdit::eventFilter(QObject* watched, QEvent* event) {
    auto* box = qobject_cast<QLineEdit*>(watched);
    if (box == nullptr) {
        return QWidget::eventFilter(watched, event);
    }
    auto commit = [this, box] {
        if (box == rxFreq_) {
            CommitText1();
        } else if (box == txFreq_) {
            CommitText2();
        } else {
            CommitName();
        }
    };
    switch (event->type()) {
    case QEvent::KeyPress: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Committing first lets a new channel's fields open before the
            // focus looks for the next one.
            commit();
            FocusNextField(box);
            return true;
        }
        break;
    }
    case QEvent::FocusIn:
        if (box == txFreq_ && box->text().isEmpty()) {
            // An empty transmit field starts from the receive frequency.
            box->setText(rxFreq_->text());
            box->setModified(true);
        }
        // After a click has placed the cursor, the whole text is selected.
        QTimer::singleShot(0, box, [box] { box->selectAll(); });
        break;
    case QEvent::FocusOut: {
        const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason == Qt::ActiveWindowFocusReason || reason == Qt::PopupFocusReason) {
            break; // the user looks elsewhere; the field keeps its text
        }
        // Moving between the name boxes is typing the name, not leaving it.
        if (IsNameBox(box) && IsNameBox(QApplication::focusWidget())) {
            break;
        }
        commit();
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FrmCHInfoEdit::ReShowEditTxFre(bool useOffsetFrequency) {
    txLabel_->setText(
        Text(context_, useOffsetFrequency ? msg::EditLabelOffset : msg::EditLabelTxFreq));
    const auto rx = ParseScaled(rxFreq_->text().toStdString(), kFreqScale);
    const auto tx = ParseScaled(txFreq_->text().toStdString(), kFreqScale);
    if (!rx || !tx) {
        return; // nothing to convert in an empty field
    }
    const bool modified = txFreq_->isModified();
    if (useOffsetFrequency) {
        txFreq_->setText(
            QString::fromStdString(FormatScaled(std::llabs(*tx - *rx), kFreqScale, 5)));
    } else {
        const QString direction = duplex_->currentText();
        const std::int64_t shown = direction == QStringLiteral("+")   ? *rx + *tx
                                   : direction == QStringLiteral("-") ? *rx - *tx
                                                                      : *rx;
        txFreq_->setText(PaddedFreq(QString::fromStdString(FormatScaled(shown, kFreqScale, 5))));
    }
    txFreq_->setModified(modified);
}

void FrmCHInfoEdit::closeEvent(QCloseEvent* event) {
    CommitPendingEdit(); // leaving the window commits the field being typed
    QWidget::closeEvent(event);
}

} // namespace krv::ui
