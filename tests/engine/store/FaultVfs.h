#pragma once

// A SQLite file system for the store's tests: every call goes to the real one, except the faults
// switched on. It stands in for conditions a test cannot make for real, above all when the suite
// runs as root, who may write anywhere: a folder that cannot be written, a write-protected file,
// a process out of file handles, a full disk.

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstring>
#include <mutex>
#include <set>
#include <string>
#include <sys/stat.h>
#include <thread>

namespace testsupport {

/// Installs itself as SQLite's default file system while alive. One at a time; every connection
/// opened through it must be closed before it goes.
class FaultVfs {
public:
    bool noNewFiles = false;             ///< a file that does not exist cannot be created (a read-only folder)
    bool readOnlyDatabase = false;       ///< the database file itself opens for reading only (write-protected)
    bool noHandles = false;              ///< every open fails (the process is out of file handles)
    bool diskFull = false;               ///< every write fails with SQLITE_FULL
    bool damageNextWrite = false;        ///< the next write reports the file malformed (SQLITE_CORRUPT), once
    std::atomic<bool> holdWrites{false}; ///< writes wait while set (five seconds at the most), as on a stalled disk

    /// From now on every write to `file` or its write-ahead log, as they are now, reports the file
    /// malformed (SQLITE_CORRUPT), as a damaged file would; files made later at the same path are sound.
    void DamageFilesOf(const std::string& file) {
        std::lock_guard lock(_writersMutex);
        for (const std::string& name : {file, file + "-wal"}) {
            struct stat info {};
            if (stat(name.c_str(), &info) == 0) _damaged.insert(info.st_ino);
        }
    }

    /// True when a write has been made on the thread that calls this.
    bool WroteOnThisThread() const {
        std::lock_guard lock(_writersMutex);
        return _writers.count(std::this_thread::get_id()) > 0;
    }

    FaultVfs() {
        _real = sqlite3_vfs_find(nullptr);
        _vfs = *_real;
        _vfs.zName = "deephaul-fault";
        _vfs.pAppData = this;
        _vfs.szOsFile = static_cast<int>(sizeof(File)) + _real->szOsFile;
        _vfs.xOpen = &Open;
        Current() = this;
        EXPECT_EQ(sqlite3_vfs_register(&_vfs, 1), SQLITE_OK);
    }
    ~FaultVfs() {
        sqlite3_vfs_unregister(&_vfs);
        sqlite3_vfs_register(_real, 1);
        Current() = nullptr;
    }
    FaultVfs(const FaultVfs&) = delete;
    FaultVfs& operator=(const FaultVfs&) = delete;

private:
    // Our file is a header followed by the real file's own state.
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        ino_t inode;
    };

    static FaultVfs*& Current() {
        static FaultVfs* current = nullptr;
        return current;
    }
    static sqlite3_file* Real(sqlite3_file* file) { return reinterpret_cast<File*>(file)->real; }

    static int Open(sqlite3_vfs* vfs, const char* name, sqlite3_file* file, int flags, int* outFlags) {
        FaultVfs& self = *static_cast<FaultVfs*>(vfs->pAppData);
        auto* ours = reinterpret_cast<File*>(file);
        ours->base.pMethods = nullptr;
        ours->real = reinterpret_cast<sqlite3_file*>(ours + 1);
        if (self.noHandles) return SQLITE_CANTOPEN;
        int exists = 0;
        if (name != nullptr) self._real->xAccess(self._real, name, SQLITE_ACCESS_EXISTS, &exists);
        if (self.noNewFiles && exists == 0 && (flags & SQLITE_OPEN_CREATE) != 0) return SQLITE_CANTOPEN;
        if (self.readOnlyDatabase && (flags & SQLITE_OPEN_MAIN_DB) != 0 && (flags & SQLITE_OPEN_READWRITE) != 0) {
            flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
        }
        const int rc = self._real->xOpen(self._real, name, ours->real, flags, outFlags);
        struct stat info {};
        ours->inode = name != nullptr && stat(name, &info) == 0 ? info.st_ino : 0;
        if (ours->real->pMethods != nullptr) ours->base.pMethods = &Methods();
        return rc;
    }

    static int Write(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset) {
        if (FaultVfs* self = Current()) {
            {
                std::lock_guard lock(self->_writersMutex);
                self->_writers.insert(std::this_thread::get_id());
            }
            for (int waited = 0; self->holdWrites && waited < 5000; ++waited) {
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            }
        }
        if (Current() != nullptr && Current()->diskFull) return SQLITE_FULL;
        if (FaultVfs* self = Current()) {
            std::lock_guard lock(self->_writersMutex);
            if (self->_damaged.count(reinterpret_cast<File*>(file)->inode) > 0) return SQLITE_CORRUPT;
        }
        return Real(file)->pMethods->xWrite(Real(file), data, amount, offset);
    }

    static const sqlite3_io_methods& Methods() {
        static const sqlite3_io_methods methods = {
            3,
            [](sqlite3_file* f) { return Real(f)->pMethods->xClose(Real(f)); },
            [](sqlite3_file* f, void* data, int amount, sqlite3_int64 offset) {
                return Real(f)->pMethods->xRead(Real(f), data, amount, offset);
            },
            &Write,
            [](sqlite3_file* f, sqlite3_int64 size) { return Real(f)->pMethods->xTruncate(Real(f), size); },
            [](sqlite3_file* f, int flags) { return Real(f)->pMethods->xSync(Real(f), flags); },
            [](sqlite3_file* f, sqlite3_int64* size) { return Real(f)->pMethods->xFileSize(Real(f), size); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xLock(Real(f), lock); },
            [](sqlite3_file* f, int lock) { return Real(f)->pMethods->xUnlock(Real(f), lock); },
            [](sqlite3_file* f, int* out) { return Real(f)->pMethods->xCheckReservedLock(Real(f), out); },
            [](sqlite3_file* f, int op, void* arg) { return Real(f)->pMethods->xFileControl(Real(f), op, arg); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xSectorSize(Real(f)); },
            [](sqlite3_file* f) { return Real(f)->pMethods->xDeviceCharacteristics(Real(f)); },
            [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return Real(f)->pMethods->xShmMap(Real(f), page, size, extend, out);
            },
            [](sqlite3_file* f, int offset, int n, int flags) {
                return Real(f)->pMethods->xShmLock(Real(f), offset, n, flags);
            },
            [](sqlite3_file* f) { Real(f)->pMethods->xShmBarrier(Real(f)); },
            [](sqlite3_file* f, int deleteFlag) { return Real(f)->pMethods->xShmUnmap(Real(f), deleteFlag); },
            [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return Real(f)->pMethods->xFetch(Real(f), offset, amount, out);
            },
            [](sqlite3_file* f, sqlite3_int64 offset, void* page) {
                return Real(f)->pMethods->xUnfetch(Real(f), offset, page);
            },
        };
        return methods;
    }

    sqlite3_vfs* _real = nullptr;
    sqlite3_vfs _vfs{};
    mutable std::mutex _writersMutex;
    std::set<std::thread::id> _writers;
    std::set<ino_t> _damaged;
};

} // namespace testsupport
