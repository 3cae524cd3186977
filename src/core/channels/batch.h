#pragma once
// Batch channel set-up: writes chosen fields of a whole range of channels in
// one run. A dealer fills a fleet's plan this way, so the arithmetic here
// (frequency rasters in 10 Hz units, tone wrap-around, numbers reduced into
// their width) decides whether a radio lands on the right frequency. The
// window and the tool keep their inputs as the texts a user types and pass
// them through the same normalisations a box applies when it is left.

#include "core/channels/channel_update.h"

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace krv {

// The 21 item switches; item i's flag decides whether its group is written.
enum BatchItem : int {
    BatchItemRxFreq = 0,
    BatchItemTxFreq = 1,
    BatchItemRxTone = 2,
    BatchItemTxTone = 3,
    BatchItemName = 4,
    BatchItemIdCode = 5,
    BatchItemTxPower = 6,
    BatchItemOptSignal = 7,
    BatchItemPttId = 8,
    BatchItemBandwidth = 9,
    BatchItemBusyLock = 10,
    BatchItemReverseMode = 11,
    BatchItemCall = 12,
    BatchItemRelation = 13,
    BatchItemScanSkip = 14,
    BatchItemScramble = 15,
    BatchItemTxInhibit = 16,
    BatchItemTalkaround = 17,
    BatchItemReverse = 18,
    BatchItemWhisper = 19,
    BatchItemCompander = 20,
};
inline constexpr int kBatchItems = 21;
inline constexpr int kFirstListItem = BatchItemTxPower;   // items 6..13 take a list position
inline constexpr int kFirstCheckItem = BatchItemScanSkip; // items 14..20 take a check box
inline constexpr int kBatchListCount = kFirstCheckItem - kFirstListItem;
inline constexpr int kBatchCheckCount = kBatchItems - kFirstCheckItem;

// Items whose switch the items view does not show: they are switched on only
// by a stored flag (and off by "select none").
constexpr bool IsHiddenBatchItem(int item) {
    return item == BatchItemIdCode || item == BatchItemOptSignal || item == BatchItemPttId ||
           item == BatchItemCall || item == BatchItemRelation;
}

// How many items the lists of items 6..13 hold (the call list is the DTMF
// memories in use plus "none", see CallChoices).
int BatchListSize(int item);

enum class BatchTxMode { Default, Offset, Start };
enum class BatchNameMode { Fixed, Number };

// Everything one batch run needs: the switches and every input and choice of
// the values view, inputs as typed text.
struct BatchSettings {
    std::array<std::uint8_t, kBatchItems> Items{};

    bool AllChannels = true;
    std::string FirstChannel = "1";
    std::string LastChannel = "128";
    bool ClearOutside = false;

    // Item 0: receive frequencies stepped from a start (MHz, step in kHz).
    std::string RxStart;
    std::string RxStep = "0";
    bool RxDown = false;

    // Item 1: simplex, a fixed offset, or transmit frequencies of their own.
    BatchTxMode TxMode = BatchTxMode::Default;
    std::string Offset = "0.00000";
    bool OffsetMinus = false;
    std::string TxStart;
    std::string TxStep = "0";
    bool TxDown = false;

    // Items 2 and 3: tone list positions stepped with wrap-around, or random.
    bool RxToneRandom = false;
    int RxToneStart = 0;
    std::string RxToneInterval = "0";
    bool RxToneDown = false;
    bool TxToneDefault = true; // the encode tone follows the decode tone
    bool TxToneRandom = false;
    int TxToneStart = 0;
    std::string TxToneInterval = "0";
    bool TxToneDown = false;

    // Item 4: a fixed name, or the text as prefix of a number of fixed width.
    BatchNameMode NameMode = BatchNameMode::Fixed;
    std::string NameText;
    std::string NameStart = "0";
    std::string NameStep = "0";
    bool NameDown = false;

    // Item 5: ID codes numbered in the width of the start ID.
    std::string IdStart = "000";
    std::string IdInterval = "0";
    bool IdDown = false;

    // Items 6..13: list positions; item 12 holds the auto-dial memory number
    // (0 for none).
    std::array<int, kBatchListCount> Lists{};
    // Items 14..20: check box states.
    std::array<bool, kBatchCheckCount> Checks{};

    bool On(int item) const { return Items[static_cast<std::size_t>(item)] != 0; }
    int& List(int item) { return Lists[static_cast<std::size_t>(item - kFirstListItem)]; }
    int List(int item) const { return Lists[static_cast<std::size_t>(item - kFirstListItem)]; }
    bool& Check(int item) { return Checks[static_cast<std::size_t>(item - kFirstCheckItem)]; }
    bool Check(int item) const { return Checks[static_cast<std::size_t>(item - kFirstCheckItem)]; }
};

// The values view's start state on a band: both start frequencies at the
// band's lower edge, everything else as the window opens.
BatchSettings DefaultBatchSettings(const BandContext& band,
                                   const std::array<std::uint8_t, kBatchItems>& items);

// What typing may enter into a values input, and how much.
enum class BatchKeys { Digits, DigitsAndPoint, LettersAndDigits };
struct BatchInputRule {
    int MaxLength;
    BatchKeys Keys;
};
inline constexpr BatchInputRule kChannelNumberRule{3, BatchKeys::Digits};
inline constexpr BatchInputRule kFrequencyRule{9, BatchKeys::DigitsAndPoint};
inline constexpr BatchInputRule kStepRule{6, BatchKeys::DigitsAndPoint};
inline constexpr BatchInputRule kOffsetRule{8, BatchKeys::DigitsAndPoint};
inline constexpr BatchInputRule kIntervalRule{2, BatchKeys::Digits};
inline constexpr BatchInputRule kNameTextRule{6, BatchKeys::LettersAndDigits};
inline constexpr BatchInputRule kNameNumberRule{6, BatchKeys::Digits};
inline constexpr BatchInputRule kIdIntervalRule{10, BatchKeys::Digits};
// The start ID takes as many digits as the codeplug's ID codes hold.
BatchInputRule StartIdRule(const CodeplugRecord& record);

bool KeyAllowed(BatchKeys keys, char c);
// Every character allowed and not longer than the input takes.
bool FitsInput(const BatchInputRule& rule, std::string_view text);

// --- What a box does with its text when it is left ------------------------

// The text itself when it is a number, otherwise the default.
std::string DefaultData(std::string_view text, std::string_view fallback);

// A channel number of the range: above 128 becomes 128, below 1 or not a
// number becomes 1, a fraction is cut to its whole part.
std::string NormaliseChannelNumber(std::string_view text);

// A frequency (10 Hz units) stays on the 5 kHz or 6.25 kHz raster counted
// from the base; anything else moves down to the 5 kHz raster.
std::int64_t SnapUnits(std::int64_t units, std::int64_t base);
// The frequency snap of a start frequency, from the band's lower edge.
std::int64_t StepDataFre(std::int64_t units, const BandContext& band);
// A start frequency: kept inside the band (a non-number is the lower
// edge), then snapped; "#0.00000".
std::string NormaliseStartFrequency(std::string_view text, const BandContext& band);
// The offset snap counted from 0; a non-number is 0; "#0.00000".
std::string StepDataFree(std::string_view text);
// A step in kHz: above 1000 becomes 1000 (as typed), then snapped to 5 or
// 6.25 kHz steps; plain decimal text ("12.5", "6.25", "5", "0").
std::string LimitStep(std::string_view text);
std::string StepData(std::string_view text);
// A start ID: not a number, or two characters or fewer, becomes "000".
std::string NormaliseStartId(std::string_view text);
// A step of a numbered field: a non-number is "0", then it is cut to the
// width of the start it steps from.
std::string NormaliseNumberStep(std::string_view text, std::string_view start);

// Every input through its on-leaving rule, as if each box had been left
// (the tool does this with the values it is given).
void NormaliseBatchInputs(BatchSettings& settings, const BandContext& band);

// The auto-dial memories a channel can call: 0 (none), then every memory
// 1..16 that holds digits.
std::vector<int> CallChoices(const CodeplugRecord& record);

// --- Applying -------------------------------------------------------------

// A random number u in [0, 1); the caller decides how it is seeded.
using BatchRandom = std::function<double()>;

struct BatchReport {
    std::vector<int> Created; // channels the run created, ascending
    std::vector<int> Changed; // existing channels whose entry changed, ascending
    std::vector<int> Removed; // channels cleared outside the range
};

// The channel range of a run: 1..128 for all channels, otherwise the two
// numbers in ascending order.
std::pair<int, int> BatchRange(const BatchSettings& settings);

// One batch run over the record. The inputs the run re-checks are normalised
// in place first (as the window shows them after Apply). The 80-channel
// band's channels are a fixed plan: nothing is written there and the report
// is empty.
BatchReport ApplyBatch(ChannelEditContext& context, BatchSettings& settings,
                       const BatchRandom& random);

} // namespace krv
