// Opening each feature window inside the main window, against showing a bare
// QMainWindow in the same run and on the same display (offscreen unless
// QT_QPA_PLATFORM says otherwise). A sample is the time from the command to
// the window painted and the event loop idle, as wall time and as the CPU
// time of the program's thread; the figure is the median. Goal: at most
// 1.0 x the bare window for each, judged on CPU time.
//
// Beside each window, its floor: filling the ground of its frame and drawing
// the texts it shows, laid out beforehand, with no widget at all
// (floors.h). No way of building the window that shows the same
// texts can open it in less.
//
//   build/bench/windows/feature_windows_bench [RUNS]
//   build/bench/windows/feature_windows_bench --shots DIR [english|chinese] [POINTS]
//     saves a picture of each window instead (run it under xvfb-run for the
//     fonts people see).
//
// bench/README.md has the figures, offscreen and under xvfb-run, and what
// was done and tried.

#include "core/shell/app_state.h"
#include "floors.h"
#include "stopwatch.h"
#include "support/ui_fixture.h"
#include "ui/common/program_style.h"
#include "ui/shell/frm_main.h"

#include <QApplication>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QStatusBar>
#include <QtTest/QTest>
#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

using krv::bench::Median;
using krv::bench::Stopwatch;

constexpr const char* kWindows[] = {"FrmOptFeatures", "FrmDTMF", "FrmScan",
                                    "FrmAlert",       "FrmKey",  "FrmEmbMsg"};

// Runs until the window has been painted and nothing else is waiting.
void Settle(QWidget* window) {
    (void)QTest::qWaitForWindowExposed(window, 5000);
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents();
}

std::pair<double, double> BareWindow() {
    const Stopwatch clock;
    {
        QMainWindow window;
        window.statusBar()->showMessage(QStringLiteral("KRV26T")); // one text, as windows have
        window.resize(640, 480);
        window.show();
        Settle(&window);
    }
    return clock.Read();
}

struct Opening {
    std::pair<double, double> time;
    double widgetsCpu; // the floors, CPU time
    double pictureCpu;
};

Opening OpenFeatureWindow(krv::ui::frmMain& main, const char* name) {
    // Closing the window before, and painting what it uncovered, is not
    // part of opening this one.
    main.CloseCurAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
    const Stopwatch clock;
    QWidget* window = main.OpenOrFocus(QLatin1String(name));
    Settle(window);
    const std::pair<double, double> opening = clock.Read();
    return {opening, krv::bench::WidgetFloor(*window).Time().second,
            krv::bench::PictureFloor(*window->parentWidget()).Time().second};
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
    krv::ui::UseProgramStyle(); // as the program does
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

    // Per window, the bare one first: wall times and CPU times; then the
    // windows' floors, CPU times: the widgets, and the widgets and picture.
    constexpr std::size_t kMeasures = std::size(kWindows) + 1;
    std::vector<std::vector<double>> wall(kMeasures);
    std::vector<std::vector<double>> cpu(kMeasures);
    std::vector<std::vector<double>> widgets(kMeasures);
    std::vector<std::vector<double>> floor(kMeasures);
    const auto keep = [&](std::size_t m, std::pair<double, double> sample) {
        wall[m].push_back(sample.first);
        cpu[m].push_back(sample.second);
    };
    for (int run = 0; run < runs; ++run) {
        keep(0, BareWindow());
        for (std::size_t i = 0; i < std::size(kWindows); ++i) {
            const Opening opening = OpenFeatureWindow(main, kWindows[i]);
            keep(i + 1, opening.time);
            widgets[i + 1].push_back(opening.widgetsCpu);
            floor[i + 1].push_back(opening.widgetsCpu + opening.pictureCpu);
        }
    }
    std::printf("platform %s, %d runs, medians\n", qPrintable(QGuiApplication::platformName()),
                runs);
    std::printf("                                                    floors, CPU ms and ratio\n");
    std::printf("                  wall ms  ratio    CPU ms  ratio   widgets   + picture\n");
    bool met = true;
    for (std::size_t m = 0; m < kMeasures; ++m) {
        const double wallRatio = Median(wall[m]) / Median(wall[0]);
        const double cpuRatio = Median(cpu[m]) / Median(cpu[0]);
        met = met && cpuRatio <= 1.0;
        std::printf("%-16s %8.2f %6.2f  %8.2f %6.2f", m == 0 ? "bare QMainWindow" : kWindows[m - 1],
                    Median(wall[m]), wallRatio, Median(cpu[m]), cpuRatio);
        if (m > 0) {
            std::printf("  %4.2f %4.2f  %4.2f %4.2f", Median(widgets[m]),
                        Median(widgets[m]) / Median(cpu[0]), Median(floor[m]),
                        Median(floor[m]) / Median(cpu[0]));
        }
        std::printf("\n");
    }
    std::printf("goal (each at most 1.0 x the bare window in CPU time): %s\n",
                met ? "met" : "not met");
    return 0;
}
