// The simulator's command line.
#pragma once

#include "fault_plan.h"
#include "request_kind.h"
#include "simulated_radio.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace radiosim {

struct SimOptions {
    bool help = false;
    std::optional<std::string> linkPath;
    bool cableEcho = true;
    RadioIdentity identity;
    std::optional<std::string> password;
    std::optional<std::array<std::uint8_t, 16>> testData; // the 16 bytes at 0x1FF0
    std::optional<std::string> memoryFile;
    bool blankMemory = false;
    bool save = false;
    unsigned latencyMs = 0;
    bool paced = false;
    unsigned pieceGapMs = 10;
    std::vector<FaultRule> faults;
    std::optional<std::string> logFile;
};

// Reads the arguments after the program name. Options take their value as
// the next argument or after "=" ("--latency-ms 5", "--latency-ms=5").
Parsed<SimOptions> ParseOptions(std::span<const std::string_view> args);

std::string_view HelpText();

} // namespace radiosim
