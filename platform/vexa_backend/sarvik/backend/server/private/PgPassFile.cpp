/*
 * Writes one entry in the format of libpq's password file into a temporary file and points child
 * processes to it through PGPASSFILE. The constructor returns with the entry flushed, returns
 * early without a file for an empty password, or throws; _written tells the first two apart for
 * environment() and path(). The object has to outlive the process that got its environment,
 * because the file goes with it.
 */
#include "sarvik/backend/server/private/PgPassFile.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionData.h"

#include <QDir>

namespace sarvik::backend {

namespace {

// libpq's password file escapes ':' and '\' in every field.
QString escaped(QString field)
{
    // Backslashes go first: done second, this would also double the one that escapes a colon.
    // a:b\c becomes a\:b\\c.
    field.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    field.replace(QLatin1Char(':'), QStringLiteral("\\:"));
    return field;
}

} // namespace

QString PgPassFile::lineFor(const common::DatabaseConnectionData& data)
{
    const QString port = data.port_ > 0 ? QString::number(data.port_) : QStringLiteral("*");
    // libpq fixes the order: host, port, database, user, password. Host db, port 5432, user ann
    // and password p:w give db:5432:*:ann:p\:w.
    return QStringList{escaped(data.path_), port, QStringLiteral("*"), escaped(data.username_), escaped(data.password_)}
               .join(QLatin1Char(':'))
        + QLatin1Char('\n');
}

PgPassFile::PgPassFile(const common::DatabaseConnectionData& data)
    : _file(QDir::tempPath() + QStringLiteral("/vexa-pgpass-XXXXXX"))
{
    if (data.password_.isEmpty())
        return;
    // A line break would end the entry early and start another.
    if (data.password_.contains(QLatin1Char('\n')) || data.password_.contains(QLatin1Char('\r')))
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The database password cannot be handed to the PostgreSQL tools."));
    // QTemporaryFile creates the file for its owner only; the permissions say so again.
    if (!_file.open() || !_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner))
        throw common::APIException(common::APIException::InvalidOperation,
                                   QStringLiteral("No password file could be made for the PostgreSQL tools."));
    const QByteArray line = lineFor(data).toUtf8();
    // Another process opens the file by name, so the entry must have left Qt's buffer before the
    // constructor returns.
    if (_file.write(line) != line.size() || !_file.flush())
        throw common::APIException(common::APIException::InvalidOperation,
                                   QStringLiteral("No password file could be made for the PostgreSQL tools."));
    _written = true;
}

QProcessEnvironment PgPassFile::environment() const
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // libpq prefers PGPASSWORD to a password file: an inherited one would override the entry
    // written here.
    environment.remove(QStringLiteral("PGPASSWORD"));
    if (_written)
        environment.insert(QStringLiteral("PGPASSFILE"), _file.fileName());
    return environment;
}

QString PgPassFile::path() const
{
    return _written ? _file.fileName() : QString();
}

} // namespace sarvik::backend
