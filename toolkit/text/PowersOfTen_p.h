// SPDX-License-Identifier: MIT
#pragma once
// Powers of ten as integer tables, for the code that scales, splits and counts decimal digits.
#include <array>
#include <cstddef>
#include <cstdint>

namespace fxd {

// 10^0 .. 10^(N-1) in the integer type T.
template <class T, std::size_t N> constexpr std::array<T, N> PowersOfTen() {
    std::array<T, N> table{};
    T power = 1;
    for (auto& entry : table) {
        entry = power;
        power *= 10;
    }
    return table;
}

// Every power of ten a 64-bit unsigned integer holds: 10^0 .. 10^19.
inline constexpr auto kPow10 = PowersOfTen<std::uint64_t, 20>();

} // namespace fxd
