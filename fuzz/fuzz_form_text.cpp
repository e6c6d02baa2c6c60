// SPDX-License-Identifier: MIT
// The form-description reader on any bytes: it reads a description or refuses it with a line,
// a column and a reason; what it reads, the text writer writes back as text that reads to the
// same tree, and writing that tree again gives the same text.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "fixadial/forms/FormReader.h"
#include "fixadial/forms/FormTextWriter.h"

using namespace fxd;

namespace {
[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    TFormObject read;
    try {
        read = ParseFormText(text);
    } catch (const EFormError& e) {
        if (e.Line() < 1 || e.Column() < 1 || e.Reason().empty())
            Broken("a refusal without its place or reason: " + e.Message());
        return 0;
    }
    std::string written;
    try {
        written = WriteFormText(read);
    } catch (const EFormError& e) {
        Broken("the writer refused what the reader read: " + e.Message());
    }
    TFormObject again;
    try {
        again = ParseFormText(written);
    } catch (const EFormError& e) {
        Broken("the reader refused what the writer wrote: " + e.Message() + "\n" + written);
    }
    if (!(again == read)) Broken("the text written reads to another tree:\n" + written);
    if (WriteFormText(again) != written) Broken("writing the tree again gives other text");
    return 0;
}
