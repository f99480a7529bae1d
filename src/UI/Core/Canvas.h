#pragma once

#include "UI/Core/Input.h"
#include "UI/Graphics/Geometry.h"
#include "UI/Native/NativeView.h"
#include "Util/Object/Object.h"
#include "Util/Object/Pointers.h"
#include "Util/Object/checked_value.h"
#include "Util/Object/noncopyable.h"
#include "Util/Text/String.h"

#include <vector>

namespace Util
{
class StringTable;
}

namespace UI
{

class CanvasUICodeToken;
class Font;
class Frame;
class Palette;
class ToolTipTracker;
class ToolTipWindow;
class Window;

namespace Native
{
class HostWindow;
}

struct ToolTipTimes
{
    uint32_t uShowDelayMs = 750;    ///< How long the mouse must rest.
    uint32_t uQuickReshowMs = 1000; ///< For so long after one tooltip, the next comes without delay.
};

/// The root of one user interface: what its frames share. There is one for each plug-in instance, and it must outlive
/// its frames. UI thread only.
class Canvas : noncopyable
{
public:
    /// Keeps mouse and keys from all other frames of the canvas for the length of a scope.
    class InputBlock : noncopyable
    {
    public:
        InputBlock(Canvas* pCanvas, const Frame* pFrameToKeep);
        ~InputBlock();

    private:
        std::vector<WeakGuard<Frame>> m_blockedFrames;
    };

    enum class FontMatch
    {
        OrFirst, ///< An index beyond the table gives font 0.
        Exact
    };

    /// `strLayoutFolder` is a folder of the resource archive.
    Canvas(const String& strName, int version, uint32_t uRevision, const String& strDescription,
           const String& strLayoutFolder);
    ~Canvas();

    const String& GetName() const { return m_strName; }
    int GetVersion() const { return m_version; }
    uint32_t GetRevision() const { return m_uRevision; }
    const String& GetDescription() const { return m_strDescription; }
    const String& GetLayoutFolder() const { return m_strLayoutFolder; }

    /// The layout designer turns this off while it builds a frame of its own.
    bool IsDesignAllowed() const { return m_bDesignAllowed; }
    void SetDesignAllowed(bool bAllowed) { m_bDesignAllowed = bAllowed; }

    void SetUICodeToken(const shared_ptr<CanvasUICodeToken>& pToken) { m_pUICodeToken = pToken; }
    shared_ptr<CanvasUICodeToken> GetUICodeToken() const { return m_pUICodeToken; }

    // Frames

    const std::vector<Frame*>& GetFrames() const { return m_frames; }
    Frame* GetMainFrame() const { return m_pMainFrame; }
    void SetMainFrame(Frame* pFrame) { m_pMainFrame = pFrame; }
    /// The frame that gets the keys that other frames do not handle.
    Frame* GetKeyFrame() const { return m_pKeyFrame; }
    void SetKeyFrame(Frame* pFrame) { m_pKeyFrame = pFrame; }
    /// The frame whose host window has this view, or null.
    Frame* FindFrame(NativeView view) const;
    /// The view of the desktop's main window if that is one of ours, else the main frame's.
    NativeView GetMainView() const;
    NativeView GetViewUnderPoint(const Point& screenPos) const;

    /// Ticks every frame, then the tooltips.
    void OnTick();

    // Fonts and texts

    /// No index means font 0. May be null.
    Font* GetFont(const checked_uint& index = {}, FontMatch match = FontMatch::OrFirst) const;
    void SetFont(uint32_t uIndex, const shared_ptr<Font>& pFont);

    Util::StringTable* GetStringTable();
    void SetStringTable(const shared_ptr<Util::StringTable>& pTable) { m_pStringTable = pTable; }

    // Theme values. Without a palette nothing is stored and nothing found.

    Palette* GetPalette() const { return m_pPalette.get(); }
    void SetPalette(scoped_ptr<Palette> pPalette);

    void SetPaletteColor(const String& strName, uint32_t uColor);
    bool HasPaletteColor(const String& strName) const { return GetPaletteColor(strName).IsValid(); }
    checked_uint GetPaletteColor(const String& strName) const;
    void GetPaletteColorNames(std::vector<String>& names) const;

    void SetPaletteAlpha(const String& strName, uint8_t alpha);
    bool HasPaletteAlpha(const String& strName) const { return GetPaletteAlpha(strName).IsValid(); }
    checked_value<uint8_t> GetPaletteAlpha(const String& strName) const;
    void GetPaletteAlphaNames(std::vector<String>& names) const;

    void SetPaletteBool(const String& strName, const checked_value<bool>& value);
    bool HasPaletteBool(const String& strName) const { return GetPaletteBool(strName).IsValid(); }
    checked_value<bool> GetPaletteBool(const String& strName) const;
    void GetPaletteBoolNames(std::vector<String>& names) const;

    void SetPaletteInt(const String& strName, const checked_value<int>& value);
    bool HasPaletteInt(const String& strName) const { return GetPaletteInt(strName).IsValid(); }
    checked_value<int> GetPaletteInt(const String& strName) const;
    void GetPaletteIntNames(std::vector<String>& names) const;

    // Tooltips. None is shown until a window has been made in the host frame and set as the tooltip window.

    /// Opens the tooltips' hidden host window on the first call.
    Frame* GetToolTipHostFrame();
    /// Null until then.
    Native::HostWindow* GetToolTipHostWindow() const;
    void SetToolTipWindow(ToolTipWindow* pWindow);
    ToolTipTimes GetToolTipTimes() const;
    void SetToolTipTimes(const ToolTipTimes& times);
    void HideToolTip();

private:
    friend class Frame;

    void AddFrame(Frame* pFrame);
    void RemoveFrame(const Frame* pFrame);
    void OnMouseEvent(const Frame* pFrame, MouseEvent type, const Point& pos);
    void ForgetWindow(const Window* pWindow);

    String m_strName;
    int m_version;
    uint32_t m_uRevision;
    String m_strDescription;
    String m_strLayoutFolder;
    bool m_bDesignAllowed = true;

    std::vector<Frame*> m_frames;
    Frame* m_pMainFrame = nullptr;
    Frame* m_pKeyFrame = nullptr;

    std::vector<shared_ptr<Font>> m_fonts;
    scoped_ptr<Palette> m_pPalette;
    shared_ptr<Util::StringTable> m_pStringTable;
    shared_ptr<CanvasUICodeToken> m_pUICodeToken;
    scoped_ptr<ToolTipTracker> m_pToolTips;
};

} // namespace UI
