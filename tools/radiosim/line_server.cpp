#include "line_server.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <poll.h>
#include <unistd.h>

namespace radiosim {

namespace {

// A radio drops a half-received request once the line has been quiet this
// long; the program's reply timer is longer, so its retry starts afresh.
constexpr double kForgetPartialAfterMs = 100;

// How long to wait before looking at a line again when nobody holds it open,
// or when it would not take more bytes.
constexpr double kLineDownRetryMs = 20;
constexpr double kLineFullRetryMs = 2;

timespec ToTimespec(double ms) {
    const double clamped = std::max(0.0, ms);
    const auto whole = static_cast<long>(clamped / 1000.0);
    const auto nanos = static_cast<long>((clamped - static_cast<double>(whole) * 1000.0) * 1e6);
    return timespec{whole, std::min(nanos, 999999999L)};
}

} // namespace

LineServer::LineServer(const SimOptions& options, SimulatedRadio& radio, PseudoTerminal& line,
                       std::FILE* log, int stop_fd)
    : options_(options), radio_(radio), line_(line), log_(log), stop_fd_(stop_fd),
      timing_(options.paced), start_(std::chrono::steady_clock::now()) {}

double LineServer::now() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_)
        .count();
}

double LineServer::sleepBudget() const {
    double budget = -1;
    const auto consider = [&budget](double ms) {
        ms = std::max(0.0, ms);
        budget = budget < 0 ? ms : std::min(budget, ms);
    };
    const double t = now();
    if (!writes_.empty())
        consider(writes_.front().due - t);
    if (radio_.hasPartialRequest())
        consider(last_byte_at_ + kForgetPartialAfterMs - t);
    return budget;
}

int LineServer::run() {
    Bytes buffer(4096);
    bool line_down = false;
    bool line_full = false;
    for (;;) {
        line_full = !writeDue();
        flushLog();
        if (hanging_up_ && writes_.empty())
            break;

        double budget = sleepBudget();
        if (line_full)
            budget = budget < 0 ? kLineFullRetryMs : std::min(budget, kLineFullRetryMs);
        if (line_down)
            budget = budget < 0 ? kLineDownRetryMs : std::min(budget, kLineDownRetryMs);
        // While nobody holds the line open, leave it out of the poll: it would
        // report the hang-up again at once and the loop would spin.
        pollfd fds[2] = {{line_down ? -1 : line_.fd(), POLLIN, 0}, {stop_fd_, POLLIN, 0}};
        const timespec timeout = ToTimespec(budget);
        const int ready = ppoll(fds, 2, budget < 0 ? nullptr : &timeout, nullptr);
        if (ready < 0 && errno != EINTR) {
            std::cerr << "radiosim: poll: " << std::strerror(errno) << '\n';
            return 1;
        }
        if (ready > 0 && fds[1].revents != 0)
            break;

        line_down = false;
        if (ready > 0 && (fds[0].revents & POLLIN) != 0) {
            const auto n = read(line_.fd(), buffer.data(), buffer.size());
            if (n > 0) {
                takeBytes(std::span<const std::uint8_t>(buffer.data(), static_cast<std::size_t>(n)),
                          now());
            } else if (n == 0 || (errno != EAGAIN && errno != EINTR)) {
                line_down = true;
            }
        } else if (ready > 0 && (fds[0].revents & (POLLHUP | POLLERR)) != 0) {
            line_down = true;
        }

        if (radio_.hasPartialRequest() && now() - last_byte_at_ >= kForgetPartialAfterMs) {
            if (auto forgotten = radio_.forgetPartialRequest())
                note(*forgotten, std::nullopt);
        }
    }

    // Whatever is still waiting for its reply goes into the log as it stands.
    for (auto& pending : records_)
        pending.complete = true;
    flushLog();
    if (memory_dirty_ && options_.save)
        saveMemory();
    return 0;
}

void LineServer::takeBytes(std::span<const std::uint8_t> bytes, double at) {
    last_byte_at_ = at;
    const auto arrivals = timing_.arrivals(bytes.size(), at);
    const auto response = radio_.receive(bytes, at);
    queue(timing_.echo(response.echo, arrivals));

    for (const auto& exchange : response.exchanges) {
        std::optional<unsigned long> reply_seq;
        if (!exchange.reply.empty()) {
            reply_seq = next_seq_;
            double not_before = arrivals[exchange.endOffset - 1] + options_.latencyMs;
            for (std::size_t k = 0; k < exchange.reply.size(); ++k) {
                auto writes = timing_.send(exchange.reply[k], not_before);
                not_before = writes.back().due + options_.pieceGapMs;
                std::vector<PendingWrite> pending;
                for (auto& w : writes)
                    pending.push_back({w.due, std::move(w.bytes), std::nullopt});
                if (k + 1 == exchange.reply.size())
                    pending.back().endsReplyOf = reply_seq;
                writes_.insert(writes_.end(), pending.begin(), pending.end());
            }
        }
        note(exchange, reply_seq);

        if (exchange.memoryChanged) {
            memory_dirty_ = true;
            if (options_.save)
                saveMemory();
        }
        // END always leaves the file behind, so a radio that was only read
        // still has a memory file to look at and to start from next time.
        if (exchange.sessionEnded && options_.save)
            saveMemory();
        if (exchange.hangup)
            hanging_up_ = true;
    }
}

void LineServer::queue(std::vector<TimedWrite> writes) {
    for (auto& w : writes)
        writes_.push_back({w.due, std::move(w.bytes), std::nullopt});
}

void LineServer::note(const Exchange& exchange, std::optional<unsigned long> reply_seq) {
    const auto seq = next_seq_++;
    PendingRecord pending{RecordOf(exchange, seq, options_.cableEcho), !reply_seq.has_value()};
    records_.push_back(std::move(pending));
}

bool LineServer::writeDue() {
    // A hang-up sends what is queued at once: the radio is going away.
    const double t = hanging_up_ ? INFINITY : now();
    while (!writes_.empty() && writes_.front().due <= t) {
        auto& w = writes_.front();
        const auto n = write(line_.fd(), w.bytes.data(), w.bytes.size());
        if (n < 0 && (errno == EAGAIN || errno == EINTR))
            return false;
        if (n >= 0 && static_cast<std::size_t>(n) < w.bytes.size()) {
            w.bytes.erase(w.bytes.begin(), w.bytes.begin() + n);
            return false;
        }
        // Written, or lost because nobody is listening: either way it has left.
        if (w.endsReplyOf) {
            const auto seq = *w.endsReplyOf;
            const double sent_at = now();
            for (auto& pending : records_) {
                if (pending.record.seq == seq) {
                    pending.record.replyEndMs = sent_at;
                    pending.complete = true;
                }
            }
        }
        writes_.pop_front();
    }
    return true;
}

void LineServer::flushLog() {
    while (!records_.empty() && records_.front().complete) {
        if (log_ != nullptr) {
            const auto line = FormatLogLine(records_.front().record) + '\n';
            std::fputs(line.c_str(), log_);
            std::fflush(log_);
        }
        records_.pop_front();
    }
}

void LineServer::saveMemory() {
    const auto error = radio_.memory().save(*options_.memoryFile);
    if (!error.empty()) {
        std::cerr << "radiosim: " << error << '\n';
        return;
    }
    memory_dirty_ = false;
}

} // namespace radiosim
