/*
 * Serves named images out of the resource archive through one cache for the whole process. The
 * free functions forward to that cache, which looks up the name, fetches the bytes from the
 * archive if needed and keeps the image made from them. Names that gave no image gather in a set
 * until they are taken.
 */
#include "UI/Graphics/PNG/ResourceBitmap.h"

#include "UI/Graphics/PNG/Decode.h"
#include "Util/Files/ResourceArchive.h"

#include <map>
#include <mutex>
#include <set>

namespace UI::PNG
{
namespace
{

/// Locked, because a host may run the editors of two instances on different threads.
class BitmapCache
{
public:
    static BitmapCache& Instance()
    {
        // Built on the first call; the language guarantees that threads arriving together build it
        // once.
        static BitmapCache cache;
        return cache;
    }

    shared_ptr<DIBits> Load(const String& name, float brightness)
    {
        const std::lock_guard lock(m_mutex);
        shared_ptr<DIBits> pBitmap = FindOrDecode(name, brightness);
        // A remembered null counts too, so a broken image is listed again if it is asked for after
        // the names were taken.
        if (!pBitmap)
            m_missingNames.insert(name);
        return pBitmap;
    }

    void Add(const String& name, const shared_ptr<DIBits>& pBitmap, float brightness)
    {
        const std::lock_guard lock(m_mutex);
        // Load finds this image only when asked for the same brightness; otherwise it turns to the
        // archive.
        m_entries.try_emplace(name, Entry{pBitmap, brightness});
    }

    std::set<String> TakeMissingNames()
    {
        const std::lock_guard lock(m_mutex);
        return std::exchange(m_missingNames, {});
    }

private:
    struct Entry
    {
        shared_ptr<DIBits> m_pBitmap; ///< Null remembers that the resource is broken.
        float m_brightness = 0;
    };

    // The caller must hold m_mutex, which the same thread cannot lock again here.
    shared_ptr<DIBits> FindOrDecode(const String& name, float brightness)
    {
        const auto pEntry = m_entries.find(name);
        // One brightness is kept per name. Asking for another replaces the entry, while earlier
        // holders keep their image.
        if (pEntry != m_entries.end() && pEntry->second.m_brightness == brightness)
            return pEntry->second.m_pBitmap;

        const std::span<const uint8_t> bytes = ResourceArchive::Instance().Find(name);
        // Nothing is cached for an absent resource, so an image added later under this name still
        // gets in.
        if (bytes.empty())
            return nullptr;

        // Many images are only shown once a panel opens, so pixels are decoded when first drawn.
        const std::optional<Size> size = ReadSize(bytes);
        // The lambda holds a span, not the bytes, so the archive's memory must stay valid until
        // the pixels are decoded.
        shared_ptr<DIBits> pBitmap =
            size ? DIBits::CreateDeferred(*size, [bytes, brightness] { return DecodeBitmap(bytes, brightness); })
                 : DecodeBitmap(bytes, brightness);
        m_entries[name] = {pBitmap, brightness};
        return pBitmap;
    }

    std::mutex m_mutex;
    std::map<String, Entry> m_entries;
    std::set<String> m_missingNames;
};

} // namespace

shared_ptr<DIBits> LoadResourceBitmap(const String& name, float brightness)
{
    return BitmapCache::Instance().Load(name, brightness);
}

shared_ptr<DIBits> LoadResourceBitmapPlain(const String& name)
{
    return LoadResourceBitmap(name);
}

void CacheBitmap(const String& name, const shared_ptr<DIBits>& pBitmap, float brightness)
{
    BitmapCache::Instance().Add(name, pBitmap, brightness);
}

std::vector<String> TakeMissingResourceNames()
{
    const std::set<String> names = BitmapCache::Instance().TakeMissingNames();
    return {names.begin(), names.end()};
}

} // namespace UI::PNG
