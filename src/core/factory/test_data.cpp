#include "core/factory/test_data.h"

#include "core/files/ini_file.h"

#include <algorithm>

namespace krv::factory {
namespace {

// A marker is a small text file; nothing beyond this much is ever read.
constexpr std::size_t kMarkerReadLimit = 4096;

bool IsFiller(char c) {
    return c == '\0' || c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

} // namespace

bool IsValidMarker(std::string_view bytes) {
    if (!bytes.starts_with(kTestDataMarkerHeader)) {
        return false;
    }
    const std::string_view rest = bytes.substr(kTestDataMarkerHeader.size());
    return std::all_of(rest.begin(), rest.end(), IsFiller);
}

bool MarkerFilePresent(const std::filesystem::path& programDir) {
    const auto bytes = ReadFilePrefix(programDir / kTestDataMarkerName, kMarkerReadLimit);
    // A marker longer than the limit is not a marker.
    return bytes && bytes->size() < kMarkerReadLimit && IsValidMarker(*bytes);
}

void LoadTestMode(TestDataState& state, const std::filesystem::path& programDir) {
    state.TestData = {};
    state.TestDataSnapshot = {};
    state.TestDataMode = MarkerFilePresent(programDir);
}

std::optional<std::filesystem::path> CompanionPath(const std::filesystem::path& codeplugPath) {
    std::string text = codeplugPath.string();
    if (text.size() <= 3) {
        return std::nullopt;
    }
    // Cutting into the folder part would put the companion in another
    // folder, and a codeplug named *.ted would be overwritten by its own
    // companion: neither has one.
    const std::string name = codeplugPath.filename().string();
    if (name.size() < 4 || SameName(name.substr(name.size() - 4), kTestDataExtension)) {
        return std::nullopt;
    }
    text.resize(text.size() - 4);
    return std::filesystem::path(text + std::string(kTestDataExtension));
}

bool LoadTestFile(TestDataState& state, const std::filesystem::path& path, TestDataBytes& data) {
    const auto bytes = ReadFilePrefix(path, kTestDataSize);
    if (!bytes || bytes->size() < kTestDataSize) {
        return false;
    }
    std::copy(bytes->begin(), bytes->end(), data.begin());
    state.LastTestFile = path;
    return true;
}

bool SaveTestFile(TestDataState& state, const std::filesystem::path& path,
                  const TestDataBytes& data) {
    const std::string_view bytes(reinterpret_cast<const char*>(data.data()), data.size());
    if (!WriteFileAtomically(path, bytes)) {
        return false;
    }
    state.LastTestFile = path;
    return true;
}

} // namespace krv::factory
