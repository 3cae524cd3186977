/*
 * Converts the channel table to and from CSV in two layouts: the own layout, with one column per
 * channel field, and the interchange layout, with tone modes, duplex and power words. Import reads
 * the whole table first, picking the layout by whether the first header cell is "Location", and
 * turns each row into a ChannelRow. Any bad header, cell or channel number throws a Refusal that
 * ImportChannelsCsv turns into the single error. The rows are then applied in number order to a
 * copy of the record, and each value a row asked for is compared with what the channel shows
 * afterwards, giving the warnings. Only then are the channels copied back.
 */
#include "core/channels/channel_csv.h"

#include "core/channels/channel_update.h"
#include "core/files/csv.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/decimal.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <map>

namespace krv {
namespace {

// The order must stay that of kOwnCsvColumns: a column's name is looked up by this position, and
// OwnFields fills its array by these indexes.
enum OwnColumn : std::size_t {
    ColNumber,
    ColRxFreq,
    ColTxFreq,
    ColOffset,
    ColName,
    ColRxTone,
    ColTxTone,
    ColTxPower,
    ColScanSkip,
    ColOptSignal,
    ColBandwidth,
    ColPttId,
    ColBusyLock,
    ColReverseMode,
    ColAutoDialMemory,
    ColScramble,
    ColTxInhibit,
    ColTalkaround,
    ColReverse,
    ColWhisper,
    ColCompander,
    ColIdCode,
    ColSignalRelation,
    kOwnColumnCount,
};

// The columns that hold a list position or a check box value, and the
// channel field they set (whose list says the highest value).
struct NumberColumn {
    OwnColumn column;
    ChannelField field;
};

// The order must match the numbers array in OwnFields, which is paired with this table by index.
constexpr NumberColumn kNumberColumns[] = {
    {ColTxPower, FieldTxPower},
    {ColScanSkip, FieldScanSkip},
    {ColOptSignal, FieldOptSignal},
    {ColBandwidth, FieldBandwidth},
    {ColPttId, FieldPttId},
    {ColBusyLock, FieldBusyLock},
    {ColReverseMode, FieldReverseMode},
    {ColAutoDialMemory, FieldAutoDialMemory},
    {ColScramble, FieldScramble},
    {ColTxInhibit, FieldTxInhibit},
    {ColTalkaround, FieldTalkaround},
    {ColReverse, FieldReverse},
    {ColWhisper, FieldWhisper},
    {ColCompander, FieldCompander},
    {ColSignalRelation, FieldSignalRelation},
};

constexpr std::string_view kOffText = "Off";
// DCS tone codes start here. Three octal digits span 512 values, so normal codes take 51..562 and
// inverted ones start at 563.
constexpr int kFirstDcsNormal = 51;
constexpr int kFirstDcsInverted = 563;
constexpr int kPowerLow = 0;
constexpr int kPowerMiddle = 1;
constexpr int kPowerHigh = 2;
constexpr int kBandwidthWide = 0;
constexpr int kBandwidthNarrow = 2;

// Lowers each byte through the C library; every case-blind comparison of headers and keywords goes
// through it.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return out;
}

bool SameName(std::string_view a, std::string_view b) {
    return Lower(a) == Lower(b);
}

// Only spaces and tabs are removed.
std::string Strip(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) {
        text.remove_prefix(1);
    }
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) {
        text.remove_suffix(1);
    }
    return std::string(text);
}

// A value the channel took, and where in the file it was asked for: after
// the import the value the channel holds is compared with it.
struct Asked {
    OwnColumn column; // which shown value of the channel to compare
    int csvColumn;    // counted from 1
    std::string columnName;
    std::string original;  // as the file wrote it
    std::string canonical; // as an export would write the value asked for
};

// One row as the channel it asks for; nullopt members keep the default of a
// new channel (or, on the fixed plan, what the channel holds).
struct ChannelRow {
    int line = 0;
    int number = 0;
    std::optional<std::int64_t> rx; // nullopt: the channel stays empty
    bool setTx = false;
    std::optional<std::int64_t> tx; // with setTx: nullopt is simplex
    std::optional<std::int64_t> offset;
    std::optional<std::string> name; // Latin-1 bytes
    std::optional<int> rxTone;
    std::optional<int> txTone;
    std::optional<std::string> idCode;
    // Keyed by ChannelField, so ApplyRow walks the values in field order.
    std::map<int, int> numbers; // channel field -> value
    std::vector<Asked> asked;
};

// The line number is always the first argument, and ImportChannelsCsv sorts the warnings by it.
ChannelCsvIssue Issue(int messageId, int line, std::vector<std::string> rest) {
    ChannelCsvIssue issue{messageId, {std::to_string(line)}};
    issue.arguments.insert(issue.arguments.end(), rest.begin(), rest.end());
    return issue;
}

// A refusal that ends the whole import.
struct Refusal {
    ChannelCsvIssue issue;
};

// Never returns: the throw unwinds to the catch in ImportChannelsCsv, which ends the import.
[[noreturn]] void RefuseValue(int line, int column, std::string_view name, std::string_view value) {
    throw Refusal{Issue(msg::CsvValueRefused, line,
                        {std::to_string(column), std::string(name), std::string(value)})};
}

// A cell of a row, with what a refusal needs to name it.
struct Cell {
    int line = 0;
    int column = 0; // counted from 1; 0 when the header has no such column
    std::string name;
    std::string text; // stripped of surrounding blanks
    bool Present() const { return column > 0; }
    bool Empty() const { return text.empty(); }
    [[noreturn]] void Refuse() const { RefuseValue(line, column, name, text); }
};

// The header's column positions by name, case-blind.
class Header {
  public:
    // Keeps a reference, so the row must outlive the Header.
    explicit Header(const csv::Row& row) : row_(row) {}
    // The first matching header cell wins; the result is 1-based, and 0 when the name is absent.
    int Find(std::string_view name) const {
        for (std::size_t k = 0; k < row_.fields.size(); ++k) {
            if (SameName(Strip(row_.fields[k]), name)) {
                return static_cast<int>(k) + 1;
            }
        }
        return 0;
    }
    std::size_t Size() const { return row_.fields.size(); }

  private:
    const csv::Row& row_;
};

// A column the header lacks, or one the row is too short to reach, gives empty text.
Cell CellOf(const csv::Row& row, int column, std::string_view name) {
    Cell cell{row.line, column, std::string(name), {}};
    if (column > 0 && static_cast<std::size_t>(column) <= row.fields.size()) {
        cell.text = Strip(row.fields[static_cast<std::size_t>(column - 1)]);
    }
    return cell;
}

std::int64_t FrequencyOf(const Cell& cell) {
    // Accepts 0 up to, but not including, 1000 MHz; a negative or unreadable value refuses the
    // whole import.
    auto units = ParseScaled(cell.text, kFreqScale);
    if (!units || *units < 0 || *units >= 1000 * kUnitsPerMHz) {
        cell.Refuse();
    }
    return *units;
}

int WholeNumberOf(const Cell& cell, int lowest, int highest) {
    // Both bounds are inclusive.
    auto value = ParseInt(cell.text);
    if (!value || *value < lowest || *value > highest) {
        cell.Refuse();
    }
    return *value;
}

std::optional<int> CtcssCode(std::string_view hz) {
    // Both the one-decimal parse and IsNumber must accept the text. "67" and "67.0" are both 670
    // tenths and match the same entry. The result is the 1-based position in kCtcssTones.
    auto tenths = ParseScaled(hz, 1);
    if (!tenths || !IsNumber(hz)) {
        return std::nullopt;
    }
    for (std::size_t k = 0; k < kCtcssTones.size(); ++k) {
        if (ParseScaled(kCtcssTones[k], 1) == tenths) {
            return static_cast<int>(k) + 1;
        }
    }
    return std::nullopt;
}

// One to three octal digits (a spreadsheet drops the leading zeros of 023).
std::optional<int> DcsCode(std::string_view digits, bool inverted) {
    if (digits.empty() || digits.size() > 3) {
        return std::nullopt;
    }
    // Example: "23" and "023" are both 2*8+3 = 19, giving a normal code of 70 or an inverted one
    // of 582.
    int code = 0;
    for (char c : digits) {
        if (c < '0' || c > '7') {
            return std::nullopt;
        }
        code = code * 8 + (c - '0');
    }
    return code + (inverted ? kFirstDcsInverted : kFirstDcsNormal);
}

// "Off", a CTCSS tone ("67.0", also "67") or a DCS code ("D023N", "D023I").
std::optional<int> ToneCodeOf(std::string_view text) {
    if (text.empty() || SameName(text, kOffText)) {
        return 0;
    }
    if (auto code = CtcssCode(text)) {
        return code;
    }
    // Here the DCS form has exactly five characters, so all three digits are needed; shortened
    // digits reach DcsCode only from the interchange DtcsCode columns.
    if (text.size() == 5 && (text[0] == 'D' || text[0] == 'd')) {
        const char polarity = static_cast<char>(std::toupper(static_cast<unsigned char>(text[4])));
        if (polarity == 'N' || polarity == 'I') {
            return DcsCode(text.substr(1, 3), polarity == 'I');
        }
    }
    return std::nullopt;
}

// Trimmed, then turned from the record's Latin-1 bytes into UTF-8.
std::string Shown(const FixedText<6>& text) {
    return Latin1ToUtf8(text.Trimmed());
}
std::string Shown(const FixedText<10>& text) {
    return Latin1ToUtf8(text.Trimmed());
}

std::string RxText(const ChannelEntry& entry) {
    // Empty when the stored digits are not a frequency.
    auto units = DigitsToUnits(entry.RxFreq.Raw());
    return units ? FormatFreq(*units) : std::string();
}

// The transmit frequency, blank for a simplex channel.
std::string TxText(const ChannelEntry& entry, const BandContext& band) {
    if (entry.Duplex != 1 && entry.Duplex != 2) {
        return {};
    }
    return TxColumnText(entry.RxFreq.Raw(), entry.Offset.Raw(), entry.Duplex, false, band, nullptr);
}

std::array<std::string, kOwnColumnCount> OwnFields(const ChannelEntry& entry,
                                                   const BandContext& band) {
    std::array<std::string, kOwnColumnCount> fields;
    fields[ColNumber] = std::to_string(entry.Number);
    fields[ColRxFreq] = RxText(entry);
    fields[ColTxFreq] = TxText(entry, band);
    // Written for every channel, simplex or not, so a stored distance survives an export and
    // import.
    fields[ColOffset] = FormatFreq(OffsetUnits(entry.Offset.Raw()));
    fields[ColName] = Shown(entry.Name);
    fields[ColRxTone] = ToneText(entry.RxTone, kOffText);
    fields[ColTxTone] = ToneText(entry.TxTone, kOffText);
    const std::int16_t numbers[] = {entry.TxPower,     entry.ScanSkip,       entry.OptSignal,
                                    entry.Bandwidth,   entry.PttId,          entry.BusyLock,
                                    entry.ReverseMode, entry.AutoDialMemory, entry.Scramble,
                                    entry.TxInhibit,   entry.Talkaround,     entry.Reverse,
                                    entry.Whisper,     entry.Compander,      entry.SignalRelation};
    for (std::size_t k = 0; k < std::size(kNumberColumns); ++k) {
        fields[kNumberColumns[k].column] = std::to_string(numbers[k]);
    }
    fields[ColIdCode] = Shown(entry.IdCode);
    return fields;
}

// The existing channels in number order; of two entries with one number the
// first counts, as every lookup takes it.
std::vector<const ChannelEntry*> ExistingChannels(const CodeplugRecord& record) {
    std::vector<const ChannelEntry*> entries;
    // Walks numbers, not slots, so the export comes out in number order whatever the table order
    // is.
    for (int number = 1; number <= kMaxChannels; ++number) {
        if (ChannelExists(record, number)) {
            entries.push_back(
                &record.Channels[static_cast<std::size_t>(FindChannel(record, number))]);
        }
    }
    return entries;
}

std::string Decimals6(std::int64_t units) {
    return FormatScaled(units, kFreqScale, 6);
}

// The three octal digits of a DCS tone code ("023" of D023N).
std::string OctalCode(int tone) {
    return ToneText(tone, kOffText).substr(1, 3);
}

// In the tone list, 0 is off, 1..50 are CTCSS, and DCS runs from 51 up to, but not including,
// kToneListSize.
bool IsCtcss(int tone) {
    return tone >= 1 && tone <= 50;
}
bool IsDcs(int tone) {
    return tone >= kFirstDcsNormal && tone < kToneListSize;
}
char Polarity(int tone) {
    // Inverted codes are written with R; on import R selects the inverted range again.
    return tone >= kFirstDcsInverted ? 'R' : 'N';
}

// The interchange row of a channel: the smallest tone mode that says what
// the channel holds.
std::vector<std::string> InterchangeFields(const ChannelEntry& entry) {
    std::string mode;
    std::string rTone = "88.5";
    std::string cTone = "88.5";
    std::string dcs = "023";
    std::string rxDcs = "023";
    std::string polarity = "NN";
    std::string cross = "Tone->Tone";
    // A tone outside both ranges is exported as no tone.
    const int tx = IsCtcss(entry.TxTone) || IsDcs(entry.TxTone) ? entry.TxTone : 0;
    const int rx = IsCtcss(entry.RxTone) || IsDcs(entry.RxTone) ? entry.RxTone : 0;
    auto ctcss = [](int tone) { return ToneText(tone, kOffText); };
    // The first case that fits wins: off; encode-only CTCSS; equal CTCSS both ways; DCS with the
    // same digits both ways, each side keeping its own polarity; anything else as Cross. Transmit
    // CTCSS with receive DCS 70 gives "Tone->DTCS", and transmit off with receive CTCSS gives
    // "->Tone". Tone columns a mode does not use keep their 88.5 and 023 defaults.
    if (tx == 0 && rx == 0) {
        mode = "";
    } else if (IsCtcss(tx) && rx == 0) {
        mode = "Tone";
        rTone = ctcss(tx);
    } else if (IsCtcss(tx) && tx == rx) {
        mode = "TSQL";
        cTone = ctcss(tx);
    } else if (IsDcs(tx) && IsDcs(rx) && OctalCode(tx) == OctalCode(rx)) {
        mode = "DTCS";
        dcs = OctalCode(tx);
        polarity = {Polarity(tx), Polarity(rx)};
    } else {
        mode = "Cross";
        if (IsCtcss(tx)) {
            rTone = ctcss(tx);
        } else if (IsDcs(tx)) {
            dcs = OctalCode(tx);
            polarity[0] = Polarity(tx);
        }
        if (IsCtcss(rx)) {
            cTone = ctcss(rx);
        } else if (IsDcs(rx)) {
            rxDcs = OctalCode(rx);
            polarity[1] = Polarity(rx);
        }
        const std::string from = IsCtcss(tx) ? "Tone" : IsDcs(tx) ? "DTCS" : "";
        const std::string to = IsCtcss(rx) ? "Tone" : IsDcs(rx) ? "DTCS" : "";
        cross = from + "->" + to;
    }
    std::string duplex;
    std::int64_t offset = 0;
    // Transmit inhibit wins over the duplex: the row says "off" with a zero offset.
    if (entry.TxInhibit != 0) {
        duplex = "off";
    } else if (entry.Duplex == 1 || entry.Duplex == 2) {
        duplex = entry.Duplex == 1 ? "-" : "+";
        offset = OffsetUnits(entry.Offset.Raw());
    }
    const char* powers[] = {"Low", "Mid", "High"};
    // A power outside 0..2 is written as High.
    const std::string power =
        entry.TxPower >= 0 && entry.TxPower <= 2 ? powers[entry.TxPower] : "High";
    // 21 values in the order of kInterchangeCsvColumns, the last five left empty; any bandwidth
    // other than wide is written as NFM.
    return {std::to_string(entry.Number),
            Shown(entry.Name),
            Decimals6(DigitsToUnits(entry.RxFreq.Raw()).value_or(0)),
            duplex,
            Decimals6(offset),
            mode,
            rTone,
            cTone,
            dcs,
            polarity,
            rxDcs,
            cross,
            entry.Bandwidth == kBandwidthWide ? "FM" : "NFM",
            entry.RxStep625 != 0 ? "6.25" : "5.00",
            entry.ScanSkip != 0 ? "S" : "",
            power,
            "",
            "",
            "",
            "",
            ""};
}

// ---- Reading rows -------------------------------------------------------

void AskFor(ChannelRow& row, OwnColumn column, const Cell& cell, std::string canonical) {
    // The file's text and the canonical form are kept for the warning ReportChanges may add after
    // the import.
    row.asked.push_back(Asked{column, cell.column, cell.name, cell.text, std::move(canonical)});
}

ChannelRow ReadOwnRow(const csv::Row& line, const std::array<int, kOwnColumnCount>& columns) {
    auto cell = [&](OwnColumn column) {
        return CellOf(line, columns[column], kOwnCsvColumns[static_cast<std::size_t>(column)]);
    };
    ChannelRow row;
    row.line = line.line;
    // Only the 16-bit range is checked here; CheckNumbers later narrows numbers to the band's
    // channels.
    row.number = WholeNumberOf(cell(ColNumber), -32768, 32767);
    const Cell rx = cell(ColRxFreq);
    if (rx.Empty()) {
        // The rest of the row is not even checked, so invalid values there pass.
        return row; // an empty channel: nothing else in the row counts
    }
    row.rx = FrequencyOf(rx);
    AskFor(row, ColRxFreq, rx, FormatFreq(*row.rx));
    if (const Cell offset = cell(ColOffset); offset.Present() && !offset.Empty()) {
        row.offset = FrequencyOf(offset);
        // Offsets of 100 MHz or more are refused.
        if (*row.offset >= 100 * kUnitsPerMHz) {
            offset.Refuse();
        }
        AskFor(row, ColOffset, offset, FormatFreq(*row.offset));
    }
    if (const Cell tx = cell(ColTxFreq); tx.Present()) {
        // A present TxFreq column always sets the transmit side, and an empty cell means simplex.
        row.setTx = true;
        if (!tx.Empty()) {
            row.tx = FrequencyOf(tx);
        }
        // A transmit frequency equal to the receive frequency is simplex.
        AskFor(row, ColTxFreq, tx,
               row.tx && *row.tx != *row.rx ? FormatFreq(*row.tx) : std::string());
    }
    // Texts are kept as the record's one-byte characters.
    // The stored text is what the field can hold: up to a NUL, cut to its
    // width and without the blanks the cut leaves at its end, so an export
    // of it reads back the same.
    auto text = [&](OwnColumn column, std::optional<std::string>& value, std::size_t width) {
        const Cell given = cell(column);
        if (!given.Present()) {
            return;
        }
        std::string bytes;
        if (!Utf8ToLatin1(given.text, bytes)) {
            given.Refuse();
        }
        // Cut at the first NUL or at the width (a npos from find leaves the width), then blanks
        // stripped. A present but empty cell stores an empty text.
        value = Strip(std::string_view(bytes).substr(0, std::min(bytes.find('\0'), width)));
        // A text the cut shortened is listed as a warning.
        AskFor(row, column, given, Latin1ToUtf8(TrimField(bytes)));
    };
    text(ColName, row.name, decltype(ChannelEntry::Name)::Size);
    for (OwnColumn column : {ColRxTone, ColTxTone}) {
        const Cell tone = cell(column);
        if (!tone.Present()) {
            continue;
        }
        // An empty tone cell reads as off (0), not as the default of a new channel.
        auto code = ToneCodeOf(tone.text);
        if (!code) {
            tone.Refuse();
        }
        (column == ColRxTone ? row.rxTone : row.txTone) = *code;
        AskFor(row, column, tone, ToneText(*code, kOffText));
    }
    for (const NumberColumn& number : kNumberColumns) {
        const Cell value = cell(number.column);
        // An empty number cell keeps the default; a value above the field's highest refuses the
        // import.
        if (value.Present() && !value.Empty()) {
            row.numbers[number.field] =
                WholeNumberOf(value, 0, ChannelFieldOf(number.field).highest);
            AskFor(row, number.column, value, std::to_string(row.numbers[number.field]));
        }
    }
    text(ColIdCode, row.idCode, decltype(ChannelEntry::IdCode)::Size);
    return row;
}

struct InterchangeColumns {
    int location, name, frequency, duplex, offset, tone, rTone, cTone, dcs, polarity, rxDcs, cross,
        mode, skip, power;
};

// Upper case, letters and digits only, at most six.
std::string InterchangeName(std::string_view text) {
    // Non-ASCII bytes and punctuation are dropped: "Rpt 1-a" becomes "RPT1A".
    std::string out;
    for (char c : text) {
        const auto u = static_cast<unsigned char>(c);
        if (u < 0x80 && std::isalnum(u) && out.size() < 6) {
            out.push_back(static_cast<char>(std::toupper(u)));
        }
    }
    return out;
}

// The tones of an interchange row (rx, tx).
std::pair<int, int> InterchangeTones(const csv::Row& line, const InterchangeColumns& c) {
    const Cell mode = CellOf(line, c.tone, "Tone");
    auto ctcss = [&](int column, const char* name) {
        const Cell cell = CellOf(line, column, name);
        auto code = CtcssCode(cell.text);
        if (!code) {
            cell.Refuse();
        }
        return *code;
    };
    const Cell polarityCell = CellOf(line, c.polarity, "DtcsPolarity");
    // An empty polarity means NN. It is checked before the mode, so a bad polarity refuses the row
    // even when no DCS column is read.
    std::string polarity = polarityCell.Empty() ? "NN" : polarityCell.text;
    for (char& p : polarity) {
        p = static_cast<char>(std::toupper(static_cast<unsigned char>(p)));
    }
    if (polarity.size() != 2 || (polarity[0] != 'N' && polarity[0] != 'R') ||
        (polarity[1] != 'N' && polarity[1] != 'R')) {
        polarityCell.Refuse();
    }
    auto dcs = [&](int column, const char* name, char pol) {
        const Cell cell = CellOf(line, column, name);
        auto code = DcsCode(cell.text, pol == 'R');
        if (!code) {
            cell.Refuse();
        }
        return *code;
    };
    // Cross modes that listen on DCS read RxDtcsCode when the header has it, otherwise DtcsCode.
    const int rxDcsColumn = c.rxDcs != 0 ? c.rxDcs : c.dcs;
    const char* rxDcsName = c.rxDcs != 0 ? "RxDtcsCode" : "DtcsCode";
    const std::string m = Lower(mode.text);
    // Results are (rx, tx). Tone sends rToneFreq only; TSQL uses cToneFreq both ways; DTCS uses
    // DtcsCode both ways, the first polarity letter for transmit and the second for receive; the
    // "-r" modes set only the receive tone.
    if (m.empty()) {
        return {0, 0};
    }
    if (m == "tone") {
        return {0, ctcss(c.rTone, "rToneFreq")};
    }
    if (m == "tsql") {
        const int tone = ctcss(c.cTone, "cToneFreq");
        return {tone, tone};
    }
    if (m == "dtcs") {
        return {dcs(c.dcs, "DtcsCode", polarity[1]), dcs(c.dcs, "DtcsCode", polarity[0])};
    }
    if (m == "tsql-r") {
        return {ctcss(c.rTone, "rToneFreq"), 0};
    }
    if (m == "dtcs-r") {
        return {dcs(c.dcs, "DtcsCode", polarity[1]), 0};
    }
    if (m != "cross") {
        mode.Refuse();
    }
    // In "a->b" the left side is what is sent and the right side what is listened for, as
    // InterchangeFields writes it.
    const Cell cross = CellOf(line, c.cross, "CrossMode");
    const std::string x = Lower(cross.text);
    if (x == "tone->tone") {
        return {ctcss(c.cTone, "cToneFreq"), ctcss(c.rTone, "rToneFreq")};
    }
    if (x == "tone->dtcs") {
        return {dcs(rxDcsColumn, rxDcsName, polarity[1]), ctcss(c.rTone, "rToneFreq")};
    }
    if (x == "dtcs->tone") {
        return {ctcss(c.cTone, "cToneFreq"), dcs(c.dcs, "DtcsCode", polarity[0])};
    }
    if (x == "->tone") {
        return {ctcss(c.cTone, "cToneFreq"), 0};
    }
    if (x == "->dtcs") {
        return {dcs(rxDcsColumn, rxDcsName, polarity[1]), 0};
    }
    if (x == "dtcs->") {
        return {0, dcs(c.dcs, "DtcsCode", polarity[0])};
    }
    if (x == "dtcs->dtcs") {
        return {dcs(rxDcsColumn, rxDcsName, polarity[1]), dcs(c.dcs, "DtcsCode", polarity[0])};
    }
    // Every path ends in a return or a refusal that throws, so no value is needed after it.
    cross.Refuse();
}

bool InBand(std::int64_t units, const BandContext& band) {
    return units >= band.Low && units <= band.High;
}

// nullopt: the row is skipped (the warning is added).
std::optional<ChannelRow> ReadInterchangeRow(const csv::Row& line, const InterchangeColumns& c,
                                             int number, const BandContext& band,
                                             std::vector<ChannelCsvIssue>& warnings) {
    ChannelRow row;
    row.line = line.line;
    row.number = number;
    const Cell frequency = CellOf(line, c.frequency, "Frequency");
    // A malformed frequency refuses the import before the mode is looked at, while a readable one
    // outside the band only skips the row.
    const std::int64_t rx = FrequencyOf(frequency);
    auto skip = [&](const Cell& cell) {
        warnings.push_back(Issue(msg::CsvRowSkipped, line.line,
                                 {std::to_string(cell.column), cell.name, cell.text}));
        return std::nullopt;
    };
    const Cell mode = CellOf(line, c.mode, "Mode");
    const std::string m = Lower(mode.text);
    // Only FM, NFM or an empty mode can become a channel.
    if (!m.empty() && m != "fm" && m != "nfm") {
        return skip(mode);
    }
    if (!InBand(rx, band)) {
        return skip(frequency);
    }
    row.rx = rx;
    AskFor(row, ColRxFreq, frequency, FormatFreq(rx));

    const Cell duplex = CellOf(line, c.duplex, "Duplex");
    const Cell offset = CellOf(line, c.offset, "Offset");
    const std::string d = Lower(duplex.text);
    // Interchange rows always state the transmit side; an empty duplex is simplex.
    row.setTx = true;
    if (d == "+" || d == "-" || d == "split") {
        const std::int64_t value = FrequencyOf(offset);
        // "split" takes the Offset column as the transmit frequency itself; rx 146.000 with "-"
        // and 0.600 gives 145.400.
        const std::int64_t tx = d == "+" ? rx + value : d == "-" ? rx - value : value;
        if (!InBand(tx, band)) {
            return skip(offset);
        }
        row.tx = tx;
        // A transmit frequency equal to the receive one is simplex, so it is not compared.
        if (tx != rx) {
            row.asked.push_back(
                Asked{ColTxFreq, offset.column, offset.name, FormatFreq(tx), FormatFreq(tx)});
        }
    } else if (d == "off") {
        // "off" keeps the channel simplex and sets transmit inhibit, as InterchangeFields exports
        // inhibit.
        row.numbers[FieldTxInhibit] = 1;
    } else if (!d.empty()) {
        duplex.Refuse();
    }
    auto [rxTone, txTone] = InterchangeTones(line, c);
    row.rxTone = rxTone;
    row.txTone = txTone;

    const Cell name = CellOf(line, c.name, "Name");
    std::string shortened = InterchangeName(name.text);
    std::string upperOriginal = name.text;
    for (char& ch : upperOriginal) {
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    }
    // Only changes beyond upper-casing are warned about.
    if (shortened != upperOriginal) {
        warnings.push_back(Issue(msg::CsvValueChanged, line.line,
                                 {std::to_string(name.column), name.name, name.text, shortened}));
    }
    row.name = shortened;

    // An empty mode leaves the bandwidth at its default.
    if (m == "fm") {
        row.numbers[FieldBandwidth] = kBandwidthWide;
    } else if (m == "nfm") {
        row.numbers[FieldBandwidth] = kBandwidthNarrow;
    }
    if (SameName(CellOf(line, c.skip, "Skip").text, "S")) {
        row.numbers[FieldScanSkip] = 1;
    }
    const std::string power = Lower(CellOf(line, c.power, "Power").text);
    // Any other power word, empty included, leaves the default.
    if (power == "high") {
        row.numbers[FieldTxPower] = kPowerHigh;
    } else if (power == "mid" || power == "medium") {
        row.numbers[FieldTxPower] = kPowerMiddle;
    } else if (power == "low") {
        row.numbers[FieldTxPower] = kPowerLow;
    }
    return row;
}

// ---- Taking the rows ----------------------------------------------------

void ApplyRow(ChannelEditContext& edit, const ChannelRow& row) {
    const int n = row.number;
    if (!row.rx) {
        // The empty receive frequency is passed on, and none of the row's other values are
        // applied.
        ApplyChannelValue(edit, n, FieldRxFreq, "");
        return;
    }
    ApplyChannelValue(edit, n, FieldRxFreq, FormatFreq(*row.rx));
    const int index = FindChannel(edit.record, n);
    // If no entry holds the number afterwards, the rest of the row has nowhere to go.
    if (index < 0) {
        return;
    }
    ChannelEntry& entry = edit.record.Channels[static_cast<std::size_t>(index)];
    if (row.offset) {
        // An unsigned offset entered as an offset keeps the channel simplex
        // and stores the distance a later "+" or "-" takes.
        edit.useOffsetFrequency = true;
        SetChannelField(edit, entry, FieldOffset, FormatFreq(*row.offset));
        // Reset at once, so only this one call takes the value as a distance.
        edit.useOffsetFrequency = false;
    }
    if (row.setTx) {
        // FieldOffset is given a transmit frequency here; for simplex it is the channel's own
        // receive frequency.
        ApplyChannelValue(edit, n, FieldOffset, row.tx ? FormatFreq(*row.tx) : RxText(entry));
        // A transmit frequency the raster moved onto the receive frequency
        // is simplex, as one the row states equal to it is, so the channel
        // exports and reads back the same.
        const std::string tx = TxText(entry, edit.band);
        if (!tx.empty() && tx == RxText(entry)) {
            ApplyChannelValue(edit, n, FieldOffset, tx);
        }
    }
    // Texts equal to what the channel holds keep their stored bytes.
    if (row.name && TrimField(*row.name) != entry.Name.Trimmed()) {
        SetChannelField(edit, entry, FieldName, *row.name);
    }
    if (row.idCode && TrimField(*row.idCode) != entry.IdCode.Trimmed()) {
        SetChannelField(edit, entry, FieldIdCode, *row.idCode);
    }
    // A row states both tones, so neither is copied into the other.
    if (row.rxTone) {
        // Set directly, not through SetChannelField, so neither tone is copied into the other.
        entry.RxTone = static_cast<std::int16_t>(*row.rxTone);
    }
    if (row.txTone) {
        entry.TxTone = static_cast<std::int16_t>(*row.txTone);
    }
    // Busy lockout is held back until the tones, Reverse and the other fields are final, and
    // CheckBusyLock then checks the channel.
    for (const auto& [field, value] : row.numbers) {
        if (field != FieldBusyLock) {
            SetChannelField(edit, entry, field, std::to_string(value));
        }
    }
    if (auto busy = row.numbers.find(FieldBusyLock); busy != row.numbers.end()) {
        SetChannelField(edit, entry, FieldBusyLock, std::to_string(busy->second));
    }
    CheckBusyLock(edit, n);
}

void ReportChanges(const CodeplugRecord& record, const BandContext& band, const ChannelRow& row,
                   std::vector<ChannelCsvIssue>& warnings) {
    // Nothing is reported for a number no entry holds or for a row that asked for nothing.
    const int index = FindChannel(record, row.number);
    if (index < 0 || row.asked.empty()) {
        return;
    }
    const auto shown = OwnFields(record.Channels[static_cast<std::size_t>(index)], band);
    for (const Asked& asked : row.asked) {
        const std::string& now = shown[asked.column];
        // The warning carries the file's text and the value the channel shows now.
        if (now != asked.canonical) {
            warnings.push_back(
                Issue(msg::CsvValueChanged, row.line,
                      {std::to_string(asked.csvColumn), asked.columnName, asked.original, now}));
        }
    }
}

std::vector<ChannelRow> ReadOwnRows(const std::vector<csv::Row>& lines) {
    const csv::Row& headerRow = lines.front();
    std::array<int, kOwnColumnCount> columns{};
    // Every header cell must name an own column exactly once; an unknown name or a repeated one
    // refuses the import at its column.
    for (std::size_t k = 0; k < headerRow.fields.size(); ++k) {
        const std::string name = Strip(headerRow.fields[k]);
        auto known = std::find_if(kOwnCsvColumns.begin(), kOwnCsvColumns.end(),
                                  [&](std::string_view column) { return SameName(column, name); });
        const int column = static_cast<int>(k) + 1;
        if (known == kOwnCsvColumns.end() ||
            columns[static_cast<std::size_t>(known - kOwnCsvColumns.begin())] != 0) {
            throw Refusal{
                Issue(msg::CsvHeaderRefused, headerRow.line, {std::to_string(column), name})};
        }
        columns[static_cast<std::size_t>(known - kOwnCsvColumns.begin())] = column;
    }
    // A missing required column is reported one past the header's last column.
    for (OwnColumn required : {ColNumber, ColRxFreq}) {
        if (columns[required] == 0) {
            throw Refusal{Issue(msg::CsvHeaderRefused, headerRow.line,
                                {std::to_string(headerRow.fields.size() + 1),
                                 std::string(kOwnCsvColumns[static_cast<std::size_t>(required)])})};
        }
    }
    std::vector<ChannelRow> rows;
    // Row 0 is the header, so data rows start at 1.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        rows.push_back(ReadOwnRow(lines[k], columns));
    }
    return rows;
}

std::vector<ChannelRow> ReadInterchangeRows(const std::vector<csv::Row>& lines,
                                            const BandContext& band,
                                            std::vector<ChannelCsvIssue>& warnings,
                                            int& numberColumn) {
    const Header header(lines.front());
    // Unknown header names are ignored here, unlike in the own layout; a missing column reads as
    // empty cells.
    InterchangeColumns c{
        header.Find("Location"),     header.Find("Name"),       header.Find("Frequency"),
        header.Find("Duplex"),       header.Find("Offset"),     header.Find("Tone"),
        header.Find("rToneFreq"),    header.Find("cToneFreq"),  header.Find("DtcsCode"),
        header.Find("DtcsPolarity"), header.Find("RxDtcsCode"), header.Find("CrossMode"),
        header.Find("Mode"),         header.Find("Skip"),       header.Find("Power")};
    if (c.frequency == 0) {
        throw Refusal{Issue(msg::CsvHeaderRefused, lines.front().line,
                            {std::to_string(header.Size() + 1), "Frequency"})};
    }
    numberColumn = c.location;
    // Locations counted from 0 become channels counted from 1.
    std::vector<int> locations;
    int lowest = 1;
    // All locations are read first because the shift depends on the lowest: 0,1,2 become channels
    // 1,2,3, while 1,2,3 stay as they are.
    for (std::size_t k = 1; k < lines.size(); ++k) {
        locations.push_back(WholeNumberOf(CellOf(lines[k], c.location, "Location"), -32768, 32767));
        lowest = std::min(lowest, locations.back());
    }
    // A negative lowest location gets no shift and is then refused by CheckNumbers.
    const int shift = lowest == 0 ? 1 : 0;
    std::vector<ChannelRow> rows;
    for (std::size_t k = 1; k < lines.size(); ++k) {
        const int number = locations[k - 1] + shift;
        if (auto row = ReadInterchangeRow(lines[k], c, number, band, warnings)) {
            rows.push_back(std::move(*row));
        } else {
            ChannelRow skipped; // still holds its number against duplicates
            skipped.line = lines[k].line;
            skipped.number = number;
            rows.push_back(skipped);
        }
    }
    return rows;
}

void CheckNumbers(const std::vector<ChannelRow>& rows, int numberColumn, const BandContext& band) {
    // A number outside 1..MaxChannelNumber, or one already seen, refuses the import at the later
    // row that holds it.
    std::map<int, int> seen;
    for (const ChannelRow& row : rows) {
        if (row.number < 1 || row.number > band.MaxChannelNumber() ||
            !seen.emplace(row.number, row.line).second) {
            throw Refusal{Issue(msg::CsvChannelNumberRefused, row.line,
                                {std::to_string(numberColumn), std::to_string(row.number),
                                 std::to_string(band.MaxChannelNumber())})};
        }
    }
}

} // namespace

// Indexed by OwnColumn.
const std::vector<std::string_view> kOwnCsvColumns = {
    "Number",   "RxFreq",      "TxFreq",         "Offset",    "Name",          "RxTone",
    "TxTone",   "TxPower",     "ScanSkip",       "OptSignal", "Bandwidth",     "PttId",
    "BusyLock", "ReverseMode", "AutoDialMemory", "Scramble",  "TxInhibit",     "Talkaround",
    "Reverse",  "Whisper",     "Compander",      "IdCode",    "SignalRelation"};

// The order matches the values InterchangeFields returns.
const std::vector<std::string_view> kInterchangeCsvColumns = {
    "Location",  "Name",     "Frequency",    "Duplex",     "Offset",    "Tone",     "rToneFreq",
    "cToneFreq", "DtcsCode", "DtcsPolarity", "RxDtcsCode", "CrossMode", "Mode",     "TStep",
    "Skip",      "Power",    "Comment",      "URCALL",     "RPT1CALL",  "RPT2CALL", "DVCODE"};

std::string ExportChannelsCsv(const CodeplugRecord& record, const BandContext& band,
                              ChannelCsvFormat format) {
    const auto& columns = format == ChannelCsvFormat::Own ? kOwnCsvColumns : kInterchangeCsvColumns;
    // The header row always comes first, even when there are no channels.
    std::string out = csv::WriteRow(std::vector<std::string>(columns.begin(), columns.end()));
    for (const ChannelEntry* entry : ExistingChannels(record)) {
        if (format == ChannelCsvFormat::Own) {
            const auto fields = OwnFields(*entry, band);
            out += csv::WriteRow(std::vector<std::string>(fields.begin(), fields.end()));
        } else {
            out += csv::WriteRow(InterchangeFields(*entry));
        }
    }
    return out;
}

ChannelCsvImport ImportChannelsCsv(CodeplugRecord& record, const BandContext& band,
                                   std::string_view text, FeatureChannelsView* featureView) {
    ChannelCsvImport result;
    // A quote error is reported with its line and column, and nothing more is read.
    const csv::Table table = csv::Read(text);
    if (table.error) {
        result.error =
            Issue(msg::CsvQuoteRefused, table.error->line, {std::to_string(table.error->column)});
        return result;
    }
    if (table.rows.empty()) {
        result.error = ChannelCsvIssue{msg::CsvNoUsableChannel, {}};
        return result;
    }
    std::vector<ChannelRow> rows;
    try {
        // A row longer than the header has a value no column names.
        const std::size_t width = table.rows.front().fields.size();
        for (const csv::Row& line : table.rows) {
            if (line.fields.size() > width) {
                RefuseValue(line.line, static_cast<int>(width) + 1, "", line.fields[width]);
            }
        }
        const std::string first = Strip(table.rows.front().fields.front());
        int numberColumn = 1;
        // Only the first header cell decides the layout; anything else is read as the own layout.
        if (SameName(first, "Location")) {
            result.format = ChannelCsvFormat::Interchange;
            rows = ReadInterchangeRows(table.rows, band, result.warnings, numberColumn);
        } else {
            rows = ReadOwnRows(table.rows);
            numberColumn = Header(table.rows.front()).Find("Number");
        }
        // Checked after reading, so skipped interchange rows still count against duplicates.
        CheckNumbers(rows, numberColumn, band);
    } catch (const Refusal& refusal) {
        result.error = refusal.issue;
        // A refusal returns only the error; the warnings gathered so far are dropped.
        result.warnings.clear();
        return result;
    }
    // Rows without a receive frequency only leave channels empty, so a file of nothing else is
    // refused.
    if (std::none_of(rows.begin(), rows.end(),
                     [](const ChannelRow& row) { return row.rx.has_value(); })) {
        result.error = ChannelCsvIssue{msg::CsvNoUsableChannel, {}};
        result.warnings.clear();
        return result;
    }

    // The rows are taken into a copy, in number order; the table is a whole
    // new one except on the fixed plan, whose channels stay.
    CodeplugRecord work = record;
    if (!band.IsFixedPlan()) {
        // A count of zero starts an empty table in the copy; on the fixed plan the channels stay
        // and the rows overwrite them.
        work.ChannelCount = 0;
    }
    std::vector<const ChannelRow*> ordered;
    for (const ChannelRow& row : rows) {
        ordered.push_back(&row);
    }
    // CheckNumbers has already refused duplicate numbers, so this order is unique.
    std::stable_sort(ordered.begin(), ordered.end(), [](const ChannelRow* a, const ChannelRow* b) {
        return a->number < b->number;
    });
    CollectingNotifier notices; // the changes are reported row by row below
    ChannelEditContext edit{work, band, false, &notices, nullptr};
    for (const ChannelRow* row : ordered) {
        ApplyRow(edit, *row);
    }
    // Applied before the comparison, so the reported ID codes are those the record keeps.
    ApplyIdCodeLimit(work);
    // Reports run in file order and are then sorted by line number, the first argument of every
    // issue, so skipped-row and changed-value warnings interleave by line.
    for (const ChannelRow& row : rows) {
        ReportChanges(work, band, row, result.warnings);
    }
    std::stable_sort(result.warnings.begin(), result.warnings.end(),
                     [](const ChannelCsvIssue& a, const ChannelCsvIssue& b) {
                         return std::stoi(a.arguments.front()) < std::stoi(b.arguments.front());
                     });
    // Only the channel table and its count go back to the record; any other change made to the
    // copy is dropped.
    record.Channels = work.Channels;
    record.ChannelCount = work.ChannelCount;
    RefreshFeatureChannels(record, featureView);
    // Counted from the record after the copy, so the fixed plan's untouched channels are included.
    result.channels = static_cast<int>(ExistingChannels(record).size());
    return result;
}

} // namespace krv
