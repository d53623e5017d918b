#pragma once

#include <QString>

#include <functional>

namespace sarvik::backend {

// A backup is written beside its target as "<target>.part" and takes the
// target's place only once it was made, checked and synced, in one rename,
// so that a failed or killed backup never leaves a file that looks like one
// and never loses the backup it replaces.
class BackupPart
{
public:
    static QString of(const QString& target) { return target + QStringLiteral(".part"); }
    // Removes what an earlier attempt left, the part with an SQLite copy's
    // journal and write-ahead log (and logs it), and makes the part
    // file anew, empty and owner-only whatever the umask: a copy holds every
    // secret of the database. APIException(InvalidOperation) when it cannot.
    static void begin(const QString& target);
    // Runs write (which writes the part file), then check (which throws
    // unless the part file is a sound backup) while the part is synced to the
    // disk beside it; when either fails, the part file goes. Then the part
    // replaces the target (which the operator chose to replace) in one
    // rename, and the folder is synced; APIException(InvalidOperation) when
    // it cannot.
    static void finish(const QString& target, const std::function<void()>& write, const std::function<void()>& check);

    // Tests run this once the part is written, checked and synced, just
    // before it replaces the target. Empty: nothing.
    static void setReplacingForTesting(std::function<void()> replacing);
    // Tests run this with the part's path once it is written, before it is
    // checked: what they do to the file there, the check must find. Empty:
    // nothing.
    static void setWrittenForTesting(std::function<void(const QString& part)> written);
};

} // namespace sarvik::backend
