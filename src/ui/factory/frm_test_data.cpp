/*
 * Edits the factory test-data bytes in a dialog that works on buffer_, a copy taken from the
 * context at construction. The constructor lays out one label and one digit-only box per shown
 * byte, six rows to a column pair, and normalises each box whenever its text changes. ShowBuffer
 * copies the buffer into the boxes and TakeBoxes copies the boxes back. Load reads a .ted file
 * into the buffer and redraws; Save takes the boxes and then writes the buffer; OK takes the boxes
 * and stores the buffer. Within this window, only OK assigns context_.factory.TestData.
 */
#include "ui/factory/frm_test_data.h"

#include "core/lang/message_ids.h"
#include "core/shell/settings_files.h"
#include "io/program_folder.h"
#include "ui/common/captions.h"
#include "ui/common/dialog_buttons.h"
#include "ui/common/message_boxes.h"
#include "ui/common/routine_guard.h"
#include "ui/common/text_box_rules.h"

#include <QDialogButtonBox>
#include <QEvent>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace krv::ui {
namespace {

// The window's captions are its own, in the two languages; they are not in
// the language files.
struct Captions {
    const char* title;
    const char* load;
    const char* save;
    const char* filter;
};
// The "&" marks the Alt shortcut letter. chinese_ picks one of the two tables once, and every
// caption comes from that table.
constexpr Captions kEnglish{"Test Data", "&Load", "&Save", "Test Data File"};
constexpr Captions kChinese{"测试数据", "加载(&L)", "保存(&S)", "测试数据文件"};

// What each shown byte adjusts.
constexpr const char* kByteLabels[factory::kShownTestBytes] = {
    "Freq",         "PowerH",    "PowerM",     "PowerL",      "发射音频频偏", "DTMF 频偏",
    "单音1.5K频偏", "D017N频偏", "67.0Hz频偏", "136.5Hz频偏", "254.1Hz频偏"};

// Only digits can be typed, so no sign or point ever reaches a box. With three characters at most,
// "999" is the largest typed value, and normalising cuts it to "255".
bool Digit(char32_t character) {
    return character >= U'0' && character <= U'9';
}

// Entering a box selects its whole text, so a typed value replaces it.
class SelectAllOnFocus final : public QObject {
  public:
    // Parented to the box, so the filter is deleted along with it.
    explicit SelectAllOnFocus(QLineEdit* box) : QObject(box) { box->installEventFilter(this); }

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::FocusIn) {
            // The filter is installed only on QLineEdit boxes, so the cast matches the watched
            // object.
            auto* box = static_cast<QLineEdit*>(watched);
            // After the focus change has placed the cursor.
            QTimer::singleShot(0, box, [box] { box->selectAll(); });
        }
        // Returning false lets the focus event go on to the box as usual.
        return false;
    }
};

} // namespace

QString FrmTestData::NormalisedByte(const QString& text) {
    bool ok = false;
    // toInt fails on an empty or non-numeric text. Worked cases: "" gives "0", "300" gives "255",
    // and "007" gives "7" because QString::number writes no leading zeros.
    const int value = text.toInt(&ok);
    if (!ok || value < 0) {
        return QStringLiteral("0");
    }
    return QString::number(std::min(value, 255));
}

FrmTestData::FrmTestData(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context), buffer_(context.factory.TestData),
      chinese_(LanguageInUse(context.state).id == kChineseId) {
    setObjectName(QStringLiteral("FrmTestData"));
    const Captions& captions = chinese_ ? kChinese : kEnglish;
    setWindowTitle(QString::fromUtf8(captions.title));
    askFileName = [this](bool save, const QString& preset) {
        return AskFileNameWithDialog(save, preset);
    };

    auto* grid = new QGridLayout;
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        auto* label = new QLabel(QString::fromUtf8(kByteLabels[i]), this);
        label->setObjectName(QStringLiteral("Label1_%1").arg(i));
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text1_%1").arg(i));
        box->setMaxLength(3);
        box->setAlignment(Qt::AlignRight);
        box->setFixedWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("0000")) + 16);
        ApplyTextBoxRules(box, Digit);
        MoveFocusOnEnter(box);
        new SelectAllOnFocus(box);
        label->setBuddy(box);
        // setText re-emits textChanged, so the box is written only when its text differs; the
        // second pass finds normal text and stops. Typing "259" becomes "255".
        connect(box, &QLineEdit::textChanged, this, [box](const QString& text) {
            const QString normal = NormalisedByte(text);
            if (normal != text) {
                box->setText(normal);
            }
        });
        boxes_[i] = box;
        // Box i goes to row i % 6 and column pair i / 6, so eleven boxes fill rows 0 to 5 of the
        // first pair and rows 0 to 4 of the second.
        const int row = static_cast<int>(i % 6);
        const int column = static_cast<int>(i / 6) * 2;
        grid->addWidget(label, row, column);
        grid->addWidget(box, row, column + 1);
    }

    auto* fileButtons = new QHBoxLayout;
    // Index 0 is Load and index 1 is Save; Command1_Click branches on the same index.
    for (int index : {0, 1}) {
        auto* button =
            new QPushButton(QString::fromUtf8(index == 0 ? captions.load : captions.save), this);
        button->setObjectName(QStringLiteral("Command1_%1").arg(index));
        button->setAutoDefault(false);
        connect(button, &QPushButton::clicked, this, [this, index] {
            RunRoutine(this, QStringLiteral("Command1_Click"),
                       [this, index] { Command1_Click(index); });
        });
        fileButtons->addWidget(button);
    }
    fileButtons->addStretch(1);

    auto* buttons = MakeOkCancelButtons(this, context, [this] { CommandOK_Click(); });
    auto* layout = new QVBoxLayout(this);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(grid);
    layout->addLayout(fileButtons);
    layout->addWidget(buttons);
    // Buffer bytes are already 0..255, so the normalising handler leaves the texts shown here as
    // they are.
    ShowBuffer();
}

void FrmTestData::ShowBuffer() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        boxes_[i]->setText(QString::number(buffer_[i]));
    }
}

void FrmTestData::TakeBoxes() {
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // Normalising again keeps every value within 0..255, so the cast to a byte cannot wrap; an
        // empty box becomes 0.
        buffer_[i] = static_cast<std::uint8_t>(NormalisedByte(boxes_[i]->text()).toInt());
    }
}

void FrmTestData::Command1_Click(int index) {
    factory::TestDataState& state = context_.factory;
    if (index == 0) {
        const QString path = askFileName(false, {});
        // A file that cannot be read changes nothing.
        if (!path.isEmpty() && factory::LoadTestFile(state, io::ToPath(path), buffer_)) {
            // The boxes are redrawn only after a successful load, so they keep showing what the
            // buffer held before.
            ShowBuffer();
        }
        return;
    }
    // Save writes what the boxes show, which makes buffer_ hold the boxes' values even if the
    // dialog is then cancelled. The context's TestData stays untouched until OK.
    TakeBoxes();
    // The save dialog proposes the last test file; Load passes no preset.
    const QString path = askFileName(true, io::FromPath(state.LastTestFile));
    if (path.isEmpty()) {
        return;
    }
    if (!factory::SaveTestFile(state, io::ToPath(path), buffer_)) {
        // A factory that believes these values are on disk would lose them.
        Show(context_, this, Format(context_, msg::TestDataSaveFailed, {path}),
             QMessageBox::Critical);
    }
}

void FrmTestData::CommandOK_Click() {
    TakeBoxes();
    // The whole buffer is stored, so any bytes without a box keep the values the buffer holds.
    // accept() then closes the dialog.
    context_.factory.TestData = buffer_;
    accept();
}

QString FrmTestData::AskFileNameWithDialog(bool save, const QString& preset) {
    QFileDialog dialog(this, windowTitle());
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    // For example, "Test Data File (*.ted)" in English.
    dialog.setNameFilter(QString::fromUtf8((chinese_ ? kChinese : kEnglish).filter) +
                         QStringLiteral(" (*.ted)"));
    dialog.setAcceptMode(save ? QFileDialog::AcceptSave : QFileDialog::AcceptOpen);
    // Load accepts only a file that exists; Save accepts any name.
    dialog.setFileMode(save ? QFileDialog::AnyFile : QFileDialog::ExistingFile);
    if (save) {
        // A name typed without an extension gets ".ted" appended.
        dialog.setDefaultSuffix(QStringLiteral("ted"));
        if (!preset.isEmpty()) {
            dialog.selectFile(preset);
        }
    }
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace krv::ui
