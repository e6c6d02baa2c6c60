// SPDX-License-Identifier: MIT
#pragma once
#include "fixadial/controls/Application.h"

namespace fxd {

// For tests, which share the one application object: when a scope ends, the components the
// application took on while it lived are freed, newest first (a main form among them is
// forgotten), and Terminated is as it was when the scope began.
class TApplicationScope {
public:
    TApplicationScope();
    ~TApplicationScope();
    TApplicationScope(const TApplicationScope&) = delete;
    TApplicationScope& operator=(const TApplicationScope&) = delete;

private:
    int FComponentCount;
    bool FTerminated;
};

} // namespace fxd
