// SPDX-License-Identifier: MIT
#include "QtSettings_p.h"

#include <algorithm>
#include <cmath>

namespace fxd {

// At 500 ms this is round(2) - 1 = 1. 0 ms gives -1, clamped to 0, and 2000 ms gives 7, clamped to
// 3.
int KeyboardDelaySettingOf(unsigned delayMs) {
    const long steps = std::lround(static_cast<double>(delayMs) / 250.0) - 1;
    return static_cast<int>(std::clamp(steps, 0L, 3L));
}

// Zero returns early rather than divide by it. At 100 ms the rate is 10, and (10 - 2.5) * 31 /
// 27.5 ≈ 8.45 rounds to 8. At 400 ms the rate is 2.5, giving 0.
int KeyboardSpeedSettingOf(unsigned intervalMs) {
    if (intervalMs == 0) return 31;
    const double rate = 1000.0 / static_cast<double>(intervalMs);
    const long setting = std::lround((rate - 2.5) * 31.0 / 27.5);
    return static_cast<int>(std::clamp(setting, 0L, 31L));
}

// An empty or multi-character separator gives '.'.
char DecimalSeparatorOf(const QString& decimalPoint) {
    if (decimalPoint.size() != 1) return '.';
    const char16_t u = decimalPoint.front().unicode();
    // A NUL is treated as no separator.
    if (u == 0 || u > 0xFF) return '.';
    return static_cast<char>(static_cast<unsigned char>(u));
}

bool ModalErrorsWanted(std::string_view platformName, bool noModalVariableSet) {
    return !noModalVariableSet && platformName != "offscreen";
}

} // namespace fxd
