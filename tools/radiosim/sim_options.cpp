/*
 * Parses the command line in one pass into SimOptions and returns the first problem as text.
 * --help returns at once without checking later arguments. Each option takes its value after '='
 * or from the next argument, and flags reject an '=' value. Repeating an option overwrites the
 * earlier value, except --fault, which collects rules in order. The check that --save has --memory
 * comes after the loop, so the order of the two does not matter.
 */
#include "sim_options.h"

#include "radio_memory.h"

#include <algorithm>

namespace radiosim {

namespace {

// Upper limit for --latency-ms and --piece-gap-ms.
constexpr unsigned long kMaxDelayMs = 60000;

bool IsAsciiText(std::string_view text) {
    // Printable ASCII only, space through tilde, the same range IsValidPassword accepts.
    return std::all_of(text.begin(), text.end(), [](char c) { return c >= 0x20 && c <= 0x7E; });
}

// 32 hex digits, two a byte.
std::optional<std::array<std::uint8_t, 16>> ParseTestData(std::string_view text) {
    std::array<std::uint8_t, 16> bytes{};
    // The text must be exactly 32 characters, two for each of the 16 bytes.
    if (text.size() != 2 * bytes.size())
        return std::nullopt;
    const auto digit = [](char c) -> int {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    };
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        const int high = digit(text[2 * i]);
        const int low = digit(text[2 * i + 1]);
        if (high < 0 || low < 0)
            return std::nullopt;
        // For example, "C8" gives 12 * 16 + 8 = 200.
        bytes[i] = static_cast<std::uint8_t>(high * 16 + low);
    }
    return bytes;
}

} // namespace

std::string_view HelpText() {
    return R"(Usage: radiosim [OPTIONS]

A simulated radio on a pseudo-terminal. Prints the path of the terminal the
programming software should open (for example /dev/pts/4) as its first line,
then serves requests until SIGTERM or SIGINT.

Line:
  --link PATH          also make PATH a symbolic link to that terminal
  --echo               the cable echoes every byte the program sends (default)
  --no-echo            the cable does not echo
  --pace               every byte takes 10/9600 s on the line, both ways
  --latency-ms N       the radio waits N ms before answering (default 0)
  --piece-gap-ms N     pause between the pieces of a "pieces" reply (default 10)

Radio:
  --model TEXT         model name in the identity reply, up to 7 characters
                       (default KRV26T)
  --firmware TEXT      firmware version, up to 4 characters (default Z100)
  --identity-byte N    identity byte (default 0)
  --option-bits N      option byte; bit 3 and bit 2 refuse writing (default 0)
  --password TEXT      programming password, up to 4 characters; "" for none
                       (default: whatever the memory holds)
  --test-data HEX      the 16 factory test-data bytes at 0x1FF0 as 32 hex
                       digits (default: whatever the memory holds); with
                       --fault read:0x1FF0:drop:* the radio never answers them
  --memory FILE        the radio's memory 0x0000-0x1FFF, 8192 bytes; a missing
                       file starts from the factory contents
  --blank              start from erased memory (all 0xFF) instead of the
                       factory contents when there is no memory file
  --save               write the memory back to FILE after every accepted
                       WRITE and at every END (creating FILE if missing)

Testing:
  --fault KIND[:ADDR]:ACTION[:COUNT]
                       misbehave on purpose (repeatable). KIND: handshake,
                       identify, read, write, end. ADDR (read and write only):
                       a block address such as 0x1050. ACTION: drop, nak,
                       pieces, extra, hangup, badsum (read), addr (read),
                       noend (end). COUNT: how many matching requests (default
                       1, * for all).
  --log FILE           one JSON line per request (see README.md)
  --help               this text
)";
}

Parsed<SimOptions> ParseOptions(std::span<const std::string_view> args) {
    using Result = Parsed<SimOptions>;
    SimOptions options;

    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string_view name = args[i];
        std::optional<std::string_view> inline_value;
        // Only names starting with "--" are split, at the first '='. "--log=a=b" gives the value
        // "a=b", while "-h=x" stays whole and is reported as unknown.
        if (const auto equals = name.find('='); name.starts_with("--") && equals != name.npos) {
            inline_value = name.substr(equals + 1);
            name = name.substr(0, equals);
        }
        const auto value = [&]() -> std::optional<std::string_view> {
            if (inline_value)
                return inline_value;
            // Takes the next argument by advancing i, so the loop skips it. An argument starting
            // with "--" is still taken as a value, so "--model --pace" sets the model to "--pace".
            if (i + 1 < args.size())
                return args[++i];
            return std::nullopt;
        };
        const auto missing = [&] { return Result::Fail(std::string(name) + " needs a value"); };
        // Gives nullopt both for a missing value and for an invalid or too-large one, so the
        // caller reports the range in either case.
        const auto number = [&](unsigned long max) -> std::optional<unsigned long> {
            const auto text = value();
            if (!text)
                return std::nullopt;
            return ParseNumber(*text, max);
        };
        // Returns false only when a value was given with '=', as in "--pace=1".
        const auto flag = [&](bool& target, bool setting) {
            if (inline_value)
                return false;
            target = setting;
            return true;
        };

        // -h is the only short name recognised.
        if (name == "--help" || name == "-h") {
            options.help = true;
            return Result::Ok(options);
        }
        if (name == "--echo" || name == "--no-echo") {
            if (!flag(options.cableEcho, name == "--echo"))
                return Result::Fail(std::string(name) + " takes no value");
        } else if (name == "--pace") {
            if (!flag(options.paced, true))
                return Result::Fail("--pace takes no value");
        } else if (name == "--save") {
            if (!flag(options.save, true))
                return Result::Fail("--save takes no value");
        } else if (name == "--blank") {
            if (!flag(options.blankMemory, true))
                return Result::Fail("--blank takes no value");
        } else if (name == "--link" || name == "--memory" || name == "--log") {
            const auto text = value();
            // An empty path is refused, as in "--log=".
            if (!text || text->empty())
                return missing();
            // target is a reference to one of the three optional path members, chosen by name.
            auto& target = name == "--link"     ? options.linkPath
                           : name == "--memory" ? options.memoryFile
                                                : options.logFile;
            target = std::string(*text);
        } else if (name == "--model") {
            const auto text = value();
            if (!text)
                return missing();
            // The model name must be 1 to 7 characters. Each value is checked before anything is
            // stored, so a refused value leaves the option unchanged.
            if (text->empty() || text->size() > 7 || !IsAsciiText(*text)) {
                return Result::Fail("--model takes 1 to 7 ASCII characters");
            }
            options.identity.model = std::string(*text);
        } else if (name == "--firmware") {
            const auto text = value();
            if (!text)
                return missing();
            if (text->empty() || text->size() > 4 || !IsAsciiText(*text)) {
                return Result::Fail("--firmware takes 1 to 4 ASCII characters");
            }
            options.identity.firmware = std::string(*text);
        } else if (name == "--password") {
            const auto text = value();
            if (!text)
                return missing();
            // An empty password passes here. The radio memory code turns it into erased password
            // bytes, meaning no password.
            if (!IsValidPassword(*text)) {
                return Result::Fail("--password takes up to 4 printable ASCII characters");
            }
            options.password = std::string(*text);
        } else if (name == "--test-data") {
            const auto text = value();
            if (!text)
                return missing();
            const auto bytes = ParseTestData(*text);
            if (!bytes)
                return Result::Fail("--test-data takes 16 bytes as 32 hex digits");
            options.testData = *bytes;
        } else if (name == "--identity-byte" || name == "--option-bits") {
            const auto n = number(0xFF);
            if (!n)
                return Result::Fail(std::string(name) + " takes a number from 0 to 255");
            (name == "--identity-byte" ? options.identity.identityByte
                                       : options.identity.optionBits) =
                static_cast<std::uint8_t>(*n);
        } else if (name == "--latency-ms" || name == "--piece-gap-ms") {
            const auto n = number(kMaxDelayMs);
            if (!n)
                return Result::Fail(std::string(name) + " takes milliseconds from 0 to 60000");
            (name == "--latency-ms" ? options.latencyMs : options.pieceGapMs) =
                static_cast<unsigned>(*n);
        } else if (name == "--fault") {
            const auto text = value();
            if (!text)
                return missing();
            // ParseFaultRule's own reason is passed on unchanged.
            auto rule = ParseFaultRule(*text);
            if (!rule)
                return Result::Fail(rule.error);
            // Rules are kept in the order given.
            options.faults.push_back(*rule.value);
        } else {
            // The message quotes the argument as typed, including any "=value".
            return Result::Fail("unknown option " + std::string(args[i]) + " (see --help)");
        }
    }

    // An empty --memory value is refused earlier, so memoryFile is set here only when a path was
    // given.
    if (options.save && !options.memoryFile)
        return Result::Fail("--save needs --memory FILE");
    return Result::Ok(options);
}

} // namespace radiosim
