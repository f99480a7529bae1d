#pragma once

#include "DSP/Fractavo/Gesture/XA_FV_LengthList.h"
#include "Model/Bank.h"
#include "Model/WorkingBank.h"
#include "Util/Object/Object.h"
#include "Util/Object/uint_range.h"

#include <memory>
#include <span>

namespace Util
{
class DataStream;
}

namespace DSP
{
class ElementImpl;
namespace Fractavo
{
class Fractavo;
}
} // namespace DSP

namespace Model
{

struct BankState;
class Fractavo;

/// Keeps the bank that the editor shows. Every change is stored here, sent to the engine and announced, so that the
/// engine always plays what the views show. Slots are MIDI notes; an operation on a slot above 127 does nothing.
class GestureManager : public Object
{
    OBJECT(Model::GestureManager, Object);

public:
    /// Yes marks a change that a left/right lock made, and which must not set off the lock again.
    enum class Linked
    {
        No,
        Yes
    };

    enum class Sources
    {
        Move,
        Keep
    };

    template <class Value>
    struct Range
    {
        Value min = 1;
        Value max = 0;
    };

    static constexpr uint32_t kInitialSlot = 60;

    GestureManager(Fractavo& owner, DSP::Fractavo::Fractavo& topElement);

    /// Something about the current gesture, or which one that is, has changed.
    SIGNAL(sigCurrentGestureChanged, uint iGesture);
    SIGNAL(sigGestureTriggered, uint iGesture);
    /// A slot was replaced or renamed.
    SIGNAL(sigGestureChanged, uint iGesture);
    SIGNAL(sigBankLoaded);
    SIGNAL(sigZevizevLengthListChanged);
    SIGNAL(sigGlobalFilterPositionChanged, float fPosition);
    /// A module's on/off switch was set.
    SIGNAL(sigEnableParameterChanged, DSP::Fractavo::ElementType typeElement, uint iElement,
           DSP::ElementParamInfo::Type typeParam, uint iParam, float fValue);
    SIGNAL(sigPositionModuleChanged);
    SIGNAL(sigKeyTypeChanged, DSP::Fractavo::KeyType typeKey);
    /// Gestures are about to be lost. Nothing happens unless a receiver sets `bConfirm`.
    SIGNAL(sigConfirmGestureDeletion, bool& bConfirm, const String& strCaption, const String& strText);
    SIGNAL(sigScrollPresetManager, uint iGesture);

    SLOT(slotCurrentGestureChanged, uint iGesture);
    SLOT(slotGestureTriggered, uint iGesture) { sigGestureTriggered(iGesture); }
    SLOT(slotGlobalFilterPositionChanged, float fPosition) { sigGlobalFilterPositionChanged(fPosition); }

    /// From now on the current slot follows the last note played.
    void PollGestureMeter();

    // Slots

    /// Always valid and below 128.
    checked_uint GetCurrentSlot() const { return m_currentSlot; }
    /// Null above 127.
    const GestureRecord* GetGesture(uint32_t slot) const;
    /// What every emptied slot holds.
    const GestureRecord& GetDefaultGesture() const { return m_defaultGesture; }
    KeyType GetGestureType(uint32_t slot) const;
    String GetGestureName(uint32_t slot) const;

    /// Unlike every other edit, this does not mark the preset as changed.
    void SetGesture(uint32_t slot, const GestureRecord& record);
    void SetGestureName(uint32_t slot, const String& name);
    /// What a gesture is called until the user names it.
    static String StandardName(KeyType type, uint32_t slot);
    /// Also gives the slot its type's standard name, and stops what is playing.
    void SetGestureType(uint32_t slot, KeyType type);
    /// Back to how it was when the bank was loaded.
    void RevertCurrentGesture();

    // Parameters of the current gesture. Bools and choices are floats too. Editing an empty slot makes it a stutter.

    /// 0 for a parameter that does not exist.
    float GetGestureParam(const GestureParamAddress& address) const;
    /// The value is limited to the parameter's range; a NaN is ignored.
    void SetGestureParam(const GestureParamAddress& address, float value, Linked linked = Linked::No);
    void ResetGestureParam(const GestureParamAddress& address);
    /// Swaps the value with that of another parameter of the same element and type.
    void FlipGestureParamRange(const GestureParamAddress& address, uint32_t otherParam);
    Range<float> GetFloatParamRange(ElementType type, uint32_t element, uint32_t param) const;
    Range<uint32_t> GetUIntParamRange(ElementType type, uint32_t element, uint32_t param) const;

    // The current gesture's stutter lengths

    DSP::Fractavo::XA_FV_LengthList* GetLengthList() { return &m_lengthList; }
    uint_range GetZevizevLengthIndexRange() const;
    void AddZevizevLength(const ZevizevLength& length);
    void RemoveZevizevLength(const ZevizevLength& length);
    void SoloZevizevLength(const ZevizevLength& length);
    void SetZevizevLengthIndexRange(uint_range range);
    void LoadLengthListFromCurrentGesture();
    void StoreLengthListInCurrentGesture();

    // The global filter

    /// A DSP::Fractavo::GlobalFilterStyle. It is kept in the preferences.
    uint32_t GetGlobalFilterStyle() const { return m_globalFilterStyle; }
    void SetGlobalFilterStyle(uint32_t style);
    float GetGlobalFilterPosition() const;
    void SetGlobalFilterPosition(float position);

    // Whole banks

    /// A read-only copy of `bank`, which may be one that another instance holds. Any UI thread.
    static std::shared_ptr<const Bank> ShareBank(const Bank& bank);
    /// Takes only a bank of 128. The current slot stays.
    void SetBank(Bank bank);
    const Bank& GetBank() const { return m_bank.Get(); }
    /// Makes the present bank the one that LoadDefaultBank brings back.
    void SnapshotBank();
    /// As SnapshotBank, with `pBank` holding the present bank to the bit, which spares comparing it with the others.
    void SnapshotBank(std::shared_ptr<const Bank> pBank);
    void LoadDefaultBank();
    void LoadEmptyBank();
    Bank MakeEmptyBank() const;
    /// A new manager holds no bank until the preset manager, made next, loads the built-in one: 128 empty records
    /// made first would be replaced at once, and a bank is 2 MB to fill and to touch. Should the built-in bank not
    /// load, this loads the empty bank instead; the preset manager calls it as it is made, before anything else may
    /// ask for a slot.
    void LoadEmptyBankUnlessLoaded();
    /// Whether the bank is the one that LoadDefaultBank brings back.
    bool HoldsDefaultBank() const { return m_pDefaultBank && *m_pDefaultBank == m_bank.Get(); }

    /// The bank and the current slot, in binary form. A read that fails changes nothing.
    bool WriteState(Util::DataStream& stream) const;
    bool ReadState(Util::DataStream& stream);
    /// Takes a state that was read whole, and sends it on.
    void ApplyState(BankState state);
    /// As ApplyState, with `pBank` holding the state's bank to the bit and shared already, so that the bank needs no
    /// comparing with the others.
    void ApplyState(BankState state, std::shared_ptr<const Bank> pBank);

    // Several slots at once. Each asks before it replaces a gesture. The last of the list lands on `target`, and
    // those before it on the slots below.

    void DeleteGestures(std::vector<uint32_t> slots);
    void CopyGestures(std::vector<uint32_t> sources, uint32_t target, Sources mode);
    void CopyGesturesToPasteboard(std::span<const uint32_t> slots);
    /// Never writes slot 0, and takes no more bytes than this manager's own last copy had.
    void PasteGestures(uint32_t target);

private:
    GestureRecord MakeDefaultGesture() const;
    void ReplaceBank(Bank bank, std::shared_ptr<const Bank> pRevertBank);
    /// A current slot as a state stores it: one beyond the bank stands for the initial slot.
    void SetCurrentSlotFromState(uint32_t stored);
    const GestureRecord& Current() const { return m_bank[m_currentSlot]; }
    GestureRecord& EditCurrent() { return m_bank.Edit(m_currentSlot); }
    void MakeCurrentSlotPlayable();
    void MarkDirty();

    /// Null for a parameter that does not exist.
    DSP::ElementImpl* FindElementWith(const GestureParamAddress& address) const;
    bool WaitsForNextRepeat(const GestureParamAddress& address) const;
    void ApplyLeftRightLock(const GestureParamAddress& address, float value);

    template <class Command, class Argument, class Edit>
    void EditLengthList(const Argument& argument, Edit edit);

    bool ConfirmLossOf(std::span<const uint32_t> slots, const char* caption, const char* text);
    bool ConfirmOverwriteOf(std::span<const uint32_t> slots);
    void FinishMultiSlotEdit();

    Fractavo& m_owner;
    DSP::Fractavo::Fractavo& m_top;
    GestureRecord m_defaultGesture;
    WorkingBank m_bank;
    // These never change, and are shared with the other instances that hold the same. A revert bank of null
    // stands for the default gesture in every slot, which every instance makes at its start and needs no copy.
    std::shared_ptr<const Bank> m_pDefaultBank;
    std::shared_ptr<const Bank> m_pRevertBank;
    uint32_t m_currentSlot = kInitialSlot;
    DSP::Fractavo::XA_FV_LengthList m_lengthList;
    uint32_t m_pasteboardFormat;
    uint32_t m_lastCopySize = 0;
    uint32_t m_globalFilterStyle = DSP::Fractavo::GlobalFilterStyle::Aggressive;
    bool m_bBankLoaded = false;
};

} // namespace Model
