#pragma once
// Event handlers kept apart from the object that raises them: nearly every control has none of
// its handlers set, and each std::function takes 32 bytes, so a control holds one pointer
// until a handler is set. An unset handler reads as an empty one.
#include <memory>

namespace fxd {

template <class THandlers> class TSparseHandlers {
public:
    const THandlers& Get() const {
        static const THandlers none;
        return FHandlers ? *FHandlers : none;
    }
    THandlers& Edit() {
        if (!FHandlers) FHandlers = std::make_unique<THandlers>();
        return *FHandlers;
    }

private:
    std::unique_ptr<THandlers> FHandlers;
};

} // namespace fxd
