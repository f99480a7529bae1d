#pragma once

#include "Model/Bank.h"
#include "UI/Graphics/PNG/ResourceBitmap.h"
#include "editor/Controls/Skin.h"

namespace UI
{

/// The two lamps by which a list shows what a slot holds: the first is lit for a stutter, the second for a generator.
class GestureDots
{
public:
    void Paint(DrawContext& dc, Model::KeyType type, const Point& first, const Point& second, uint8_t alpha) const
    {
        DIBits::DrawAt(type == Model::KeyType::Stutter ? m_pGreen : m_pGray, dc, first, alpha);
        DIBits::DrawAt(type == Model::KeyType::Generator ? m_pBlue : m_pGray, dc, second, alpha);
    }

private:
    Image m_pGreen = PNG::LoadResourceBitmap("UI/png/PresetManager/Dot_Green.png");
    Image m_pBlue = PNG::LoadResourceBitmap("UI/png/PresetManager/Dot_Blue.png");
    Image m_pGray = PNG::LoadResourceBitmap("UI/png/PresetManager/Dot_Gray.png");
};

} // namespace UI
