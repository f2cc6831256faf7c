/*
 * Value types for layout geometry in points: points, sizes, insets, rectangles, and a 2-D affine
 * transform that maps points and rectangles. Rect derives its edges and centre from origin plus
 * size. Its intersection, offset and inset methods return a new rectangle and leave the receiver
 * unchanged. Transform composes with concat, where the receiver acts first. scaledBy and
 * translatedBy put the new step before the existing transform.
 */
#pragma once
// Geometry in points: the value types every view and animation speaks.
#include <algorithm>
#include <cmath>

namespace ui {

struct Point {
    double x = 0, y = 0;
    friend bool operator==(const Point&, const Point&) = default;
    Point operator+(const Point& o) const { return {x + o.x, y + o.y}; }
    Point operator-(const Point& o) const { return {x - o.x, y - o.y}; }
};

struct Size {
    double width = 0, height = 0;
    friend bool operator==(const Size&, const Size&) = default;
    // Negative sizes count as empty too, so a rectangle inset past its own size is empty.
    bool isEmpty() const { return width <= 0 || height <= 0; }
};

struct EdgeInsets {
    double top = 0, left = 0, bottom = 0, right = 0;
    friend bool operator==(const EdgeInsets&, const EdgeInsets&) = default;
};

struct Rect {
    Point origin;
    Size size;

    Rect() = default;
    Rect(Point o, Size s) : origin(o), size(s) {}
    Rect(double x, double y, double w, double h) : origin{x, y}, size{w, h} {}
    friend bool operator==(const Rect&, const Rect&) = default;

    double x() const { return origin.x; }
    double y() const { return origin.y; }
    double width() const { return size.width; }
    double height() const { return size.height; }
    double minX() const { return origin.x; }
    double minY() const { return origin.y; }
    double maxX() const { return origin.x + size.width; }
    double maxY() const { return origin.y + size.height; }
    double midX() const { return origin.x + size.width / 2; }
    double midY() const { return origin.y + size.height / 2; }
    Point center() const { return {midX(), midY()}; }
    bool isEmpty() const { return size.isEmpty(); }

    // Half-open on the far edges, as a phone's hit testing is.
    bool contains(Point p) const { return p.x >= minX() && p.x < maxX() && p.y >= minY() && p.y < maxY(); }
    // Strict comparisons: Rect(0,0,10,10) and Rect(10,0,5,5) share an edge but do not intersect.
    bool intersects(const Rect& o) const {
        return minX() < o.maxX() && o.minX() < maxX() && minY() < o.maxY() && o.minY() < maxY();
    }
    Rect intersected(const Rect& o) const {
        double x0 = std::max(minX(), o.minX()), y0 = std::max(minY(), o.minY());
        double x1 = std::min(maxX(), o.maxX()), y1 = std::min(maxY(), o.maxY());
        // Disjoint or edge-touching rectangles give the default Rect, at origin 0,0 with zero
        // size, not an empty rectangle at the overlap position.
        if (x1 <= x0 || y1 <= y0) return {};
        return {x0, y0, x1 - x0, y1 - y0};
    }
    Rect offsetBy(double dx, double dy) const { return {origin.x + dx, origin.y + dy, size.width, size.height}; }
    Rect insetBy(double dx, double dy) const {
        // The insets shrink both sides, so Rect(0,0,10,10).insetBy(6,0) has width -2, which
        // isEmpty reports as empty.
        return {origin.x + dx, origin.y + dy, size.width - 2 * dx, size.height - 2 * dy};
    }
    Rect inset(const EdgeInsets& e) const {
        return {origin.x + e.left, origin.y + e.top, size.width - e.left - e.right, size.height - e.top - e.bottom};
    }
};

// A 2-D affine transform, row-vector convention: x' = a*x + c*y + tx, y' = b*x + d*y + ty.
struct Transform {
    double a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    friend bool operator==(const Transform&, const Transform&) = default;

    static Transform identity() { return {}; }
    static Transform scale(double sx, double sy) { return {sx, 0, 0, sy, 0, 0}; }
    static Transform translation(double dx, double dy) { return {1, 0, 0, 1, dx, dy}; }
    static Transform rotation(double radians) {
        double cs = std::cos(radians), sn = std::sin(radians);
        // With a positive angle, the point (1,0) goes to (cos, sin); a quarter turn takes (1,0) to
        // (0,1).
        return {cs, sn, -sn, cs, 0, 0};
    }
    bool isIdentity() const { return *this == Transform{}; }

    // This transform applied first, then `then`.
    Transform concat(const Transform& then) const {
        // Row-vector product this × then. For example, translation(5,0).concat(scale(2,2)) moves
        // first and then scales, giving tx = 5*2 = 10.
        return {a * then.a + b * then.c,         a * then.b + b * then.d,
                c * then.a + d * then.c,         c * then.b + d * then.d,
                tx * then.a + ty * then.c + then.tx, tx * then.b + ty * then.d + then.ty};
    }
    // Puts the scale before this transform: Transform::translation(5,0).scaledBy(2,2) maps (1,0)
    // to (2,0), then to (7,0).
    Transform scaledBy(double sx, double sy) const { return scale(sx, sy).concat(*this); }
    Transform translatedBy(double dx, double dy) const { return translation(dx, dy).concat(*this); }

    Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    double determinant() const { return a * d - b * c; }
    Transform inverted() const {
        double det = determinant();
        // A singular transform has no inverse; it is returned unchanged rather than dividing by
        // zero.
        if (det == 0) return *this;
        return {d / det, -b / det, -c / det, a / det, (c * ty - d * tx) / det, (b * tx - a * ty) / det};
    }
    // The bounding box of a rectangle after the transform.
    Rect apply(const Rect& r) const {
        // All four corners are mapped because a rotation or shear can move any corner to an
        // extreme of the bounding box.
        Point p[4] = {apply(r.origin), apply(Point{r.maxX(), r.minY()}), apply(Point{r.minX(), r.maxY()}),
                      apply(Point{r.maxX(), r.maxY()})};
        double x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
        for (auto& q : p) {
            x0 = std::min(x0, q.x); x1 = std::max(x1, q.x);
            y0 = std::min(y0, q.y); y1 = std::max(y1, q.y);
        }
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace ui
