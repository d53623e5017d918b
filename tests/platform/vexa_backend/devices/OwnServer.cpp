/*
 * Runs pgserver.sh through bash to start a PostgreSQL server in a temporary folder, and copies the
 * variables the script prints into this process's environment. start must therefore run before
 * anything reads those variables. The destructor stops the server only if start succeeded.
 */
#include "OwnServer.h"

#include <QDebug>
#include <QFile>
#include <QProcess>

OwnServer::~OwnServer()
{
    if (_started)
        script(QStringLiteral("stop"));
}

QString OwnServer::start()
{
    QByteArray exports;
    // Run as root, the script hands the server's folder to the postgres user, who must reach it.
    const auto reachable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup
        | QFile::ReadOther | QFile::ExeOther;
    if (!_dir.isValid() || !QFile::setPermissions(_dir.path(), reachable) || !script(QStringLiteral("start"), &exports))
        return QStringLiteral("the test's own server did not start");
    _started = true;
    for (const QByteArray& line : exports.split('\n')) {
        // Cuts after the first space and splits at the first equals sign: "export A=b=c" sets A to
        // "b=c". Lines of another form are skipped.
        const QByteArray assignment = line.mid(line.indexOf(' ') + 1);
        if (line.startsWith("export ") && assignment.contains('='))
            qputenv(assignment.left(assignment.indexOf('=')).constData(), assignment.mid(assignment.indexOf('=') + 1));
    }
    return {};
}

bool OwnServer::script(const QString& command, QByteArray* out)
{
    QProcess process;
    process.start(QStringLiteral("bash"),
                  {QStringLiteral(PGSERVER_SCRIPT), command, _dir.filePath(QStringLiteral("server"))});
    // A script that hangs, crashes or returns a nonzero code counts as failed.
    if (!process.waitForFinished(120000) || process.exitStatus() != QProcess::NormalExit || process.exitCode()) {
        qWarning() << "pgserver.sh" << command << process.readAllStandardError();
        return false;
    }
    if (out)
        *out = process.readAllStandardOutput();
    return true;
}
