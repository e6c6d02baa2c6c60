// SPDX-License-Identifier: MIT
// Every published enumeration and set of the class library takes only the values it names: a
// write of another (a cast in code) is refused and the property stays as it was. A form
// description cannot write one at all (its identifiers are checked when it loads).
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>

#include "PinnedState.h"
#include "TableRows.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/Label.h"
#include "fixadial/controls/Memo.h"

using namespace fxd;

namespace {

// One property: a write of a named value other than the default, a write of a value beyond its
// names, and what it reads as (as an int).
struct TEnumWriteRow {
    const char* name;
    std::function<void(TForm&)> WriteNamed;
    std::function<void(TForm&)> WriteUnnamed;
    std::function<int(const TForm&)> Read;
};

// The rows print as their names.
using table_rows::PrintTo;

class EnumWrites : public HeadlessTest, public ::testing::WithParamInterface<TEnumWriteRow> {};

// The controls live on one form, found by their place among its components.
template <class T> T& Child(const TForm& form, int index) {
    return *dynamic_cast<T*>(form.Components().at(static_cast<std::size_t>(index)));
}

TEST_P(EnumWrites, AValueItDoesNotNameIsRefused) {
    const TEnumWriteRow& row = GetParam();
    TForm form(nullptr);
    new TFixadial(&form);
    new TLabel(&form);
    new TMemo(&form);
    row.WriteNamed(form);
    const int named = row.Read(form);
    row.WriteUnnamed(form);
    EXPECT_EQ(row.Read(form), named);
}

TEnumWriteRow FixadialBorder() {
    return {"TFixadialBorderStyle", [](TForm& f) { Child<TFixadial>(f, 0).SetBorderStyle(bsNone); },
            [](TForm& f) { Child<TFixadial>(f, 0).SetBorderStyle(static_cast<TBorderStyle>(7)); },
            [](const TForm& f) { return int(Child<TFixadial>(f, 0).BorderStyle()); }};
}

INSTANTIATE_TEST_SUITE_P(
    Rows, EnumWrites,
    ::testing::Values(
        FixadialBorder(),
        TEnumWriteRow{"TFormBorderStyle",
                      [](TForm& f) { f.SetBorderStyle(TFormBorderStyle::bsDialog); },
                      [](TForm& f) { f.SetBorderStyle(static_cast<TFormBorderStyle>(6)); },
                      [](const TForm& f) { return int(f.BorderStyle()); }},
        TEnumWriteRow{"TPosition", [](TForm& f) { f.SetPosition(poScreenCenter); },
                      [](TForm& f) { f.SetPosition(static_cast<TPosition>(200)); },
                      [](const TForm& f) { return int(f.Position()); }},
        TEnumWriteRow{"TBorderIcons", [](TForm& f) { f.SetBorderIcons(biSystemMenu); },
                      [](TForm& f) { f.SetBorderIcons(biSystemMenu | (1 << 3)); },
                      [](const TForm& f) { return int(f.BorderIcons()); }},
        TEnumWriteRow{
            "TAlignment", [](TForm& f) { Child<TLabel>(f, 1).SetAlignment(taCenter); },
            [](TForm& f) { Child<TLabel>(f, 1).SetAlignment(static_cast<TAlignment>(3)); },
            [](const TForm& f) { return int(Child<TLabel>(f, 1).Alignment()); }},
        TEnumWriteRow{"TAlign", [](TForm& f) { Child<TMemo>(f, 2).SetAlign(alBottom); },
                      [](TForm& f) { Child<TMemo>(f, 2).SetAlign(static_cast<TAlign>(6)); },
                      [](const TForm& f) { return int(Child<TMemo>(f, 2).Align()); }},
        TEnumWriteRow{"TDragMode", [](TForm& f) { Child<TLabel>(f, 1).SetDragMode(dmAutomatic); },
                      [](TForm& f) { Child<TLabel>(f, 1).SetDragMode(static_cast<TDragMode>(2)); },
                      [](const TForm& f) { return int(Child<TLabel>(f, 1).DragMode()); }},
        TEnumWriteRow{"TFontStyles", [](TForm& f) { Child<TLabel>(f, 1).Font().SetStyle(fsBold); },
                      [](TForm& f) { Child<TLabel>(f, 1).Font().SetStyle(fsItalic | (1 << 4)); },
                      [](const TForm& f) { return int(Child<TLabel>(f, 1).Font().Style()); }}),
    RowName);

} // namespace
