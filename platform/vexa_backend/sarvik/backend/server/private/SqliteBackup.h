#pragma once

#include <QString>

#include <functional>

namespace sarvik::backend {

// Copies of an SQLite database of this program. Failures throw
// APIException with a text for the operator.
class SqliteBackup
{
public:
    // A consistent copy of the database file, taken through a read-only
    // connection of its own while other sessions keep writing: written to
    // "<target>.part", checked, then renamed to the target. Never onto the
    // database itself. taken, when given, runs once the copy's snapshot is
    // held, before a page is read.
    static void backup(const QString& database, const QString& target, const std::function<void()>& taken = {});
    // Throws unless the file is an intact database of this program whose
    // data model is not newer than modelVersion. It is opened for writing,
    // as a database with a write-ahead log needs: check a copy of your own.
    static void checkRestorable(const QString& path, int modelVersion);
    // Copies the checked source to target, which must not exist yet.
    static void copyToNewFile(const QString& source, const QString& target);
    // Whether both name the same file, or target one of the database's
    // companion files (its journal or write-ahead log).
    static bool isDatabaseFile(const QString& database, const QString& target);
};

} // namespace sarvik::backend
