/*
 * Passes copy and paste on to an exchangeable backend, which at first is a store inside the
 * process. Blocks travel under their format number written in decimal, and text is converted on
 * the way in and checked for valid UTF-8 on the way out. Each call fetches the backend afresh, so
 * a new one takes effect with the next call.
 */
#include "Util/System/Clipboard.h"

#include "Util/System/CriticalSection.h"
#include "Util/Text/PlatformString.h"

#include <atomic>

namespace Util
{
namespace
{

class InProcessClipboard : public ClipboardBackend
{
public:
    void Set(const Contents& contents) override
    {
        const ScopedLock lock(m_lock);
        m_contents = contents;
    }

    std::vector<unsigned char> GetBlock(const String& type) override
    {
        const ScopedLock lock(m_lock);
        return type == m_contents.blockType ? m_contents.block : std::vector<unsigned char>();
    }

    String GetText() override
    {
        const ScopedLock lock(m_lock);
        return m_contents.text;
    }

private:
    CriticalSection m_lock{"Clipboard Critical Section"};
    Contents m_contents;
};

// The pointer is atomic and shared: a call that has loaded the old backend keeps it alive until it
// is done, even if SetBackend replaces it meanwhile.
std::atomic<shared_ptr<ClipboardBackend>>& Backend()
{
    static std::atomic<shared_ptr<ClipboardBackend>> backend{std::make_shared<InProcessClipboard>()};
    return backend;
}

std::vector<unsigned char> BlockOf(unsigned format)
{
    return Backend().load()->GetBlock(String::Number(format));
}

} // namespace

unsigned Clipboard::RegisterFormat(const String&, unsigned number)
{
    return number;
}

void Clipboard::Set(const void*, checked_uint format, const std::vector<unsigned char>& block, const String& text)
{
    ClipboardBackend::Contents contents;
    // A format without bytes, or bytes without a format, counts as no block; a text may still go
    // out alone.
    if (format.IsValid() && !block.empty())
        contents = {.blockType = String::Number(format.Value()), .block = block};
    // An empty text is left null, which tells the backend that none is on offer.
    if (!text.IsEmpty())
        contents.text = String(ToPlatformText(text));

    if (!contents.block.empty() || !contents.text.IsNull())
        Backend().load()->Set(contents);
}

bool Clipboard::HasFormat(unsigned format)
{
    return !BlockOf(format).empty();
}

String Clipboard::GetText()
{
    const String text = Backend().load()->GetText();
    return text.IsValidUTF8() ? text : String();
}

void Clipboard::GetData(const void*, unsigned format, std::vector<unsigned char>& block, unsigned maxLength)
{
    // Fetched into a local first, so that a missing or overlong block leaves the caller's data
    // untouched.
    std::vector<unsigned char> found = BlockOf(format);
    if (!found.empty() && found.size() <= maxLength)
        block = std::move(found);
}

void Clipboard::SetBackend(shared_ptr<ClipboardBackend> backend)
{
    Backend() = backend ? std::move(backend) : std::make_shared<InProcessClipboard>();
}

} // namespace Util
