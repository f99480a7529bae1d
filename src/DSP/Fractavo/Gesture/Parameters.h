#pragma once

#include <cstdint>

// The names of every element, parameter and choice that a gesture is made of.
//
// A gesture parameter is addressed by (element type, element index, parameter type, parameter index).
// Banks, presets and projects store these numbers, so an enumerator never moves. The enumerations are
// unscoped, each in a namespace of its own, so that they pass as plain indexes:
//
//     lowpass.SetFloatParam(side, LowpassParam::CutoffEnd, 2000.0f);

namespace DSP::Fractavo
{

/// What a gesture slot holds.
enum class KeyType : std::uint32_t
{
    Empty,
    Stutter,
    Generator
};

/// Which of the two element lists a parameter belongs to.
enum class ElementType : std::uint32_t
{
    Stutter,
    Generator
};

/// The elements of a stutter gesture. This is an index space, not the order of processing.
namespace StutterElement
{
enum Index : std::uint32_t
{
    GestureProcessor,
    MicroAmp,
    JumpPan,
    Delay,
    Bandpass,
    Position,
    Lowpass,
    Highpass,
    Dry,
    Lofi,
    Crusher,
    AmpEnvelope,
    Count
};
} // namespace StutterElement

/// The elements of a generator gesture.
namespace GeneratorElement
{
enum Index : std::uint32_t
{
    Noise,
    MicroAmp,
    Lofi,
    Bandpass,
    Delay,
    Count
};
} // namespace GeneratorElement

/// Bool parameter 0 of every gesture element is its on/off switch.
inline constexpr std::uint32_t kActiveParam = 0;

/// XA_FV_GestureProcessor.
namespace GestureParam
{
enum Float : std::uint32_t
{
    StepTimeAlpha,
    ZevizevLengthAlpha,
    FloatCount
};
enum Bool : std::uint32_t
{
    ZevizevActive,
    StepActive,
    DryActive,
    Palindrome,
    StepTimeLock,
    ZevizevLengthLock,
    BoolCount
};
enum UInt : std::uint32_t
{
    StepTimeStart, ///< a StepTime
    StepTimeEnd,   ///< a StepTime
    GestureLength, ///< a GestureLength
    ReleaseMode,   ///< a ReleaseMode
    Grid,          ///< a Grid
    StepMode,      ///< a StepMode
    UIntCount
};
} // namespace GestureParam

/// XA_FV_Position. Of the floats, only the Normalized ones move the slice; the others are merely stored.
namespace PositionParam
{
enum Float : std::uint32_t
{
    LeftStart,
    LeftEnd,
    LeftAlpha,
    RightStart,
    RightEnd,
    RightAlpha,
    StartPositionLeft,
    TopLeft,
    GridRangeLeftAlpha,
    StartPositionRight,
    TopRight,
    GridRangeRightAlpha,
    NormalizedLeftStart,
    NormalizedLeftEnd,
    NormalizedLeftAlpha,
    NormalizedRightStart,
    NormalizedRightEnd,
    NormalizedRightAlpha,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    ReverseLeft,
    ReverseRight,
    LeftRightLock,
    MicroLeftLock,
    MicroRightLock,
    GridLeftLock,
    GridRightLock,
    NormalizedLeftLock,
    NormalizedRightLock,
    BoolCount
};
enum UInt : std::uint32_t
{
    MovementMode, ///< a MovementMode
    GridSize,     ///< a GridSize
    UIntCount
};
} // namespace PositionParam

/// XA_FV_MicroAmp, the gate of every repeat. Fractions of the repeat.
namespace MicroAmpParam
{
enum Float : std::uint32_t
{
    Start,
    End,
    Alpha,
    Tail,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    Lock,
    BoolCount
};
} // namespace MicroAmpParam

/// XA_FV_JumpPan.
namespace JumpPanParam
{
enum Float : std::uint32_t
{
    WidthStart,
    WidthEnd,
    WidthAlpha,
    Pan,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    Lock,
    BoolCount
};
} // namespace JumpPanParam

/// XA_FV_Delay. The Left feedback and balance serve both channels; the Right ones are merely stored.
namespace DelayParam
{
enum Float : std::uint32_t
{
    LeftTimeAlpha,
    RightTimeAlpha,
    LeftFeedbackStart,
    LeftFeedbackEnd,
    LeftFeedbackAlpha,
    RightFeedbackStart,
    RightFeedbackEnd,
    RightFeedbackAlpha,
    LeftBalanceStart,
    LeftBalanceEnd,
    LeftBalanceAlpha,
    RightBalanceStart,
    RightBalanceEnd,
    RightBalanceAlpha,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    LeftRightLock,
    LeftTimeLock,
    RightTimeLock,
    FeedbackLock,
    BalanceLock,
    BoolCount
};
enum UInt : std::uint32_t
{
    LeftTimeStart,  ///< a DelayTime
    LeftTimeEnd,    ///< a DelayTime
    RightTimeStart, ///< a DelayTime
    RightTimeEnd,   ///< a DelayTime
    UIntCount
};
} // namespace DelayParam

/// GoodDelay::Delay, which only XA_FV_Delay addresses. Per cent and milliseconds.
namespace DelayLineParam
{
enum Float : std::uint32_t
{
    MixStart,
    MixEnd,
    MixAlpha,
    DelayStart,
    DelayEnd,
    DelayAlpha,
    FeedbackStart,
    FeedbackEnd,
    FeedbackAlpha,
    FloatCount
};
} // namespace DelayLineParam

/// XA_FV_Bandpass.
namespace BandpassParam
{
enum Float : std::uint32_t
{
    LeftCutoffStart,
    LeftCutoffEnd,
    LeftCutoffAlpha,
    RightCutoffStart,
    RightCutoffEnd,
    RightCutoffAlpha,
    LeftQStart,
    LeftQEnd,
    LeftQAlpha,
    RightQStart,
    RightQEnd,
    RightQAlpha,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    LeftRightLock,
    LeftCutoffLock,
    RightCutoffLock,
    LeftQLock,
    RightQLock,
    BoolCount
};
} // namespace BandpassParam

/// XA_FV_Lowpass and XA_FV_Highpass.
namespace FilterParam
{
enum Float : std::uint32_t
{
    CutoffStart,
    CutoffEnd,
    CutoffAlpha,
    QStart,
    QEnd,
    QAlpha,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    CutoffLock,
    QLock,
    BoolCount
};
} // namespace FilterParam

namespace LowpassParam = FilterParam;
namespace HighpassParam = FilterParam;

/// The elements that sweep one setting and have no other.
namespace SweepParam
{
enum Float : std::uint32_t
{
    Start,
    End,
    Alpha,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    Lock,
    BoolCount
};
} // namespace SweepParam

namespace DryParam = SweepParam;           ///< dB; GestureParam::DryActive is the switch that counts
namespace LofiParam = SweepParam;          ///< Hz
namespace CrusherParam = SweepParam;       ///< bits
namespace AmpEnvelopeParam = SweepParam;   ///< dB
namespace NoiseMicroAmpParam = SweepParam; ///< amount, 0 to 1
namespace NoiseLofiParam = SweepParam;     ///< Hz

/// XA_FV_Noise. Levels in dB, pitches in cents.
namespace NoiseParam
{
enum Float : std::uint32_t
{
    LevelStart,
    LevelEnd,
    LevelAlpha,
    PitchStart,
    PitchEnd,
    PitchAlpha,
    FloatCount
};
enum Bool : std::uint32_t
{
    Active,
    PitchActive,
    LevelLock,
    PitchLock,
    BoolCount
};
enum UInt : std::uint32_t
{
    Table,       ///< a NoiseTable
    EndBeat,     ///< 0 is the first beat of the bar
    EndMeasure,  ///< an EndMeasure
    Grid,        ///< a Grid
    ReleaseMode, ///< a NoiseReleaseMode
    UIntCount
};
} // namespace NoiseParam

/// GlobalFilter::GlobalFilter, which belongs to no gesture.
namespace GlobalFilterParam
{
enum Float : std::uint32_t
{
    Position,
    FloatCount
};
} // namespace GlobalFilterParam

/// What releasing the note does to a stutter gesture.
namespace ReleaseMode
{
enum Choice : std::uint32_t
{
    OnGrid,
    FullGesture,
    Latch,
    Instant,
    Stick,
    Count
};
} // namespace ReleaseMode

/// What releasing the note does to a generator gesture.
namespace NoiseReleaseMode
{
enum Choice : std::uint32_t
{
    OnGrid,
    FullGesture,
    Instant,
    Count
};
} // namespace NoiseReleaseMode

/// How a step picks the next stutter length.
namespace StepMode
{
enum Choice : std::uint32_t
{
    Free,
    Closest,
    Walk,
    Skip,
    Stagger,
    Random,
    Count
};
} // namespace StepMode

/// How a repeat picks its place in the bar.
namespace MovementMode
{
enum Choice : std::uint32_t
{
    Slider,
    Grid,
    Random,
    Count
};
} // namespace MovementMode

/// The lines on which gestures start and stop.
namespace Grid
{
enum Choice : std::uint32_t
{
    OneBar,
    Half,
    Quarter,
    Eighth,
    EighthTriplet,
    Sixteenth,
    SixteenthTriplet,
    ThirtySecond,
    SixtyFourth,
    Count
};
} // namespace Grid

/// The lines on which slices may start.
namespace GridSize
{
enum Choice : std::uint32_t
{
    Quarter,
    Eighth,
    Sixteenth,
    ThirtySecond,
    SixtyFourth,
    Count
};
} // namespace GridSize

/// How long one pass of a stutter gesture lasts.
namespace GestureLength
{
enum Choice : std::uint32_t
{
    TwoBars,
    BarAndHalf,
    OneBar,
    HalfDotted,
    Half,
    QuarterDotted,
    Quarter,
    QuarterTriplet,
    EighthDotted,
    Eighth,
    EighthTriplet,
    Sixteenth,
    SixteenthTriplet,
    Count
};
} // namespace GestureLength

/// How long one stutter length is kept.
namespace StepTime
{
enum Choice : std::uint32_t
{
    Quarter,
    EighthDotted,
    Eighth,
    EighthTriplet,
    SixteenthDotted,
    Sixteenth,
    SixteenthTriplet,
    ThirtySecondDotted,
    ThirtySecond,
    ThirtySecondTriplet,
    SixtyFourthDotted,
    SixtyFourth,
    SixtyFourthTriplet,
    Note128Dotted,
    Note128,
    Note128Triplet,
    Note256Dotted,
    Note256,
    Note256Triplet,
    Count
};
} // namespace StepTime

/// The time between two echoes.
namespace DelayTime
{
enum Choice : std::uint32_t
{
    Half,
    QuarterDotted,
    Quarter,
    QuarterTriplet,
    EighthDotted,
    Eighth,
    EighthTriplet,
    SixteenthDotted,
    Sixteenth,
    SixteenthTriplet,
    ThirtySecondDotted,
    ThirtySecond,
    ThirtySecondTriplet,
    SixtyFourthDotted,
    SixtyFourth,
    SixtyFourthTriplet,
    Note128Dotted,
    Note128,
    Note128Triplet,
    Note256Dotted,
    Note256,
    Note256Triplet,
    Note512Dotted,
    Note512,
    Note512Triplet,
    Note1024Dotted,
    Note1024,
    Note1024Triplet,
    Count
};
} // namespace DelayTime

/// The bar in which a generator gesture ends.
namespace EndMeasure
{
enum Choice : std::uint32_t
{
    Next,
    PlusOne,
    PlusTwo,
    PlusThree,
    Count
};
} // namespace EndMeasure

/// The sounds of generator gestures. Those from HissCrash on are hits and play once; the others loop.
namespace NoiseTable
{
enum Choice : std::uint32_t
{
    Compress,
    HighCrash,
    Particles,
    Static,
    HiHatSizzle,
    Filtered,
    ElectronicCrash,
    Dust,
    Crunch,
    Nature,
    Drive,
    LowCrash,
    HiHatBody,
    Air,
    Ride,
    Jet,
    Snare,
    Bees,
    China,
    Crystal,
    Amp,
    Harsh,
    Warble,
    RideWash,
    HissCrash,
    BigCrash,
    DeepCrash,
    WhiteSweep,
    TightCrash,
    ShortCrash,
    CrackleBurst,
    HallCrash,
    LongSwell,
    PhasedCrash,
    Count
};
} // namespace NoiseTable

/// How much the global filter resonates.
namespace GlobalFilterStyle
{
enum Choice : std::uint32_t
{
    Aggressive,
    Gentle,
    Count
};
} // namespace GlobalFilterStyle

} // namespace DSP::Fractavo
