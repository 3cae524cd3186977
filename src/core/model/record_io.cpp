/*
 * Converts a CodeplugRecord to and from its fixed byte form by handing a Writer or a Reader to
 * layout::VisitRecord, which calls it once per field with that field's absolute offset. Integers
 * take two bytes, low byte first; bytes take one; texts copy all N bytes, padding included.
 */
#include "core/model/record_io.h"

#include <cstring>

#include "core/model/record_layout.h"

namespace krv {
namespace {

struct Writer {
    std::span<std::uint8_t> out;
    void operator()(std::size_t at, const char*, std::int16_t value) {
        // -2 is 0xFFFE and is stored as FE, then FF.
        auto bits = static_cast<std::uint16_t>(value);
        out[at] = static_cast<std::uint8_t>(bits & 0xFF);
        out[at + 1] = static_cast<std::uint8_t>(bits >> 8);
    }
    void operator()(std::size_t at, const char*, std::uint8_t value) { out[at] = value; }
    template <std::size_t N>
    void operator()(std::size_t at, const char*, const FixedText<N>& text) {
        std::memcpy(out.data() + at, text.bytes.data(), N);
    }
};

struct Reader {
    std::span<const std::uint8_t> in;
    void operator()(std::size_t at, const char*, std::int16_t& value) {
        // The bytes FE FF give 0xFFFE, which the cast back turns into -2.
        auto bits = static_cast<std::uint16_t>(in[at] | (in[at + 1] << 8));
        value = static_cast<std::int16_t>(bits);
    }
    void operator()(std::size_t at, const char*, std::uint8_t& value) { value = in[at]; }
    template <std::size_t N> void operator()(std::size_t at, const char*, FixedText<N>& text) {
        std::memcpy(text.bytes.data(), in.data() + at, N);
    }
};

} // namespace

std::vector<std::uint8_t> SerialiseRecord(const CodeplugRecord& record) {
    std::vector<std::uint8_t> bytes(kRecordSize, 0);
    Writer writer{bytes};
    layout::VisitRecord(record, writer);
    return bytes;
}

bool ParseRecord(std::span<const std::uint8_t> bytes, CodeplugRecord& record) {
    if (bytes.size() < kRecordSize) {
        return false;
    }
    CodeplugRecord parsed;
    // Bytes beyond kRecordSize are ignored, so a longer buffer parses the same as an exact one.
    Reader reader{bytes.first(kRecordSize)};
    layout::VisitRecord(parsed, reader);
    record = parsed;
    return true;
}

} // namespace krv
