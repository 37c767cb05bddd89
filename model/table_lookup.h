// Design charts, profiles and curves are tables of points read by linear
// interpolation. A table is read through accessors x(i) and y(i), i = 1 ..
// count, with the points in increasing x; a walk reads it at values that
// mostly come in increasing order, and the depth cursor finds the first point
// at or beyond each one by going on from the point found before.
#pragma once

#include "depth_cursor.h"

namespace quvar {

// y at x on the straight line through (x0, y0) and (x1, y1); exactly y1 at x1.
inline double on_line(double x0, double y0, double x1, double y1, double x) {
    return y1 - (x1 - x) * (y1 - y0) / (x1 - x0);
}

// A walk down one table. A value no more than `tolerance` beyond a point is
// read as at the point, on the segment that ends there (the first value at the
// first point); charts and curves are read exactly.
template <typename Xs, typename Ys>
class TableWalk {
public:
    TableWalk(const Xs& x, const Ys& y, int count, double tolerance = 0.0)
        : x_(x),
          y_(y),
          count_(count),
          points_(ListedDepths<ColumnReader<Xs>>(count, ColumnReader<Xs>(x), tolerance)) {}

    // On the first segment whose upper end lies at or beyond `at` (the first
    // segment extended below the first point), the last value beyond the
    // table.
    double interpolated(double at) {
        const int k = points_.find(at);
        if (k > count_) return y_(count_);
        return segment_value(k == 1 ? 2 : k, at);
    }

    // The first value at or before the first point, the last value beyond the
    // last point, linear in between: a curve or chart is never extended past
    // either end.
    double clamped(double at) {
        const int k = points_.find(at);
        if (k == 1) return y_(1);
        if (k > count_) return y_(count_);
        return segment_value(k, at);
    }

private:
    double segment_value(int k, double at) const { return on_line(x_(k - 1), y_(k - 1), x_(k), y_(k), at); }

    const Xs& x_;
    const Ys& y_;
    const int count_;
    DepthCursor<ListedDepths<ColumnReader<Xs>>> points_;
};

// One reading of a table, as a walk's first.
template <typename Xs, typename Ys>
double interpolate_table(const Xs& x, const Ys& y, int count, double at) {
    return TableWalk<Xs, Ys>(x, y, count).interpolated(at);
}

template <typename Xs, typename Ys>
double lookup_clamped(const Xs& x, const Ys& y, int count, double at) {
    return TableWalk<Xs, Ys>(x, y, count).clamped(at);
}

// A chart of Count points held in arrays from index 0, read as a table.
template <int Count>
double LOOKUP_CLAMPED(const double (&xs)[Count], const double (&ys)[Count], double x) {
    const auto chart_x = [&xs](int i) { return xs[i - 1]; };
    const auto chart_y = [&ys](int i) { return ys[i - 1]; };
    return lookup_clamped(chart_x, chart_y, Count, x);
}

}  // namespace quvar
