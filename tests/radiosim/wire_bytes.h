#pragma once
// Bytes as they go over the line, built the way the protocol describes them
// and independently of the simulator: requests, data frames and texts.

#include <cstdint>
#include <initializer_list>
#include <numeric>
#include <string_view>
#include <vector>

namespace radiosim::test {

using Bytes = std::vector<std::uint8_t>;

inline Bytes Text(std::string_view text) {
    return Bytes(text.begin(), text.end());
}

inline Bytes Concat(std::initializer_list<Bytes> parts) {
    Bytes all;
    for (const auto& p : parts)
        all.insert(all.end(), p.begin(), p.end());
    return all;
}

// The additive checksum: the low byte of the sum.
inline std::uint8_t Sum(const Bytes& bytes) {
    return static_cast<std::uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0u) & 0xFF);
}

inline Bytes ReadRequest(std::uint16_t address, std::uint8_t length = 16) {
    return {'R', static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
            length};
}

// A data frame: marker, address, length, data, additive checksum, 0x06.
inline Bytes Frame(std::uint16_t address, const Bytes& data) {
    Bytes body{static_cast<std::uint8_t>(address >> 8), static_cast<std::uint8_t>(address),
               static_cast<std::uint8_t>(data.size())};
    body.insert(body.end(), data.begin(), data.end());
    return Concat({{'W'}, body, {Sum(body), 0x06}});
}

} // namespace radiosim::test
