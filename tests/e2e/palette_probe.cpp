// SPDX-License-Identifier: MIT
// Prints the application palette's colours that the class library's system colours come from,
// as shell assignments (palette_Button=239,239,239 ...), so that the end-to-end scripts know
// what the demo's buttons and frames are drawn in under the palette Qt gives it.
#include <QApplication>
#include <QPalette>

#include <cstdio>

int main(int argc, char** argv) {
    QApplication application(argc, argv);
    const QPalette palette = QApplication::palette();
    const struct {
        const char* name;
        QPalette::ColorRole role;
    } roles[] = {{"Base", QPalette::Base},
                 {"Text", QPalette::Text},
                 {"Button", QPalette::Button},
                 {"ButtonText", QPalette::ButtonText},
                 {"Dark", QPalette::Dark},
                 {"Light", QPalette::Light},
                 {"WindowText", QPalette::WindowText}};
    for (const auto& r : roles) {
        const QColor c = palette.color(QPalette::Active, r.role).toRgb();
        std::printf("palette_%s=%d,%d,%d\n", r.name, c.red(), c.green(), c.blue());
    }
    return 0;
}
