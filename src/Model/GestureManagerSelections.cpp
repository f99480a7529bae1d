// The gesture manager's operations on a selection of slots: delete, move, copy and paste.

#include "Model/GestureManager.h"
#include "Model/Storage/BinaryForm.h"
#include "Util/Files/ByteStream.h"
#include "Util/System/Clipboard.h"

#include <algorithm>

namespace Model
{
namespace
{

// As many gestures as one paste can place, since slot 0 is left out and slots 1 to 127 remain.
constexpr uint32_t kMostPastedGestures = 127;

bool AreAllSlots(std::span<const uint32_t> slots)
{
    return std::ranges::all_of(slots, [](uint32_t slot) { return slot < kSlotCount; });
}

// Counting past slot 0 wraps around: target 2 with a count of 4 gives 2, 1, 0, 4294967295. Callers
// must test the result with AreAllSlots or limit the count beforehand.
std::vector<uint32_t> CountDownFrom(uint32_t target, size_t count)
{
    std::vector<uint32_t> slots(count);
    std::ranges::generate(slots, [&] { return target--; });
    return slots;
}

// Reads the layout that CopyGesturesToPasteboard writes: a count, then that many records. After a
// false result `records` may be partly filled and must not be used.
bool ReadPasteboard(std::span<const unsigned char> bytes, const GestureRecord& defaults,
                    std::vector<GestureRecord>& records)
{
    if (bytes.size() < sizeof(uint32_t))
        return false;

    Util::ByteStream stream(bytes);
    const uint32_t count = stream.GetUInt();
    // Tested before the allocation below, because the count comes from the clipboard and could be
    // any 32-bit number.
    if (count > kMostPastedGestures)
        return false;
    records.assign(count, defaults);
    return std::ranges::all_of(records, [&](GestureRecord& record) { return ReadBinary(stream, record, defaults); });
}

} // namespace

// A list of only empty slots, or no slots, has nothing to lose and passes without a question.
bool GestureManager::ConfirmLossOf(std::span<const uint32_t> slots, const char* caption, const char* text)
{
    if (std::ranges::all_of(slots, [this](uint32_t slot) { return GetGestureType(slot) == KeyType::Empty; }))
        return true;

    bool confirmed = false;
    sigConfirmGestureDeletion(confirmed, caption, text);
    return confirmed;
}

bool GestureManager::ConfirmOverwriteOf(std::span<const uint32_t> slots)
{
    return ConfirmLossOf(slots, "Overwrite gestures?", "Are you sure you want to overwrite gestures?");
}

// SetGesture leaves the preset unmarked, so the whole operation marks it once here. The current
// slot may be among those replaced, so the length list is reloaded before receivers of the signal
// can read it.
void GestureManager::FinishMultiSlotEdit()
{
    LoadLengthListFromCurrentGesture();
    sigCurrentGestureChanged(m_currentSlot);
    MarkDirty();
}

// The lists come by value: a view may rebuild its selection in answer to the signals.
void GestureManager::DeleteGestures(std::vector<uint32_t> slots) // NOLINT(performance-unnecessary-value-param)
{
    if (!ConfirmLossOf(slots, "Delete gestures?", "Are you sure you want to delete the selected gestures?"))
        return;
    for (const uint32_t slot : slots)
        SetGesture(slot, m_defaultGesture);
    FinishMultiSlotEdit();
}

void GestureManager::CopyGestures(std::vector<uint32_t> sources, uint32_t target,
                                  Sources mode) // NOLINT(performance-unnecessary-value-param)
{
    const std::vector<uint32_t> targets = CountDownFrom(target, sources.size());
    // The question comes last, so that nobody is asked about a copy that cannot be done. Three
    // sources with target 1 would need a slot below 0, and then nothing is copied at all.
    if (sources.empty() || !AreAllSlots(sources) || !AreAllSlots(targets) || !ConfirmOverwriteOf(targets))
        return;

    // All are taken before any is placed, so that overlapping slots lose nothing.
    std::vector<GestureRecord> records;
    for (const uint32_t source : sources)
    {
        records.push_back(m_bank[source]);
        if (mode == Sources::Move)
            SetGesture(source, m_defaultGesture);
    }
    // Targets count down while records keep the list's order, hence the index from the back. With
    // sources 60 and 62 and target 65, 62 lands on 65 and 60 on 64.
    for (size_t i = 0; i < targets.size(); ++i)
        SetGesture(targets[i], records[records.size() - 1 - i]);
    FinishMultiSlotEdit();
}

void GestureManager::CopyGesturesToPasteboard(std::span<const uint32_t> slots)
{
    Util::ByteStream stream;
    stream.Insert(static_cast<uint32_t>(slots.size()));
    // The slots are checked first because m_bank is indexed with them. On failure the clipboard
    // keeps what it had.
    if (!AreAllSlots(slots) ||
        !std::ranges::all_of(slots, [&](uint32_t slot) { return WriteBinary(stream, m_bank[slot]); }))
        return;

    const auto bytes = stream.GetBytes();
    Util::Clipboard::Set(this, m_pasteboardFormat, {bytes.begin(), bytes.end()}, String());
    m_lastCopySize = stream.GetSize();
}

void GestureManager::PasteGestures(uint32_t target)
{
    std::vector<unsigned char> bytes;
    Util::Clipboard::GetData(this, m_pasteboardFormat, bytes, m_lastCopySize);

    std::vector<GestureRecord> records;
    if (!ReadPasteboard(bytes, m_defaultGesture, records))
        return;

    // Limiting the count to `target` stops at slot 1. Five records pasted at 3 fill 3, 2 and 1
    // with the last three, and the first two are dropped.
    const std::vector<uint32_t> targets = CountDownFrom(target, std::min<size_t>(records.size(), target));
    if (!ConfirmOverwriteOf(targets))
        return;
    for (size_t i = 0; i < targets.size(); ++i)
        SetGesture(targets[i], records[records.size() - 1 - i]);
    FinishMultiSlotEdit();
}

} // namespace Model
