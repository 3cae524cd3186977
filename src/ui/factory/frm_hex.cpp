/*
 * Shows, page by page, the radio image that a write would send for the working record, and saves
 * that image to a file. The constructor builds the image once into memory_, sizes two read-only
 * fixed-font panes to exactly one page, and wires a scroll bar whose value is the first line
 * shown. Each scroll redraws both panes from the image through HexPageText. The save button gets a
 * path from askFileName, proposing a name built from today's date, and writes the whole image.
 */
#include "ui/factory/frm_hex.h"

#include "core/factory/hex_page.h"
#include "core/files/ini_file.h"
#include "core/lang/message_ids.h"
#include "io/program_folder.h"
#include "ui/common/captions.h"
#include "ui/common/message_boxes.h"
#include "ui/common/routine_guard.h"

#include <QDate>
#include <QFileDialog>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QVBoxLayout>

namespace krv::ui {
namespace {

// The tool's own captions, the same in every language.
constexpr const char* kTitle = "Eprom Hex";
constexpr const char* kSaveCaption = "输出到2进制文件"; // output to a file of raw bytes

// Each pane is sized to its widest text plus 16 pixels and to one page of lines. Its own scroll
// bars are off, and paging is left to the dialog's separate scroll bar.
QPlainTextEdit* MakePane(QWidget* parent, const char* name, const QString& widest) {
    auto* pane = new QPlainTextEdit(parent);
    pane->setObjectName(QLatin1String(name));
    pane->setReadOnly(true);
    pane->setLineWrapMode(QPlainTextEdit::NoWrap);
    pane->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    pane->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    const QFontMetrics metrics(pane->font());
    pane->setFixedWidth(metrics.horizontalAdvance(widest) + 16);
    pane->setFixedHeight(metrics.lineSpacing() * static_cast<int>(factory::kHexLinesPerPage) + 16);
    return pane;
}

} // namespace

FrmHex::FrmHex(AppContext& context, QWidget* parent)
    : QDialog(parent), context_(context),
      addresses_(MakePane(this, "TextAddr", QStringLiteral("0000"))),
      bytes_(MakePane(this, "TextEprom", QStringLiteral("0x00,").repeated(16))),
      scroll_(new QScrollBar(Qt::Vertical, this)) {
    setObjectName(QStringLiteral("FrmHex"));
    setWindowTitle(QLatin1String(kTitle));
    // Neither hook is called during construction, so a test can replace both before any click.
    askFileName = [this](const QString& preset) { return AskFileNameWithDialog(preset); };
    today = [] {
        const QDate date = QDate::currentDate();
        return std::array<int, 3>{date.year(), date.month(), date.day()};
    };

    // Exactly what a write would send, bytes it never sends included.
    link::FillImage(memory_);
    link::BuildWriteImage(context.codeplug.Working, memory_);

    const std::span<const std::uint8_t> image(memory_.RadioImage);
    scroll_->setObjectName(QStringLiteral("VScroll1"));
    // The highest first line that can be scrolled to. When the whole image fits on one page this
    // is 0, and the scroll bar is hidden.
    const auto last = static_cast<int>(factory::HexLastFirstLine(image));
    scroll_->setVisible(last > 0);
    scroll_->setRange(0, last);
    // Clicking the trough moves a whole page, the same number of lines as a pane holds.
    scroll_->setPageStep(static_cast<int>(factory::kHexLinesPerPage));
    scroll_->setSingleStep(1);
    connect(scroll_, &QScrollBar::valueChanged, this, [this](int value) {
        RunRoutine(this, QStringLiteral("VScroll1_Change"),
                   [this, value] { VScroll1_Change(value); });
    });

    auto* save = new QPushButton(QString::fromUtf8(kSaveCaption), this);
    save->setObjectName(QStringLiteral("Command1"));
    // Not auto-default, so the button does not become the dialog's default when it has focus.
    save->setAutoDefault(false);
    connect(save, &QPushButton::clicked, this, [this] {
        RunRoutine(this, QStringLiteral("Command1_Click"), [this] { Command1_Click(); });
    });

    auto* panes = new QHBoxLayout;
    panes->addWidget(addresses_);
    panes->addWidget(bytes_);
    panes->addWidget(scroll_);
    auto* layout = new QVBoxLayout(this);
    // The window keeps the layout's size, which the fixed-size panes determine.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->addLayout(panes);
    layout->addWidget(save, 0, Qt::AlignRight);
    // The scroll bar's value is already 0, so setRange emits no valueChanged; the first page has
    // to be drawn here.
    VScroll1_Change(0);
}

void FrmHex::VScroll1_Change(int firstLine) {
    // A negative line is clamped to 0 before the size_t cast, which would otherwise wrap to a huge
    // value.
    const factory::HexPage page =
        factory::HexPageText(memory_.RadioImage, static_cast<std::size_t>(std::max(firstLine, 0)));
    // The panes show lines; the page text separates them with CR LF.
    addresses_->setPlainText(QString::fromStdString(page.addresses).remove(QLatin1Char('\r')));
    bytes_->setPlainText(QString::fromStdString(page.bytes).remove(QLatin1Char('\r')));
}

void FrmHex::Command1_Click() {
    const auto [year, month, day] = today();
    const QString path =
        askFileName(QString::fromStdString(factory::ProposedRomName(year, month, day)));
    // An empty path is a cancelled dialog, and nothing is written.
    if (path.isEmpty()) {
        return;
    }
    // A view over the image's bytes, covering all of RadioImage.
    const std::string_view bytes(reinterpret_cast<const char*>(memory_.RadioImage.data()),
                                 memory_.RadioImage.size());
    // Only a failure is reported; a successful save is silent.
    if (!WriteFileAtomically(io::ToPath(path), bytes)) {
        Show(context_, this, Format(context_, msg::RomSaveFailed, {path}), QMessageBox::Critical);
    }
}

QString FrmHex::AskFileNameWithDialog(const QString& preset) {
    QFileDialog dialog(this, windowTitle());
    dialog.setObjectName(QStringLiteral("dlgCommonDialog"));
    // Qt's own dialog rather than the platform's, so its labels follow the translation that
    // ApplyToolkitLanguage installs.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.selectFile(preset);
    // A cancel, or an accept with no file selected, returns the empty string that callers treat as
    // cancelled.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) {
        return {};
    }
    return dialog.selectedFiles().constFirst();
}

} // namespace krv::ui
