// SPDX-License-Identifier: MIT
#include "fixadial/headless/HeadlessFont.h"

#include <limits>
#include <map>

namespace fxd {

namespace {

// Default serves every size without an entry of its own in BySize.
struct TMetricsStore {
    TCellMetrics Default;
    std::map<int, TCellMetrics> BySize;
};

// One store for the whole process, shared by every face and every backend, and built on first use.
TMetricsStore& Store() {
    static TMetricsStore store;
    return store;
}

int SizeOf(const TFont& font) {
    // The magnitude of the height: -12 and 12 share one entry. INT_MIN cannot be negated within
    // int, so it maps to INT_MAX.
    const int h = font.Height();
    if (h == std::numeric_limits<int>::min()) return std::numeric_limits<int>::max();
    return h < 0 ? -h : h;
}

// Looks its size up on every use rather than keeping a copy, so tests may change the tables
// after a face was resolved.
class THeadlessFontFace final : public TCellFontFace {
public:
    explicit THeadlessFontFace(int size) : FSize(size) {}

protected:
    // Looked up on each call, so a size entry added after the face was made takes effect.
    const TCellMetrics& Metrics() const override {
        const TMetricsStore& store = Store();
        const auto it = store.BySize.find(FSize);
        return it != store.BySize.end() ? it->second : store.Default;
    }

private:
    int FSize;
};

} // namespace

TCellMetrics& HeadlessFontMetrics() {
    return Store().Default;
}

TCellMetrics& HeadlessFontMetrics(int size) {
    TMetricsStore& store = Store();
    // The first call for a size copies Default as it stands. Later changes to Default do not reach
    // that entry.
    return store.BySize.try_emplace(size, store.Default).first->second;
}

void SetHeadlessCharWidth(char c, int width) {
    HeadlessFontMetrics().SetWidth(c, width);
}

void SetHeadlessTextHeight(int height) {
    HeadlessFontMetrics().SetHeight(height);
}

// Default is reset in place, while every entry made per size is removed.
void ResetHeadlessFontMetrics() {
    TMetricsStore& store = Store();
    store.Default = TCellMetrics();
    store.BySize.clear();
}

std::shared_ptr<const TFontFace> HeadlessFontFace(const TFont& font) {
    // Keeps only the size, so faces of equal size read the same tables.
    return std::make_shared<const THeadlessFontFace>(SizeOf(font));
}

void InstallHeadlessFontResolver() {
    // HeadlessFontFace becomes the function SetFontResolver is given.
    SetFontResolver(&HeadlessFontFace);
}

} // namespace fxd
