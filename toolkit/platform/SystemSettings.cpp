// SPDX-License-Identifier: MIT
#include "fixadial/platform/SystemSettings.h"

#include <algorithm>

#include "fixadial/platform/Backend.h"
#include "fixadial/platform/ErrorSink.h"
#include "fixadial/text/Locale.h"

namespace fxd {

int KeyboardDelaySetting() {
    const IBackend* backend = Backend();
    // A backend answer outside 0..3 is clamped, so 5 becomes 3. With no backend the default
    // constant is answered.
    return backend ? std::clamp(backend->KeyboardDelaySetting(), 0, 3) : kDefaultKeyboardDelay;
}

int KeyboardSpeedSetting() {
    const IBackend* backend = Backend();
    // Clamped the same way, to 0..31.
    return backend ? std::clamp(backend->KeyboardSpeedSetting(), 0, 31) : kDefaultKeyboardSpeed;
}

bool SystemParametersInfoA(unsigned action, unsigned, int* value, unsigned) {
    // A null value pointer answers false and writes nothing. The unnamed parameters are ignored.
    if (!value) return false;
    switch (action) {
    case SPI_GETKEYBOARDDELAY:
        *value = KeyboardDelaySetting();
        return true;
    case SPI_GETKEYBOARDSPEED:
        *value = KeyboardSpeedSetting();
        return true;
    // Only the two keyboard queries are answered; every other action answers false.
    default:
        return false;
    }
}

void ReadLocaleSettings() {
    // With no backend the decimal separator keeps its current value.
    if (const IBackend* backend = Backend()) SetDecimalSeparator(backend->LocaleDecimalSeparator());
}

void SystemSettingsChanged() {
    // The reread runs inside SafeDispatch rather than being called directly.
    SafeDispatch([] { ReadLocaleSettings(); });
}

} // namespace fxd
