/*
 * Keeps a UI-side and an audio-side value for the parameters of an element, in one table per value
 * type. A UI-side write updates the UI value at once and posts a command, which later stores the
 * value into the element's member on the audio side and runs the hooks. SyncParamsToUI carries
 * values the other way, passing over parameters whose commands are still waiting. The tables have
 * to be sized before parameters are added, and ApplyParams comes last because it works on what the
 * tables then hold.
 */
#pragma once

#include "DSP/Element/ElementImpl.h"

#include <algorithm>
#include <atomic>
#include <span>
#include <tuple>
#include <type_traits>

namespace DSP
{

// Both bounds are inclusive. For a clamped parameter the minimum must not exceed the maximum, as
// std::clamp requires.
template <class V>
struct ParamRange
{
    V minimum;
    V maximum;
};

/// Whether values written to a parameter are first brought into its range.
enum class Clamp
{
    No,
    Yes
};

/// The parameter tables of the element class T, which derives from this.
///
/// A parameter's audio-side value is a plain member of T. A UI-side write reaches it as a command, between blocks.
/// T declares its parameters once, in its constructor:
///
///     SetNumParams(this, kFloatCount, kBoolCount, kUIntCount);
///     AddFloatParam({.index = kGain, .name = "Gain", .range = {0, 2}, .defaultValue = 1, .member = &m_gain});
///     AddBoolParam({.index = kOn, .name = "On", .member = &m_bOn, .afterChange = &Amplifier::OnSwitched});
///     ApplyParams();
template <class T>
class ElementDispatcher : public ElementImpl
{
public:
    using ElementImpl::ElementImpl;

    std::uint32_t GetNumFloatParams() const final { return Count<float>(); }
    ElementParamInfo GetFloatParamInfo(std::uint32_t index) const final { return Info<float>(index); }
    float GetFloatParam(ParamSide side, std::uint32_t index) const final { return GetParam<float>(side, index); }
    void SetFloatParam(ParamSide side, std::uint32_t index, float value) final { SetParam(side, index, value); }

    std::uint32_t GetNumBoolParams() const final { return Count<bool>(); }
    ElementParamInfo GetBoolParamInfo(std::uint32_t index) const final { return Info<bool>(index); }
    bool GetBoolParam(ParamSide side, std::uint32_t index) const final { return GetParam<bool>(side, index); }
    void SetBoolParam(ParamSide side, std::uint32_t index, bool value) final { SetParam(side, index, value); }

    std::uint32_t GetNumUIntParams() const final { return Count<std::uint32_t>(); }
    ElementParamInfo GetUIntParamInfo(std::uint32_t index) const final { return Info<std::uint32_t>(index); }
    std::uint32_t GetUIntParam(ParamSide side, std::uint32_t index) const final
    {
        return GetParam<std::uint32_t>(side, index);
    }
    void SetUIntParam(ParamSide side, std::uint32_t index, std::uint32_t value) final { SetParam(side, index, value); }

    void SyncParamsToUI() override
    {
        // The calls are joined with |= rather than ||, which would skip the later tables once one
        // had changed.
        bool changed = SyncTable<float>();
        changed |= SyncTable<bool>();
        changed |= SyncTable<std::uint32_t>();
        // Runs even if nothing changed, and before the children are synced.
        OnParamsChanged(changed);
        for (Element* child : GetChildren())
            child->SyncParamsToUI();
    }

    bool HasVariableStateSize() const override { return false; }
    std::uint32_t GetStateSize() override { return 0; }
    void GetDefaultState(std::uint32_t, std::uint8_t*) override {}
    bool GetState(std::uint32_t, std::uint8_t*) override { return true; }
    bool SetState(std::uint32_t, const std::uint8_t*) override { return true; }

protected:
    template <class V>
    using Hook = void (T::*)(std::uint32_t index, V value);

    template <class V>
    struct Param
    {
        // Position in the table of its value type, so a float and a bool may share an index. Hooks
        // receive it too, which lets one hook serve several parameters.
        std::uint32_t index = 0;
        const char* name = nullptr;
        ParamRange<V> range = {V{0}, V{1}};
        V defaultValue{};
        // Must be set, since AddParam writes the default through it. It has to stay valid as long
        // as the table does.
        V* member = nullptr;
        Clamp clamp = Clamp::No;
        std::span<const char* const> valueNames; ///< of a choice
        Hook<V> afterChange = nullptr;           ///< runs after every change of the audio side
        Hook<V> setter = nullptr;                ///< runs in place of the store into the member
        Hook<V> uiHandler = nullptr;             ///< runs in place of the command when the UI side changes
        ElementParamInfo::Persistence persistence = ElementParamInfo::Persistence::StateChunk;
    };

    // Has to precede the Add calls, which index the tables unchecked. Posted commands hold
    // references to entries, so the tables must not be replaced while commands wait.
    void SetNumParams(T* object, std::uint32_t floats, std::uint32_t bools, std::uint32_t uints)
    {
        m_pObject = object;
        // Entries hold an atomic and can be neither copied nor moved. The vectors are therefore
        // built at full size and moved as a whole, which leaves the entries in place.
        m_tables = {Table<float>(floats), Table<bool>(bools), Table<std::uint32_t>(uints)};
        EditMetadata().SetNumFloatParams(floats);
        EditMetadata().SetNumBoolParams(bools);
        EditMetadata().SetNumUIntParams(uints);
    }

    void AddFloatParam(const Param<float>& param) { AddParam(param); }
    void AddBoolParam(const Param<bool>& param) { AddParam(param); }
    void AddUIntParam(const Param<std::uint32_t>& param)
    {
        AddParam(param);
        EditMetadata().SetUIntParamValueNames(param.index, param.valueNames);
    }

    /// Runs every setter and after-change hook once, so that derived state matches the defaults.
    void ApplyParams()
    {
        // Floats are applied before bools and bools before integers, so a hook must not count on
        // derived state that a later table sets up.
        ApplyTable<float>();
        ApplyTable<bool>();
        ApplyTable<std::uint32_t>();
    }

private:
    template <class V>
    static constexpr ElementParamInfo::Type kTypeOf = std::is_same_v<V, float>  ? ElementParamInfo::Type::Float
                                                      : std::is_same_v<V, bool> ? ElementParamInfo::Type::Bool
                                                                                : ElementParamInfo::Type::UInt;

    template <class V>
    struct Entry : Param<V>
    {
        ElementParamInfo info;
        V uiValue{};
        // Commands posted but not yet run. While it is not 0, the audio side lags behind uiValue.
        std::atomic<std::uint32_t> pendingChanges = 0;

        // The UI thread reads the member while the audio thread may write it.
        std::atomic_ref<V> AudioValue() const { return std::atomic_ref<V>(*this->member); }
    };

    template <class V>
    using Table = std::vector<Entry<V>>;

    /// Carries one UI-side write to the audio side.
    template <class V>
    class SimpleCommand final : public ElementCommand
    {
    public:
        SimpleCommand(ElementDispatcher& element, Entry<V>& entry, V value)
            : m_element(element), m_entry(entry), m_value(value)
        {}

        bool Execute() override
        {
            // The store comes before the decrement. In the other order, SyncTable could see 0
            // pending, read the old member and put the UI value back.
            m_element.WriteAudioSide(m_entry, m_value);
            --m_entry.pendingChanges;
            return false;
        }

    private:
        ElementDispatcher& m_element;
        Entry<V>& m_entry;
        V m_value;
    };

    template <class V>
    std::uint32_t Count() const
    {
        return static_cast<std::uint32_t>(std::get<Table<V>>(m_tables).size());
    }

    template <class V>
    ElementParamInfo Info(std::uint32_t index) const
    {
        return std::get<Table<V>>(m_tables)[index].info;
    }

    template <class V>
    void AddParam(const Param<V>& param)
    {
        Entry<V>& entry = std::get<Table<V>>(m_tables)[param.index];
        // Assigns just the Param part of the entry. The info and UI value are filled in below.
        static_cast<Param<V>&>(entry) = param;
        // The info holds floats for all types, so a bool default of true is reported as 1.
        entry.info = {.type = kTypeOf<V>,
                      .persistence = param.persistence,
                      .minimum = static_cast<float>(param.range.minimum),
                      .maximum = static_cast<float>(param.range.maximum),
                      .defaultValue = static_cast<float>(param.defaultValue)};
        *entry.member = entry.uiValue = param.defaultValue;
        EditMetadata().SetParamName(kTypeOf<V>, param.index, String(param.name));
    }

    template <class V>
    V GetParam(ParamSide side, std::uint32_t index) const
    {
        const Entry<V>& entry = std::get<Table<V>>(m_tables)[index];
        // The UI value is a plain variable and belongs to the UI thread. The member is shared,
        // hence the atomic load.
        return side == ParamSide::Audio ? entry.AudioValue().load(std::memory_order_relaxed) : entry.uiValue;
    }

    template <class V>
    void SetParam(ParamSide side, std::uint32_t index, V value)
    {
        Entry<V>& entry = std::get<Table<V>>(m_tables)[index];
        // Clamping comes before the comparison with the old value. With a range of 0 to 2, writing
        // 3 stores 2, and writing 3 again then counts as no change.
        if (entry.clamp == Clamp::Yes)
            value = std::clamp(value, entry.range.minimum, entry.range.maximum);

        if (side == ParamSide::Audio)
            WriteAudioSide(entry, value);
        else
            WriteUISide(entry, value);
    }

    template <class V>
    void WriteUISide(Entry<V>& entry, V value)
    {
        if (value == entry.uiValue)
            return;
        entry.uiValue = value;

        // A handler takes over completely: no command is posted, and the member keeps its value
        // unless the handler sees to it.
        if (entry.uiHandler)
        {
            Call(entry.uiHandler, entry.index, value);
        }
        else if (!IsUISideDetached())
        {
            // Counted before posting, because the command may run at once on another thread. Its
            // decrement would otherwise take the unsigned count from 0 to its largest value.
            ++entry.pendingChanges;
            PostCommand(std::make_unique<SimpleCommand<V>>(*this, entry, value));
        }
    }

    template <class V>
    void WriteAudioSide(Entry<V>& entry, V value)
    {
        // Hooks run on real changes only, so a repeated value costs nothing.
        if (value == *entry.member)
            return;

        // A setter must update the member itself if the value is to last, because reads of the
        // audio side and SyncTable go by the member.
        if (entry.setter)
            Call(entry.setter, entry.index, value);
        else
            entry.AudioValue().store(value, std::memory_order_relaxed);
        // Called after the store, so the hook already finds the new value in the member.
        Call(entry.afterChange, entry.index, value);
    }

    template <class V>
    void Call(Hook<V> hook, std::uint32_t index, V value)
    {
        if (hook)
            (m_pObject->*hook)(index, value);
    }

    template <class V>
    void ApplyTable()
    {
        // Calls the hooks directly, as WriteAudioSide would return early on a value equal to the
        // member.
        for (Entry<V>& entry : std::get<Table<V>>(m_tables))
        {
            Call(entry.setter, entry.index, *entry.member);
            Call(entry.afterChange, entry.index, *entry.member);
        }
    }

    template <class V>
    bool SyncTable()
    {
        bool changed = false;
        for (Entry<V>& entry : std::get<Table<V>>(m_tables))
        {
            // If the UI has gone from 0.5 to 0.8 and the command still waits, the member reads
            // 0.5. Copying it now would make the control jump back.
            if (entry.pendingChanges != 0)
                continue;
            const V audioValue = entry.AudioValue().load(std::memory_order_relaxed);
            changed |= audioValue != entry.uiValue;
            // With the UI side detached nothing is pending, so a UI-side write lasts until the
            // next sync, unless the audio side has received the same value.
            entry.uiValue = audioValue;
        }
        return changed;
    }

    // The object the hooks are called on, null until SetNumParams.
    T* m_pObject = nullptr;
    std::tuple<Table<float>, Table<bool>, Table<std::uint32_t>> m_tables;
};

} // namespace DSP
