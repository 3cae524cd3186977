#include "core/link/transfer_steps.h"

namespace krv::link {
namespace {

constexpr TransferKind Read = TransferKind::Read;
constexpr TransferKind Write = TransferKind::Write;
constexpr TransferKind Info = TransferKind::RadioInfo;
using enum TransferState;
using enum StepRequest;
using enum ReplyEvent;
using enum GiveUp;

// "tries": how often the request is sent before the step gives up. A read
// tries the handshake 6 times, a write and an information read 4 times, the
// echo expected every other time. A read outside factory test mode skips
// TestDataRequested. The password step's success runs the model and version
// check before the next step.
// clang-format off
constexpr TransferStep kSteps[] = {
//   kind   step               sends       awaits              tries on success         on giving up
    {Read,  HandshakeSent,     Handshake,  HandshakeAnswered,     6, IdentifySent,      Ask},
    {Read,  IdentifySent,      Identify,   IdentityReceived,      3, PasswordRequested, Ask},
    {Read,  PasswordRequested, Password,   PasswordBlockReceived, 3, TestDataRequested, Ask},
    {Read,  TestDataRequested, TestData,   TestDataReceived,      1, ReadingBlocks,     ReadOn},
    {Read,  ReadingBlocks,     ReadBlock,  BlockReceived,         4, ReadingBlocks,     Ask},
    {Read,  EndSent,           End,        Acknowledged,          1, Idle,              Succeed},

    {Write, HandshakeSent,     Handshake,  HandshakeAnswered,     4, IdentifySent,      Ask},
    {Write, IdentifySent,      Identify,   IdentityReceived,      3, PasswordRequested, Ask},
    {Write, PasswordRequested, Password,   PasswordBlockReceived, 3, PreWriteRead,      Ask},
    {Write, PreWriteRead,      PreWrite,   BlockReceived,         1, WritingBlocks,     Ask},
    {Write, WritingBlocks,     WriteBlock, Acknowledged,          4, WritingBlocks,     Ask},
    {Write, EndSent,           End,        Acknowledged,          1, Idle,              Succeed},

    {Info,  HandshakeSent,     Handshake,  HandshakeAnswered,     4, IdentifySent,      Ask},
    {Info,  IdentifySent,      Identify,   IdentityReceived,      1, ReadingBlocks,     Ask},
    {Info,  ReadingBlocks,     ReadBlock,  BlockReceived,         1, ReadingBlocks,     Ask},
    {Info,  EndSent,           End,        Acknowledged,          1, Idle,              Ask},
};
// clang-format on

} // namespace

std::span<const TransferStep> TransferSteps() {
    return kSteps;
}

const TransferStep* FindStep(TransferKind kind, TransferState state) {
    for (const TransferStep& step : kSteps) {
        if (step.kind == kind && step.state == state) {
            return &step;
        }
    }
    return nullptr;
}

} // namespace krv::link
