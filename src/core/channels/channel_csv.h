#pragma once
// The channel table in a spreadsheet. Two column sets travel both ways:
// this program's own, which carry every field a user sets so that an export
// read back gives the same table, and the interchange columns that repeater
// directories and multi-radio programmers share, so a published channel list
// can come in and this radio's channels can go out to other radios.
//
// An import states the whole table: every row is checked before anything
// changes, a row that cannot be taken stops the import with the line and
// column, and values the band check, the raster or the busy-lockout rule
// move are reported as warnings.

#include "core/features/feature_channels.h"
#include "core/model/band.h"
#include "core/model/record.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

enum class ChannelCsvFormat {
    Own,         // this program's columns (kOwnCsvColumns)
    Interchange, // Location,Name,Frequency,Duplex,Offset,Tone,... (21 columns)
};

// The own columns, in the order an export writes them. Number and RxFreq
// are required on import; any other may be left out.
extern const std::vector<std::string_view> kOwnCsvColumns;
extern const std::vector<std::string_view> kInterchangeCsvColumns;

// A refusal or a warning: a message id whose %1, %2 ... the arguments fill
// (the line always comes first).
struct ChannelCsvIssue {
    int messageId = 0;
    std::vector<std::string> arguments;
    bool operator==(const ChannelCsvIssue&) const = default;
};

struct ChannelCsvImport {
    std::optional<ChannelCsvIssue> error; // set: nothing was changed
    std::vector<ChannelCsvIssue> warnings;
    ChannelCsvFormat format = ChannelCsvFormat::Own;
    int channels = 0; // channels the table holds afterwards
    bool Ok() const { return !error; }
};

// The existing channels in number order, one row each, with a header row;
// UTF-8, CRLF line ends.
std::string ExportChannelsCsv(const CodeplugRecord& record, const BandContext& band,
                              ChannelCsvFormat format);

// Replaces the channel table with the rows of a CSV text in either column
// set (told apart by the header). On the 80-channel band the fixed plan
// stays: rows change what the channel editors may change there. On success
// the feature channels are re-checked (through the open features window when
// there is one); on error the record is untouched.
ChannelCsvImport ImportChannelsCsv(CodeplugRecord& record, const BandContext& band,
                                   std::string_view text,
                                   FeatureChannelsView* featureView = nullptr);

} // namespace krv
