// The floor under the program's start-up: its first screen built directly
// from Qt's widgets, with nothing of the program. The same main window size,
// menu bar and items, toolbar with the same theme icons, navigation pane and
// tree, status bar texts, and the key window in the client area with its
// frames, lists and button; no settings, language file, codeplug, commands
// or program style. Where Qt would do needless work the program avoids, so
// does this window: the client area's preferred size does not ask its
// windows, and the lists are sized by characters, not by measuring their
// items. It shows what Qt itself costs to show this screen: a program can
// come in a little under it by drawing repeated parts once, as this one
// does, but not by much.

#include <QApplication>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStatusBar>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <array>

#include "ready_when_painted.h"

namespace {

class ClientArea final : public QMdiArea {
  public:
    // The preferred size comes from the primary screen alone, so the area never asks its
    // sub-windows for theirs: a 1920x1080 desktop gives 3840x2160 after the multiply, and dividing
    // by 9 rounds to 427x240.
    QSize sizeHint() const override {
        const QSize desktop = QGuiApplication::primaryScreen()->virtualSize();
        return desktop * 2 / 9;
    }
};

// One top-level menu, added in table order; an ampersand in a title or item marks the letter Qt
// underlines as its shortcut.
struct Menu {
    const char* title;
    std::vector<const char*> items; // nullptr: a separator
};

// Separators are added wherever nullptr stands, even as the last entry, as the Window menu's is,
// so each menu keeps exactly the items and separators listed here.
void BuildMenus(QMainWindow& window) {
    const std::vector<Menu> menus = {
        {"&File",
         {"&New", "&Open...", "&Save", "Save &As...", nullptr, "&Print...", nullptr, "E&xit"}},
        {"&Model", {"&Model and band..."}},
        {"&Edit",
         {"&Undo", "&Redo", nullptr, "&Channel Information", nullptr, "&Optional Features",
          "&FM Radio", "&DTMF", "&Programmable Keys", "&Scan", "&Alert", "&Test frequencies",
          "Test &data", nullptr, "&Embedded message", "&Radio information", nullptr,
          "Channel &batch...", "&Check codeplug"}},
        {"&Program", {"&Read from radio", "&Write to radio", "&Password..."}},
        {"&Settings",
         {"&Communication port...", "&Language...", "Serial &trace", "&Verify after writing",
          "&Keep a copy before writing", "&Initial settings", nullptr, "Channel &habits..."}},
        {"&View", {"&Tree view", "&All channel columns", nullptr, "&Toolbar", "&Status bar"}},
        {"&Window",
         {"&Cascade", "Tile &horizontally", "Tile &vertically", "&Arrange icons", nullptr,
          "&Close all", nullptr}},
        {"&Help", {"&Contents", nullptr, "&About..."}},
    };
    for (const Menu& menu : menus) {
        QMenu* shown = window.menuBar()->addMenu(QString::fromLatin1(menu.title));
        for (const char* item : menu.items) {
            if (item == nullptr) {
                shown->addSeparator();
            } else {
                shown->addAction(QString::fromLatin1(item));
            }
        }
    }
}

void BuildToolBar(QMainWindow& window) {
    // Fixed in place, as the program's toolbar is, so no drag handle is laid out or painted.
    QToolBar* bar = window.addToolBar(QStringLiteral("Toolbar"));
    bar->setMovable(false);
    // Nine slots, two of them separators; each action gets empty text, so only its theme icon
    // shows, and main must set the theme before this runs.
    const std::array<const char*, 9> icons = {
        "document-new", "document-open",    "document-save", nullptr,     "network-receive",
        "modem",        "network-transmit", nullptr,         "help-about"};
    for (const char* icon : icons) {
        if (icon == nullptr) {
            bar->addSeparator();
        } else {
            bar->addAction(QIcon::fromTheme(QLatin1String(icon)), QString());
        }
    }
}

// The pane returns without a parent; the splitter in main takes ownership when it is added.
QWidget* BuildPane(const QIcon& windowIcon) {
    auto* pane = new QFrame;
    pane->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QVBoxLayout(pane);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QToolBar;
    bar->setIconSize(QSize(12, 12));
    // The expanding spacer pushes the close button to the right end of the small toolbar.
    auto* spacer = new QWidget;
    spacer->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    bar->addWidget(spacer);
    bar->addAction(QIcon::fromTheme(QStringLiteral("window-close")), QString());
    layout->addWidget(bar);
    auto* tree = new QTreeWidget;
    tree->setHeaderHidden(true);
    auto* root = new QTreeWidgetItem(tree, {QStringLiteral("KRV26T")});
    // The root takes the window's own icon, so main must set that icon before building the pane.
    root->setIcon(0, windowIcon);
    // Looked up once and shared by all four nodes instead of once per node.
    const QIcon nodeIcon = QIcon::fromTheme(QStringLiteral("emblem-system"));
    for (const char* node :
         {"Channel Information", "Optional Features", "FM Radio", "Programmable Keys"}) {
        auto* item = new QTreeWidgetItem(root, {QString::fromLatin1(node)});
        item->setIcon(0, nodeIcon);
    }
    // Every node is visible at first paint, as in the program's tree.
    tree->expandAll();
    layout->addWidget(tree);
    return pane;
}

// The width comes from the character count, not from measuring every item: 14 characters keep the
// 27-item function lists at the same width, however long their longest text.
QComboBox* List(const QStringList& items, int characters) {
    auto* list = new QComboBox;
    list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    list->setMinimumContentsLength(characters);
    list->addItems(items);
    return list;
}

QWidget* BuildKeyWindow() {
    const QStringList functions = {"None",
                                   "Momentary monitor",
                                   "Monitor",
                                   "Squelch off",
                                   "Emergency alarm",
                                   "Scan",
                                   "FM radio",
                                   "VOX on/off",
                                   "TX power high/low",
                                   "Wide/narrow band",
                                   "Talkaround",
                                   "Keypad lock",
                                   "Voice scramble on/off",
                                   "Delete nuisance channel",
                                   "Battery level",
                                   "Direct channel 1",
                                   "Direct channel 2",
                                   "Whisper on/off",
                                   "Compander on/off",
                                   "Reverse",
                                   "Backlight",
                                   "Voice prompt on/off",
                                   "Channel announcement",
                                   "1750 Hz tone",
                                   "DTMF auto-dial",
                                   "Key beep on/off",
                                   "Flashlight"};
    // The tenths 10 to 25 give 16 entries, "1.0" to "2.5", with one decimal each.
    QStringList times;
    for (int tenths = 10; tenths <= 25; ++tenths) {
        times.append(QString::number(tenths / 10.0, 'f', 1));
    }
    auto* window = new QWidget;
    auto* timeForm = new QFormLayout;
    timeForm->addRow(QStringLiteral("Long press time (s):"), List(times, 3));
    // Six frames: the first two go in the left column under the time form, the other four in the
    // right column.
    std::array<QGroupBox*, 6> frames{};
    for (std::size_t key = 0; key < frames.size(); ++key) {
        // key counts from 0, so the titles run PF1 to PF6.
        frames[key] = new QGroupBox(QStringLiteral("PF%1 key").arg(key + 1));
        auto* form = new QFormLayout(frames[key]);
        form->addRow(QStringLiteral("Long press:"), List(functions, 14));
        form->addRow(QStringLiteral("Short press:"), List(functions, 14));
    }
    auto* left = new QVBoxLayout;
    left->addLayout(timeForm);
    left->addWidget(frames[0]);
    left->addWidget(frames[1]);
    // The stretch keeps both columns' frames packed at the top when the window is taller than they
    // need.
    left->addStretch(1);
    auto* right = new QVBoxLayout;
    for (std::size_t key = 2; key < frames.size(); ++key) {
        right->addWidget(frames[key]);
    }
    right->addStretch(1);
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addLayout(right);
    auto* layout = new QVBoxLayout(window);
    layout->addLayout(columns);
    auto* buttons = new QHBoxLayout;
    // The stretch pushes the single Close button to the right edge.
    buttons->addStretch(1);
    buttons->addWidget(new QPushButton(QStringLiteral("&Close")));
    layout->addLayout(buttons);
    return window;
}

// The empty label takes stretch 1 and fills the left side; the two permanent labels sit at the
// right end in the order added.
void BuildStatusBar(QMainWindow& window) {
    QStatusBar* bar = window.statusBar();
    bar->addWidget(new QLabel, 1);
    bar->addPermanentWidget(new QLabel(QStringLiteral("KRV26T[476 - 477.995 MHz]")));
    bar->addPermanentWidget(new QLabel(QStringLiteral("Serial port No.1")));
}

} // namespace

int main(int argc, char* argv[]) {
    // The marks around QApplication separate the process start from the cost of making the
    // application.
    krv::bench::Mark("main");
    QApplication application(argc, argv);
    krv::bench::Mark("application");
    // As the program does without a desktop: the system's icon theme.
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor")) {
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("KRV26T - new.dat"));
    window.setWindowIcon(QIcon::fromTheme(QStringLiteral("pda")));
    // The same size as the bare window probe, so their times and memory compare like with like.
    window.resize(833, 633);
    BuildMenus(window);
    BuildToolBar(window);
    auto* splitter = new QSplitter;
    // The splitter takes ownership of both the pane and the client area.
    splitter->addWidget(BuildPane(window.windowIcon()));
    auto* area = new ClientArea;
    splitter->addWidget(area);
    // The client area takes any spare width; 190 and 600 set the first split.
    splitter->setStretchFactor(1, 1);
    splitter->setSizes({190, 600});
    window.setCentralWidget(splitter);
    BuildStatusBar(window);
    // The key window is added and shown before the main window is shown, so it belongs to the
    // first exposure that ReadyWhenPainted waits for.
    QMdiSubWindow* keys = area->addSubWindow(BuildKeyWindow());
    keys->setWindowTitle(QStringLiteral("Programmable Keys"));
    keys->show();
    window.show();
    // Parented to the window and made after show(), where it marks "shown"; once the exposure is
    // painted and the loop idles, it ends the process, so exec() below never returns normally.
    new krv::bench::ReadyWhenPainted(window);
    return QApplication::exec();
}
