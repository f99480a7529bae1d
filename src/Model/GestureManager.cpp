/*
 * Holds the UI side's working bank of gestures and supplies the engine with what it plays. An edit
 * is normally stored in the bank, posted to the engine as a command and then signalled to views.
 * The current slot's rhythmic lengths also live in a list of their own, which is reloaded when the
 * slot changes or its record is replaced, and stored back after each edit. Whole banks come in
 * through ReplaceBank, which also sets what a revert returns to. Equal banks are shared between
 * instances.
 */
#include "Model/GestureManager.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/Commands/MeterCommands.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "DSP/GlobalFilter/SetGlobalFilterStyleCommand.h"
#include "Model/Fractavo.h"
#include "Model/ParameterLinks.h"
#include "Model/PresetManager.h"
#include "Model/Storage/BinaryForm.h"
#include "Util/Files/DataStream.h"
#include "Util/System/Clipboard.h"
#include "Util/System/Contract.h"
#include "Util/System/Preferences.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <mutex>
#include <type_traits>
#include <vector>

namespace Model
{
namespace
{

namespace Engine = DSP::Fractavo;
using DSP::ParamSide;
using ParamType = DSP::ElementParamInfo::Type;

constexpr uint32_t kPasteboardFormatNumber = 2722876915;
constexpr char kGlobalFilterStyleKey[] = "GlobalFilterStyle";

/// Equal to the bit, record by record (see IsSameRecord).
bool IsSameBank(const Bank& a, const Bank& b)
{
    // Banks of different sizes count as different.
    return std::ranges::equal(a, b, IsSameRecord);
}

} // namespace

// Every instance starts from the same banks, so one that a live instance already holds is shared rather than copied
// again.
std::shared_ptr<const Bank> GestureManager::ShareBank(const Bank& bank)
{
    constexpr size_t kRemembered = 8;
    static std::mutex mutex;
    // Weak entries keep no bank alive: once the last instance lets go of one, its memory is freed
    // and the entry is dropped at the next call.
    static std::vector<std::weak_ptr<const Bank>> shelf;

    // Held through the search and the insertion, so that two instances arriving with the same new
    // bank do not both copy it.
    const std::scoped_lock lock(mutex);
    std::erase_if(shelf, [](const std::weak_ptr<const Bank>& entry) { return entry.expired(); });
    for (const std::weak_ptr<const Bank>& entry : shelf)
    {
        // The last owner may let go on another thread after the clean-up above, so lock() can
        // still come back empty.
        if (std::shared_ptr<const Bank> pShared = entry.lock(); pShared && IsSameBank(*pShared, bank))
            return pShared;
    }

    auto pBank = std::make_shared<const Bank>(bank);
    // The oldest entry makes room. Its bank lives on with its holders and is merely no longer
    // found here.
    if (shelf.size() == kRemembered)
        shelf.erase(shelf.begin());
    shelf.push_back(pBank);
    return pBank;
}

namespace
{

// Builds a command whose first argument is the top element, and hands its ownership over.
template <class Command, class... Arguments>
void Post(Engine::Fractavo& top, Arguments&&... arguments)
{
    top.PostCommand(std::make_unique<Command>(top, std::forward<Arguments>(arguments)...));
}

float LimitToRange(float value, const DSP::ElementParamInfo& info)
{
    if (info.type == ParamType::Bool)
        return value;
    // Unsigned values lose their fraction before they are limited: 3.9 becomes 3 in a range from 0
    // to 8.
    return std::clamp(info.type == ParamType::UInt ? std::trunc(value) : value, info.minimum, info.maximum);
}

// Expects a value that LimitToRange has already treated, since converting a negative float to an
// unsigned integer is undefined.
void WriteUISide(DSP::Element& element, const GestureParamAddress& address, float value)
{
    if (address.paramType == ParamType::Float)
        element.SetFloatParam(ParamSide::UI, address.param, value);
    else if (address.paramType == ParamType::Bool)
        element.SetBoolParam(ParamSide::UI, address.param, value > 0.0f);
    else
        element.SetUIntParam(ParamSide::UI, address.param, static_cast<uint32_t>(value));
}

bool MixesNotesAndRhythms(const Engine::LengthSnapshot& lengths)
{
    const auto used = lengths.Used();
    // If no two neighbours differ in kind, all are of one kind, so the list need not be sorted by
    // kind. An empty list or a single length is never mixed.
    return std::ranges::adjacent_find(used, std::not_equal_to(), &ZevizevLength::kind) != used.end();
}

GestureParamAddress Sibling(const GestureParamAddress& address, ParamType type, uint32_t param)
{
    return {address.elementType, address.element, type, param};
}

} // namespace

// MakeDefaultGesture reads m_top, so m_top must stay declared before m_defaultGesture: members are
// initialised in the order of their declaration.
GestureManager::GestureManager(Fractavo& owner, Engine::Fractavo& topElement)
    : Object("GestureManager"),
      m_owner(owner),
      m_top(topElement),
      m_defaultGesture(MakeDefaultGesture()),
      m_lengthList(topElement.GetSampleRate()),
      m_pasteboardFormat(Util::Clipboard::RegisterFormat("FractavoGestures", kPasteboardFormatNumber))
{
    // Tells the engine which slot this side starts on.
    Post<Engine::SetCurrentGestureIndexCommand>(m_top, m_currentSlot);
    SetGlobalFilterStyle(owner.GetPreferences()->GetUInt(kGlobalFilterStyleKey, Engine::GlobalFilterStyle::Aggressive));
}

GestureRecord GestureManager::MakeDefaultGesture() const
{
    using Engine::NoteValue;
    constexpr NoteValue kLengths[] = {{NoteValue::Quarter},      {NoteValue::Eighth, NoteValue::Dotted},
                                      {NoteValue::Eighth},       {NoteValue::Sixteenth},
                                      {NoteValue::ThirtySecond}, {NoteValue::SixtyFourth}};
    // The position of the plain eighth in kLengths. It has to follow any change to that list.
    constexpr uint32_t kPlainEighth = 2;

    GestureRecord record = m_top.GetEngine().MakeElementDefaults();
    for (const NoteValue& length : kLengths)
        record.lengths.items[record.lengths.count++] = ZevizevLength(length);
    // With both ends on index 2, the range covers the plain eighth alone.
    record.lengths.startIndex = record.lengths.endIndex = kPlainEighth;
    return record;
}

void GestureManager::MarkDirty()
{
    // The owner creates the preset manager after this object, so this must not be called from the
    // constructor.
    m_owner.GetPresetManager()->SetDirty(true);
}

// The meter

void GestureManager::PollGestureMeter()
{
    auto pMeter = std::make_unique<Engine::GestureMeterCommand>(m_top);
    // All connections are made before the post, which gives the meter away.
    Connect(pMeter.get(), "2sigCurrentGestureChanged(uint)", this, "1slotCurrentGestureChanged(uint)");
    Connect(pMeter.get(), "2sigGestureTriggered(uint)", this, "1slotGestureTriggered(uint)");
    Connect(pMeter.get(), "2sigGlobalFilterPositionChanged(float)", this, "1slotGlobalFilterPositionChanged(float)");
    m_top.PostCommand(std::move(pMeter));
}

void GestureManager::slotCurrentGestureChanged(uint iGesture)
{
    // m_currentSlot is used as an index without further checks, so a slot outside the bank must
    // not get into it.
    if (iGesture >= kSlotCount)
        return;
    // Set before the list is loaded, which reads the record of the current slot. The engine
    // reported this change, so no command goes back to it.
    m_currentSlot = iGesture;
    LoadLengthListFromCurrentGesture();
    sigCurrentGestureChanged(iGesture);
    sigScrollPresetManager(iGesture);
}

// Slots

const GestureRecord* GestureManager::GetGesture(uint32_t slot) const
{
    return slot < kSlotCount ? &m_bank[slot] : nullptr;
}

KeyType GestureManager::GetGestureType(uint32_t slot) const
{
    return slot < kSlotCount ? m_bank[slot].type : KeyType::Empty;
}

String GestureManager::StandardName(KeyType type, uint32_t slot)
{
    switch (type)
    {
    case KeyType::Empty:
        return "";
    case KeyType::Stutter:
        return String("Zevizev %1").Arg(slot);
    case KeyType::Generator:
        return String("Noise %1").Arg(slot);
    }
    // Reached only by a value outside the three types.
    return "Untitled";
}

String GestureManager::GetGestureName(uint32_t slot) const
{
    if (slot >= kSlotCount)
        return "";
    // An empty slot shows this text whatever name its record holds.
    return m_bank[slot].type == KeyType::Empty ? "Empty" : m_bank[slot].GetName();
}

// Replaces a whole record here and in the engine. It does not mark the preset dirty; callers for
// whom this is an edit do so themselves.
void GestureManager::SetGesture(uint32_t slot, const GestureRecord& record)
{
    if (slot >= kSlotCount)
        return;
    // Stored first, because the length list below is reloaded from the bank.
    m_bank.Edit(slot) = record;
    Post<Engine::SetGestureCommand>(m_top, slot, record);
    if (slot == m_currentSlot)
        LoadLengthListFromCurrentGesture();
    sigGestureChanged(slot);
}

void GestureManager::SetGestureName(uint32_t slot, const String& name)
{
    // A longer name would be saved, but the project could never be loaded again.
    if (slot >= kSlotCount || name.GetLength() > Util::DataStream::kMaxTextLength)
        return;
    // The name changes in this bank only; no command is posted for it.
    m_bank.Edit(slot).SetName(name);
    MarkDirty();
    sigGestureChanged(slot);
    if (slot == m_currentSlot)
        sigCurrentGestureChanged(slot);
}

// Keeps the slot's parameters but replaces its name with the standard one for the new type, then
// sends the whole record and stops what is playing.
void GestureManager::SetGestureType(uint32_t slot, KeyType type)
{
    if (slot >= kSlotCount)
        return;
    GestureRecord& record = m_bank.Edit(slot);
    record.type = type;
    record.SetName(StandardName(type, slot));
    MarkDirty();
    SetGesture(slot, m_bank[slot]);
    Post<Engine::StopGesturingCommand>(m_top);
    sigKeyTypeChanged(type);
}

void GestureManager::RevertCurrentGesture()
{
    // After LoadEmptyBank there is no revert bank, and the default gesture takes its place.
    SetGesture(m_currentSlot, m_pRevertBank ? (*m_pRevertBank)[m_currentSlot] : m_defaultGesture);
    MarkDirty();
}

// Edits call this first, so that changing an empty slot turns it into a stutter gesture. That also
// renames the slot and reloads its length list.
void GestureManager::MakeCurrentSlotPlayable()
{
    if (Current().type == KeyType::Empty)
        SetGestureType(m_currentSlot, KeyType::Stutter);
}

// Parameters

DSP::ElementImpl* GestureManager::FindElementWith(const GestureParamAddress& address) const
{
    DSP::ElementImpl* pElement = m_top.GetEngine().GetElement(address.elementType, address.element);
    // Null for an unknown element as well as for a parameter index past its end, so callers need
    // only one check.
    return pElement && address.param < pElement->GetNumParams(address.paramType) ? pElement : nullptr;
}

// A state or preset may hold values beyond their ranges. They are kept as they came, and read as the engine plays them.
float GestureManager::GetGestureParam(const GestureParamAddress& address) const
{
    const float value = m_bank[m_currentSlot].GetParam(address).Value();
    const DSP::ElementImpl* pElement = FindElementWith(address);
    return pElement ? LimitToRange(value, pElement->GetParamInfo(address.paramType, address.param)) : value;
}

// Limits the value, then writes it to the element's UI side, the bank and the engine in that
// order. Views are told last, when all three have been dealt with.
void GestureManager::SetGestureParam(const GestureParamAddress& address, float value, Linked linked)
{
    // NaN compares false with both limits, so clamping would not catch it.
    if (std::isnan(value))
        return;
    MakeCurrentSlotPlayable();
    DSP::ElementImpl* pElement = FindElementWith(address);
    if (!pElement)
        return;

    value = LimitToRange(value, pElement->GetParamInfo(address.paramType, address.param));
    // Asked before the write below, because the answer depends on a switch on the UI side that
    // this very edit may be changing.
    const bool waits = WaitsForNextRepeat(address);
    WriteUISide(*pElement, address, value);
    // If the record does not take the value, nothing is posted, signalled or marked dirty.
    if (!EditCurrent().SetParam(address, value))
        return;

    const Engine::GestureParamChange change{m_currentSlot, address, value};
    if (waits)
        m_top.QueueGestureParam(change);
    else
        Post<Engine::SetGestureParamCommand>(m_top, change);

    // A value set by the lock itself arrives as Linked::Yes and stops here. Otherwise left would
    // set right and right would set left without end.
    if (linked == Linked::No)
        ApplyLeftRightLock(address, value);
    if (address.elementType == ElementType::Stutter && address.element == Engine::StutterElement::Position)
        sigPositionModuleChanged();
    sigCurrentGestureChanged(m_currentSlot);
    MarkDirty();
    if (IsEnableSwitch(address))
        sigEnableParameterChanged(address.elementType, address.element, address.paramType, address.param, value);
}

// Switching a module in the middle of a repeat would click.
bool GestureManager::WaitsForNextRepeat(const GestureParamAddress& address) const
{
    const DSP::Element& processor = *m_top.GetEngine().GetElementType0(Engine::StutterElement::GestureProcessor);
    // All three conditions must hold: a stutter element, its enable switch, and repeats that are
    // active at this moment.
    return address.elementType == ElementType::Stutter && IsEnableSwitch(address) &&
           processor.GetBoolParam(ParamSide::UI, Engine::GestureParam::ZevizevActive);
}

// Handles two cases while the lock is on: the lock has just been switched on, or one side of a
// pair has changed. Elements without a lock are left alone.
void GestureManager::ApplyLeftRightLock(const GestureParamAddress& address, float value)
{
    const LeftRightLock* pLock = LeftRightLock::Of(address.elementType, address.element);
    if (!pLock)
        return;
    const GestureParamAddress lockSwitch = Sibling(address, ParamType::Bool, pLock->switchParam);
    // The bank already holds the new value here, so switching the lock off ends at this line and
    // switching it on goes past it.
    if (GetGestureParam(lockSwitch) <= 0.0f)
        return;

    if (address == lockSwitch)
    {
        for (const ParamPair& pair : pLock->pairs)
        {
            // With 0.3 on the left and 0.8 on the right, locking sets the right to 0.3. Pairs not
            // marked for copying keep both values until one of them is edited.
            if (pair.onLocking == ParamPair::OnLocking::CopyLeftToRight)
                SetGestureParam(Sibling(address, pair.type, pair.right),
                                GetGestureParam(Sibling(address, pair.type, pair.left)), Linked::Yes);
        }
    }
    else if (const checked_uint counterpart = pLock->CounterpartOf(address.paramType, address.param);
             counterpart.IsValid())
    {
        // Goes through the full setter, so the other side is limited to its own range and also
        // reaches the engine.
        SetGestureParam(Sibling(address, address.paramType, counterpart.Value()), value, Linked::Yes);
    }
    sigCurrentGestureChanged(m_currentSlot);
}

void GestureManager::ResetGestureParam(const GestureParamAddress& address)
{
    // A parameter that the default gesture does not have is left unchanged.
    if (const checked_float value = m_defaultGesture.GetParam(address); value.IsValid())
        SetGestureParam(address, value.Value());
}

void GestureManager::FlipGestureParamRange(const GestureParamAddress& address, uint32_t otherParam)
{
    const GestureParamAddress other = Sibling(address, address.paramType, otherParam);
    // Kept aside, because the next line overwrites it: 0.2 and 0.7 become 0.7 and 0.2.
    const float value = GetGestureParam(address);
    SetGestureParam(address, GetGestureParam(other));
    SetGestureParam(other, value);
    sigCurrentGestureChanged(m_currentSlot);
}

GestureManager::Range<float> GestureManager::GetFloatParamRange(ElementType type, uint32_t element,
                                                                uint32_t param) const
{
    const DSP::Element* pElement = FindElementWith({type, element, ParamType::Float, param});
    if (!pElement)
        return {};
    const DSP::ElementParamInfo info = pElement->GetFloatParamInfo(param);
    return {info.minimum, info.maximum};
}

GestureManager::Range<uint32_t> GestureManager::GetUIntParamRange(ElementType type, uint32_t element,
                                                                  uint32_t param) const
{
    const DSP::Element* pElement = FindElementWith({type, element, ParamType::UInt, param});
    if (!pElement)
        return {};
    const DSP::ElementParamInfo info = pElement->GetUIntParamInfo(param);
    // The limits are stored as floats, also for unsigned parameters.
    return {static_cast<uint32_t>(info.minimum), static_cast<uint32_t>(info.maximum)};
}

// Stutter lengths

uint_range GestureManager::GetZevizevLengthIndexRange() const
{
    return {m_lengthList.GetStartIndex(), m_lengthList.GetEndIndex()};
}

void GestureManager::LoadLengthListFromCurrentGesture()
{
    // Reads the bank, so any change to the record has to be stored there first.
    m_lengthList.Load(Current().lengths, m_top.GetTempo());
    sigCurrentGestureChanged(m_currentSlot);
}

void GestureManager::StoreLengthListInCurrentGesture()
{
    // Updates the bank only; EditLengthList informs the engine.
    m_lengthList.Store(EditCurrent().lengths);
}

// Runs an edit on the length list, stores the result in the bank and has the engine repeat it
// through Command. The argument must describe the same change as `edit`.
template <class Command, class Argument, class Edit>
void GestureManager::EditLengthList(const Argument& argument, Edit edit)
{
    // Must come before the edit: turning an empty slot into a stutter reloads the length list,
    // which would discard a change already made.
    MakeCurrentSlotPlayable();
    // Taken before the edit, because soloing one length of a mixed list leaves a single kind,
    // while the engine may have started from another order.
    const bool wasMixed = MixesNotesAndRhythms(Current().lengths);
    edit(m_top.GetTempo());
    StoreLengthListInCurrentGesture();

    // The engine repeats an edit on its own copy, sorted at the tempo of that moment. Notes and rhythmic values change
    // places as the tempo moves, so a list with both could come out differently there, and is sent whole.
    Post<Command>(m_top, m_currentSlot, argument);
    // Posted after the command, so that the whole record replaces whatever the engine made of the
    // edit.
    if (wasMixed || MixesNotesAndRhythms(Current().lengths))
        Post<Engine::SetGestureCommand>(m_top, m_currentSlot, Current());
    MarkDirty();
}

void GestureManager::AddZevizevLength(const ZevizevLength& length)
{
    EditLengthList<Engine::AddZevizevLengthCommand>(length, [&](float tempo) {
        // Sorted also when the length was there: the tempo may have changed since the last sort.
        m_lengthList.AppendUnique(length);
        m_lengthList.SortByDuration(tempo);
    });
    sigZevizevLengthListChanged();
}

void GestureManager::RemoveZevizevLength(const ZevizevLength& length)
{
    EditLengthList<Engine::RemoveZevizevLengthCommand>(length,
                                                       [&](float tempo) { m_lengthList.Remove(length, tempo); });
    sigZevizevLengthListChanged();
}

void GestureManager::SoloZevizevLength(const ZevizevLength& length)
{
    EditLengthList<Engine::SoloZevizevLengthCommand>(length, [&](float tempo) { m_lengthList.Solo(length, tempo); });
    sigZevizevLengthListChanged();
}

void GestureManager::SetZevizevLengthIndexRange(uint_range range)
{
    // Moving the ends sorts nothing, so the tempo is not needed. In a mixed list the same index
    // can mean another length in the engine, which the whole record puts right.
    EditLengthList<Engine::SetZevizevLengthIndexRangeCommand>(range, [&](float) {
        m_lengthList.SetStartIndex(range.start);
        m_lengthList.SetEndIndex(range.end);
    });
    sigCurrentGestureChanged(m_currentSlot);
    sigZevizevLengthListChanged();
}

// The global filter

void GestureManager::SetGlobalFilterStyle(uint32_t style)
{
    // The style is a preference shared through the owner, not part of a gesture, so changing it
    // does not mark the preset dirty.
    m_globalFilterStyle = style;
    DSP::GlobalFilter::GlobalFilter& filter = m_top.GetGlobalFilter();
    filter.PostCommand(std::make_unique<DSP::GlobalFilter::SetGlobalFilterStyleCommand>(filter, style));

    m_owner.GetPreferences()->SetUInt(kGlobalFilterStyleKey, style);
    m_owner.GetPreferences()->Synchronize();
}

// MIDI moves only the audio side of the position, so the UI side catches up before each use.
float GestureManager::GetGlobalFilterPosition() const
{
    m_top.GetGlobalFilter().SyncParamsToUI();
    return m_top.GetGlobalFilter().GetFloatParam(ParamSide::UI, Engine::GlobalFilterParam::Position);
}

void GestureManager::SetGlobalFilterPosition(float position)
{
    // Compares with the position after synchronising. If the UI side still held 0.2 while MIDI had
    // moved the filter to 0.8, a request for 0.2 would otherwise be dropped.
    if (position != GetGlobalFilterPosition())
        m_top.GetGlobalFilter().SetFloatParam(ParamSide::UI, Engine::GlobalFilterParam::Position, position);
}

// Whole banks

void GestureManager::SnapshotBank()
{
    // Copies the working bank only if no live instance already holds an equal one.
    m_pDefaultBank = ShareBank(m_bank.Get());
}

void GestureManager::SnapshotBank(std::shared_ptr<const Bank> pBank)
{
    // Spares the search and the copy, provided that the caller's bank equals the working one to
    // the bit.
    FRACTAVO_EXPECT(pBank && IsSameBank(*pBank, m_bank.Get()));
    m_pDefaultBank = std::move(pBank);
}

void GestureManager::LoadDefaultBank()
{
    if (m_pDefaultBank)
        SetBank(*m_pDefaultBank);
}

Bank GestureManager::MakeEmptyBank() const
{
    // Every slot gets the default gesture.
    return Bank(kSlotCount, m_defaultGesture);
}

void GestureManager::LoadEmptyBank()
{
    // Without a revert bank, reverting a slot gives the default gesture, which is what this bank
    // holds.
    ReplaceBank(MakeEmptyBank(), nullptr);
}

void GestureManager::LoadEmptyBankUnlessLoaded()
{
    // ReplaceBank sets the flag, so a bank that came with a restored state is not overwritten.
    if (!m_bBankLoaded)
        LoadEmptyBank();
}

void GestureManager::SetBank(Bank bank)
{
    // Slots are checked against kSlotCount alone, so a bank of any other size is refused whole.
    if (bank.size() != kSlotCount)
        return;
    // Has to happen before the move below, which gives the records away.
    std::shared_ptr<const Bank> pRevertBank = ShareBank(bank);
    ReplaceBank(std::move(bank), std::move(pRevertBank));
}

// A bank is 2 MB, so each copy counts: the engine takes the original, and the working bank reads the revert bank,
// which holds the same, until the first edit.
void GestureManager::ReplaceBank(Bank bank, std::shared_ptr<const Bank> pRevertBank)
{
    m_pRevertBank = std::move(pRevertBank);
    if (m_pRevertBank)
        m_bank.Share(m_pRevertBank);
    else
        m_bank.Assign(bank);
    // Comes last among the uses of `bank`, because Assign above still reads it.
    Post<Engine::SetBankCommand>(m_top, std::move(bank));
    m_bBankLoaded = true;

    LoadLengthListFromCurrentGesture();
    sigBankLoaded();
    sigCurrentGestureChanged(m_currentSlot);
}

bool GestureManager::WriteState(Util::DataStream& stream) const
{
    return WriteBinary(stream, m_bank.Get(), m_currentSlot);
}

bool GestureManager::ReadState(Util::DataStream& stream)
{
    BankState state;
    // Reads into a local state, so a failure leaves the bank and the slot as they were.
    if (!ReadBinary(stream, state, m_defaultGesture))
        return false;
    ApplyState(std::move(state));
    return true;
}

void GestureManager::ApplyState(BankState state)
{
    // The slot comes first, because replacing the bank loads the length list and sends signals for
    // the current slot.
    SetCurrentSlotFromState(state.currentSlot);
    SetBank(std::move(state.bank));
    sigCurrentGestureChanged(m_currentSlot);
}

void GestureManager::ApplyState(BankState state, std::shared_ptr<const Bank> pBank)
{
    // The working bank will read pBank while the engine receives state.bank, so the two must be
    // equal.
    FRACTAVO_EXPECT(pBank && IsSameBank(*pBank, state.bank));
    SetCurrentSlotFromState(state.currentSlot);
    if (state.bank.size() == kSlotCount)
        ReplaceBank(std::move(state.bank), std::move(pBank));
    sigCurrentGestureChanged(m_currentSlot);
}

void GestureManager::SetCurrentSlotFromState(uint32_t stored)
{
    // A stored slot outside the bank falls back to kInitialSlot. Signals are left to the callers,
    // which send them once the bank is in place.
    m_currentSlot = stored < kSlotCount ? stored : kInitialSlot;
    Post<Engine::SetCurrentGestureIndexCommand>(m_top, m_currentSlot);
}

} // namespace Model
