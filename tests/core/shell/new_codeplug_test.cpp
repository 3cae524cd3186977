/*
 * Tests how a new codeplug is built, and the helpers it uses. The band in the state decides the
 * path. The fixed-plan band takes the built-in 80-channel template unchanged. The wide band keeps
 * one default channel and borrows optional features and FM presets from the model's template file
 * in Init/, when that file's version tag matches. The tests also cover the model-word check that
 * picks the template path, the FM preset raster, and the model/band change that updates the state,
 * the record's model block and the radio information together.
 */
#include <gtest/gtest.h>

#include "core/channels/fixed_plan.h"
#include "core/lang/message_ids.h"
#include "core/model/codecs.h"
#include "core/model/fm_presets.h"
#include "core/shell/new_codeplug.h"
#include "support/core_fixture.h"

namespace krv {
namespace {

TEST(NewCodeplug, FixedPlanBandTakesItsTemplateWhole) {
    test::CoreContext ctx;
    // A null notifier is accepted here; the default context's band is the fixed plan, and no
    // notice is expected.
    InitNewCodeplug(*ctx, nullptr);
    const CodeplugRecord& record = ctx->codeplug.Working;
    EXPECT_EQ(record.ChannelCount, 80);
    // The working record equals the snapshot after New, so a freshly created codeplug starts out
    // unmodified.
    EXPECT_EQ(record, ctx->codeplug.Snapshot);
    EXPECT_EQ(ctx->state.Band.BandText, "476 - 477.995 MHz");
    EXPECT_TRUE(ctx->state.Untitled);
    EXPECT_EQ(ctx->state.CurrentFile, "new.dat");
}

TEST(NewCodeplug, WideBandBorrowsTheTemplatesFeaturesButKeepsItsBand) {
    test::CoreContext ctx;
    // A template with a feature no built-in default has.
    CodeplugRecord withFeature = BuildFixedPlanTemplate();
    // Two values changed away from the template's own, so seeing them in the result proves they
    // came from the file on disk and not from built-in defaults.
    withFeature.OptFeat.SquelchLevel = 7;
    withFeature.FmPresets[2].Empty = 0;
    WriteRecordToFile(ctx.install.ProgramDir() / "Init" / "KRV26T_1.dat", withFeature);

    ctx->state.Band = MakeBand(kWideBandText);
    CollectingNotifier notifier;
    InitNewCodeplug(*ctx, &notifier);
    const CodeplugRecord& record = ctx->codeplug.Working;
    EXPECT_TRUE(notifier.notices.empty());
    EXPECT_EQ(record.OptFeat.SquelchLevel, 7);
    EXPECT_EQ(record.FmPresets[2].Empty, 0);
    // Only features come from the template: its band index and its 80 channels are replaced by the
    // wide band's single default channel.
    EXPECT_EQ(record.Model.Band, 0);
    EXPECT_EQ(ctx->state.Band.BandText, "400 - 480 MHz");
    ASSERT_EQ(record.ChannelCount, 1);
    EXPECT_EQ(record.Channels[0].Number, 1);
    EXPECT_EQ(record.Channels[0].RxFreq.Raw(), "47698750");
    EXPECT_EQ(record.Channels[0].TxPower, 2);
    EXPECT_EQ(record, ctx->codeplug.Snapshot);
}

TEST(NewCodeplug, WithoutAnyTemplateTheDefaultsStayAndTheTagIsReported) {
    // A context built with false has no template to read, so the notice and the defaults below
    // show the fallback path.
    test::CoreContext ctx(false);
    ctx->state.Band = MakeBand(kWideBandText);
    CollectingNotifier notifier;
    InitNewCodeplug(*ctx, &notifier);
    // Exactly one notice is expected. Its id shows that a missing template is reported the same
    // way as a bad version tag.
    ASSERT_EQ(notifier.notices.size(), 1u);
    EXPECT_EQ(notifier.notices[0].messageId, msg::InvalidVersionTag);
    const CodeplugRecord& record = ctx->codeplug.Working;
    EXPECT_EQ(record.OptFeat.CtcssTailMode, 3);
    EXPECT_EQ(record.Keys[0], 20);
    EXPECT_EQ(record.Scan[11], 6);
    EXPECT_EQ(record.TestFreqs[0].RxFreq.Raw(), "43510000");
    EXPECT_EQ(record.ChannelCount, 1);
}

// The model word comes from opened files and radios: only letters and digits
// name a template, so "../x" can never make New read outside Init/.
TEST(NewCodeplug, OnlyAPlainModelWordNamesATemplate) {
    test::CoreContext ctx;
    // Every case that is not made of letters and digits only, including the empty word, falls back
    // to the same KRV26T_1.dat path instead of failing.
    const std::filesystem::path init = ctx.install.ProgramDir() / "Init";
    struct Case {
        std::string word;
        std::filesystem::path path;
    } cases[] = {{"KRV26T", init / "KRV26T_1.dat"},  {"AB12", init / "AB12_1.dat"},
                 {"../../x", init / "KRV26T_1.dat"}, {"a/b", init / "KRV26T_1.dat"},
                 {"", init / "KRV26T_1.dat"},        {"K.V", init / "KRV26T_1.dat"}};
    for (const Case& c : cases) {
        ctx->state.ModelWord = c.word;
        EXPECT_EQ(TemplatePath(*ctx), c.path) << c.word;
    }
}

// A template of another program version is passed over like a damaged one:
// the built-in defaults stay, and the user is told which file it was.
TEST(NewCodeplug, ATemplateOfAnotherVersionIsPassedOverWithItsName) {
    // Both bands are run because they normally take the template differently. A foreign tag must
    // be refused on either path.
    for (const char* band : {kFixedPlanBandText.data(), kWideBandText.data()}) {
        test::CoreContext ctx;
        CodeplugRecord foreign = BuildFixedPlanTemplate();
        foreign.VersionTag = "Z200";
        foreign.OptFeat.SquelchLevel = 7;
        const auto path = ctx.install.ProgramDir() / "Init" / "KRV26T_1.dat";
        WriteRecordToFile(path, foreign);
        ctx->state.Band = MakeBand(band);
        CollectingNotifier notifier;
        InitNewCodeplug(*ctx, &notifier);
        ASSERT_EQ(notifier.notices.size(), 1u) << band;
        EXPECT_EQ(notifier.notices[0].messageId, msg::TemplateOfOtherVersion) << band;
        // The notice carries the refused file's full path as its only argument.
        EXPECT_EQ(notifier.notices[0].arguments, std::vector<std::string>{path.string()}) << band;
        EXPECT_NE(ctx->codeplug.Working.OptFeat.SquelchLevel, 7) << band;
        // Even on the fixed-plan band, a refused template leaves one default channel, not the
        // 80-channel plan.
        EXPECT_EQ(ctx->codeplug.Working.ChannelCount, 1) << band;
        EXPECT_EQ(ctx->codeplug.Working, ctx->codeplug.Snapshot) << band;
    }
}

TEST(FixedPlanTemplate, CarriesTheBandsChannelPlan) {
    const CodeplugRecord plan = BuildFixedPlanTemplate();
    const BandContext band = MakeBand(kFixedPlanBandText);
    // 80 channels form two groups of 40. Channels 41 to 80 repeat channels 1 to 40 shifted by 12.5
    // kHz with RxStep625 set, e.g. channel 41 is 476.425 + 0.0125 = 476.4375. The rows sample the
    // edges of each run.
    ASSERT_EQ(plan.ChannelCount, 80);
    EXPECT_EQ(plan.VersionTag.Raw(), "Z100");
    EXPECT_EQ(plan.Model.Band, 1);
    struct Case {
        int number;
        const char* rx;
        int duplex;
        int txInhibit;
        int rxStep625;
    } cases[] = {
        {1, "476.42500", 2, 0, 0},  {8, "476.60000", 2, 0, 0},  {9, "476.62500", 0, 0, 0},
        {22, "476.95000", 0, 1, 0}, {23, "476.97500", 0, 1, 0}, {40, "477.40000", 0, 0, 0},
        {41, "476.43750", 2, 0, 1}, {48, "476.61250", 2, 0, 1}, {80, "477.41250", 0, 0, 1}};
    for (const Case& c : cases) {
        // Channels are stored in number order, so channel n sits at index n - 1.
        const ChannelEntry& entry = plan.Channels[static_cast<std::size_t>(c.number - 1)];
        EXPECT_EQ(entry.Number, c.number);
        // Raw digits are turned into display text against the band; a null notifier means no
        // notice is expected.
        EXPECT_EQ(DigitsToFreq(entry.RxFreq.Raw(), band, nullptr), c.rx) << c.number;
        EXPECT_EQ(entry.Duplex, c.duplex) << c.number;
        // Only the channels with duplex 2 carry a nonzero offset; all the others keep zeros.
        EXPECT_EQ(entry.Offset.Raw(), c.duplex == 2 ? "0075000" : "0000000") << c.number;
        EXPECT_EQ(entry.TxInhibit, c.txInhibit) << c.number;
        EXPECT_EQ(entry.RxStep625, c.rxStep625) << c.number;
        EXPECT_EQ(entry.Bandwidth, 2);
        EXPECT_EQ(entry.TxPower, 0);
        EXPECT_EQ(entry.RxTone, 0);
        EXPECT_EQ(entry.Name.Trimmed(), "");
    }
}

// Typed text is clamped to 76–108 and snapped to the nearest 50 kHz. For example, 98.52 becomes
// 098.50000 and 98.53 becomes 098.55000. A value below the range, or one that does not parse,
// becomes 076.00000. Empty text stays empty.
TEST(FmPresets, EntriesSnapToTheFiftyKilohertzRaster) {
    struct Case {
        const char* typed;
        const char* checked;
        const char* digits;
    } cases[] = {{"98.52", "098.50000", "09850000"},
                 {"98.53", "098.55000", "09855000"},
                 {"75", "076.00000", "07600000"},
                 {"200", "108.00000", "10800000"},
                 {"87.5", "087.50000", "08750000"},
                 {"abc", "076.00000", "07600000"},
                 {"", "", ""}};
    for (const Case& c : cases) {
        const std::string checked = CheckRadioFre(c.typed);
        EXPECT_EQ(checked, c.checked) << c.typed;
        // The stored form drops the dot and the last digit of the checked text: 098.50000 gives
        // 09850000.
        EXPECT_EQ(GetSaveRadioFreData(checked), c.digits) << c.typed;
    }
    // StepRadio works on hundredths of a unit: 9852 rounds down to 9850 and 9853 rounds up to
    // 9855.
    EXPECT_EQ(StepRadio(9852), 9850);
    EXPECT_EQ(StepRadio(9853), 9855);
}

// The model window's rule: a choice equal to the document's asks nothing and
// changes nothing; a change carries the band's limits into the state, the
// record and the radio information; a band the model is not made for (or a
// model this program does not know) is refused and changes nothing.
TEST(ModelChange, TheChoiceDecidesBandLimitsRecordAndRadioInformation) {
    // Each case sets the document's model word and band, then asks for a model and band. low and
    // high are the band limits expected in the state afterwards, whether or not the change was
    // applied.
    const struct {
        const char* name;
        std::string documentModel;
        std::string_view documentBand;
        std::string_view model;
        std::string_view band;
        bool change;
        bool applied;
        std::int64_t low;
        std::int64_t high;
    } cases[] = {
        {"the same choice", "KRV26T", kFixedPlanBandText, kModelWord, kFixedPlanBandText, false,
         true, 476 * kUnitsPerMHz, 47799500},
        {"the wide band", "KRV26T", kFixedPlanBandText, kModelWord, kWideBandText, true, true,
         400 * kUnitsPerMHz, 480 * kUnitsPerMHz},
        {"back to the fixed plan", "KRV26T", kWideBandText, kModelWord, kFixedPlanBandText, true,
         true, 476 * kUnitsPerMHz, 47799500},
        {"a file's other model word", "X9", kFixedPlanBandText, kModelWord, kFixedPlanBandText,
         true, true, 476 * kUnitsPerMHz, 47799500},
        {"a band the model lacks", "KRV26T", kFixedPlanBandText, kModelWord, "136 - 174 MHz", true,
         false, 476 * kUnitsPerMHz, 47799500},
        {"an unknown model", "KRV26T", kFixedPlanBandText, "X9", kWideBandText, true, false,
         476 * kUnitsPerMHz, 47799500},
    };
    for (const auto& c : cases) {
        test::CoreContext ctx;
        ctx->state.ModelWord = c.documentModel;
        ctx->state.Band = MakeBand(c.documentBand);
        // The record's model block and the radio information are first aligned with the state.
        // Only then does a later mismatch show what ChangeModelAndBand wrote.
        StoreModelInfo(*ctx);
        ctx->radioInfo.InfoBand = ctx->codeplug.Working.Model.Band;
        const CodeplugRecord before = ctx->codeplug.Working;

        // IsModelChange compares the model word too. The case with document word X9 and the known
        // model on the same band is therefore a change.
        EXPECT_EQ(IsModelChange(ctx->state, c.model, c.band), c.change) << c.name;
        // An unchanged choice still returns true; only an unknown model, or a band the model
        // lacks, returns false.
        EXPECT_EQ(ChangeModelAndBand(*ctx, c.model, c.band), c.applied) << c.name;
        // A refused change must leave the document's model and band in place, so the expected
        // values switch on applied.
        const std::string_view band = c.applied ? c.band : c.documentBand;
        const std::string model = c.applied ? std::string(c.model) : c.documentModel;
        EXPECT_EQ(ctx->state.ModelWord, model) << c.name;
        EXPECT_EQ(ctx->state.Band.BandText, band) << c.name;
        EXPECT_EQ(ctx->state.Band.Low, c.low) << c.name;
        EXPECT_EQ(ctx->state.Band.High, c.high) << c.name;
        EXPECT_EQ(ctx->codeplug.Working.Model.ModelName.Trimmed(), model) << c.name;
        EXPECT_EQ(ctx->codeplug.Working.Model.Band, BandIndexOf(band)) << c.name;
        EXPECT_EQ(ctx->radioInfo.InfoBand, BandIndexOf(band)) << c.name;
        // Only the model information changes; the new codeplug is the caller's.
        CodeplugRecord rest = ctx->codeplug.Working;
        // Copying back the old model block leaves every other difference visible, so the whole
        // rest of the record must match.
        rest.Model = before.Model;
        EXPECT_EQ(rest, before) << c.name;
    }
    // The known model lists the wide band first, then the fixed plan; an unknown word has no
    // bands.
    EXPECT_EQ(BandsOfModel(kModelWord),
              (std::vector<std::string_view>{kWideBandText, kFixedPlanBandText}));
    EXPECT_TRUE(BandsOfModel("X9").empty());
}

} // namespace
} // namespace krv
