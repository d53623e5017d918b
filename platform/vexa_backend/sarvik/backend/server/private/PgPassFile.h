#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QTemporaryFile>

namespace sarvik::common {
struct DatabaseConnectionData;
}

namespace sarvik::backend {

// The password of a connection for the PostgreSQL tools, in a password file
// of libpq's format that only its owner may read, removed with the object:
// never in an argument, PGPASSWORD or a log. Without a password the tools
// look in libpq's own password file.
class PgPassFile
{
public:
    explicit PgPassFile(const common::DatabaseConnectionData& data);
    PgPassFile(const PgPassFile&) = delete;
    PgPassFile& operator=(const PgPassFile&) = delete;

    // The system's environment without PGPASSWORD, with PGPASSFILE naming
    // this file when there is a password.
    QProcessEnvironment environment() const;
    // Empty without a password.
    QString path() const;

    // One line for any database of the connection's server and user.
    static QString lineFor(const common::DatabaseConnectionData& data);

private:
    QTemporaryFile _file;
    bool _written = false;
};

} // namespace sarvik::backend
