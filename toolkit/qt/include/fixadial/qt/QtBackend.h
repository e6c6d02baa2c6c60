// SPDX-License-Identifier: MIT
#pragma once
/// @file
/// The class library on Qt 6 Widgets, for a program whose windows are the class library's own
/// forms. (A Qt application that only puts the control among its own widgets needs none of
/// this: FixadialWidget makes its backend itself.)
#include <memory>

#include "fixadial/platform/Backend.h"
#include "fixadial/widget/Export.h"

namespace fxd {

/// Makes the backend that shows the class library's windows with Qt 6 Widgets: forms and memos
/// become QWidgets, the windows inside them are drawn by them, timers are QTimers and fonts
/// QFonts. It runs on the xcb platform (a real or virtual X server) and on Qt's offscreen
/// platform, as QT_QPA_PLATFORM says.
///
/// The backend uses the QApplication the program made before, or makes one (and destroys it
/// with itself). Install it with SetBackend() before the first window is made, and destroy it
/// after the last one is gone (after TApplication::DestroyComponents()). Its RunLoop() runs
/// Qt's event loop until QuitLoop() is called: closing the last window does not end it.
///
/// The program's keyboard repeat settings come from the X server where there is one, the
/// locale's decimal separator from QLocale::system(), followed at every locale change.
FIXADIAL_WIDGET_EXPORT std::unique_ptr<IBackend> MakeQtBackend();

} // namespace fxd
