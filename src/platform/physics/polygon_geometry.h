// Plain polygon arithmetic the colliders need before a shape reaches Box2D, which only takes
// small convex pieces: clean-up of points, convexity, splitting into convex pieces, hulls.
#pragma once

#include <span>
#include <vector>

#include "platform/engine/math.h"

namespace brindle {

class PolygonGeometry {
public:
    // Positive for counter-clockwise points.
    static float SignedArea(std::span<const Vec2> points);

    // Drops points closer than `minSpacing` to their neighbour (the closing point too) and
    // points on a straight line through their neighbours; returns the rest counter-clockwise.
    static std::vector<Vec2> Clean(std::span<const Vec2> points, float minSpacing);

    // No two edges cross or touch, apart from neighbours sharing their corner.
    static bool IsSimple(std::span<const Vec2> points);

    // Simple, and every corner turns left (counter-clockwise points without repeats).
    static bool IsConvex(std::span<const Vec2> ccw);

    // Splits a simple counter-clockwise polygon into convex pieces of at most `maxVertices`
    // points, each of at least `minArea`. Returns false, with `pieces` empty, for an outline that
    // crosses itself.
    static bool Decompose(std::span<const Vec2> ccw, int maxVertices, float minArea,
                          std::vector<std::vector<Vec2>>& pieces);

    // Counter-clockwise convex hull without collinear points.
    static std::vector<Vec2> ConvexHull(std::span<const Vec2> points);
};

}  // namespace brindle
