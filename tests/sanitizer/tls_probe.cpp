// A library with one thread-local pointer, loaded at run time by
// tst_sanitizer_dynamic_tls: its block is allocated on the first access.

namespace {
thread_local void* slot = nullptr;
}

extern "C" {
__attribute__((visibility("default"))) void tls_probe_keep(void* p) { slot = p; }
__attribute__((visibility("default"))) void* tls_probe_slot_address() { return &slot; }
}
