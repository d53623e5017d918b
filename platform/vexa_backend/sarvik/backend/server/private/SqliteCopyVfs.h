#pragma once

struct sqlite3_vfs;

namespace sarvik::backend {

// An SQLite VFS over the default one that gathers the consecutive writes of
// a main database file into blocks of BlockBytes (the default VFS writes
// less than 128 KiB a call): a copy that SQLite writes
// page after page then costs the kernel, the disk sync and the later
// removal of the file what a file written in large blocks costs, a fraction
// of what 4 KiB writes do. What is gathered is written before the file is
// read, synced, truncated, measured, controlled, unlocked or closed; after a
// failed write every later call of the file fails. For a file that one
// connection writes alone, such as a backup's copy.
class SqliteCopyVfs
{
public:
    static constexpr int BlockBytes = 64 * 1024;

    using Find = sqlite3_vfs* (*)(const char*);
    using Register = int (*)(sqlite3_vfs*, int);
    // Its name for sqlite3_open_v2, registered (not as the default) over the
    // default VFS at the first call; null when it cannot be.
    static const char* name(Find find, Register add);
};

} // namespace sarvik::backend
