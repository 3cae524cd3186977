/*
 * Collects the bytes of one awaited answer: Expect arms it and empties the buffer, Feed appends
 * each read and hands the buffer over once it reaches replyLength_, and StopAwaiting disarms it so
 * later bytes are dropped.
 */
#include "core/link/reply_assembler.h"

namespace krv::link {

void ReplyAssembler::Expect(const Request& request) {
    awaiting_ = true;
    echoLength_ = request.echoLength;
    mode_ = request.mode;
    replyLength_ = request.replyLength;
    buffer_.clear();
}

void ReplyAssembler::StopAwaiting() {
    awaiting_ = false;
    buffer_.clear();
}

std::optional<std::vector<std::uint8_t>> ReplyAssembler::Feed(std::span<const std::uint8_t> bytes) {
    if (!awaiting_ || bytes.empty()) {
        return std::nullopt;
    }
    buffer_.insert(buffer_.end(), bytes.begin(), bytes.end());
    if (buffer_.size() < replyLength_) {
        return std::nullopt;
    }
    std::vector<std::uint8_t> reply;
    // The swap leaves buffer_ empty for the next answer.
    reply.swap(buffer_);
    if (mode_ == ReceiveMode::Threshold) {
        reply.resize(replyLength_); // the buffer holds at least that many
    } else {
        replyLength_ = 0;
    }
    return reply;
}

} // namespace krv::link
