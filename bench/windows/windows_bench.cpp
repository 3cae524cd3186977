// The channel windows' cost beside a bare QMainWindow in the same process
// and run, offscreen: opening the channel grid over 128 channels and
// refilling all of its rows (what an undo of a renumbering list command
// does). Each figure is the median of the runs, as a ratio to showing the
// bare window. Goal: each at most 1.0 x.
//
//   QT_QPA_PLATFORM=offscreen build/bench/windows/windows_bench [RUNS]

#include "core/channels/channel_update.h"
#include "core/shell/app_context.h"
#include "ui/channels/channel_table_model.h"
#include "ui/channels/frm_comm_ch_info.h"
#include "ui/document/codeplug_document.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QMainWindow>
#include <QStatusBar>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace {

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// Milliseconds from the start of make until its window has been painted.
double TimeToPainted(const std::function<std::unique_ptr<QWidget>()>& make) {
    QElapsedTimer clock;
    clock.start();
    std::unique_ptr<QWidget> window = make();
    window->show();
    window->repaint();
    QCoreApplication::processEvents();
    return static_cast<double>(clock.nsecsElapsed()) / 1e6;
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

} // namespace

int main(int argc, char* argv[]) {
    QApplication application(argc, argv);
    const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 9;

    krv::AppContext context(std::filesystem::path(KRV_SOURCE_DIR) / "data");
    FillAllChannels(context);
    krv::ui::CodeplugDocument document(context);

    std::vector<double> bare;
    std::vector<double> grid;
    std::vector<double> refill;
    // The first round only warms the fonts and styles up for both.
    for (int run = 0; run <= runs; ++run) {
        const double bareMs = TimeToPainted([] {
            auto window = std::make_unique<QMainWindow>();
            window->resize(833, 633);
            window->statusBar()->showMessage(QStringLiteral("Ready"));
            return window;
        });
        const double gridMs = TimeToPainted([&] {
            auto window = std::make_unique<krv::ui::frmCommChInfo>(document);
            window->SetAllColumnsVisible(true);
            return window;
        });
        auto window = std::make_unique<krv::ui::frmCommChInfo>(document);
        window->SetAllColumnsVisible(true);
        window->show();
        QCoreApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        window->model()->RefreshAll();
        window->repaint();
        QCoreApplication::processEvents();
        const double refillMs = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        if (run > 0) {
            bare.push_back(bareMs);
            grid.push_back(gridMs);
            refill.push_back(refillMs);
        }
    }

    const double floor = Median(bare);
    std::printf("                         ms    ratio\n");
    std::printf("bare QMainWindow   %8.2f    1.000\n", floor);
    std::printf("open channel grid  %8.2f   %6.3f\n", Median(grid), Median(grid) / floor);
    std::printf("refill all rows    %8.2f   %6.3f\n", Median(refill), Median(refill) / floor);
    const bool met = Median(grid) <= floor && Median(refill) <= floor;
    std::printf("goal (each <= 1.0 x the bare window): %s (median of %d runs)\n",
                met ? "met" : "not met", runs);
    return met ? 0 : 1;
}
