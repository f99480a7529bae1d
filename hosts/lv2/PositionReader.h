#pragma once

#include "client/Transport.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <algorithm>
#include <array>
#include <cstdint>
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
/// middle of all that they differ by converges on the exact offset. A steady roll is not moved by that narrowing
/// while it lies within the rounding, since moving the music by a fraction of a sample would be heard.
///
/// Without a frame, the position carried on here stays while the transport rolls on at the same tempo and metre and the
/// host's beat lies within the rounding of it; otherwise the transport moves to the host's beat.
///
/// Hosts tell the metre's beat and the tempo's each their own way. A host may count the tempo in a note of its own,
/// which it does not send (a quarter where the metre counts eighths, say): the first note value in which the tempo
/// matches how fast the host's beat moves from one position to the next is the tempo's. And a host may count the part
/// of a beat that has gone by in quarter notes, as it counts its ticks, where the metre's beat is shorter than a
/// quarter; once a host sends a part longer than the beat lasts in quarters, its parts count beats.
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
    void ApplyFrameAndBeat(double frame, double quarters, bool steady, Transport& transport);

    double QuartersPerBeat() const { return 4.0 / m_beatUnit; }
    double TempoUnit() const { return m_tempoUnit > 0.0 ? m_tempoUnit : m_beatUnit; }
    /// The quarter notes from the song's start to the host's bar and beat, as if the present metre had held since.
    /// Where the host's bar and beat stand for several places, the one nearest to `expected` is taken.
    double QuartersAt(double bar, double barBeat, double expected);
    /// The quarters to the host's bar and beat in a metre whose beat is longer than a quarter.
    double QuartersInLongBeats(double bar, double barBeat, double expected) const;
    /// Finds the note value of the host's tempo from how far the host's beat moved since the last position. Tells
    /// whether that changed the tempo.
    bool FollowTempoNote(double frame, double quarters, bool steady, Transport& transport);
    /// How far the host's beat may lie from the exact one, in quarters.
    double RoundingQuarters() const { return kHostRoundingBeats * QuartersPerBeat(); }
    /// How far the host's beat may lie from the one that the frame sent with it gives, in quarters.
    double FrameRoundingQuarters() const { return std::max(RoundingQuarters(), m_hostTicks.Quarters()); }

    /// The ticks that the host counts its beat in, as the beats that it sends show them: the coarsest of the counts
    /// of ticks to the quarter note that hosts offer on which every beat has lain. A host may cut the beat that it
    /// sends with a frame down to the tick before it, a whole tick behind the frame's, and its ticks may be coarser
    /// than the rounding.
    class HostTicks
    {
    public:
        void Observe(double quarters);
        /// The length of a tick in quarters, or 0 while no beat has told one count of ticks from the others.
        double Quarters() const;

    private:
        static constexpr std::array<double, 11> kTicksPerQuarter{48, 96, 120, 192, 240, 384, 480, 768, 960, 1536, 1920};
        static constexpr uint32_t kAllCounts = (1u << kTicksPerQuarter.size()) - 1;
        /// A bit for each count of ticks, set while every beat has lain on its ticks.
        uint32_t m_fitting = kAllCounts;
    };

    /// Where the host's frames meet the music at the present tempo: at `frame`, `quarters` have gone by, plus the
    /// middle of the least and greatest differences that the host's beats have shown since. Once `exact`, no
    /// difference moves it.
    struct Anchor
    {
        double frame = 0.0;
        double quarters = 0.0;
        bool exact = false;
        double least = 0.0, greatest = 0.0;

        double Correction() const { return exact ? 0.0 : (least + greatest) / 2.0; }
        void Observe(double difference);
    };
    /// The start of a session whose tempo and metre have not changed.
    static Anchor SessionStart() { return {.exact = true}; }
    /// Where the music stands at `frame`, in quarters counted in the metre before, after the tempo or metre changed
    /// since the frame of the last position, where the exact mapping `before` held: the tempo changed at this frame or
    /// on a beat in between, when the host's beat (`quarters`, counted the same way) agrees.
    std::optional<double> ThroughChange(const Anchor& before, double framesPerQuarterBefore, double lastFrame,
                                        double frame, double quarters, const Transport& transport) const;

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

    Uris m_uris;
    double m_beatsPerMinute = Transport::kDefaultTempo;
    double m_beatsPerBar = 4.0;
    double m_beatUnit = 4.0;
    /// The note value that the host's tempo counts, as the unit of a metre (4 for quarter notes), once it is known;
    /// until then, the metre's beat.
    double m_tempoUnit = 0.0;
    bool m_partOfBeatInQuarters = true;
    Seen m_last;
    Anchor m_anchor = SessionStart();
    HostTicks m_hostTicks;
};

} // namespace Host::LV2
