// Fixed-capacity containers of the analysis records: arrays indexed from 1,
// pair arrays (top and bottom of every sub-layer) and blank-padded texts.
#pragma once

#include <array>
#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quvar {

// Raised when an index falls outside a record's capacity. The entry point turns
// it into an orderly stop, so that no input can write past an array.
class CapacityExceeded : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

[[noreturn]] void raise_capacity_exceeded(long index, long capacity);

// A one-dimensional array of capacity N, indexed 1..N.
template <typename T, std::size_t N>
class Array1 {
public:
    static constexpr std::size_t capacity = N;

    T& operator()(long i) { return data_[checked(i)]; }
    const T& operator()(long i) const { return data_[checked(i)]; }

private:
    static std::size_t checked(long i) {
        if (i < 1 || i > static_cast<long>(N)) raise_capacity_exceeded(i, static_cast<long>(N));
        return static_cast<std::size_t>(i - 1);
    }
    std::array<T, N> data_{};
};

// A two-dimensional array [R, C], indexed (1..R, 1..C).
template <typename T, std::size_t R, std::size_t C>
class Array2 {
public:
    static constexpr std::size_t rows = R;
    static constexpr std::size_t columns = C;

    T& operator()(long i, long k) { return data_[checked(i, k)]; }
    const T& operator()(long i, long k) const { return data_[checked(i, k)]; }

private:
    static std::size_t checked(long i, long k) {
        if (i < 1 || i > static_cast<long>(R)) raise_capacity_exceeded(i, static_cast<long>(R));
        if (k < 1 || k > static_cast<long>(C)) raise_capacity_exceeded(k, static_cast<long>(C));
        return static_cast<std::size_t>(i - 1) * C + static_cast<std::size_t>(k - 1);
    }
    std::array<T, R * C> data_{};
};

// Two values per sub-layer: element 2i-1 at the top and element 2i at the
// bottom of sub-layer i.
template <std::size_t N = 1000>
class PairArray : public Array1<double, N> {
public:
    double& top(long i) { return (*this)(2 * i - 1); }
    double& bottom(long i) { return (*this)(2 * i); }
    double top(long i) const { return (*this)(2 * i - 1); }
    double bottom(long i) const { return (*this)(2 * i); }
};

// A text of exactly N characters, blank-padded on the right once assigned.
// Zero (NUL characters) until the first assignment, like every record field.
template <std::size_t N>
class FixedText {
public:
    static constexpr std::size_t length = N;

    void assign(std::string_view text) {
        for (std::size_t i = 0; i < N; ++i) chars_[i] = i < text.size() ? text[i] : ' ';
    }
    std::string_view view() const { return std::string_view(chars_.data(), N); }
    std::string_view trimmed() const {
        const std::string_view v = view();
        std::size_t end = v.size();
        while (end > 0 && (v[end - 1] == ' ' || v[end - 1] == '\0')) --end;
        return v.substr(0, end);
    }
    char* data() { return chars_.data(); }

private:
    std::array<char, N> chars_{};
};

}  // namespace quvar
