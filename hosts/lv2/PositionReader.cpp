#include "lv2/PositionReader.h"

#include <lv2/atom/util.h>
#include <lv2/time/time.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <utility>

namespace Host::LV2
{
namespace
{

/// A bar and beat beyond these lie beyond any song, and are left out.
constexpr double kFarthestBar = 1e9, kLargestMetre = 64.0;

/// The ticks of a host whose beats have not yet told them may be as coarse as this, in quarters.
constexpr double kUntoldTickQuarters = 1.0 / 384.0;

/// Bars hold whole sixteenth notes, so bars in other metres before the present one shift it by whole sixteenths.
constexpr double kBarStepQuarters = 0.25;

/// The whole number of bar steps nearest to `quarters`, in quarters.
double NearestBarSteps(double quarters)
{
    return std::round(quarters / kBarStepQuarters) * kBarStepQuarters;
}

} // namespace

PositionReader::PositionReader(const LV2_URID_Map& map)
{
    const auto uri = [&](const char* text) { return map.map(map.handle, text); };
    m_uris = {.object = uri(LV2_ATOM__Object),
              .blank = uri(LV2_ATOM__Blank),
              .intType = uri(LV2_ATOM__Int),
              .longType = uri(LV2_ATOM__Long),
              .floatType = uri(LV2_ATOM__Float),
              .doubleType = uri(LV2_ATOM__Double),
              .position = uri(LV2_TIME__Position),
              .speed = uri(LV2_TIME__speed),
              .frame = uri(LV2_TIME__frame),
              .bar = uri(LV2_TIME__bar),
              .barBeat = uri(LV2_TIME__barBeat),
              .beatsPerBar = uri(LV2_TIME__beatsPerBar),
              .beatUnit = uri(LV2_TIME__beatUnit),
              .beatsPerMinute = uri(LV2_TIME__beatsPerMinute)};
}

bool PositionReader::IsPosition(const LV2_Atom& atom) const
{
    return (atom.type == m_uris.object || atom.type == m_uris.blank) &&
           reinterpret_cast<const LV2_Atom_Object&>(atom).body.otype == m_uris.position;
}

void PositionReader::Apply(const LV2_Atom& position, Transport& transport)
{
    const bool wasRolling = transport.IsRolling();
    const double beatsPerBar = m_beatsPerBar, beatUnit = m_beatUnit, framesPerQuarter = transport.FramesPerQuarter();
    const double tempoBefore = transport.Tempo();
    const Seen last = m_last;
    bool tempoOrMetreChanged = ApplyTempoAndMetre(position, transport);
    // A new tempo may be the session's first one again, after a locate to before a tempo change.
    const Anchor before = tempoOrMetreChanged ? std::exchange(m_anchor, SessionStart()) : m_anchor;
    const double barQuartersBefore = beatsPerBar * 4.0 / beatUnit;
    if (const auto speed = Number(position, m_uris.speed))
        transport.SetRolling(*speed > 0.0);
    // The frame alone says nothing about the beat once the tempo has changed, so it is only the last resort.
    const auto bar = Number(position, m_uris.bar);
    const auto barBeat = Number(position, m_uris.barBeat);
    const auto frame = Number(position, m_uris.frame);
    if (bar && barBeat && std::abs(*bar) < kFarthestBar && std::abs(*barBeat) <= kLargestMetre)
    {
        // Counted as if the new metre had held since the start, the bars so far are shorter or longer by as much.
        const double barQuarters = m_beatsPerBar * QuartersPerBeat();
        // Where a roll through a change of metre was heading, counted in the new metre: a bar and beat that stand for
        // several places are read as the one nearest to it, since the song's start no longer maps the frames.
        std::optional<double> carried;
        if (frame && tempoOrMetreChanged && wasRolling && transport.IsRolling() && last.valid && *frame > last.frame)
            carried =
                last.quarters + (*frame - last.frame) / framesPerQuarter - *bar * (barQuartersBefore - barQuarters);
        const bool steadyRoll = wasRolling && transport.IsRolling() && !tempoOrMetreChanged;
        const double shift = *bar * (barQuartersBefore - barQuarters);
        // A change of tempo on a beat that the roll passed through, read the present way, explains the host's beat.
        // A change of metre alone may change the way: the two kinds of host send the same fields in some metres.
        const bool metreKept = beatsPerBar == m_beatsPerBar && beatUnit == m_beatUnit;
        bool explained = false;
        if (const auto present =
                carried && metreKept && before.exact ? QuartersAt(m_reading, *bar, *barBeat, *carried) : std::nullopt)
            explained =
                ThroughChange(before, framesPerQuarter, last.frame, *frame, *present + shift, transport).count > 0;
        if (ChooseReading({.frame = frame,
                           .bar = *bar,
                           .barBeat = *barBeat,
                           .steady = steadyRoll,
                           .expected = carried,
                           .throughChange = explained,
                           .tempoBefore = tempoBefore},
                          transport))
        {
            tempoOrMetreChanged = true;
            m_anchor = SessionStart();
            m_hostSpread = {};
        }
        const double expected = carried ? *carried
                                : frame ? m_anchor.quarters + (*frame - m_anchor.frame) / transport.FramesPerQuarter()
                                        : -transport.FramesUntilQuarter(0.0) / transport.FramesPerQuarter();
        const double quarters = QuartersAt(m_reading, *bar, *barBeat, expected)
                                    .value_or((*bar * m_beatsPerBar + *barBeat) * QuartersPerBeat());
        if (frame)
            m_last = {.frame = *frame, .quarters = quarters, .valid = true};
        const bool steady = wasRolling && transport.IsRolling() && !tempoOrMetreChanged;
        if (!steady)
            m_alternativeCount = 0;
        if (tempoOrMetreChanged)
        {
            if (frame && wasRolling && transport.IsRolling() && before.exact && last.valid)
            {
                const Changes changes =
                    ThroughChange(before, framesPerQuarter, last.frame, *frame, quarters + shift, transport);
                for (size_t index = 0; index < changes.count; ++index)
                {
                    const Anchor through{.frame = *frame, .quarters = changes.quarters[index] - shift, .exact = true};
                    if (index == 0)
                        m_anchor = through;
                    else
                        m_alternatives[m_alternativeCount++] = through;
                }
            }
        }
        if (frame)
            ApplyFrameAndBeat(*frame, quarters, steady, UntoldBehind(*barBeat), transport);
        else
            ApplyBarAndBeat(quarters, steady, transport);
    }
    else if (frame)
        transport.LocateToFrame(*frame);
}

PositionReader::Changes PositionReader::ThroughChange(const Anchor& before, double framesPerQuarterBefore,
                                                      double lastFrame, double frame, double quarters,
                                                      const Transport& transport) const
{
    const double lastQuarters = before.quarters + (lastFrame - before.frame) / framesPerQuarterBefore;
    const double carried = lastQuarters + (frame - lastFrame) / framesPerQuarterBefore;
    const auto changedAt = [&](double changeQuarters) {
        const double changeFrame = lastFrame + (changeQuarters - lastQuarters) * framesPerQuarterBefore;
        return changeQuarters + (frame - changeFrame) / transport.FramesPerQuarter();
    };

    // The change came on a beat since the last position, as hosts place them, or at this frame: those that the host's
    // beat agrees with, as far as its beats have lain from the exact mapping before, the beats nearest first and this
    // frame after them, since a host's ticks may be too coarse to tell a beat a little before it from this frame.
    // Without one, the host's beat is all there is to go by. A host that sends positions only where something changed
    // may have sent its last one when the roll started, many minutes before; the bound only keeps a position beyond any
    // song from holding up the block.
    constexpr int kMostBeats = 1 << 16;
    Changes through;
    const double rounding = std::max(RoundingQuarters(), FrameRoundingQuarters()), tick = TickQuarters();
    const auto agrees = [&](double candidate) {
        const double difference = quarters - candidate;
        Anchor agreeing;
        agreeing.Observe(difference);
        return std::abs(difference) <= rounding && agreeing.FitsHost(m_hostSpread, tick);
    };
    const auto consider = [&](double candidate) {
        if (!agrees(candidate))
            return;
        const double difference = quarters - candidate;
        const auto farther = [&](double other) { return std::abs(quarters - other) > std::abs(difference); };
        const auto end = through.quarters.begin() + static_cast<std::ptrdiff_t>(through.count);
        const auto at = std::find_if(through.quarters.begin(), end, farther);
        if (at == through.quarters.end())
            return;
        std::move_backward(at, end - (through.count == Changes::kMost ? 1 : 0),
                           end + (through.count == Changes::kMost ? 0 : 1));
        *at = candidate;
        through.count = std::min(through.count + 1, Changes::kMost);
    };
    const double beat = QuartersPerBeat();
    double onBeat = (std::floor(lastQuarters / beat) + 1.0) * beat;
    for (int k = 0; k < kMostBeats && onBeat < carried; ++k, onBeat += beat)
        consider(changedAt(onBeat));
    if (through.count < Changes::kMost && agrees(carried))
        through.quarters[through.count++] = carried;
    return through;
}

void PositionReader::TellChangesApart(double frame, double quarters, double framesPerQuarter)
{
    const double tick = TickQuarters();
    const auto observe = [&](Anchor& anchor) {
        anchor.Observe(quarters - (anchor.quarters + (frame - anchor.frame) / framesPerQuarter));
        return anchor.FitsHost(m_hostSpread, tick);
    };
    // Each mapping observes the beat, and those that still fit keep their order.
    size_t kept = 0;
    for (size_t index = 0; index < m_alternativeCount; ++index)
    {
        if (observe(m_alternatives[index]))
            m_alternatives[kept++] = m_alternatives[index];
    }
    m_alternativeCount = kept;
    if (!observe(m_anchor) && m_alternativeCount > 0)
    {
        m_anchor = m_alternatives[0];
        std::move(m_alternatives.begin() + 1, m_alternatives.begin() + m_alternativeCount, m_alternatives.begin());
        --m_alternativeCount;
    }
}

std::optional<double> PositionReader::QuartersAt(const Reading& reading, double bar, double barBeat,
                                                 double expected) const
{
    const double beat = QuartersPerBeat();
    if (!reading.partInQuarters)
        return (bar * m_beatsPerBar + barBeat) * beat;
    if (beat > 1.0)
        return QuartersInLongBeats(bar, barBeat, expected);
    // A part counted in quarters lasts less than the beat.
    const double wholeBeats = std::floor(barBeat);
    const double part = barBeat - wholeBeats;
    if (part > beat + RoundingQuarters())
        return std::nullopt;
    return (bar * m_beatsPerBar + wholeBeats) * beat + part;
}

double PositionReader::QuartersInLongBeats(double bar, double barBeat, double expected) const
{
    // The host adds the part of a beat, counted in quarters, to the whole beats, as it does where a beat is shorter
    // than a quarter. Where a beat is longer, that sum can pass the bar's last beat, and the host then counts it into
    // the next bar, so that one bar and beat stand for several places: the one nearest to where the frames lead is
    // taken. A beat that fits none of them is read as the fraction of a beat that it stands for.
    const double beat = QuartersPerBeat(), barQuarters = m_beatsPerBar * beat;
    std::optional<double> nearest;
    for (int wrapped = 0; wrapped <= 1; ++wrapped)
    {
        const double counted = barBeat + wrapped * m_beatsPerBar;
        for (double wholeBeats = 0.0; wholeBeats < m_beatsPerBar; ++wholeBeats)
        {
            const double part = counted - wholeBeats;
            const double candidate = (bar - wrapped) * barQuarters + wholeBeats * beat + part;
            if (part >= -RoundingQuarters() && part < beat &&
                (!nearest || std::abs(candidate - expected) < std::abs(*nearest - expected)))
                nearest = candidate;
        }
    }
    return nearest.value_or((bar * m_beatsPerBar + barBeat) * beat);
}

bool PositionReader::BarsBeforeCanLast(double quarters, double fromStart, double rounding) const
{
    // Counted as if the present metre had held, the bar that the beat lies in follows as many bars, in whatever metres
    // they were: each of them lasted at least a bar step and at most the longest bar that a metre can hold.
    constexpr double kLongestBarQuarters = kLargestMetre * 4.0;
    const double barQuarters = m_beatsPerBar * QuartersPerBeat();
    const double bars = std::floor((quarters + rounding) / barQuarters);
    const double lasted = fromStart - (quarters - bars * barQuarters);
    return lasted >= bars * kBarStepQuarters - rounding && lasted <= bars * kLongestBarQuarters + rounding;
}

bool PositionReader::ChooseReading(const Sent& sent, Transport& transport)
{
    const double framesPerMinute = transport.FramesPerQuarter() * transport.Tempo();
    const auto tempoOf = [&](const Reading& reading) { return m_beatsPerMinute * 4.0 / TempoUnit(reading); };
    const auto frame = sent.frame;
    if (!sent.steady || !frame || !m_rollStart.valid || *frame <= m_rollStart.frame)
        m_rollStart = {};

    // Under each reading: the host's beat here, and how far it lies from where the song's start (a tempo and metre
    // that held since) and the start of the roll put it, in units of the host's rounding.
    std::array<std::optional<double>, kReadingCount> quarters;
    // The song's start also holds, a whole number of bar steps away, where only the metre changed since.
    std::array<double, kReadingCount> offSongStart, offRollStart, offBarsBefore;
    offSongStart.fill(INFINITY);
    offRollStart.fill(INFINITY);
    offBarsBefore.fill(INFINITY);
    for (size_t index = 0; index < kReadingCount; ++index)
    {
        const Reading& reading = kReadings[index];
        const double framesPerQuarter = framesPerMinute / tempoOf(reading);
        const double fromStart = frame ? *frame / framesPerQuarter : 0.0;
        std::optional<double> rolled;
        if (const auto& start = m_rollStart.quarters[index]; m_rollStart.valid && start)
            rolled = *start + (*frame - m_rollStart.frame) / framesPerQuarter;
        quarters[index] =
            QuartersAt(reading, sent.bar, sent.barBeat, rolled.value_or(sent.expected.value_or(fromStart)));
        if (!quarters[index] || !frame)
            continue;
        m_hostTicks[index].Observe(*quarters[index]);
        // Until the beats have told the host's ticks, they may be as coarse as those of the hosts that cut the beat,
        // so a beat may lie up to such a tick behind. A beat cut down by one is no reason to change the music's pace,
        // which may count it on either side.
        const bool keepsPace = tempoOf(reading) == tempoOf(m_reading);
        const CutRounding rounding =
            CutRoundingOf(index, keepsPace ? UntoldTicks::EitherSide : UntoldBehind(sent.barBeat));
        const double offset = *quarters[index] - fromStart;
        offSongStart[index] = rounding.Steps(offset);
        if (BarsBeforeCanLast(*quarters[index], fromStart, rounding.behind))
            offBarsBefore[index] = rounding.Steps(offset - NearestBarSteps(offset));
        // Both ends of a roll are rounded.
        if (rolled)
            offRollStart[index] = std::abs(*quarters[index] - *rolled) / (2.0 * rounding.ahead);
    }
    const auto within = [](const std::array<double, kReadingCount>& off, double limit) {
        std::array<bool, kReadingCount> agrees{};
        std::ranges::transform(off, agrees.begin(), [&](double steps) { return steps <= limit; });
        return agrees;
    };
    const auto any = [](const std::array<bool, kReadingCount>& agrees) {
        return std::ranges::find(agrees, true) != agrees.end();
    };
    const size_t present = PresentReading();
    const bool rollAgrees = any(within(offRollStart, 1.0));
    if (frame && m_rollStart.valid && !rollAgrees)
        m_rollStart = {}; // a jump: the roll starts again here
    if (frame && !m_rollStart.valid)
        m_rollStart = {.frame = *frame, .quarters = quarters, .valid = true};

    // The present reading stays until it is plainly wrong: a host whose frames start a little away from the music lies
    // off the song's start by a few of its rounding steps, where a note value half or twice as long as the right one
    // may lie within them.
    constexpr double kPlainlyOff = 2.0;
    if (quarters[present] &&
        (sent.throughChange || offSongStart[present] <= kPlainlyOff || offRollStart[present] <= 1.0))
        return false;
    std::array<bool, kReadingCount> candidates = within(offSongStart, 1.0);
    if (!any(candidates))
        candidates = within(offRollStart, 1.0);
    // Without a tempo that held since the song's start or a roll to go by, a few bar steps may pass for the difference
    // that another reading makes, and at worst nothing tells the readings apart but whether the bar and beat can stand
    // for a place: then even the present reading gives way to one that keeps the music's pace.
    const bool weak = !any(candidates);
    if (weak)
        candidates = within(offBarsBefore, 1.0);
    if (!any(candidates))
        std::ranges::transform(quarters, candidates.begin(), [](const auto& value) { return value.has_value(); });
    // Among several, a reading that keeps the music's pace is taken over one that would change it: a change of metre
    // alone keeps it. A host whose tempo followed the beat into a new metre counts the metre's beats, rather than a
    // note value of its own that changed with the metre.
    std::array<bool, kReadingCount> keeping = candidates;
    for (size_t index = 0; index < kReadingCount; ++index)
        keeping[index] = keeping[index] && tempoOf(kReadings[index]) == sent.tempoBefore;
    if (!keeping[present] && keeping[kInBeats])
        keeping = {}, keeping[kInBeats] = true;
    if ((weak || !candidates[present]) && any(keeping))
        candidates = keeping;
    if (candidates[present])
        return false;
    auto chosen = static_cast<size_t>(std::ranges::find(candidates, true) - candidates.begin());
    if (chosen == kReadingCount)
        return false;
    // Bar steps are all that tells them apart there, and the nearest to a whole number of them fits best.
    for (size_t index = chosen + 1; weak && index < kReadingCount; ++index)
    {
        if (candidates[index] && offBarsBefore[index] < offBarsBefore[chosen])
            chosen = index;
    }
    m_reading = kReadings[chosen];
    transport.SetTempo(tempoOf(m_reading));
    return true;
}

PositionReader::CutRounding PositionReader::CutRoundingOf(size_t reading, UntoldTicks untold) const
{
    const double rounding = FrameRoundingQuarters(reading);
    const double cut = m_hostTicks[reading].Told() || untold == UntoldTicks::Neither
                           ? rounding
                           : std::max(rounding, kUntoldTickQuarters);
    return {.behind = cut, .ahead = untold == UntoldTicks::EitherSide ? cut : rounding};
}

bool PositionReader::ApplyTempoAndMetre(const LV2_Atom& position, Transport& transport)
{
    // What lies outside these is no metre or tempo that music is played in, and is left out.
    constexpr double kFastestTempo = 10000.0;
    bool changed = false;
    const auto updateIfWithin = [&](double& value, LV2_URID key, double least, double greatest) {
        if (const auto number = Number(position, key);
            number && *number >= least && *number <= greatest && *number != value)
        {
            value = *number;
            changed = true;
        }
    };
    updateIfWithin(m_beatsPerMinute, m_uris.beatsPerMinute, 1.0 / kFastestTempo, kFastestTempo);
    updateIfWithin(m_beatsPerBar, m_uris.beatsPerBar, 1.0 / kLargestMetre, kLargestMetre);
    updateIfWithin(m_beatUnit, m_uris.beatUnit, 1.0, kLargestMetre);

    transport.SetTempo(m_beatsPerMinute * 4.0 / TempoUnit());
    transport.SetMetre(m_beatsPerBar, m_beatUnit);
    return changed;
}

void PositionReader::ApplyBarAndBeat(double quarters, bool steady, Transport& transport) const
{
    if (steady && std::abs(transport.FramesUntilQuarter(quarters)) <= RoundingQuarters() * transport.FramesPerQuarter())
        return;
    transport.LocateToQuarter(quarters);
}

// An estimate begun from one rounded beat, as where a roll starts after a change of tempo that it did not play, lies up
// to half a tick off the music: several samples, enough for a note on a line to miss it. The host's later beats narrow
// it down, and the music follows once the narrowing tells a place a part of a sample away. Smaller steps would move
// the music for nothing that the grid can tell.
// One begun on a bar line, where a host's beat is exact, is not moved by the narrowing while it lies within the host's
// rounding, as a steady roll is not otherwise.
void PositionReader::FollowEstimate(double quarters, bool steady, bool fromBarLine, Transport& transport) const
{
    constexpr double kLeastStepFrames = 1.0 / 32.0;
    if (fromBarLine)
        ApplyBarAndBeat(quarters, steady, transport);
    else if (!steady || std::abs(transport.FramesUntilQuarter(quarters)) >= kLeastStepFrames)
        transport.LocateToQuarter(quarters);
}

void PositionReader::ApplyFrameAndBeat(double frame, double quarters, bool steady, UntoldTicks untold,
                                       Transport& transport)
{
    const double framesPerQuarter = transport.FramesPerQuarter();
    if (steady && m_alternativeCount > 0 && m_anchor.exact)
        TellChangesApart(frame, quarters, framesPerQuarter);
    const double mapped = m_anchor.quarters + (frame - m_anchor.frame) / framesPerQuarter;
    const double difference = quarters - mapped;
    const double rounding = FrameRoundingQuarters();
    // A tempo that held since the song's start through changes of metre maps the frames exactly, as if the present
    // metre had held, a whole number of bar steps away.
    const double fromStart = frame / framesPerQuarter;
    const double barSteps = NearestBarSteps(quarters - fromStart);
    // An estimate begun before the host's ticks were known may have found that mapping wanting only because the host's
    // beat lay a tick behind it. Once they are known, the estimate gives way to it where every beat since agrees.
    if (!m_anchor.exact && rounding > m_anchor.rounding)
    {
        m_anchor.rounding = rounding;
        const double estimateOff = m_anchor.quarters - m_anchor.frame / framesPerQuarter - barSteps;
        if (std::abs(difference + estimateOff) <= rounding && m_anchor.least + estimateOff >= -rounding &&
            m_anchor.greatest + estimateOff <= rounding)
        {
            m_anchor = {.frame = 0.0, .quarters = barSteps, .exact = true};
            transport.LocateToQuarter(barSteps + fromStart);
            return;
        }
    }
    if (std::abs(difference - m_anchor.Correction()) <= rounding)
    {
        m_anchor.Observe(difference);
        if (m_anchor.exact && m_alternativeCount == 0)
            m_hostSpread.Observe(difference);
        if (m_anchor.exact)
            transport.LocateToQuarter(mapped);
        else
            FollowEstimate(mapped + m_anchor.Correction(), steady, m_anchor.fromBarLine, transport);
        return;
    }
    if (std::abs(quarters - fromStart - barSteps) <= rounding)
    {
        m_anchor = {.frame = 0.0, .quarters = barSteps, .exact = true};
        transport.LocateToQuarter(barSteps + fromStart);
        return;
    }
    // Until the beats have told the host's ticks, a beat up to a coarse tick behind the exact mapping may be one that
    // the host cut down, or one whose frames count from a little elsewhere. The mapping is kept as if it were cut,
    // since a roll from mid-song may play a note before the next position, and that beat is kept to go on from.
    if (const CutRounding cut = CutRoundingOf(PresentReading(), untold); cut.behind > rounding)
    {
        const bool alongExact = m_anchor.exact && cut.Steps(difference) <= 1.0;
        if (alongExact || cut.Steps(quarters - fromStart - barSteps) <= 1.0)
        {
            if (!alongExact)
                m_anchor = {.frame = 0.0, .quarters = barSteps, .exact = true};
            m_rollStart.keptAsCut = true;
            transport.LocateToQuarter(m_anchor.quarters + (frame - m_anchor.frame) / framesPerQuarter);
            return;
        }
    }
    // A later position showed ticks finer than that: the host's frames count from elsewhere, and the music goes on
    // from the host's beat where the roll started, as it would have without the host's ticks in doubt.
    if (const auto& start = m_rollStart.quarters[PresentReading()]; m_rollStart.keptAsCut && start)
    {
        m_rollStart.keptAsCut = false;
        const double fromRollStart = *start + (frame - m_rollStart.frame) / framesPerQuarter;
        if (std::abs(quarters - fromRollStart) <= rounding)
        {
            m_anchor = {.frame = m_rollStart.frame, .quarters = *start, .rounding = rounding};
            m_anchor.Observe(quarters - fromRollStart);
            transport.LocateToQuarter(fromRollStart);
            return;
        }
    }
    // Frames that follow no steady mapping may still belong to a host whose beat rolls on as carried here.
    ApplyBarAndBeat(quarters, steady, transport);
    m_anchor = Anchor{.frame = frame,
                      .quarters = -transport.FramesUntilQuarter(0.0) / framesPerQuarter,
                      .rounding = rounding,
                      .fromBarLine = untold == UntoldTicks::Neither};
}

void PositionReader::HostTicks::Observe(double quarters)
{
    ++m_beats;
    for (size_t count = 0; count < kTicksPerQuarter.size(); ++count)
    {
        const double ticks = quarters * kTicksPerQuarter[count];
        if (std::abs(ticks - std::round(ticks)) > kFloatTicks)
            m_fitting &= ~(1u << count);
    }
}

double PositionReader::HostTicks::Quarters() const
{
    if (m_fitting == 0)
        return 0.0;
    // Beats that have all lain on the coarsest ticks, one after the other, come from a host that cuts its beat
    // coarsely: one or two may do so by chance.
    constexpr uint32_t kBeatsThatTell = 3;
    if (m_fitting == kAllCounts)
        return m_beats >= kBeatsThatTell ? (1.0 + kFloatTicks) * kUntoldTickQuarters : 0.0;
    // A beat cut down to the tick before it lies up to a whole tick behind, and its float a little further.
    return (1.0 + kFloatTicks) / kTicksPerQuarter[std::countr_zero(m_fitting)];
}

void PositionReader::Anchor::Observe(double difference)
{
    least = std::min(least, difference);
    greatest = std::max(greatest, difference);
}

std::optional<double> PositionReader::Number(const LV2_Atom& position, LV2_URID key) const
{
    const LV2_Atom* pValue = nullptr;
    lv2_atom_object_get(reinterpret_cast<const LV2_Atom_Object*>(&position), key, &pValue, 0);
    if (!pValue)
        return std::nullopt;

    double number = NAN;
    if (pValue->type == m_uris.intType)
        number = reinterpret_cast<const LV2_Atom_Int*>(pValue)->body;
    else if (pValue->type == m_uris.longType)
        number = static_cast<double>(reinterpret_cast<const LV2_Atom_Long*>(pValue)->body);
    else if (pValue->type == m_uris.floatType)
        number = reinterpret_cast<const LV2_Atom_Float*>(pValue)->body;
    else if (pValue->type == m_uris.doubleType)
        number = reinterpret_cast<const LV2_Atom_Double*>(pValue)->body;
    return std::isfinite(number) ? std::optional(number) : std::nullopt;
}

} // namespace Host::LV2
