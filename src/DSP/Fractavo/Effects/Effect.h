#pragma once

#include "DSP/Element/ElementDispatcher.h"
#include "DSP/Fractavo/Effects/Sweep.h"
#include "DSP/Fractavo/Gesture/Parameters.h"
#include "DSP/Fractavo/Gesture/ProgressMaster.h"

#include <array>

namespace DSP::Fractavo
{

/// The most frames that an effect takes in one call, as when it runs outside the engine. The engine gives it one
/// segment, which is at most a chunk (kMaxChunkFrames).
inline constexpr std::uint32_t kMaxEffectFrames = 4096;

inline constexpr ParamRange<float> kAlphaRange = {-20.0f, 20.0f};
inline constexpr ParamRange<float> kUnitRange = {0.0f, 1.0f};

/// The three float parameters of a Sweep, which have consecutive indexes.
struct SweepParams
{
    std::uint32_t startIndex = SweepParam::Start;
    std::array<const char*, SweepParam::FloatCount> names;
    ParamRange<float> range = kUnitRange;
    float start = 0.0f;
    float end = 0.0f;
};

/// The base of a gesture's effects, with T the effect itself.
///
/// An effect is not run through Element::Process. Its owner calls T's own Process on the audio thread, with one
/// segment of one of the element's channels, and as a rule only while IsActive. Its format is its parent's, for life.
template <class T>
class Effect : public ElementDispatcher<T>
{
public:
    /// The audio side of bool parameter 0.
    bool IsActive() const { return m_switches[kActiveParam]; }

protected:
    using Base = ElementDispatcher<T>;
    template <class V>
    using Hook = typename Base::template Hook<V>;

    enum class Default
    {
        Off,
        On
    };

    using Base::Base;

    bool IsOn(std::uint32_t index) const { return m_switches[index]; }

    /// Most switches are the editor's locks, which a gesture stores but no processing reads.
    void AddSwitch(std::uint32_t index, const char* name, Default state = Default::Off,
                   Hook<bool> afterChange = nullptr)
    {
        this->AddBoolParam({.index = index,
                            .name = name,
                            .defaultValue = state == Default::On,
                            .member = &m_switches.at(index),
                            .afterChange = afterChange});
    }

    void AddSweep(Sweep& sweep, const SweepParams& params, Hook<float> afterChange = nullptr)
    {
        const auto add = [&](std::uint32_t part, float& member, ParamRange<float> range, float defaultValue) {
            this->AddFloatParam({.index = params.startIndex + part,
                                 .name = params.names[part],
                                 .range = range,
                                 .defaultValue = defaultValue,
                                 .member = &member,
                                 .afterChange = afterChange});
        };
        add(SweepParam::Start, sweep.start, params.range, params.start);
        add(SweepParam::End, sweep.end, params.range, params.end);
        add(SweepParam::Alpha, sweep.alpha, kAlphaRange, 0.0f);
    }

private:
    static constexpr std::size_t kMaxSwitches = PositionParam::BoolCount;

    std::array<bool, kMaxSwitches> m_switches{};
};

} // namespace DSP::Fractavo
