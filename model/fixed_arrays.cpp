/*
 * Reports a container index outside 1 to capacity by throwing.
 */
#include "fixed_arrays.h"

namespace quvar {

// For Array2, both numbers describe only the failing dimension.
void raise_capacity_exceeded(long index, long capacity) {
    throw CapacityExceeded("index " + std::to_string(index) + " lies outside a table of " + std::to_string(capacity) +
                           " entries: the input exceeds a capacity of the analysis");
}

}  // namespace quvar
