// Places a run-time loaded library's TLS block 16 bytes into a page and exits
// normally, so that the leak checker runs over it. Exit status 0 means the
// leak checker survived; 2 means the block could not be placed.

#include "LoadModule.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <vector>

int main(int argc, char** argv) {
    void* module = LoadModule(argc, argv);
    if (module == nullptr) {
        return 2;
    }
    auto* threadLocalValue = reinterpret_cast<long* (*)()>(dlsym(module, "packetsimThreadLocalValue"));

    // Blocks of the TLS block's size are handed out in address order; hold
    // them until one starts 16 bytes into a page, then free that one alone,
    // so that the TLS block, allocated on first use, takes its place.
    std::vector<void*> held;
    held.reserve(4096);
    void* target = nullptr;
    while (target == nullptr && held.size() < 4096) {
        void* block = std::malloc(sizeof(long));
        if ((reinterpret_cast<std::uintptr_t>(block) & 4095) == 16) {
            target = block;
        } else {
            held.push_back(block);
        }
    }
    std::free(target);
    long* value = threadLocalValue();
    *value = 1;
    for (void* block : held) {
        std::free(block);
    }
    if (value != target) {
        std::fprintf(stderr, "the TLS block is at %p, not at %p as planned\n", static_cast<void*>(value),
                     target);
        return 2;
    }
    return 0;
}
