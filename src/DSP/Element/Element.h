#pragma once

#include "DSP/Element/ElementParamInfo.h"
#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <cstdint>
#include <map>

namespace DSP
{

class ElementMetadata;
class RegionSource;

/// The contract of every piece of signal processing: a format, three tables of parameters, a state, and audio.
///
/// Reset, Process, HandleMidi and ParamSide::Audio belong to the audio thread; all else to the UI thread.
/// Parameter indexes are not checked.
class Element : noncopyable
{
public:
    virtual ~Element() = default;

    /// Deletes the element.
    virtual void Release() = 0;

    virtual void GetName(std::uint32_t size, char* buffer) const = 0;
    virtual const ElementMetadata* GetMetadata() const = 0;

    /// Serves the UI side of the commands, here and in all children.
    virtual void Idle() = 0;

    /// Elements that answer false ignore SetFormat and are built anew for another format.
    virtual bool SupportsFormatChange() const = 0;
    virtual void SetFormat(float sampleRate, std::uint32_t channelLayout) = 0;
    virtual float GetSampleRate() const = 0;
    virtual float GetSamplePeriod() const = 0;
    virtual std::uint32_t GetChannelLayout() const = 0;
    virtual std::uint32_t GetNumChannels() const = 0;
    virtual std::uint32_t GetMaxBlockSize() const = 0;

    /// In frames. `role` is 0 for the processing thread and 1 for the UI thread.
    virtual std::uint32_t GetLatency(std::uint32_t role) = 0;

    virtual std::uint32_t GetNumFloatParams() const = 0;
    virtual ElementParamInfo GetFloatParamInfo(std::uint32_t index) const = 0;
    virtual float GetFloatParam(ParamSide side, std::uint32_t index) const = 0;
    virtual void SetFloatParam(ParamSide side, std::uint32_t index, float value) = 0;

    virtual std::uint32_t GetNumBoolParams() const = 0;
    virtual ElementParamInfo GetBoolParamInfo(std::uint32_t index) const = 0;
    virtual bool GetBoolParam(ParamSide side, std::uint32_t index) const = 0;
    virtual void SetBoolParam(ParamSide side, std::uint32_t index, bool value) = 0;

    virtual std::uint32_t GetNumUIntParams() const = 0;
    virtual ElementParamInfo GetUIntParamInfo(std::uint32_t index) const = 0;
    virtual std::uint32_t GetUIntParam(ParamSide side, std::uint32_t index) const = 0;
    virtual void SetUIntParam(ParamSide side, std::uint32_t index, std::uint32_t value) = 0;

    /// The same by type; an unknown type has no parameters.
    std::uint32_t GetNumParams(ElementParamInfo::Type type) const;
    ElementParamInfo GetParamInfo(ElementParamInfo::Type type, std::uint32_t index) const;

    /// Copies audio-side values to the UI side, here and in all children, except where an edit is still on its way.
    virtual void SyncParamsToUI() = 0;

    /// Collects, by name, the saved parameters whose UI-side value is not their default.
    virtual void GetNonDefaultParams(std::map<String, float>& floats, std::map<String, bool>& bools,
                                     std::map<String, String>& choices) const = 0;

    /// What the element saves besides its parameters.
    virtual bool HasVariableStateSize() const = 0;
    virtual std::uint32_t GetStateSize() = 0;
    virtual void GetDefaultState(std::uint32_t size, std::uint8_t* bytes) = 0;
    virtual bool GetState(std::uint32_t size, std::uint8_t* bytes) = 0;
    virtual bool SetState(std::uint32_t size, const std::uint8_t* bytes) = 0;

    virtual void Reset() = 0;

    /// Runs the waiting commands, then processes in place. Without frames or channels it only runs the commands.
    virtual void Process(std::uint32_t frames, float** channels) = 0;

    /// The events of the coming block. Each word holds status, data 1 and data 2 from its top byte down.
    virtual void HandleMidi(std::uint32_t count, const std::uint32_t* words, const std::uint32_t* offsets) = 0;

    /// Items are named arrays of values that the element and its children publish with every Process call.
    virtual std::uint32_t GetNumItems() const = 0;
    virtual float* GetItemData(std::uint32_t index, std::uint32_t* count) = 0;
    virtual void GetItemName(std::uint32_t index, std::uint32_t size, char* buffer) const = 0;

    /// Renders a region of stored audio. False on failure or cancellation.
    virtual bool ProcessSource(RegionSource* source) = 0;
    virtual void SetOfflineBlockInfo(checked_uint start, checked_uint end) = 0;

    /// Valid only for an element whose last Process call produced another number of frames than it was given.
    virtual checked_uint GetOutputFrameCount() const = 0;
    virtual std::uint64_t QueryNeedsFullBlocks() = 0;

    // Room in the contract to which nothing gives a meaning yet.
    virtual bool ReservedQueryA() const = 0;
    virtual bool ReservedQueryB() const = 0;
    virtual bool ReservedQueryC() const = 0;
    virtual void ReservedHook() = 0;
    virtual std::uint64_t ForwardedQuery() = 0;
};

} // namespace DSP
