#pragma once

#include "Util/Object/Pointers.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <span>
#include <vector>

class Plugin;

namespace DSP
{

class Element;

/// The elements that the host sees, in the order of their parameters and of their sections in the state chunk.
/// Every build of it must give the same elements with the same parameters.
class PluginCoreDSPSet : noncopyable
{
public:
    explicit PluginCoreDSPSet(Plugin& plugin) : m_plugin(plugin) {}
    virtual ~PluginCoreDSPSet() = default;

    /// Builds the elements, or builds them again for another format.
    virtual void Initialise(uint32_t channelLayout, float sampleRate) = 0;

    Plugin& GetPlugin() const { return m_plugin; }
    std::span<Element* const> GetElements() const { return m_elements; }

    /// Puts `pNew` in the place of `pOld`, or at the end if that is null. The list owns neither.
    void RegisterElement(const Element* pOld, Element* pNew);

    /// Calls the operation of the same name on every element.
    void Idle() const;
    void SyncParamsToUI() const;

private:
    Plugin& m_plugin;
    std::vector<Element*> m_elements;
};

/// The instance's bridge to a product's effect. Each operation runs under the section of the opcode that leads to it.
class TransformBase : noncopyable
{
public:
    virtual ~TransformBase() = default;

    virtual PluginCoreDSPSet* GetDSPSet() = 0;

    /// Shares whatever an editor points into and Reinitialise would delete, so that an editor which cannot be closed
    /// at once does not dangle. Null if there is nothing of that kind.
    virtual shared_ptr<void> ShareEditedObjects() { return nullptr; }

    // Format and run state

    virtual void BeforeReinitialise() {}
    virtual void Reinitialise(float sampleRate) = 0;
    virtual void AfterReinitialise() {}
    virtual void Resume() {}
    virtual void Suspend() {}
    virtual void RunStateChangedAudio(bool /*starting*/) {}
    virtual void RunStateChangedUI(bool /*starting*/) {}
    virtual void Idle() {}

    /// Resets every element, then calls OnReset.
    virtual void Reset();
    virtual void OnReset() {}

    // Audio

    virtual void ProcessEvents(uint32_t /*count*/, const uint32_t* /*events*/, const uint32_t* /*offsets*/) {}
    virtual void PreProcess(uint32_t /*value*/, void* /*block*/) {}
    /// In place, and never more than ElementImpl::MaxBlockSize frames.
    virtual void Process(uint32_t /*frames*/, float** /*channels*/) {}
    virtual void PostProcess() {}

    virtual bool CountsElementLatency(uint32_t role, uint32_t elementIndex) = 0;
    /// The latency while the instance's latency switch is on.
    virtual uint32_t GetLatencyOverride() { return 0; }

    // State

    /// Takes the snapshot whose size the elements then report.
    virtual void PrepareState() {}
    virtual void BeforeSaveState(uint32_t /*size*/, uint8_t* /*bytes*/) {}
    virtual void AfterLoadState() {}
    virtual bool ReceiveCustomData(uint32_t /*size*/, const void* /*data*/) { return false; }

    // Channels between a wrapper and a transform, which the instance only passes on

    virtual uint32_t Query(uint32_t /*value*/) { return 0; }
    virtual void SetValue(float /*value*/) {}
    virtual void Notify() {}
    virtual bool Exchange(uint32_t, uint32_t, uint32_t, void*, uint32_t*, bool*, void*) { return false; }
    /// True if the message was taken.
    virtual bool CustomMessage(uint32_t /*thread*/, uint32_t /*selector*/, uint32_t /*size*/, void* /*data*/)
    {
        return false;
    }

    // Room in the contract to which nothing gives a meaning yet

    virtual void Hook() {}
    virtual bool GetFlagA() const { return true; }
    virtual bool GetFlagB() const { return false; }
    virtual float GetValueF() const { return 0.0f; }
    virtual const String& GetText() const;
};

} // namespace DSP
