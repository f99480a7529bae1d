/*
 * Runs the host's edit command as a separate process on a private X server and judges it by its
 * exit status, its log and the state file it leaves. A test starts the server, launches the
 * command in the background and polls until the editor's window is there. It then ends the
 * session, by taking the server away or by a close message, and collects the status. The command
 * and the test share the sandbox's home folder, where the log and the state file lie.
 */
#include "Support/Common/BuildPaths.h"
#include "Support/Common/Sandbox.h"
#include "Support/Host/Performance.h"
#include "Support/X11/ChildProcess.h"

#include <gtest/gtest.h>

#include <chrono>
#include <dlfcn.h>
#include <filesystem>
#include <future>
#include <link.h>
#include <optional>
#include <thread>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

using namespace Testing;

namespace
{

// Bounds each wait by itself: the server's start, the editor's appearance and the command's end.
constexpr auto kTimeLimit = std::chrono::seconds(20);

/// An X server of the test's own, which the test may take away at any moment: no connection of the test's process
/// stays open on it.
class Server
{
public:
    Server()
    {
        // With -displayfd the server picks a free display number and writes it to the given
        // descriptor, here its standard output, so it cannot clash with a display already in use.
        // With -noreset it outlives the moments when its last client has gone, which Visit brings
        // about.
        m_process.emplace(std::vector<std::string>{"Xvfb", "-displayfd", "1", "-screen", "0", "1280x800x24",
                                                   "-nolisten", "tcp", "-noreset"});
        const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
        // The newline marks the number as complete: without that condition, the "1" of "12\n"
        // could be taken for the whole.
        while (!m_process->Collect() && !m_process->GetOutput().ends_with('\n') &&
               std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        if (!m_process->GetOutput().ends_with('\n'))
            throw std::runtime_error("cannot start Xvfb");
        // stoi stops at the newline, so "99\n" becomes ":99".
        m_name = ":" + std::to_string(std::stoi(m_process->GetOutput()));
    }

    const std::string& Name() const { return m_name; }

    void Kill() { m_process.reset(); }

    template <class Look>
    auto Visit(Look look) const
    {
        // Opened for one look and closed again, because Xlib by default ends the process whose
        // connection breaks, which would be the test's own after Kill. What look returns must not
        // depend on the open display.
        Display* pDisplay = XOpenDisplay(m_name.c_str());
        if (!pDisplay)
            throw std::runtime_error("cannot reach the test's X server");
        const auto answer = look(pDisplay);
        XCloseDisplay(pDisplay);
        return answer;
    }

    /// The top-level window of that title that holds a window of the core's, or 0 when there is none yet.
    unsigned long FindEditorParent(const std::string& title) const
    {
        return Visit([&](Display* pDisplay) -> unsigned long {
            Window root = 0, parent = 0, *pChildren = nullptr;
            unsigned count = 0;
            // No window manager runs here to wrap windows in frames, so top-level windows are
            // direct children of the root.
            XQueryTree(pDisplay, DefaultRootWindow(pDisplay), &root, &parent, &pChildren, &count);
            unsigned long found = 0;
            for (unsigned i = 0; i < count && !found; ++i)
            {
                char* pszName = nullptr;
                const bool named = XFetchName(pDisplay, pChildren[i], &pszName) && pszName && title == pszName;
                XFree(pszName);
                Window* pInner = nullptr;
                unsigned inner = 0;
                // The title alone is not enough, since the host's window can exist before the
                // editor is put into it. This call overwrites root and parent, which are not read
                // afterwards, but keeps its list apart from pChildren, which the loop still walks.
                if (named && XQueryTree(pDisplay, pChildren[i], &root, &parent, &pInner, &inner) && inner > 0)
                    found = pChildren[i];
                XFree(pInner);
            }
            XFree(pChildren);
            return found;
        });
    }

    /// As the close box does.
    void RequestClose(unsigned long window) const
    {
        Visit([&](Display* pDisplay) {
            XEvent event{};
            event.xclient = {.type = ClientMessage,
                             .window = window,
                             .message_type = XInternAtom(pDisplay, "WM_PROTOCOLS", False),
                             .format = 32};
            event.xclient.data.l[0] = static_cast<long>(XInternAtom(pDisplay, "WM_DELETE_WINDOW", False));
            // With an empty event mask the server delivers the event to the client that created
            // the window. The request is only queued here; closing the display in Visit sends it.
            XSendEvent(pDisplay, window, False, NoEventMask, &event);
            return 0;
        });
    }

private:
    std::optional<ChildProcess> m_process;
    std::string m_name;
};

/// `fractavo-host edit` with a state file, on the given server, in the background; it answers its exit status.
// The leak checker of a sanitized build reads Fontconfig's cache as this test program does; it needs the same word.
extern "C" const char* __lsan_default_suppressions(); // NOLINT: the checker's own name

// Returns a variable assignment to put in front of a shell command; the quotes keep a path with
// spaces in one piece.
std::string LeakSuppressions()
{
    const std::string path = Sandbox::PathOf("leaks.supp");
    WriteFile(path, __lsan_default_suppressions());
    return "LSAN_OPTIONS=suppressions='" + path + "'";
}

std::future<int> StartEditing(const Server& server, const std::string& environment = "")
{
    // The assignments stand after the cd, directly before the program, so they hold for it and not
    // for the shell. The relative names s.state and log end up in the sandbox's home.
    const std::string command = "cd '" + Sandbox::Home() + "' && DISPLAY=" + server.Name() + " " + LeakSuppressions() +
                                " " + environment + " '" + BuildFolder() +
                                "/fractavo-host' edit --state s.state > log 2>&1";
    // The command is captured by value because the thread runs on after this function returns.
    // std::system gives a wait status, in which an exit with 1 reads 256 on Linux, so callers
    // compare it with 0.
    return std::async(std::launch::async, [command] { return std::system(command.c_str()); });
}

unsigned long AwaitEditor(const Server& server)
{
    const std::string title = BuiltCore().Describe().displayName;
    const auto deadline = std::chrono::steady_clock::now() + kTimeLimit;
    for (; std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(std::chrono::milliseconds(50)))
    {
        if (const unsigned long window = server.FindEditorParent(title))
            return window;
    }
    return 0;
}

// Gives -1 when the command is still running at the limit. Call it once per future, since get()
// empties it.
int Finished(std::future<int>& editing)
{
    return editing.wait_for(kTimeLimit) == std::future_status::ready ? editing.get() : -1;
}

/// A copy of this system's Xlib under which the call that came with version 1.7 cannot be found, as in an older one.
std::string XlibWithoutTheExitHandler()
{
    // Prefers the copy already loaded in this process; its link map then names the file that was
    // really used.
    void* const pXlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD) ?: dlopen("libX11.so.6", RTLD_NOW);
    const link_map* pMap = nullptr;
    if (!pXlib || dlinfo(pXlib, RTLD_DI_LINKMAP, &pMap) != 0)
        throw std::runtime_error("cannot find Xlib");
    std::string bytes = ReadFile(pMap->l_name);

    // The 22 letters and their terminating zero, so that a longer name which merely begins like
    // this does not match.
    const std::string name("XSetIOErrorExitHandler\0", 23);
    size_t renamed = 0;
    // Turns the last letter into X, giving "XSetIOErrorExitHandleX". The length stays the same, so
    // no offset within the library moves.
    for (size_t at = bytes.find(name); at != std::string::npos; at = bytes.find(name, at + 1), ++renamed)
        bytes[at + name.size() - 2] = 'X';
    if (renamed == 0)
        throw std::runtime_error("this Xlib has no exit handler to take away");
    const std::string folder = Sandbox::PathOf("older-xlib");
    // The file keeps the name under which the loader looks for Xlib, so its folder can serve as
    // LD_LIBRARY_PATH.
    WriteFile(folder + "/libX11.so.6", bytes);
    return folder;
}

TEST(CommandLineHost, WritesTheStateWhenTheXServerDiesUnderTheEditor)
{
    Server server;
    std::future<int> editing = StartEditing(server);
    ASSERT_NE(AwaitEditor(server), 0u) << ReadFile(Sandbox::PathOf("log"));

    // Killed only once the editor is up, so that the loss hits a running session and not the
    // start.
    server.Kill();
    EXPECT_NE(Finished(editing), 0) << "the lost display is told as a failure";
    EXPECT_NE(ReadFile(Sandbox::PathOf("log")).find("the connection to the X server was lost"), std::string::npos)
        << ReadFile(Sandbox::PathOf("log"));
    // file_size throws when the file is missing, which fails the test as well.
    EXPECT_GT(std::filesystem::file_size(Sandbox::PathOf("s.state")), 0u);
}

TEST(CommandLineHost, OpensTheEditorWithAnXlibThatCannotTellALostConnection)
{
    const std::string olderXlib = XlibWithoutTheExitHandler();
    Server server;
    std::future<int> editing = StartEditing(server, "LD_LIBRARY_PATH='" + olderXlib + "'");
    const unsigned long parent = AwaitEditor(server);
    ASSERT_NE(parent, 0u) << ReadFile(Sandbox::PathOf("log"));

    // Closing in the ordinary way needs no exit handler, so here the command has to end with 0.
    server.RequestClose(parent);
    EXPECT_EQ(Finished(editing), 0) << ReadFile(Sandbox::PathOf("log"));
    EXPECT_GT(std::filesystem::file_size(Sandbox::PathOf("s.state")), 0u);
}

} // namespace
