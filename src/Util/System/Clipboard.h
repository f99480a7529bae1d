#pragma once

#include "Util/Text/String.h"

namespace Util
{

/// What a clipboard must provide. The default keeps its contents inside the process.
class ClipboardBackend
{
public:
    /// An empty block or a null text is not on offer; at least one of the two is.
    struct Contents
    {
        String blockType; ///< The format's number in decimal.
        std::vector<unsigned char> block;
        String text; ///< Valid UTF-8.
    };

    virtual ~ClipboardBackend() = default;

    /// Replaces all that the clipboard held.
    virtual void Set(const Contents& contents) = 0;
    /// Empty if there is no block of that type.
    virtual std::vector<unsigned char> GetBlock(const String& type) = 0;
    /// Null if there is no text.
    virtual String GetText() = 0;
};

/// Copy and paste of text and of binary blocks in formats of our own. The owner arguments are not used.
class Clipboard
{
public:
    /// A format is known by its number alone, which is returned.
    static unsigned RegisterFormat(const String& name, unsigned number);

    /// Leaves the clipboard alone if there is neither a block with a format nor a text.
    static void Set(const void* owner, checked_uint format, const std::vector<unsigned char>& block,
                    const String& text);

    static bool HasFormat(unsigned format);
    /// Null if there is no text.
    static String GetText();
    /// Leaves `block` alone if the clipboard's is missing or longer than `maxLength`.
    static void GetData(const void* owner, unsigned format, std::vector<unsigned char>& block, unsigned maxLength);

    /// Null installs an empty in-process clipboard.
    static void SetBackend(shared_ptr<ClipboardBackend> backend);
};

} // namespace Util
