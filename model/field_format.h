// The numeric fields of the fixed-column writer: an integer under Iw or Iw.m,
// a real under Fw.d (fixed point) or Ew.d (exponent form). Each formats its
// value into exactly w characters of the caller's buffer, right-justified, or
// w asterisks when the value does not fit; nothing is allocated.
#pragma once

namespace quvar {

// The widest I, F or E field that a layout may hold.
constexpr int MAX_NUMBER_FIELD_WIDTH = 255;

// `width` is 0 to MAX_NUMBER_FIELD_WIDTH; `min_digits` is m of Iw.m, or -1
// when the layout gives none.
void format_integer_field(char* field, int width, int value, int min_digits);

// `decimals` (d of Fw.d) is 0 or more. A value below 1 in magnitude has a 0
// before the point unless the field is exactly one column too narrow for it.
void format_fixed_field(char* field, int width, double value, int decimals);

// `digits` (d of Ew.d) is the number of significant digits of the mantissa
// 0.ddd; an exponent beyond two digits is written as its sign and three digits.
void format_exponent_field(char* field, int width, double value, int digits);

}  // namespace quvar
