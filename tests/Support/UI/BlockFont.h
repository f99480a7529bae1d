#pragma once

#include "UI/Graphics/Font.h"

namespace Testing
{

/// While one exists, every font that is made draws each character but the blank as the same solid block, whatever its
/// face and size, so that a test can predict widths and pixels. Aliased fonts still widen for a 'W' at either end.
class ScopedBlockFont : noncopyable
{
public:
    static constexpr int kAdvance = 6;
    static constexpr int kAscent = 10;
    static constexpr int kLineHeight = 12;
    /// The first block of a text, relative to the text's top left corner.
    static constexpr UI::Rect kBlock{0, 4, 2, 9};

    ScopedBlockFont();
    ~ScopedBlockFont();

private:
    UI::Font::NativeFontFactory m_previous;
};

} // namespace Testing
