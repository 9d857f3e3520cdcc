#pragma once
// A file system for SQLite that fails or stops on demand, installed as the default one for a test.

#include <sqlite3.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

// The default file system with fault switches: while `fault` is set, every write fails with that code and
// the system error number `errorNumber`, as a full disk or a failing one would; with `exitAfterSync` at
// N, the process ends (_exit kKilled) right after the N-th sync since `syncs` was last set to 0, as if
// the power went then.
struct FaultyDisk {
    static constexpr int kKilled = 86;
    static inline int fault = SQLITE_OK;
    static inline int errorNumber = 0;
    static inline int syncs = 0;
    static inline int exitAfterSync = 0;
    // With `fault` set, also the shared-memory index of the log cannot grow (a full disk).
    static inline bool shmFault = false;
    static inline sqlite3_vfs* real = nullptr;
    static inline sqlite3_io_methods methods{};
    static inline const sqlite3_io_methods* realMethods = nullptr;

    struct File {
        sqlite3_file base;
        sqlite3_file* real;
    };

    static sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        auto* f = reinterpret_cast<File*>(file);
        f->real = static_cast<sqlite3_file*>(sqlite3_malloc(real->szOsFile));
        std::memset(f->real, 0, static_cast<size_t>(real->szOsFile));
        int rc = real->xOpen(real, name, f->real, flags, outFlags);
        if (f->real->pMethods == nullptr) {
            sqlite3_free(f->real);
            f->base.pMethods = nullptr;
            return rc;
        }
        realMethods = f->real->pMethods;
        methods = *realMethods;
        methods.xClose = [](sqlite3_file* x) {
            int rc = Real(x)->pMethods->xClose(Real(x));
            sqlite3_free(Real(x));
            return rc;
        };
        methods.xRead = [](sqlite3_file* x, void* b, int n, sqlite3_int64 o) {
            return Real(x)->pMethods->xRead(Real(x), b, n, o);
        };
        methods.xWrite = [](sqlite3_file* x, const void* b, int n, sqlite3_int64 o) {
            if (fault != SQLITE_OK) {
                errno = errorNumber;
                return fault;
            }
            return Real(x)->pMethods->xWrite(Real(x), b, n, o);
        };
        methods.xTruncate = [](sqlite3_file* x, sqlite3_int64 n) { return Real(x)->pMethods->xTruncate(Real(x), n); };
        methods.xSync = [](sqlite3_file* x, int fl) {
            const int rc = Real(x)->pMethods->xSync(Real(x), fl);
            if (++syncs == exitAfterSync) _exit(kKilled);
            return rc;
        };
        methods.xFileSize = [](sqlite3_file* x, sqlite3_int64* n) { return Real(x)->pMethods->xFileSize(Real(x), n); };
        methods.xLock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xLock(Real(x), l); };
        methods.xUnlock = [](sqlite3_file* x, int l) { return Real(x)->pMethods->xUnlock(Real(x), l); };
        methods.xCheckReservedLock = [](sqlite3_file* x, int* r) {
            return Real(x)->pMethods->xCheckReservedLock(Real(x), r);
        };
        methods.xFileControl = [](sqlite3_file* x, int op, void* a) {
            return Real(x)->pMethods->xFileControl(Real(x), op, a);
        };
        methods.xSectorSize = [](sqlite3_file* x) { return Real(x)->pMethods->xSectorSize(Real(x)); };
        methods.xDeviceCharacteristics = [](sqlite3_file* x) {
            return Real(x)->pMethods->xDeviceCharacteristics(Real(x));
        };
        methods.xShmMap = [](sqlite3_file* x, int i, int sz, int e, void volatile** p) {
            if (shmFault && fault != SQLITE_OK) {
                errno = errorNumber;
                return SQLITE_IOERR_SHMSIZE;
            }
            return Real(x)->pMethods->xShmMap(Real(x), i, sz, e, p);
        };
        methods.xShmLock = [](sqlite3_file* x, int o, int n, int fl) {
            return Real(x)->pMethods->xShmLock(Real(x), o, n, fl);
        };
        methods.xShmBarrier = [](sqlite3_file* x) { Real(x)->pMethods->xShmBarrier(Real(x)); };
        methods.xShmUnmap = [](sqlite3_file* x, int d) { return Real(x)->pMethods->xShmUnmap(Real(x), d); };
        methods.xFetch = [](sqlite3_file* x, sqlite3_int64 o, int n, void** p) {
            return Real(x)->pMethods->xFetch(Real(x), o, n, p);
        };
        methods.xUnfetch = [](sqlite3_file* x, sqlite3_int64 o, void* p) {
            return Real(x)->pMethods->xUnfetch(Real(x), o, p);
        };
        f->base.pMethods = &methods;
        (void)vfs;
        return rc;
    }

    // Installs the switchable disk as the default file system for the test's lifetime.
    struct Installed {
        sqlite3_vfs vfs{};
        Installed() {
            real = sqlite3_vfs_find(nullptr);
            vfs = *real;
            vfs.zName = "faulty-disk";
            vfs.szOsFile = sizeof(File);
            vfs.xOpen = Open;
            vfs.xGetLastError = [](sqlite3_vfs*, int, char*) { return errorNumber; };
            vfs.pNext = nullptr;
            sqlite3_vfs_register(&vfs, 1);
        }
        ~Installed() {
            fault = SQLITE_OK;
            shmFault = false;
            exitAfterSync = 0;
            sqlite3_vfs_unregister(&vfs);
            sqlite3_vfs_register(real, 1);
        }
    };
};
