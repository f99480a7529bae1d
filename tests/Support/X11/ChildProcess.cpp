#include "Support/X11/ChildProcess.h"

#include <array>
#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <sys/pidfd.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <system_error>
#include <unistd.h>

namespace Testing
{

namespace
{

using namespace std::chrono_literals;

/// How often a program that is asked to end is asked again, and when it is killed instead.
constexpr auto kStopRepeat = 100ms;
constexpr auto kStopLimit = 2s;

} // namespace

ChildProcess::ChildProcess(const std::vector<std::string>& arguments)
{
    std::vector<char*> argv;
    for (const std::string& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);

    std::array<int, 2> ends{};
    m_pid = pipe2(ends.data(), O_CLOEXEC) == 0 ? fork() : -1;
    if (m_pid < 0)
        throw std::system_error(errno, std::generic_category(), arguments.front());
    if (m_pid == 0)
    {
        prctl(PR_SET_PDEATHSIG, SIGTERM);
        dup2(ends[1], STDOUT_FILENO);
        dup2(open("/dev/null", O_WRONLY), STDERR_FILENO);
        execvp(argv.front(), argv.data());
        _exit(EXIT_FAILURE);
    }

    close(ends[1]);
    m_pipe = ends[0];
    fcntl(m_pipe, F_SETFL, O_NONBLOCK);
}

ChildProcess::~ChildProcess()
{
    // A signal that comes just before Xvfb goes to sleep is handled without waking it, and it then sleeps until its
    // next timer, minutes later. So it is asked again until it has gone, and killed if it still has not.
    const int exited = pidfd_open(m_pid, 0);
    for (auto waited = 0ms; waitpid(m_pid, nullptr, WNOHANG) == 0; waited += kStopRepeat)
    {
        kill(m_pid, waited < kStopLimit ? SIGTERM : SIGKILL);
        pollfd descriptor{.fd = exited, .events = POLLIN};
        poll(&descriptor, 1, static_cast<int>(kStopRepeat.count()));
    }
    if (exited >= 0)
        close(exited);
    close(m_pipe);
}

bool ChildProcess::Collect()
{
    std::array<char, BUFSIZ> buffer{};
    ssize_t count = 0;
    while ((count = read(m_pipe, buffer.data(), buffer.size())) > 0)
        m_output.append(buffer.data(), count);
    return count == 0;
}

} // namespace Testing
