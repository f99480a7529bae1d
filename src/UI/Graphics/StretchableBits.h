#pragma once

#include "UI/Graphics/DIBits.h"

class String;

namespace UI
{

/// A nine-slice image: at any size its corners keep their pixels and its edges their thickness.
class StretchableBits
{
public:
    /// Starts at the size of the resource. A missing resource gives the empty image, whatever size is asked for.
    StretchableBits(const String& resourceName, int left, int right, int top, int bottom);

    /// Cheap when the size is unchanged. A size smaller than the borders is ignored.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, GetHeight()); }

    /// Never null. A change of size makes a new image and leaves this one to its holders.
    const shared_ptr<DIBits>& GetBits() const { return m_pStretched; }
    Rect GetRect() const { return m_pStretched->GetRect(); }
    Size GetSize() const { return m_pStretched->GetSize(); }
    int GetWidth() const { return m_pStretched->GetWidth(); }
    int GetHeight() const { return m_pStretched->GetHeight(); }
    Size GetSourceSize() const { return DIBits::SizeOf(m_pSource); }

private:
    shared_ptr<DIBits> m_pSource;
    shared_ptr<DIBits> m_pStretched;
    int m_left;
    int m_right;
    int m_top;
    int m_bottom;
    Size m_lastSize = kNoSize;
};

} // namespace UI
