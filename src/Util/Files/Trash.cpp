#include "Util/Files/Trash.h"

#include "Util/System/Xdg.h"
#include "Util/Text/PercentEncoding.h"

#include <array>
#include <cerrno>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string>

#include <sys/stat.h>
#include <unistd.h>

namespace Util::Trash
{
namespace
{

namespace fs = std::filesystem;

/// Leaves room for a number and the record's extension within a file name's 255 bytes.
constexpr unsigned kMaxNameLength = 200;

/// Absolute and free of links, except that a link which is itself the item stays one. Empty on failure.
fs::path Locate(fs::path item)
{
    if (!item.has_filename())
        item = item.parent_path();

    std::error_code error;
    const fs::path folder = fs::canonical(fs::absolute(item, error).parent_path(), error);
    return error ? fs::path() : folder / item.filename();
}

bool IsOnDevice(const fs::path& path, dev_t device)
{
    struct stat status;
    return stat(path.c_str(), &status) == 0 && status.st_dev == device;
}

fs::path FindVolumeRoot(fs::path folder, dev_t device)
{
    while (folder.has_relative_path() && IsOnDevice(folder.parent_path(), device))
        folder = folder.parent_path();
    return folder;
}

// On a shared volume, somebody else may have put a folder or a link there to collect our files.
bool MakeOwnFolder(const fs::path& folder)
{
    mkdir(folder.c_str(), S_IRWXU);
    struct stat status;
    return lstat(folder.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_uid == geteuid();
}

bool Prepare(const fs::path& trash)
{
    return MakeOwnFolder(trash / "files") && MakeOwnFolder(trash / "info");
}

/// Empty for a user without a home folder.
fs::path MakeHomeTrash()
{
    const fs::path dataHome = Xdg::DataHome().GetPath().GetCString();
    if (dataHome.empty())
        return {};

    const fs::path trash = dataHome / "Trash";
    std::error_code ignored;
    fs::create_directories(dataHome, ignored);
    mkdir(trash.c_str(), S_IRWXU);
    return trash;
}

/// The user's folder in the trash that an administrator set up for the volume, else one of their own.
fs::path PrepareVolumeTrash(const fs::path& root)
{
    const std::string user = std::to_string(geteuid());
    const fs::path shared = root / ".Trash";
    struct stat status;
    const bool bShared = lstat(shared.c_str(), &status) == 0 && S_ISDIR(status.st_mode) && status.st_mode & S_ISVTX;
    if (bShared && MakeOwnFolder(shared / user) && Prepare(shared / user))
        return shared / user;

    const fs::path own = root / (".Trash-" + user);
    return MakeOwnFolder(own) && Prepare(own) ? own : fs::path();
}

String MakeRecord(const fs::path& origin)
{
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    std::array<char, sizeof "YYYY-MM-DDThh:mm:ss"> date{};
    std::strftime(date.data(), date.size(), "%Y-%m-%dT%H:%M:%S", &local);
    return String("[Trash Info]\nPath=" + PercentEncode(origin.native(), "/") + "\nDeletionDate=" + date.data() + "\n");
}

enum class Outcome
{
    Moved,
    NameTaken,
    Failed,
};

// Creating the record exclusively is how all programs that share the trash reserve a name in it.
Outcome MoveAs(const fs::path& item, const fs::path& trash, const String& name, const String& record)
{
    const fs::path target = trash / "files" / name.GetCString();
    const fs::path recordPath = trash / "info" / (name + ".trashinfo").GetCString();
    if (struct stat status; lstat(target.c_str(), &status) == 0)
        return Outcome::NameTaken;

    std::FILE* pRecord = std::fopen(recordPath.c_str(), "wxe");
    if (!pRecord)
        return errno == EEXIST ? Outcome::NameTaken : Outcome::Failed;
    const bool bWritten = std::fputs(record.GetCString(), pRecord) != EOF;
    if (std::fclose(pRecord) == 0 && bWritten && std::rename(item.c_str(), target.c_str()) == 0)
        return Outcome::Moved;

    unlink(recordPath.c_str());
    return Outcome::Failed;
}

void MoveInto(const fs::path& item, const fs::path& trash, const String& record)
{
    String name = item.filename().c_str();
    name.Truncate(kMaxNameLength);
    name = name.GetCString();

    String candidate = name;
    for (unsigned number = 2; MoveAs(item, trash, candidate, record) == Outcome::NameTaken; ++number)
        candidate = name + "." + String::Number(number);
}

} // namespace

void Put(const String& path)
{
    const fs::path item = Locate(path.GetCString());
    struct stat status;
    if (lstat(item.c_str(), &status) != 0 || stat(item.parent_path().c_str(), &status) != 0)
        return;

    if (const fs::path trash = MakeHomeTrash(); IsOnDevice(trash, status.st_dev))
    {
        if (Prepare(trash))
            MoveInto(item, trash, MakeRecord(item));
        return;
    }

    // A volume may be mounted elsewhere next time, so its own trash records paths from its root.
    const fs::path root = FindVolumeRoot(item.parent_path(), status.st_dev);
    if (const fs::path trash = PrepareVolumeTrash(root); !trash.empty())
        MoveInto(item, trash, MakeRecord(item.lexically_relative(root)));
}

} // namespace Util::Trash
