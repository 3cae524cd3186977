#pragma once
// What the radio commands (read, write, info) share: the port and answer
// options, and one transfer run on the terminal. Messages and questions go
// to stderr with their ids; a question is answered by an option, by the
// user at a terminal, or not at all, which ends the command with its exit
// code instead of waiting.

#include <optional>
#include <string>

#include <CLI/CLI.hpp>

#include "cli/cli_context.h"
#include "core/link/transfer.h"
#include "io/guarded_write.h"

namespace krv::cli {

struct RadioOptions {
    std::string port;                    // a port number 1..16 (or one mapped) or a device path
    std::optional<std::string> password; // the radio's programming password
    bool yes = false;                    // answer the confirmation with OK
    int restarts = 0;                    // answer the failure question with OK this often
    std::string trace;                   // a file for the serial trace, or ""
};

// --port, --restarts for the failure question, and --trace.
void AddPortOptions(CLI::App* command, RadioOptions& options);
// --password and --yes, for the commands that read or write the codeplug.
void AddAnswerOptions(CLI::App* command, RadioOptions& options);

// Runs one transfer of the kind with the radio and waits for its end. A
// successful read is decoded into the working codeplug, a successful
// information read into the radio information record. Returns the exit code.
// With testData, a read first asks for the factory test data and leaves
// there what the radio answered (nullopt when it did not). A write runs with
// its guards: a copy of the radio first, a check of what it holds after.
int RunTransfer(AppContext& context, link::TransferKind kind, const RadioOptions& options,
                std::optional<link::TestDataBytes>* testData = nullptr,
                const io::WriteGuards& guards = {});

} // namespace krv::cli
