#include "plugin/Instance/HostTransport.h"

#include <cmath>

namespace
{

/// Beyond this a double no longer counts single samples.
constexpr double kFarthestPosition = 0x1p53;

/// Parts of a sample to which a host's position is kept. Finer than any host means it, and coarse enough that the last
/// bits of a host's arithmetic cannot move a position that lies on a sample off it, and with it the sample at which a
/// gesture starts or the place in the bar at which the input is recorded.
constexpr double kPositionSteps = 0x1p24;

template <class T>
checked_value<T> ValidIf(bool valid, T value)
{
    return valid ? checked_value<T>(value) : checked_value<T>();
}

} // namespace

HostTransport::ScopedTimeInfo::ScopedTimeInfo(HostTransport& transport, const FractavoTimeInfo* pInfo,
                                              uint32_t chunkStart)
    : m_transport(transport)
{
    transport.m_pInfo = pInfo ? pInfo : &kNoInfo;
    transport.m_chunkStart = chunkStart;
}

uint32_t HostTransport::GetTransportState() const
{
    return m_pInfo->state <= FRACTAVO_TRANSPORT_LAST ? m_pInfo->state : uint32_t{FRACTAVO_TRANSPORT_STOPPED};
}

checked_value<double> HostTransport::GetTransportTempo() const
{
    return ValidIf(m_pInfo->tempo > 0.0 && std::isfinite(m_pInfo->tempo), m_pInfo->tempo);
}

void HostTransport::GetTransportTimeSignature(checked_uint* pNumerator, checked_uint* pDenominator) const
{
    const bool valid = m_pInfo->timeSignatureNumerator != 0 && m_pInfo->timeSignatureDenominator != 0;
    *pNumerator = ValidIf(valid, m_pInfo->timeSignatureNumerator);
    *pDenominator = ValidIf(valid, m_pInfo->timeSignatureDenominator);
}

bool HostTransport::HasSamplePosition() const
{
    return m_pInfo->hasSamplePosition && std::abs(m_pInfo->samplePosition) < kFarthestPosition;
}

uint32_t HostTransport::PlayedBeforeChunk() const
{
    return m_pInfo->state == FRACTAVO_TRANSPORT_PLAYING ? m_chunkStart : 0;
}

checked_value<int64_t> HostTransport::GetTransportSamplePosition() const
{
    if (!HasSamplePosition())
        return {};
    return std::lround(m_pInfo->samplePosition) + PlayedBeforeChunk();
}

checked_value<double> HostTransport::GetTransportExactSamplePosition() const
{
    if (!HasSamplePosition())
        return {};
    return std::round(m_pInfo->samplePosition * kPositionSteps) / kPositionSteps + PlayedBeforeChunk();
}

checked_value<double> HostTransport::GetTransportPosition() const
{
    return ValidIf(m_pInfo->hasSecondPosition, m_pInfo->secondPosition);
}

checked_value<double> HostTransport::GetValue(size_t index) const
{
    return ValidIf(m_pInfo->hasValue[index], m_pInfo->values[index]);
}

void HostTransport::GetTransportFlagAndRange(checked_value<bool>* pFlag, checked_float* pStart,
                                             checked_float* pEnd) const
{
    *pFlag = ValidIf(m_pInfo->hasFlag, m_pInfo->flag != 0);
    *pStart = ValidIf(m_pInfo->hasRangeStart, static_cast<float>(m_pInfo->rangeStart));
    *pEnd = ValidIf(m_pInfo->hasRangeEnd, static_cast<float>(m_pInfo->rangeEnd));
}
