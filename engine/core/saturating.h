// Integer arithmetic that stops at the type's limits instead of overflowing: for counts and hit points that
// come from a save or a content file, where any value may arrive and nothing may wrap to the other sign.
#pragma once
#include <limits>
#include <type_traits>

namespace hx {

template <class T>
constexpr T SaturatingAdd(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T sum;
    if (!__builtin_add_overflow(a, b, &sum)) return sum;
    return b > 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

template <class T>
constexpr T SaturatingSub(T a, T b) {
    static_assert(std::is_integral_v<T>);
    T difference;
    if (!__builtin_sub_overflow(a, b, &difference)) return difference;
    return b < 0 ? std::numeric_limits<T>::max() : std::numeric_limits<T>::min();
}

}  // namespace hx
