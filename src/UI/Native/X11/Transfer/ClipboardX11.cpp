/*
 * Keeps the last copied contents in memory and offers them as the CLIPBOARD selection when there
 * is a desktop. Reads go to the selection while another client owns it, and to memory otherwise.
 * Memory is guarded by a lock, held only while the contents are copied in or out and not during
 * selection traffic.
 */
#include "UI/Native/X11/Transfer/ClipboardX11.h"

#include "UI/Native/X11/Desktop.h"

namespace UI::Native
{

namespace
{

constexpr const char* kClipboard = "CLIPBOARD";
constexpr const char* kTextType = "UTF8_STRING";

// False without a desktop, which sends the reader to memory.
bool IsOwnedElsewhere(X11::Desktop* pDesktop)
{
    return pDesktop && pDesktop->GetSelections().HasForeignOwner(pDesktop->GetConnection().GetAtom(kClipboard));
}

std::optional<std::string> Read(X11::Desktop& desktop, const char* pszType)
{
    const X11::Connection& connection = desktop.GetConnection();
    return desktop.GetSelections().Read(connection.GetAtom(kClipboard), connection.GetAtom(pszType));
}

} // namespace

void ClipboardX11::Set(const Contents& contents)
{
    // Comes before the desktop check, so that a copy made without a desktop can still be pasted
    // within the process.
    Remember(contents);
    const auto pDesktop = X11::Desktop::GetCurrent();
    if (!pDesktop)
        return;

    const X11::Connection& connection = pDesktop->GetConnection();
    X11::Selections::Offer offer;
    // An empty block is not offered at all. Text is left out only when null, so an empty string
    // that is not null is still offered.
    if (!contents.block.empty())
        offer[connection.GetAtom(contents.blockType.GetCString())].assign(contents.block.begin(), contents.block.end());
    if (!contents.text.IsNull())
        offer[connection.GetAtom(kTextType)] = contents.text.View();
    // The callback shares ownership of this object, which therefore lives at least as long as the
    // callback does. Running it forgets the contents.
    pDesktop->GetSelections().Own(connection.GetAtom(kClipboard), std::move(offer),
                                  [pSelf = shared_from_this()] { pSelf->Remember({}); });
}

std::vector<unsigned char> ClipboardX11::GetBlock(const String& type)
{
    if (const auto pDesktop = X11::Desktop::GetCurrent(); IsOwnedElsewhere(pDesktop.get()))
    {
        // A failed read gives an empty block, not the older contents still in memory.
        const std::string bytes = Read(*pDesktop, type.GetCString()).value_or("");
        return {bytes.begin(), bytes.end()};
    }
    // Recall returns a copy, so its block can be moved out without touching what is remembered. A
    // block of another type counts as none.
    Contents contents = Recall();
    return contents.blockType == type ? std::move(contents.block) : std::vector<unsigned char>();
}

String ClipboardX11::GetText()
{
    if (const auto pDesktop = X11::Desktop::GetCurrent(); IsOwnedElsewhere(pDesktop.get()))
    {
        const std::optional<std::string> text = Read(*pDesktop, kTextType);
        return text ? String(*text) : String();
    }
    return Recall().text;
}

void ClipboardX11::Remember(const Contents& contents)
{
    const std::scoped_lock lock(m_lock);
    m_contents = contents;
}

ClipboardX11::Contents ClipboardX11::Recall() const
{
    const std::scoped_lock lock(m_lock);
    return m_contents;
}

} // namespace UI::Native
