#include "UI/Core/LayoutFile.h"

#include "UI/Core/Canvas.h"
#include "UI/Core/Frame.h"
#include "Util/Files/Dir.h"
#include "Util/Files/File.h"
#include "Util/Files/Path.h"
#include "Util/Files/ResourceArchive.h"

#include <cstdlib>
#include <mutex>
#include <tinyxml.h>

namespace UI
{

namespace
{

constexpr int kFormatVersion = 1;
constexpr const char* kX = "X";
constexpr const char* kY = "Y";
constexpr const char* kWidth = "Width";
constexpr const char* kHeight = "Height";
constexpr const char* kType = "Type";

/// Marks a window's layout as one that is loaded but never saved.
constexpr const char* kReadOnlyPrefix = "$winonly$";

/// Far beyond any screen, yet small enough that sums of nested positions cannot overflow.
constexpr int kMaxCoordinate = 1 << 24;

/// Controls are saved wherever they lie in the tree.
constexpr std::array kControlClasses{"UI::CheckBox", "UI::ComboBox",     "UI::Edit",
                                     "UI::ListBox",  "UI::PixmapButton", "UI::PushButton"};

// Editors on several threads load layouts at once, while a test may swap the observer. It is called outside the lock,
// so that it may load a layout itself.
std::mutex g_mismatchLock;
LayoutFile::MismatchObserver g_mismatchObserver;

void ReportMismatch(const String& strName)
{
    LayoutFile::MismatchObserver observer;
    {
        const std::scoped_lock lock(g_mismatchLock);
        observer = g_mismatchObserver;
    }
    if (observer)
        observer(strName);
}

String MetricName(size_t uIndex)
{
    return String("Metric%1").Arg(uIndex);
}

String FileNameOf(const String& strLayoutName, const Frame& frame)
{
    return frame.GetCanvas()->GetLayoutFolder() + "/" + strLayoutName + ".layout";
}

bool IsReadOnly(const String& strLayoutName)
{
    return strLayoutName.StartsWith(kReadOnlyPrefix, String::Case::Insensitive);
}

bool HasGeometry(const TiXmlElement& element)
{
    return !String(element.Attribute(kX)).IsEmpty();
}

// Writing

bool IsWritten(const Window& window)
{
    return window.GetDesignRole() != DesignRole::Internal && !dynamic_cast<const DialogWindow*>(&window);
}

bool IsWrittenInFull(const Window& window)
{
    return window.GetDesignRole() != DesignRole::Ordinary ||
           std::ranges::any_of(kControlClasses, [&](const char* pszClass) { return window.Inherits(pszClass); });
}

void WriteGeometry(const Window& window, TiXmlElement& element)
{
    element.SetAttribute(kX, window.GetX());
    element.SetAttribute(kY, window.GetY());
    element.SetAttribute(kWidth, window.GetWidth());
    element.SetAttribute(kHeight, window.GetHeight());
}

void WriteMetrics(const Window& window, TiXmlElement& element)
{
    for (size_t i = 0; i < window.GetMetrics().size(); ++i)
        element.SetAttribute(MetricName(i).GetCString(), window.GetMetrics()[i]);
}

/// An entry that is not full has only a name, and is kept only to lead to full ones.
void WriteChild(const Window& window, TiXmlElement& parent, bool bFull)
{
    if (!IsWritten(window))
        return;

    TiXmlElement entry("Child");
    entry.InsertEndChild(TiXmlText(window.GetName().GetCString()));
    if (bFull)
    {
        WriteGeometry(window, entry);
        WriteMetrics(window, entry);
        entry.SetAttribute(kType, window.ClassName());
    }
    for (const Window* pChild : window.GetChildren())
        WriteChild(*pChild, entry, IsWrittenInFull(*pChild));

    if (bFull || entry.FirstChildElement())
        parent.InsertEndChild(entry);
}

// Reading

checked_value<int> ReadInt(const TiXmlElement& element, const String& strAttribute)
{
    bool bOk = false;
    const int value = String(element.Attribute(strAttribute.GetCString())).ToInt(&bOk);
    return bOk ? value : checked_value<int>();
}

int ReadCoordinate(const TiXmlElement& element, const char* pszAttribute)
{
    const int value = ReadInt(element, pszAttribute).Value();
    return value >= -kMaxCoordinate && value <= kMaxCoordinate ? value : 0;
}

void ReadMetrics(Window& window, const TiXmlElement& element)
{
    for (uint32_t uIndex = 0;; ++uIndex)
    {
        const checked_value<int> value = ReadInt(element, MetricName(uIndex));
        if (!value.IsValid())
            return;
        window.SetMetric(uIndex, value.Value());
    }
}

std::string_view AsText(std::span<const unsigned char> bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

} // namespace

String LayoutFile::RootElementName()
{
    return String("%1-%2").Arg("QvCanvasLayout").Arg(kFormatVersion);
}

LayoutFile::MismatchObserver LayoutFile::SetMismatchObserver(MismatchObserver observer)
{
    const std::scoped_lock lock(g_mismatchLock);
    return std::exchange(g_mismatchObserver, std::move(observer));
}

bool LayoutFile::Save(const String& strLayoutName, const Frame* pFrame, const Window* pWindow, bool bOwnGeometry)
{
    if (strLayoutName.IsEmpty() || (pWindow && IsReadOnly(strLayoutName)) || !std::getenv("QVROOT"))
        return false;
    return Write({}, FileNameOf(strLayoutName, *pFrame), pFrame, pWindow, bOwnGeometry);
}

bool LayoutFile::Load(const String& strLayoutName, Frame* pFrame, Window* pWindow)
{
    const bool bPrefixed = pWindow && IsReadOnly(strLayoutName);
    const String strName = bPrefixed ? strLayoutName.Mid(String(kReadOnlyPrefix).GetLength()) : strLayoutName;
    return !strName.IsEmpty() && Read({}, FileNameOf(strName, *pFrame), pFrame, pWindow);
}

bool LayoutFile::Write(const Util::Dir& folder, const String& strFileName, const Frame* pFrame, const Window* pWindow,
                       bool bOwnGeometry)
{
    TiXmlElement root(RootElementName().GetCString());
    if (pWindow && bOwnGeometry)
    {
        WriteGeometry(*pWindow, root);
        WriteMetrics(*pWindow, root);
    }
    for (const Window* pChild : pWindow ? pWindow->GetChildren() : pFrame->GetTopLevelWindows())
        WriteChild(*pChild, root, true);

    TiXmlDocument document;
    document.InsertEndChild(TiXmlDeclaration("1.0", "", "yes"));
    document.InsertEndChild(root);
    TiXmlPrinter printer;
    document.Accept(&printer);

    try
    {
        Util::File::ReplaceAtomically(Util::Path::AbsolutePath(folder.GetPath() + strFileName), printer.Str());
        return true;
    }
    catch (const Util::Exception::FileIO&)
    {
        return false;
    }
}

bool LayoutFile::Read(const Util::Dir& folder, const String& strFileName, Frame* pFrame, Window* pWindow)
{
    const String strPath = folder.GetPath() + strFileName;
    const bool bRead = !folder.IsEmpty() && Util::File(strPath).Exists()
                           ? Apply(AsText(Util::File::ReadAll(strPath)), pFrame, pWindow)
                           : Apply(AsText(ResourceArchive::Instance().Find(strFileName)), pFrame, pWindow);
    if (!bRead)
        ReportMismatch(strFileName);
    return bRead;
}

bool LayoutFile::Apply(std::string_view document, Frame* pFrame, Window* pWindow)
{
    // In UTF-8 mode the parser steps over a cut character's missing bytes, so one terminator is not enough.
    constexpr size_t kLongestCharacter = 4;
    const std::string text = std::string(document).append(kLongestCharacter, '\0');

    TiXmlDocument xml;
    xml.Parse(text.c_str());
    const TiXmlElement* pRoot = xml.RootElement();
    if (xml.Error() || !pRoot || RootElementName() != pRoot->Value())
        return false;

    if (pWindow && HasGeometry(*pRoot))
    {
        ReadGeometry(*pWindow, *pRoot);
        ReadMetrics(*pWindow, *pRoot);
    }
    ReadChildren(pFrame, pWindow, *pRoot);
    return true;
}

void LayoutFile::ReadChildren(Frame* pFrame, Window* pParent, const TiXmlElement& element)
{
    for (const TiXmlElement* pEntry = element.FirstChildElement(); pEntry; pEntry = pEntry->NextSiblingElement())
        ReadChild(pFrame, pParent, *pEntry);
}

void LayoutFile::ReadChild(Frame* pFrame, Window* pParent, const TiXmlElement& element)
{
    // Whether the parser drops the indentation around a text is a setting that the whole process shares.
    const String strName = String(element.GetText()).Trimmed();
    if (strName.IsEmpty())
        return;

    Window* pWindow = pParent ? pParent->FindChild(strName) : pFrame->FindTopLevelWindow(strName);
    if (!pWindow)
    {
        ReportMismatch(strName);
        return;
    }

    if (HasGeometry(element))
    {
        ReadGeometry(*pWindow, element);
        ReadMetrics(*pWindow, element);

        // The inner entries were written for a window of another kind.
        if (String(element.Attribute(kType)) != pWindow->ClassName())
        {
            if (element.FirstChildElement())
                ReportMismatch(strName);
            return;
        }
    }
    ReadChildren(pFrame, pWindow, element);
}

void LayoutFile::ReadGeometry(Window& window, const TiXmlElement& element)
{
    window.m_layoutRect = Rect::FromXYWH(ReadCoordinate(element, kX), ReadCoordinate(element, kY),
                                         ReadCoordinate(element, kWidth), ReadCoordinate(element, kHeight));
    window.SetGeometry(window.m_layoutRect);
}

} // namespace UI
