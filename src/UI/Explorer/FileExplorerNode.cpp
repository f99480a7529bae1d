#include "UI/Explorer/FileExplorerNode.h"

#include "UI/Explorer/FileExplorer.h"

#include <algorithm>

namespace UI
{

constexpr uint32_t kMaxDepthWithSubFolders = 8;
constexpr size_t kRowsBeyondWhichFoldersAreDropped = 3000;

/// Paths take a backslash for a separator, so loading or trashing such an entry would reach a different one.
static bool IsUnreachable(const String& strName)
{
    return strName.View().find('\\') != std::string_view::npos;
}

void FileExplorerNode::SetFolder(const checked_value<String>& path, const String& strName)
{
    m_path = path;
    m_strName = strName;
    Rebuild();
}

void FileExplorerNode::Rebuild()
{
    if (!m_path.IsValid())
        return;

    Clear();
    if (m_uDepth > kMaxDepthWithSubFolders || ListFolders())
        ListFiles();
}

bool FileExplorerNode::ListFolders()
{
    std::vector<String> names;
    Util::Dir::ListFolders(m_path.Value(), names);
    std::erase_if(names, IsUnreachable);
    std::ranges::stable_sort(names, FolderNameLess);

    for (const String& strName : names)
    {
        if (!m_pModel->CountEntry())
            return false;
        m_children.emplace_back(m_pModel, m_uDepth + 1).SetFolder(m_path.Value() + "/" + strName, strName);
    }
    return true;
}

void FileExplorerNode::ListFiles()
{
    m_files.clear();
    std::vector<String> names;
    Util::Dir::ListFiles(m_path.Value(), names, String("*") + FileExplorer::kExtension);
    std::erase_if(names, IsUnreachable);

    for (const String& strName : names)
    {
        if (!m_pModel->CountEntry())
            return;
        m_files.push_back({m_path.Value() + "/" + strName, strName});
    }
    m_pModel->SortFileList(m_files);
}

void FileExplorerNode::RefreshFolder(const checked_value<String>& folder)
{
    if (!m_path.IsValid())
        return;

    if (!folder.IsValid() || StripTrailingSlash(folder.Value()) == m_path.Value())
        ListFiles();
    for (FileExplorerNode& child : m_children)
        child.RefreshFolder(folder);
}

void FileExplorerNode::Clear()
{
    m_children.clear();
    m_files.clear();
}

void FileExplorerNode::SortFiles()
{
    m_pModel->SortFileList(m_files);
    for (FileExplorerNode& child : m_children)
        child.SortFiles();
}

void FileExplorerNode::AppendRows(std::vector<FileExplorerRow>& rows) const
{
    if (rows.size() > kRowsBeyondWhichFoldersAreDropped)
        return;

    if (!IsRoot())
        rows.push_back({.uDepth = m_uDepth,
                        .bFolder = true,
                        .bExpanded = m_bExpanded,
                        .strName = m_strName,
                        .strPath = m_path.Value()});
    if (!m_bExpanded)
        return;

    for (const FileExplorerNode& child : m_children)
        child.AppendRows(rows);
    for (const FileInfo& file : m_files)
        rows.push_back({.uDepth = m_uDepth + 1, .strName = StripExtension(file.strName), .strPath = file.strPath});
}

void FileExplorerNode::CollectExpanded(std::vector<String>& paths) const
{
    if (m_bExpanded && m_path.IsValid())
        paths.push_back(m_path.Value());
    for (const FileExplorerNode& child : m_children)
        child.CollectExpanded(paths);
}

void FileExplorerNode::ApplyExpandedList(const std::vector<String>& paths)
{
    m_bExpanded = IsRoot() || std::ranges::find(paths, m_path.Value()) != paths.end();
    for (FileExplorerNode& child : m_children)
        child.ApplyExpandedList(paths);
}

FileExplorerNode* FileExplorerNode::Find(const String& strPath)
{
    if (m_path.IsValid() && m_path.Value() == strPath)
        return this;

    for (FileExplorerNode& child : m_children)
        if (FileExplorerNode* pFound = child.Find(strPath))
            return pFound;
    return nullptr;
}

bool FileExplorerNode::SetExpandedByPath(const String& strPath, bool bExpanded)
{
    FileExplorerNode* pNode = Find(strPath);
    if (pNode)
        pNode->m_bExpanded = bExpanded;
    return pNode != nullptr;
}

bool FileExplorerNode::ToggleExpandedByPath(const String& strPath)
{
    FileExplorerNode* pNode = Find(strPath);
    if (pNode)
        pNode->m_bExpanded = !pNode->m_bExpanded;
    return pNode != nullptr;
}

void FileExplorerNode::SetExpandedRecursive(const String& strPath, bool bExpand, std::vector<String>& touched)
{
    if (FileExplorerNode* pNode = Find(strPath))
        pNode->SetSubtreeExpanded(bExpand, touched);
}

void FileExplorerNode::SetSubtreeExpanded(bool bExpand, std::vector<String>& touched)
{
    m_bExpanded = bExpand || IsRoot();
    touched.push_back(m_path.Value());
    for (FileExplorerNode& child : m_children)
        child.SetSubtreeExpanded(bExpand, touched);
}

String FileExplorerNode::GetChildName(uint32_t uChild) const
{
    return uChild < m_children.size() ? m_children[uChild].m_strName : "";
}

checked_uint FileExplorerNode::FindChild(const String& strName) const
{
    const auto found = std::ranges::find(m_children, strName, &FileExplorerNode::m_strName);
    return found != m_children.end() ? static_cast<uint32_t>(found - m_children.begin()) : checked_uint();
}

uint32_t FileExplorerNode::GetChildFileCount(uint32_t uChild) const
{
    return uChild < m_children.size() ? static_cast<uint32_t>(m_children[uChild].m_files.size()) : 0;
}

String FileExplorerNode::GetFileName(uint32_t uFile) const
{
    return uFile < m_files.size() ? StripExtension(m_files[uFile].strName) : "";
}

String FileExplorerNode::GetChildFileName(uint32_t uChild, uint32_t uFile) const
{
    return uChild < m_children.size() ? m_children[uChild].GetFileName(uFile) : "";
}

String FileExplorerNode::StripTrailingSlash(const String& strPath)
{
    if (strPath.IsEmpty())
        return {};
    return strPath.EndsWith("/") ? strPath.Left(strPath.GetLength() - 1) : strPath;
}

String FileExplorerNode::StripExtension(const String& strName)
{
    const checked_uint dot = strName.FindLast('.');
    return dot.IsValid() ? strName.Left(dot.Value()) : strName;
}

} // namespace UI
