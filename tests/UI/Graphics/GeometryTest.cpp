/*
 * Pins down the arithmetic and text form of Rect, whose fields run left, right, top, bottom with
 * both edges inclusive, and the distance between points.
 */
#include "UI/Graphics/Geometry.h"

#include "Util/Text/String.h"

#include <gtest/gtest.h>

using namespace UI;

TEST(Rect, DisjointRectanglesIntersectInNoArea)
{
    EXPECT_EQ(Rect::Intersect({0, 9, 0, 9}, {5, 20, -3, 4}), (Rect{5, 9, 0, 4}));
    // The right edge is held at left - 1 = 19, so the width is 0 and not 9 - 20 + 1 = -10.
    EXPECT_EQ(Rect::Intersect({0, 9, 0, 9}, {20, 29, 0, 9}), (Rect{20, 19, 0, 9}));
    EXPECT_FALSE(Rect::Intersect({-5, 9, -5, 9}, kEmptyRect).HasArea());
}

TEST(Rect, UnionIgnoresAnEmptyOperand)
{
    const Rect square{5, 9, 5, 9};
    EXPECT_EQ(Rect::Union(kEmptyRect, square), square);
    EXPECT_EQ(Rect::Union(square, kEmptyRect), square);
    EXPECT_EQ(Rect::Union(square, {7, 12, 1, 2}), (Rect{5, 12, 1, 9}));
}

TEST(Rect, TextFormReadsBack)
{
    EXPECT_EQ((Rect{10, 19, 20, 29}.ToString()), "[(10,20)-(19,29) 10x10]");
    for (const Rect& rect : {Rect{10, 19, 20, 29}, Rect{-30, -4, -1, 7}, kEmptyRect})
    {
        bool bOk = false;
        EXPECT_EQ(Rect::FromString(rect.ToString() + " and more", &bOk), rect);
        EXPECT_TRUE(bOk);
    }
}

TEST(Rect, BadTextIsRefused)
{
    // The size must agree with the corners, and nothing may wrap: 4294967306 is 2^32 + 10 and
    // would pass for 10, and the fifth width, 2^32 - 1, would pass for -1 in 32 bits.
    for (const char* text : {"", "[(10,20)-(19,29)", "[(10,20)-(19,29) 11x10]", "[(4294967306,20)-(19,29) 10x10]",
                             "[(-2147483648,0)-(2147483646,0) -1x1]", "[(-2147483648,0)-(5,0) 2147483654x1]",
                             "[(0,0)-(99999999999999999999999,0) 99999999999999999999999x1]"})
    {
        // Starts as true to show that a refusal writes the flag.
        bool bOk = true;
        EXPECT_EQ(Rect::FromString(text, &bOk), kEmptyRect) << text;
        EXPECT_FALSE(bOk) << text;
    }
}

TEST(Rect, HostFormHasExclusiveEdges)
{
    // The fields run top, left, bottom, right here, so the exclusive 300 and 400 become 299 and
    // 399.
    const ShortRect host{-2, 5, 300, 400};
    EXPECT_EQ(Rect::FromShortRect(host), (Rect{5, 399, -2, 299}));
    EXPECT_EQ(Rect::FromShortRect(host).ToShortRect(), host);
}

TEST(Point, DistanceIsEuclidean)
{
    EXPECT_EQ(Point::Distance({1, 1}, {4, -3}), 5.0f);
}
