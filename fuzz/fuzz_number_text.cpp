// SPDX-License-Identifier: MIT
// The number conversions against their exact definitions (ExactNumberText.h). The input: a
// double's 8 bytes, the number of decimals (any byte: the conversions take it into 0 to 18), a
// decimal separator, then a text to read as a number.
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "ExactNumberText.h"
#include "fixadial/text/FloatText.h"

using namespace fxd;

namespace {
// Prints the value with %a, a hexadecimal float that gives back the exact bits, so a failing input
// can be rebuilt from the report.
[[noreturn]] void Broken(const std::string& what, double value, int decimals) {
    std::fprintf(stderr, "%s (value %a, decimals %d)\n", what.c_str(), value, decimals);
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Ten bytes at least: eight for the double, one for the decimals, one for the separator; the
    // text may be empty.
    if (size < 10) return 0;
    std::uint64_t bits = 0;
    // Any 64-bit pattern becomes the value, so NaNs, infinities, subnormals and negative zero all
    // occur.
    std::memcpy(&bits, data, sizeof bits);
    const double value = std::bit_cast<double>(bits);
    // Read as a signed byte, so 0xFF gives -1 and the count ranges over -128 to 127.
    const int decimals = static_cast<std::int8_t>(data[8]);
    const char separator = static_cast<char>(data[9]);
    const std::string_view text(reinterpret_cast<const char*>(data + 10), size - 10);

    char out[kFloatTextCapacity];
    const TFloatText fixed = FixedNumberText(value, decimals, out);
    const TExactText expected = ExactNumberText(value, decimals);
    if (std::string(out, fixed.Length) != expected.Text || fixed.Fixed != expected.Fixed)
        Broken("FixedNumberText gives '" + std::string(out, fixed.Length) + "' instead of '" +
                   expected.Text + "'",
               value, decimals);

    const TFloatText twelve = Fixed12Text(value, decimals, separator, out);
    // The exact form always writes '.', so its point is swapped for the separator before
    // comparing.
    std::optional<std::string> expected12 = ExactFixed12Text(value, decimals);
    if (expected12) {
        if (const auto point = expected12->find('.'); point != std::string::npos)
            (*expected12)[point] = separator;
    }
    // The Fixed flag must match whether an exact fixed form exists; the texts are compared only
    // when one does.
    if (twelve.Fixed != expected12.has_value() ||
        (expected12 && std::string(out, twelve.Length) != *expected12))
        Broken("Fixed12Text gives '" + std::string(out, twelve.Length) + "' instead of '" +
                   expected12.value_or("no fixed form") + "'",
               value, decimals);

    double parsed = 0;
    const bool read = TryTextToFloat(text, separator, parsed);
    const std::optional<double> exact = ExactTextToFloat(text, separator);
    // Compares bit patterns rather than values, so that 0.0 read where -0.0 is exact counts as a
    // mismatch.
    if (read != exact.has_value() ||
        (exact && std::bit_cast<std::uint64_t>(parsed) != std::bit_cast<std::uint64_t>(*exact)))
        Broken("TryTextToFloat reads '" + std::string(text) + "' with separator '" + separator +
                   "' as " + (read ? std::to_string(parsed) : "nothing"),
               value, decimals);
    return 0;
}
