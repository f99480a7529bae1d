#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

namespace Testing
{

/// Another program, which ends with this object or with the test's process, whichever goes first. It is asked to end,
/// and killed if it has not within seconds.
class ChildProcess
{
public:
    /// Its standard output can be read through this object; its errors are discarded.
    explicit ChildProcess(const std::vector<std::string>& arguments);
    ChildProcess(const ChildProcess&) = delete;
    ChildProcess& operator=(const ChildProcess&) = delete;
    ~ChildProcess();

    /// Takes in what it has written so far, without waiting. True once it has closed its output.
    bool Collect();
    const std::string& GetOutput() const { return m_output; }

private:
    pid_t m_pid;
    int m_pipe;
    std::string m_output;
};

} // namespace Testing
