/*
 * Shows a key as one of two pictures and plays its note by posting MIDI messages to the engine as
 * commands. A mouse press captures the mouse, sends note on and then emits its signal; the release
 * undoes this in the same order. `m_bPressed` links the two: it picks the picture and tells the
 * destructor whether a note off is still owed.
 */
#include "editor/Presets/KeyboardKey.h"

#include "DSP/Fractavo/Engine/Commands/EditCommands.h"
#include "DSP/Fractavo/Engine/Fractavo.h"
#include "Model/Fractavo.h"
#include "UI/Core/Frame.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "UI/Widgets/Text.h"
#include "editor/Controls/NoteName.h"

namespace UI
{

using DSP::Fractavo::MIDIMessage;

constexpr Point kLabelPosition{8, 16};
constexpr int kBlackKeyTopInset = 6;
constexpr int kBlackKeyBottomInset = 8;

/// A white key has a notch on each side on which it has a black neighbour.
static Image KeyImage(uint32_t uNote, const char* state)
{
    // Stays for a white key with black neighbours on both sides, such as note 2.
    const char* shape = "White_NotchBoth";
    if (IsBlackKey(uNote))
        shape = "Black";
    else if (!IsBlackKey(uNote + 1))
        shape = "White_NotchLeft";
    else if (!IsBlackKey(uNote + kNotesPerOctave - 1))
        shape = "White_NotchRight";
    return PNG::LoadResourceBitmap(String("UI/png/Keyboard/Vertical/Key_%1_%2.png").Arg(shape).Arg(state));
}

KeyboardKey::KeyboardKey(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                         uint32_t uIndex, uint32_t uNote, const String& strLabel)
    : Window(pFrame, pParent, strName),
      m_pModel(pModel),
      m_uIndex(uIndex),
      m_uNote(uNote),
      m_pOff(KeyImage(uNote, "Off")),
      m_pOn(KeyImage(uNote, "On"))
{
    // If the picture cannot be loaded, the key keeps the size it has.
    if (m_pOff)
        SetSize(m_pOff->GetWidth(), m_pOff->GetHeight());
    new Text(pFrame, this, "Note Label", strLabel,
             {.m_role = DesignRole::Internal, .m_position = kLabelPosition, .m_color = kWhite});
}

KeyboardKey::~KeyboardKey()
{
    // Without this, a key destroyed while held would leave its note sounding.
    if (m_bPressed)
        SendNoteOff();
}

Rect KeyboardKey::GetEntryRect() const
{
    Rect rect = GetAbsoluteRect();
    if (IsBlackKey(m_uNote))
    {
        // Trimming 8 from the bottom but 6 from the top moves the centre up by one pixel: a key
        // from 0 to 50 becomes 6 to 42, centred on 24.
        rect.m_top += kBlackKeyTopInset;
        rect.m_bottom -= kBlackKeyBottomInset;
    }
    return rect;
}

void KeyboardKey::Send(uint8_t type, uint8_t velocity)
{
    // The model is held weakly and may be gone before the key, in which case nothing is sent.
    if (!m_pModel)
        return;

    DSP::Fractavo::Fractavo& top = *m_pModel->GetTopElement();
    top.PostCommand(std::make_unique<DSP::Fractavo::BangMidiCommand>(
        top, MIDIMessage{.type = type, .data1 = static_cast<uint8_t>(m_uNote), .data2 = velocity}));
}

// This does not set `m_bPressed`, so a caller that starts a note here has to end it with
// SendNoteOff; the destructor will not.
void KeyboardKey::SendNoteOn()
{
    Send(MIDIMessage::NoteOn, MIDIMessage::kMaxData);
}

void KeyboardKey::SendNoteOff()
{
    Send(MIDIMessage::NoteOff, 0);
}

void KeyboardKey::Paint(DrawContext& dc)
{
    DIBits::DrawAt(m_bPressed ? m_pOn : m_pOff, dc, {}, GetPaintAlpha());
    Window::Paint(dc);
}

bool KeyboardKey::OnMouseDown(const Point& /*pos*/, uint32_t uFlags)
{
    m_bPressed = true;
    // Kept for the release, so that both signals report the same modifiers even if the user lets
    // go of them in between.
    m_bShiftAtPress = (uFlags & Modifier::kShift) != 0;
    m_bCommandAtPress = (uFlags & Modifier::kCommand) != 0;
    // A release outside the key must still arrive here, or the note would go on.
    GetFrame()->SetCapture(this);
    Invalidate();
    SendNoteOn();
    sigPressed(m_uIndex, m_bShiftAtPress, m_bCommandAtPress);
    return true;
}

bool KeyboardKey::OnMouseUp(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    // Cleared before the signal, so that a receiver that destroys the key does not cause a second
    // note off.
    m_bPressed = false;
    GetFrame()->ReleaseCapture();
    Invalidate();
    SendNoteOff();
    sigReleased(m_uIndex, m_bShiftAtPress, m_bCommandAtPress);
    return true;
}

bool KeyboardKey::OnRightMouseDown(const Point& /*pos*/, uint32_t /*uFlags*/)
{
    sigRightPressed(m_uIndex);
    return true;
}

} // namespace UI
