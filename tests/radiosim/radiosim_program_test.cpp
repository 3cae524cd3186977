// The radiosim program itself, on a real pseudo-terminal, as the programming
// software meets it: the first line, the link, transfers with and without
// echo, the memory file, the log, several opens of the port, and its exits.

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <numeric>
#include <optional>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>
#include <vector>

#include "wire_bytes.h"

// Passed to posix_spawn so the simulator inherits this process's environment.
extern char** environ;

namespace {

using namespace radiosim::test;
using Clock = std::chrono::steady_clock;
using std::chrono::milliseconds;

// The limit on every wait in this file: the first line, a process exit, a reply, a hangup and the
// log lines.
constexpr milliseconds kPatience{5000};

// The simulator as a child process; stopped with SIGTERM when the test ends.
class Simulator {
  public:
    // Spawns the program with its stdout on a pipe, then blocks until the first line arrives,
    // which the tests use as the path of the far end. If pipe fails, no process is started and
    // farEnd stays empty.
    explicit Simulator(const std::vector<std::string>& options) {
        int out[2];
        if (pipe(out) != 0)
            return;
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        // In the child, stdout becomes the pipe's write end and the read end is closed, so only
        // this process reads the pipe.
        posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, out[0]);
        // RADIOSIM_PROGRAM is both the path that is spawned and argv[0].
        std::vector<std::string> args{RADIOSIM_PROGRAM};
        args.insert(args.end(), options.begin(), options.end());
        std::vector<char*> argv;
        for (auto& a : args)
            argv.push_back(a.data());
        argv.push_back(nullptr);
        if (posix_spawn(&pid_, RADIOSIM_PROGRAM, &actions, nullptr, argv.data(), environ) != 0) {
            pid_ = -1;
        }
        posix_spawn_file_actions_destroy(&actions);
        // Closing the parent's copy of the write end lets read return end of file once the child
        // closes its stdout or exits, instead of waiting out kPatience.
        close(out[1]);
        stdout_ = out[0];
        // Stays empty if the child exits or stays silent before writing a whole line, which
        // RefusesAMemoryFileOfTheWrongSize relies on.
        farEnd_ = readLine();
    }

    // A child that is still running is sent SIGTERM and reaped, so no test leaves a process
    // behind.
    ~Simulator() {
        if (pid_ > 0)
            stop();
        if (stdout_ >= 0)
            close(stdout_);
    }

    const std::string& farEnd() const { return farEnd_; }

    // Asks the simulator to stop and returns its exit status.
    std::optional<int> stop() {
        if (pid_ <= 0)
            return std::nullopt;
        // Only the signal is sent here; waitForExit reaps the child and reports how it ended.
        kill(pid_, SIGTERM);
        return waitForExit();
    }

    // Polls waitpid every 5 ms until kPatience runs out. It returns the exit code after a normal
    // exit, and nullopt after death by a signal or on timeout. Once the child is reaped, pid_ is
    // -1, so later calls to stop and the destructor do nothing.
    std::optional<int> waitForExit() {
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            int status = 0;
            const pid_t done = waitpid(pid_, &status, WNOHANG);
            if (done == pid_) {
                pid_ = -1;
                return WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status)) : std::nullopt;
            }
            poll(nullptr, 0, 5);
        }
        return std::nullopt;
    }

  private:
    // Reads one byte per call so nothing after the newline is consumed. It returns the line
    // without the '\n', or "" on end of file, on a read error or on timeout; a part line is thrown
    // away.
    std::string readLine() {
        std::string line;
        const auto deadline = Clock::now() + kPatience;
        while (Clock::now() < deadline) {
            pollfd p{stdout_, POLLIN, 0};
            // The 50 ms poll lets the loop check the deadline again while the child is silent.
            if (poll(&p, 1, 50) <= 0)
                continue;
            char c = 0;
            if (read(stdout_, &c, 1) != 1)
                break;
            if (c == '\n')
                return line;
            line.push_back(c);
        }
        return {};
    }

    pid_t pid_ = -1;
    int stdout_ = -1;
    std::string farEnd_;
};

// The program's side of the line: the far end of the pseudo-terminal.
class Port {
  public:
    // Opens the pseudo-terminal non-blocking and without making it this process's controlling
    // terminal. It switches the line to raw mode so no byte is translated or held back for a whole
    // line, then flushes whatever was queued before the test began. If open fails, isOpen reports
    // false.
    explicit Port(const std::string& path) {
        fd_ = open(path.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
        if (fd_ < 0)
            return;
        termios t{};
        tcgetattr(fd_, &t);
        cfmakeraw(&t);
        tcsetattr(fd_, TCSANOW, &t);
        tcflush(fd_, TCIOFLUSH);
    }
    ~Port() {
        if (fd_ >= 0)
            close(fd_);
    }
    bool isOpen() const { return fd_ >= 0; }

    void send(const Bytes& bytes) {
        // ASSERT in a void helper fails the test on a short write but returns only from send; the
        // caller goes on.
        ASSERT_EQ(write(fd_, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
    }

    // Collects bytes until `count` have come or the patience runs out.
    Bytes receive(std::size_t count, milliseconds patience = kPatience) {
        Bytes got;
        const auto deadline = Clock::now() + patience;
        // Polls in 10 ms slices so the deadline is checked often; it can return fewer than count
        // bytes, so callers compare the size.
        while (got.size() < count && Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0)
                continue;
            // poll reported an event that was not readable data, such as POLLHUP or POLLERR.
            if ((p.revents & POLLIN) == 0)
                break; // the line went away
            std::uint8_t buffer[256];
            // Asks for no more than is still missing, so bytes meant for a later receive stay
            // queued in the terminal.
            const auto n = read(fd_, buffer, std::min(sizeof buffer, count - got.size()));
            if (n <= 0)
                break;
            got.insert(got.end(), buffer, buffer + n);
        }
        return got;
    }

    // True when the simulator's end has gone away.
    bool hungUp(milliseconds patience = kPatience) {
        const auto deadline = Clock::now() + patience;
        while (Clock::now() < deadline) {
            pollfd p{fd_, POLLIN, 0};
            if (poll(&p, 1, 10) <= 0)
                continue;
            if ((p.revents & POLLHUP) != 0)
                return true;
            std::uint8_t byte = 0;
            if (read(fd_, &byte, 1) < 0 && errno == EIO)
                return true;
        }
        return false;
    }

  private:
    int fd_ = -1;
};

class RadiosimProgram : public ::testing::Test {
  protected:
    // Removes any leftover folder first, so files from an earlier run with the same process id and
    // test name cannot get in the way.
    void SetUp() override {
        dir_ = std::filesystem::temp_directory_path() /
               ("radiosim-program-" + std::to_string(getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(dir_);
        std::filesystem::create_directories(dir_);
    }
    void TearDown() override { std::filesystem::remove_all(dir_); }

    // Parses the log as one JSON object per line; a missing file gives an empty list.
    std::vector<nlohmann::json> logLines() const {
        std::vector<nlohmann::json> lines;
        std::ifstream in(dir_ / "log.jsonl");
        for (std::string line; std::getline(in, line);)
            lines.push_back(nlohmann::json::parse(line));
        return lines;
    }

    // Waits until the log holds `count` lines.
    std::vector<nlohmann::json> awaitLog(std::size_t count) const {
        // Rereads the file every 5 ms. It returns fewer than count lines once kPatience runs out,
        // so callers assert the size.
        const auto deadline = Clock::now() + kPatience;
        auto lines = logLines();
        while (lines.size() < count && Clock::now() < deadline) {
            poll(nullptr, 0, 5);
            lines = logLines();
        }
        return lines;
    }

    std::string path(const char* name) const { return (dir_ / name).string(); }

    std::filesystem::path dir_;
};

// The first stdout line names a /dev/pts device, --link makes a symlink to it, and after SIGTERM
// the program exits with 0 and the link is gone.
TEST_F(RadiosimProgram, FirstLineNamesTheLineAndTheLinkFollowsIt) {
    const auto link = path("radio");
    Simulator sim({"--link", link});
    ASSERT_TRUE(sim.farEnd().starts_with("/dev/pts/")) << sim.farEnd();
    EXPECT_EQ(std::filesystem::read_symlink(link).string(), sim.farEnd());
    Port port(link);
    ASSERT_TRUE(port.isOpen());

    EXPECT_EQ(sim.stop(), 0);
    EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(link)));
}

TEST_F(RadiosimProgram, WriteTransferOverAnEchoingCableIsStoredAndLogged) {
    const auto memory = path("radio.bin");
    Simulator sim({"--memory", memory, "--save", "--log", path("log.jsonl"), "--password", "ab"});
    Port port(sim.farEnd());
    ASSERT_TRUE(port.isOpen());

    // Sends a request and collects the echo and the reply in one receive. It checks that the first
    // request.size() bytes repeat the request and returns the rest; if fewer bytes came, the echo
    // check fails and the reply is short or empty.
    const auto ask = [&port](const Bytes& request, std::size_t reply_length) {
        port.send(request);
        const auto got = port.receive(request.size() + reply_length);
        const auto echo_end =
            got.begin() + static_cast<std::ptrdiff_t>(std::min(got.size(), request.size()));
        EXPECT_EQ(Bytes(got.begin(), echo_end), request) << "echo";
        return Bytes(echo_end, got.end());
    };

    EXPECT_EQ(ask(Text("PROGRAM"), 3), Text("RK\x06"));
    const auto identity = ask({0x02}, 16);
    ASSERT_EQ(identity.size(), 16u);
    EXPECT_EQ(Bytes(identity.begin(), identity.begin() + 7), Text("PKRV26T"));
    // The data of the 22-byte frame starts at index 4, so indexes 16 to 19 are data bytes 12 to
    // 15, at 0x142C to 0x142F, the same bytes checked in the saved file below.
    const auto password_block = ask(ReadRequest(0x1420), 22);
    ASSERT_EQ(password_block.size(), 22u);
    EXPECT_EQ(Bytes(password_block.begin() + 16, password_block.begin() + 20),
              Bytes({'a', 'b', 0x00, 0x00}));
    const Bytes keys(16, 0x07);
    // A 22-byte write frame of 16 data bytes, acknowledged with 0x06; its size shows up as
    // bytes_in 22 in the log.
    EXPECT_EQ(ask(Frame(0x1220, keys), 1), Bytes{0x06});
    EXPECT_EQ(ask(Text("END"), 1), Bytes{0x06});

    // Five lines, one per request, in order; because the cable echoes, each line's echo count
    // equals its bytes_in.
    const auto log = awaitLog(5);
    ASSERT_EQ(log.size(), 5u);
    const char* kinds[] = {"HANDSHAKE", "IDENTIFY", "READ", "WRITE", "END"};
    for (std::size_t i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(log[i]["kind"], kinds[i]);
        EXPECT_EQ(log[i]["result"], "ok");
        EXPECT_GE(log[i]["t_end_ms"].get<double>(), log[i]["t_ms"].get<double>());
        EXPECT_EQ(log[i]["echo"], log[i]["bytes_in"]);
    }
    EXPECT_EQ(log[2]["addr"], 0x1420);
    EXPECT_EQ(log[3]["addr"], 0x1220);
    EXPECT_EQ(log[3]["bytes_in"], 22);
    EXPECT_EQ(log[2]["bytes_out"], 22);

    // The memory file holds the factory contents with the block just written.
    std::ifstream in(memory, std::ios::binary);
    // The extra parentheses around the first argument stop this from being parsed as a function
    // declaration.
    const Bytes saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(saved.size(), 8192u);
    EXPECT_EQ(Bytes(saved.begin() + 0x1220, saved.begin() + 0x1230), keys);
    EXPECT_EQ(Bytes(saved.begin() + 0x142C, saved.begin() + 0x1430), Bytes({'a', 'b', 0, 0}));
    EXPECT_EQ(sim.stop(), 0);
}

// The port is opened, used for a handshake and END, and closed three times over; the same
// simulator process must answer each new open.
TEST_F(RadiosimProgram, KeepsServingWhenThePortIsClosedAndOpenedAgain) {
    const auto memory = path("radio.bin");
    Simulator sim({"--no-echo", "--memory", memory, "--save"});
    for (int transfer = 0; transfer < 3; ++transfer) {
        SCOPED_TRACE(transfer);
        Port port(sim.farEnd());
        ASSERT_TRUE(port.isOpen());
        port.send(Text("PROGRAM"));
        EXPECT_EQ(port.receive(3), Text("RK\x06"));
        port.send(Text("END"));
        EXPECT_EQ(port.receive(1), Bytes{0x06});
    }
    EXPECT_EQ(sim.stop(), 0);
    // Nothing was written, yet END left the factory memory in the file.
    EXPECT_EQ(std::filesystem::file_size(memory), 8192u);
}

// With identify:hangup, the IDENTIFY request makes the simulator take the line away and exit with
// status 0. It logs two lines, the handshake and then the identify carrying fault "hangup".
TEST_F(RadiosimProgram, HangupFaultTakesTheLineAway) {
    Simulator sim({"--no-echo", "--fault", "identify:hangup", "--log", path("log.jsonl")});
    Port port(sim.farEnd());
    port.send(Text("PROGRAM"));
    ASSERT_EQ(port.receive(3), Text("RK\x06"));
    port.send({0x02});
    EXPECT_TRUE(port.hungUp());
    EXPECT_EQ(sim.waitForExit(), 0);
    // The process has already been waited for here, so the log is read directly instead of through
    // awaitLog.
    const auto log = logLines();
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1]["fault"], "hangup");
}

TEST_F(RadiosimProgram, HalfARequestIsForgottenWhenTheLineGoesQuiet) {
    Simulator sim({"--no-echo", "--log", path("log.jsonl")});
    Port port(sim.farEnd());
    port.send(Text("PROGRAM"));
    ASSERT_EQ(port.receive(3), Text("RK\x06"));
    // 'R', 0x10 starts a READ but never finishes it; once the line stays quiet, the simulator logs
    // the bytes as JUNK, and the next full READ is answered on its own.
    port.send({'R', 0x10});
    const auto log = awaitLog(2);
    ASSERT_EQ(log.size(), 2u);
    EXPECT_EQ(log[1]["kind"], "JUNK");
    port.send(ReadRequest(0x1FF0));
    const auto reply = port.receive(22);
    ASSERT_EQ(reply.size(), 22u);
    // The reply header is 'W', the address 0x1F 0xF0, and the length 0x10.
    EXPECT_EQ(Bytes(reply.begin(), reply.begin() + 4), Bytes({'W', 0x1F, 0xF0, 0x10}));
}

TEST_F(RadiosimProgram, PacedLineTakesTheTimeOfEveryByte) {
    Simulator sim({"--no-echo", "--pace", "--latency-ms", "20", "--blank"});
    Port port(sim.farEnd());
    port.send(Text("PROGRAM"));
    ASSERT_EQ(port.receive(3), Text("RK\x06"));

    // 4 bytes in, 20 ms of thought and 22 bytes out at 10/9600 s a byte: the
    // reply cannot be complete in less than 47 ms.
    const auto started = Clock::now();
    port.send(ReadRequest(0x1040));
    const auto reply = port.receive(22);
    const auto took = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
    ASSERT_EQ(reply, Concat({{'W', 0x10, 0x40, 0x10}, Bytes(16, 0xFF), {0x50, 0x06}}));
    // 4 bytes in plus 22 out are 26 byte times of 10 bits at 9600 bit/s, about 27.08 ms, which
    // with the 20 ms latency gives about 47.08 ms. Because of --blank the block at 0x1040 reads as
    // erased, so the checksum is 0x50.
    EXPECT_GE(took, 20 + 26 * 10.0 * 1000.0 / 9600.0);
}

TEST_F(RadiosimProgram, RefusesAMemoryFileOfTheWrongSize) {
    const auto memory = path("short.bin");
    std::ofstream(memory, std::ios::binary) << std::string(100, '\0');
    // A 100-byte memory file is refused: the program exits with status 2 without printing a line,
    // so farEnd is "".
    Simulator sim({"--memory", memory});
    EXPECT_EQ(sim.farEnd(), "");
    EXPECT_EQ(sim.waitForExit(), 2);
}

} // namespace
