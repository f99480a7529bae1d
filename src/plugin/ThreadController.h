#pragma once

#include "Util/Object/Pointers.h"
#include "Util/System/CriticalSection.h"

#include <fractavo/fractavo.h>

/// One lock for each of the host's two threads: calls of one role exclude each other, and the roles run in parallel.
/// Whoever needs both takes the UI section first.
class ThreadController
{
public:
    explicit ThreadController(const String& name)
        : m_processingSection(String("%1 Processing CritSec").Arg(name)),
          m_pUISection(std::make_shared<Util::CriticalSection>(String("%1 UI CritSec").Arg(name)))
    {}

    /// Every index but the UI thread's gives the processing section.
    Util::CriticalSection* Section(uint32_t thread)
    {
        return thread == FRACTAVO_THREAD_UI ? m_pUISection.get() : &m_processingSection;
    }

    /// For the UI code token, which can outlive the instance.
    const shared_ptr<Util::CriticalSection>& ShareUISection() const { return m_pUISection; }

private:
    Util::CriticalSection m_processingSection;
    shared_ptr<Util::CriticalSection> m_pUISection;
};
