// The file form of a PropertyTree: the header, then the root. Numbers are little-endian words of 32 bits.
//
//     node:  size, name, value count, child count, the values, the children
//     value: size, name, type, and a number, a text with its zero byte, or a count with that many numbers

#include "DSP/Fractavo/Legacy/PropertyTree.h"
#include "Util/Files/ByteStream.h"
#include "Util/Files/File.h"

#include <bit>

namespace DSP::Fractavo
{
namespace
{

using Type = PropertyTreeValue::Type;
using Util::DataStream;

constexpr std::uint32_t kNameSize = PropertyTreeValue::kNameSize;
// The name and three words: size, value count and child count. With a name field of 64 bytes that
// makes 76.
constexpr std::uint32_t kNodeHeadSize = kNameSize + 3 * sizeof(std::uint32_t);

// 4 bytes of magic, 8 of version, 4 each for tag and tree size, and 16 reserved make 36, so there
// is no padding.
static_assert(std::endian::native == std::endian::little && sizeof(PropertyTree::FileHeader) == 36,
              "The header is copied to and from the file as it lies in memory");

// Allocates before it reads, so a count from the file has to be held against the remaining bytes
// first.
std::string ReadBytes(DataStream& stream, std::uint32_t count)
{
    std::string bytes(count, '\0');
    stream.Read(count, bytes.data());
    return bytes;
}

std::string ReadName(DataStream& stream)
{
    const std::string field = ReadBytes(stream, kNameSize);
    return field.substr(0, field.find('\0'));
}

// Takes a copy to pad it with zeros to the full field. Stored names are shorter than the field, so
// at least one zero follows.
void WriteName(DataStream& stream, std::string name)
{
    name.resize(kNameSize);
    stream.Write(kNameSize, name.data());
}

template <class Item>
bool ReadArray(DataStream& stream, std::vector<Item>& items)
{
    const std::uint32_t count = stream.GetUInt();
    // Tested before the resize, so that a wrong count cannot ask for more memory than the file
    // could fill. With 10 bytes left, at most 2 items of 4 bytes pass. Dividing avoids the
    // overflow that multiplying the count might bring.
    if (count > stream.GetRemaining() / sizeof(Item))
        return false;
    items.resize(count);
    for (Item& item : items)
        stream.Extract(item);
    return true;
}

template <class Item>
void WriteArray(DataStream& stream, const std::vector<Item>& items)
{
    stream.Insert(static_cast<std::uint32_t>(items.size()));
    for (const Item item : items)
        stream.Insert(item);
}

// The size written first has to match the bytes that follow, because ReadValue relies on it to
// find the end of a text.
void WriteValue(DataStream& stream, const PropertyTreeValue& value)
{
    stream.Insert(value.GetSize());
    WriteName(stream, value.name);
    stream.Insert(static_cast<std::uint32_t>(value.type));
    switch (value.type)
    {
    case Type::Int:
        stream.Insert(value.intValue);
        break;
    case Type::Float:
        stream.Insert(value.floatValue);
        break;
    case Type::Text:
        // The closing zero is written too, so even an empty text takes one byte.
        stream.Write(static_cast<std::uint32_t>(value.text.size() + 1), value.text.c_str());
        break;
    case Type::FloatArray:
        WriteArray(stream, value.floats);
        break;
    case Type::IntArray:
        WriteArray(stream, value.ints);
        break;
    }
}

} // namespace

// Must count just what WriteNode puts out. It walks the whole subtree on each call.
std::uint32_t PropertyTree::GetSize() const
{
    std::uint32_t size = kNodeHeadSize;
    for (const auto& pValue : m_values)
        size += pValue->GetSize();
    for (const auto& pChild : m_children)
        size += pChild->GetSize();
    return size;
}

bool PropertyTree::ReadFile(const String& path)
{
    // Asked before the file is loaded into memory. A size that cannot be had counts as 0 and
    // passes, which leaves the failure to ReadAll.
    if (Util::File(path).GetSize().ValueOr(0) > kMaxFileSize)
        return false;

    // Read apart, so that damage near the end leaves nothing half merged.
    PropertyTree read;
    try
    {
        Util::ByteStream stream(Util::File::ReadAll(path));
        stream.Read(sizeof read.m_header, &read.m_header);
        if (read.m_header.magic != FileHeader::kMagic || !read.ReadNode(stream, 0))
            return false;
    }
    catch (const Util::Exception::FileIO&)
    {
        return false;
    }
    catch (const Util::Exception::DataStreamIO&)
    {
        return false;
    }

    // From here on nothing in the file can make the read fail. Values that the tree had and the
    // file lacks survive the merge.
    m_header = read.m_header;
    CopyFrom(read);
    return true;
}

// No count is trusted: every entry takes bytes, so a wrong one soon runs into the end of the stream.
bool PropertyTree::ReadNode(DataStream& stream, std::uint32_t depth)
{
    // Read only to move past it. The two counts tell where the node ends.
    [[maybe_unused]] const std::uint32_t size = stream.GetUInt();
    const std::string name = ReadName(stream);
    const std::uint32_t valueCount = stream.GetUInt();
    const std::uint32_t childCount = stream.GetUInt();

    // A node called "Root" is read into the node at hand instead of a new child, which is how the
    // top of the file lands in this tree. Repeated names also meet in one node.
    PropertyTree& node = name == kRootName ? *this : GetOrCreateChild(name);
    // The root has depth 0, so depth 64 still passes and 65 fails. The new child is already
    // counted here: 1024 pass, one more does not.
    if (depth > kMaxDepth || m_children.size() > kMaxEntriesPerNode)
        return false;

    for (std::uint32_t i = 0; i < valueCount; ++i)
    {
        if (!node.ReadValue(stream) || node.m_values.size() > kMaxEntriesPerNode)
            return false;
    }
    for (std::uint32_t i = 0; i < childCount; ++i)
    {
        if (!node.ReadNode(stream, depth + 1))
            return false;
    }
    return true;
}

// Numbers and arrays tell their own length, so the size matters only for the types handled at the
// end.
bool PropertyTree::ReadValue(DataStream& stream)
{
    const std::uint32_t size = stream.GetUInt();
    const std::string name = ReadName(stream);
    const auto type = static_cast<Type>(stream.GetUInt());
    switch (type)
    {
    case Type::Int:
        SetInt(name, stream.GetInt());
        return true;
    case Type::Float:
        SetFloat(name, stream.GetFloat());
        return true;
    case Type::FloatArray:
        return ReadArray(stream, MakeValue(name, type).floats);
    case Type::IntArray:
        return ReadArray(stream, MakeValue(name, type).ints);
    default:
        break;
    }

    // Only the size tells where a text ends, or a value of an unknown type, which is passed over.
    if (size < PropertyTreeValue::kHeadSize || size - PropertyTreeValue::kHeadSize > stream.GetRemaining())
        return false;
    // With a size of kHeadSize + 5, five bytes are taken. If they are "Amp", a zero and one more
    // byte, the text becomes "Amp".
    const std::string payload = ReadBytes(stream, size - PropertyTreeValue::kHeadSize);
    // The bytes of the unknown value are consumed by now, so the next one starts at the right
    // place.
    if (type != Type::Text)
        return true;
    SetString(name, payload);
    // A text without its zero byte, such as one with no bytes at all, marks the file as damaged.
    return payload.find('\0') != std::string::npos;
}

bool PropertyTree::WriteFile(const String& path, std::uint32_t tag)
{
    // Magic and version go back to their defaults, whatever a file read earlier had. GetHeader
    // shows the new header even if the write then fails.
    m_header = {.tag = tag, .treeSize = GetSize()};
    // The whole file is put together in memory first, and the one on disk is replaced in a single
    // step.
    Util::ByteStream stream;
    stream.Write(sizeof m_header, &m_header);
    WriteNode(stream);
    try
    {
        Util::File::ReplaceAtomically(path, stream.GetBytes());
        return true;
    }
    catch (const Util::Exception::FileIO&)
    {
        return false;
    }
}

// The order here is the one ReadNode expects: both counts first, then all values, then the
// children.
void PropertyTree::WriteNode(DataStream& stream) const
{
    stream.Insert(GetSize());
    WriteName(stream, m_name);
    stream.Insert(static_cast<std::uint32_t>(m_values.size()));
    stream.Insert(static_cast<std::uint32_t>(m_children.size()));
    for (const auto& pValue : m_values)
        WriteValue(stream, *pValue);
    for (const auto& pChild : m_children)
        pChild->WriteNode(stream);
}

} // namespace DSP::Fractavo
