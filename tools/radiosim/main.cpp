// radiosim: a simulated radio on a pseudo-terminal, for testing and
// benchmarking the programming software without a radio or a cable.

#include "line_server.h"
#include "pseudo_terminal.h"
#include "radio_memory.h"
#include "sim_options.h"
#include "simulated_radio.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <iostream>
#include <signal.h>
#include <string_view>
#include <unistd.h>
#include <vector>

namespace {

// Write end of the stop pipe. It is global because the signal handler can reach nothing else, and
// it stays -1 until InstallStopSignals sets it.
int g_stop_pipe_write = -1;

// Only write() is called here, which may be used inside a signal handler. errno is restored so the
// code the signal interrupted does not see the write's value.
void OnStopSignal(int) {
    const char byte = 1;
    const auto saved = errno;
    [[maybe_unused]] const auto n = write(g_stop_pipe_write, &byte, 1);
    errno = saved;
}

// SIGTERM and SIGINT wake the server through a pipe, so that it stops between
// two requests and tidies up; the returned descriptor becomes readable.
int InstallStopSignals() {
    int fds[2];
    if (pipe(fds) != 0)
        return -1;
    for (const int fd : fds) {
        // Non-blocking, so the handler's write returns instead of hanging when the pipe is full.
        // Close-on-exec keeps both descriptors out of any program started later.
        fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
        fcntl(fd, F_SETFD, FD_CLOEXEC);
    }
    g_stop_pipe_write = fds[1];
    struct sigaction action {};
    action.sa_handler = OnStopSignal;
    sigemptyset(&action.sa_mask);
    sigaction(SIGTERM, &action, nullptr);
    sigaction(SIGINT, &action, nullptr);
    // With SIGPIPE ignored, writing to a closed peer fails with EPIPE instead of ending the
    // process.
    signal(SIGPIPE, SIG_IGN);
    return fds[0];
}

radiosim::Parsed<radiosim::RadioMemory> StartingMemory(const radiosim::SimOptions& options) {
    using radiosim::RadioMemory;
    const auto fresh = [&] {
        return radiosim::Parsed<RadioMemory>::Ok(options.blankMemory ? RadioMemory::Blank()
                                                                     : RadioMemory::Factory());
    };
    if (!options.memoryFile)
        return fresh();
    std::error_code error;
    // A memory file that is named but does not exist yet starts from fresh memory. The error_code
    // overload does not throw, and a path it cannot examine counts as missing, so Load only runs
    // on an existing file.
    if (!std::filesystem::exists(*options.memoryFile, error))
        return fresh();
    return RadioMemory::Load(*options.memoryFile);
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> args(argv + 1, argv + argc);
    auto parsed = radiosim::ParseOptions(args);
    if (!parsed) {
        std::cerr << "radiosim: " << parsed.error << '\n';
        // Exit status 2 means bad options or input files, and 1 means the pseudo-terminal, link or
        // signals could not be set up.
        return 2;
    }
    const auto& options = *parsed.value;
    if (options.help) {
        std::cout << radiosim::HelpText();
        return 0;
    }

    auto memory = StartingMemory(options);
    if (!memory) {
        std::cerr << "radiosim: " << memory.error << '\n';
        return 2;
    }
    // The password and test data are applied on top of the loaded memory, so they override what
    // the memory file holds. The test data goes to 0x1FF0, where the factory test data lives.
    if (options.password)
        memory.value->setPassword(*options.password);
    if (options.testData)
        memory.value->write(0x1FF0, *options.testData);

    std::FILE* log = nullptr;
    if (options.logFile) {
        log = std::fopen(options.logFile->c_str(), "w");
        if (log == nullptr) {
            std::cerr << "radiosim: cannot open log " << *options.logFile << ": "
                      << std::strerror(errno) << '\n';
            return 2;
        }
    }

    auto line = radiosim::PseudoTerminal::Open();
    if (!line) {
        std::cerr << "radiosim: " << line.error << '\n';
        return 1;
    }
    if (options.linkPath) {
        const auto error = radiosim::MakeLink(*options.linkPath, line.value->farEnd());
        if (!error.empty()) {
            std::cerr << "radiosim: " << error << '\n';
            return 1;
        }
    }
    const int stop_fd = InstallStopSignals();
    if (stop_fd < 0) {
        std::cerr << "radiosim: cannot set up signal handling\n";
        return 1;
    }

    // The first line is what a test or a user waits for: the line is ready.
    std::fputs((line.value->farEnd() + '\n').c_str(), stdout);
    // stdout is fully buffered when it is not a terminal, so without the flush a test reading
    // through a pipe would not see the path.
    std::fflush(stdout);

    // The radio takes the memory by move, and from here on the server owns the flow until a stop
    // signal or a failure ends run().
    radiosim::SimulatedRadio radio(options.identity, std::move(*memory.value),
                                   radiosim::FaultPlan(options.faults), options.cableEcho);
    radiosim::LineServer server(options, radio, *line.value, log, stop_fd);
    const int status = server.run();

    // The link is removed only after the server returns. RemoveLink leaves it in place if it now
    // points somewhere else.
    if (options.linkPath)
        radiosim::RemoveLink(*options.linkPath, line.value->farEnd());
    if (log != nullptr)
        std::fclose(log);
    return status;
}
