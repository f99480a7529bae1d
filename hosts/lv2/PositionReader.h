#pragma once

#include "client/Transport.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <optional>

namespace Host::LV2
{

/// Applies a host's time:Position objects to a transport. Each object holds only what the host chose to send.
///
/// Hosts count beats in ticks and round the bar and beat that they send to one, several samples away from the frame
/// that they stand for. The frame is exact, so where the host sends it the beat is taken from the frame: at a steady
/// tempo and metre, the beat at one frame gives the beat at any other. That mapping starts, and starts again with each
/// new tempo or metre, as "beat 0 at frame 0", the start of a session whose tempo has not changed. Where the host's
/// beat disagrees with the mapping by more than its rounding (a tempo or metre that changed inside the session, a jump
/// in the music, a host whose frames count from elsewhere) the mapping starts again from the host's rounded beat, and
/// the host's later beats narrow it down: each one lies within the rounding of the exact beat, on either side, so the
/// middle of all that they differ by converges on the exact offset. The roll follows that narrowing in steps of more
/// than a small part of a sample, since a beat rounded by half a tick may put a line several samples off; one begun on
/// a bar line, where a host's beat is exact, is not moved by it while it lies within the rounding. Until the beats
/// have told the host's ticks, a beat up to one of the coarsest ticks behind the frame's, off a bar line, is taken as
/// one that the host cut down, and the mapping holds; where a later beat shows finer ticks, the host's frames count
/// from elsewhere, and the music goes on from the beat at the start of the roll.
///
/// A roll through a change of tempo finds the exact mapping again from where the change came, at the frame of the
/// position that tells it or on a beat before: every place that the host's beat agrees with is kept, and the later
/// beats rule out those from which they lie farther than the host's beats lay from the exact mapping before the
/// change, which never spread over more than one of its ticks. While one of them explains the host's beat, the way of
/// counting stays.
///
/// Without a frame, the position carried on here stays while the transport rolls on at the same tempo and metre and the
/// host's beat lies within the rounding of it; otherwise the transport moves to the host's beat.
///
/// Hosts tell the metre's beat and the tempo's each their own way. The LV2 time vocabulary counts the part of a beat
/// that has gone by as a fraction of the metre's beat, and the tempo in the metre's beats. Ardour counts that part in
/// quarter notes, as it counts its ticks, and its tempo in a note value of the session's own, which it does not send.
/// Each way of reading is tried on each position: the one taken is the one under which the host's bar and beat agree
/// with its frame, counted from the song's start or, where that fits none (a tempo or metre that changed inside the
/// song, frames that count from elsewhere), from the first position of the present roll. The way taken stays while it
/// agrees. Where the metre's beat is not a quarter, the two ways send the same fields for different music in the song's
/// first beat, or its whole first bar where the beat is longer than a quarter: there the part counted in quarters at a
/// tempo in quarters, Ardour's own way, is taken until the positions tell them apart. So it is in a bar that a roll
/// starts in past its first beat, after a change of metre that the roll did not play, where the bars before may have
/// lasted as long as either way needs, unless the host has shown its way before: a host keeps to one way, and the way
/// that keeps the music's pace stays. A way under which the bars before would have lasted no time, or less, is no way
/// at all; of the ways under which they can have lasted, the one that puts the beat nearest to a whole number of bar
/// steps from the song's start is taken.
/// Where a change of metre leaves nothing else to go by, the way that keeps the tempo is taken, since a change of metre
/// alone keeps the music's pace. Without a frame, a part longer than the beat lasts in quarters still tells that the
/// host counts fractions of a beat.
class PositionReader
{
public:
    /// The ticks that hosts round beats to, as a fraction of a beat, where their beats show none coarser.
    static constexpr double kHostRoundingBeats = 1.0 / 960.0;

    explicit PositionReader(const LV2_URID_Map& map);

    bool IsPosition(const LV2_Atom& atom) const;
    void Apply(const LV2_Atom& position, Transport& transport);

private:
    /// The value of a property, if it is there and is a finite number of any type.
    std::optional<double> Number(const LV2_Atom& position, LV2_URID key) const;

    /// Updates the tempo and metre from what the object holds, and tells whether either changed.
    bool ApplyTempoAndMetre(const LV2_Atom& position, Transport& transport);
    void ApplyBarAndBeat(double quarters, bool steady, Transport& transport) const;
    /// Moves the transport to where an estimate of the mapping puts `quarters`, unless a steady roll lies nearly there.
    void FollowEstimate(double quarters, bool steady, bool fromBarLine, Transport& transport) const;
    /// On which side of the frame's beat a beat may lie as far as the coarsest ticks, until the beats tell them.
    enum class UntoldTicks
    {
        Neither,
        Behind,     ///< as a host that cuts its beat down to them leaves it
        EitherSide, ///< where that is no reason to take the reading
    };
    /// A host's beat on a bar line, where a roll starts after a locate to it, is taken to be exact: a host's frames
    /// that lie a little later there count from elsewhere.
    static UntoldTicks UntoldBehind(double barBeat)
    {
        return barBeat == 0.0 ? UntoldTicks::Neither : UntoldTicks::Behind;
    }
    void ApplyFrameAndBeat(double frame, double quarters, bool steady, UntoldTicks untold, Transport& transport);

    /// One way in which a host may count its beat and its tempo.
    struct Reading
    {
        bool partInQuarters = true;
        /// The note value that the tempo counts, as the unit of a metre (4 for quarter notes); a reading whose part
        /// counts the metre's beats counts its tempo in them too.
        double tempoUnit = 4.0;

        bool operator==(const Reading&) const = default;
    };
    /// Every reading, in the order in which they are taken where several agree and the present one does not.
    static constexpr Reading kReadings[] = {{true, 4.0}, {true, 8.0},  {true, 2.0},  {true, 16.0},
                                            {true, 1.0}, {true, 32.0}, {true, 64.0}, {false, 0.0}};
    static constexpr size_t kReadingCount = std::size(kReadings);
    /// The reading of the time vocabulary, whose part of a beat and tempo count the metre's beats.
    static constexpr size_t kInBeats = kReadingCount - 1;

    double QuartersPerBeat() const { return 4.0 / m_beatUnit; }
    double TempoUnit(const Reading& reading) const { return reading.partInQuarters ? reading.tempoUnit : m_beatUnit; }
    double TempoUnit() const { return TempoUnit(m_reading); }
    /// The quarter notes from the song's start to the host's bar and beat, as if the present metre had held since,
    /// or nothing where the reading cannot stand for them. Where the host's bar and beat stand for several places, the
    /// one nearest to `expected` is taken.
    std::optional<double> QuartersAt(const Reading& reading, double bar, double barBeat, double expected) const;
    /// The quarters to a bar and beat whose part counts quarters in a metre whose beat is longer than a quarter.
    double QuartersInLongBeats(double bar, double barBeat, double expected) const;
    /// What a position tells of the host's beat.
    struct Sent
    {
        std::optional<double> frame;
        double bar = 0.0, barBeat = 0.0;
        bool steady = false; ///< rolling since the last position, at the same tempo and metre
        /// Where a roll through a change of metre was heading, in quarters counted in the new metre.
        std::optional<double> expected;
        bool throughChange = false; ///< the present reading's beat agrees with a change on a beat that the roll passed
        double tempoBefore = 0.0;   ///< in quarter notes a minute, before this position
    };
    /// Takes the reading under which the host's bar and beat agree with its frames, if the present one does not, and
    /// sets the transport's tempo by it. Tells whether that changed the reading.
    bool ChooseReading(const Sent& sent, Transport& transport);
    /// Whether the bars before the one that `quarters` lies in, counted in the present metre, can have lasted until
    /// the start of that bar, where `fromStart` quarters have gone by since the song's start at the present tempo.
    bool BarsBeforeCanLast(double quarters, double fromStart, double rounding) const;
    /// How far the host's beat may lie from the exact one, in quarters.
    double RoundingQuarters() const { return kHostRoundingBeats * QuartersPerBeat(); }
    /// How far the host's beat may lie from the one that the frame sent with it gives, in quarters, under a reading.
    double FrameRoundingQuarters(size_t reading) const
    {
        return std::max(RoundingQuarters(), m_hostTicks[reading].Quarters());
    }
    double FrameRoundingQuarters() const { return FrameRoundingQuarters(PresentReading()); }
    /// How far the host's beat may lie behind the one that its frame gives, and ahead of it, in quarters.
    struct CutRounding
    {
        double behind = 0.0, ahead = 0.0;

        /// How far `offset` lies from the frame's beat, in steps of the rounding on its side.
        double Steps(double offset) const { return offset < 0.0 ? -offset / behind : offset / ahead; }
    };
    CutRounding CutRoundingOf(size_t reading, UntoldTicks untold) const;
    size_t PresentReading() const
    {
        return static_cast<size_t>(std::ranges::find(kReadings, m_reading) - std::begin(kReadings));
    }

    /// The ticks that the host counts its beat in, as the beats that it sends show them: the coarsest of the counts
    /// of ticks to the quarter note that hosts offer on which every beat has lain. A host may cut the beat that it
    /// sends with a frame down to the tick before it, a whole tick behind the frame's, and its ticks may be coarser
    /// than the rounding. Each reading learns them from its own beats, from the first position on, so that the tick
    /// is known when the positions come to tell the readings apart: a beat read the wrong way lies on other ticks.
    class HostTicks
    {
    public:
        void Observe(double quarters);
        /// How far a beat may lie from its frame's for a host with these ticks, in quarters: a little over a tick, or
        /// 0 while the beats have told nothing of them.
        double Quarters() const;
        /// Whether any beat has told one count of ticks from the others.
        bool Told() const { return m_fitting != kAllCounts; }

    private:
        static constexpr std::array<double, 11> kTicksPerQuarter{48, 96, 120, 192, 240, 384, 480, 768, 960, 1536, 1920};
        static constexpr uint32_t kAllCounts = (1u << kTicksPerQuarter.size()) - 1;
        /// The host's beat comes as a single float, which lies this far from the tick that it stands for.
        static constexpr double kFloatTicks = 0.01;
        /// A bit for each count of ticks, set while every beat has lain on its ticks.
        uint32_t m_fitting = kAllCounts;
        uint32_t m_beats = 0; ///< observed so far
    };

    /// Where the host's frames meet the music at the present tempo: at `frame`, `quarters` have gone by, plus the
    /// middle of the least and greatest differences that the host's beats have shown since. Once `exact`, no
    /// difference moves it. An estimate keeps the rounding under which the exact mappings were found wanting.
    struct Anchor
    {
        double frame = 0.0;
        double quarters = 0.0;
        bool exact = false;
        double least = 0.0, greatest = 0.0;
        double rounding = 0.0;
        bool fromBarLine = false; ///< begun from a host's beat on a bar line, which is exact

        double Correction() const { return exact ? 0.0 : (least + greatest) / 2.0; }
        void Observe(double difference);
        /// Whether the host's beats, `host` around the exact mappings so far, can have lain as far from this one as
        /// they did, with ticks of `tick` quarters: they never spread over more than a tick around an exact mapping.
        bool FitsHost(const Anchor& host, double tick) const
        {
            return std::max(greatest, host.greatest) - std::min(least, host.least) <= tick;
        }
    };
    /// The start of a session whose tempo and metre have not changed.
    static Anchor SessionStart() { return {.exact = true}; }
    /// Where the music may stand at `frame`, in quarters counted in the metre before, after the tempo or metre changed
    /// since the frame of the last position, where the exact mapping `before` held: the tempo changed at this frame or
    /// on a beat in between. One place for each that the host's beat (`quarters`, counted the same way) agrees with,
    /// nearest first; a single position may not tell a change at one frame from one on a beat a little before.
    struct Changes
    {
        static constexpr size_t kMost = 4;
        std::array<double, kMost> quarters{};
        size_t count = 0;
    };
    Changes ThroughChange(const Anchor& before, double framesPerQuarterBefore, double lastFrame, double frame,
                          double quarters, const Transport& transport) const;
    /// Rules out the mappings that a change may have given under which the host's beat here lies farther from them
    /// than its beats lie from an exact mapping, and takes another where the present one is ruled out.
    void TellChangesApart(double frame, double quarters, double framesPerQuarter);
    /// The ticks that the host's beats have shown, in quarters, or its rounding while they have shown none.
    double TickQuarters() const
    {
        const double ticks = m_hostTicks[PresentReading()].Quarters();
        return ticks > 0.0 ? ticks : RoundingQuarters();
    }

    struct Uris
    {
        LV2_URID object, blank, intType, longType, floatType, doubleType;
        LV2_URID position, speed, frame, bar, barBeat, beatsPerBar, beatUnit, beatsPerMinute;
    };

    struct Seen
    {
        double frame = 0.0;
        double quarters = 0.0;
        bool valid = false;
    };

    /// The first position of a roll at one tempo and metre, in quarters under each reading that could stand for it.
    struct RollStart
    {
        double frame = 0.0;
        std::array<std::optional<double>, kReadingCount> quarters;
        bool valid = false;
        /// Whether the exact mapping was kept only because the host may cut its beat down to ticks that its beats had
        /// not yet told, until a position tells whether it does.
        bool keptAsCut = false;
    };

    Uris m_uris;
    double m_beatsPerMinute = Transport::kDefaultTempo;
    double m_beatsPerBar = 4.0;
    double m_beatUnit = 4.0;
    Reading m_reading;
    RollStart m_rollStart;
    Seen m_last;
    Anchor m_anchor = SessionStart();
    /// The mappings that a change since the start of the roll may also have given, until the host's beats tell.
    std::array<Anchor, Changes::kMost> m_alternatives;
    size_t m_alternativeCount = 0;
    /// How far the host's beats have lain from the exact mappings, as the least and greatest differences of an anchor.
    Anchor m_hostSpread;
    std::array<HostTicks, kReadingCount> m_hostTicks;
};

} // namespace Host::LV2
