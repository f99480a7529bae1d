#pragma once

#include "client/Transport.h"

#include <lv2/atom/atom.h>
#include <lv2/urid/urid.h>

#include <optional>

namespace Host::LV2
{

/// Applies a host's time:Position objects to a transport. Each object holds only what the host chose to send.
class PositionReader
{
public:
    explicit PositionReader(const LV2_URID_Map& map);

    bool IsPosition(const LV2_Atom& atom) const;
    void Apply(const LV2_Atom& position, Transport& transport);

private:
    /// The value of a property, if it is there and is a finite number of any type.
    std::optional<double> Number(const LV2_Atom& position, LV2_URID key) const;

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
