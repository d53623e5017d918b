#pragma once

#include <QString>

#include <functional>

namespace sarvik::backend {

// A backup is written beside its target as "<target>.part" and takes the
// target's place only once it was made and checked, so that a failed backup
// never leaves a file that looks like one.
class BackupPart
{
public:
    static QString of(const QString& target) { return target + QStringLiteral(".part"); }
    // Removes what an earlier attempt left and makes the part file anew,
    // empty and owner-only whatever the umask: a copy holds every secret of
    // the database. APIException(InvalidOperation) when it cannot.
    static void begin(const QString& target);
    // Runs make (which writes and checks the part file); when it throws, the
    // part file goes. Then the part replaces the target, which the operator
    // chose to replace; APIException(InvalidOperation) when it cannot.
    static void finish(const QString& target, const std::function<void()>& make);
};

} // namespace sarvik::backend
