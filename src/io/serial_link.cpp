#include "io/serial_link.h"

#include <QAbstractEventDispatcher>
#include <QPointer>

#include <cerrno>
#include <charconv>
#include <grp.h>
#include <poll.h>
#include <sys/stat.h>
#include <type_traits>
#include <unistd.h>
#include <vector>

#include "core/lang/message_ids.h"
#include "core/link/port_numbers.h"

namespace krv::io {
namespace {

constexpr qint32 kBaudRate = 9600;

// The group that may open the device, when its members may read and write it.
std::string GroupAllowedToOpen(const struct stat& info) {
    if ((info.st_mode & (S_IRGRP | S_IWGRP)) != (S_IRGRP | S_IWGRP)) {
        return {};
    }
    struct group entry {};
    struct group* found = nullptr;
    std::vector<char> buffer(4096);
    if (getgrgid_r(info.st_gid, &entry, buffer.data(), buffer.size(), &found) != 0 ||
        found == nullptr || found->gr_name == nullptr) {
        return {};
    }
    return found->gr_name;
}

} // namespace

std::string DeviceForPort(const Folders& folders, std::string_view portText) {
    int number = 0;
    const char* end = portText.data() + portText.size();
    const auto [at, error] = std::from_chars(portText.data(), end, number);
    if (!portText.empty() && error == std::errc{} && at == end) {
        return number >= 1 ? link::DevicePathFor(folders, number) : std::string{};
    }
    return std::string(portText);
}

namespace {

Notice PortNotice(int messageId, std::string device) {
    return Notice{messageId, {}, NoticeIcon::Critical, {std::move(device)}, {}};
}

} // namespace

Notice DescribeOpenFailure(const std::string& devicePath, QSerialPort::SerialPortError error) {
    if (devicePath.empty()) {
        return PortNotice(msg::PortNotFound, devicePath);
    }
    struct stat info {};
    if (stat(devicePath.c_str(), &info) != 0) {
        return PortNotice(errno == EACCES ? msg::PortPermissionDenied : msg::PortNotFound,
                          devicePath);
    }
    // A file or a folder is no port; saying another program holds it would
    // send the user looking for the wrong thing.
    if (!S_ISCHR(info.st_mode)) {
        return PortNotice(msg::PortNotSerialDevice, devicePath);
    }
    switch (error) {
    case QSerialPort::DeviceNotFoundError:
        return PortNotice(msg::PortNotFound, devicePath);
    case QSerialPort::PermissionError:
        // Refused for lack of rights, or because another program holds the
        // device (its lock, or an exclusive open) although the rights are there.
        if (access(devicePath.c_str(), R_OK | W_OK) != 0) {
            const std::string group = GroupAllowedToOpen(info);
            return PortNotice(msg::PortPermissionDenied,
                              group.empty() ? devicePath : devicePath + " (group " + group + ")");
        }
        return PortNotice(msg::PortBusy, devicePath);
    default:
        return PortNotice(msg::PortOpenError, devicePath);
    }
}

SerialLink::SerialLink(AppContext& context, LinkUser& user, bool testDataMode, QObject* parent)
    : QObject(parent), context_(context), user_(user),
      transfer_(link::TransferSettings{context.versions, testDataMode}) {
    port_.setBaudRate(kBaudRate);
    port_.setDataBits(QSerialPort::Data8);
    port_.setParity(QSerialPort::NoParity);
    port_.setStopBits(QSerialPort::OneStop);
    port_.setFlowControl(QSerialPort::NoFlowControl);
    replyTimer_.setSingleShot(true);
    replyTimer_.setTimerType(Qt::PreciseTimer);
    connect(&port_, &QSerialPort::readyRead, this, &SerialLink::OnBytes);
    connect(&port_, &QSerialPort::errorOccurred, this, &SerialLink::OnPortError);
    connect(&replyTimer_, &QTimer::timeout, this,
            [this] { Feed([this] { return transfer_.ReplyTimerExpired(); }); });
}

SerialLink::~SerialLink() {
    replyTimer_.stop();
    ClosePort();
}

void SerialLink::Start(link::TransferKind kind) {
    StartOn(kind, std::to_string(context_.state.ComPort));
}

void SerialLink::StartOn(link::TransferKind kind, std::string_view portText) {
    if (!Running()) {
        portChoice_ = std::string(portText);
        devicePath_ = DeviceForPort(context_.state.folders, portText);
    }
    Feed([this, kind] {
        link::TransferRequest request;
        request.kind = kind;
        if (transfer_.Running()) {
            return transfer_.Start(request); // refused with its message
        }
        request.modelWord = context_.state.ModelWord;
        request.linkSettings = context_.state.LinkSettings;
        if (kind == link::TransferKind::Write) {
            request.codeplug = context_.codeplug.Working;
        }
        // The password menu may have changed it since the last transfer.
        transfer_.SetEnteredPassword(context_.state.EnteredPassword);
        return transfer_.Start(request);
    });
}

void SerialLink::Cancel() {
    Feed([this] { return transfer_.Cancel(); });
}

bool SerialLink::Apply(const link::Finished& finished, link::TestDataBytes& testData) {
    return link::ApplyTransferResult(finished, transfer_.Memory(), context_.codeplug.Working,
                                     context_.radioInfo, testData);
}

void SerialLink::Feed(Event event) {
    pending_.push_back(std::move(event));
    if (carrying_) {
        return; // the loop below takes it once the current list is done
    }
    carrying_ = true;
    while (!pending_.empty()) {
        Event next = std::move(pending_.front());
        pending_.pop_front();
        Carry(next());
    }
    carrying_ = false;
}

void SerialLink::Carry(link::Commands commands) {
    for (link::Command& command : commands) {
        std::visit(
            [this](auto& step) {
                using Step = std::decay_t<decltype(step)>;
                if constexpr (std::is_same_v<Step, link::OpenPort>) {
                    OpenPort();
                } else if constexpr (std::is_same_v<Step, link::ClosePort>) {
                    ClosePort();
                } else if constexpr (std::is_same_v<Step, link::ClearPort>) {
                    // Stale bytes (a late answer, line noise) must not be taken
                    // for the answer to what is sent next.
                    if (port_.isOpen()) {
                        port_.clear(QSerialPort::AllDirections);
                    }
                } else if constexpr (std::is_same_v<Step, link::WriteBytes>) {
                    if (port_.isOpen() && !portLost_) {
                        port_.write(reinterpret_cast<const char*>(step.bytes.data()),
                                    static_cast<qint64>(step.bytes.size()));
                        Trace(link::TraceDirection::Sent, step.bytes.data(), step.bytes.size());
                        // Out at once rather than when the event loop next runs.
                        port_.flush();
                    } else {
                        // The device went away while a question was open.
                        Feed([this] { return PortLost(); });
                    }
                } else if constexpr (std::is_same_v<Step, link::WaitFor>) {
                    // The transfer assembles the answer from whatever each read brings.
                } else if constexpr (std::is_same_v<Step, link::StartReplyTimer>) {
                    replyTimer_.start(step.period);
                } else if constexpr (std::is_same_v<Step, link::StopReplyTimer>) {
                    replyTimer_.stop();
                } else if constexpr (std::is_same_v<Step, link::ShowMessage>) {
                    user_.ShowMessage(step.message);
                } else if constexpr (std::is_same_v<Step, link::AskUser>) {
                    const unsigned number = ++questionNumber_;
                    const link::Question question = step.question;
                    QPointer<SerialLink> self(this);
                    user_.Ask(step, [self, number, question](bool accepted,
                                                             const std::string& typed) {
                        if (self == nullptr || self->questionNumber_ != number) {
                            return;
                        }
                        ++self->questionNumber_; // one answer per question
                        SerialLink* link = self.data();
                        link->Feed([link, question, accepted, typed] {
                            link::Commands next = link->transfer_.Answer(question, accepted, typed);
                            link->context_.state.EnteredPassword =
                                link->transfer_.EnteredPassword();
                            return next;
                        });
                    });
                } else if constexpr (std::is_same_v<Step, link::ReportProgress>) {
                    user_.Progress(step.block, step.blocks);
                } else if constexpr (std::is_same_v<Step, link::UpdateLinkSettings>) {
                    context_.state.LinkSettings = step.bytes;
                } else if constexpr (std::is_same_v<Step, link::Finished>) {
                    replyTimer_.stop();
                    ClosePort(); // a port that broke down is closed here too
                    user_.TransferFinished(step);
                }
            },
            command);
    }
}

void SerialLink::OpenPort() {
    ClosePort();
    portLost_ = false;
    if (devicePath_.empty()) {
        // Only a number names no device: 1 to 16, or one mapped in mysetup.ini.
        Feed([this] { return transfer_.PortFailed(msg::PortNumberOutOfRange, portChoice_); });
        return;
    }
    port_.setPortName(QString::fromStdString(devicePath_));
    opening_ = true;
    const bool opened = port_.open(QIODevice::ReadWrite);
    opening_ = false;
    if (opened) {
        port_.clearError();
        if (!tracePath_.empty()) {
            trace_ = std::fopen(tracePath_.c_str(), "a");
            traceText_ = link::SerialTrace{};
            traceClock_.start();
            if (trace_ != nullptr) {
                std::fprintf(trace_, "# %s opened\n", devicePath_.c_str());
                std::fflush(trace_);
            }
        }
        // A terminal that has hung up reads as empty for ever, which the port
        // does not report: look for the hang-up whenever the event loop wakes.
        hangUpWatch_ = connect(QAbstractEventDispatcher::instance(thread()),
                               &QAbstractEventDispatcher::awake, this, &SerialLink::CheckHangUp);
        Feed([this] { return transfer_.PortOpened(); });
        return;
    }
    const Notice problem = DescribeOpenFailure(devicePath_, port_.error());
    port_.clearError();
    Feed([this, problem] {
        return transfer_.PortFailed(problem.messageId, problem.arguments.front());
    });
}

void SerialLink::ClosePort() {
    disconnect(hangUpWatch_);
    if (port_.isOpen()) {
        // Whatever is still buffered (an END) goes out before the close.
        port_.flush();
        port_.close();
    }
    if (trace_ != nullptr) {
        std::fclose(trace_);
        trace_ = nullptr;
    }
    port_.clearError();
}

void SerialLink::OnBytes() {
    const QByteArray bytes = port_.readAll();
    if (bytes.isEmpty()) {
        return;
    }
    Trace(link::TraceDirection::Received, bytes.constData(),
          static_cast<std::size_t>(bytes.size()));
    Feed([this, bytes] {
        const auto* data = reinterpret_cast<const std::uint8_t*>(bytes.constData());
        return transfer_.BytesReceived(
            std::span<const std::uint8_t>(data, static_cast<std::size_t>(bytes.size())));
    });
}

// Only a device that went away ends the transfer. Other complaints (a
// pseudo-terminal that cannot set its modem lines, a framing error) leave
// it to the reply timer: an answer that does not come is retried.
void SerialLink::OnPortError(QSerialPort::SerialPortError error) {
    if (opening_ || error == QSerialPort::NoError) {
        return;
    }
    if (error != QSerialPort::ResourceError) {
        port_.clearError();
        return;
    }
    replyTimer_.stop();
    if (portLost_) {
        return;
    }
    portLost_ = true;
    // Closed once the port's own handling of the error is over.
    QMetaObject::invokeMethod(
        this,
        [this] {
            ClosePort();
            Feed([this] { return PortLost(); });
        },
        Qt::QueuedConnection);
}

void SerialLink::CheckHangUp() {
    if (!port_.isOpen() || portLost_) {
        return;
    }
    pollfd device{static_cast<int>(port_.handle()), POLLIN, 0};
    if (poll(&device, 1, 0) != 1 || (device.revents & (POLLHUP | POLLERR | POLLNVAL)) == 0) {
        return;
    }
    portLost_ = true;
    replyTimer_.stop();
    ClosePort();
    Feed([this] { return PortLost(); });
}

void SerialLink::Trace(link::TraceDirection direction, const void* bytes, std::size_t count) {
    if (trace_ == nullptr) {
        return;
    }
    const std::string line = traceText_.Line(
        traceClock_.elapsed(), direction,
        std::span<const std::uint8_t>(static_cast<const std::uint8_t*>(bytes), count));
    std::fputs(line.c_str(), trace_);
    std::fputc('\n', trace_);
    // A trace of a transfer that hung is complete up to the hang.
    std::fflush(trace_);
}

// The device went away under the transfer (an adapter pulled out, the far
// end of a terminal closed). Whether a device of that name is back already
// says nothing about this one.
link::Commands SerialLink::PortLost() {
    return transfer_.PortFailed(msg::PortNotFound, devicePath_);
}

} // namespace krv::io
