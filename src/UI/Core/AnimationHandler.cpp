#include "UI/Core/AnimationHandler.h"

#include "UI/Core/Frame.h"
#include "UI/Core/TickTime.h"
#include "UI/Widgets/MultiText.h"
#include "UI/Widgets/Text.h"
#include "Util/Object/ObjectInvokeImpl.h"
#include "Util/Object/ScopeExit.h"
#include "Util/Text/Unicode.h"

#include <cmath>

namespace UI
{

namespace
{

int Interpolate(int from, int to, float fProgress)
{
    return static_cast<int>(std::lround(static_cast<float>(from) + static_cast<float>(to - from) * fProgress));
}

Rect Interpolate(const Rect& from, const Rect& to, float fProgress)
{
    return {Interpolate(from.m_left, to.m_left, fProgress), Interpolate(from.m_right, to.m_right, fProgress),
            Interpolate(from.m_top, to.m_top, fProgress), Interpolate(from.m_bottom, to.m_bottom, fProgress)};
}

/// As many whole characters of `strTo` as fit into a length that grows from that of `strFrom`.
String TypeIn(const String& strFrom, const String& strTo, float fProgress)
{
    auto uLength = static_cast<uint>(
        Interpolate(static_cast<int>(strFrom.GetLength()), static_cast<int>(strTo.GetLength()), fProgress));
    while (uLength > 0 && !Util::Unicode::IsCharacterStart(strTo[uLength]))
        --uLength;
    return strTo.Left(uLength);
}

void TellReceiver(const WeakGuard<Object>& receiver, const char* pszMember)
{
    if (receiver && pszMember)
        Util::ObjectInvokeImpl(receiver.Get(), pszMember);
}

} // namespace

// Starting

AnimationHandler::Track AnimationHandler::AlphaTrack(Window* pWindow, uint8_t from, uint8_t to, AlphaScope scope)
{
    const auto step = [=](float fProgress) {
        const auto alpha = static_cast<uint8_t>(Interpolate(from, to, fProgress));
        if (scope == AlphaScope::Subtree)
            pWindow->SetTreeAlpha(alpha);
        pWindow->SetAlpha(alpha);
    };
    return {[=] { pWindow->SetAlpha(from); }, step, [=] { pWindow->SetAlpha(to); }};
}

AnimationHandler::Track AnimationHandler::GeometryTrack(Window* pWindow, const Rect& from, const Rect& to)
{
    return {[=] { pWindow->SetGeometry(from); },
            [=](float fProgress) { pWindow->SetGeometry(Interpolate(from, to, fProgress)); },
            [=] { pWindow->SetGeometry(to); }};
}

template <class Label>
AnimationHandler::Track AnimationHandler::TextTrack(Label* pLabel, const String& strFrom, const String& strTo)
{
    return {[=] { pLabel->SetText(strFrom); },
            [=](float fProgress) { pLabel->SetText(TypeIn(strFrom, strTo, fProgress)); },
            [=] { pLabel->SetText(strTo); }};
}

uint32_t AnimationHandler::AnimateAlpha(Window* pWindow, uint8_t from, uint8_t to, const AnimationOptions& options,
                                        AlphaScope scope)
{
    return Animate(pWindow, {AlphaTrack(pWindow, from, to, scope)}, options);
}

uint32_t AnimationHandler::AnimateGeometry(Window* pWindow, const Rect& from, const Rect& to,
                                           const AnimationOptions& options)
{
    return Animate(pWindow, {GeometryTrack(pWindow, from, to)}, options);
}

uint32_t AnimationHandler::AnimateAlphaAndGeometry(Window* pWindow, uint8_t fromAlpha, uint8_t toAlpha,
                                                   const Rect& from, const Rect& to, const AnimationOptions& options)
{
    return Animate(pWindow, {AlphaTrack(pWindow, fromAlpha, toAlpha), GeometryTrack(pWindow, from, to)}, options);
}

uint32_t AnimationHandler::AnimateText(Text* pText, const String& strFrom, const String& strTo,
                                       const AnimationOptions& options)
{
    return Animate(pText, {TextTrack(pText, strFrom, strTo)}, options);
}

uint32_t AnimationHandler::AnimateMultiText(MultiText* pText, const String& strFrom, const String& strTo,
                                            const AnimationOptions& options)
{
    return Animate(pText, {TextTrack(pText, strFrom, strTo)}, options);
}

uint32_t AnimationHandler::AnimateAlphaAndText(Text* pText, uint8_t fromAlpha, uint8_t toAlpha, const String& strFrom,
                                               const String& strTo, const AnimationOptions& options)
{
    return Animate(pText, {AlphaTrack(pText, fromAlpha, toAlpha), TextTrack(pText, strFrom, strTo)}, options);
}

uint32_t AnimationHandler::AnimateAlphaAndMultiText(MultiText* pText, uint8_t fromAlpha, uint8_t toAlpha,
                                                    const String& strFrom, const String& strTo,
                                                    const AnimationOptions& options)
{
    return Animate(pText, {AlphaTrack(pText, fromAlpha, toAlpha), TextTrack(pText, strFrom, strTo)}, options);
}

uint32_t AnimationHandler::AnimateFloat(Window* pWindow, float fFrom, float fTo, const AnimationOptions& options)
{
    const Track track{[=] { pWindow->SetAnimatedValue(fFrom); },
                      [=](float fProgress) { pWindow->SetAnimatedValue(fFrom + (fTo - fFrom) * fProgress); },
                      [=] { pWindow->SetAnimatedValue(fTo); }};
    return Animate(pWindow, {track}, options);
}

uint32_t AnimationHandler::Animate(Window* pWindow, std::vector<Track> tracks, const AnimationOptions& options)
{
    const WeakGuard window(pWindow);
    const WeakGuard receiver(options.pReceiver);
    const bool bAtOnce = options.uDurationMs == 0 || (!m_bEnabled && !options.bForce);

    for (const Track& track : tracks)
    {
        if (window)
            (bAtOnce ? track.applyEnd : track.applyStart)();
    }
    if (bAtOnce)
        TellReceiver(receiver, options.pszMember);
    if (bAtOnce || !window)
        return 0;

    return m_animations.Add({.pTarget = pWindow,
                             .tracks = std::move(tracks),
                             .group = options.group,
                             .uChainedAfter = options.chainedAfter.Value(),
                             .uStart = TickTime::Now(),
                             .uDuration = options.uDurationMs,
                             .pReceiver = receiver,
                             .pszMember = options.pszMember});
}

// Running. Every step and every completion may change the list, open a modal loop, or delete the frame.

void AnimationHandler::Tick()
{
    const uint32_t now = TickTime::Now();
    const auto isRunning = [now](const AnimationRecord& record) {
        return record.uChainedAfter == 0 && !record.bStopping && TickTime::Since(record.uStart, now) >= 0;
    };

    const WeakGuard alive(&m_frame);
    const std::vector<Handle> running = m_animations.Select(isRunning);
    for (const Handle& handle : running)
    {
        if (alive)
            Step(handle, now);
    }
    for (const Handle& handle : running)
    {
        const AnimationRecord* pRecord = alive ? m_animations.Find(handle) : nullptr;
        if (pRecord && TickTime::HasElapsed(pRecord->uStart, pRecord->uDuration, now))
            Stop(handle.uId, Chained::Start);
    }
}

void AnimationHandler::Step(const Handle& handle, uint32_t now)
{
    const WeakGuard alive(&m_frame);
    for (size_t uTrack = 0; alive; ++uTrack)
    {
        const AnimationRecord* pRecord = m_animations.Find(handle);
        if (!pRecord || uTrack == pRecord->tracks.size())
            return;

        const uint32_t uElapsed = std::min(now - pRecord->uStart, pRecord->uDuration);
        const auto applyStep = pRecord->tracks[uTrack].applyStep;
        applyStep(static_cast<float>(uElapsed) / static_cast<float>(pRecord->uDuration));
    }
}

// Ending

void AnimationHandler::Stop(uint32_t uId, Chained chained)
{
    if (chained == Chained::Drop)
        RemoveChained(uId);
    else
        StartChained(uId);

    const Handle handle = m_animations.HandleOf(uId);
    AnimationRecord* pRecord = m_animations.Find(handle);
    if (!pRecord)
        return;

    // The record keeps its id while the receiver runs, which may stop it again.
    const WeakGuard alive(&m_frame);
    const Util::ScopeExit remove([&] {
        if (alive)
            m_animations.Remove(handle);
    });
    if (!std::exchange(pRecord->bStopping, true))
        TellReceiver(pRecord->pReceiver, pRecord->pszMember);
}

void AnimationHandler::StartChained(uint32_t uId)
{
    for (const Handle& handle :
         m_animations.Select([&](const AnimationRecord& record) { return record.WaitsFor(uId); }))
    {
        AnimationRecord& record = *m_animations.Find(handle);
        record.uChainedAfter = 0;
        record.uStart = TickTime::Now();
    }
}

void AnimationHandler::RemoveChained(uint32_t uId)
{
    for (const Handle& handle :
         m_animations.RemoveIf([&](const AnimationRecord& record) { return record.WaitsFor(uId); }))
        RemoveChained(handle.uId);
}

bool AnimationHandler::IsGroupRunning(const checked_uint& group) const
{
    return !m_animations.Select([&](const AnimationRecord& record) { return record.group == group; }).empty();
}

void AnimationHandler::CancelGroup(const checked_uint& group)
{
    m_animations.RemoveIf([&](const AnimationRecord& record) { return record.group == group; });
}

void AnimationHandler::CancelWindow(const Window* pWindow)
{
    const auto isOnWindow = [&](const AnimationRecord& record) { return record.pTarget == pWindow; };
    for (const Handle& handle : m_animations.RemoveIf(isOnWindow))
        RemoveChained(handle.uId);
}

} // namespace UI
