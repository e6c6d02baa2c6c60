# SPDX-License-Identifier: MIT
"""Tells CMake what the Python binding is built with, as KEY=VALUE lines on standard output:

    bindings=<the folder of PyQt6's .sip files, holding QtWidgets/QtWidgetsmod.sip>
    abi=<the sip ABI PyQt6 was built for, from QtCore/QtCore.toml>
    limited_api=<Py_LIMITED_API for the generated code, as sip's own builder defines it>

or, when something is missing, what and where on standard error, and exits 1.

    find_pyqt6.py [BINDINGS_DIR]    a folder given is checked instead of searched for
"""
import importlib
import os
import re
import sys
import sysconfig


def fail(message):
    print(message, file=sys.stderr)
    sys.exit(1)


def need(module, package):
    try:
        return importlib.import_module(module)
    except ImportError as error:
        fail(f"{sys.executable} cannot import {module} ({error}); Debian package {package}")


def bindings_candidates(pyqt6):
    # Debian keeps the .sip files in the package's own folder, which sysconfig does not name;
    # other layouts keep them under the data path.
    yield os.path.join(os.path.dirname(pyqt6.__file__), "bindings")
    for key in ("platlib", "purelib"):
        yield os.path.join(sysconfig.get_path(key), "PyQt6", "bindings")
    yield os.path.join(sysconfig.get_path("data"), "share", "sip", "PyQt6")


def main():
    pyqt6 = need("PyQt6", "python3-pyqt6")
    need("PyQt6.QtWidgets", "python3-pyqt6")
    need("PyQt6.sip", "python3-pyqt6.sip")
    need("sipbuild", "sip-tools")
    from sipbuild.py_versions import OLDEST_SUPPORTED_MINOR

    marker = os.path.join("QtWidgets", "QtWidgetsmod.sip")
    if len(sys.argv) > 1:
        candidates = [sys.argv[1]]
    else:
        candidates = list(dict.fromkeys(bindings_candidates(pyqt6)))
    found = next((d for d in candidates if os.path.isfile(os.path.join(d, marker))), None)
    if found is None:
        fail(f"no PyQt6 .sip files ({marker}) in {', '.join(candidates)}; Debian package pyqt6-dev")

    toml = os.path.join(found, "QtCore", "QtCore.toml")
    try:
        with open(toml, encoding="utf-8") as file:
            text = file.read()
    except OSError as error:
        fail(f"{toml}: cannot be read ({error.strerror}); it tells the sip ABI PyQt6 was built for")
    abi = re.search(r'^sip-abi-version\s*=\s*"(\d+\.\d+)"', text, re.MULTILINE)
    if abi is None:
        fail(f'{toml}: no line sip-abi-version = "MAJOR.MINOR"')

    print(f"bindings={found}")
    print(f"abi={abi.group(1)}")
    print(f"limited_api=0x03{OLDEST_SUPPORTED_MINOR:02x}0000")


main()
