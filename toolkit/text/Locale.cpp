// SPDX-License-Identifier: MIT
#include "fixadial/text/Locale.h"

#include <langinfo.h>
#include <locale.h>

#include <cstring>

namespace fxd {

namespace {
char& Separator() {
    static char separator = ReadSystemDecimalSeparator();
    return separator;
}
} // namespace

char ReadSystemDecimalSeparator() {
    locale_t loc = newlocale(LC_NUMERIC_MASK, "", static_cast<locale_t>(0));
    if (loc == static_cast<locale_t>(0)) return '.';
    const char* radix = nl_langinfo_l(RADIXCHAR, loc);
    // A separator of more than one byte (a multibyte character) cannot stand in 8-bit text.
    const char result = (radix && std::strlen(radix) == 1) ? radix[0] : '.';
    freelocale(loc);
    return result;
}

char DecimalSeparator() {
    return Separator();
}

void SetDecimalSeparator(char separator) {
    Separator() = separator;
}

} // namespace fxd
