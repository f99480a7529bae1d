#pragma once

#include "DSP/Fractavo/Effects/SegmentRamp.h"

#include <array>
#include <cstdint>

namespace DSP::Fractavo
{

/// One channel of a second-order filter after Bristow-Johnson's cookbook, in direct form I and double precision.
/// Its coefficients glide sample by sample from one segment's end to the next, so that sweeps do not step.
class Biquad
{
public:
    enum class Shape
    {
        Lowpass,
        Highpass,
        Bandpass ///< with a gain of 1 at its centre
    };

    struct Settings
    {
        double cutoff = 0.0; ///< Hz; limited to just below half the sample rate
        double q = 0.0;      ///< at least 0.1 is used
    };

    class Designs;

    Biquad(Shape shape, double sampleRate);

    /// `settingsAt(offset)` gives the Settings that many samples after the start of the call. `designs` is shared by
    /// the channels of one filter, which are of one shape and one sample rate. A segment that comes in several calls
    /// glides as it would in one.
    template <class SettingsAt>
    void Process(float* buffer, std::uint32_t frames, SettingsAt settingsAt, Designs& designs, SegmentPlace place = {})
    {
        if (place.Begins())
            BeginGlide(place.LengthWith(frames), settingsAt, designs);
        Glide(buffer, frames, place.done);
    }

    /// The same as Process over so many frames of silence, while it Rests: only the coefficients move on.
    template <class SettingsAt>
    void PassSilence(std::uint32_t frames, SettingsAt settingsAt, Designs& designs, SegmentPlace place = {})
    {
        if (place.Begins())
            BeginGlide(place.LengthWith(frames), settingsAt, designs);
        MoveOn(place.done + frames);
    }

    /// The next segment starts from silence, and from its own settings instead of stale ones.
    void Reset();

    /// Its memory, as if all it has filtered had been `factor` times as loud.
    void ScaleMemory(double factor);

    /// Whether its memory is empty, so that silence passes through it unchanged.
    bool Rests() const { return m_memory == Memory{}; }

private:
    static constexpr std::uint32_t kRunFrames = 32;

    struct Coefficients
    {
        double b0 = 0.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    struct Memory
    {
        bool operator==(const Memory&) const = default;

        double x1 = 0.0, x2 = 0.0, y1 = 0.0, y2 = 0.0;
    };

    /// How a design's b2 stands to its b0: the same in the low-pass and the high-pass, where both are a share of b1
    /// (half of it, or minus half); the opposite in the band-pass, whose b1 is always 0.
    enum class Ends
    {
        Opposite,
        Even
    };

    /// From the coefficients of one segment's end to the next, over the frames of the segment.
    struct CoefficientGlide
    {
        Coefficients from;
        Coefficients to;
        SegmentRamp ramp;
        Ends ends;
        double evenShare; ///< b0 over b1, where the ends are even: 0.5 or -0.5
    };

    /// Filters a run of at most kRunFrames, `start` frames into the segment, short enough to stay in the cache.
    /// `memory` is the filter's as the run starts, and as it ends.
    static void FilterRun(float* samples, std::uint32_t start, std::uint32_t frames, const CoefficientGlide& glide,
                          Memory& memory);
    static void FilterFrames(float* samples, std::uint32_t start, std::uint32_t frames, const CoefficientGlide& glide,
                             Ends ends, Memory& memory);

    Coefficients Design(const Settings& settings, Designs& designs) const;
    Coefficients Design(const Settings& settings) const;
    void UpdateCoefficients(const Settings& settings, Designs& designs);

    /// From where the coefficients stand to those of the segment's end, `length` samples on.
    template <class SettingsAt>
    void BeginGlide(std::uint32_t length, SettingsAt settingsAt, Designs& designs)
    {
        if (m_bRecompute)
            UpdateCoefficients(settingsAt(0), designs);
        m_glide = {.from = m_coefficients,
                   .to = Design(settingsAt(length), designs),
                   .ramp = SegmentRamp(length),
                   .ends = m_shape == Shape::Bandpass ? Ends::Opposite : Ends::Even,
                   .evenShare = m_shape == Shape::Lowpass ? 0.5 : -0.5};
        m_glideLength = length;
    }

    /// `done` samples into the segment.
    void Glide(float* buffer, std::uint32_t frames, std::uint32_t done);
    /// The coefficients stand where the glide is after `reached` samples of the segment: mostly at its end.
    void MoveOn(std::uint32_t reached)
    {
        if (reached >= m_glideLength)
            m_coefficients = m_glide.to;
        else
            MoveWithin(reached);
    }
    void MoveWithin(std::uint32_t reached);

    Shape m_shape;
    double m_radiansPerHz;
    double m_maxCutoff;
    Coefficients m_coefficients; ///< as of the last sample filtered
    CoefficientGlide m_glide = {.ramp = SegmentRamp(0), .ends = Ends::Even, .evenShare = 0.5};
    std::uint32_t m_glideLength = 0;
    Memory m_memory;
    bool m_bRecompute = true;
};

/// The coefficients that a filter designed last, and the settings that they come from. The channels of a filter mostly
/// follow one progress to the same settings at the end of a segment, and the later ones then need not design them
/// again. Audio thread.
class Biquad::Designs
{
    friend class Biquad;

    bool m_bKnown = false;
    Settings m_settings;
    Coefficients m_coefficients;
};

} // namespace DSP::Fractavo
