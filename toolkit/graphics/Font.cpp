// SPDX-License-Identifier: MIT
#include "fixadial/graphics/Font.h"

namespace fxd {

namespace {

// The default attributes are built once and shared by every default-constructed TFont, until one
// of its setters writes a changed value.
const std::shared_ptr<const TFontAttributes>& DefaultAttributes() {
    static const auto defaults = std::make_shared<const TFontAttributes>(TFontAttributes{
        TFont::DefaultName, TFont::DefaultHeight, 0, clWindowText, DEFAULT_CHARSET});
    return defaults;
}

} // namespace

TFont::TFont() : FAttributes(DefaultAttributes()) {}

void TFont::Changed() {
    if (FOnChange) FOnChange(this);
}

// Copy on write: an equal value returns with no copy and no OnChange, while a new value goes into
// a fresh copy, so fonts still holding the old attributes (e.g. after Assign) keep them unchanged.
template <class T> void TFont::Write(T TFontAttributes::*attribute, T value) {
    if ((*FAttributes).*attribute == value) return;
    auto written = std::make_shared<TFontAttributes>(*FAttributes);
    (*written).*attribute = std::move(value);
    FAttributes = std::move(written);
    Changed();
}

void TFont::SetName(const std::string& name) {
    Write(&TFontAttributes::Name, name);
}

void TFont::SetHeight(int height) {
    Write(&TFontAttributes::Height, ClampExtent(height));
}

void TFont::SetStyle(TFontStyles style) {
    // A style with any bit outside kAllFontStyles is ignored whole, with no change and no
    // notification.
    if ((style & ~kAllFontStyles) == 0) Write(&TFontAttributes::Style, style);
}

void TFont::SetColor(TColor color) {
    Write(&TFontAttributes::Color, color);
}

void TFont::SetCharset(TFontCharset charset) {
    Write(&TFontAttributes::Charset, charset);
}

bool TFont::SameAs(const TFont& other) const {
    // Shared attributes are equal without comparing fields; otherwise the values are compared.
    return FAttributes == other.FAttributes || *FAttributes == *other.FAttributes;
}

void TFont::Assign(const TFont& source) {
    const bool same = SameAs(source);
    FAttributes = source.FAttributes;
    // Shares the source's attributes and notifies only when their values differed.
    if (!same) Changed();
}

} // namespace fxd
