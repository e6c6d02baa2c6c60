#include "fixadial/graphics/FontFace.h"

#include "fixadial/graphics/TableFontFace.h"

namespace fxd {

namespace {

TFontResolver& Resolver() {
    static TFontResolver resolver;
    return resolver;
}

unsigned& Generation() {
    static unsigned generation = 0;
    return generation;
}

} // namespace

void SetFontResolver(TFontResolver resolver) {
    Resolver() = std::move(resolver);
    ++Generation();
}

const TFontResolver& FontResolver() { return Resolver(); }

std::shared_ptr<const TFontFace> ResolveFontFace(const TFont& font) {
    if (const TFontResolver& resolver = Resolver()) {
        if (auto face = resolver(font)) return face;
    }
    static const auto fallback = std::make_shared<const TTableFontFace>();
    return fallback;
}

unsigned FontResolverGeneration() { return Generation(); }

} // namespace fxd
