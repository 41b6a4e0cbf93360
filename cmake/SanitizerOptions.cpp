// Settings every program built with AddressSanitizer starts with; options
// given in ASAN_OPTIONS and LSAN_OPTIONS are applied on top of them.

extern "C" {

// The runtime of clang 14 follows each __tls_get_addr to record dynamic TLS
// blocks for the leak checker, and takes a block that starts 16 bytes into a
// page for one laid out by glibc 2.19, reading its size and start from the 16
// bytes before it. Today's glibc has no such header there: under
// AddressSanitizer those bytes are the allocator's header of the block, and
// the leak checker then scans a range like 0x55a-0x80000165c and dies with
// "Tracer caught signal 11". Qt's JPEG plugin loads libjpeg, whose TLS block
// lands on such an address or not depending on the machine's allocation
// history. Without the interception the leak checker still scans those
// blocks: they are heap blocks the dynamic linker allocated, which it treats
// as reachable roots, so leak checking of our own code is unchanged.
__attribute__((visibility("default"), used)) const char* __asan_default_options() {
    return "intercept_tls_get_addr=0";
}

// Memory that libraries Qt loads once per process keep until exit; our own
// code has no such exception. Qt Charts keeps parts of every deleted chart's
// series (their private data and the legend's markers) unreachable, whether
// the chart goes with its view or its series are removed and deleted first.
__attribute__((visibility("default"), used)) const char* __lsan_default_suppressions() {
    return "leak:libfontconfig\n"
           "leak:libQt6Gui\n"
           "leak:libdbus\n"
           "leak:libQt6Charts\n";
}

__attribute__((visibility("default"), used)) const char* __lsan_default_options() {
    return "print_suppressions=0";
}
}
