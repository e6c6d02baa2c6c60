// SPDX-License-Identifier: MIT
#pragma once
#include <cstddef>

#include "fixadial/forms/ClassRegistry.h"

namespace fxd {

// For tests, which share the one registry: classes registered while a scope lives are taken
// off the registry when it ends, and pointers to them go stale. A registration that a function
// makes only once for the whole program (RegisterStandardClasses) is not made again after it was
// taken off, so make such registrations before the scope.
class TClassRegistryScope {
public:
    TClassRegistryScope();
    ~TClassRegistryScope();
    TClassRegistryScope(const TClassRegistryScope&) = delete;
    TClassRegistryScope& operator=(const TClassRegistryScope&) = delete;

private:
    std::size_t FCount;
};

} // namespace fxd
