// Run-time defaults of AddressSanitizer, compiled into every test and fuzz
// program of a sanitizer build, so that ctest, the fuzz runner and a test run
// by hand behave alike. ASAN_OPTIONS still overrides any of them.
//
// intercept_tls_get_addr=0: the __tls_get_addr hook of the clang 14 to 16
// runtimes (those in Debian 12) takes a thread-local block of a library
// loaded at run time (libjpeg under Qt's JPEG plug-in, for one) for a
// pre-2.25 glibc block whenever it happens to start 16 bytes into a page,
// reads the two words before it as its bounds, and LeakSanitizer's tracer
// dies scanning them at exit. Whether that happens depends only on where
// the allocator puts an 8-byte block, so a change of locale or of one
// environment variable turns it on or off. Leak checking does not need the
// hook: glibc allocates those blocks through malloc from ld.so, and
// LeakSanitizer scans everything ld.so allocates as reachable
// (tst_sanitizer_dynamic_tls checks both sides).

extern "C" const char* __asan_default_options()
{
    return "intercept_tls_get_addr=0";
}
