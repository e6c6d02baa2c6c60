#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The QML module as a Qt Quick developer takes it: installed into a temporary prefix, found by
# qmllint under the package's import path (the example's Receiver.qml is accepted, a property the
# item lacks is not), examples/qml configured as a project of its own against that prefix alone
# (find_package(Fixadial 1.2 COMPONENTS Quick)), built, and run on the offscreen platform in a
# QGuiApplication, its picture taken; and the module loaded from its folder by a bare engine,
# through its plugin, with no program linked to the library; and, with shared libraries, a
# program of both the widget's library and the item's.
#   install_qml_module.sh BUILD_DIR SOURCE_DIR QMLLINT
set -euo pipefail
source "$(dirname "$0")/install_lib.sh" "$1" "$2"
qmllint=$3

module=$(find "$prefix" -path '*/Fixadial/qmldir')
[ -n "$module" ] || fail "no Fixadial/qmldir installed"
module_dir=$(dirname "$module")
import_path=$(dirname "$module_dir")
for file in fixadial.qmltypes libfixadialquickplugin.so; do
  [ -f "$module_dir/$file" ] || fail "no $file beside the module's qmldir"
done
grep -qx 'typeinfo fixadial.qmltypes' "$module" || fail "the qmldir names no type information"
ok "the module Fixadial is installed in $module_dir"

"$qmllint" -I "$import_path" "$source_dir/examples/qml/Receiver.qml" >"$work/lint.log" 2>&1 ||
  { cat "$work/lint.log" >&2; fail "qmllint refuses the example"; }
ok "qmllint accepts examples/qml/Receiver.qml against the installed module"
cat >"$work/Wrong.qml" <<'QML'
import QtQuick
import Fixadial
FixadialItem { decimals: 2; noSuchProperty: 1 }
QML
if "$qmllint" -I "$import_path" "$work/Wrong.qml" >"$work/wrong.log" 2>&1; then
  fail "qmllint accepts a property FixadialItem does not have"
fi
grep -q noSuchProperty "$work/wrong.log" || { cat "$work/wrong.log" >&2; fail "qmllint's report"; }
grep -q '"decimals"' "$work/wrong.log" && fail "qmllint does not know FixadialItem's own properties"
ok "qmllint knows FixadialItem's properties from the installed type information"

# Under the sanitizers: what Qt Quick Controls leave at exit is not ours (the suppressions), and
# a program built without them (Qt Quick Test's runner, below) needs their run-time loaded first.
sanitizer_preload=
if [ "$(cache_value FIXADIAL_SANITIZE)" = ON ]; then
  export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}fast_unwind_on_malloc=0"
  export LSAN_OPTIONS="suppressions=$source_dir/tests/install/qt-quick-controls-lsan.supp"
  cxx=$(cache_value CMAKE_CXX_COMPILER)
  sanitizer_preload="$("$cxx" -print-file-name=libasan.so):$("$cxx" -print-file-name=libubsan.so)"
fi

cp -r "$source_dir/examples/qml" "$work/qml-receiver"
"$cmake_command" -S "$work/qml-receiver" -B "$work/qml-receiver-build" -G Ninja \
  -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_PREFIX_PATH="$prefix" \
  -DCMAKE_FIND_PACKAGE_NO_PACKAGE_REGISTRY=ON >"$work/configure.log" ||
  { cat "$work/configure.log" >&2; fail "configuring the example"; }
"$cmake_command" --build "$work/qml-receiver-build" >"$work/build.log" ||
  { cat "$work/build.log" >&2; fail "building the example"; }
ok "examples/qml builds against the installed package"
QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software timeout 60 \
  "$work/qml-receiver-build/fixadial_qml_receiver" --screenshot "$work/receiver.png" \
  >"$work/run.log" 2>&1 || { cat "$work/run.log" >&2; fail "running the example"; }
[ -s "$work/receiver.png" ] || fail "the example saved no picture"
ok "the example runs in a QGuiApplication and shows its window"

# A bare engine, with nothing linked but Qt (Qt Quick Test's runner): the module comes through
# its plugin.
cat >"$work/tst_installed.qml" <<'QML'
import QtQuick
import QtTest
import Fixadial

TestCase {
    name: "Installed"
    when: windowShown
    FixadialItem {
        id: item
        decimals: 2
        value: 1.25
    }
    function test_the_module_makes_the_item() {
        compare(item.decimals, 2)
        compare(item.value, 1.25)
        item.forceActiveFocus()
        keyClick(Qt.Key_Up)
        compare(item.value, 2.25)
    }
}
QML
runner=$(dirname "$qmllint")/qmltestrunner
LD_PRELOAD=$sanitizer_preload QT_QPA_PLATFORM=offscreen QT_QUICK_BACKEND=software timeout 60 "$runner" \
  -import "$import_path" -input "$work/tst_installed.qml" >"$work/bare.log" 2>&1 ||
  { cat "$work/bare.log" >&2; fail "a bare engine importing the installed module"; }
grep -q '^PASS .*test_the_module_makes_the_item' "$work/bare.log" ||
  { cat "$work/bare.log" >&2; fail "the runner ran the module's case"; }
ok "a bare engine loads the module through its plugin and makes the item"

# A program of both shared libraries: each carries the Qt backend inside, hidden, and the one
# made first serves the windows of both. A widget and an item, made in either order, each step
# on a key, the item draws its digits, and both go in either order.
if [ "$shared" = 1 ]; then
  export PKG_CONFIG_PATH="$libdir/pkgconfig"
  cat >"$work/both.cpp" <<'CPP'
#include <QApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <cstdio>
#include <cstring>
#include <memory>

#include <fixadial/quick/FixadialItem.h>
#include <fixadial/widget/FixadialWidget.h>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    const bool itemFirst = argc > 1 && std::strcmp(argv[1], "item-first") == 0;
    auto window = std::make_unique<QQuickWindow>();
    window->resize(240, 60);
    std::unique_ptr<FixadialWidget> widget;
    if (!itemFirst) widget = std::make_unique<FixadialWidget>();
    auto* item = new FixadialItem(window->contentItem());
    item->setSize(QSizeF(200, 40));
    if (itemFirst) widget = std::make_unique<FixadialWidget>();
    widget->show();
    window->show();
    if (!QTest::qWaitForWindowExposed(widget.get()) || !QTest::qWaitForWindowExposed(window.get()))
        return 3;
    item->forceActiveFocus();
    QTest::keyClick(window.get(), Qt::Key_Up);
    widget->activateWindow();
    widget->setFocus();
    QTest::keyClick(widget->focusProxy() ? widget->focusProxy() : widget.get(), Qt::Key_Up);
    const QImage picture = window->grabWindow();
    int ink = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) ink += qGray(picture.pixel(x, y)) < 100;
    std::printf("item %g widget %g ink %d\n", item->value(), widget->value(), ink);
    if (itemFirst) window.reset();
    widget.reset();
    window.reset();
    return 0;
}
CPP
  cxx=$(cache_value CMAKE_CXX_COMPILER)
  # shellcheck disable=SC2207
  both_flags=($(pkg-config --cflags --libs fixadial-widget fixadial-quick Qt6Test))
  "$cxx" -std=c++20 -fPIC -o "$work/both" "$work/both.cpp" "${both_flags[@]}" \
    2>"$work/both.log" || { cat "$work/both.log" >&2; fail "building a program of both libraries"; }
  for order in widget-first item-first; do
    shown=$(LD_PRELOAD=$sanitizer_preload LD_LIBRARY_PATH="$libdir" QT_QPA_PLATFORM=offscreen \
      QT_QUICK_BACKEND=software timeout 60 "$work/both" "$order" 2>"$work/both-run.log") ||
      { cat "$work/both-run.log" >&2; fail "a program of both libraries, $order"; }
    case "$shown" in
      "item 1 widget 1 ink "[1-9]*) ;;
      *) fail "a program of both libraries, $order: '$shown'" ;;
    esac
  done
  ok "a widget and an item in one program of both shared libraries, made and freed in either order"
fi
