/*
 * Runs a draw function on a fresh picture and saves the result as a PNG, once the name and the
 * pixels have passed their checks.
 */
#include "Gallery.h"

#include <filesystem>
#include <stdexcept>
#include <utility>

namespace Skin
{

Gallery::Gallery(std::string folder) : m_folder(std::move(folder)) {}

void Gallery::Add(const std::string& name, Size size, const std::function<void(Picture&)>& draw)
{
    if (!m_names.insert(name).second)
        throw std::logic_error(name + " is drawn twice");

    Picture picture(size);
    draw(picture);
    if (picture.IsBlank())
        throw std::logic_error(name + " is wholly transparent");

    const std::filesystem::path path = std::filesystem::path(m_folder) / (name + ".png");
    // A slash in the name, as in a/b, makes a subfolder here.
    std::filesystem::create_directories(path.parent_path());
    picture.WritePng(path.string());
}

} // namespace Skin
