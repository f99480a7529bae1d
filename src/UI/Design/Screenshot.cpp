#include "UI/Design/Screenshot.h"

#include "UI/Core/Frame.h"
#include "UI/Design/Design.h"
#include "UI/Graphics/DIBits.h"
#include "UI/Graphics/MemoryDrawContext.h"
#include "UI/Graphics/PNG/Write.h"
#include "UI/Native/FileDialog.h"
#include "UI/Native/MessageBox.h"
#include "Util/Files/File.h"
#include "Util/Files/Path.h"
#include "Util/System/Preferences.h"

namespace UI
{

namespace
{

namespace Path = Util::Path;
using Native::AlertStyle;

constexpr const char* kFolderKey = "LastScreenShotFolder";
constexpr const char* kFileNameKey = "LastScreenShotFilename";

bool MayWrite(NativeView view, const String& strPath)
{
    const String strQuestion = "The file %1 already exists, are you sure you want to overwrite it?";
    return !Util::File(strPath).Exists() ||
           Native::MessageBoxYesNo(view, "Confirm Overwrite", strQuestion.Arg(Path::GetFileName(strPath)),
                                   AlertStyle::Question);
}

/// Null if the user backs out.
String ChooseFile(NativeView view)
{
    Util::Preferences preferences(Design::kPreferenceDomain);
    String strPath = Native::ShowSaveFileDialog({.folder = Util::Dir(preferences.GetString(kFolderKey)),
                                                 .strFileName = preferences.GetString(kFileNameKey),
                                                 .strFilterDescription = "Screenshots (*.png)",
                                                 .strFilterPattern = "*.png",
                                                 .strTitle = "Save Screenshot",
                                                 .parentView = view});
    if (strPath.IsEmpty())
        return {};
    if (Path::GetExtension(strPath).ToLower() != "png")
        strPath = Path::MakeAbsolute(Path::ToNativeFile(strPath) + ".png");
    if (!MayWrite(view, strPath))
        return {};

    preferences.SetString(kFolderKey, Path::ToNative(Path::GetFolder(strPath)));
    preferences.SetString(kFileNameKey, Path::GetFileName(strPath));
    return Path::ToNativeFile(strPath);
}

void Repaint(Frame& frame, bool bOverlayHidden)
{
    frame.SetDesignOverlayHidden(bOverlayHidden);
    frame.AddDirtyRect(frame.GetClientRect(), Frame::Notify::No);
    frame.PaintDirty();
}

/// Null if the frame is not drawn into memory.
shared_ptr<DIBits> CaptureWithoutOverlay(Frame& frame)
{
    const auto* pContext = dynamic_cast<MemoryDrawContext*>(frame.GetDrawContext());
    if (!pContext)
        return nullptr;

    const bool bWasHidden = frame.IsDesignOverlayHidden();
    Repaint(frame, true);
    shared_ptr<DIBits> pImage = pContext->CopyRegion();
    Repaint(frame, bWasHidden);
    return pImage;
}

bool WritePNG(const String& strPath, ConstPixelView pixels)
{
    return PNG::WriteFile(strPath.GetCString(), PNG::Bitmap(pixels), PNG::Depth::EightBit, PNG::SizeSearch::Off, {},
                          {.m_bPalette = false, .m_bAlwaysAlpha = true}) == PNG::Status::Done;
}

} // namespace

bool SaveScreenshot(Frame* pFrame, const Rect& area)
{
    const WeakGuard alive(pFrame);
    const String strPath = ChooseFile(pFrame->GetNativeView());
    if (strPath.IsEmpty() || !alive || area.IsEmpty())
        return false;

    const shared_ptr<DIBits> pImage = CaptureWithoutOverlay(*pFrame);
    if (!pImage || Rect::Intersect(area, pImage->GetRect()).IsEmpty())
        return false;
    if (WritePNG(strPath, pImage->View().Crop(area)))
        return true;

    Native::MessageBoxOK(pFrame->GetNativeView(), "Screenshot Error", String("Writing to PNG %1 failed.").Arg(strPath),
                         AlertStyle::Warning);
    return false;
}

void CopyScreenshotToClipboard(const Frame* pFrame)
{
    Native::MessageBoxOK(pFrame->GetNativeView(), "Screenshot Unsupported",
                         "Placing a screenshot on the clipboard is not supported, write to a file instead.",
                         AlertStyle::Warning);
}

} // namespace UI
