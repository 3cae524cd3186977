// The channel windows' cost beside a bare QMainWindow in the same process
// and run, offscreen: opening the channel grid over 128 channels and
// refilling all of its rows (what an undo of a renumbering list command
// does), and opening the channel edit window on a channel. Each figure is
// the median of the runs after a first, cold one (fonts, styles and the
// texts laid out once per process), as a ratio to showing the bare window.
// The cold round is printed too. Goal: each at most 1.0 x.
//
// The last lines give two floors under the grid and the edit window
// (floors.h): filling the ground and drawing the texts each shows, laid out
// beforehand, with no widget at all, which no way of building the window
// goes under; and that plus making the window's widgets, of the same
// classes, with nothing set, laid out or shown, which no window of these Qt
// widgets goes under. The refill repaints the grid: its texts' floor is the
// grid's.
//
//   QT_QPA_PLATFORM=offscreen build/bench/windows/windows_bench [RUNS]
//   build/bench/windows/windows_bench --shots DIR
//     saves a picture of the narrow and the wide grid and of the edit window
//     instead (run it under xvfb-run for the fonts people see).

#include "core/channels/channel_update.h"
#include "core/shell/app_context.h"
#include "floors.h"
#include "stopwatch.h"
#include "ui/channels/channel_table_model.h"
#include "ui/channels/frm_ch_info_edit.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/common/program_style.h"
#include "ui/document/codeplug_document.h"

#include <QApplication>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

using krv::bench::Median;
using krv::bench::Stopwatch;

// From the start of make until its window has been painted.
std::pair<double, double> TimeToPainted(const std::function<std::unique_ptr<QWidget>()>& make) {
    const Stopwatch clock;
    std::unique_ptr<QWidget> window = make();
    window->show();
    window->repaint();
    QCoreApplication::processEvents();
    return clock.Read();
}

// A codeplug of the wide band with every channel in use.
void FillAllChannels(krv::AppContext& context) {
    context.state.Band = krv::MakeBand(krv::kWideBandText);
    krv::CodeplugRecord& record = context.codeplug.Working;
    record.ChannelCount = 0;
    krv::ChannelEditContext edit{record, context.state.Band, false, nullptr, nullptr};
    for (int number = 1; number <= krv::kMaxChannels; ++number) {
        krv::ApplyChannelValue(edit, number, krv::FieldRxFreq,
                               "4" + std::to_string(40 + number % 40) + ".12500");
        krv::ApplyChannelValue(edit, number, krv::FieldRxTone, std::to_string(number % 50));
    }
}

int Shots(krv::ui::CodeplugDocument& document, const QString& folder) {
    const auto save = [&](QWidget& window, const char* name) {
        window.show();
        window.repaint();
        QCoreApplication::processEvents();
        const QString file =
            folder + QLatin1Char('/') + QLatin1String(name) + QStringLiteral(".png");
        if (!window.grab().save(file)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(file));
            return false;
        }
        return true;
    };
    krv::ui::frmCommChInfo narrow(document);
    krv::ui::frmCommChInfo wide(document);
    wide.SetAllColumnsVisible(true);
    krv::ui::FrmCHInfoEdit edit(document, 7);
    return save(narrow, "grid_narrow") && save(wide, "grid_wide") && save(edit, "edit_window") ? 0
                                                                                               : 1;
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    krv::ui::UseProgramStyle(); // as the program does
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    krv::AppContext context(std::filesystem::path(KRV_SOURCE_DIR) / "data");
    FillAllChannels(context);
    krv::ui::CodeplugDocument document(context);
    if (argc > 2 && QLatin1String(argv[1]) == QLatin1String("--shots")) {
        return Shots(document, QString::fromLocal8Bit(argv[2]));
    }

    // Per measurement: wall times, then CPU times.
    constexpr std::size_t kMeasures = 8;
    constexpr std::size_t kFloors = 4; // the last ones, not judged by the goal
    const char* const names[kMeasures] = {
        "bare QMainWindow",  "open channel grid", "refill all rows",   "open edit window",
        "floor: grid texts", "  + grid widgets",  "floor: edit texts", "  + edit widgets"};
    std::array<std::vector<double>, kMeasures> wall;
    std::array<std::vector<double>, kMeasures> cpu;
    std::array<std::pair<double, double>, kMeasures> cold{};
    // The first round only warms the fonts, the styles and the texts laid
    // out once per process; it is printed apart.
    for (int run = 0; run <= runs; ++run) {
        std::array<std::pair<double, double>, kMeasures> sample{};
        sample[0] = TimeToPainted([] {
            auto window = std::make_unique<QMainWindow>();
            window->resize(833, 633);
            window->statusBar()->showMessage(QStringLiteral("Ready"));
            return window;
        });
        sample[1] = TimeToPainted([&] {
            auto window = std::make_unique<krv::ui::frmCommChInfo>(document);
            window->SetAllColumnsVisible(true);
            return window;
        });
        auto window = std::make_unique<krv::ui::frmCommChInfo>(document);
        window->SetAllColumnsVisible(true);
        window->show();
        QCoreApplication::processEvents();
        const Stopwatch clock;
        window->model()->RefreshAll();
        window->repaint();
        QCoreApplication::processEvents();
        sample[2] = clock.Read();
        sample[3] = TimeToPainted(
            [&] { return std::make_unique<krv::ui::FrmCHInfoEdit>(document, run % 128 + 1); });
        krv::ui::FrmCHInfoEdit edit(document, run % 128 + 1);
        edit.show();
        QCoreApplication::processEvents();
        // Each floor with the widgets of its window added.
        const auto floors = [](const QWidget& shown, std::pair<double, double>& texts,
                               std::pair<double, double>& withWidgets) {
            texts = krv::bench::PictureFloor(shown).Time();
            const std::pair<double, double> widgets = krv::bench::WidgetFloor(shown).Time();
            withWidgets = {texts.first + widgets.first, texts.second + widgets.second};
        };
        floors(*window, sample[4], sample[5]);
        floors(edit, sample[6], sample[7]);
        for (std::size_t m = 0; m < kMeasures; ++m) {
            if (run == 0) {
                cold[m] = sample[m];
            } else {
                wall[m].push_back(sample[m].first);
                cpu[m].push_back(sample[m].second);
            }
        }
    }

    std::printf("                     wall ms  ratio    CPU ms  ratio   cold wall ms\n");
    bool met = true;
    for (std::size_t m = 0; m < kMeasures; ++m) {
        const double wallRatio = Median(wall[m]) / Median(wall[0]);
        const double cpuRatio = Median(cpu[m]) / Median(cpu[0]);
        std::printf("%-19s %8.2f %6.2f  %8.2f %6.2f  %8.2f\n", names[m], Median(wall[m]), wallRatio,
                    Median(cpu[m]), cpuRatio, cold[m].first);
        if (m + kFloors < kMeasures) {
            met = met && cpuRatio <= 1.0;
        }
    }
    std::printf("goal (each <= 1.0 x the bare window in CPU time): %s (median of %d runs)\n",
                met ? "met" : "not met", runs);
    return met ? 0 : 1;
}
