#pragma once
// A font description: name, height, style, colour and character set. It only describes; the
// backend resolves it to a face that measures and draws text (FontFace.h).
#include <cstdint>
#include <string>

#include "fixadial/core/Component.h"
#include "fixadial/core/Types.h"

namespace fxd {

using TFontStyles = std::uint8_t;
inline constexpr TFontStyles fsBold = 1 << 0;
inline constexpr TFontStyles fsItalic = 1 << 1;
inline constexpr TFontStyles fsUnderline = 1 << 2;
inline constexpr TFontStyles fsStrikeOut = 1 << 3;

using TFontCharset = std::uint8_t;
inline constexpr TFontCharset ANSI_CHARSET = 0;
inline constexpr TFontCharset DEFAULT_CHARSET = 1;

class TFont : public TPersistent {
public:
    // Every new font, and so the font of a new control, is Arial with a character height of
    // 11 pixels (Height -11: 8 points at 96 pixels per inch), regular, in the window text colour.
    static constexpr int DefaultHeight = -11;
    static constexpr const char* DefaultName = "Arial";

    const std::string& Name() const { return FName; }
    void SetName(const std::string& name);
    // Positive: the cell height in pixels (ascent plus descent). Negative: minus the
    // character height (cell height less the internal leading). A write is brought into
    // -kMaxExtent..kMaxExtent (Types.h).
    int Height() const { return FHeight; }
    void SetHeight(int height);
    TFontStyles Style() const { return FStyle; }
    void SetStyle(TFontStyles style);
    TColor Color() const { return FColor; }
    void SetColor(TColor color);
    TFontCharset Charset() const { return FCharset; }
    void SetCharset(TFontCharset charset);

    // Copies every attribute, raising OnChange once when anything differed.
    void Assign(const TFont& source);
    bool SameAs(const TFont& other) const;

    const TNotifyEvent& OnChange() const { return FOnChange; }
    void SetOnChange(TNotifyEvent handler) { FOnChange = std::move(handler); }

private:
    void Changed();

    std::string FName = DefaultName;
    int FHeight = DefaultHeight;
    TFontStyles FStyle = 0;
    TColor FColor = clWindowText;
    TFontCharset FCharset = DEFAULT_CHARSET;
    TNotifyEvent FOnChange;
};

} // namespace fxd
