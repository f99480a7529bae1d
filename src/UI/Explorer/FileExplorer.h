#pragma once

#include "UI/Explorer/FileExplorerNode.h"
#include "Util/Files/Dir.h"
#include "Util/Object/noncopyable.h"

namespace UI
{

class FileExplorerView;

/// The tree that an explorer shows: a few special entries, then the folders and files below a root folder.
/// It does not watch the disk, and one reading takes in fewer than 10,000 entries.
class FileExplorer : noncopyable
{
public:
    using RowInfo = FileExplorerRow;

    /// Of the files that are listed, and of new ones.
    static constexpr const char* kExtension = ".xml";

    /// The owner, if there is one, decides the order of files.
    explicit FileExplorer(FileExplorerView* pOwner = nullptr) : m_pOwner(pOwner) {}

    /// Reads the tree, with every folder open.
    void SetRootFolder(const String& strFolder);
    /// With its final slash.
    String GetRootFolder() const;
    void Rebuild();
    /// Reads only files again: those of one folder, or of all.
    void RefreshFolder(const checked_value<String>& folder = {});
    void BuildRows(std::vector<RowInfo>& rows) const;

    bool SetExpanded(const String& strPath, bool bExpanded) { return m_root.SetExpandedByPath(strPath, bExpanded); }
    bool ToggleExpanded(const String& strPath) { return m_root.ToggleExpandedByPath(strPath); }
    void SetExpandedRecursive(const String& strPath, bool bExpand, std::vector<String>& touched);
    void CollectExpanded(std::vector<String>& paths) const;
    void ApplyExpandedList(const std::vector<String>& paths) { m_root.ApplyExpandedList(paths); }

    void AddSpecialEntry(const String& strName) { m_specialEntries.push_back(strName); }
    bool IsSpecialEntry(const String& strText) const;

    /// The root's sub-folders, and the files of one of them without their extension.
    void GetFolderNames(std::vector<String>& names) const;
    void GetFileNames(const String& strFolderName, std::vector<String>& names) const;

    void SortAllFiles() { m_root.SortFiles(); }
    void SortFileList(std::vector<FileExplorerNode::FileInfo>& files) const;
    /// False once the present reading has had its share.
    bool CountEntry() { return ++m_uEntryCount < kEntryLimit; }

    // Names that are free on the disk: the base itself, or else the base and a number from 2 to 999.
    // With all of those taken there is no result.

    static checked_value<Util::Dir> MakeUniqueFolderName(const Util::Dir& parent, const String& strBase);
    static checked_value<String> MakeUniqueFileName(const Util::Dir& folder, const String& strBase);
    /// Makes a "New Folder" and returns its path, without a final slash. When it cannot, `pstrReason` receives the
    /// system's reason, if it gave one.
    static checked_value<String> CreateNewFolder(const String& strParent, String* pstrReason = nullptr);

private:
    static constexpr uint32_t kEntryLimit = 10000;

    FileExplorerView* m_pOwner;
    Util::Dir m_rootFolder;
    FileExplorerNode m_root{this, 0};
    std::vector<String> m_specialEntries;
    uint32_t m_uEntryCount = 0;
};

} // namespace UI
