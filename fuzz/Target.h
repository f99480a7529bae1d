#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace Fuzz
{

using Bytes = std::vector<uint8_t>;
using Input = std::span<const uint8_t>;

/// One kind of data that reaches Fractavo from outside. Make it inside a Testing::Sandbox.
class Target
{
public:
    virtual ~Target() = default;

    /// Small valid inputs. The product's own writers make them where there are any, so they cannot go stale.
    virtual std::vector<Bytes> MakeSeeds() = 0;
    /// Whether the input was accepted. What is accepted is then used; audio that is not finite throws.
    virtual bool Run(Input input) = 0;
};

struct TargetInfo
{
    const char* name;
    std::unique_ptr<Target> (*make)();
};

template <class Type>
std::unique_ptr<Target> Make()
{
    return std::make_unique<Type>();
}

/// The gestures, in all the forms in which they are stored.
std::vector<TargetInfo> GestureTargets();
/// All other files.
std::vector<TargetInfo> FileTargets();

inline std::vector<TargetInfo> AllTargets()
{
    std::vector<TargetInfo> targets = GestureTargets();
    for (const TargetInfo& target : FileTargets())
        targets.push_back(target);
    return targets;
}

template <class Range>
Bytes BytesOf(const Range& range)
{
    return {range.begin(), range.end()};
}

inline std::string_view TextOf(Input input)
{
    return {reinterpret_cast<const char*>(input.data()), input.size()};
}

} // namespace Fuzz
