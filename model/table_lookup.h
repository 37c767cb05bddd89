// Design charts and profiles are tables of points read by linear
// interpolation, clamped to the first and last value outside the table.
#pragma once

namespace quvar {

// The value of the chart (xs, ys) of `count` points at x: ys[0] at or below
// xs[0], ys[count-1] beyond the last point, otherwise interpolated on the
// first segment whose upper end is at or above x.
template <int Count>
double LOOKUP_CLAMPED(const double (&xs)[Count], const double (&ys)[Count], double x) {
    if (x <= xs[0]) return ys[0];
    for (int k = 1; k < Count; ++k)
        if (x <= xs[k]) return ys[k] - (xs[k] - x) * (ys[k] - ys[k - 1]) / (xs[k] - xs[k - 1]);
    return ys[Count - 1];
}

}  // namespace quvar
