#pragma once

#include "Model/Bank.h"

namespace Util
{
class DataStream;
}

// The binary form of gestures, as the host's project, the built-in bank and the clipboard hold it.
// A writer answers false if the stream fails, and a reader also for data that is damaged.

namespace Model
{

struct BankState
{
    Bank bank;
    uint32_t currentSlot = 0; ///< As stored; it may be no slot at all.
};

bool WriteBinary(Util::DataStream& stream, const GestureRecord& record);
bool WriteBinary(Util::DataStream& stream, const Bank& bank, uint32_t currentSlot);

/// What is read has passed CheckAndRepair. After a failure the target is only partly filled.
[[nodiscard]] bool ReadBinary(Util::DataStream& stream, GestureRecord& record, const GestureRecord& defaults);
/// Slots that the data leaves out hold `defaults`.
[[nodiscard]] bool ReadBinary(Util::DataStream& stream, BankState& state, const GestureRecord& defaults);

} // namespace Model
