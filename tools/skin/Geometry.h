#pragma once

namespace Skin
{

/// Coordinates count pixel edges from the top left: the first pixel's centre is (0.5, 0.5).
struct Point
{
    double x = 0;
    double y = 0;
};

struct Size
{
    int width = 0;
    int height = 0;
};

struct Box
{
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    [[nodiscard]] constexpr double Right() const { return x + width; }
    [[nodiscard]] constexpr double Bottom() const { return y + height; }
    [[nodiscard]] constexpr Point Centre() const { return {x + width / 2, y + height / 2}; }
    [[nodiscard]] constexpr Box Moved(double dx, double dy) const { return {x + dx, y + dy, width, height}; }
    [[nodiscard]] constexpr Box Inset(double by) const { return {x + by, y + by, width - 2 * by, height - 2 * by}; }
};

} // namespace Skin
