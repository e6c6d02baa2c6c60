// SPDX-License-Identifier: MIT
#pragma once
// The one work string of the control's module: up to 255 8-bit characters, addressed by
// 1-based positions. Every user fills it first, so nothing carries over between uses. A fixed
// buffer, so that the text work of every spin step allocates nothing.
#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string_view>

namespace fxd {

class TWorkText {
public:
    static constexpr int Capacity = 255;
    // Scratch room before Data() that a formatter may write into (and that is never read), so
    // that it can store whole groups of characters even where the text starts.
    static constexpr int FrontRoom = 8;

    int Length() const { return FLength; }
    bool Empty() const { return FLength == 0; }
    std::string_view View() const { return {Chars(), static_cast<std::size_t>(FLength)}; }

    // Characters past the capacity are lost.
    void Assign(std::string_view text) {
        FLength = static_cast<int>(std::min<std::size_t>(text.size(), Capacity));
        if (FLength > 0) std::memcpy(Chars(), text.data(), static_cast<std::size_t>(FLength));
    }

    // Lets a formatter write straight into the buffer (up to Capacity characters, and
    // FrontRoom before it), then set the length it wrote.
    char* Data() { return Chars(); }
    void SetLength(int length) { FLength = std::clamp(length, 0, Capacity); }

    // 1-based access; callers keep the position inside 1..Length.
    char At(int pos) const { return Chars()[pos - 1]; }
    void Put(int pos, char c) { Chars()[pos - 1] = c; }

    // Inserts c before position pos (1..Length+1). A character pushed past the capacity is lost.
    void Insert(int pos, char c) {
        if (pos < 1 || pos > FLength + 1 || pos > Capacity) return;
        const int keep = std::min(FLength, Capacity - 1);
        std::memmove(Chars() + pos, Chars() + pos - 1, static_cast<std::size_t>(keep - (pos - 1)));
        Chars()[pos - 1] = c;
        FLength = keep + 1;
    }

    // Deletes the character at position pos (1..Length).
    void Delete(int pos) {
        if (pos < 1 || pos > FLength) return;
        std::memmove(Chars() + pos - 1, Chars() + pos, static_cast<std::size_t>(FLength - pos));
        --FLength;
    }

    void Truncate(int length) { FLength = std::clamp(length, 0, FLength); }

private:
    const char* Chars() const { return FStorage + FrontRoom; }
    char* Chars() { return FStorage + FrontRoom; }

    char FStorage[FrontRoom + Capacity] = {};
    int FLength = 0;
};

// Shared by every control of the module.
extern TWorkText WorkText;

} // namespace fxd
