// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A font description: name, height, style, colour and character set. It only describes; the
/// backend resolves it to a face that measures and draws text (FontFace.h).
#include <cstdint>
#include <memory>
#include <string>

#include "fixadial/Export.h"
#include "fixadial/core/Component.h"
#include "fixadial/core/Types.h"

namespace fxd {

/// A set of font style bits (fsBold, fsItalic, fsUnderline, fsStrikeOut); 0 is regular.
using TFontStyles = std::uint8_t;
/// Style bits, combined with |; other bits have no meaning.
///@{
inline constexpr TFontStyles fsBold = 1 << 0;      ///< Bold.
inline constexpr TFontStyles fsItalic = 1 << 1;    ///< Italic.
inline constexpr TFontStyles fsUnderline = 1 << 2; ///< Underlined.
inline constexpr TFontStyles fsStrikeOut = 1 << 3; ///< Struck out.
/// Every bit a TFontStyles may hold.
inline constexpr TFontStyles kAllFontStyles = fsBold | fsItalic | fsUnderline | fsStrikeOut;
///@}

/// A character set number, as stored in form descriptions. The class library keeps it with the
/// font and hands it to the backend with the rest, but no face draws differently by it: text
/// is one byte a character.
using TFontCharset = std::uint8_t;
/// The character sets form descriptions name.
///@{
inline constexpr TFontCharset ANSI_CHARSET = 0;    ///< The ANSI (Western) character set.
inline constexpr TFontCharset DEFAULT_CHARSET = 1; ///< The system's default; that of a new font.
///@}

/// What a font describes. Fonts with the same attributes may share one (TFont).
struct FIXADIAL_EXPORT TFontAttributes {
    std::string Name;                       ///< The typeface name, such as "Arial".
    int Height = 0;                         ///< The height as TFont::Height() answers it.
    TFontStyles Style = 0;                  ///< The style bits; 0 is regular.
    TColor Color = clWindowText;            ///< The colour text is drawn in.
    TFontCharset Charset = DEFAULT_CHARSET; ///< The character set.
    /// Attributes are equal when all five are.
    friend bool operator==(const TFontAttributes&, const TFontAttributes&) = default;
};

/// A font description: name, height, style, colour and character set, which a canvas or a
/// control draws text with. The attributes are shared between fonts alike, so a font is cheap
/// to copy by Assign; each write that changes an attribute raises OnChange.
class FIXADIAL_EXPORT TFont : public TPersistent {
public:
    /// Every new font, and so the font of a new control, is Arial with a character height of
    /// 11 pixels (Height -11: 8 points at 96 pixels per inch), regular, in the window text colour.
    ///@{
    static constexpr int DefaultHeight = -11;
    static constexpr const char* DefaultName = "Arial";
    ///@}

    /// A font of the default attributes (DefaultName, DefaultHeight, regular, clWindowText,
    /// DEFAULT_CHARSET), without an OnChange handler.
    TFont();

    /// The typeface name the backend looks the font's face up by (FontFace.h).
    ///@{
    const std::string& Name() const { return FAttributes->Name; }
    void SetName(const std::string& name);
    ///@}
    /// Positive: the cell height in pixels (ascent plus descent). Negative: minus the
    /// character height (cell height less the internal leading). A write is brought into
    /// -kMaxExtent..kMaxExtent (Types.h).
    ///@{
    int Height() const { return FAttributes->Height; }
    void SetHeight(int height);
    ///@}
    /// The style bits (fsBold, fsItalic, fsUnderline, fsStrikeOut); 0 is regular. A set with
    /// a bit no style has is refused: the style stays as it was.
    ///@{
    TFontStyles Style() const { return FAttributes->Style; }
    void SetStyle(TFontStyles style);
    ///@}
    /// The colour text is drawn in, a TColor (system colours resolved when drawn).
    ///@{
    TColor Color() const { return FAttributes->Color; }
    void SetColor(TColor color);
    ///@}
    /// The character set (ANSI_CHARSET, DEFAULT_CHARSET or any other number, kept as it is).
    ///@{
    TFontCharset Charset() const { return FAttributes->Charset; }
    void SetCharset(TFontCharset charset);
    ///@}

    /// Copies every attribute, raising OnChange once when anything differed. The OnChange
    /// handler itself is not copied.
    void Assign(const TFont& source);
    /// True when every attribute, the colour included, equals other's.
    bool SameAs(const TFont& other) const;
    /// The attributes, shared with fonts assigned from this one or this one from: they never
    /// change, a write gives the font attributes of its own.
    const std::shared_ptr<const TFontAttributes>& Attributes() const { return FAttributes; }

    /// Called with the font as sender after each write or Assign that changed an attribute;
    /// a write of the value already held raises nothing. Empty in a new font.
    ///@{
    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }
    ///@}

private:
    // Sets one attribute through write, unless it already has value.
    template <class T> void Write(T TFontAttributes::*attribute, T value);
    void Changed();

    // Shared: every control and canvas has a font, nearly all of them alike.
    std::shared_ptr<const TFontAttributes> FAttributes;
    TNotifyEvent FOnChange;
};

} // namespace fxd
