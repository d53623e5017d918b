#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QSqlDatabase>
#include <QString>

namespace sarvik::backend {

// Which readers and doors each controller has and who has rights at them
// (directly or through an access group, at a reader or in a zone), as the
// store has them now: what a controller is asked to hold.
class ControllerScope
{
public:
    // The condition of a row in force now, for any table.
    static const QString current;

    struct Layout
    {
        QHash<int, int> acuOfReader;
        QHash<int, QList<int>> readersOfDoor;
        QHash<int, QList<int>> doorsOfZone;
        QHash<int, QSet<int>> doorsOfAcu;
    };
    // A right at a reader in a time profile (0: none).
    struct Right
    {
        int reader = 0;
        int timeProfile = 0;
        // "reader:profile"
        QString entry() const;
    };
    using Rights = QHash<int, QList<Right>>; // acu -> rights there
    struct Privileges
    {
        QHash<int, Rights> ofUser; // user -> acu -> rights
        QHash<int, Rights> ofGroup; // group -> acu -> rights
        QHash<int, QSet<int>> profilesOf; // acu -> time profiles
    };

    // The current controllers' and their current readers' and doors'.
    static Layout readLayout(const QSqlDatabase& db, const QSet<int>& acus);
    static Privileges readPrivileges(const QSqlDatabase& db, const Layout& layout);
    // Users -> their current access group.
    static QHash<int, int> groupsOfUsers(const QSqlDatabase& db);
    // A user's rights per controller: his own and his group's.
    static Rights rightsOf(const Privileges& privileges, int user, const QHash<int, int>& groups);
};

} // namespace sarvik::backend
