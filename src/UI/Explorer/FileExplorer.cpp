#include "UI/Explorer/FileExplorer.h"

#include "UI/Explorer/FileExplorerView.h"
#include "Util/Files/File.h"
#include "Util/Files/FileIO.h"
#include "Util/Files/Path.h"

#include <algorithm>

namespace UI
{

static checked_value<String> FindFreePath(const Util::Dir& folder, const String& strBase, const char* extension)
{
    constexpr uint32_t kLastNumber = 999;

    const String strStem = Util::Path::ToNative(folder) + strBase;
    for (uint32_t uNumber = 1; uNumber <= kLastNumber; ++uNumber)
    {
        const String strPath = strStem + (uNumber == 1 ? String() : String(" %1").Arg(uNumber)) + extension;
        if (!Util::File(strPath).Exists())
            return strPath;
    }
    return {};
}

void FileExplorer::SetRootFolder(const String& strFolder)
{
    const String strPath = FileExplorerNode::StripTrailingSlash(strFolder);
    m_rootFolder = Util::Dir(strPath);
    m_uEntryCount = 0;
    m_root.SetFolder(strPath, m_rootFolder.GetName());
}

String FileExplorer::GetRootFolder() const
{
    return Util::Path::ToNative(m_rootFolder);
}

void FileExplorer::Rebuild()
{
    m_uEntryCount = 0;
    m_root.Rebuild();
}

void FileExplorer::RefreshFolder(const checked_value<String>& folder)
{
    m_uEntryCount = 0;
    m_root.RefreshFolder(folder);
}

void FileExplorer::BuildRows(std::vector<RowInfo>& rows) const
{
    rows.clear();
    for (const String& strEntry : m_specialEntries)
        rows.push_back({.bSpecial = true, .strName = strEntry, .strPath = strEntry});
    m_root.AppendRows(rows);
}

void FileExplorer::SetExpandedRecursive(const String& strPath, bool bExpand, std::vector<String>& touched)
{
    m_root.SetExpandedRecursive(strPath, bExpand, touched);
}

void FileExplorer::CollectExpanded(std::vector<String>& paths) const
{
    paths.clear();
    m_root.CollectExpanded(paths);
}

bool FileExplorer::IsSpecialEntry(const String& strText) const
{
    return std::ranges::find(m_specialEntries, strText) != m_specialEntries.end();
}

void FileExplorer::GetFolderNames(std::vector<String>& names) const
{
    names.clear();
    for (uint32_t uChild = 0; uChild < m_root.GetChildCount(); ++uChild)
        names.push_back(m_root.GetChildName(uChild));
}

void FileExplorer::GetFileNames(const String& strFolderName, std::vector<String>& names) const
{
    names.clear();
    const checked_uint child = m_root.FindChild(strFolderName);
    for (uint32_t uFile = 0; child.IsValid() && uFile < m_root.GetChildFileCount(child.Value()); ++uFile)
        names.push_back(m_root.GetChildFileName(child.Value(), uFile));
}

void FileExplorer::SortFileList(std::vector<FileExplorerNode::FileInfo>& files) const
{
    if (m_pOwner)
        m_pOwner->SortFiles(files);
    else
        std::ranges::stable_sort(files, FileExplorerNode::FileInfoLess);
}

checked_value<Util::Dir> FileExplorer::MakeUniqueFolderName(const Util::Dir& parent, const String& strBase)
{
    const checked_value<String> path = FindFreePath(parent, strBase, "");
    return path.IsValid() ? Util::Dir(path.Value()) : checked_value<Util::Dir>();
}

checked_value<String> FileExplorer::MakeUniqueFileName(const Util::Dir& folder, const String& strBase)
{
    return FindFreePath(folder, strBase, kExtension);
}

checked_value<String> FileExplorer::CreateNewFolder(const String& strParent, String* pstrReason)
{
    const checked_value<Util::Dir> folder = MakeUniqueFolderName(Util::Dir(strParent), "New Folder");
    if (!folder.IsValid())
        return {};

    try
    {
        folder.Value().Create(false);
    }
    catch (const Util::Exception::FileIO& error)
    {
        if (pstrReason)
            *pstrReason = error.GetSystemReason();
        return {};
    }
    return Util::Path::ToNativeFile(folder.Value());
}

} // namespace UI
