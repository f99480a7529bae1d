#include "Util/System/Shell.h"

#include "Util/Files/File.h"
#include "Util/Files/Path.h"
#include "Util/System/CriticalSection.h"
#include "Util/Text/PercentEncoding.h"

#include <algorithm>
#include <csignal>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace Util
{
namespace
{

/// Starts programs that inherit neither the host's signal settings nor its open devices, and that outlive it.
/// It spawns, because a fork would write-protect every page under the running audio thread.
class Launcher : noncopyable
{
public:
    Launcher()
    {
        sigset_t none;
        sigset_t all;
        sigemptyset(&none);
        sigfillset(&all);
        posix_spawnattr_init(&m_attributes);
        posix_spawnattr_setsigmask(&m_attributes, &none);
        posix_spawnattr_setsigdefault(&m_attributes, &all);
        posix_spawnattr_setflags(&m_attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF | POSIX_SPAWN_SETSID);

        posix_spawn_file_actions_init(&m_actions);
        posix_spawn_file_actions_addclosefrom_np(&m_actions, STDERR_FILENO + 1);
    }

    ~Launcher()
    {
        ReapFinished();
        posix_spawn_file_actions_destroy(&m_actions);
        posix_spawnattr_destroy(&m_attributes);
    }

    bool Launch(const String& program, const std::vector<String>& arguments)
    {
        const ScopedLock lock(m_lock);
        ReapFinished();

        // posix_spawnp changes none of them, whatever its signature says.
        std::vector<char*> words{const_cast<char*>(program.GetCString())};
        for (const String& argument : arguments)
            words.push_back(const_cast<char*>(argument.GetCString()));
        words.push_back(nullptr);

        pid_t child = 0;
        if (posix_spawnp(&child, words.front(), &m_actions, &m_attributes, words.data(), environ) != 0)
            return false;
        m_children.push_back(child);
        return true;
    }

private:
    // An opener may run as long as the viewer does, so nobody waits for it.
    void ReapFinished()
    {
        std::erase_if(m_children, [](pid_t child) { return waitpid(child, nullptr, WNOHANG) != 0; });
    }

    CriticalSection m_lock{"Launcher Critical Section"};
    posix_spawnattr_t m_attributes;
    posix_spawn_file_actions_t m_actions;
    std::vector<pid_t> m_children;
};

String FileURL(const String& path)
{
    return String("file://" + PercentEncode(Path::ToNativeFile(Path::AbsolutePath(path)).GetCString(), "/"));
}

bool IsControl(char byte)
{
    return static_cast<unsigned char>(byte) < ' ';
}

} // namespace

bool StartProgram(const String& program, const std::vector<String>& arguments)
{
    static Launcher launcher;
    return launcher.Launch(program, arguments);
}

bool OpenHelpPage(const void*, const String& helpFile, checked_uint page, std::span<const HelpPage> pages)
{
    const auto entry = std::ranges::find_if(pages, [page](const HelpPage& known) { return page == known.id; });
    const String name = entry == pages.end() ? String() : String(entry->name).ToLower();
    if (name.IsEmpty())
        return OpenURL(FileURL(helpFile), URLKind::Text);

    // The desktop's opener drops the query from the address of a file, so each topic has a page of its own, which
    // leads on to it. A help without them is asked with the query.
    if (const String topicPage = Path::AbsolutePath(Path::GetFolder(helpFile), "pages/" + name);
        File(topicPage).Exists())
        return OpenURL(FileURL(topicPage), URLKind::Text);

    // The query is filled on its own: an encoded path is full of what Arg would take for placeholders.
    return OpenURL(FileURL(helpFile) + String("?page=pages/%1").Arg(name), URLKind::Text);
}

bool OpenURL(const String& target, URLKind kind)
{
    // The opener would read a leading dash as an option.
    if (target.IsEmpty() || target.StartsWith("-"))
        return false;
    if (kind == URLKind::FilePath && !File(Path::AbsolutePath(target)).Exists())
        return false;

    const String url = kind == URLKind::FilePath ? FileURL(target) : target.Replace(" ", "%20");
    if (std::ranges::any_of(url.View(), IsControl))
        return false;

    return StartProgram("xdg-open", {url});
}

void RevealInFinder(const String& path)
{
    OpenURL(Path::GetFolder(path), URLKind::FilePath);
}

} // namespace Util
