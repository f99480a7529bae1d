// The sounds themselves. The numbers are sound design: Hz, seconds and mixing weights, free to be tuned.

#include "Recipes.h"

#include "DSP/Fractavo/Gesture/Parameters.h"

#include <array>

namespace Samples
{
namespace
{

// Holds at 1 while the layer's fade opens, then falls by 1/e every so many seconds. A hit that dies away from its
// first sample is loudest under the fade and swells in; this one is loudest where the fade has opened. The hit is not
// written louder at its start to make up for the fade instead: played lower, its start would be read more slowly
// while the fade keeps its speed, and come out many times too loud. A short hit may begin to fall before the fade has
// opened, by `nepersLost` when it does, which lets it land sooner; played lower it is then louder by as much.
Signal Held(Synth& s, double seconds, double nepersLost = 0)
{
    Signal decay = s.Decay(seconds) * std::exp(std::max(0.0, kLayerFadeSeconds / seconds - nepersLost));
    for (double& gain : decay)
        gain = std::min(gain, 1.0);
    return decay;
}

// A struck plate, whose lows and highs die away at their own speeds.
Signal Strike(Synth& s, const Spectrum& plate, double lowSeconds, double highSeconds, double nepersLost = 0)
{
    const Signal whole = s.Noise(plate);
    const Signal lows = s.Filter(whole, Band(20, 2000));
    const Signal highs = s.Filter(whole, Band(3500, 20000));
    const double lowShare = (whole * lows).sum() / (whole * (lows + highs)).sum();
    return lowShare * lows * Held(s, lowSeconds, nepersLost) +
           (1 - lowShare) * highs * Held(s, highSeconds, nepersLost);
}

// Dense pink noise that ducks and swells back, as if under a kick drum.
Signal Compress(Synth& s)
{
    const Signal squashed = std::tanh(0.7 * s.Noise(Tilt(-3) * Band(90, 12000)));
    return squashed * (1.0 - 0.8 * s.Strokes(4, 0.14));
}

// The sustain of a small, bright crash cymbal.
Signal HighCrash(Synth& s)
{
    return s.Noise(s.Metal({.lowHz = 2200, .highHz = 15000, .count = 160, .widthHz = 9, .bed = 0.08}) * Tilt(1.5));
}

// A cloud of tiny pitched grains.
Signal Particles(Synth& s)
{
    return s.Scatter({.perSecond = 260, .lowHz = 900, .highHz = 12000, .decaySeconds = 0.0025});
}

// A radio between stations: fluttering hiss and sparks.
Signal Static(Synth& s)
{
    const Signal hiss = s.Noise(Band(500, 6000)) * std::exp(0.45 * s.Wander(35));
    return std::tanh(0.15 * (hiss + 0.5 * s.Filter(s.Clicks(180), Band(300, 9000))));
}

// Half-open hi-hats rattling against each other.
Signal HiHatSizzle(Synth& s)
{
    const Signal rattle = 0.45 + s.Strokes(94, 0.008);
    return s.Noise(s.Metal({.lowHz = 7000, .highHz = 18000, .count = 70, .widthHz = 25, .bed = 0.1}) *
                   Band(6500, 20000)) *
           rattle;
}

// Noise through a slowly moving resonant filter. It begins at the top of its movement and only half an octave
// above its middle, so that a fall played on it falls from the start.
Signal Filtered(Synth& s)
{
    const Signal hz = 1100.0 * std::pow(2.0, -0.5 * s.Cycle(1));
    return s.SweptBand(s.Noise(Tilt(-3)), hz, 6);
}

// A drum machine's cymbal: six clashing square waves with their lows removed.
Signal ElectronicCrash(Synth& s)
{
    Signal cluster = s.Flat(0);
    for (const double hz : {263.0, 391.0, 421.0, 563.0, 619.0, 857.0})
        cluster += std::tanh(8.0 * s.Filter(s.Buzz(s.Flat(hz)), Band(hz, hz)));
    return s.Filter(cluster, Band(4500, 14000) * Tilt(4)) + 0.3 * s.Noise(Band(5000, 15000));
}

// The run-in groove of an old record: dense fine ticks, a few pops, and the hiss of the groove.
Signal Dust(Synth& s)
{
    const Signal ticks = s.Filter(s.Clicks(300), Band(700, 7000));
    const Signal pops = s.Filter(s.Clicks(6), Band(120, 1100));
    return std::tanh(1.2 * (ticks + 0.1 * pops)) + 0.1 * s.Noise(Tilt(-3) * Band(60, 8000));
}

// Gravel underfoot: clumps of clipped clicks.
Signal Crunch(Synth& s)
{
    const Signal gravel = s.Filter(s.Clicks(900), Band(150, 2800));
    return std::tanh(0.9 * gravel * std::exp(0.9 * s.Wander(14)));
}

// Wind, a brook and a few birds.
Signal Nature(Synth& s)
{
    const Signal wind = s.Noise(Tilt(-4) * Band(120, 2500)) * std::exp(0.3 * s.Wander(1.2));
    const Signal brook =
        s.Scatter({.perSecond = 70, .lowHz = 450, .highHz = 1900, .decaySeconds = 0.009, .glideOctaves = 1.2});
    const Signal birds =
        s.Scatter({.perSecond = 3, .lowHz = 3000, .highHz = 4600, .decaySeconds = 0.04, .glideOctaves = -0.9});
    return wind + 0.6 * brook + 0.3 * birds;
}

// A low rumble pushed into an overdriven amplifier.
Signal Drive(Synth& s)
{
    const Signal rumble = s.Noise(Band(50, 170) * Band(50, 170)) + 0.03 * s.Noise(Band(500, 4000));
    return s.Filter(std::tanh(9.0 * rumble), Band(60, 6000) * Bell(1400, 1, 12));
}

// The sustain of a large, dark crash cymbal.
Signal LowCrash(Synth& s)
{
    return s.Noise(s.Metal({.lowHz = 260, .highHz = 5500, .count = 170, .widthHz = 5, .bed = 0.06}) * Tilt(-1.5));
}

// Closed hi-hats in sixteenths, with the clank left in.
Signal HiHatBody(Synth& s)
{
    return s.Noise(s.Metal({.lowHz = 900, .highHz = 8000, .count = 45, .widthHz = 22, .bed = 0.12}) * Tilt(1)) *
           (0.25 + s.Strokes(16, 0.04));
}

// A soft breath at the very top of the range.
Signal Air(Synth& s)
{
    return s.Noise(Band(5000, 20000) * Bell(12000, 0.7, 8)) * (1.0 + 0.15 * s.Cycle(1));
}

// A ride cymbal in eighths: stick, ping and ring.
Signal Ride(Synth& s)
{
    const Signal ring = s.Noise(s.Metal({.lowHz = 2400, .highHz = 11000, .count = 36, .widthHz = 1.5, .bed = 0.008})) *
                        (0.45 + s.Strokes(8, 0.16));
    return ring + 0.9 * s.Noise(Band(6000, 15000)) * s.Strokes(8, 0.012);
}

// An aircraft overhead: a roar through a sweeping comb.
Signal Jet(Synth& s)
{
    const Signal delay = 0.0009 * std::pow(2.0, 1.8 * s.Cycle(1));
    return s.Comb(s.Comb(s.Noise(Tilt(-2) * Band(70, 13000)), delay), delay);
}

// A snare roll: the shell's ring under the wires.
Signal Snare(Synth& s)
{
    const Signal shell =
        s.Noise(s.Metal({.lowHz = 170, .highHz = 480, .count = 6, .widthHz = 9, .bed = 0.02})) * s.Strokes(32, 0.03);
    return shell + s.Noise(Band(1600, 9000)) * (0.3 + s.Strokes(32, 0.035));
}

// A swarm: each bee has its own pitch, and drifts nearer and farther.
Signal Bees(Synth& s)
{
    Signal swarm = s.Flat(0);
    for (int bee = 0; bee < 12; ++bee)
    {
        const double hz = s.Pick(195, 265);
        const Signal wings = s.Buzz(hz * std::exp(0.025 * s.Wander(3)));
        swarm += wings * std::exp(0.5 * s.Wander(1.5));
    }
    return s.Filter(swarm, Band(250, 5000) * Bell(2400, 0.8, 8));
}

// A trashy china cymbal: few modes, distorted into each other.
Signal China(Synth& s)
{
    const Signal plate =
        s.Noise(s.Metal({.lowHz = 520, .highHz = 6000, .count = 26, .widthHz = 7, .bed = 0.03}) * Bell(2800, 0.6, 9));
    return s.Filter(std::sin(1.1 * plate), Band(500, 14000)) * std::exp(0.2 * s.Wander(11));
}

// Glass chimes.
Signal Crystal(Synth& s)
{
    return s.Scatter({.perSecond = 16, .lowHz = 2100, .highHz = 10500, .decaySeconds = 0.16});
}

// An idle guitar amplifier: mains buzz and hiss through its speaker.
Signal Amp(Synth& s)
{
    const Signal buzz = s.Filter(s.Buzz(s.Flat(60)), Band(100, 4200) * Tilt(3) * Bell(2300, 0.5, 7));
    return buzz + 0.45 * s.Noise(Band(300, 5500));
}

// Folded, ring-modulated noise, right where the ear is most tender.
Signal Harsh(Synth& s)
{
    const Signal carrier = s.Buzz(1700.0 * std::exp(0.2 * s.Wander(25)));
    const Signal folded = std::sin(1.6 * carrier * s.Noise(Band(40, 500)));
    return s.Filter(folded, Band(900, 16000) * Bell(3400, 0.5, 9));
}

// Two whistling bands with a fast, wide vibrato.
Signal Warble(Synth& s)
{
    const Signal hz = 1300.0 * std::pow(2.0, 0.5 * s.Cycle(13) + 0.25 * s.Cycle(2));
    const Signal lower = s.SweptBand(s.Noise(Band(300, 8000)), hz, 30);
    return lower + 0.5 * s.SweptBand(s.Noise(Band(300, 8000)), 2.7 * hz, 30);
}

// A ride cymbal played on its edge until the strokes disappear.
Signal RideWash(Synth& s)
{
    const Signal wash =
        s.Noise(s.Metal({.lowHz = 340, .highHz = 12000, .count = 90, .widthHz = 2, .bed = 0.035}) * Bell(5200, 0.7, 9));
    return wash * (1.0 + 0.18 * s.Cycle(3));
}

// A burst of steam with only a hint of metal.
Signal HissCrash(Synth& s)
{
    return Strike(s, s.Metal({.lowHz = 3500, .highHz = 18000, .count = 40, .widthHz = 30, .bed = 0.7}), 0.6, 0.75);
}

// A heavy crash across the whole range, with a thump under it. The thump is kept light: its slow swings build the
// sound's highest peaks, which set the level of the whole file, so a heavier one leaves the crash itself quieter.
Signal BigCrash(Synth& s)
{
    constexpr double kThump = 0.5;
    const Signal crash =
        Strike(s, s.Metal({.lowHz = 280, .highHz = 14000, .count = 240, .widthHz = 7, .bed = 0.1}), 1.0, 0.55);
    return crash + kThump * s.Noise(Band(50, 140)) * Held(s, 0.22);
}

// Nearly a gong.
Signal DeepCrash(Synth& s)
{
    return Strike(s, s.Metal({.lowHz = 100, .highHz = 3200, .count = 110, .widthHz = 2.5, .bed = 0.03}) * Tilt(-1.5),
                  1.2, 0.3);
}

// White noise through a falling filter.
Signal WhiteSweep(Synth& s)
{
    return s.SweptBand(s.Noise(Tilt(-2.5) * Band(60, 20000)), 120.0 + 14000.0 * s.Decay(0.5), 2.5) * s.Decay(1.3);
}

// A bright crash, choked by hand after half a second.
Signal TightCrash(Synth& s)
{
    const Signal choke = 0.54 - 0.46 * std::tanh(14.0 * (s.Time() - 0.55));
    return Strike(s, s.Metal({.lowHz = 1300, .highHz = 13000, .count = 70, .widthHz = 6, .bed = 0.06}), 0.7, 0.5) *
           choke;
}

// A splash cymbal.
Signal ShortCrash(Synth& s)
{
    constexpr double kLostUnderTheFade = 0.23; // 2 dB
    return Strike(
        s, s.Metal({.lowHz = 750, .highHz = 12000, .count = 55, .widthHz = 14, .bed = 0.09}) * Bell(4200, 0.6, 6), 0.33,
        0.24, kLostUnderTheFade);
}

// A firework: dense crackle that thins out to single sparks.
Signal CrackleBurst(Synth& s)
{
    const Signal dense = s.Filter(s.Clicks(1800), Band(400, 9000)) * s.Decay(0.3);
    const Signal sparks = s.Filter(s.Clicks(70), Band(900, 7000)) * s.Decay(1.1);
    return std::tanh(0.35 * (dense + 0.4 * sparks));
}

// A crash at the far end of a hall, whose reverberation blooms behind it.
Signal HallCrash(Synth& s)
{
    const Spectrum cymbal = s.Metal({.lowHz = 420, .highHz = 11000, .count = 130, .widthHz = 6, .bed = 0.08});
    const Signal direct = Strike(s, cymbal, 0.3, 0.2);
    const Signal hall = Strike(s, cymbal * Band(200, 4500), 1.7, 0.8) * (1.0 - s.Decay(0.25));
    return direct + 0.8 * hall;
}

// A mallet roll that grows brighter as it rises, then is let go.
Signal LongSwell(Synth& s)
{
    const Spectrum cymbal = s.Metal({.lowHz = 330, .highHz = 13000, .count = 150, .widthHz = 5, .bed = 0.07});
    const Signal swell = 0.15 + std::exp(-std::abs(s.Time() - 1.9) / 0.8);
    const Signal dark = s.Noise(cymbal * Band(200, 1800));
    return swell * (0.6 * dark + swell * s.Noise(cymbal * Band(2500, 18000)));
}

// A crash through a flanger.
Signal PhasedCrash(Synth& s)
{
    const Signal delay = 0.0005 * std::pow(2.0, 1.5 * s.Cycle(3));
    const Signal crash = s.Noise(s.Metal({.lowHz = 500, .highHz = 14000, .count = 140, .widthHz = 14, .bed = 0.25}));
    return s.Comb(s.Comb(crash, delay), delay) * s.Decay(0.85);
}

} // namespace

Recipe RecipeFor(std::uint32_t table)
{
    static constexpr std::array kRecipes = {Compress,        HighCrash, Particles, Static,     HiHatSizzle, Filtered,
                                            ElectronicCrash, Dust,      Crunch,    Nature,     Drive,       LowCrash,
                                            HiHatBody,       Air,       Ride,      Jet,        Snare,       Bees,
                                            China,           Crystal,   Amp,       Harsh,      Warble,      RideWash,
                                            HissCrash,       BigCrash,  DeepCrash, WhiteSweep, TightCrash,  ShortCrash,
                                            CrackleBurst,    HallCrash, LongSwell, PhasedCrash};
    static_assert(kRecipes.size() == DSP::Fractavo::NoiseTable::Count);
    return kRecipes.at(table);
}

} // namespace Samples
