// SPDX-License-Identifier: MIT
// FixadialWidget's properties written from bytes, as a .ui file, a script binding or a property
// editor may write them: any of its own properties and the QWidget ones that reach the control
// (geometry, size, place, font, enabled, shown, direction), each with a QVariant of any of many
// types and any value. After every write the widget must hold a sound state (the decimals in range,
// a BorderStyle it names, a value within distinct limits, a separator of 8 bits), and it is painted
// now and then. The input: a sequence of (property, type, value bytes).
#include <QApplication>
#include <QFont>
#include <QImage>
#include <QMetaProperty>
#include <QRect>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "fixadial/control/Fixadial.h"
#include "fixadial/widget/FixadialWidget.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    std::abort();
}

class TBytes {
public:
    explicit TBytes(std::span<const std::uint8_t> bytes) : FBytes(bytes) {}
    bool Empty() const { return FBytes.empty(); }
    std::uint8_t Byte() {
        if (FBytes.empty()) return 0;
        const std::uint8_t b = FBytes.front();
        FBytes = FBytes.subspan(1);
        return b;
    }
    template <class T> T Take() {
        std::uint8_t raw[sizeof(T)] = {};
        for (std::uint8_t& b : raw)
            b = Byte();
        T value;
        std::memcpy(&value, raw, sizeof value);
        return value;
    }

private:
    std::span<const std::uint8_t> FBytes;
};

// A value of one of many types, as any caller might hand setProperty.
QVariant AnyVariant(TBytes& bytes) {
    switch (bytes.Byte() % 14) {
    case 0:
        return QVariant();
    case 1:
        return QVariant(bytes.Take<std::int32_t>());
    case 2:
        return QVariant(bytes.Take<std::uint32_t>());
    case 3:
        return QVariant(static_cast<qlonglong>(bytes.Take<std::int64_t>()));
    case 4:
        return QVariant(std::bit_cast<double>(bytes.Take<std::uint64_t>()));
    case 5:
        return QVariant(bytes.Byte() % 2 == 1);
    case 6:
        return QVariant(QChar(bytes.Take<char16_t>()));
    case 7: {
        QString text;
        for (int n = bytes.Byte() % 24; n > 0; --n)
            text.append(QChar(bytes.Take<char16_t>()));
        return QVariant(text);
    }
    case 8: {
        QByteArray raw;
        for (int n = bytes.Byte() % 24; n > 0; --n)
            raw.append(static_cast<char>(bytes.Byte()));
        return QVariant(raw);
    }
    case 9: {
        const int x = bytes.Take<std::int32_t>(), y = bytes.Take<std::int32_t>();
        const int w = bytes.Take<std::int32_t>(), h = bytes.Take<std::int32_t>();
        // A QRect's right edge is x + w - 1: only those that fit an int are QRects at all.
        const auto fits = [](long long edge) { return edge >= INT32_MIN && edge <= INT32_MAX; };
        if (!fits(static_cast<long long>(x) + w - 1) || !fits(static_cast<long long>(y) + h - 1))
            return QVariant(QRect());
        return QVariant(QRect(x, y, w, h));
    }
    case 10:
        return QVariant(QSize(bytes.Take<std::int32_t>(), bytes.Take<std::int32_t>()));
    case 11:
        return QVariant(QPoint(bytes.Take<std::int32_t>(), bytes.Take<std::int32_t>()));
    case 12: {
        QFont font;
        const double points = std::bit_cast<double>(bytes.Take<std::uint64_t>());
        // Up to 300 points: each new size rasterises its glyphs afresh, which at thousands of
        // points takes seconds and would leave the fuzzer no time for anything else (the
        // widget tests take fonts beyond any size).
        if (std::isfinite(points) && points > 0) font.setPointSizeF(std::min(points, 300.0));
        font.setBold(bytes.Byte() % 2 == 1);
        return QVariant(font);
    }
    default:
        return QVariant(static_cast<float>(bytes.Take<std::int16_t>()) / 7.0f);
    }
}

struct TSetting {
    QWidget Window;
    FixadialWidget* Widget = new FixadialWidget;
    std::vector<QByteArray> Properties;

    // What the window shows of its top-left corner: the picture of a window that the writes
    // made huge would be the harness's allocation, not the widget's.
    void Paint() { Window.grab(QRect(0, 0, 400, 200)); }

    TSetting() {
        (new QVBoxLayout(&Window))->addWidget(Widget);
        Window.resize(320, 120);
        Window.show();
        QApplication::processEvents();
        const QMetaObject* meta = Widget->metaObject();
        for (int i = meta->propertyOffset(); i < meta->propertyCount(); ++i)
            Properties.push_back(meta->property(i).name());
        // Not its minimum size: a layout would make the window that large, and the window
        // system's picture of it is none of the widget's.
        for (const char* inherited :
             {"geometry", "size", "font", "enabled", "visible", "pos", "layoutDirection"})
            Properties.push_back(inherited);
    }
};

void CheckSound(const FixadialWidget& w) {
    if (w.decimals() < 0 || w.decimals() > 18) Broken("decimals out of range");
    if (w.borderStyle() != FixadialWidget::NoBorder &&
        w.borderStyle() != FixadialWidget::SingleBorder)
        Broken("a BorderStyle that names none");
    if (std::isnan(w.value()) || std::isnan(w.minimum()) || std::isnan(w.maximum()))
        Broken("a NaN was stored");
    if (w.minimum() < w.maximum() && (w.value() < w.minimum() || w.value() > w.maximum()))
        Broken("the value lies outside its limits");
    if (w.thousandSeparator().unicode() > 0xFF) Broken("a separator beyond 8 bits");
    if (w.control().Text().empty()) Broken("no display text");
    const QSize hint = w.sizeHint();
    if (hint.width() > fxd::kMaxExtent || hint.height() > fxd::kMaxExtent)
        Broken("a hint out of bounds");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "fuzz_widget_properties";
    static char* argv[] = {name, nullptr};
    // For the whole run, never destroyed: the widget it shows lives as long.
    static QApplication* const application = new QApplication(argc, argv);
    (void)application;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Made at the first input, never destroyed (as the application).
    static TSetting& setting = *new TSetting;
    FixadialWidget& widget = *setting.Widget;
    TBytes bytes({data, size});
    for (int writes = 0; !bytes.Empty() && writes < 64; ++writes) {
        const QByteArray& name = setting.Properties[bytes.Byte() % setting.Properties.size()];
        const QVariant value = AnyVariant(bytes);
        widget.setProperty(name.constData(), value);
        CheckSound(widget);
        if (writes % 8 == 7) setting.Paint();
    }
    setting.Paint();
    QApplication::processEvents();
    // The next input starts from a widget of sound, modest state.
    widget.setVisible(true);
    widget.setEnabled(true);
    widget.setFont(QFont());
    return 0;
}
