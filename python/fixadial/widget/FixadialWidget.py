# SPDX-License-Identifier: MIT
"""FixadialWidget where PyQt6's uic looks for it: the module of its C++ header's path."""
from fixadial import FixadialWidget as FixadialWidget

__all__ = ["FixadialWidget"]
