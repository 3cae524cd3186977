#pragma once
// Factory test data: the radio's 16 adjustment values (frequency trim, power
// levels, deviations) at radio address 0x1FF0. Only a factory workstation,
// marked by TestData.ini in the program folder, reads them along with the
// codeplug and keeps them in a ".ted" companion file beside each codeplug
// file. The program never writes them to the radio.

#include "core/link/frames.h"

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace krv::factory {

using TestDataBytes = link::Block;
inline constexpr std::size_t kTestDataSize = std::tuple_size_v<TestDataBytes>;
// The test-data window shows and edits bytes 0..10; 11..15 pass through.
inline constexpr std::size_t kShownTestBytes = 11;

inline constexpr std::string_view kTestDataMarkerName = "TestData.ini";
// A marker file must begin with exactly this text; NUL bytes and blanks may follow.
inline constexpr std::string_view kTestDataMarkerHeader = "KRV26T Factory Test Data";
inline constexpr std::string_view kTestDataExtension = ".ted";

// The test data that live with the codeplug being edited.
struct TestDataState {
    bool TestDataMode = false;          // decided once at start-up
    TestDataBytes TestData{};           // the working copy
    TestDataBytes TestDataSnapshot{};   // as last loaded from or saved to a companion
    std::filesystem::path LastTestFile; // proposed when saving from the test-data window
};

// Whether the marker's bytes switch the test-data mode on: the header,
// then nothing but NUL bytes, spaces, tabs or line ends.
bool IsValidMarker(std::string_view bytes);
// Whether the marker file in the program folder is there and valid.
bool MarkerFilePresent(const std::filesystem::path& programDir);

// Start-up: both copies zero, the mode from the marker.
void LoadTestMode(TestDataState& state, const std::filesystem::path& programDir);

// The companion of a codeplug file: its path with the last four characters
// (its ".dat") replaced by ".ted"; a path of three characters or fewer has none.
std::optional<std::filesystem::path> CompanionPath(const std::filesystem::path& codeplugPath);

// Reads the first 16 bytes of a test-data file into data and remembers the
// path. A missing, unreadable or short file leaves both as they were.
bool LoadTestFile(TestDataState& state, const std::filesystem::path& path, TestDataBytes& data);
// Writes the 16 bytes as the whole file (atomically) and remembers the path.
// Returns false, remembering nothing, when the file cannot be written.
bool SaveTestFile(TestDataState& state, const std::filesystem::path& path,
                  const TestDataBytes& data);

} // namespace krv::factory
