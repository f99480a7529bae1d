#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"

#include <fractavo/fractavo.h>

/// What the host said about its transport with the block that is being processed. Audio thread.
/// A value is invalid if the host left it out, and between blocks.
class HostTransport
{
public:
    /// Stopped, for a code that is none.
    uint32_t GetTransportState() const;
    checked_value<double> GetTransportTempo() const;
    void GetTransportTimeSignature(checked_uint* pNumerator, checked_uint* pDenominator) const;
    /// At the first frame of the chunk that is being processed, to the nearest sample.
    checked_value<int64_t> GetTransportSamplePosition() const;
    /// The same, with the part of a sample that the host gave, to 2^-24 of a sample. After a change of tempo a host's
    /// position seldom falls on a sample, and the grid must see it where it is: half a sample more would put a note
    /// that the host placed on the sample just after a line past it.
    checked_value<double> GetTransportExactSamplePosition() const;
    checked_value<double> GetTransportPosition() const;
    checked_value<double> GetTransportValue1() const { return GetValue(0); }
    checked_value<double> GetTransportValue2() const { return GetValue(1); }
    checked_value<double> GetTransportValue3() const { return GetValue(2); }
    checked_value<double> GetTransportValue4() const { return GetValue(3); }
    void GetTransportFlagAndRange(checked_value<bool>* pFlag, checked_float* pStart, checked_float* pEnd) const;

protected:
    /// Lends the wrapper's record, which may be null, to one chunk. `chunkStart` is that chunk's frame in the block.
    class [[nodiscard]] ScopedTimeInfo : noncopyable
    {
    public:
        ScopedTimeInfo(HostTransport& transport, const FractavoTimeInfo* pInfo, uint32_t chunkStart);
        ~ScopedTimeInfo() { m_transport.m_pInfo = &kNoInfo; }

    private:
        HostTransport& m_transport;
    };

private:
    static constexpr FractavoTimeInfo kNoInfo{};

    checked_value<double> GetValue(size_t index) const;
    bool HasSamplePosition() const;
    /// Frames of the block before the chunk, which a stopped transport has not moved on by.
    uint32_t PlayedBeforeChunk() const;

    const FractavoTimeInfo* m_pInfo = &kNoInfo;
    uint32_t m_chunkStart = 0;
};
