#pragma once

#include "Picture.h"

#include <functional>
#include <set>
#include <string>

namespace Skin
{

/// The folder that receives the finished images.
class Gallery
{
public:
    explicit Gallery(std::string folder);

    /// Draws one image and writes it as <folder>/<name>.png. Throws for a name used twice, and for
    /// a wholly transparent image, which the editor would load as an opaque one.
    void Add(const std::string& name, Size size, const std::function<void(Picture&)>& draw);

private:
    std::string m_folder;
    std::set<std::string> m_names;
};

} // namespace Skin
