#pragma once

#include "Util/System/Clipboard.h"

#include <mutex>

namespace UI::Native
{

/// The desktop's CLIPBOARD selection while we have a window open. What we copied is answered from memory, so it can
/// still be pasted within the process when there is none.
class ClipboardX11 final : public Util::ClipboardBackend, public std::enable_shared_from_this<ClipboardX11>
{
public:
    void Set(const Contents& contents) override;
    std::vector<unsigned char> GetBlock(const String& type) override;
    String GetText() override;

private:
    void Remember(const Contents& contents);
    Contents Recall() const;

    mutable std::mutex m_lock;
    Contents m_contents;
};

} // namespace UI::Native
