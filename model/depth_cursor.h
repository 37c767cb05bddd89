// Walks down tables ordered by depth. Nodes, sub-layers, soil rows and cone
// points all lie in depth order, and the routines visit the nodes from the head
// down; a cursor finds the entry that holds each depth by going on from the
// entry it found for the depth before, so that a walk costs a constant amount
// per node rather than a scan from the top at every node.
#pragma once

#include <algorithm>
#include <limits>
#include <utility>

#include "analysis_model.h"

namespace quvar {

// A cursor answers as the scan from the top does: that scan goes down entries
// 1, 2, ... and stops at the first entry that it does not pass, or at the last
// entry, which takes every depth that the others pass. A table tells it
//   int count() const                           the number of entries (at least 1);
//   double reach(int k, double above) const     the depth that entry k reaches
//                                               down to, from the depth `above`
//                                               that entry k - 1 reaches (0 for
//                                               the first entry);
//   bool passes(double z, double reach) const   whether the scan for depth z goes
//                                               on past an entry reaching `reach`.
// An entry that the scan passes for one depth it must pass for every greater
// depth. The cursor then keeps its entry while the depths come in
// non-decreasing order and starts again from the top when a depth is less than
// the one before (or is not a number): what it finds never depends on the
// order in which the depths come. The cursor reads the table as it goes, so
// the table must stay as it is while a walk goes on.
template <typename Table>
class DepthCursor {
public:
    explicit DepthCursor(Table table) : table_(std::move(table)) { restart(); }

    // The entry at which the scan from the top stops for depth z.
    int find(double z) {
        if (!(z >= last_depth_)) restart();
        last_depth_ = z;
        while (entry_ < table_.count() && table_.passes(z, reach_)) step();
        return entry_;
    }

    // The depth that the entry found reaches down to, and the depth that the
    // entry above it reaches (0 for the first), as the scan from the top has
    // them.
    double reach() const { return reach_; }
    double reach_above() const { return above_; }

    const Table& table() const { return table_; }

private:
    void restart() {
        entry_ = 1;
        above_ = 0.0;
        reach_ = table_.reach(1, above_);
        last_depth_ = -std::numeric_limits<double>::infinity();
    }

    void step() {
        above_ = reach_;
        ++entry_;
        reach_ = table_.reach(entry_, above_);
    }

    Table table_;
    int entry_ = 1;
    double above_ = 0.0;
    double reach_ = 0.0;
    double last_depth_ = 0.0;
};

// Layers stacked from the ground, layer k as thick as thickness(k): it reaches
// down to the thicknesses of layers 1 to k added from the top. A depth at a
// layer's bottom, or less than the depth tolerance below it, belongs to that
// layer; a depth below the last layer belongs to the last one.
template <typename Thickness>
class StackedLayers {
public:
    StackedLayers(int count, Thickness thickness) : count_(std::max(1, count)), thickness_(std::move(thickness)) {}

    int count() const { return count_; }
    double thickness(int k) const { return thickness_(k); }
    double reach(int k, double above) const { return above + thickness_(k); }
    static bool passes(double z, double bottom) { return BEYOND_TOLERANCE(z, bottom); }

private:
    int count_;
    Thickness thickness_;
};

// Points at listed depths, as a profile or chart of points lists them: entry k
// (k = 1 .. points) ends at point k, and one entry more, past the last point,
// takes the depths that lie below every point. A depth at a point, or no more
// than `tolerance` below it, belongs to the entry that ends there; a table
// read exactly has no tolerance.
template <typename Depth>
class ListedDepths {
public:
    ListedDepths(int points, Depth depth, double tolerance = 0.0)
        : points_(std::max(0, points)), depth_(std::move(depth)), tolerance_(tolerance) {}

    int count() const { return points_ + 1; }
    double reach(int k, double /*above*/) const {
        return k <= points_ ? depth_(k) : std::numeric_limits<double>::infinity();
    }
    bool passes(double z, double point_depth) const { return !(z - point_depth <= tolerance_); }

private:
    int points_;
    Depth depth_;
    double tolerance_;
};

// A column of a record read where it stands: entry k is column(k).
template <typename Column>
class ColumnReader {
public:
    explicit ColumnReader(const Column& column) : column_(&column) {}
    double operator()(int k) const { return (*column_)(k); }

private:
    const Column* column_;
};

// The sum of value(1) + value(2) + ... over the entries above entry k, added
// from the first down as a loop from the top adds them, so that the double is
// the same. The sum is kept from one entry to the next while the entries come
// in non-decreasing order, and started again from the top otherwise.
template <typename Value>
class RunningSum {
public:
    explicit RunningSum(Value value) : value_(std::move(value)) {}

    double above(int k) {
        if (k < next_) {
            next_ = 1;
            sum_ = 0.0;
        }
        for (; next_ < k; ++next_) sum_ += value_(next_);
        return sum_;
    }

private:
    Value value_;
    int next_ = 1;
    double sum_ = 0.0;
};

}  // namespace quvar
