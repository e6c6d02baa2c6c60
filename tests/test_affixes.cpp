// SPDX-License-Identifier: MIT
// The prefix and the suffix: where the layout puts them, how they are drawn and sized, what a
// click on them chooses, what assistive technology hears, and how a form description keeps
// them. Neither is part of the display text nor of the copied value.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <string_view>

#include "FixadialFixture.h"
#include "PinnedState.h"
#include "PixelProbe.h"
#include "TableRows.h"
#include "fixadial/control/DigitLayout.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/control/FixadialProperties.h"
#include "fixadial/controls/Form.h"
#include "fixadial/forms/ClassRegistry.h"
#include "fixadial/forms/ComponentWriter.h"
#include "fixadial/forms/FormLoader.h"
#include "fixadial/forms/StandardClasses.h"

using namespace fxd;

namespace {

using table_rows::PrintTo;

constexpr TPixel kInk = 0x000000;
constexpr TPixel kPaper = 0xFFFFFF;

// ---- The layout ----

// Digits 8 wide, letters 6, everything else 4.
int TestWidth(std::string_view text) {
    int sum = 0;
    for (const char c : text) {
        if (c >= '0' && c <= '9')
            sum += 8;
        else if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))
            sum += 6;
        else
            sum += 4;
    }
    return sum;
}

struct AffixLayoutRow {
    const char* name;
    std::string text, prefix, suffix;
    int right;
    int textLeft, textRight, prefixLeft;
    bool prefixShown;
    int width;
};

class AffixLayout : public ::testing::TestWithParam<AffixLayoutRow> {};

TEST_P(AffixLayout, PutsThePrefixLeftAndTheSuffixRightOfTheText) {
    const AffixLayoutRow& row = GetParam();
    TDigitLayout layout;
    layout.Measure(row.text, 2, 0, TestWidth, 16, row.right, 0, row.prefix, row.suffix);
    EXPECT_EQ(layout.TextLeft(), row.textLeft);
    EXPECT_EQ(layout.TextRight(), row.textRight);
    EXPECT_EQ(layout.SuffixRight(), row.right);
    EXPECT_EQ(layout.PrefixLeft(), row.prefixLeft);
    EXPECT_EQ(layout.PrefixShown(), row.prefixShown);
    EXPECT_EQ(layout.Width(), row.width);
    EXPECT_EQ(layout.Text(), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, AffixLayout,
    ::testing::Values(
        // "kg" (12) from 88; "12.50" (36) ends there, from 52; "$" (4) at 48.
        AffixLayoutRow{"BothAround", "12.50", "$", "kg", 100, 52, 88, 48, true, 52},
        // "USD" (18) would begin at -4: not drawn at all.
        AffixLayoutRow{"PrefixThatWouldBeginLeftOfTheArea", "12.50", "USD", "", 50, 14, 50, -4,
                       false, 54},
        AffixLayoutRow{"PrefixExactlyAtTheEdge", "12.50", "USD", "", 54, 18, 54, 0, true, 54},
        // Placeholders measure as "0": "▯▯5.00" is 44 wide, from 16, the prefix at 10.
        AffixLayoutRow{"LeftOfThePadding",
                       "\x01\x01"
                       "5.00",
                       "x", "", 60, 16, 60, 10, true, 50},
        AffixLayoutRow{"NoAffixes", "12.50", "", "", 40, 4, 40, 4, false, 36}),
    RowName);

TEST(AffixLayoutCut, ASuffixThatPushesTheTextOutCutsIt) {
    TDigitLayout layout;
    // " %" (8) from 22: "-5.00" (32) from -10, so the sign goes to the edge, the mark after it.
    layout.Measure("-5.00", 2, 0, TestWidth, 16, 30, 0, "", " %");
    EXPECT_EQ(layout.TextRight(), 22);
    EXPECT_EQ(layout.TextLeft(), -10);
    EXPECT_TRUE(layout.SignAtEdge());
    EXPECT_EQ(layout.MarkLeft(), 4);
}

TEST(AffixLayoutMeasure, MeasuresEachCharacterOnce) {
    int calls = 0;
    const auto counted = [&calls](std::string_view text) {
        ++calls;
        return TestWidth(text);
    };
    TDigitLayout layout;
    // Distinct: '1', '0', '.', ',' (the separator) and 'k'; "0" is measured as the
    // placeholder's width whether or not the text holds one.
    layout.Measure("1,000.00", 2, ',', counted, 16, 100, 0, "k", "kk");
    EXPECT_EQ(calls, 5);
    EXPECT_EQ(layout.ZeroWidth(), 8);
    EXPECT_EQ(layout.TextRight(), 100 - 2 * 6) << "the suffix's two 'k's";
    EXPECT_EQ(layout.PrefixLeft(), layout.TextLeft() - 6);
}

// ---- On a window ----

// Headless cells: digits, letters and '$' 8 wide, ' ', '.' and '-' 4, 16 high. Not auto-sized,
// 150 x 24 with a border: a client of 148 x 22, an 11 wide up button at 138, so the suffix ends
// at 134 and the text's top is row 3. " kg" (20) begins at 114, where "12.50" (36) ends: it
// begins at 78, the "$" at 70.
class AffixesOnWindow : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetAutoSize(false);
        control->SetBounds(10, 10, 150, 24);
        control->SetValue(12.5);
        control->SetPrefix("$");
        control->SetSuffix(" kg");
        ShowHost();
        ASSERT_EQ(control->TextRight(), 134);
    }
    TPixel Pixel(int x, int y) const { return control->Surface().Pixel(x, y); }
};

TEST_F(AffixesOnWindow, AreDrawnImmediatelyAroundTheText) {
    EXPECT_EQ(control->DigitLayout().TextRight(), 114);
    EXPECT_EQ(control->TextLeft(), 78);
    const int row = control->TextTop() + 8;
    const TPixelProbe<TPixel> probes[] = {
        {"before the prefix", 69, row, kPaper},
        {"the prefix", 70, row, kInk},
        {"the prefix's end", 77, row, kInk},
        {"the text's first digit", 78, row, kInk},
        {"the text's last digit", 113, row, kInk},
        {"the suffix's blank", 115, row, kPaper},
        {"the k", 118, row, kInk},
        {"the g's last column", 133, row, kInk},
        {"after the suffix", 134, row, kPaper},
    };
    ExpectPixels(probes, [&](int x, int y) { return Pixel(x, y); });
}

TEST_F(AffixesOnWindow, AreNeitherTheTextNorTheCopiedValue) {
    EXPECT_EQ(control->Text(), "12.50");
    control->CopyToClipboard();
    EXPECT_EQ(backend.ClipboardText(), "12.50");
}

TEST_F(AffixesOnWindow, AClickOnThemCountsAsBesideTheText) {
    const int y = control->TextTop() + 8;
    backend.Click(control->Handle(), mbLeft, 74, y);
    EXPECT_EQ(control->DigitPos(), 2) << "the prefix: one place left of the leading digit";
    backend.Click(control->Handle(), mbLeft, 125, y);
    EXPECT_EQ(control->DigitPos(), -2) << "the suffix: the last decimal";
}

TEST_F(AffixesOnWindow, APrefixWithoutRoomIsNotDrawnAtAll) {
    // 56 wide: the text ends at 40, "12.50" begins at 4, the "$" would begin at -4.
    control->SetSuffix("");
    control->SetBounds(10, 10, 56, 24);
    backend.ProcessPaints();
    ASSERT_EQ(control->TextLeft(), 4);
    const int row = control->TextTop() + 8;
    for (int x = 0; x < 4; ++x)
        EXPECT_EQ(Pixel(x, row), kPaper) << "column " << x;
    EXPECT_EQ(Pixel(4, row), kInk);
}

TEST_F(AffixesOnWindow, AssistiveTechnologyHearsThemWithTheText) {
    EXPECT_EQ(backend.AccessibleState(control->Handle()).ValueText, "$12.50 kg");
    backend.ClearAccessibleChanges();
    control->SetSuffix(" g");
    EXPECT_EQ(backend.AccessibleChanges().size(), 1u);
    EXPECT_EQ(backend.AccessibleState(control->Handle()).ValueText, "$12.50 g");
}

TEST_F(AffixesOnWindow, WritingThePresentTextDoesNothing) {
    int increments = 0;
    control->SetOnSetIncrement([&](TObject*) { ++increments; });
    backend.ClearAccessibleChanges();
    backend.ProcessPaints();
    const int presents = backend.Window(control->Handle()).PresentCount;
    control->SetPrefix("$");
    control->SetSuffix(" kg");
    backend.ProcessPaints();
    EXPECT_EQ(backend.Window(control->Handle()).PresentCount, presents);
    EXPECT_TRUE(backend.AccessibleChanges().empty());
    EXPECT_EQ(increments, 0);
}

TEST_F(AffixesOnWindow, ALongTextIsCutAsTheControlsTextIs) {
    control->SetPrefix(std::string(300, 'x'));
    EXPECT_EQ(control->Prefix(), std::string(kMaxTextLength, 'x'));
    control->SetSuffix(std::string(kMaxTextLength + 1, 'y'));
    EXPECT_EQ(control->Suffix().size(), kMaxTextLength);
}

// ---- The auto size ----

class AffixesSized : public ControlOnHostTest<> {
protected:
    void SetUp() override {
        PutOnHost(300, 100);
        control->SetMaxValue(100);
    }
};

TEST_F(AffixesSized, CountInTheAutoSizeWidth) {
    // Without a window: a font height per character, the prefix's and the suffix's too.
    const int h = std::abs(TFont::DefaultHeight);
    ASSERT_EQ(control->Width(), h * (6 + 1));
    control->SetPrefix("$");
    control->SetSuffix(" kg");
    EXPECT_EQ(control->Width(), h * (6 + 1 + 3 + 1));
    // Measured: "100.00" (44) + "$" (8) + " kg" (20) + the height 21.
    ShowHost();
    EXPECT_EQ(control->Width(), 93);
    control->SetSuffix("");
    EXPECT_EQ(control->Width(), 73);
}

// ---- The form description ----

class TAffixForm : public TForm {
public:
    using TForm::TForm;
    TField<TFixadial> Fixadial1{this, "Fixadial1"};
};

class AffixesInDescriptions : public PinnedTest {
protected:
    void SetUp() override {
        RegisterFixadialClass();
        RegisterFormClass<TAffixForm>("TAffixForm");
    }
};

TEST_F(AffixesInDescriptions, AreStoredWhenGivenAndReadBack) {
    auto form = std::make_unique<TAffixForm>(nullptr);
    LoadForm(*form, "object AffixForm: TAffixForm\n"
                    "  object Fixadial1: TFixadial\n"
                    "    Prefix = 'EUR '\n"
                    "    Suffix = ' net'\n"
                    "  end\n"
                    "end\n");
    EXPECT_EQ(form->Fixadial1->Prefix(), "EUR ");
    EXPECT_EQ(form->Fixadial1->Suffix(), " net");
    const std::string text = WriteComponentText(*form);
    EXPECT_NE(text.find("Prefix = 'EUR '"), std::string::npos) << text;
    EXPECT_NE(text.find("Suffix = ' net'"), std::string::npos) << text;

    form->Fixadial1->SetPrefix("");
    form->Fixadial1->SetSuffix("");
    const std::string bare = WriteComponentText(*form);
    EXPECT_EQ(bare.find("Prefix"), std::string::npos) << bare;
    EXPECT_EQ(bare.find("Suffix"), std::string::npos) << bare;
}

} // namespace
