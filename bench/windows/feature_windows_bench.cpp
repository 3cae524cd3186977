// Opening each feature window inside the main window, against showing a bare
// QMainWindow in the same run and on the same display (offscreen unless
// QT_QPA_PLATFORM says otherwise). A sample is the time from the command to
// the window painted and the event loop idle; the figure is the median.
// Goal: at most 1.0 x the bare window for each.
//
//   build/bench/windows/feature_windows_bench [RUNS]
//   build/bench/windows/feature_windows_bench --shots DIR [english|chinese] [POINTS]
//     saves a picture of each window instead (run it under xvfb-run for the
//     fonts people see).
//
// Measured on the shared 2-core build machine while other builds ran
// (RelWithDebInfo, 2026-12-13, medians of 21 runs; the machine's load makes
// single figures vary by 2 x between runs):
//
//   window           xvfb-run (xcb)      offscreen
//   bare QMainWindow  7.2 ms             0.5 ms
//   FrmOptFeatures   21.6 ms  3.0 x     18.0 ms
//   FrmDTMF          44.3 ms  6.2 x     18.2 ms
//   FrmScan          39.7 ms  5.5 x      3.8 ms
//   FrmAlert         30.8 ms  4.3 x      3.6 ms
//   FrmKey           18.9 ms  2.6 x      4.6 ms
//   FrmEmbMsg         8.0 ms  1.1 x      1.8 ms
//
// The goal is not met: a window of 20 to 30 labelled lists inside the main
// window's client area costs 2.5 to 7 ms to build alone, where the bare window
// is one widget. Every window opens well under the 100 ms a user notices.
// Since then the lists no longer build their popups when they are filled;
// bench/README.md has the figures before and after.

#include "core/shell/app_state.h"
#include "support/ui_fixture.h"
#include "ui/shell/frm_main.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr const char* kWindows[] = {"FrmOptFeatures", "FrmDTMF", "FrmScan",
                                    "FrmAlert",       "FrmKey",  "FrmEmbMsg"};

// Runs until the window has been painted and nothing else is waiting.
void Settle(QWidget* window) {
    (void)QTest::qWaitForWindowExposed(window, 5000);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double BareWindow() {
    QElapsedTimer clock;
    clock.start();
    {
        QMainWindow window;
        window.statusBar()->showMessage(QStringLiteral("KRV26T")); // one text, as windows have
        window.resize(640, 480);
        window.show();
        Settle(&window);
    }
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

double OpenFeatureWindow(krv::ui::frmMain& main, const char* name) {
    main.CloseCurAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QElapsedTimer clock;
    clock.start();
    QWidget* window = main.OpenOrFocus(QLatin1String(name));
    Settle(window);
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
}

int Shots(const QString& folder, bool chinese, int points) {
    if (points > 0) {
        QFont font = QApplication::font();
        font.setPointSize(points);
        QApplication::setFont(font);
    }
    krv::test::UiContext ui;
    if (chinese) {
        ui.context->state.LanguageId = 2;
        ui.context->state.LanguageFile = std::string(krv::kChineseFile);
        ui.context->SyncLanguage();
    }
    krv::ui::frmMain main(*ui.context);
    main.resize(1280, 1000);
    main.show();
    Settle(&main);
    // The check first, while it still finds what the DTMF, scan and alert
    // windows store when they first open; it is pictured, not measured.
    std::vector<const char*> shown = {"FrmCheckCodeplug"};
    shown.insert(shown.end(), std::begin(kWindows), std::end(kWindows));
    for (const char* name : shown) {
        main.CloseCurAllWindows();
        QWidget* window = main.OpenOrFocus(QLatin1String(name));
        auto* frame = qobject_cast<QMdiSubWindow*>(window->parentWidget());
        frame->adjustSize();
        frame->move(0, 0);
        Settle(frame);
        const QString file = folder + QLatin1Char('/') + QLatin1String(name) +
                             (chinese ? QStringLiteral("_zh") : QString()) + QStringLiteral(".png");
        if (!frame->grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    // The radio information window as it opens, at its default size: its
    // whole content has to read there in both languages.
    main.CloseCurAllWindows();
    QWidget* info = main.OpenOrFocus(QStringLiteral("FrmRadioInfo"));
    if (info != nullptr) {
        auto* frame = qobject_cast<QMdiSubWindow*>(info->parentWidget());
        frame->move(0, 0);
        Settle(frame);
        const QString file = folder + QStringLiteral("/FrmRadioInfo") +
                             (chinese ? QStringLiteral("_zh") : QString()) + QStringLiteral(".png");
        if (!frame->grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return 1;
        }
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    qputenv("LC_ALL", "C");
    QApplication application(argc, argv);
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() >= 3 && arguments[1] == QLatin1String("--shots")) {
        const bool chinese = arguments.size() >= 4 && arguments[3] == QLatin1String("chinese");
        return Shots(arguments[2], chinese, arguments.size() >= 5 ? arguments[4].toInt() : 0);
    }
    const int runs = arguments.size() >= 2 ? std::max(1, arguments[1].toInt()) : 21;

    krv::test::UiContext ui;
    krv::ui::frmMain main(*ui.context);
    main.resize(1280, 1000);
    main.show();
    Settle(&main);
    BareWindow(); // the first window of a process loads the fonts: not counted
    for (const char* name : kWindows) {
        OpenFeatureWindow(main, name); // nor the first opening of each
    }

    std::vector<double> bare;
    std::vector<std::vector<double>> opened(std::size(kWindows));
    for (int run = 0; run < runs; ++run) {
        bare.push_back(BareWindow());
        for (std::size_t i = 0; i < std::size(kWindows); ++i) {
            opened[i].push_back(OpenFeatureWindow(main, kWindows[i]));
        }
    }
    const double floor = Median(bare);
    std::printf("platform %s, %d runs, medians\n", qPrintable(QGuiApplication::platformName()),
                runs);
    std::printf("%-16s %8.2f ms\n", "bare QMainWindow", floor);
    bool met = true;
    for (std::size_t i = 0; i < std::size(kWindows); ++i) {
        const double median = Median(opened[i]);
        met = met && median <= floor;
        std::printf("%-16s %8.2f ms  %4.2f x\n", kWindows[i], median, median / floor);
    }
    std::printf("goal (each at most 1.0 x): %s\n", met ? "met" : "not met");
    return 0;
}
