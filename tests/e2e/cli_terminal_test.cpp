// The tool at a terminal: its questions are answered by typing, the radio's
// password is typed without being shown, the terminal is left as it was,
// and progress is drawn on one line.

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/radio_sim.h"
#include "support/temp_folder.h"

namespace krv::test {
namespace {

// The tool started on a pseudo-terminal of its own, as a user at a shell
// would run it: stdin, stdout and stderr are all the terminal.
class Terminal {
  public:
    explicit Terminal(const QStringList& arguments) {
        std::vector<std::string> words = {KRV_PROGRAM_DIR "/krv26t-cli"};
        for (const QString& argument : arguments) {
            words.push_back(argument.toStdString());
        }
        std::vector<char*> argv;
        for (std::string& word : words) {
            argv.push_back(word.data());
        }
        argv.push_back(nullptr);
        child_ = forkpty(&master_, nullptr, nullptr, nullptr);
        if (child_ == 0) {
            execv(argv[0], argv.data());
            _exit(127);
        }
    }
    ~Terminal() {
        if (child_ > 0 && !exited_) {
            kill(child_, SIGKILL);
            waitpid(child_, nullptr, 0);
        }
        if (master_ >= 0) {
            close(master_);
        }
    }
    Terminal(const Terminal&) = delete;
    Terminal& operator=(const Terminal&) = delete;

    bool Started() const { return child_ > 0; }

    // Waits up to 20 s for text to appear after what was already waited
    // for; true when it did.
    bool WaitFor(const std::string& text) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (output_.find(text, seen_) == std::string::npos) {
            if (std::chrono::steady_clock::now() > deadline || !ReadSome(100)) {
                return false;
            }
        }
        seen_ = output_.find(text, seen_) + text.size();
        return true;
    }

    void Type(const std::string& keys) {
        ASSERT_EQ(write(master_, keys.data(), keys.size()), static_cast<ssize_t>(keys.size()));
    }

    // The exit code once the tool has ended (-1 if it did not within 60 s),
    // with all it wrote read.
    int Finish() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (ReadSome(100) && std::chrono::steady_clock::now() < deadline) {
        }
        int status = 0;
        if (waitpid(child_, &status, 0) != child_) {
            return -1;
        }
        exited_ = true;
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Everything written since the last text waited for.
    std::string Rest() const { return output_.substr(seen_); }
    const std::string& Output() const { return output_; }

    // The terminal's own settings, shared by both of its ends.
    bool Echoes() const {
        termios settings{};
        return tcgetattr(master_, &settings) == 0 && (settings.c_lflag & ECHO) != 0;
    }

  private:
    // Reads what is there; false once the tool's side is closed.
    bool ReadSome(int timeoutMs) {
        pollfd ready{master_, POLLIN, 0};
        if (poll(&ready, 1, timeoutMs) <= 0) {
            return true; // nothing yet
        }
        char buffer[4096];
        const ssize_t count = read(master_, buffer, sizeof buffer);
        if (count <= 0) {
            return false; // EIO: every descriptor of the tool is closed
        }
        output_.append(buffer, static_cast<std::size_t>(count));
        return true;
    }

    int master_ = -1;
    pid_t child_ = -1;
    bool exited_ = false;
    std::string output_;
    std::size_t seen_ = 0;
};

TEST(CliTerminal, ReadAsksAtTheTerminalAndTakesThePasswordUnseen) {
    TempInstall dir;
    const auto out = dir.Root() / "read.dat";
    RadioSim radio(dir.Root(), {"--password", "ab"});
    Terminal terminal({"read", "--port", radio.Port(), Q(out)});
    ASSERT_TRUE(terminal.Started());

    ASSERT_TRUE(terminal.WaitFor("[y/N] ")) << terminal.Output();
    terminal.Type("y\n");
    ASSERT_TRUE(terminal.WaitFor("Password: ")) << terminal.Output();
    EXPECT_FALSE(terminal.Echoes());
    terminal.Type("ab\n");
    EXPECT_EQ(terminal.Finish(), 0) << terminal.Output();

    // Only the line end the tool writes follows the prompt, not the typing.
    EXPECT_EQ(terminal.Rest().rfind("\r\n", 0), 0u) << terminal.Rest();
    EXPECT_EQ(terminal.Rest().find("ab\r\n"), std::string::npos) << terminal.Rest();
    EXPECT_NE(terminal.Rest().find("[##############################]"), std::string::npos)
        << terminal.Rest();
    EXPECT_TRUE(terminal.Echoes());
    EXPECT_TRUE(std::filesystem::exists(out));
}

TEST(CliTerminal, CtrlCAtThePasswordGivesTheEchoBack) {
    TempInstall dir;
    const auto out = dir.Root() / "read.dat";
    RadioSim radio(dir.Root(), {"--password", "ab"});
    Terminal terminal({"read", "--port", radio.Port(), "--yes", Q(out)});
    ASSERT_TRUE(terminal.Started());
    ASSERT_TRUE(terminal.WaitFor("Password: ")) << terminal.Output();
    EXPECT_FALSE(terminal.Echoes());
    terminal.Type("\x03");                                 // the terminal's interrupt character
    EXPECT_EQ(terminal.Finish(), -1) << terminal.Output(); // ended by the signal
    EXPECT_TRUE(terminal.Echoes());
    EXPECT_FALSE(std::filesystem::exists(out));
}

TEST(CliTerminal, AnythingButYesLeavesTheRadioAlone) {
    for (const char* answer : {"\n", "n\n", "no\n", " y\n"}) {
        TempInstall dir;
        const auto out = dir.Root() / "read.dat";
        RadioSim radio(dir.Root(), {});
        Terminal terminal({"read", "--port", radio.Port(), Q(out)});
        ASSERT_TRUE(terminal.Started());
        ASSERT_TRUE(terminal.WaitFor("[y/N] ")) << terminal.Output();
        terminal.Type(answer);
        EXPECT_EQ(terminal.Finish(), 5) << answer << terminal.Output();
        EXPECT_FALSE(std::filesystem::exists(out)) << answer;
        EXPECT_TRUE(radio.Requests().empty()) << answer;
    }
}

} // namespace
} // namespace krv::test
