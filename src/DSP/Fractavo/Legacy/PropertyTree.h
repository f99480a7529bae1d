#pragma once

#include "DSP/Fractavo/Legacy/PropertyTreeValue.h"
#include "Util/Object/noncopyable.h"

#include <array>
#include <memory>
#include <span>
#include <string_view>

class String;

namespace Util
{
class DataStream;
}

namespace DSP::Fractavo
{

/// A node with named values and named child nodes, each in the order of their making. Old banks are files of these.
///
/// Names are compared exactly, and only their first 63 bytes count. Nodes and values never move in memory.
class PropertyTree : noncopyable
{
public:
    /// What a file starts with.
    struct FileHeader
    {
        static constexpr std::array<char, 4> kMagic = {'V', 'F', 'A', 'X'};

        std::array<char, 4> magic = kMagic;
        std::array<std::uint32_t, 2> version = {2, 0x00010001};
        std::uint32_t tag = 0;
        std::uint32_t treeSize = 0;
        std::array<std::uint32_t, 4> reserved{};
    };

    // A file beyond these limits is taken for damaged. They bound the memory, the stack and the time of a read.
    static constexpr std::uint32_t kMaxFileSize = 64 << 20;
    static constexpr std::uint32_t kMaxDepth = 64;
    static constexpr std::uint32_t kMaxEntriesPerNode = 1024;

    /// An empty root.
    PropertyTree();

    const std::string& GetName() const { return m_name; }
    /// Null for the root.
    PropertyTree* GetParent() const { return m_pParent; }
    /// Of the last file that was read or written.
    const FileHeader& GetHeader() const { return m_header; }

    PropertyTree& GetOrCreateChild(std::string_view name);
    PropertyTree* FindChild(std::string_view name) const;
    PropertyTreeValue* FindValue(std::string_view name) const;

    // A value of that name takes the new type and keeps its place. A text ends at its first zero byte.
    PropertyTreeValue& SetInt(std::string_view name, std::int32_t value);
    PropertyTreeValue& SetFloat(std::string_view name, float value);
    PropertyTreeValue& SetString(std::string_view name, std::string_view text);
    PropertyTreeValue& SetFloatArray(std::string_view name, std::span<const float> items);
    PropertyTreeValue& SetIntArray(std::string_view name, std::span<const std::int32_t> items);

    // A value of that name is returned as it is, whatever its type.
    PropertyTreeValue& GetOrCreateInt(std::string_view name, std::int32_t fallback);
    PropertyTreeValue& GetOrCreateFloat(std::string_view name, float fallback);
    PropertyTreeValue& GetOrCreateString(std::string_view name, std::string_view fallback);
    PropertyTreeValue& GetOrCreateFloatArray(std::string_view name, std::span<const float> fallback);
    PropertyTreeValue& GetOrCreateIntArray(std::string_view name, std::span<const std::int32_t> fallback);

    /// Merges in the values and descendants of a node, which must not be one of this node's ancestors.
    void CopyFrom(const PropertyTree& source);

    /// Those of the descendants too. The nodes stay.
    void ClearValues();

    /// The bytes that the node takes in a file, with all that is below it.
    std::uint32_t GetSize() const;

    /// Merges a file into the tree. One that is missing, foreign or damaged gives false and changes nothing.
    [[nodiscard]] bool ReadFile(const String& path);

    /// The tag is the writer's to choose. A failure leaves the file as it was.
    [[nodiscard]] bool WriteFile(const String& path, std::uint32_t tag);

private:
    PropertyTreeValue& MakeValue(std::string_view name, PropertyTreeValue::Type type);
    void CopyValue(const PropertyTreeValue& source);

    bool ReadNode(Util::DataStream& stream, std::uint32_t depth);
    bool ReadValue(Util::DataStream& stream);
    void WriteNode(Util::DataStream& stream) const;

    static constexpr std::string_view kRootName = "Root";

    std::string m_name;
    PropertyTree* m_pParent = nullptr;
    std::vector<std::unique_ptr<PropertyTree>> m_children;
    std::vector<std::unique_ptr<PropertyTreeValue>> m_values;
    FileHeader m_header;
};

} // namespace DSP::Fractavo
