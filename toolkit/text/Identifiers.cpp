// SPDX-License-Identifier: MIT
#include "fixadial/text/Identifiers.h"

namespace fxd {

namespace {
// Lowers only ASCII A to Z; every other byte, including 8-bit letters, stays as it is.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}
} // namespace

std::string FoldedIdent(std::string_view name) {
    std::string folded(name);
    for (char& c : folded)
        c = Lower(c);
    return folded;
}

// Texts of different lengths never match; otherwise each byte is compared after Lower, so
// "Caption" and "CAPTION" are the same.
bool SameIdent(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i])) return false;
    return true;
}

} // namespace fxd
