/*
 * Carries an instance through format changes, run state, audio blocks and idle time. Process cuts
 * a host block into element blocks and feeds each its MIDI and time before the transform runs;
 * idle work on the UI side picks up what the audio side left pending. The two sides share the time
 * of the last block, from which the code judges whether audio is running. A format change takes
 * the UI section first and the processing lock second, then rebuilds the elements around a saved
 * state.
 */
#include "DSP/Element/ChannelLayout.h"
#include "DSP/Element/ElementImpl.h"
#include "Util/System/Clock.h"
#include "Util/System/ScopedProcessingGuard.h"
#include "Util/System/Thread.h"
#include "plugin/Editor/MainPluginWindow.h"
#include "plugin/Instance/ScopedValue.h"
#include "plugin/Plugin.h"
#include "plugin/TransformBase.h"

#include <algorithm>
#include <optional>

namespace
{

/// A host that has been silent for so long is taken to have stopped, and edits no longer wait for it.
constexpr uint32_t kAudioTimeoutMs = 2500;

uint32_t NowMs()
{
    return static_cast<uint32_t>(Util::GetTimeMs());
}

bool IsRecent(uint32_t processTime)
{
    // Zero means that no block has been processed. The unsigned difference survives the wrap of
    // the 32-bit clock: from 0xFFFFFF00 to 0x100 it gives 512 ms, which is still recent.
    return processTime != 0 && NowMs() - processTime < kAudioTimeoutMs;
}

} // namespace

uint32_t Plugin::GetChannelCount() const
{
    return DSP::ChannelCountOfLayout(m_format.channelLayout);
}

void Plugin::SetFormat(const Format& format)
{
    if (format != m_format)
        Reinitialise(format);
}

void Plugin::ReapplyFormat()
{
    // The copy keeps the argument apart from m_format, which Reinitialise assigns while it still
    // reads the argument.
    Reinitialise(Format(m_format));
}

void Plugin::Reinitialise(const Format& format)
{
    const Util::ScopedLock uiLock(GetThreadController().Section(FRACTAVO_THREAD_UI));
    // Tested under the UI section, so a call that comes back in on the same thread during a
    // rebuild ends here and does not start a second one.
    if (m_bReconfiguring)
        return;
    const ScopedValue reconfiguring(m_bReconfiguring, true);
    const Util::ScopedLock processingLock(GetLock());

    ForgetProcessing();
    m_lateMidi.Clear();

    // The state has to be taken before the transform is rebuilt. If saving fails, the empty vector
    // makes the load below be skipped.
    std::vector<uint8_t> state(StateSize());
    if (!SaveState(state))
        state.clear();
    SaveStickyParameters();
    m_pTransform->BeforeReinitialise();

    // The editor points into the elements.
    const std::optional<EditorParams> editorToReopen = m_editor.CloseForNewElements();

    m_format = format;
    m_pTransform->Reinitialise(format.sampleRate);
    RestoreStickyParameters();
    if (!state.empty())
        LoadState(state);
    // Runs after sticky parameters and state are back, and the editor is built last, so that it
    // points into the new elements.
    m_pTransform->AfterReinitialise();

    if (editorToReopen)
        BuildEditor(*editorToReopen);
}

void Plugin::Resume()
{
    m_pTransform->Resume();

    TransportSnapshot transport;
    // A query that fails leaves the snapshot at its initial values.
    HostQueryTransport(&transport.playing, &transport.a, &transport.b);
    m_transportAtResume = transport;
    m_bActive = true;
}

void Plugin::Suspend()
{
    m_pTransform->Suspend();
}

void Plugin::SetRunState(uint32_t thread, const FractavoRunStateRecord& state)
{
    if (!state.suppress && state.starting)
    {
        const Util::ScopedLock lock(GetLock());
        Reset();
    }
    else if (!state.suppress)
    {
        // On a stop, the last block's time is dropped, so audio counts as stopped at once and not
        // after the 2500 ms timeout.
        ForgetProcessing();
    }

    if (thread == FRACTAVO_THREAD_AUDIO)
    {
        m_pTransform->RunStateChangedAudio(state.starting);
        return;
    }
    m_pTransform->RunStateChangedUI(state.starting);
    if (UI::MainPluginWindow* pWindow = GetMainWindow())
        pWindow->NotifyRunStateChanged(state.starting, state.suppress);
}

void Plugin::Reset()
{
    const Util::ScopedThreadTag tag(Util::GetCurrentThreadId());
    m_lateMidi.Clear();
    m_pTransform->Reset();
}

void Plugin::ProcessEvents(uint32_t count, const uint32_t* events, const uint32_t* offsets)
{
    m_lateMidi.Receive(count, events, offsets, *m_pTransform);
}

void Plugin::PreProcess(uint32_t value, void* block)
{
    m_pTransform->PreProcess(value, block);
}

void Plugin::Process(const FractavoProcessRecord& block)
{
    const Util::ScopedProcessingGuard guard;
    const ScopedValue audioThread(m_audioThread, Util::GetCurrentThreadId());
    m_lastProcessTime.store(NowMs(), std::memory_order_release);
    if (m_bLogBlockSizes)
        LogBlockSize(block.frames);

    ProcessElementBlocks(block);
    // Serves a latency mark that the UI role left, after the last element block and so outside the
    // processing flag's scope.
    FlushPendingLatency(FRACTAVO_THREAD_AUDIO);
}

void Plugin::ProcessElementBlocks(const FractavoProcessRecord& block)
{
    const ScopedValue processing(m_bProcessing, true);
    const ScopedValue flag1(m_bProcessCallFlag1, block.flag1 != 0);
    const ScopedValue flag2(m_bProcessCallFlag2, block.flag2 != 0);

    const uint32_t channelCount = GetChannelCount();
    std::array<float*, DSP::kMaxLayoutChannels> channels{};
    // If an element block held 512 frames, 1200 host frames would run as 512, 512 and 176, with
    // start at 0, 512 and 1024. A block of zero frames skips the loop.
    for (uint32_t start = 0, frames = 0; start < block.frames; start += frames)
    {
        frames = std::min(DSP::ElementImpl::MaxBlockSize(), block.frames - start);
        for (uint32_t channel = 0; channel < channelCount; ++channel)
            channels[channel] = block.channels[channel] + start;

        // Events go in before the transform processes the same frames, with offsets counted from
        // this start.
        m_lateMidi.SendBlock(start, *m_pTransform);
        const ScopedTimeInfo time(*this, block.timeInfo, start);
        m_pTransform->Process(frames, channels.data());
    }
    // Events whose offset lies past the end of the host block are dropped here and do not leak
    // into the next one.
    m_lateMidi.Clear();
}

void Plugin::PostProcess()
{
    m_pTransform->PostProcess();
}

// The last entry stays free and so ends the list.
void Plugin::LogBlockSize(uint32_t frames)
{
    const std::span usable = std::span(m_blockSizeLog).first(m_blockSizeLog.size() - 1);
    // Once no free entry is left, further sizes are ignored.
    if (const auto entry = std::ranges::find(usable, kFreeLogEntry); entry != usable.end())
        *entry = frames;
}

void Plugin::RunIdle()
{
    if (!m_bActive)
        return;

    // The flag is cleared before the sync, so a change that arrives during it sets the flag again
    // and is served at the next idle call.
    if (m_bHostParameterChangePending.exchange(false))
    {
        GetDSPSet()->SyncParamsToUI();
        ScheduleEditorRefresh();
    }
    GetDSPSet()->Idle();
    m_pTransform->Idle();
    FlushPendingLatency(FRACTAVO_THREAD_UI);
}

void Plugin::ForgetProcessing()
{
    m_bProcessing = false;
    m_lastProcessTime = 0;
}

bool Plugin::IsAudioRunning()
{
    // True inside a block as well as in the pause between two blocks; WasProcessingRecently covers
    // the pause alone.
    return m_bProcessing || IsRecent(m_lastProcessTime);
}

bool Plugin::WasProcessingRecently() const
{
    return !m_bProcessing && IsRecent(m_lastProcessTime);
}

bool Plugin::IsOffAudioThread()
{
    return m_audioThread != Util::GetCurrentThreadId();
}

void Plugin::CommandIssued(DSP::ElementCommand* command)
{
    m_liveCommands.push_back(command);
}

void Plugin::CommandFinished(DSP::ElementCommand* command)
{
    // A command that is not in the list is ignored.
    if (const auto entry = std::ranges::find(m_liveCommands, command); entry != m_liveCommands.end())
        m_liveCommands.erase(entry);
}
