/*
 * Makes cursor values and hands them to the platform. A cursor only points to its picture, which
 * stays in a static map, so copies share it.
 */
#include "UI/Native/Cursor.h"

#include "UI/Native/CursorImage.h"
#include "UI/Native/PlatformSupportFactory.h"

#include <map>
#include <mutex>

namespace UI
{

namespace
{

/// The types from here on are known only by their image.
bool NeedsImage(CursorType type)
{
    // Relies on the order of the enum, in which Lasso, Wand and Named come last.
    return type >= CursorType::Lasso;
}

} // namespace

Cursor::Cursor(CursorType type, Variant variant)
    : m_type(type), m_variant(variant), m_pImage(CursorImage::Find(type, variant))
{
    // Earlier types without a picture keep their type. Named has no drawing either, so here it
    // becomes the arrow.
    if (!m_pImage && NeedsImage(type))
        m_type = CursorType::Arrow;
}

Cursor::Cursor(const String& strName, const Size& size, const Point& hotSpot, std::span<const uint8_t> maskPlane,
               std::span<const uint8_t> imagePlane, Variant variant)
    : m_variant(variant)
{
    static std::mutex mutex;
    static std::map<String, std::optional<CursorImage>> images;
    const std::lock_guard lock(mutex);

    // Map entries never move, so the pointer taken below stays valid. Planes that are refused
    // leave the entry empty: this cursor stays an arrow, and a later call may still supply the
    // image.
    std::optional<CursorImage>& image = images[strName];
    if (!image)
        image = CursorImage::FromBits(size, hotSpot, maskPlane, imagePlane);
    if (!image)
        return;

    m_type = CursorType::Named;
    m_strName = strName;
    m_pImage = &*image;
}

bool Cursor::operator==(const Cursor& other) const
{
    return m_type == other.m_type && m_variant == other.m_variant && m_strName == other.m_strName;
}

void Cursor::Set() const
{
    Native::PlatformSupportFactory::GetInstance().SetCursor(*this);
}

void Cursor::SetArrow()
{
    Cursor().Set();
}

Point Cursor::GetPosition()
{
    return Native::PlatformSupportFactory::GetInstance().GetCursorPosition();
}

// The pointer's former shape is not read; the caller names the one to return to.
ScopedCursor::ScopedCursor(const Cursor& cursor, const Cursor& cursorToRestore, bool bEnable)
    : m_bActive(bEnable && cursor != Cursor(CursorType::Busy)), m_cursorToRestore(cursorToRestore)
{
    if (m_bActive)
        cursor.Set();
}

ScopedCursor::~ScopedCursor()
{
    if (m_bActive)
        m_cursorToRestore.Set();
}

} // namespace UI
