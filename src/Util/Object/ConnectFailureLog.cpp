/*
 * Live logs of a thread form a stack linked through m_pOuter, and a reported failure goes to the
 * innermost one alone. With no log alive, the report is dropped.
 */
#include "Util/Object/ConnectFailureLog.h"

#include "Util/Object/Object.h"

namespace
{

thread_local ConnectFailureLog* innermostLog = nullptr;

std::string Describe(const Object* object, const char* member)
{
    return std::string(object ? object->ClassName() : "(null)") + ' ' + (member ? member : "(null)");
}

} // namespace

ConnectFailureLog::ConnectFailureLog() : m_pOuter(std::exchange(innermostLog, this)) {}

ConnectFailureLog::~ConnectFailureLog()
{
    // Logs must end in the reverse order of their construction.
    innermostLog = m_pOuter;
}

void ConnectFailureLog::Report(const Object* sender, const char* signal, const Object* receiver, const char* member)
{
    if (innermostLog)
        innermostLog->m_failures.push_back(Describe(sender, signal) + " -> " + Describe(receiver, member));
}
