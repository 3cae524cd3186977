// Any text as a channel list: the CSV reader, both column sets on both
// bands. What was imported exports and imports again unchanged, and rows
// the reader gives back are written and read back the same.

#include "core/channels/channel_csv.h"
#include "core/channels/fixed_plan.h"
#include "core/files/csv.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace {

// Trapping stops the process whatever the build's assertion setting, so the fuzzer records every
// broken rule as a crash.
void Check(bool holds) {
    if (!holds) {
        __builtin_trap();
    }
}

// The record comes by value, so each call imports into its own copy and the caller's record or
// template is never changed. A refused import must leave that copy exactly as it was. An accepted
// one is exported in both column sets and each export is imported again.
void ImportBothWays(std::string_view text, krv::CodeplugRecord record,
                    const krv::BandContext& band) {
    const krv::CodeplugRecord before = record;
    krv::ChannelCsvImport result = krv::ImportChannelsCsv(record, band, text);
    if (!result.Ok()) {
        Check(record == before);
        return;
    }
    for (krv::ChannelCsvFormat format :
         {krv::ChannelCsvFormat::Own, krv::ChannelCsvFormat::Interchange}) {
        const std::string exported = krv::ExportChannelsCsv(record, band, format);
        krv::CodeplugRecord again = record;
        krv::ChannelCsvImport reread = krv::ImportChannelsCsv(again, band, exported);
        // An export may be read back as refused only when the first import brought no channels.
        Check(reread.Ok() || result.channels == 0);
        // Only the program's own column set must reach a fixed point: export, import, export gives
        // the same text. The interchange set only has to read back.
        if (format == krv::ChannelCsvFormat::Own && reread.Ok()) {
            Check(krv::ExportChannelsCsv(again, band, format) == exported);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const krv::csv::Table table = krv::csv::Read(text);
    // Text the CSV reader refuses is not rewritten. Accepted rows, each written with WriteRow and
    // joined, must read back to as many rows with identical fields.
    if (!table.error) {
        std::string written;
        for (const krv::csv::Row& row : table.rows) {
            written += krv::csv::WriteRow(row.fields);
        }
        const krv::csv::Table reread = krv::csv::Read(written);
        Check(!reread.error && reread.rows.size() == table.rows.size());
        for (std::size_t k = 0; k < table.rows.size(); ++k) {
            Check(reread.rows[k].fields == table.rows[k].fields);
        }
    }
    ImportBothWays(text, krv::CodeplugRecord{}, krv::MakeBand(krv::kWideBandText));
    // This is built once for the whole fuzzing run. ImportBothWays copies it for each input.
    static const krv::CodeplugRecord plan = krv::BuildFixedPlanTemplate();
    ImportBothWays(text, plan, krv::MakeBand(krv::kFixedPlanBandText));
    return 0;
}
