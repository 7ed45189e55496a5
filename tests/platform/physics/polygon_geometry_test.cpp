/*
 * Checks the static PolygonGeometry functions on small outlines whose results can be worked out by
 * hand. Outlines are cleaned, classed as convex or simple, cut into convex pieces or wrapped in a
 * hull. Area is the common yardstick: counter-clockwise outlines have a positive SignedArea, so
 * one number checks both the winding and that no part was lost.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/physics/polygon_geometry.h"

using namespace brindle;

namespace {

// The areas keep their sign, so a piece wound clockwise would subtract and the sum would miss the
// outline's area.
float TotalArea(const std::vector<std::vector<Vec2>>& pieces) {
    float a = 0;
    for (auto& p : pieces) a += PolygonGeometry::SignedArea(p);
    return a;
}

std::vector<Vec2> RegularPolygon(int n, float r) {
    std::vector<Vec2> out;
    for (int i = 0; i < n; ++i) {
        float t = 2 * kPi * static_cast<float>(i) / static_cast<float>(n);
        out.push_back({r * std::cos(t), r * std::sin(t)});
    }
    return out;
}

TEST(PolygonGeometryTest, CleanDropsRepeatsStraightCornersAndFixesWinding) {
    // Clockwise square with a doubled corner, a corner in the middle of an edge and a closing point.
    std::vector<Vec2> messy{{0, 0}, {0, 1}, {0, 1.000001f}, {1, 1}, {1, 0.5f}, {1, 0}, {0, 0}};
    // The tolerance is far above the 0.000001 between the doubled corners, so they merge; (1, 0.5)
    // lies on a straight edge and the last (0, 0) repeats the first, which leaves four of the
    // seven points.
    auto clean = PolygonGeometry::Clean(messy, 0.005f);
    ASSERT_EQ(clean.size(), 4u);
    EXPECT_GT(PolygonGeometry::SignedArea(clean), 0) << "returned counter-clockwise";
    EXPECT_NEAR(PolygonGeometry::SignedArea(clean), 1.0f, 1e-6f);
}

TEST(PolygonGeometryTest, CleanRejectsNonFinitePoints) {
    std::vector<Vec2> bad{{0, 0}, {1, 0}, {NAN, 1}};
    EXPECT_TRUE(PolygonGeometry::Clean(bad, 0.005f).empty());
}

TEST(PolygonGeometryTest, ConvexityAndSimplicity) {
    std::vector<Vec2> square{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    std::vector<Vec2> ell{{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}};
    std::vector<Vec2> bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    // Five left turns that wind twice round: a star drawn in one stroke.
    std::vector<Vec2> star;
    for (int i = 0; i < 5; ++i) {
        // Each step is 144 degrees, so the five turns add up to 720 and looking at the turn
        // direction alone would call the star convex.
        float t = 2 * kPi * static_cast<float>(i * 2) / 5.0f;
        star.push_back({std::cos(t), std::sin(t)});
    }
    EXPECT_TRUE(PolygonGeometry::IsConvex(square));
    EXPECT_FALSE(PolygonGeometry::IsConvex(ell));
    EXPECT_TRUE(PolygonGeometry::IsSimple(ell));
    EXPECT_FALSE(PolygonGeometry::IsSimple(bowtie));
    EXPECT_FALSE(PolygonGeometry::IsSimple(star));
    EXPECT_FALSE(PolygonGeometry::IsConvex(star));
}

TEST(PolygonGeometryTest, DecomposeCoversTheAreaWithSmallConvexPieces) {
    struct Case {
        const char* name;
        std::vector<Vec2> outline;
    };
    const Case cases[] = {
        {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
        {"ell", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
        {"20-gon", RegularPolygon(20, 1)},
        {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<Vec2>> pieces;
        ASSERT_TRUE(PolygonGeometry::Decompose(c.outline, 8, 1e-5f, pieces)) << c.name;
        // For the comb this is a 5 by 1 base plus three teeth of 1 by 2, so 11.
        EXPECT_NEAR(TotalArea(pieces), PolygonGeometry::SignedArea(c.outline), 1e-4f) << c.name;
        for (auto& p : pieces) {
            EXPECT_LE(p.size(), 8u) << c.name;
            EXPECT_TRUE(PolygonGeometry::IsConvex(p)) << c.name;
        }
    }
}

TEST(PolygonGeometryTest, DecomposeRefusesAnOutlineThatCrossesItself) {
    // Starts with an entry in it, so the last check shows that a refusal empties the output.
    std::vector<std::vector<Vec2>> pieces{{{0, 0}}};
    std::vector<Vec2> bowtie{{0, 0}, {1, 1}, {1, 0}, {0, 1}};
    EXPECT_FALSE(PolygonGeometry::Decompose(bowtie, 8, 1e-5f, pieces));
    EXPECT_TRUE(pieces.empty());
}

TEST(PolygonGeometryTest, ConvexHullDropsInnerAndCollinearPoints) {
    std::vector<Vec2> pts{{0, 0}, {2, 0}, {1, 0}, {2, 2}, {0, 2}, {1, 1}, {0, 1}};
    // (1, 0) and (0, 1) lie on edges and (1, 1) inside, so only the corners of the 2 by 2 square
    // stay.
    auto hull = PolygonGeometry::ConvexHull(pts);
    EXPECT_EQ(hull.size(), 4u);
    EXPECT_NEAR(PolygonGeometry::SignedArea(hull), 4.0f, 1e-6f);
}

}  // namespace
