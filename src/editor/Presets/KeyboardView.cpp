/*
 * Stacks the keys from the highest note down, while `m_keys` is filled so that index 0 is the
 * lowest.
 */
#include "editor/Presets/KeyboardView.h"

#include "UI/Graphics/DrawContext.h"
#include "editor/Controls/NoteName.h"

namespace UI
{

constexpr int kWidth = 100;
constexpr int kWhiteKeyStep = 35;
constexpr int kBlackKeyOverlap = 16; ///< With the white key above it.

KeyboardView::KeyboardView(Frame* pFrame, Window* pParent, const String& strName, Model::Fractavo* pModel,
                           uint32_t uFirstNote, uint32_t uEndNote)
    : Window(pFrame, pParent, strName)
{
    // A reversed range would wrap in the subtraction below.
    if (uEndNote < uFirstNote)
        return;

    int y = 0;
    m_keys.resize(uEndNote - uFirstNote);
    // The test comes before the decrement, so 0 to 128 visits 127 down to 0 and then stops.
    for (uint32_t uNote = uEndNote; uNote-- > uFirstNote;)
    {
        auto* pKey = new KeyboardKey(pFrame, this, String("Virtual Key:%1").Arg(uNote), pModel, uNote - uFirstNote,
                                     uNote, uNote % kNotesPerOctave == 0 ? NoteName(uNote) : "");
        // `y` is the top of the next white key; black keys do not advance it. Note 127 lies at 0,
        // 126 at 35 - 16 = 19 and 125 at 35.
        MoveTo(*pKey, {0, IsBlackKey(uNote) ? y - kBlackKeyOverlap : y});
        if (!IsBlackKey(uNote))
            y += kWhiteKeyStep;
        m_keys[uNote - uFirstNote] = pKey;
    }
    SetSize(kWidth, y);

    // Raised last, because a black key also overlaps the white key made after it.
    for (KeyboardKey* pKey : m_keys)
        if (IsBlackKey(pKey->GetNote()))
            pKey->RaiseAbove();
}

void KeyboardView::Paint(DrawContext& dc)
{
    dc.FillRect(GetBounds(), FillMode::Filled, kBlack, GetPaintAlpha());
    Window::Paint(dc);
}

} // namespace UI
