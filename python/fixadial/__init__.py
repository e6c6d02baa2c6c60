# SPDX-License-Identifier: MIT
"""Fixadial for PyQt6: FixadialWidget, a fixed-point spin control with one active digit.

    from PyQt6.QtWidgets import QApplication
    from fixadial import FixadialWidget

    app = QApplication([])
    gain = FixadialWidget(decimals=1, minimum=-60, maximum=30, suffix=" dB")
    gain.valueChanged.connect(print)
    gain.show()
    app.exec()
"""
from ._fixadial import FixadialWidget, __version__

# Designer writes an enumeration's value as FixadialWidget::NoBorder, which PyQt6's uic looks up
# as FixadialWidget.NoBorder; PyQt6 itself keeps members in their enum alone.
for _style in FixadialWidget.BorderStyle:
    setattr(FixadialWidget, _style.name, _style)
del _style

__all__ = ["FixadialWidget", "__version__"]
