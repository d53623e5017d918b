#pragma once

#include "vexa_common_export.h"

#include <QString>
#include <QStringList>

namespace sarvik::common {

// The password file that libpq reads by itself: lines of
// "host:port:database:user:password" where ':' and '\' are escaped with '\'.
// Line breaks are written as "\n" and "\r", so that no field can add a line;
// libpq reads those as 'n' and 'r', hence such entries are never meant for it.
class VEXA_COMMON_EXPORT PgPassFile
{
public:
    struct Entry
    {
        QString host;
        QString port;
        QString database;
        QString user;
        QString password;
    };

    explicit PgPassFile(const QString& path);

    // PGPASSFILE when set, otherwise ~/.pgpass.
    static QString defaultPath();

    // Replaces the line for the same host, port, database and user, or adds
    // one ahead of the other entries (libpq takes the first match). Other
    // lines stay as they are; the file ends up readable by its owner only.
    // False, with the file untouched, when it cannot be read or written.
    bool store(const Entry& entry) const;
    // The password of the first line for exactly the entry's host, port,
    // database and user (no wildcard matches); empty when there is none.
    QString password(const Entry& key) const;
    // Removes the lines for exactly that host, port, database and user; other
    // lines stay as they are. True when none is left.
    bool remove(const Entry& key) const;

    static QString escape(const QString& field);
    // The unescaped fields of one line.
    static QStringList splitLine(const QString& line);

private:
    // The file's lines; false when it exists but cannot be read and written.
    bool readLines(QStringList& lines) const;
    bool writeLines(const QStringList& lines) const;

    QString path;
};

} // namespace sarvik::common
