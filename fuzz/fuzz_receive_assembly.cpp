// Any bytes from the serial line, in any pieces, at any step of any
// transfer: the transfer must never crash, never write to a closed port,
// never finish twice, and never hand over a frame longer than a data frame.
//
// Input: one byte of set-up (bit 0 factory test mode, bit 1 the cable
// echoes), then operations, each an opcode byte and its arguments:
//   0 n bytes...  n % 40 raw bytes as one read
//   1 p           the radio's correct answer to the last request, p % 8 + 1 bytes a read
//   2 k           the correct answer with byte k flipped
//   3             the reply timer runs out
//   4 a           the user answers the open question (a & 1: accept)
//   5             the port opened
//   6             the port failed
//   7 k           start a transfer of kind k % 4

#include "core/link/frames.h"
#include "core/link/reply_assembler.h"
#include "core/link/transfer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace {

using namespace krv::link;

class Input {
  public:
    Input(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
    bool Empty() const { return at_ >= size_; }
    std::uint8_t Next() { return at_ < size_ ? data_[at_++] : 0; }

  private:
    const std::uint8_t* data_;
    std::size_t size_;
    std::size_t at_ = 0;
};

// What a healthy radio answers to a frame.
std::vector<std::uint8_t> AnswerTo(const std::vector<std::uint8_t>& frame, bool echo) {
    std::vector<std::uint8_t> out = echo ? frame : std::vector<std::uint8_t>{};
    std::vector<std::uint8_t> answer;
    if (frame.size() == 7 && frame[0] == 0x50) {
        answer = {0x52, 0x4B, 0x06};
    } else if (frame.size() == 1 && frame[0] == kIdentifyByte) {
        answer = {0x50, 'K', 'R', 'V', '2', '6', 'T', 0, 0, 'Z', '1', '0', '0', 0, 0, 0x06};
    } else if (frame.size() == 4 && frame[0] == kReadMarker) {
        Block block;
        block.fill(frame[2]);
        answer =
            WriteRequest(static_cast<std::uint16_t>(frame[1] << 8 | frame[2]), block, true).frame;
    } else {
        answer = {kAck};
    }
    out.insert(out.end(), answer.begin(), answer.end());
    return out;
}

struct Harness {
    explicit Harness(TransferSettings settings) : transfer(std::move(settings)) {}

    Transfer transfer;
    bool echo = false;
    bool portOpen = false;
    bool finished = false;
    std::optional<Question> question;
    std::vector<std::uint8_t> lastFrame;

    void Carry(const Commands& commands) {
        for (const Command& command : commands) {
            if (std::holds_alternative<OpenPort>(command)) {
                portOpen = true; // fed as PortOpened or PortFailed by the input
            } else if (std::holds_alternative<ClosePort>(command)) {
                portOpen = false;
            } else if (const auto* write = std::get_if<WriteBytes>(&command)) {
                if (!portOpen || write->bytes.empty() || write->bytes.size() > kDataFrameSize) {
                    __builtin_trap();
                }
                lastFrame = write->bytes;
            } else if (const auto* ask = std::get_if<AskUser>(&command)) {
                question = ask->question;
            } else if (std::holds_alternative<Finished>(command)) {
                if (finished || transfer.Running()) {
                    __builtin_trap();
                }
                finished = true;
            }
        }
    }

    void Feed(std::span<const std::uint8_t> bytes) {
        const bool idle = !transfer.Running();
        const Commands commands = transfer.BytesReceived(bytes);
        if (idle && !commands.empty()) {
            __builtin_trap(); // nothing is awaited between transfers
        }
        Carry(commands);
    }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Input input(data, size);
    const std::uint8_t setup = input.Next();
    Harness harness({krv::VersionTable(), (setup & 1) != 0});
    harness.echo = (setup & 2) != 0;

    // The same bytes through a bare assembler in both modes.
    ReplyAssembler threshold;
    threshold.Expect(ReadRequest(0x1040, false));
    ReplyAssembler accumulate;
    accumulate.Expect(IdentifyRequest(false));

    while (!input.Empty()) {
        const int operation = input.Next() % 8;
        switch (operation) {
        case 0: {
            std::vector<std::uint8_t> bytes(input.Next() % 40);
            for (auto& byte : bytes) {
                byte = input.Next();
            }
            harness.Feed(bytes);
            for (ReplyAssembler* assembler : {&threshold, &accumulate}) {
                if (auto reply = assembler->Feed(bytes)) {
                    Classify(*reply, assembler->EchoLength(), (bytes.size() & 1) != 0);
                }
            }
            break;
        }
        case 1:
        case 2: {
            const bool corrupt = operation == 2;
            const std::uint8_t argument = input.Next();
            std::vector<std::uint8_t> answer = AnswerTo(harness.lastFrame, harness.echo);
            std::size_t piece = std::size_t{argument} % 8 + 1;
            if (corrupt && !answer.empty()) {
                answer[argument % answer.size()] ^= 0x01;
                piece = answer.size();
            }
            for (std::size_t at = 0; at < answer.size(); at += piece) {
                const std::size_t length = std::min(piece, answer.size() - at);
                harness.Feed(std::span<const std::uint8_t>(answer).subspan(at, length));
            }
            break;
        }
        case 3:
            harness.Carry(harness.transfer.ReplyTimerExpired());
            break;
        case 4: {
            const bool accept = (input.Next() & 1) != 0;
            const Question question = harness.question.value_or(Question::ConfirmRead);
            harness.question.reset();
            harness.Carry(harness.transfer.Answer(question, accept, "AB"));
            break;
        }
        case 5:
            harness.Carry(harness.transfer.PortOpened());
            break;
        case 6: {
            // Ignored while the user is asked; otherwise the transfer ends
            // without touching the broken port again.
            const Commands commands = harness.transfer.PortFailed();
            if (!commands.empty()) {
                harness.portOpen = false;
            }
            harness.Carry(commands);
            break;
        }
        case 7: {
            TransferRequest request;
            request.kind = static_cast<TransferKind>(input.Next() % 4);
            const bool wasRunning = harness.transfer.Running();
            const Commands commands = harness.transfer.Start(request);
            if (!wasRunning) {
                harness.finished = false;
                harness.portOpen = false;
            }
            harness.Carry(commands);
            break;
        }
        default:
            break;
        }
    }
    return 0;
}
