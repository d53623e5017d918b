#include "sarvik/backend/server/private/PostgresTools.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/server/private/PgPassFile.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionData.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <mutex>

namespace sarvik::backend {

using common::APIException;

namespace {

const QString dumpTool = QStringLiteral("pg_dump");
const QString restoreTool = QStringLiteral("pg_restore");
constexpr int versionWaitMs = 10000;

QString quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

int toolMajor(const QString& program)
{
    QProcess process;
    process.start(program, {QStringLiteral("--version")});
    if (!process.waitForFinished(versionWaitMs) || process.exitStatus() != QProcess::NormalExit
        || process.exitCode() != 0)
        return 0;
    return PostgresTools::majorVersionOf(QString::fromLocal8Bit(process.readAllStandardOutput()));
}

std::mutex testFoldersMutex;
std::optional<QStringList> testFolders;

// Folders that may hold both tools, the PATH's first.
QStringList candidateFolders()
{
    {
        std::lock_guard<std::mutex> lock(testFoldersMutex);
        if (testFolders)
            return *testFolders;
    }
    QStringList folders;
    const QString onPath = QStandardPaths::findExecutable(dumpTool);
    if (!onPath.isEmpty())
        folders << QFileInfo(onPath).canonicalPath();
    const QDir versions(QStringLiteral("/usr/lib/postgresql"));
    for (const QString& version : versions.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
        folders << versions.filePath(version + QStringLiteral("/bin"));
    return folders;
}

QString tool(const QString& folder, const QString& name)
{
    return QDir(folder).filePath(name);
}

} // namespace

void PostgresTools::setSearchFoldersForTesting(const std::optional<QStringList>& folders)
{
    std::lock_guard<std::mutex> lock(testFoldersMutex);
    testFolders = folders;
}

int PostgresTools::majorVersionOf(const QString& versionText)
{
    const auto match = QRegularExpression(QStringLiteral("\\(PostgreSQL\\) (\\d+)")).match(versionText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString PostgresTools::folderFor(int serverMajor, QString* reason)
{
    QString best;
    int bestMajor = 0;
    for (const QString& folder : candidateFolders()) {
        if (!QFileInfo(tool(folder, dumpTool)).isExecutable() || !QFileInfo(tool(folder, restoreTool)).isExecutable())
            continue;
        const int major = toolMajor(tool(folder, dumpTool));
        if (major > bestMajor) {
            best = folder;
            bestMajor = major;
        }
    }
    if (best.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("The PostgreSQL client tools (pg_dump, pg_restore) are not installed.");
        return {};
    }
    if (bestMajor < serverMajor) {
        if (reason)
            *reason = QStringLiteral("The PostgreSQL client tools are of version %1; the server runs version %2.")
                          .arg(bestMajor)
                          .arg(serverMajor);
        return {};
    }
    return best;
}

QString PostgresTools::connectionString(const common::DatabaseConnectionData& data)
{
    QStringList parts{QStringLiteral("host=") + quoted(data.path_),
                      QStringLiteral("dbname=") + quoted(data.databaseName_)};
    if (data.port_ > 0)
        parts << QStringLiteral("port=") + QString::number(data.port_);
    if (!data.username_.isEmpty())
        parts << QStringLiteral("user=") + quoted(data.username_);
    return parts.join(QLatin1Char(' '));
}

void PostgresTools::dump(const QString& folder, const common::DatabaseConnectionData& data, const QString& file,
                         const QString& snapshot)
{
    QStringList arguments{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                          QStringLiteral("--file=") + file};
    if (!snapshot.isEmpty())
        arguments << QStringLiteral("--snapshot=") + snapshot;
    run(tool(folder, dumpTool), arguments << QStringLiteral("--dbname=") + connectionString(data), data);
}

QStringList PostgresTools::contents(const QString& folder, const QString& file)
{
    const QString listing = run(tool(folder, restoreTool), {QStringLiteral("--list"), QStringLiteral("--"), file},
                                common::DatabaseConnectionData());
    return listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void PostgresTools::restore(const QString& folder, const common::DatabaseConnectionData& data, const QString& file)
{
    run(tool(folder, restoreTool),
        {QStringLiteral("--no-password"), QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
         QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + connectionString(data), QStringLiteral("--"),
         file},
        data);
}

// The tool's standard output; its own words when it fails.
QString PostgresTools::run(const QString& program, const QStringList& arguments,
                           const common::DatabaseConnectionData& data)
{
    const PgPassFile password(data);
    QProcess process;
    process.setProcessEnvironment(password.environment());
    process.start(program, arguments);
    process.closeWriteChannel();
    const bool finished = process.waitForFinished(-1);
    const QString output = QString::fromLocal8Bit(process.readAllStandardOutput());
    const QString errors = QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    if (finished && process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0)
        return output;
    const QString name = QFileInfo(program).fileName();
    const QString why = errors.isEmpty() ? process.errorString() : errors;
    qCWarning(lcVexaBackend).noquote() << name << "failed:" << why;
    throw APIException(APIException::InvalidOperation, QStringLiteral("%1 failed: %2").arg(name, why));
}

} // namespace sarvik::backend
