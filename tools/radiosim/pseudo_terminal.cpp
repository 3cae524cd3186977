/*
 * Creates a pseudo-terminal pair with the POSIX calls and opens the far end itself. It then sets
 * that end to raw 9600 8N1 and makes the simulator's end non-blocking. Each failure closes
 * whatever was already opened and returns the step's name with the errno text. A moved-from object
 * holds -1 for both descriptors, so only one destructor closes them. MakeLink and RemoveLink look
 * after an optional symbolic link to the far-end path, never replacing a file that is not a link
 * and removing only a link that still points at the target.
 */
#include "pseudo_terminal.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <system_error>
#include <termios.h>
#include <unistd.h>
#include <utility>

namespace radiosim {

namespace {

std::string Reason(std::string_view what) {
    // Reads errno, so it must run right after the failing call, before any other call can
    // overwrite it.
    return std::string(what) + ": " + std::strerror(errno);
}

bool MakeRaw9600(int fd) {
    termios settings{};
    if (tcgetattr(fd, &settings) != 0)
        return false;
    cfmakeraw(&settings);
    // cfmakeraw has already turned off echo and line editing. CSIZE is cleared so that CS8 below
    // sets eight data bits, with no parity, one stop bit and no hardware flow control.
    settings.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB | CSTOPB | CRTSCTS);
    // CLOCAL ignores modem control lines, and CREAD enables the receiver.
    settings.c_cflag |= CS8 | CLOCAL | CREAD;
    settings.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | IXANY);
    // A read waits for at least one byte with no timer.
    settings.c_cc[VMIN] = 1;
    settings.c_cc[VTIME] = 0;
    if (cfsetispeed(&settings, B9600) != 0 || cfsetospeed(&settings, B9600) != 0)
        return false;
    return tcsetattr(fd, TCSANOW, &settings) == 0;
}

} // namespace

Parsed<PseudoTerminal> PseudoTerminal::Open() {
    using Result = Parsed<PseudoTerminal>;
    const int master = posix_openpt(O_RDWR | O_NOCTTY);
    if (master < 0)
        return Result::Fail(Reason("posix_openpt"));
    const auto fail = [master](std::string_view what) {
        // The reason is taken before close, because close may change errno.
        auto why = Reason(what);
        close(master);
        return Result::Fail(std::move(why));
    };
    if (grantpt(master) != 0)
        return fail("grantpt");
    if (unlockpt(master) != 0)
        return fail("unlockpt");
    const char* name = ptsname(master);
    if (name == nullptr)
        return fail("ptsname");
    std::string far_end = name;

    // O_NOCTTY keeps the process from gaining a controlling terminal, and O_NONBLOCK keeps the
    // open from waiting.
    const int held = open(far_end.c_str(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (held < 0)
        return fail("open " + far_end);
    if (!MakeRaw9600(held)) {
        auto why = Reason("raw mode on " + far_end);
        close(held);
        close(master);
        return Result::Fail(std::move(why));
    }
    const int flags = fcntl(master, F_GETFL);
    if (flags < 0 || fcntl(master, F_SETFL, flags | O_NONBLOCK) != 0) {
        auto why = Reason("non-blocking pseudo-terminal");
        close(held);
        close(master);
        return Result::Fail(std::move(why));
    }
    // Close-on-exec keeps both ends out of programs started later. The results are not checked.
    fcntl(master, F_SETFD, FD_CLOEXEC);
    fcntl(held, F_SETFD, FD_CLOEXEC);
    return Result::Ok(PseudoTerminal(master, held, std::move(far_end)));
}

PseudoTerminal::PseudoTerminal(PseudoTerminal&& other) noexcept
    : master_(std::exchange(other.master_, -1)),
      held_far_end_(std::exchange(other.held_far_end_, -1)), far_end_(std::move(other.far_end_)) {}

PseudoTerminal::~PseudoTerminal() {
    if (held_far_end_ >= 0)
        close(held_far_end_);
    if (master_ >= 0)
        close(master_);
}

std::string MakeLink(const std::filesystem::path& link, const std::string& target) {
    std::error_code error;
    const auto status = std::filesystem::symlink_status(link, error);
    // symlink_status examines the link itself, not its target, so an old link whose target has
    // gone still counts as existing and is replaced.
    if (!error && std::filesystem::exists(status)) {
        if (!std::filesystem::is_symlink(status)) {
            return link.string() + " exists and is not a symbolic link; not replacing it";
        }
        std::filesystem::remove(link, error);
        if (error)
            return "cannot remove old link " + link.string() + ": " + error.message();
    }
    std::filesystem::create_symlink(target, link, error);
    if (error)
        return "cannot create link " + link.string() + ": " + error.message();
    return {};
}

void RemoveLink(const std::filesystem::path& link, const std::string& target) {
    std::error_code error;
    if (!std::filesystem::is_symlink(std::filesystem::symlink_status(link, error)))
        return;
    // The stored link text must equal `target` exactly. A link that was changed to point
    // elsewhere, or one that cannot be read, is left alone.
    if (std::filesystem::read_symlink(link, error) != target || error)
        return;
    std::filesystem::remove(link, error);
}

} // namespace radiosim
