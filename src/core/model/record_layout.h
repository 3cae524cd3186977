/*
 * The offsets chain without gaps, each block starting where the one before ends: 6 + 128 × 78 =
 * 9990 starts the FM presets, + 200 = 10190 the test pairs, + 176 = 10366 the model, + 9 = 10375
 * the options, + 88 = 10463 the DTMF block, + 384 = 10847 the messages, + 64 = 10911 the keys, +
 * 26 = 10937 the alert bytes, + 9 = 10946 the scan bytes, + 12 = 10958. Each function is a
 * template on the block type, so the same walk serves a const record for writing and a mutable one
 * for reading.
 */
#pragma once
// The one description of the record's disk layout: each Visit* function names
// every field of a block with its byte offset, in disk order. The disk reader
// and writer, the JSON form and the layout tests all walk these functions, so
// an offset is written down exactly once.
//
// A visitor is called as v(offset, name, field) for Integer (int16_t), Byte
// (uint8_t) and FixedText<N> fields; offsets are absolute from the start of
// whatever buffer the caller started at (base).

#include <cstddef>

#include "core/model/record.h"

namespace krv::layout {

// Bytes one element occupies in its array, used as the stride that places element i at offset + i
// × size. Each equals its last field's offset plus that field's width.
inline constexpr std::size_t kChannelEntrySize = 78;
inline constexpr std::size_t kFmPresetSize = 10;
inline constexpr std::size_t kTestFreqSize = 16;
inline constexpr std::size_t kDtmfCodeSize = 18;

// Absolute start of each top-level block. Changing one alone makes it overlap its neighbour or
// leaves bytes between blocks that no field covers.
inline constexpr std::size_t kVersionTagOffset = 0;
inline constexpr std::size_t kChannelCountOffset = 4;
inline constexpr std::size_t kChannelsOffset = 6;
inline constexpr std::size_t kFmPresetsOffset = 9990;
inline constexpr std::size_t kTestFreqsOffset = 10190;
inline constexpr std::size_t kModelOffset = 10366;
inline constexpr std::size_t kOptFeatOffset = 10375;
inline constexpr std::size_t kDtmfOffset = 10463;
inline constexpr std::size_t kEmbMsgOffset = 10847;
inline constexpr std::size_t kKeysOffset = 10911;
inline constexpr std::size_t kAlertOffset = 10937;
inline constexpr std::size_t kScanOffset = 10946;

// Channel i sits at 6 + i × 78, so channel 2 starts at 162 and its Name at 162 + 58 = 220.
template <class Entry, class V> void VisitChannelEntry(Entry& e, V& v, std::size_t base = 0) {
    v(base + 0, "Number", e.Number);
    v(base + 2, "Invalid", e.Invalid);
    v(base + 4, "RxFreq", e.RxFreq);
    // Duplex is a single byte, so the 7-byte Offset starts at 13 and the integers resume at 20.
    v(base + 12, "Duplex", e.Duplex);
    v(base + 13, "Offset", e.Offset);
    v(base + 20, "RxTone", e.RxTone);
    v(base + 22, "TxTone", e.TxTone);
    v(base + 24, "RxStep625", e.RxStep625);
    v(base + 26, "TxStep625", e.TxStep625);
    v(base + 28, "Scramble", e.Scramble);
    v(base + 30, "BusyLock", e.BusyLock);
    v(base + 32, "ReverseMode", e.ReverseMode);
    v(base + 34, "TxInhibit", e.TxInhibit);
    v(base + 36, "Talkaround", e.Talkaround);
    v(base + 38, "Reserved38", e.Reserved38);
    v(base + 40, "PttId", e.PttId);
    v(base + 42, "Whisper", e.Whisper);
    v(base + 44, "Bandwidth", e.Bandwidth);
    v(base + 46, "OptSignal", e.OptSignal);
    v(base + 48, "Compander", e.Compander);
    v(base + 50, "Reverse", e.Reverse);
    v(base + 52, "TxPower", e.TxPower);
    v(base + 54, "AutoDialMemory", e.AutoDialMemory);
    v(base + 56, "ScanSkip", e.ScanSkip);
    // Name takes 6 bytes and IdCode 10, matching their FixedText sizes. An offset and a size that
    // disagree would overlap the next field.
    v(base + 58, "Name", e.Name);
    v(base + 64, "IdCode", e.IdCode);
    v(base + 74, "IdCodeMax", e.IdCodeMax);
    v(base + 76, "SignalRelation", e.SignalRelation);
}

template <class Preset, class V> void VisitFmPreset(Preset& p, V& v, std::size_t base = 0) {
    v(base + 0, "Empty", p.Empty);
    // The frequency's 8 bytes follow the 2-byte flag, giving the 10-byte stride.
    v(base + 2, "Freq", p.Freq);
}

template <class Pair, class V> void VisitTestFreq(Pair& t, V& v, std::size_t base = 0) {
    v(base + 0, "RxFreq", t.RxFreq);
    v(base + 8, "TxFreq", t.TxFreq);
}

template <class Model, class V> void VisitModelInfo(Model& m, V& v, std::size_t base = 0) {
    v(base + 0, "ModelName", m.ModelName);
    // The 7-byte name leaves Band at an odd absolute offset, 10373. The reader and writer handle
    // integers byte by byte, so no alignment is needed.
    v(base + 7, "Band", m.Band);
}

template <class Opt, class V> void VisitOptFeat(Opt& o, V& v, std::size_t base = 0) {
    v(base + 0, "Step", o.Step);
    v(base + 2, "SquelchLevel", o.SquelchLevel);
    v(base + 4, "PriorityChannel", o.PriorityChannel);
    v(base + 6, "ChannelDisplayMode", o.ChannelDisplayMode);
    v(base + 8, "ScreenColour", o.ScreenColour);
    v(base + 10, "Backlight", o.Backlight);
    v(base + 12, "BatterySave", o.BatterySave);
    v(base + 14, "CtcssTailMode", o.CtcssTailMode);
    v(base + 16, "VoicePrompt", o.VoicePrompt);
    v(base + 18, "KeyBeep", o.KeyBeep);
    v(base + 20, "BeepVolume", o.BeepVolume);
    v(base + 22, "Reserved22", o.Reserved22);
    v(base + 24, "VoxTone", o.VoxTone);
    v(base + 26, "PowerOnDisplay", o.PowerOnDisplay);
    v(base + 28, "WiredClone", o.WiredClone);
    v(base + 30, "FactoryTestMode", o.FactoryTestMode);
    v(base + 32, "Whisper", o.Whisper);
    v(base + 34, "NoSignalTailElim", o.NoSignalTailElim);
    v(base + 36, "UhfWorkMode", o.UhfWorkMode);
    v(base + 38, "FmWorkMode", o.FmWorkMode);
    v(base + 40, "ScanMode", o.ScanMode);
    v(base + 42, "FmRadio", o.FmRadio);
    v(base + 44, "ScramblerFreq", o.ScramblerFreq);
    v(base + 46, "UhfWorkChannel", o.UhfWorkChannel);
    v(base + 48, "FmWorkChannel", o.FmWorkChannel);
    v(base + 50, "TotSeconds", o.TotSeconds);
    v(base + 52, "ScanPause", o.ScanPause);
    v(base + 54, "TotPreAlert", o.TotPreAlert);
    v(base + 56, "TotRekey", o.TotRekey);
    v(base + 58, "TotReset", o.TotReset);
    v(base + 60, "VoxEnable", o.VoxEnable);
    v(base + 62, "VoxLevel", o.VoxLevel);
    v(base + 64, "VoxDelay", o.VoxDelay);
    v(base + 66, "ProhibitReset", o.ProhibitReset);
    // PowerOnText fills bytes 68 to 79, so the next integer starts at 80 rather than 70.
    v(base + 68, "PowerOnText", o.PowerOnText);
    v(base + 80, "ChannelLock", o.ChannelLock);
    v(base + 82, "AlarmSwitch", o.AlarmSwitch);
    v(base + 84, "DirectChannel1", o.DirectChannel1);
    v(base + 86, "DirectChannel2", o.DirectChannel2);
}

template <class Code, class V> void VisitDtmfCode(Code& c, V& v, std::size_t base = 0) {
    v(base + 0, "Length", c.Length);
    v(base + 2, "Digits", c.Digits);
}

// The whole record, top level in disk order. Arrays of plain values are
// visited element by element with the array's name.
template <class Record, class V> void VisitRecord(Record& r, V& v) {
    v(kVersionTagOffset, "VersionTag", r.VersionTag);
    v(kChannelCountOffset, "ChannelCount", r.ChannelCount);
    // All 128 entries are visited whatever ChannelCount says, so unused slots are written and read
    // too.
    for (std::size_t i = 0; i < r.Channels.size(); ++i) {
        VisitChannelEntry(r.Channels[i], v, kChannelsOffset + i * kChannelEntrySize);
    }
    for (std::size_t i = 0; i < r.FmPresets.size(); ++i) {
        VisitFmPreset(r.FmPresets[i], v, kFmPresetsOffset + i * kFmPresetSize);
    }
    for (std::size_t i = 0; i < r.TestFreqs.size(); ++i) {
        VisitTestFreq(r.TestFreqs[i], v, kTestFreqsOffset + i * kTestFreqSize);
    }
    VisitModelInfo(r.Model, v, kModelOffset);
    VisitOptFeat(r.OptFeat, v, kOptFeatOffset);
    for (std::size_t i = 0; i < r.Dtmf.Settings.size(); ++i) {
        // The 12 settings take 24 bytes, which is why the special codes start at kDtmfOffset + 24.
        v(kDtmfOffset + 2 * i, "Settings", r.Dtmf.Settings[i]);
    }
    for (std::size_t i = 0; i < r.Dtmf.SpecialCode.size(); ++i) {
        VisitDtmfCode(r.Dtmf.SpecialCode[i], v, kDtmfOffset + 24 + i * kDtmfCodeSize);
    }
    for (std::size_t i = 0; i < r.Dtmf.AutoDial.size(); ++i) {
        // 24 + 4 × 18 = 96, so the auto-dial memories follow the four special codes. Memory index
        // 15 starts at 10463 + 96 + 270 = 10829.
        VisitDtmfCode(r.Dtmf.AutoDial[i], v, kDtmfOffset + 96 + i * kDtmfCodeSize);
    }
    for (std::size_t i = 0; i < r.EmbMsg.size(); ++i) {
        // Each message line is a 16-byte text, so line i starts at 10847 + 16 × i.
        v(kEmbMsgOffset + 16 * i, "EmbMsg", r.EmbMsg[i]);
    }
    for (std::size_t i = 0; i < r.Keys.size(); ++i) {
        v(kKeysOffset + 2 * i, "Keys", r.Keys[i]);
    }
    for (std::size_t i = 0; i < r.Alert.size(); ++i) {
        v(kAlertOffset + i, "Alert", r.Alert[i]);
    }
    for (std::size_t i = 0; i < r.Scan.size(); ++i) {
        // The last scan byte is at 10957, the final byte of the record.
        v(kScanOffset + i, "Scan", r.Scan[i]);
    }
}

} // namespace krv::layout
