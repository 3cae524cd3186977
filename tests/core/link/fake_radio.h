#pragma once
// A radio on the other end of the cable, small enough to read in one go:
// it answers each frame the transfer writes, with or without the cable's
// echo, and can be told to misbehave. The driver below runs a Transfer
// against it the way the io layer will: commands in order, events queued,
// the reply timer expiring whenever nothing else is left to happen.

#include "core/link/frames.h"
#include "core/link/transfer.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace krv::link::testing {

enum class RequestKind { Handshake, Identify, Read, Write, End, Unknown };

enum class Fault {
    Drop,         // no answer (the cable's echo still comes back)
    Resend,       // 0x0A instead of the answer
    Ack,          // 0x06 instead of the answer
    OtherAddress, // a correct data frame for the next block's address
    BadChecksum,
    Extra, // one stray byte more after the answer, in the same read
};

struct FaultRule {
    RequestKind kind;
    std::optional<std::uint16_t> address;
    Fault fault;
    int count = 1; // -1: every time
};

inline std::string Hex4(unsigned value) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (int shift = 12; shift >= 0; shift -= 4) {
        out.push_back(kHex[(value >> shift) & 0xF]);
    }
    return out;
}

inline Block FilledBlock(std::uint8_t value) {
    Block block;
    block.fill(value);
    return block;
}

class FakeRadio {
  public:
    bool echo = true;
    std::string model{kModelWord};
    std::string firmware = "Z100";
    std::uint8_t optionByte = 0;
    std::map<std::uint16_t, Block> memory; // blocks not listed read as 0xFF
    std::vector<FaultRule> faults;
    std::vector<std::string> log; // "HANDSHAKE", "IDENTIFY", "READ 1040", "WRITE 1040", "END"

    void SetPassword(std::string_view password) {
        Block block = BlockAt(kPasswordBlockAddress);
        for (std::size_t i = 0; i < 4; ++i) {
            block[12 + i] = i < password.size() ? static_cast<std::uint8_t>(password[i]) : 0x00;
        }
        memory[kPasswordBlockAddress] = block;
    }

    Block BlockAt(std::uint16_t address) const {
        auto it = memory.find(address);
        return it == memory.end() ? FilledBlock(0xFF) : it->second;
    }

    std::vector<std::uint8_t> Receive(const std::vector<std::uint8_t>& frame) {
        std::vector<std::uint8_t> out = echo ? frame : std::vector<std::uint8_t>{};
        RequestKind kind = RequestKind::Unknown;
        std::uint16_t address = 0;
        std::vector<std::uint8_t> answer;
        if (frame == HandshakeRequest(true).frame) {
            kind = RequestKind::Handshake;
            log.push_back("HANDSHAKE");
            answer = {0x52, 0x4B, 0x06};
        } else if (frame == IdentifyRequest(true).frame) {
            kind = RequestKind::Identify;
            log.push_back("IDENTIFY");
            answer.assign(16, 0);
            answer[0] = 0x50;
            std::copy_n(model.begin(), std::min<std::size_t>(model.size(), 7), answer.begin() + 1);
            std::copy_n(firmware.begin(), std::min<std::size_t>(firmware.size(), 4),
                        answer.begin() + 9);
            answer[13] = optionByte;
            answer[15] = 0x06;
        } else if (frame.size() == 4 && frame[0] == kReadMarker) {
            kind = RequestKind::Read;
            address = static_cast<std::uint16_t>(frame[1] << 8 | frame[2]);
            log.push_back("READ " + Hex4(address));
            answer = DataFrame(address, BlockAt(address));
        } else if (frame.size() == kDataFrameSize && frame[0] == kDataMarker && ChecksumOk(frame)) {
            kind = RequestKind::Write;
            address = static_cast<std::uint16_t>(frame[1] << 8 | frame[2]);
            log.push_back("WRITE " + Hex4(address));
            std::copy_n(frame.begin() + 4, kBlockLength, memory[address].begin());
            answer = {kAck};
        } else if (frame == EndRequest(true).frame) {
            kind = RequestKind::End;
            log.push_back("END");
            answer = {kAck};
        } else {
            log.push_back("UNKNOWN");
        }
        if (auto fault = TakeFault(kind, address)) {
            switch (*fault) {
            case Fault::Drop:
                answer.clear();
                break;
            case Fault::Resend:
                answer = {kResend};
                break;
            case Fault::Ack:
                answer = {kAck};
                break;
            case Fault::OtherAddress: {
                const auto other = static_cast<std::uint16_t>(address + kBlockLength);
                answer = DataFrame(other, BlockAt(address));
                break;
            }
            case Fault::BadChecksum:
                // A frame's checksum sits before its last byte; a lone
                // acknowledgement has none, so its one byte is spoilt, and
                // an unanswered request stays unanswered.
                if (!answer.empty()) {
                    answer[answer.size() >= 2 ? answer.size() - 2 : 0] ^= 0x01;
                }
                break;
            case Fault::Extra:
                answer.push_back(0x00);
                break;
            }
        }
        out.insert(out.end(), answer.begin(), answer.end());
        return out;
    }

    static std::vector<std::uint8_t> DataFrame(std::uint16_t address, const Block& data) {
        std::vector<std::uint8_t> frame = WriteRequest(address, data, true).frame;
        return frame;
    }

  private:
    std::optional<Fault> TakeFault(RequestKind kind, std::uint16_t address) {
        for (FaultRule& rule : faults) {
            if (rule.kind == kind && rule.count != 0 &&
                (!rule.address || *rule.address == address)) {
                if (rule.count > 0) {
                    --rule.count;
                }
                return rule.fault;
            }
        }
        return std::nullopt;
    }
};

// How the bytes of one answer reach the transfer: as one read, one byte per
// read, or five bytes per read. A healthy exchange ends the same way in all.
enum class Chunking { Whole, ByteByByte, Fives };

inline const char* ChunkingName(Chunking chunking) {
    switch (chunking) {
    case Chunking::Whole:
        return "whole";
    case Chunking::ByteByByte:
        return "byte by byte";
    case Chunking::Fives:
        return "five bytes a read";
    }
    return "";
}

struct UserReply {
    bool accepted = true;
    std::string password;
};

// The user: confirms transfers, gives up after a failure, cancels the
// password window and declines the version hand-over, unless told otherwise.
inline UserReply DefaultUser(const AskUser& ask) {
    switch (ask.question) {
    case Question::ConfirmRead:
    case Question::ConfirmWrite:
        return {true, {}};
    default:
        return {false, {}};
    }
}

class Driver {
  public:
    Driver(Transfer& transfer, FakeRadio& radio, Chunking chunking)
        : transfer_(transfer), radio_(radio), chunking_(chunking) {}

    std::function<UserReply(const AskUser&)> user = DefaultUser;
    bool portOpens = true;
    // Checked before each event; the first time it holds, the user cancels
    // (or interrupt, when given, is fed instead).
    std::function<bool()> cancelWhen;
    std::function<Commands()> interrupt;

    std::vector<Command> commands;
    std::vector<AskUser> asked;
    std::vector<LinkMessage> shown;
    std::vector<ReportProgress> progress;
    std::vector<WaitFor> waits;
    std::optional<Finished> finished;
    bool portOpen = false;
    bool timerRunning = false;

    // Runs the commands and everything they bring about until nothing is
    // left to happen: no event queued and no reply timer running.
    void Run(Commands first) {
        Carry(std::move(first));
        for (int steps = 0; steps < 100000; ++steps) {
            if (cancelWhen && cancelWhen()) {
                cancelWhen = nullptr;
                Carry(interrupt ? interrupt() : transfer_.Cancel());
            } else if (!events_.empty()) {
                auto event = std::move(events_.front());
                events_.pop_front();
                Carry(event());
            } else if (timerRunning) {
                timerRunning = false;
                Carry(transfer_.ReplyTimerExpired());
            } else {
                return;
            }
        }
        ADD_FAILURE() << "the transfer never came to rest";
    }

    // Feeds bytes as if they had arrived from the port.
    void Arrive(std::vector<std::uint8_t> bytes) { Carry(transfer_.BytesReceived(bytes)); }

  private:
    void Carry(Commands list) {
        for (std::size_t i = 0; i < list.size(); ++i) {
            Command& command = list[i];
            commands.push_back(command);
            const bool last = i + 1 == list.size();
            if (std::holds_alternative<OpenPort>(command)) {
                EXPECT_TRUE(last) << "OpenPort must end its list";
                EXPECT_FALSE(portOpen);
                if (portOpens) {
                    portOpen = true;
                    events_.push_back([this] { return transfer_.PortOpened(); });
                } else {
                    events_.push_back([this] { return transfer_.PortFailed(); });
                }
            } else if (std::holds_alternative<ClosePort>(command)) {
                EXPECT_TRUE(portOpen);
                portOpen = false;
            } else if (std::holds_alternative<ClearPort>(command)) {
                EXPECT_TRUE(portOpen);
                events_.clear(); // bytes waiting in the port are gone
            } else if (auto* write = std::get_if<WriteBytes>(&command)) {
                ASSERT_TRUE(portOpen) << "wrote to a closed port";
                QueueAnswer(radio_.Receive(write->bytes));
            } else if (auto* wait = std::get_if<WaitFor>(&command)) {
                waits.push_back(*wait);
            } else if (std::holds_alternative<StartReplyTimer>(command)) {
                timerRunning = true;
            } else if (std::holds_alternative<StopReplyTimer>(command)) {
                timerRunning = false;
            } else if (auto* show = std::get_if<ShowMessage>(&command)) {
                shown.push_back(show->message);
            } else if (auto* ask = std::get_if<AskUser>(&command)) {
                EXPECT_TRUE(last) << "AskUser must end its list";
                asked.push_back(*ask);
                const UserReply reply = user(*ask);
                const Question question = ask->question;
                events_.push_back([this, question, reply] {
                    return transfer_.Answer(question, reply.accepted, reply.password);
                });
            } else if (auto* step = std::get_if<ReportProgress>(&command)) {
                progress.push_back(*step);
            } else if (auto* done = std::get_if<Finished>(&command)) {
                EXPECT_TRUE(last) << "Finished must end its list";
                EXPECT_FALSE(finished.has_value()) << "finished twice";
                EXPECT_FALSE(portOpen) << "finished with the port open";
                finished = *done;
            }
        }
    }

    void QueueAnswer(std::vector<std::uint8_t> bytes) {
        const std::size_t piece = chunking_ == Chunking::Whole        ? bytes.size()
                                  : chunking_ == Chunking::ByteByByte ? 1
                                                                      : 5;
        for (std::size_t at = 0; at < bytes.size(); at += piece) {
            std::vector<std::uint8_t> part(
                bytes.begin() + static_cast<std::ptrdiff_t>(at),
                bytes.begin() + static_cast<std::ptrdiff_t>(std::min(bytes.size(), at + piece)));
            events_.push_back([this, part] { return transfer_.BytesReceived(part); });
        }
    }

    Transfer& transfer_;
    FakeRadio& radio_;
    Chunking chunking_;
    std::deque<std::function<Commands()>> events_;
};

inline const Chunking kAllChunkings[] = {Chunking::Whole, Chunking::ByteByByte, Chunking::Fives};

} // namespace krv::link::testing
