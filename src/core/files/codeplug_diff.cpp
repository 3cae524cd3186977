/*
 * Compares two codeplug records field by field and prints the result. Each block is walked through
 * the record layout's visitors into a list of (name, shown value) pairs. A Special function per
 * block chooses how a field is displayed, or drops it. Compare pairs two such lists by position
 * and records a change only where the shown texts differ. DiffCodeplugs covers channels by number,
 * then the feature blocks, test frequencies, FM presets, model name and band in that fixed order,
 * and FormatCodeplugChanges turns the list into one text line per change.
 */
#include "core/files/codeplug_diff.h"

#include "core/model/band.h"
#include "core/model/codecs.h"
#include "core/model/record_layout.h"

#include <functional>
#include <string_view>

namespace krv {
namespace {

using Kind = CodeplugChange::Kind;

// Trims, converts Latin-1 to UTF-8 and wraps the result in double quotes.
std::string Quoted(std::string_view bytes) {
    return "\"" + Latin1ToUtf8(TrimField(bytes)) + "\"";
}

// Stored frequency digits as the grid shows them.
std::string FreqShown(const std::string& digits) {
    // Digits that parse are formatted. A blank field or "FFFFFFFF" reads "none", and anything else
    // is shown quoted, so odd bytes stay visible.
    if (auto units = DigitsToUnits(digits)) {
        return FormatFreq(*units);
    }
    const std::string trimmed = TrimField(digits);
    return trimmed.empty() || trimmed == "FFFFFFFF" ? "none" : Quoted(trimmed);
}

// Every field of a block as (name, shown value), in layout order.
struct Shown {
    std::string name;
    std::string value;
};

// A layout visitor that collects one Shown per visited field, with overloads for the int16, uint8
// and fixed-text fields.
class Collect {
  public:
    // How a field is shown, by its name; nullptr shows numbers as numbers
    // and texts quoted.
    using Special =
        std::function<std::optional<std::string>(std::string_view name, const std::string& raw)>;
    // The prefix goes before every name, as "AutoDial[1]." does for the DTMF code fields.
    explicit Collect(std::string prefix = {}, Special special = nullptr)
        : prefix_(std::move(prefix)), special_(std::move(special)) {}

    void operator()(std::size_t, const char* name, std::int16_t value) {
        Add(name, std::to_string(value), false);
    }
    void operator()(std::size_t, const char* name, std::uint8_t value) {
        Add(name, std::to_string(value), false);
    }
    template <std::size_t N>
    void operator()(std::size_t, const char* name, const FixedText<N>& text) {
        Add(name, text.Raw(), true);
    }

    std::vector<Shown> values;

  private:
    // A Special that returns a value decides the display: an empty string drops the field from the
    // list altogether. Returning nullopt falls back to the plain number or the quoted text.
    void Add(std::string_view name, const std::string& raw, bool isText) {
        if (special_) {
            if (auto shown = special_(name, raw)) {
                if (!shown->empty()) {
                    values.push_back({prefix_ + std::string(name), *shown});
                }
                return;
            }
        }
        values.push_back({prefix_ + std::string(name), isText ? Quoted(raw) : raw});
    }
    std::string prefix_;
    Special special_;
};

// Pairs fields by position, so both lists must come from the same layout walk with the same
// Special. The name comes from the first list, and extra entries on the longer side are never
// compared.
void Compare(const std::vector<Shown>& a, const std::vector<Shown>& b, const std::string& block,
             std::vector<CodeplugChange>& changes) {
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) {
        if (a[k].value != b[k].value) {
            changes.push_back({Kind::Changed, block, a[k].name, a[k].value, b[k].value});
        }
    }
}

template <class Visit>
void CompareBlock(Visit visit, const std::string& block, std::vector<CodeplugChange>& changes,
                  Collect::Special special = nullptr) {
    Collect a({}, special);
    Collect b({}, special);
    visit(a, b);
    Compare(a.values, b.values, block, changes);
}

// A channel's fields as the grid and the edit window show them; the
// number, the bookkeeping and the computed raster flags are left out.
std::optional<std::string> ChannelShown(std::string_view name, const std::string& raw) {
    // The empty string drops these fields from both lists, so they never appear as changes.
    if (name == "Number" || name == "Invalid" || name == "Reserved38" || name == "IdCodeMax" ||
        name == "RxStep625" || name == "TxStep625") {
        return std::string();
    }
    if (name == "RxFreq") {
        return FreqShown(raw);
    }
    if (name == "Offset") {
        return FormatFreq(OffsetUnits(raw));
    }
    if (name == "Duplex") {
        // raw is the std::to_string of the stored number, so stoi reads it back; any duplex other
        // than 1 or 2 shows Off.
        const int duplex = std::stoi(raw);
        return duplex == 1 ? "-" : duplex == 2 ? "+" : "Off";
    }
    if (name == "RxTone" || name == "TxTone") {
        // A tone that ToneText gives no text for keeps its raw number.
        std::string tone = ToneText(std::stoi(raw), "Off");
        return tone.empty() ? raw : tone;
    }
    return std::nullopt;
}

// The caller checks ChannelExists first; the index from FindChannel is used without a check.
std::vector<Shown> ChannelValues(const CodeplugRecord& record, int number) {
    Collect collect({}, ChannelShown);
    layout::VisitChannelEntry(
        record.Channels[static_cast<std::size_t>(FindChannel(record, number))], collect);
    return collect.values;
}

std::string RxShown(const CodeplugRecord& record, int number) {
    return FreqShown(
        record.Channels[static_cast<std::size_t>(FindChannel(record, number))].RxFreq.Raw());
}

std::optional<std::string> FreqFields(std::string_view name, const std::string& raw) {
    if (name == "RxFreq" || name == "TxFreq") {
        return FreqShown(raw);
    }
    return std::nullopt;
}

std::string Indexed(std::string_view name, std::size_t index) {
    return std::string(name) + "[" + std::to_string(index) + "]";
}

} // namespace

std::vector<CodeplugChange> DiffCodeplugs(const CodeplugRecord& a, const CodeplugRecord& b) {
    std::vector<CodeplugChange> changes;
    // Channels are matched by number, not by table slot, so a channel that moved in the table is
    // compared with itself. A created or removed channel reports only its receive frequency.
    for (int number = 1; number <= kMaxChannels; ++number) {
        const bool inA = ChannelExists(a, number);
        const bool inB = ChannelExists(b, number);
        const std::string block = "Channel " + std::to_string(number);
        if (inA && !inB) {
            changes.push_back({Kind::Removed, block, "", RxShown(a, number), ""});
        } else if (!inA && inB) {
            changes.push_back({Kind::Created, block, "", "", RxShown(b, number)});
        } else if (inA && inB) {
            Compare(ChannelValues(a, number), ChannelValues(b, number), block, changes);
        }
    }
    CompareBlock(
        [&](Collect& x, Collect& y) {
            layout::VisitOptFeat(a.OptFeat, x);
            layout::VisitOptFeat(b.OptFeat, y);
        },
        "OptFeat", changes);
    {
        std::vector<Shown> x;
        std::vector<Shown> y;
        // Flattened by hand: the Settings bytes as Settings[k], then each code's fields under its
        // own prefix, so two equal layouts give lists of equal length.
        auto collectDtmf = [](const DtmfBlock& dtmf, std::vector<Shown>& out) {
            for (std::size_t k = 0; k < dtmf.Settings.size(); ++k) {
                out.push_back({Indexed("Settings", k), std::to_string(dtmf.Settings[k])});
            }
            auto codes = [&](const auto& list, std::string_view name, std::size_t first) {
                for (std::size_t k = 0; k < list.size(); ++k) {
                    Collect c(Indexed(name, k + first) + ".");
                    layout::VisitDtmfCode(list[k], c);
                    out.insert(out.end(), c.values.begin(), c.values.end());
                }
            };
            codes(dtmf.SpecialCode, "SpecialCode", 0);
            codes(dtmf.AutoDial, "AutoDial", 1); // the memories are numbered from 1
        };
        collectDtmf(a.Dtmf, x);
        collectDtmf(b.Dtmf, y);
        Compare(x, y, "Dtmf", changes);
    }
    // Each element goes through a bare Collect with an empty name, so it shows as a plain number
    // and the change's field is "[k]", as in Keys[3].
    auto compareArray = [&](const auto& left, const auto& right, const std::string& block) {
        for (std::size_t k = 0; k < left.size(); ++k) {
            Collect x;
            Collect y;
            x(0, "", left[k]);
            y(0, "", right[k]);
            if (x.values.front().value != y.values.front().value) {
                changes.push_back({Kind::Changed, block, Indexed("", k), x.values.front().value,
                                   y.values.front().value});
            }
        }
    };
    compareArray(a.EmbMsg, b.EmbMsg, "EmbMsg");
    compareArray(a.Keys, b.Keys, "Keys");
    compareArray(a.Alert, b.Alert, "Alert");
    compareArray(a.Scan, b.Scan, "Scan");
    for (std::size_t k = 0; k < a.TestFreqs.size(); ++k) {
        CompareBlock(
            [&](Collect& x, Collect& y) {
                layout::VisitTestFreq(a.TestFreqs[k], x);
                layout::VisitTestFreq(b.TestFreqs[k], y);
            },
            Indexed("TestFreqs", k), changes, FreqFields);
    }
    for (std::size_t k = 0; k < a.FmPresets.size(); ++k) {
        auto shown = [](const FmPreset& preset) {
            // A preset marked empty shows "empty" whatever its frequency digits hold, so digits
            // left in an empty preset are no change.
            return preset.Empty != 0 ? std::string("empty") : FreqShown(preset.Freq.Raw());
        };
        if (shown(a.FmPresets[k]) != shown(b.FmPresets[k])) {
            changes.push_back({Kind::Changed, "FmPreset " + std::to_string(k + 1), "",
                               shown(a.FmPresets[k]), shown(b.FmPresets[k])});
        }
    }
    // Compared trimmed, so padding alone is no change, yet shown quoted like the other texts.
    if (a.Model.ModelName.Trimmed() != b.Model.ModelName.Trimmed()) {
        changes.push_back({Kind::Changed, "Model", "ModelName", Quoted(a.Model.ModelName.Raw()),
                           Quoted(b.Model.ModelName.Raw())});
    }
    if (a.Model.Band != b.Model.Band) {
        auto band = [](int index) {
            // A band without text shows its index as a number.
            std::string text = BandTextOf(index);
            return text.empty() ? std::to_string(index) : text;
        };
        changes.push_back({Kind::Changed, "Model", "Band", band(a.Model.Band), band(b.Model.Band)});
    }
    return changes;
}

std::string FormatCodeplugChanges(const std::vector<CodeplugChange>& changes) {
    std::string out;
    for (const CodeplugChange& change : changes) {
        out += change.block;
        switch (change.kind) {
        // Created and removed lines end here; continue skips the field formatting below.
        case Kind::Created:
            out += ": created (" + change.after + ")\n";
            continue;
        case Kind::Removed:
            out += ": removed (was " + change.before + ")\n";
            continue;
        case Kind::Changed:
            break;
        }
        // Channel fields follow the block after a space, and an indexed field follows it directly.
        // An empty field gets only the colon, and a named field gets a dot. Examples: "Keys[3]: 0
        // -> 1", "OptFeat.<field>: before -> after", and "FmPreset 3: empty -> " followed by the
        // frequency.
        if (change.block.starts_with("Channel ")) {
            out += ": " + change.field + " ";
        } else if (change.field.empty()) {
            out += ": ";
        } else {
            out += (change.field.starts_with('[') ? "" : ".") + change.field + ": ";
        }
        out += change.before + " -> " + change.after + "\n";
    }
    return out;
}

} // namespace krv
