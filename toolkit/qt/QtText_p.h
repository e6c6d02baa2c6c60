// SPDX-License-Identifier: MIT
#pragma once
// The class library's text is 8-bit (typed characters, captions, memo lines and glyphs all
// share one code page), so every string crossing into Qt is read as Latin-1.
#include <QByteArray>
#include <QString>

#include <string>
#include <string_view>

namespace fxd {

inline QString Latin1ToQString(std::string_view text) {
    return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// A character beyond Latin-1 has no 8-bit code: it becomes '?', which reads as no part of a
// number or a name.
inline std::string QStringToLatin1(const QString& text) {
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

} // namespace fxd
