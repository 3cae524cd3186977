// The step table itself: every kind of transfer gets from its handshake to
// its end, and no step can send for ever.

#include "core/link/transfer_steps.h"

#include <gtest/gtest.h>
#include <set>

namespace krv::link {
namespace {

constexpr TransferKind kKinds[] = {TransferKind::Read, TransferKind::Write,
                                   TransferKind::RadioInfo};

bool IsBlockStep(const TransferStep& step) {
    return step.request == StepRequest::ReadBlock || step.request == StepRequest::WriteBlock;
}

// The answer each request can bring that means it was done.
ReplyEvent AnswerTo(StepRequest request) {
    switch (request) {
    case StepRequest::Handshake:
        return ReplyEvent::HandshakeAnswered;
    case StepRequest::Identify:
        return ReplyEvent::IdentityReceived;
    case StepRequest::Password:
        return ReplyEvent::PasswordBlockReceived;
    case StepRequest::TestData:
        return ReplyEvent::TestDataReceived;
    case StepRequest::PreWrite:
    case StepRequest::ReadBlock:
        return ReplyEvent::BlockReceived;
    case StepRequest::WriteBlock:
    case StepRequest::End:
        return ReplyEvent::Acknowledged;
    }
    return ReplyEvent::None;
}

TEST(TransferSteps, EveryKindGoesFromItsHandshakeToItsEnd) {
    for (TransferKind kind : kKinds) {
        SCOPED_TRACE(static_cast<int>(kind));
        std::set<TransferState> rows;
        for (const TransferStep& step : TransferSteps()) {
            if (step.kind == kind) {
                EXPECT_TRUE(rows.insert(step.state).second) << "two rows for one step";
                EXPECT_EQ(step.awaits, AnswerTo(step.request)) << static_cast<int>(step.state);
            }
        }
        // On success every step leads to a step of the same kind, or ends
        // the transfer; only a block step follows itself (until the last
        // block), so the chain cannot go round.
        std::set<TransferState> visited;
        TransferState state = TransferState::HandshakeSent;
        while (state != TransferState::Idle) {
            const TransferStep* step = FindStep(kind, state);
            ASSERT_NE(step, nullptr) << static_cast<int>(state) << " has no row";
            ASSERT_TRUE(visited.insert(state).second) << static_cast<int>(state) << " comes twice";
            if (step->request == StepRequest::End) {
                EXPECT_EQ(step->onSuccess, TransferState::Idle);
            }
            if (step->onSuccess == state) {
                EXPECT_TRUE(IsBlockStep(*step)) << static_cast<int>(state);
                state = TransferState::EndSent; // after the last block
            } else {
                state = step->onSuccess;
            }
        }
        EXPECT_EQ(visited, rows) << "a row no transfer reaches";
        EXPECT_TRUE(visited.contains(TransferState::EndSent));
    }
}

TEST(TransferSteps, EveryStepGivesUpAfterAFewAttempts) {
    for (const TransferStep& step : TransferSteps()) {
        SCOPED_TRACE(std::to_string(static_cast<int>(step.kind)) + "/" +
                     std::to_string(static_cast<int>(step.state)));
        EXPECT_GE(step.attempts, 1);
        EXPECT_LE(step.attempts, 6);
        switch (step.onGiveUp) {
        case GiveUp::Ask:
            break;
        case GiveUp::Succeed:
            // Only an END may go unanswered: everything has been transferred.
            EXPECT_EQ(step.request, StepRequest::End);
            break;
        case GiveUp::ReadOn: {
            // The block read instead keeps at least one attempt and gives up
            // with the failure question, not by reading on once more.
            const TransferStep* blocks = FindStep(step.kind, TransferState::ReadingBlocks);
            ASSERT_NE(blocks, nullptr);
            EXPECT_GT(blocks->attempts, step.attempts);
            EXPECT_EQ(blocks->onGiveUp, GiveUp::Ask);
            break;
        }
        }
    }
}

} // namespace
} // namespace krv::link
