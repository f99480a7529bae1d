/*
 * Checks, without a backend, that a block and a text are held together until a call with usable
 * content replaces both.
 */
#include "Util/System/Clipboard.h"

#include <gtest/gtest.h>

using Util::Clipboard;

TEST(Clipboard, HoldsABlockAndATextUntilSomethingReplacesThem)
{
    constexpr unsigned kFormat = 2722876915;
    const std::vector<unsigned char> block(10, 7);
    Clipboard::SetBackend(nullptr);
    EXPECT_TRUE(Clipboard::GetText().IsNull());

    Clipboard::Set(nullptr, kFormat, block, "abc");
    // Neither call offers a usable block or text, so the earlier contents must survive.
    Clipboard::Set(nullptr, {}, block, "");
    Clipboard::Set(nullptr, kFormat, {}, String());
    EXPECT_EQ(Clipboard::GetText(), "abc");
    EXPECT_TRUE(Clipboard::HasFormat(kFormat));
    EXPECT_FALSE(Clipboard::HasFormat(kFormat + 1));

    std::vector<unsigned char> pasted{1};
    // The block has 10 bytes: a limit of 9 leaves the target untouched, and 10 is just enough.
    Clipboard::GetData(nullptr, kFormat, pasted, 9);
    EXPECT_EQ(pasted.size(), 1u);
    Clipboard::GetData(nullptr, kFormat, pasted, 10);
    EXPECT_EQ(pasted, block);

    Clipboard::Set(nullptr, {}, block, "text only");
    EXPECT_FALSE(Clipboard::HasFormat(kFormat));
    Clipboard::Set(nullptr, kFormat, block, String());
    EXPECT_TRUE(Clipboard::GetText().IsNull());
}
