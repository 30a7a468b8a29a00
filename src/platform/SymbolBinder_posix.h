// TSymbolBinder: functions of a library loaded when first needed (dlopen), by name.
#pragma once

#include <dlfcn.h>

namespace keldrin {

// Binds the functions of a library loaded at run time (dlopen), by name; Complete() when every one was
// found. For libraries that most runs never need, so that they cost nothing at the program's start.
class TSymbolBinder {
public:
    explicit TSymbolBinder(void* handle) : FHandle(handle) {}
    template <typename TFunction> void Bind(TFunction& function, const char* name) {
        function = reinterpret_cast<TFunction>(dlsym(FHandle, name));
        FComplete = FComplete && function != nullptr;
    }
    bool Complete() const { return FComplete; }

private:
    void* FHandle;
    bool FComplete = true;
};

} // namespace keldrin
