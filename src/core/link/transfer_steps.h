#pragma once
// The transfer as a table. Each kind of transfer is a short chain of steps;
// a step sends one request, waits for the one answer that moves it on, sends
// the request again on a missing (or refused) answer until its attempts are
// spent, and then gives up. Transfer (transfer.h) runs the table; the order
// of the requests, the attempts and the way out of every step are read from
// it and nowhere else.

#include "core/link/frames.h"

#include <span>

namespace krv::link {

enum class TransferKind { None = 0, Read = 1, Write = 2, RadioInfo = 3 };

// The step a transfer is at, by the request whose answer it awaits.
enum class TransferState {
    Idle = 0,
    HandshakeSent = 1,
    IdentifySent = 2,
    PasswordRequested = 3,
    PreWriteRead = 41, // a write reads block 0x1220 once before writing
    WritingBlocks = 4,
    ReadingBlocks = 5,
    TestDataRequested = 51, // a read in factory test mode asks for the test data first
    EndSent = 69,
};

// What a step sends. The block requests go to the transfer's current
// address; entering a block step moves that address on to the next block.
enum class StepRequest {
    Handshake,
    Identify,
    Password, // READ of the block holding the radio's password
    TestData, // READ of the factory test data
    PreWrite, // READ of block 0x1220, once before writing
    ReadBlock,
    WriteBlock,
    End,
};

// What a step does once its attempts are spent.
enum class GiveUp {
    // The failure question: RetryTransfer (a read or a write starts again
    // from the handshake and the first block) or RetryRadioInfo (an
    // information read starts again from the handshake and goes on after the
    // block that failed).
    Ask,
    // Everything has been transferred; an END without answer still
    // completes the transfer.
    Succeed,
    // The read goes on without test data: the block at the current address
    // is read instead, with the attempts the test-data read left it.
    ReadOn,
};

struct TransferStep {
    TransferKind kind;
    TransferState state;
    StepRequest request;
    // The answer that moves the step on. A written block may also be
    // answered with 0x0A, a refusal that spends an attempt as silence does.
    ReplyEvent awaits;
    int attempts; // how often the request is sent before the step gives up
    // The next step; a block step follows itself until the last block has
    // gone, then goes to EndSent. Idle: the transfer has succeeded.
    TransferState onSuccess;
    GiveUp onGiveUp;
};

// Every step of every kind, in the order a healthy transfer takes them.
std::span<const TransferStep> TransferSteps();

// The step of the kind at the state; nullptr when the kind has no such step.
const TransferStep* FindStep(TransferKind kind, TransferState state);

} // namespace krv::link
