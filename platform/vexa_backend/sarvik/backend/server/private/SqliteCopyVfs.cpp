/*
 * Wraps SQLite's default VFS so that adjoining writes to a main database file are gathered in a
 * block and passed on as one large write. SqliteCopyVfs::name registers the wrapper once; SQLite
 * then opens files through openFile, which sets up the record, opens the real file behind it and
 * picks a method table of the same version. writeFile fills the block, and operations that depend
 * on the file's real state flush it first. A gathered write can fail long after SQLite was told it
 * succeeded, so the failure stays with the file and is returned from later calls.
 */
#include "sarvik/backend/server/private/SqliteCopyVfs.h"

#include <sqlite3.h>

#include <cstring>
#include <new>

namespace sarvik::backend {

namespace {

// The default VFS. It is set before the wrapper is registered, so openFile always finds it.
sqlite3_vfs* under = nullptr;

// SQLite allocates szOsFile bytes: this, then the default VFS's own file.
struct GatheredFile
{
    // Must stay the first member: SQLite passes a pointer to it, which gathered() casts back to
    // the whole record.
    sqlite3_file base;
    // Lies in the same allocation, right behind this record, so it is closed but never freed on
    // its own.
    sqlite3_file* real;
    char* block; // null: writes pass straight through
    // The file offset of the block's first byte; it has a meaning only while used is above 0.
    sqlite3_int64 start;
    int used;
    int failure; // SQLITE_OK until a gathered write failed
};
static_assert(sizeof(GatheredFile) % 8 == 0, "the default VFS's file follows, aligned");

GatheredFile* gathered(sqlite3_file* file)
{
    return reinterpret_cast<GatheredFile*>(file);
}

const sqlite3_io_methods& real(sqlite3_file* file)
{
    return *gathered(file)->real->pMethods;
}

// Writes what is gathered; SQLITE_OK or the first failure, for good.
int flush(sqlite3_file* file)
{
    GatheredFile* f = gathered(file);
    if (f->failure == SQLITE_OK && f->used > 0)
        f->failure = real(file).xWrite(f->real, f->block, f->used, f->start);
    // Emptied after a failure as well: those bytes are lost, and the kept failure stops later
    // writes from continuing over the gap.
    f->used = 0;
    return f->failure;
}

int closeFile(sqlite3_file* file)
{
    GatheredFile* f = gathered(file);
    const int written = flush(file);
    // Runs whatever the flush returned, or the real file would stay open and the block would leak.
    // The write's error outranks the one from closing.
    const int closed = real(file).xClose(f->real);
    delete[] f->block;
    f->block = nullptr;
    return written != SQLITE_OK ? written : closed;
}

int readFile(sqlite3_file* file, void* data, int amount, sqlite3_int64 offset)
{
    // SQLite may read back a page that is still in the block and not yet in the file.
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : real(file).xRead(gathered(file)->real, data, amount, offset);
}

int writeFile(sqlite3_file* file, const void* data, int amount, sqlite3_int64 offset)
{
    GatheredFile* f = gathered(file);
    if (f->failure != SQLITE_OK)
        return f->failure;
    if (!f->block)
        return real(file).xWrite(f->real, data, amount, offset);
    // A write joins the block only if it starts where the block ends and still fits. With 8192
    // bytes gathered from offset 4096, the next must start at 12288; one at offset 0 flushes
    // first.
    if (f->used > 0 && (offset != f->start + f->used || f->used + amount > SqliteCopyVfs::BlockBytes)) {
        const int rc = flush(file);
        if (rc != SQLITE_OK)
            return rc;
    }
    // Larger than an empty block. Anything gathered was flushed just above, since the sum was too
    // large as well, so the order of writes is kept.
    if (amount > SqliteCopyVfs::BlockBytes)
        return real(file).xWrite(f->real, data, amount, offset);
    if (f->used == 0)
        f->start = offset;
    std::memcpy(f->block + f->used, data, size_t(amount));
    f->used += amount;
    return SQLITE_OK;
}

// What reads, changes or releases the file first writes what is gathered.
template <typename Method, typename... Args>
int flushedThen(sqlite3_file* file, Method sqlite3_io_methods::*method, Args... args)
{
    // The member pointer is looked up in the real file's own table, and the method is not called
    // once a gathered write has failed.
    const int rc = flush(file);
    return rc != SQLITE_OK ? rc : (real(file).*method)(gathered(file)->real, args...);
}

const sqlite3_io_methods& methodsOf(int version)
{
    // Slot 0 stays unused, so that a version is its own index. The tables are static because open
    // files keep pointing to them, and they are filled once, even when several threads arrive
    // together.
    static sqlite3_io_methods made[4];
    static const bool filled = [] {
        for (int v = 1; v <= 3; ++v) {
            sqlite3_io_methods& m = made[v];
            m = sqlite3_io_methods{};
            m.iVersion = v;
            m.xClose = closeFile;
            m.xRead = readFile;
            m.xWrite = writeFile;
            m.xTruncate = [](sqlite3_file* f, sqlite3_int64 size) {
                return flushedThen(f, &sqlite3_io_methods::xTruncate, size);
            };
            m.xSync = [](sqlite3_file* f, int flags) { return flushedThen(f, &sqlite3_io_methods::xSync, flags); };
            m.xFileSize = [](sqlite3_file* f, sqlite3_int64* size) {
                return flushedThen(f, &sqlite3_io_methods::xFileSize, size);
            };
            m.xLock = [](sqlite3_file* f, int lock) { return real(f).xLock(gathered(f)->real, lock); };
            // Other connections may read the file once the lock is lowered, so the gathered bytes
            // go out first. Taking a lock needs no flush.
            m.xUnlock = [](sqlite3_file* f, int lock) { return flushedThen(f, &sqlite3_io_methods::xUnlock, lock); };
            m.xCheckReservedLock = [](sqlite3_file* f, int* out) {
                return real(f).xCheckReservedLock(gathered(f)->real, out);
            };
            m.xFileControl = [](sqlite3_file* f, int op, void* arg) {
                return flushedThen(f, &sqlite3_io_methods::xFileControl, op, arg);
            };
            m.xSectorSize = [](sqlite3_file* f) { return real(f).xSectorSize(gathered(f)->real); };
            m.xDeviceCharacteristics = [](sqlite3_file* f) {
                return real(f).xDeviceCharacteristics(gathered(f)->real);
            };
            // Shared memory came with version 2 of the methods and fetching with version 3. A
            // table that claimed more than the real file offers would lead SQLite to call through
            // pointers the real table does not have.
            if (v < 2)
                continue;
            m.xShmMap = [](sqlite3_file* f, int page, int size, int extend, void volatile** out) {
                return real(f).xShmMap(gathered(f)->real, page, size, extend, out);
            };
            m.xShmLock = [](sqlite3_file* f, int offset, int n, int flags) {
                return real(f).xShmLock(gathered(f)->real, offset, n, flags);
            };
            m.xShmBarrier = [](sqlite3_file* f) { real(f).xShmBarrier(gathered(f)->real); };
            m.xShmUnmap = [](sqlite3_file* f, int remove) { return real(f).xShmUnmap(gathered(f)->real, remove); };
            if (v < 3)
                continue;
            // A mapped page shows the file, not the block, so the block has to be written before
            // the mapping is handed out.
            m.xFetch = [](sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
                return flushedThen(f, &sqlite3_io_methods::xFetch, offset, amount, out);
            };
            m.xUnfetch = [](sqlite3_file* f, sqlite3_int64 offset, void* p) {
                return real(f).xUnfetch(gathered(f)->real, offset, p);
            };
        }
        return true;
    }();
    (void)filled;
    // Clamped to the tables there are: 0 gives table 1, and 4 gives table 3.
    return made[version < 1 ? 1 : version > 3 ? 3 : version];
}

int openFile(sqlite3_vfs*, const char* name, sqlite3_file* file, int flags, int* outFlags)
{
    GatheredFile* f = gathered(file);
    // SQLite calls xClose on a file whose methods are set, even when opening failed. They stay
    // null until everything has succeeded, so a failure is cleaned up here alone.
    f->base.pMethods = nullptr;
    f->real = reinterpret_cast<sqlite3_file*>(f + 1);
    f->real->pMethods = nullptr;
    f->block = nullptr;
    f->start = 0;
    f->used = 0;
    f->failure = SQLITE_OK;
    const int rc = under->xOpen(under, name, f->real, flags, outFlags);
    if (rc != SQLITE_OK) {
        // The default VFS may set its methods and still fail, and then its file needs closing;
        // SQLite sees only the null methods of the wrapper and will not do it.
        if (f->real->pMethods)
            f->real->pMethods->xClose(f->real);
        return rc;
    }
    // Journals and other files get no block. An exception must not pass through SQLite's C code,
    // hence nothrow: without memory the block stays null and writes go straight through.
    if (flags & SQLITE_OPEN_MAIN_DB)
        f->block = new (std::nothrow) char[SqliteCopyVfs::BlockBytes];
    f->base.pMethods = &methodsOf(f->real->pMethods->iVersion);
    return SQLITE_OK;
}

} // namespace

const char* SqliteCopyVfs::name(Find find, Register add)
{
    // Static because SQLite keeps the pointer it is given at registration. The lambda runs once,
    // and a failure is remembered too: the null then returned makes sqlite3_open_v2 use the
    // default VFS, which costs only the large blocks.
    static sqlite3_vfs vfs;
    static const char* const registered = [&]() -> const char* {
        under = find(nullptr);
        if (!under)
            return nullptr;
        // Carries over the version and the path limit; the functions are replaced below, so that
        // none is called with this record in place of the default VFS's own.
        vfs = *under;
        vfs.szOsFile = int(sizeof(GatheredFile)) + under->szOsFile;
        vfs.pNext = nullptr;
        vfs.zName = "vexa-gathered-writes";
        vfs.pAppData = nullptr;
        vfs.xOpen = openFile;
        // The rest is the default VFS's own, called with itself.
        vfs.xDelete = [](sqlite3_vfs*, const char* path, int syncFolder) {
            return under->xDelete(under, path, syncFolder);
        };
        vfs.xAccess = [](sqlite3_vfs*, const char* path, int flags, int* out) {
            return under->xAccess(under, path, flags, out);
        };
        vfs.xFullPathname = [](sqlite3_vfs*, const char* path, int size, char* out) {
            return under->xFullPathname(under, path, size, out);
        };
        vfs.xDlOpen = [](sqlite3_vfs*, const char* path) { return under->xDlOpen(under, path); };
        vfs.xDlError = [](sqlite3_vfs*, int size, char* out) { under->xDlError(under, size, out); };
        vfs.xDlSym = [](sqlite3_vfs*, void* library, const char* symbol) {
            return under->xDlSym(under, library, symbol);
        };
        vfs.xDlClose = [](sqlite3_vfs*, void* library) { under->xDlClose(under, library); };
        vfs.xRandomness = [](sqlite3_vfs*, int size, char* out) { return under->xRandomness(under, size, out); };
        vfs.xSleep = [](sqlite3_vfs*, int microseconds) { return under->xSleep(under, microseconds); };
        vfs.xCurrentTime = [](sqlite3_vfs*, double* out) { return under->xCurrentTime(under, out); };
        vfs.xGetLastError = [](sqlite3_vfs*, int size, char* out) { return under->xGetLastError(under, size, out); };
        // Optional even in version 2. If the default VFS has none, the copied null stays and
        // SQLite uses xCurrentTime.
        if (vfs.iVersion >= 2 && under->xCurrentTimeInt64)
            vfs.xCurrentTimeInt64 = [](sqlite3_vfs*, sqlite3_int64* out) {
                return under->xCurrentTimeInt64(under, out);
            };
        // No system calls of its own to swap.
        if (vfs.iVersion >= 3) {
            vfs.xSetSystemCall = nullptr;
            vfs.xGetSystemCall = nullptr;
            vfs.xNextSystemCall = nullptr;
        }
        // The 0 keeps it from becoming the default VFS: only connections that ask for it by name
        // use it.
        return add(&vfs, 0) == SQLITE_OK ? vfs.zName : nullptr;
    }();
    return registered;
}

} // namespace sarvik::backend
