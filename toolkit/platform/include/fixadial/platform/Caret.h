// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The caret: one for the whole application, owned by one window at a time. The class library
/// keeps its state and tells the backend of every change (IBackend::CaretChanged); the backend
/// draws it over the owner's surface and makes it blink.
///
/// Hides nest: each HideCaret needs a ShowCaret before the caret shows again. A new caret starts
/// hidden once, so it needs one ShowCaret.
#include "fixadial/Export.h"
#include "fixadial/platform/Backend.h"

namespace fxd {

/// Replaces any caret there is (whoever owned it) by a solid one of the given size, at (0, 0),
/// hidden. Answers false, changing nothing, for window 0. A negative size counts as zero.
FIXADIAL_EXPORT bool CreateCaret(TWindowId window, int width, int height);
/// Answers false when there is no caret.
/// Otherwise removes the caret, whoever owns it, and answers true.
FIXADIAL_EXPORT bool DestroyCaret();
/// Moves the caret (in its owner's client coordinates); false when there is no caret.
/// Logical pixels, taken as given; a move to where it is already tells the backend nothing.
FIXADIAL_EXPORT bool SetCaretPos(int x, int y);
/// Window 0 stands for the caret's owner. Both answer false, changing nothing, when there is no
/// caret or another window owns it. ShowCaret on a caret that is not hidden changes nothing and
/// answers false.
/// Otherwise HideCaret adds a hide and ShowCaret takes one away; the caret is visible while
/// none is left, and each change is told to the backend.
///@{
FIXADIAL_EXPORT bool ShowCaret(TWindowId window);
FIXADIAL_EXPORT bool HideCaret(TWindowId window);
///@}

/// The caret as it is now (Owner 0 when there is none), and how many shows it still needs.
///@{
FIXADIAL_EXPORT TCaretState CaretState();
FIXADIAL_EXPORT int CaretHideCount();
///@}

} // namespace fxd
