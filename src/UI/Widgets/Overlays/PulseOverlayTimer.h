#pragma once

#include "UI/Core/Window.h"

namespace UI
{

/// The four phases last half a second each.
enum class PulseState : uint32_t
{
    Idle,
    Full,
    FadingOut,
    Dark,
    Rising
};

/// A widget that pulses. It must leave the timer before it dies.
class PulseOverlayTimerClient
{
public:
    virtual void SetPulseState(PulseState state, uint8_t level) = 0;
    /// The timer has dropped its clients and is about to go.
    virtual void OnPulseTimerDestroyed() {}

protected:
    ~PulseOverlayTimerClient() = default;
};

/// One level for all widgets that pulse, so that they do it in step. It is a window only so that its frame's animation
/// handler can drive it.
class PulseOverlayTimer : public Window
{
    OBJECT(UI::PulseOverlayTimer, Window);

public:
    PulseOverlayTimer(Frame* pFrame, Window* pParent, const String& strName) : Window(pFrame, pParent, strName) {}
    ~PulseOverlayTimer() override;

    SLOT(slotAdvanceState);

    /// The first client starts the cycle. A later one is held at full until the next fade-out.
    void AddClient(PulseOverlayTimerClient* pClient, bool bStartDark);
    void RemoveClient(const PulseOverlayTimerClient* pClient);
    PulseState GetState(const PulseOverlayTimerClient* pClient) const;
    uint8_t GetAlpha(const PulseOverlayTimerClient* pClient) const;
    /// Switches the pulsing, not the window.
    void SetEnabled(bool bEnabled);

    void OnAnimationValueChanged() override;

private:
    struct Client
    {
        PulseOverlayTimerClient* pClient;
        bool bJoinedLate;
    };

    const Client* Find(const PulseOverlayTimerClient* pClient) const;
    bool IsHeldAtFull(const PulseOverlayTimerClient* pClient) const;
    void ApplyState(PulseState state);
    void NotifyClients();

    bool m_bPulsing = true;
    std::vector<Client> m_clients;
    PulseState m_state = PulseState::Idle;
    uint8_t m_level = 0;
};

} // namespace UI
