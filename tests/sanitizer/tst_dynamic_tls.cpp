// A library loaded at run time whose thread-local block lands 16 bytes into
// a page: the program must still end without a LeakSanitizer failure, and a
// heap block held only by that thread-local pointer must count as reachable.
// The outcome is decided at exit, after the test function has passed.
// Needs ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0
// (CTest adds them), so that a freed block is handed out again at once.

#include <QTest>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include <dlfcn.h>

class TestDynamicTls : public QObject {
    Q_OBJECT
private slots:
    void blockAtPageOffset16();
};

void TestDynamicTls::blockAtPageOffset16()
{
    void* lib = dlopen(TLS_PROBE_LIB, RTLD_NOW);
    QVERIFY2(lib, dlerror());
    const auto keep = reinterpret_cast<void (*)(void*)>(dlsym(lib, "tls_probe_keep"));
    const auto slot_address = reinterpret_cast<void* (*)()>(dlsym(lib, "tls_probe_slot_address"));
    QVERIFY(keep && slot_address);

    void* held = std::malloc(100);
    // ld.so allocates the library's 8-byte block with malloc on the first
    // access; free an 8-byte block at page offset 16 just before, so that
    // it is the one handed out.
    std::vector<void*> spare;
    spare.reserve(1 << 16);
    void* p = nullptr;
    do {
        p = std::malloc(8);
        spare.push_back(p);
    } while (reinterpret_cast<std::uintptr_t>(p) % 4096 != 16 && spare.size() < spare.capacity());
    spare.pop_back();
    std::free(p);
    keep(held);
    held = nullptr;
    for (void* q : spare) std::free(q);
    QVERIFY2(reinterpret_cast<std::uintptr_t>(slot_address()) % 4096 == 16,
             "the thread-local block missed page offset 16: run with "
             "ASAN_OPTIONS=quarantine_size_mb=0:thread_local_quarantine_size_kb=0");
}

QTEST_APPLESS_MAIN(TestDynamicTls)
#include "tst_dynamic_tls.moc"
