/*
 * Ends the process from a second thread when the test's own thread stays quiet too long. Pet and
 * Note move the time of the last sign under the lock, and Watch sleeps until that time plus the
 * limit, then either sleeps on or barks.
 */
#include "Support/Common/Watchdog.h"

#include <cstdio>
#include <cstdlib>
#include <gtest/gtest.h>

namespace Testing
{

namespace
{

std::string NameOfCurrentTest()
{
    const testing::TestInfo* pTest = testing::UnitTest::GetInstance()->current_test_info();
    return pTest ? std::string(pTest->test_suite_name()) + "." + pTest->name() : "the test program";
}

} // namespace

Watchdog::Watchdog(std::chrono::seconds quietLimit, const char* pszDoing)
    : m_quietLimit(quietLimit),
      m_test(NameOfCurrentTest()),
      m_lastSign(std::chrono::steady_clock::now()),
      m_pszDoing(pszDoing),
      m_thread([this](const std::stop_token& stop) { Watch(stop); })
{}

Watchdog::~Watchdog()
{
    // The stop request also wakes the wait in Watch, so the join does not last until the deadline.
    m_thread.request_stop();
    m_thread.join();
}

void Watchdog::Pet()
{
    const std::scoped_lock lock(m_lock);
    m_lastSign = std::chrono::steady_clock::now();
}

const char* Watchdog::Note(const char* pszDoing)
{
    const std::scoped_lock lock(m_lock);
    m_lastSign = std::chrono::steady_clock::now();
    return std::exchange(m_pszDoing, pszDoing);
}

void Watchdog::Watch(const std::stop_token& stop)
{
    std::unique_lock lock(m_lock);
    while (!stop.stop_requested())
    {
        if (std::chrono::steady_clock::now() >= m_lastSign + m_quietLimit)
            Bark(m_pszDoing);
        // The predicate never holds, so only a stop or the deadline ends the wait. With a limit of
        // 10 s and a sign at 7 s, it wakes at 10 s and waits again until 17 s.
        m_stopped.wait_until(lock, stop, m_lastSign + m_quietLimit, [] { return false; });
    }
}

void Watchdog::Bark(const char* pszDoing) const
{
    std::fprintf(stderr, "\n%s is stuck: no sign of life for %lld s while %s\n", m_test.c_str(),
                 static_cast<long long>(m_quietLimit.count()), pszDoing);
    std::fflush(stderr);
    std::abort();
}

} // namespace Testing
