# SPDX-License-Identifier: MIT
"""The module path of the widget's C++ header, fixadial/widget/FixadialWidget.h.

PyQt6's uic imports a custom widget from its header's path with the slashes made dots and the
extension dropped, so the .ui files Designer writes with the Fixadial plugin find the widget at
fixadial.widget.FixadialWidget.
"""
