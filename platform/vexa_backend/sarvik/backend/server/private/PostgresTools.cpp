/*
 * Finds an installed pair of pg_dump and pg_restore and runs them to dump, list and restore
 * archives. folderFor comes first, as its result is the folder the other operations take. These
 * build an argument list and pass it to run, which adds the password file's environment and turns
 * a failed process into an exception. The one thing kept between calls is the tests' list of
 * search folders, behind a mutex.
 */
#include "sarvik/backend/server/private/PostgresTools.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/server/private/ChildProcesses.h"
#include "sarvik/backend/server/private/PgPassFile.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DatabaseConnectionData.h"

#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

#include <mutex>

namespace sarvik::backend {

using common::APIException;

namespace {

const QString dumpTool = QStringLiteral("pg_dump");
const QString restoreTool = QStringLiteral("pg_restore");
constexpr int versionWaitMs = 10000;

// Quotes a value for a libpq connection string, so that spaces or an empty value do not break it
// up. Backslashes are doubled before the quotes get theirs: it's becomes 'it\'s'.
QString quoted(QString value)
{
    value.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    value.replace(QLatin1Char('\''), QStringLiteral("\\'"));
    return QLatin1Char('\'') + value + QLatin1Char('\'');
}

// A tool that cannot be run also gives 0, and folderFor never picks it, since it asks for more
// than 0.
int toolMajor(ChildProcesses& processes, const QString& program)
{
    const ChildProcesses::Run run =
        processes.run(program, {QStringLiteral("--version")}, QProcessEnvironment::systemEnvironment(), versionWaitMs);
    return run.succeeded ? PostgresTools::majorVersionOf(run.output) : 0;
}

// Guards testFolders. candidateFolders copies the list out under the lock, so the version probes
// run without holding it.
std::mutex testFoldersMutex;
std::optional<QStringList> testFolders;

// Folders that may hold both tools, the PATH's first.
QStringList candidateFolders()
{
    {
        std::lock_guard<std::mutex> lock(testFoldersMutex);
        // A list that is set but empty counts too: the tools then appear not to be installed.
        if (testFolders)
            return *testFolders;
    }
    QStringList folders;
    const QString onPath = QStandardPaths::findExecutable(dumpTool);
    // Symbolic links are resolved, so this is the folder of the real program; folderFor passes
    // over it when pg_restore is not beside it.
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
    // Only the digits up to the first other character count: 9.6 gives 9 and 16beta1 gives 16.
    const auto match = QRegularExpression(QStringLiteral("\\(PostgreSQL\\) (\\d+)")).match(versionText);
    return match.hasMatch() ? match.captured(1).toInt() : 0;
}

QString PostgresTools::folderFor(ChildProcesses& processes, int serverMajor, QString* reason)
{
    QString best;
    int bestMajor = 0;
    for (const QString& folder : candidateFolders()) {
        if (!QFileInfo(tool(folder, dumpTool)).isExecutable() || !QFileInfo(tool(folder, restoreTool)).isExecutable())
            continue;
        // Only pg_dump is asked; pg_restore from the same folder is taken to be of the same
        // version.
        const int major = toolMajor(processes, tool(folder, dumpTool));
        // Strictly greater, so the earlier folder wins a tie, and the PATH's comes first. With 14
        // on the PATH and 14 and 16 under /usr/lib/postgresql, 16 is taken.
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
    // pg_dump refuses a server newer than itself. Tools of version 15 end here for a server of
    // version 16; tools of version 16 serve a server of version 15.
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
    // Without a port or user the part is left out, and libpq falls back on its own defaults.
    if (data.port_ > 0)
        parts << QStringLiteral("port=") + QString::number(data.port_);
    if (!data.username_.isEmpty())
        parts << QStringLiteral("user=") + quoted(data.username_);
    return parts.join(QLatin1Char(' '));
}

void PostgresTools::dump(ChildProcesses& processes, const QString& folder, const common::DatabaseConnectionData& data,
                         const QString& file, const QString& snapshot)
{
    QStringList arguments{QStringLiteral("--format=custom"), QStringLiteral("--no-password"),
                          QStringLiteral("--file=") + file};
    // The session that exported the snapshot must still have its transaction open when pg_dump
    // takes it up.
    if (!snapshot.isEmpty())
        arguments << QStringLiteral("--snapshot=") + snapshot;
    run(processes, tool(folder, dumpTool), arguments << QStringLiteral("--dbname=") + connectionString(data), data);
}

QStringList PostgresTools::contents(ChildProcesses& processes, const QString& folder, const QString& file)
{
    // Listing reads the file alone and contacts no server, hence the blank connection. The -- ends
    // the options, so a file name that starts with a dash stays a file name.
    const QString listing =
        run(processes, tool(folder, restoreTool), {QStringLiteral("--list"), QStringLiteral("--"), file},
            common::DatabaseConnectionData());
    return listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void PostgresTools::restore(ChildProcesses& processes, const QString& folder,
                            const common::DatabaseConnectionData& data, const QString& file)
{
    // In a single transaction a failed restore leaves none of its objects behind. --no-owner keeps
    // pg_restore from assigning objects to roles this server may not have, and --no-password makes
    // it fail instead of waiting at a prompt.
    run(processes, tool(folder, restoreTool),
        {QStringLiteral("--no-password"), QStringLiteral("--exit-on-error"), QStringLiteral("--single-transaction"),
         QStringLiteral("--no-owner"), QStringLiteral("--dbname=") + connectionString(data), QStringLiteral("--"),
         file},
        data);
}

// The tool's standard output; its own words when it fails.
QString PostgresTools::run(ChildProcesses& processes, const QString& program, const QStringList& arguments,
                           const common::DatabaseConnectionData& data)
{
    // Lives until the process has ended, as the tool reads the file by the path in its
    // environment.
    const PgPassFile password(data);
    const ChildProcesses::Run run = processes.run(program, arguments, password.environment());
    if (run.succeeded)
        return run.output;
    const QString name = QFileInfo(program).fileName();
    qCWarning(lcVexaBackend).noquote() << name << "failed:" << run.errors;
    // Both texts go in through one arg call, so a %1 within the tool's own words is not taken for
    // a placeholder.
    throw APIException(APIException::InvalidOperation, QStringLiteral("%1 failed: %2").arg(name, run.errors));
}

} // namespace sarvik::backend
