#pragma once

#include "UI/Widgets/Buttons/Button.h"

namespace UI
{

class DIBits;

/// A button drawn from a normal and a pressed image, and as large as the normal one. It needs both to show anything.
class PixmapButton : public Button
{
    OBJECT(UI::PixmapButton, Button);

public:
    PixmapButton(Frame* pFrame, Window* pParent, const String& strName);
    PixmapButton(Frame* pFrame, Window* pParent, const String& strName, const String& strImagePrefix,
                 const checked_value<Point>& position = {});
    PixmapButton(Frame* pFrame, Window* pParent, const String& strName, shared_ptr<DIBits> pNormal,
                 shared_ptr<DIBits> pPressed, const checked_value<Point>& position = {});

    /// The resources "<prefix>Normal.png" and "<prefix>Pressed.png".
    static shared_ptr<DIBits> LoadNormalImage(const String& strPrefix);
    static shared_ptr<DIBits> LoadPressedImage(const String& strPrefix);

    void SetImagePrefix(const String& strPrefix);
    void SetImages(shared_ptr<DIBits> pNormal, shared_ptr<DIBits> pPressed);
    const shared_ptr<DIBits>& GetNormalImage() const { return m_pNormalImage; }
    const shared_ptr<DIBits>& GetPressedImage() const { return m_pPressedImage; }
    void SetOverlayImages(shared_ptr<DIBits> pNormal, shared_ptr<DIBits> pPressed, const Point& normalOffset,
                          const Point& pressedOffset);

    void Paint(DrawContext& dc) override;

protected:
    struct Overlay
    {
        shared_ptr<DIBits> pImage;
        Point offset;
    };

private:
    shared_ptr<DIBits> m_pNormalImage;
    shared_ptr<DIBits> m_pPressedImage;
    Overlay m_normalOverlay;
    Overlay m_pressedOverlay;
};

} // namespace UI
