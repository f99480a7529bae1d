#pragma once

#include "client/Transport.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <optional>

namespace Host::LV2
{

/// Applies a host's time:Position objects to a transport. Each object holds only what the host chose to send.
///
/// Hosts count beats in ticks and round the bar and beat that they send to one, several samples away from the frame
/// that they stand for. While the transport rolls on at the same tempo and metre, a position within that rounding of
/// the one carried on here is the same place, so the carried one, which is exact, stays. A locate, a loop, a change of
/// tempo or metre, or any larger difference, moves the transport to the host's position.
class PositionReader
{
public:
    /// The coarsest ticks that hosts count beats in, as a fraction of a beat.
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

    struct Uris
    {
        LV2_URID object, blank, intType, longType, floatType, doubleType;
        LV2_URID position, speed, frame, bar, barBeat, beatsPerBar, beatUnit, beatsPerMinute;
    };

    Uris m_uris;
    double m_beatsPerMinute = Transport::kDefaultTempo;
    double m_beatsPerBar = 4.0;
    double m_beatUnit = 4.0;
};

} // namespace Host::LV2
