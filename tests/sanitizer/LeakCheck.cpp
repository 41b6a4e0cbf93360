// Leaks 77 bytes of its own and keeps 100 bytes referenced only from a
// run-time loaded library's TLS: the leak checker must report the first and
// only the first.

#include "LoadModule.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>

namespace {

void* volatile lost;

void Leak() {
    lost = std::malloc(77);
    lost = nullptr;
}

} // namespace

int main(int argc, char** argv) {
    void* module = LoadModule(argc, argv);
    if (module == nullptr) {
        return 2;
    }
    reinterpret_cast<void (*)()>(dlsym(module, "packetsimKeepInThreadLocal"))();
    Leak();
    return 0;
}
