#pragma once

#include "sarvik/common/dto/DatabaseNode.h"

#include "vexa_common_export.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class QSettings;

namespace sarvik::common {

// The saved database connections, newest first, in the settings array
// "DatabaseConnections". An entry is identified by its kind and name.
// Passwords never go to the settings: SecretStore keeps them under their
// target. Main thread only.
class VEXA_COMMON_EXPORT DatabaseHelper
{
public:
    // The program's settings; the application sets it at start. When it is
    // empty, a default QSettings of the application is made on first use.
    static std::shared_ptr<QSettings> settings;

    // The saved entries with their passwords where SecretStore has them; with
    // nothing saved, the default "Local database".
    static QList<DatabaseNode> getRecentDatabaseConnections();
    // The chosen entry, if one is saved as chosen.
    static std::optional<DatabaseNode> getCurrentDatabaseConnection();
    // Adds the entry, or replaces the saved one of the same kind and name, at
    // the front, as the only chosen one. An empty password keeps the one
    // stored for the same target, and that of the replaced entry when only
    // its port or database changed (SecretStore::isSameAccount); another
    // server or user gets none.
    static void persistDatabaseConnection(DatabaseNode node);
    // Replacing or deleting an entry forgets the password of a target that no
    // saved entry opens any more, its line of libpq's password file included.
    static void deleteDatabaseConnection(const DatabaseNode& node);
    // The entry this process opens instead of the saved choice, which stays
    // for the next start: listed first and chosen, saved nowhere. Choosing it
    // again keeps it so; choosing or deleting another entry, or an empty
    // node, ends it.
    static void openForThisRun(std::optional<DatabaseNode> node);

    // Adds the entry behind the chosen one, leaving the choice as it is; a
    // name its kind already has gets a number, so that no entry is replaced.
    // Returns the entry as saved.
    static DatabaseNode addDatabaseConnection(DatabaseNode node);

    // Why a database file may not live at the path, if it may not: it is
    // empty, a folder, in the program's folder or below it, or the nearest
    // folder of it that exists cannot take a new file (the folder and the
    // system's errno say why: not a folder, no permission, read-only).
    struct PathCheck
    {
        enum Problem { None, Empty, Folder, InProgramFolder, FolderNotWritable };
        Problem problem = None;
        QString folder;
        int error = 0;
    };
    static PathCheck checkPath(const QString& path);
    // checkPath finds no problem.
    static bool isPathCorrect(const QString& path);

    // <GenericDataLocation>/Quessel Solutions/Vexa/database/vexa.sqlite
    static QString defaultDatabasePath();
    static DatabaseNode defaultDatabaseConnection();

private:
    static QList<DatabaseNode> readSaved();
    static void writeSaved(const QList<DatabaseNode>& nodes);
};

} // namespace sarvik::common
