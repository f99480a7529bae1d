#pragma once

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

namespace Testing
{

/// Ends the test program with a message once a test has given no sign of life for `quietLimit`. A test stuck in a call
/// that never returns, or in a modal loop whose timers never fire, cannot fail by itself: without this the runner
/// would kill it minutes later without a word of where it was.
///
/// Signs of life come from the test's own thread; the watch is kept on a thread of its own.
class Watchdog
{
public:
    /// Names what the test does for as long as it lives, and then what it did before.
    class Stage
    {
    public:
        Stage(Watchdog& watchdog, const char* pszDoing) : m_watchdog(watchdog), m_pszOuter(watchdog.Note(pszDoing)) {}
        Stage(const Stage&) = delete;
        Stage& operator=(const Stage&) = delete;
        ~Stage() { m_watchdog.Note(m_pszOuter); }

    private:
        Watchdog& m_watchdog;
        const char* m_pszOuter;
    };

    /// Watches the test that is running, or the program if none is.
    Watchdog(std::chrono::seconds quietLimit, const char* pszDoing);
    Watchdog(const Watchdog&) = delete;
    Watchdog& operator=(const Watchdog&) = delete;
    ~Watchdog();

    void Pet();
    /// A sign of life, and what the test goes on to do: a text that lives as long as the program. Returns what it
    /// did until now.
    const char* Note(const char* pszDoing);

private:
    void Watch(const std::stop_token& stop);
    [[noreturn]] void Bark(const char* pszDoing) const;

    const std::chrono::seconds m_quietLimit;
    const std::string m_test;
    std::mutex m_lock;
    std::condition_variable_any m_stopped; ///< Signs of life only move the deadline, so they need not wake the watch.
    std::chrono::steady_clock::time_point m_lastSign;
    const char* m_pszDoing;
    std::jthread m_thread; ///< Last, since it reads all the rest.
};

} // namespace Testing
