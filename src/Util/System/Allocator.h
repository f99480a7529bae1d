#pragma once

namespace Util
{

/// A source of working memory.
class Allocator
{
public:
    virtual ~Allocator() = default;

    virtual void* Allocate(unsigned size) = 0;
    virtual void Free(void* block) = 0;

    virtual unsigned GetMaxBlockSize() const = 0;
    /// True if blocks go back together, without a call of Free for each.
    virtual bool ReleasesInBulk() const = 0;
    virtual bool NeedsFree() const = 0;
};

} // namespace Util
