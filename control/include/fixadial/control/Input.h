#pragma once
// Plain logic of the control's input, as free functions of their inputs: the click hit test
// that turns a client x into a digit place.
#include <algorithm>
#include <string_view>

#include "fixadial/control/Fixadial.h"
#include "fixadial/control/WorkText.h"

namespace fxd {

// The digit place under client x in a display text that starts at textLeft. `width` measures a
// string in the control's font (a callable taking std::string_view); placeholders are measured
// as "0". A click on a thousand separator counts for the digit right of it, one on the decimal
// separator for the units digit, one on a minus sign for the place left of the leading digit;
// left of the text it gives one place more than the leftmost character, right of the text
// -decimals. The result is not bounded: the caller's SetDigitPos does that.
template <class Measure>
int DigitPlaceAt(std::string_view text, int decimals, char separatorChar, Measure&& width,
                 int textLeft, int x) {
    // A local buffer, not the module's WorkText: the measure is the caller's code.
    TWorkText shown;
    shown.Assign(text);
    char* chars = shown.Data();
    std::replace(chars, chars + shown.Length(), PlaceholderChar, '0');

    const auto endsWithSeparator = [&](int length) {
        return separatorChar != 0 && length > 0 && chars[length - 1] == separatorChar;
    };
    // From here on the text ends just before the character of place p.
    int length = shown.Length();
    if (length > 0) {
        --length;
        if (endsWithSeparator(length)) --length;
    }
    int p = -decimals;
    while (length > 0 && static_cast<int>(width(std::string_view(chars, length))) > x - textLeft) {
        ++p;
        --length;
        if (length == 0) break;
        if (p == 0)
            --length; // the decimal separator went first, now the units digit
        else if (endsWithSeparator(length))
            --length;
    }
    if (x < textLeft) ++p;
    return p;
}

} // namespace fxd
