// Which setting of an old key becomes which parameter, and what stands in for one that the file lacks.
// Settings that have no counterpart today are not looked at.

#include "DSP/Fractavo/Effects/Noise/XA_FV_Noise.h"
#include "DSP/Fractavo/Effects/XA_FV_Delay.h"
#include "DSP/Fractavo/Gesture/NoteValueChoices.h"
#include "DSP/Fractavo/Legacy/LegacyPatchBank.h"

namespace DSP::Fractavo
{
namespace
{

using Lane = ElementParamValues;

// The two values of a key's "Type" that are converted. Any other number leaves the slot empty.
constexpr std::int32_t kStutterKey = 1;
constexpr std::int32_t kGeneratorKey = 8;
// Caps the start of a stutter's lofi sweep after it was read, so it holds for the fallback as
// well: 44100 becomes 20000.
constexpr float kMaxLofiStart = 20000.0f;

// One row of a table: the value called name in a node goes to floats[param] of a lane, or the
// fallback does when the node lacks it.
struct FloatSetting
{
    std::uint32_t param;
    const char* name;
    float fallback = 0.0f;
};

// These sit in the same "Position" node that ConvertPosition reads, but go through the effect
// table, as they are plain floats.
constexpr FloatSetting kSliceOffsets[] = {
    {PositionParam::LeftStart, "Micro Start Left"}, {PositionParam::LeftEnd, "Micro End Left"},
    {PositionParam::LeftAlpha, "Micro Alpha Left"}, {PositionParam::RightStart, "Micro Start Right"},
    {PositionParam::RightEnd, "Micro End Right"},   {PositionParam::RightAlpha, "Micro Alpha Right"},
};

// Both sides take the left feedback and balance.
constexpr FloatSetting kDelay[] = {
    {DelayParam::LeftTimeAlpha, "Time Alpha Left"},
    {DelayParam::RightTimeAlpha, "Time Alpha Right"},
    {DelayParam::LeftFeedbackStart, "Start Feedback Left", 0.5f},
    {DelayParam::RightFeedbackStart, "Start Feedback Left", 0.5f},
    {DelayParam::LeftFeedbackEnd, "End Feedback Left", 0.5f},
    {DelayParam::RightFeedbackEnd, "End Feedback Left", 0.5f},
    {DelayParam::LeftFeedbackAlpha, "Feedback Alpha Left"},
    {DelayParam::RightFeedbackAlpha, "Feedback Alpha Left"},
    {DelayParam::LeftBalanceStart, "Start Balance Left", 0.3f},
    {DelayParam::RightBalanceStart, "Start Balance Left", 0.3f},
    {DelayParam::LeftBalanceEnd, "End Balance Left", 0.3f},
    {DelayParam::RightBalanceEnd, "End Balance Left", 0.3f},
    {DelayParam::LeftBalanceAlpha, "Balance Alpha Left"},
    {DelayParam::RightBalanceAlpha, "Balance Alpha Left"},
};

// Shared by stutters and noise. The Q of the right side is kept apart below, so that noise can go
// without it.
constexpr FloatSetting kBandpass[] = {
    {BandpassParam::LeftCutoffStart, "Start Cutoff Left", 10000.0f},
    {BandpassParam::LeftCutoffEnd, "End Cutoff Left", 2000.0f},
    {BandpassParam::LeftCutoffAlpha, "Cutoff Alpha Left"},
    {BandpassParam::RightCutoffStart, "Start Cutoff Right", 10000.0f},
    {BandpassParam::RightCutoffEnd, "End Cutoff Right", 2000.0f},
    {BandpassParam::RightCutoffAlpha, "Cutoff Alpha Right"},
    {BandpassParam::LeftQStart, "Start Q Left", 0.5f},
    {BandpassParam::LeftQEnd, "End Q Left", 0.5f},
    {BandpassParam::LeftQAlpha, "Q Alpha Left"},
};

// Taken for stutters only.
constexpr FloatSetting kBandpassRightQ[] = {
    {BandpassParam::RightQStart, "Start Q Right", 0.5f},
    {BandpassParam::RightQEnd, "End Q Right", 0.5f},
    {BandpassParam::RightQAlpha, "Q Alpha Right"},
};

// Serves both the lowpass and the highpass. Each has a node of its own, so the same names do not
// clash.
constexpr FloatSetting kFilter[] = {
    {FilterParam::CutoffStart, "Start Cutoff", 10000.0f},
    {FilterParam::CutoffEnd, "End Cutoff", 500.0f},
    {FilterParam::CutoffAlpha, "Cutoff Alpha"},
    {FilterParam::QStart, "Start Q", 0.5f},
    {FilterParam::QEnd, "End Q", 0.5f},
    {FilterParam::QAlpha, "Q Alpha"},
};

constexpr FloatSetting kJumpPan[] = {
    {JumpPanParam::WidthStart, "Width Start"},
    {JumpPanParam::WidthEnd, "Width End", 1.0f},
    {JumpPanParam::WidthAlpha, "Width Alpha"},
    {JumpPanParam::Pan, "Center", 0.5f},
};

constexpr FloatSetting kMicroAmp[] = {
    {MicroAmpParam::Start, "Start", 0.1f},
    {MicroAmpParam::End, "End", 1.0f},
    {MicroAmpParam::Alpha, "Alpha"},
    {MicroAmpParam::Tail, "Tail", 0.1f},
};

// The names are this short because they lie directly in the "Noise" node, beside its effect nodes.
constexpr FloatSetting kNoiseLevel[] = {
    {NoiseParam::LevelStart, "Start", -20.0f},
    {NoiseParam::LevelEnd, "End"},
    {NoiseParam::LevelAlpha, "Alpha"},
};

// The array is as long as SweepParam has floats. If that count grew, the rows left out here would
// have a null name and param 0, so a new float needs a row here too.
constexpr std::array<FloatSetting, SweepParam::FloatCount> SweepSettings(float start, float end)
{
    return {{{SweepParam::Start, "Start", start}, {SweepParam::End, "End", end}, {SweepParam::Alpha, "Alpha"}}};
}

// The effect tables below hold only spans of these arrays, which therefore have to be constants of
// the namespace and not temporaries.
constexpr auto kAmpEnvelope = SweepSettings(-3.0f, -1.0f);
constexpr auto kCrusher = SweepSettings(16.0f, 1.0f);
constexpr auto kLofi = SweepSettings(44100.0f, 100.0f);
// Not in an effect table, because the switch of the dry signal belongs to another lane. See
// ConvertDry.
constexpr auto kDry = SweepSettings(0.0f, 0.0f);
constexpr auto kNoiseLofi = SweepSettings(300.0f, 10000.0f);
constexpr auto kNoiseMicroAmp = SweepSettings(1.0f, 1.0f);

/// A node that holds an "Active" switch and floats, all for one element.
struct EffectNode
{
    // Indexes the lanes that are handed to ConvertEffects, so a table goes only with the lanes of
    // its own key type.
    std::uint32_t element;
    const char* name;
    std::span<const FloatSetting> floats;
    // Counts only when the node has no "Active" value.
    bool activeByDefault = false;
};

// Bandpass stands here twice, once for each of its float tables. The second pass finds the same
// node and the same switch, so it only adds the right Q.
constexpr EffectNode kStutterEffects[] = {
    {StutterElement::Position, "Position", kSliceOffsets, true},
    {StutterElement::AmpEnvelope, "Amp", kAmpEnvelope, true},
    {StutterElement::Crusher, "Crusher", kCrusher},
    {StutterElement::Lofi, "Lofi", kLofi},
    {StutterElement::MicroAmp, "Micro Amp", kMicroAmp},
    {StutterElement::Bandpass, "Bandpass", kBandpass},
    {StutterElement::Bandpass, "Bandpass", kBandpassRightQ},
    {StutterElement::Lowpass, "Lowpass", kFilter},
    {StutterElement::Highpass, "Highpass", kFilter},
    {StutterElement::JumpPan, "Jump Pan", kJumpPan},
};

// Without kBandpassRightQ, the right Q of the bandpass lane keeps what the record held before.
constexpr EffectNode kNoiseEffects[] = {
    {GeneratorElement::Lofi, "Lofi", kNoiseLofi},
    {GeneratorElement::Bandpass, "Bandpass", kBandpass},
    {GeneratorElement::MicroAmp, "Micro Amp", kNoiseMicroAmp},
};

/// One node of a key, read with a fallback for every setting.
class Settings
{
public:
    // Holds a reference only, so copies are cheap and all refer to one node. The getters are
    // const, yet they add whatever is missing to the tree, fallback included.
    explicit Settings(PropertyTree& node) : m_node(node) {}

    Settings Child(const char* name) const { return Settings(m_node.GetOrCreateChild(name)); }
    // Has to be asked before a getter is called for the same name, since that stores its fallback
    // and the answer is true from then on.
    bool Has(const char* name) const { return m_node.FindValue(name) != nullptr; }

    // The fallback is for a missing value only. One that the file holds with another type is found
    // too, and its intValue is read without conversion.
    std::int32_t Int(const char* name, std::int32_t fallback = 0) const
    {
        return m_node.GetOrCreateInt(name, fallback).intValue;
    }

    // Nothing is checked here: a -1 in the file comes out as 4294967295 and goes into the record
    // like that.
    std::uint32_t Index(const char* name, std::uint32_t fallback = 0) const
    {
        return static_cast<std::uint32_t>(Int(name, static_cast<std::int32_t>(fallback)));
    }

    // Any number but 0 counts as on.
    bool Switch(const char* name, bool fallback = false) const { return Int(name, fallback ? 1 : 0) != 0; }

    float Float(const char* name, float fallback = 0.0f) const
    {
        return m_node.GetOrCreateFloat(name, fallback).floatValue;
    }

    // The reference stays good while further values are added to the node, and the array is as
    // long as the file made it.
    const PropertyTreeValue& Ints(const char* name, std::span<const std::int32_t> fallback) const
    {
        return m_node.GetOrCreateIntArray(name, fallback);
    }

    // Index and modifier fall back one by one. With a dotted eighth as the fallback, a file that
    // has only the index of a quarter gives a dotted quarter.
    NoteValue Note(const char* indexName, const char* modifierName, const NoteValue& fallback) const
    {
        return {Index(indexName, fallback.index), Index(modifierName, fallback.modifier)};
    }

    /// Most note values are stored as "<stem> Note Type" and "<stem> Modifier".
    NoteValue Note(const String& stem, const NoteValue& fallback) const
    {
        // Both joined strings live until the call returns, which is as long as their character
        // pointers are needed.
        return Note((stem + " Note Type").GetCString(), (stem + " Modifier").GetCString(), fallback);
    }

    // Floats of the lane that no row names are left alone.
    void CopyFloats(std::span<const FloatSetting> settings, Lane& lane) const
    {
        for (const auto& [param, name, fallback] : settings)
            lane.floats[param] = Float(name, fallback);
    }

private:
    PropertyTree& m_node;
};

// A node that the file lacks is made empty by Child, so its effect gets the default switch and the
// fallback of each row.
void ConvertEffects(Settings parent, std::span<const EffectNode> effects, std::span<Lane> lanes)
{
    for (const EffectNode& effect : effects)
    {
        // One index, kActiveParam, holds the switch in the lanes of all effects in the tables,
        // which is what lets a single loop serve them.
        const Settings node = parent.Child(effect.name);
        lanes[effect.element].bools[kActiveParam] = node.Switch("Active", effect.activeByDefault);
        node.CopyFloats(effect.floats, lanes[effect.element]);
    }
}

void ConvertTiming(Settings key, Lane& gesture)
{
    gesture.bools[GestureParam::Palindrome] = key.Switch("Palindrome", true);
    // Spelled out because these two names do not follow the "<stem> Note Type" pattern that the
    // gesture length below uses.
    gesture.uints[GestureParam::Grid] =
        GridIndexFromNoteValue(key.Note("Deployment Time", "Deployment Time Modifier", {NoteValue::Sixteenth}));
    gesture.uints[GestureParam::GestureLength] =
        GestureLengthIndexFromNoteValue(key.Note("Gesture Length", {NoteValue::Bar}));
}

// The file keeps the list as four parallel arrays. Entry i of each of them makes up length i.
void ConvertLengthItems(Settings rate, LengthSnapshot& lengths)
{
    using enum NoteValue::Index;
    constexpr std::int32_t kDefaultCount = 9;
    using Items = std::array<std::int32_t, kDefaultCount>;
    constexpr Items kNotes = {Quarter, Eighth, Eighth, Sixteenth, ThirtySecond, SixtyFourth, Note128, Note256, Note512};
    // Only the second note is dotted. The seven entries left out are zero, so the fallback list
    // begins with a quarter, a dotted eighth and an eighth.
    constexpr Items kModifiers = {NoteValue::Plain, NoteValue::Dotted};

    const PropertyTreeValue& kinds = rate.Ints("Type", Items{});
    const PropertyTreeValue& notes = rate.Ints("Note Type", kNotes);
    const PropertyTreeValue& modifiers = rate.Ints("Modifier", kModifiers);
    const PropertyTreeValue& midiNotes = rate.Ints("MIDI Note", Items{});

    // Clamped while still signed: -3 gives 0 items, whereas a cast first would have made it a huge
    // count. Items from the count on keep what they held.
    lengths.count = static_cast<std::uint32_t>(
        std::clamp<std::int32_t>(rate.Int("Number of Items", kDefaultCount), 0, LengthSnapshot::kCapacity));
    for (std::uint32_t i = 0; i < lengths.count; ++i)
    {
        const auto itemOf = [i](const PropertyTreeValue& array) {
            return static_cast<std::uint32_t>(array.GetIntItem(static_cast<std::int32_t>(i)));
        };
        // The number is cast as it stands, so the kind may be one that the enumeration does not
        // name.
        lengths.items[i].kind = static_cast<ZevizevLength::Kind>(itemOf(kinds));
        lengths.items[i].midiNote = itemOf(midiNotes);
        lengths.items[i].noteValue = {itemOf(notes), itemOf(modifiers)};
    }
}

// The end and the curve of the range count only together with its start.
void ConvertLengthRange(Settings rate, LengthSnapshot& lengths, Lane& gesture)
{
    // An index into the length items, not a note value: entry 2 of the fallback list above is the
    // plain eighth, entry 1 the dotted one.
    constexpr std::uint32_t kPlainEighth = 2;
    // Start and end are item indices. A file with an "End Length" of 5 but no start gives 2 and 2,
    // a range that stays on one item. The missing start is not read, so it is not stored either,
    // and converting the patch again gives the same result.
    const bool hasRange = rate.Has("Start Length");
    lengths.startIndex = hasRange ? rate.Index("Start Length") : kPlainEighth;
    lengths.endIndex = hasRange ? rate.Index("End Length", kPlainEighth) : kPlainEighth;
    gesture.floats[GestureParam::ZevizevLengthAlpha] = hasRange ? rate.Float("Rate Alpha") : 0.0f;
    gesture.bools[GestureParam::ZevizevActive] = rate.Switch("Zevizev", true);
}

void ConvertPosition(Settings position, Lane& lane)
{
    constexpr std::int32_t kDefaultTop = 2;
    lane.uints[PositionParam::MovementMode] = position.Index("Move Mode");
    // The file has only the note index for this. The modifier is the one a NoteValue has by
    // default.
    lane.uints[PositionParam::GridSize] =
        NoteValueToGridSize({position.Index("Position Interval", NoteValue::Quarter)});
    lane.bools[PositionParam::LeftRightLock] = position.Switch("Left Right Locked", true);
    lane.bools[PositionParam::ReverseLeft] = position.Switch("Reverse Left");
    lane.bools[PositionParam::ReverseRight] = position.Switch("Reverse Right");
    // Stored as integers in old banks but held as floats today. Reading them with Float would take
    // the wrong member of the value, hence Int and a cast.
    lane.floats[PositionParam::StartPositionLeft] = static_cast<float>(position.Int("Start Position Left"));
    lane.floats[PositionParam::StartPositionRight] = static_cast<float>(position.Int("Start Position Right"));
    lane.floats[PositionParam::TopLeft] = static_cast<float>(position.Int("Top Left", kDefaultTop));
    lane.floats[PositionParam::TopRight] = static_cast<float>(position.Int("Top Right", kDefaultTop));
}

// Old banks have one mode for all the patterns, each of which is a mode of its own today.
std::uint32_t StepModeOf(Settings step)
{
    // The first number that stands for patterns. Modes below it carry over unchanged, and from it
    // on the pattern is added: mode Walk with pattern 3 becomes Walk + 3. The comparison is
    // signed, so a negative mode takes the first way and turns into a very large number.
    constexpr std::int32_t kPatternMode = StepMode::Walk;
    const std::int32_t mode = step.Int("Mode", StepMode::Closest);
    return mode < kPatternMode ? static_cast<std::uint32_t>(mode) : StepMode::Walk + step.Index("Pattern");
}

// The step settings have no lane of their own. They all go to the gesture's, under parameters that
// carry the step's name.
void ConvertStep(Settings step, Lane& gesture)
{
    gesture.bools[GestureParam::StepActive] = step.Switch("Active");
    gesture.uints[GestureParam::StepTimeStart] = StepTimeIndexFromNoteValue(step.Note("Start", {NoteValue::Eighth}));
    gesture.uints[GestureParam::StepTimeEnd] = StepTimeIndexFromNoteValue(step.Note("End", {NoteValue::Eighth}));
    gesture.uints[GestureParam::StepMode] = StepModeOf(step);
    gesture.floats[GestureParam::StepTimeAlpha] = step.Float("Alpha");
}

// Split over two lanes: the switch belongs to the gesture, the sweep to the dry element.
void ConvertDry(Settings dry, Lane& lane, Lane& gesture)
{
    gesture.bools[GestureParam::DryActive] = dry.Switch("Active");
    dry.CopyFloats(kDry, lane);
}

// Not in the effect table, because its switch is called "In Gesture" and its four times are note
// values, which become indices of the delay's own list.
void ConvertDelay(Settings delay, Lane& lane)
{
    const auto time = [&](const char* stem) {
        return XA_FV_Delay::NoteValueToTimeIndex(delay.Note(stem, {NoteValue::Eighth, NoteValue::Dotted}));
    };
    lane.bools[DelayParam::Active] = delay.Switch("In Gesture");
    lane.uints[DelayParam::LeftTimeStart] = time("Start Time Left");
    lane.uints[DelayParam::LeftTimeEnd] = time("End Time Left");
    lane.uints[DelayParam::RightTimeStart] = time("Start Time Right");
    lane.uints[DelayParam::RightTimeEnd] = time("End Time Right");
    delay.CopyFloats(kDelay, lane);
}

} // namespace

// Only the type and what the key has settings for are written. The rest of the record stays as the
// caller passed it in.
void LegacyPatchBank::ConvertKey(PropertyTree& key, GestureRecord& record)
{
    switch (Settings(key).Int("Type"))
    {
    case kStutterKey:
        record.type = KeyType::Stutter;
        ConvertStutterKey(key, record);
        break;
    case kGeneratorKey:
        record.type = KeyType::Generator;
        ConvertNoiseKey(key, record);
        break;
    default:
        // Also the way for a key without a "Type", which reads as 0. The lanes are not touched.
        record.type = KeyType::Empty;
    }
}

void LegacyPatchBank::ConvertStutterKey(PropertyTree& key, GestureRecord& record)
{
    const Settings settings(key);
    auto& lanes = record.stutterLanes;
    Lane& gesture = lanes[StutterElement::GestureProcessor];

    ConvertTiming(settings, gesture);
    ConvertLengthItems(settings.Child("Rate"), record.lengths);
    // Asks for "Rate" a second time and gets the same node, as Child makes one only when there is
    // none.
    ConvertLengthRange(settings.Child("Rate"), record.lengths, gesture);
    ConvertPosition(settings.Child("Position"), lanes[StutterElement::Position]);
    ConvertStep(settings.Child("Step"), gesture);
    ConvertDry(settings.Child("Dry"), lanes[StutterElement::Dry], gesture);
    ConvertDelay(settings.Child("Delay"), lanes[StutterElement::Delay]);
    // Visits "Position" again after ConvertPosition, for the switch and the slice offsets, which
    // that one does not set.
    ConvertEffects(settings, kStutterEffects, lanes);

    // Has to follow ConvertEffects, which writes the start. A start of 8000 stays as it is.
    float& lofiStart = lanes[StutterElement::Lofi].floats[LofiParam::Start];
    lofiStart = std::min(lofiStart, kMaxLofiStart);
}

void LegacyPatchBank::ConvertNoiseKey(PropertyTree& key, GestureRecord& record)
{
    // The settings of a generator key lie one level down, and its effect nodes are children of
    // "Noise" too, whereas those of a stutter hang directly from the key.
    const Settings noise = Settings(key).Child("Noise");
    Lane& lane = record.generatorLanes[GeneratorElement::Noise];

    // No switch is read for the noise itself: being a generator key is enough to turn it on.
    lane.bools[NoiseParam::Active] = true;
    lane.uints[NoiseParam::Table] = noise.Index("Table");
    lane.uints[NoiseParam::EndBeat] = noise.Index("End Beat");
    lane.uints[NoiseParam::EndMeasure] = noise.Index("End Measures");
    // Here the grid note does follow the stem pattern, as "Deployment Time Note Type" and
    // "Deployment Time Modifier".
    lane.uints[NoiseParam::Grid] =
        XA_FV_Noise::NoteValueToGridIndex(noise.Note("Deployment Time", {NoteValue::Eighth}));
    lane.uints[NoiseParam::ReleaseMode] = noise.Index("Release Mode");
    noise.CopyFloats(kNoiseLevel, lane);
    ConvertEffects(noise, kNoiseEffects, record.generatorLanes);
}

} // namespace DSP::Fractavo
