#pragma once

/// The two ends of a sweep over a list of choices. The start may lie above the end.
struct uint_range
{
    unsigned int start = 0;
    unsigned int end = 0;

    bool operator==(const uint_range&) const = default;
};
