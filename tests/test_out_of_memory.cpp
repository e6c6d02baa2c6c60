// SPDX-License-Identifier: MIT
// Showing windows when memory runs short, and what showing costs at the bound: a surface that
// cannot be had leaves its window empty and is reported, nothing escapes Show, and no single
// allocation of a shown form exceeds a screenful of pixels, however large the form.
#include <gtest/gtest.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <new>
#include <string>

#include "PinnedState.h"
#include "fixadial/control/Fixadial.h"
#include "fixadial/controls/Form.h"
#include "fixadial/controls/Label.h"

using namespace fxd;

// Every allocation of this program goes through here: one larger than the armed limit fails as
// it would with the memory exhausted, and the largest one asked for is recorded. Kept out of
// line so that the compiler does not pair an inlined malloc and free with new and delete.
namespace {
std::atomic<std::size_t> gLimit{SIZE_MAX};
std::atomic<std::size_t> gLargest{0};
} // namespace

[[gnu::noinline]] void* operator new(std::size_t size) {
    if (size > gLimit) throw std::bad_alloc();
    std::size_t largest = gLargest;
    while (size > largest && !gLargest.compare_exchange_weak(largest, size)) {
    }
    if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
    throw std::bad_alloc();
}
// The library's temporary buffers (std::stable_sort's) ask without exceptions and give back
// through the plain delete: both forms must come from the same place as that delete.
[[gnu::noinline]] void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    try {
        return ::operator new(size);
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}
[[gnu::noinline]] void operator delete(void* p, const std::nothrow_t&) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p) noexcept {
    std::free(p);
}
[[gnu::noinline]] void operator delete(void* p, std::size_t) noexcept {
    std::free(p);
}

namespace {

// Allocations above `bytes` fail while it lives.
class TMemoryLimit {
public:
    explicit TMemoryLimit(std::size_t bytes) { gLimit = bytes; }
    ~TMemoryLimit() { gLimit = SIZE_MAX; }
    TMemoryLimit(const TMemoryLimit&) = delete;
    TMemoryLimit& operator=(const TMemoryLimit&) = delete;
};

class OutOfMemory : public HeadlessTest {
protected:
    // A form with a control and a label on it, of the given client size.
    void MakeForm(int width, int height) {
        form = std::make_unique<TForm>(nullptr);
        form->SetName("BigForm");
        form->SetClientWidth(width);
        form->SetClientHeight(height);
        control = new TFixadial(form.get());
        control->SetParent(form.get());
        control->SetAutoSize(false);
        control->SetBounds(0, 0, width, height);
        label = new TLabel(form.get());
        label->SetParent(form.get());
        label->SetAutoSize(false);
        label->SetBounds(0, 0, width, height);
        label->SetCaption("a label as large as its form");
    }

    std::unique_ptr<TForm> form;
    TFixadial* control = nullptr;
    TLabel* label = nullptr;
};

} // namespace

TEST_F(OutOfMemory, AFormShownWithoutMemoryForItsSurfaceStaysEmptyAndSaysSo) {
    MakeForm(1000, 800);
    control->SetBounds(10, 10, 150, 23);
    label->SetBounds(10, 40, 150, 20);
    {
        // The form's surface takes 3.2 MB; the controls' pictures fit.
        const TMemoryLimit limit(1u << 20);
        EXPECT_NO_THROW(form->Show());
        backend.ProcessPaints();
        ASSERT_TRUE(form->HandleAllocated());
        EXPECT_TRUE(form->Surface().Empty());
        // Later paints try again and fail quietly: the error is reported once.
        form->Invalidate();
        backend.ProcessPaints();
    }
    ASSERT_EQ(backend.Errors().size(), 1u);
    EXPECT_EQ(backend.Errors()[0],
              "not enough memory for the 1000 x 800 pixels of window 'BigForm'; it stays empty "
              "until a repaint finds the memory");
    // With memory back, the next paint has its surface.
    form->Invalidate();
    backend.ProcessPaints();
    EXPECT_EQ(form->Surface().Width(), 1000);
    EXPECT_EQ(form->Surface().Height(), 800);
    EXPECT_EQ(backend.Errors().size(), 1u);
}

TEST_F(OutOfMemory, ShowingAFormAtTheBoundAllocatesAtMostAScreenful) {
    backend.SetScreenSize({800, 600});
    MakeForm(32767, 32767);
    control->Font().SetHeight(32767);
    label->Font().SetHeight(-32767);
    gLargest = 0;
    form->Show();
    backend.ProcessPaints();
    // Input that repaints: the focus, a step, a click on the text.
    control->SetFocus();
    backend.PressKey(VK_UP);
    backend.Click(control->Handle(), mbLeft, 100, 100);
    ASSERT_EQ(form->Surface().Width(), 800);
    EXPECT_LE(gLargest.load(), std::size_t{800} * 600 * sizeof(TPixel));
    EXPECT_TRUE(backend.Errors().empty());
}
