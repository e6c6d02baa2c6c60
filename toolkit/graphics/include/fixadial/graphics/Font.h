// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// A font description: name, height, style, colour and character set. It only describes; the
/// backend resolves it to a face that measures and draws text (FontFace.h).
#include <cstdint>
#include <memory>
#include <string>

#include "fixadial/core/Component.h"
#include "fixadial/core/Types.h"
#include "fixadial/Export.h"

namespace fxd {

using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1 << 0;
inline constexpr TFontStyles fsItalic = 1 << 1;
inline constexpr TFontStyles fsUnderline = 1 << 2;
inline constexpr TFontStyles fsStrikeOut = 1 << 3;

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

/// What a font describes. Fonts with the same attributes may share one (TFont).
struct FIXADIAL_EXPORT TFontAttributes {
    std::string Name;
    int Height = 0;
    TFontStyles Style = 0;
    TColor Color = clWindowText;
    TFontCharset Charset = DEFAULT_CHARSET;
    friend bool operator==(const TFontAttributes&, const TFontAttributes&) = default;
};

class FIXADIAL_EXPORT TFont : public TPersistent {
public:
    /// Every new font, and so the font of a new control, is Arial with a character height of
    /// 11 pixels (Height -11: 8 points at 96 pixels per inch), regular, in the window text colour.
    static constexpr int DefaultHeight = -11;
    static constexpr const char* DefaultName = "Arial";

    TFont();

    const std::string& Name() const { return FAttributes->Name; }
    void SetName(const std::string& name);
    /// Positive: the cell height in pixels (ascent plus descent). Negative: minus the
    /// character height (cell height less the internal leading). A write is brought into
    /// -kMaxExtent..kMaxExtent (Types.h).
    int Height() const { return FAttributes->Height; }
    void SetHeight(int height);
    TFontStyles Style() const { return FAttributes->Style; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FAttributes->Color; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return FAttributes->Charset; }
    void SetCharset(TFontCharset charset);

    /// Copies every attribute, raising OnChange once when anything differed.
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;
    /// The attributes, shared with fonts assigned from this one or this one from: they never
    /// change, a write gives the font attributes of its own.
    const std::shared_ptr<const TFontAttributes>& Attributes() const { return FAttributes; }

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

private:
    // Sets one attribute through write, unless it already has value.
    template <class T> void Write(T TFontAttributes::*attribute, T value);
    void Changed();

    // Shared: every control and canvas has a font, nearly all of them alike.
    std::shared_ptr<const TFontAttributes> FAttributes;
    TNotifyEvent FOnChange;
};

} // namespace fxd
