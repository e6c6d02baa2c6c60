// SPDX-License-Identifier: MIT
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

// Qt's text in 8 bits: each UTF-16 unit beyond Latin-1 has no 8-bit code and becomes
// `beyond`, which each caller chooses for what the text is for (the clipboard's stands for a
// character no paste takes; a font family's for one no font is named with).
inline std::string QStringTo8Bit(const QString& text, char beyond) {
    std::string bytes;
    bytes.reserve(static_cast<std::size_t>(text.size()));
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        bytes.push_back(u <= 0xFF ? static_cast<char>(static_cast<unsigned char>(u)) : beyond);
    }
    return bytes;
}

} // namespace fxd
