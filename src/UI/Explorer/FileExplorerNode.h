#pragma once

#include "Util/Object/checked_value.h"
#include "Util/Text/String.h"

#include <vector>

namespace UI
{

class FileExplorer;

/// One line of an explorer.
struct FileExplorerRow
{
    bool bSpecial = false;
    uint32_t uDepth = 1; ///< 1 at the top level.
    bool bFolder = false;
    bool bExpanded = false;
    String strName;
    String strPath; ///< The name again, for a special entry.
};

/// One folder as it was when it was last read, with its sub-folders and those of its files that have the explorer's
/// extension. Folder paths have no final slash, and are compared byte for byte.
class FileExplorerNode
{
public:
    struct FileInfo
    {
        String strPath;
        String strName; ///< With its extension.
    };

    /// Depth 0 is the root. The node stands for no folder until SetFolder.
    FileExplorerNode(FileExplorer* pModel, uint32_t uDepth) : m_pModel(pModel), m_uDepth(uDepth) {}

    // Reading the disk

    void SetFolder(const checked_value<String>& path, const String& strName);
    void Rebuild();
    void ListFiles();
    /// Reads only files again: those of one folder of the subtree, or of all.
    void RefreshFolder(const checked_value<String>& folder);
    void Clear();
    void SortFiles();

    void AppendRows(std::vector<FileExplorerRow>& rows) const;

    // Which folders are open. Those that return a bool say whether the path was found.

    void CollectExpanded(std::vector<String>& paths) const;
    void ApplyExpandedList(const std::vector<String>& paths);
    bool SetExpandedByPath(const String& strPath, bool bExpanded);
    bool ToggleExpandedByPath(const String& strPath);
    /// The folder and all below it, whose paths are appended to `touched`. The root stays open.
    void SetExpandedRecursive(const String& strPath, bool bExpand, std::vector<String>& touched);

    // The contents by index. Out of range, names are empty and counts 0. File names come without their extension.

    uint32_t GetChildCount() const { return static_cast<uint32_t>(m_children.size()); }
    String GetChildName(uint32_t uChild) const;
    checked_uint FindChild(const String& strName) const;
    uint32_t GetChildFileCount(uint32_t uChild) const;
    String GetFileName(uint32_t uFile) const;
    String GetChildFileName(uint32_t uChild, uint32_t uFile) const;

    static String StripTrailingSlash(const String& strPath);
    static String StripExtension(const String& strName);
    /// Both ignore ASCII case.
    static bool FolderNameLess(const String& a, const String& b) { return a.ToLower() < b.ToLower(); }
    static bool FileInfoLess(const FileInfo& a, const FileInfo& b) { return FolderNameLess(a.strName, b.strName); }

private:
    bool IsRoot() const { return m_uDepth == 0; }
    /// False if the explorer's limit was reached.
    bool ListFolders();
    FileExplorerNode* Find(const String& strPath);
    void SetSubtreeExpanded(bool bExpand, std::vector<String>& touched);

    FileExplorer* m_pModel;
    uint32_t m_uDepth;
    checked_value<String> m_path;
    String m_strName;
    bool m_bExpanded = true;
    std::vector<FileExplorerNode> m_children;
    std::vector<FileInfo> m_files;
};

} // namespace UI
