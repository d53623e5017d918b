#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

// A PostgreSQL server of one test alone (scripts/pgserver.sh), which the
// variables of the store's tests name while it runs: the test may stop it.
class OwnServer
{
public:
    ~OwnServer();
    // Empty once it runs, else why not.
    QString start();
    // Stopped as for a restart, every session ended; started again on its port.
    bool pause() { return script(QStringLiteral("pause")); }
    bool resume() { return script(QStringLiteral("resume")); }
    bool isStarted() const { return _started; }

private:
    bool script(const QString& command, QByteArray* out = nullptr);

    QTemporaryDir _dir;
    bool _started = false;
};
