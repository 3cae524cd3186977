// Runs the simulated radio on the pseudo-terminal: reads what the program
// sends, feeds it to the radio, and writes echo and replies back at the times
// the line timing gives, logging every request.
#pragma once

#include "line_timing.h"
#include "pseudo_terminal.h"
#include "request_log.h"
#include "sim_options.h"
#include "simulated_radio.h"

#include <chrono>
#include <cstdio>
#include <deque>
#include <optional>
#include <string>

namespace radiosim {

class LineServer {
  public:
    // `log` may be null; `stop_fd` becomes readable when the simulator is asked
    // to stop.
    LineServer(const SimOptions& options, SimulatedRadio& radio, PseudoTerminal& line,
               std::FILE* log, int stop_fd);

    // Serves until asked to stop or until a hang-up fault; returns the exit status.
    int run();

  private:
    struct PendingWrite {
        double due = 0;
        Bytes bytes;
        std::optional<unsigned long> endsReplyOf; // seq of the request it completes
    };
    struct PendingRecord {
        LogRecord record;
        bool complete = false;
    };

    double now() const;
    void takeBytes(std::span<const std::uint8_t> bytes, double at);
    void queue(std::vector<TimedWrite> writes);
    void note(const Exchange& exchange, std::optional<unsigned long> reply_seq);
    // Writes whatever is due; false when the line would not take it all.
    bool writeDue();
    void flushLog();
    void saveMemory();
    // How long poll may sleep, in milliseconds; negative for no limit.
    double sleepBudget() const;

    const SimOptions& options_;
    SimulatedRadio& radio_;
    PseudoTerminal& line_;
    std::FILE* log_;
    int stop_fd_;
    LineTiming timing_;
    std::chrono::steady_clock::time_point start_;
    std::deque<PendingWrite> writes_;
    std::deque<PendingRecord> records_;
    unsigned long next_seq_ = 1;
    double last_byte_at_ = 0;
    bool memory_dirty_ = false;
    bool hanging_up_ = false;
};

} // namespace radiosim
