#pragma once
// The class library's text is 8-bit (typed characters, captions, memo lines and glyphs all
// share one code page), so every string crossing into Qt is read as Latin-1.
#include <QString>

#include <string>
#include <string_view>

namespace fxd {

inline QString Latin1ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

} // namespace fxd
