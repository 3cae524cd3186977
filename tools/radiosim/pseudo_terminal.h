// The serial line the programming software talks to: a pseudo-terminal whose
// far end behaves like a raw 9600 8N1 port.
#pragma once

#include "request_kind.h"

#include <filesystem>
#include <string>

namespace radiosim {

class PseudoTerminal {
  public:
    // Opens a pseudo-terminal pair and puts the far end into raw mode at
    // 9600 8N1 without flow control.
    static Parsed<PseudoTerminal> Open();

    PseudoTerminal(PseudoTerminal&& other) noexcept;
    PseudoTerminal& operator=(PseudoTerminal&&) = delete;
    PseudoTerminal(const PseudoTerminal&) = delete;
    PseudoTerminal& operator=(const PseudoTerminal&) = delete;
    ~PseudoTerminal();

    // The simulator's end, non-blocking.
    int fd() const { return master_; }
    // The path the program opens, /dev/pts/N.
    const std::string& farEnd() const { return far_end_; }

  private:
    PseudoTerminal(int master, int held_far_end, std::string far_end)
        : master_(master), held_far_end_(held_far_end), far_end_(std::move(far_end)) {}

    int master_ = -1;
    // The simulator keeps the far end open itself, so the line and its raw
    // settings outlive every open and close by the program, as a serial port's
    // do, and the simulator's end never reports a hang-up between transfers.
    int held_far_end_ = -1;
    std::string far_end_;
};

// Makes `link` a symbolic link to `target`, replacing an older symbolic link
// but never another kind of file. Returns an empty text or the reason.
std::string MakeLink(const std::filesystem::path& link, const std::string& target);

// Removes `link` if it is still a symbolic link to `target`.
void RemoveLink(const std::filesystem::path& link, const std::string& target);

} // namespace radiosim
