#pragma once
// The library named by the one argument, loaded now, or nullptr after a
// message on stderr.

#include <cstdio>
#include <dlfcn.h>

inline void* LoadModule(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: %s MODULE\n", argv[0]);
        return nullptr;
    }
    void* module = dlopen(argv[1], RTLD_NOW);
    if (module == nullptr) {
        std::fprintf(stderr, "%s\n", dlerror());
    }
    return module;
}
