#include "platform/physics/polygon_geometry.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace brindle {

namespace {

float Cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

// Turning at b on the way a -> b -> c: positive left, negative right, ~0 straight. Scaled by the
// edge lengths so that the straightness test does not depend on how big the polygon is.
float Turn(Vec2 a, Vec2 b, Vec2 c) {
    Vec2 u = b - a, v = c - b;
    float lu = u.Length(), lv = v.Length();
    if (lu <= 0 || lv <= 0) return 0;
    return Cross(u, v) / (lu * lv);
}

constexpr float kStraight = 1e-5f;  // sine of the angle below which a corner is a straight line

int Orientation(Vec2 a, Vec2 b, Vec2 c) {
    float v = Cross(b - a, c - a);
    return v > 0 ? 1 : (v < 0 ? -1 : 0);
}

bool OnSegment(Vec2 a, Vec2 b, Vec2 p) {
    return std::min(a.x, b.x) <= p.x && p.x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= p.y &&
           p.y <= std::max(a.y, b.y);
}

bool SegmentsTouch(Vec2 a, Vec2 b, Vec2 c, Vec2 d) {
    int o1 = Orientation(a, b, c), o2 = Orientation(a, b, d);
    int o3 = Orientation(c, d, a), o4 = Orientation(c, d, b);
    if (o1 != o2 && o3 != o4) return true;
    return (o1 == 0 && OnSegment(a, b, c)) || (o2 == 0 && OnSegment(a, b, d)) ||
           (o3 == 0 && OnSegment(c, d, a)) || (o4 == 0 && OnSegment(c, d, b));
}

// Inclusive of the edges, so an ear never swallows a corner that sits on its border.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
    return Cross(b - a, p - a) >= 0 && Cross(c - b, p - b) >= 0 && Cross(a - c, p - c) >= 0;
}

}  // namespace

float PolygonGeometry::SignedArea(std::span<const Vec2> points) {
    const size_t n = points.size();
    if (n < 3) return 0;
    double twice = 0;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        twice += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return static_cast<float>(twice / 2);
}

std::vector<Vec2> PolygonGeometry::Clean(std::span<const Vec2> points, float minSpacing) {
    std::vector<Vec2> out;
    out.reserve(points.size());
    const float minSq = minSpacing * minSpacing;
    for (Vec2 p : points) {
        if (!std::isfinite(p.x) || !std::isfinite(p.y)) return {};
        if (!out.empty() && (p - out.back()).LengthSquared() < minSq) continue;
        out.push_back(p);
    }
    while (out.size() > 1 && (out.front() - out.back()).LengthSquared() < minSq) out.pop_back();
    // Removing one straight corner can make its neighbour straight, so repeat until none is left.
    bool changed = true;
    while (changed && out.size() >= 3) {
        changed = false;
        for (size_t i = 0; i < out.size() && out.size() >= 3; ++i) {
            size_t n = out.size();
            Vec2 a = out[(i + n - 1) % n], b = out[i], c = out[(i + 1) % n];
            // Straight on, or a spike that folds back on itself: either way the corner holds no area.
            if (std::fabs(Turn(a, b, c)) <= kStraight) {
                out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
                changed = true;
                --i;
            }
        }
    }
    if (SignedArea(out) < 0) std::reverse(out.begin(), out.end());
    return out;
}

bool PolygonGeometry::IsSimple(std::span<const Vec2> points) {
    const size_t n = points.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i) {
        Vec2 a = points[i], b = points[(i + 1) % n];
        for (size_t j = i + 1; j < n; ++j) {
            // Neighbouring edges share a corner; only a fold back onto each other counts.
            bool next = j == i + 1, prev = i == 0 && j == n - 1;
            Vec2 c = points[j], d = points[(j + 1) % n];
            if (next || prev) {
                Vec2 shared = next ? b : a;
                Vec2 far1 = next ? a : b, far2 = next ? d : c;
                if (Orientation(far1, shared, far2) == 0 && Vec2::Dot(far1 - shared, far2 - shared) > 0)
                    return false;
                continue;
            }
            if (SegmentsTouch(a, b, c, d)) return false;
        }
    }
    return true;
}

bool PolygonGeometry::IsConvex(std::span<const Vec2> ccw) {
    const size_t n = ccw.size();
    if (n < 3) return false;
    for (size_t i = 0; i < n; ++i)
        if (Cross(ccw[(i + 1) % n] - ccw[i], ccw[(i + 2) % n] - ccw[(i + 1) % n]) <= 0) return false;
    // All left turns can still wind twice round (a star drawn in one stroke).
    return IsSimple(ccw);
}

bool PolygonGeometry::Decompose(std::span<const Vec2> ccw, int maxVertices, float minArea,
                                std::vector<std::vector<Vec2>>& pieces) {
    pieces.clear();
    const size_t n = ccw.size();
    if (n < 3 || maxVertices < 3 || !IsSimple(ccw)) return false;

    if (IsConvex(ccw)) {
        // A fan from the first corner keeps every piece convex.
        const size_t step = static_cast<size_t>(maxVertices) - 2;
        for (size_t start = 1; start + 1 < n; start += step) {
            std::vector<Vec2> piece{ccw[0]};
            for (size_t k = start; k < std::min(n, start + step + 1); ++k) piece.push_back(ccw[k]);
            if (piece.size() >= 3 && SignedArea(piece) >= minArea) pieces.push_back(std::move(piece));
        }
        return true;
    }

    // Ear clipping.
    std::vector<size_t> idx(n);
    std::iota(idx.begin(), idx.end(), size_t{0});
    auto emit = [&](size_t a, size_t b, size_t c) {
        std::vector<Vec2> tri{ccw[a], ccw[b], ccw[c]};
        if (SignedArea(tri) >= minArea) pieces.push_back(std::move(tri));
    };
    while (idx.size() > 3) {
        const size_t m = idx.size();
        bool clipped = false;
        for (size_t i = 0; i < m && !clipped; ++i) {
            size_t a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (Cross(ccw[b] - ccw[a], ccw[c] - ccw[b]) <= 0) continue;
            bool empty = true;
            for (size_t j : idx) {
                if (j == a || j == b || j == c) continue;
                if (InTriangle(ccw[j], ccw[a], ccw[b], ccw[c])) {
                    empty = false;
                    break;
                }
            }
            if (!empty) continue;
            emit(a, b, c);
            idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
            clipped = true;
        }
        if (clipped) continue;
        // Clipping can leave a corner on a straight line; it holds no area, so drop it.
        bool dropped = false;
        for (size_t i = 0; i < m; ++i) {
            size_t a = idx[(i + m - 1) % m], b = idx[i], c = idx[(i + 1) % m];
            if (std::fabs(Turn(ccw[a], ccw[b], ccw[c])) <= kStraight) {
                idx.erase(idx.begin() + static_cast<std::ptrdiff_t>(i));
                dropped = true;
                break;
            }
        }
        if (!dropped) {
            pieces.clear();
            return false;
        }
    }
    emit(idx[0], idx[1], idx[2]);
    return true;
}

std::vector<Vec2> PolygonGeometry::ConvexHull(std::span<const Vec2> points) {
    std::vector<Vec2> p(points.begin(), points.end());
    std::sort(p.begin(), p.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    p.erase(std::unique(p.begin(), p.end()), p.end());
    if (p.size() < 3) return p;
    std::vector<Vec2> hull(2 * p.size());
    size_t k = 0;
    for (size_t i = 0; i < p.size(); ++i) {
        while (k >= 2 && Cross(hull[k - 1] - hull[k - 2], p[i] - hull[k - 2]) <= 0) --k;
        hull[k++] = p[i];
    }
    for (size_t i = p.size() - 1, t = k + 1; i > 0; --i) {
        while (k >= t && Cross(hull[k - 1] - hull[k - 2], p[i - 1] - hull[k - 2]) <= 0) --k;
        hull[k++] = p[i - 1];
    }
    hull.resize(k - 1);
    return hull;
}

}  // namespace brindle
