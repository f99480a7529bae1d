/*
 * Drives one pulse that all clients share, so that they light up and fade in step. The first
 * client starts the cycle and the last one to leave stops it. ApplyState enters a phase and
 * animates the level towards that of the phase after it; the end of that animation calls
 * slotAdvanceState, which enters the next phase. The clients are told of each new phase and each
 * animated value.
 */
#include "UI/Widgets/Overlays/PulseOverlayTimer.h"

#include "UI/Core/AnimationHandler.h"
#include "UI/Core/Frame.h"

#include <cmath>

namespace UI
{

namespace
{

constexpr uint32_t kAnimationGroup = 3214783;
constexpr uint32_t kPhaseMs = 500;

PulseState After(PulseState state)
{
    // Rising closes the cycle. The other phases step to the next enumerator, so PulseState has to
    // be declared in the order in which they run.
    return state == PulseState::Rising ? PulseState::Full : static_cast<PulseState>(static_cast<uint32_t>(state) + 1);
}

uint8_t LevelOnEntering(PulseState state)
{
    return state == PulseState::Full || state == PulseState::FadingOut ? kOpaque : kTransparent;
}

} // namespace

PulseOverlayTimer::~PulseOverlayTimer()
{
    // The list is emptied first, so a client that calls RemoveClient from its handler finds
    // nothing to remove and cannot disturb the loop.
    for (const Client& client : std::exchange(m_clients, {}))
        client.pClient->OnPulseTimerDestroyed();
}

void PulseOverlayTimer::AddClient(PulseOverlayTimerClient* pClient, bool bStartDark)
{
    if (Find(pClient))
        return;

    const bool bFirst = m_clients.empty();
    // A client that joins in any phase but Full is held at full until the next FadingOut. That
    // phase starts from kOpaque, so the client falls in with the others without a jump.
    m_clients.push_back({.pClient = pClient, .bJoinedLate = !bFirst && m_state != PulseState::Full});
    if (bFirst)
        ApplyState(bStartDark ? PulseState::Dark : PulseState::Full);
}

void PulseOverlayTimer::RemoveClient(const PulseOverlayTimerClient* pClient)
{
    const bool bRemoved =
        std::erase_if(m_clients, [&](const Client& client) { return client.pClient == pClient; }) != 0;
    if (!bRemoved || !m_clients.empty())
        return;
    GetFrame()->GetAnimationHandler().CancelWindow(this);
    ApplyState(PulseState::Idle);
}

const PulseOverlayTimer::Client* PulseOverlayTimer::Find(const PulseOverlayTimerClient* pClient) const
{
    const auto found = std::ranges::find(m_clients, pClient, &Client::pClient);
    return found != m_clients.end() ? &*found : nullptr;
}

bool PulseOverlayTimer::IsHeldAtFull(const PulseOverlayTimerClient* pClient) const
{
    const Client* pRecord = Find(pClient);
    return pRecord && pRecord->bJoinedLate;
}

PulseState PulseOverlayTimer::GetState(const PulseOverlayTimerClient* pClient) const
{
    if (m_state != PulseState::Idle && !m_bPulsing)
        return PulseState::Dark;
    return IsHeldAtFull(pClient) ? PulseState::Full : m_state;
}

uint8_t PulseOverlayTimer::GetAlpha(const PulseOverlayTimerClient* pClient) const
{
    if (m_state == PulseState::Idle)
        return kTransparent;
    return !m_bPulsing || IsHeldAtFull(pClient) ? kOpaque : m_level;
}

void PulseOverlayTimer::SetEnabled(bool bEnabled)
{
    // Only what the clients are told changes. The animation runs on, so switching back on picks up
    // whatever phase has been reached.
    if (std::exchange(m_bPulsing, bEnabled) != bEnabled)
        NotifyClients();
}

void PulseOverlayTimer::slotAdvanceState()
{
    // A completion that arrives after the last client has left must not start the cycle again.
    if (m_state != PulseState::Idle)
        ApplyState(After(m_state));
}

void PulseOverlayTimer::OnAnimationValueChanged()
{
    // Rounded, so that 254.6 gives 255, where a cast alone would give 254.
    m_level = static_cast<uint8_t>(std::lround(GetAnimatedValue()));
    NotifyClients();
}

void PulseOverlayTimer::ApplyState(PulseState state)
{
    if (std::exchange(m_state, state) == state)
        return;

    m_level = LevelOnEntering(state);
    if (state != PulseState::Idle)
    {
        // Rising, for example, runs from kTransparent to kOpaque, the level on entering Full.
        // Between equal levels the animation merely holds the phase for its 500 ms.
        GetFrame()->GetAnimationHandler().AnimateFloat(this, m_level, LevelOnEntering(After(state)),
                                                       {.group = kAnimationGroup,
                                                        .uDurationMs = kPhaseMs,
                                                        .pReceiver = this,
                                                        .pszMember = "1slotAdvanceState()",
                                                        .bForce = true});
    }
    if (state == PulseState::FadingOut)
    {
        // Cleared before the clients are told, so that the late ones hear of FadingOut along with
        // the rest.
        for (Client& client : m_clients)
            client.bJoinedLate = false;
    }
    NotifyClients();
}

// By index, since a client may leave when it is told.
void PulseOverlayTimer::NotifyClients()
{
    for (size_t i = 0; i < m_clients.size(); ++i)
    {
        PulseOverlayTimerClient* pClient = m_clients[i].pClient;
        pClient->SetPulseState(GetState(pClient), m_bPulsing ? GetAlpha(pClient) : kTransparent);
    }
}

} // namespace UI
