// A library loaded at run time with thread-local storage of its own, as Qt's
// image plugins bring in libjpeg: its TLS block is allocated on first use.

#include <cstdlib>

extern "C" {

// Eight bytes, the size of libjpeg's block.
long* packetsimThreadLocalValue() {
    static thread_local long value;
    return &value;
}

// A block whose only reference lives in this library's TLS.
thread_local void* packetsimKept;

void packetsimKeepInThreadLocal() {
    packetsimKept = std::malloc(100);
}
}
