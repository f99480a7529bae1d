#pragma once

#include "Support/X11/X11Rig.h"

#include <cstdint>
#include <string>

namespace Testing
{

/// The screen as `xwd -root` writes it, the dump that people take to show what they see. Where windows use several
/// colormaps, the tool puts its picture together window by window, so it can differ from the server's frame buffer,
/// which `X11Rig::Pixel` reads.
class ScreenDump
{
public:
    /// Runs the tool on the rig's server, pumping meanwhile. Throws when it gives no dump.
    static ScreenDump Take(X11Rig& x11);

    /// 0xRRGGBB.
    uint32_t Pixel(int x, int y) const;

private:
    explicit ScreenDump(std::string bytes);

    uint32_t HeaderField(int index) const;

    std::string m_bytes;
    size_t m_pixelsAt = 0;
};

} // namespace Testing
