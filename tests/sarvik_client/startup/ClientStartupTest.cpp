#include <QProcess>
#include <QTest>

// The program as a user starts it: it must come up, build its container and
// leave cleanly.
class ClientStartupTest : public QObject
{
    Q_OBJECT

private slots:
    void startsAndExitsCleanly()
    {
        QProcess process;
        process.start(QStringLiteral(PORVANE_CLIENT_PATH), QStringList());
        QVERIFY(process.waitForFinished(30000));
        const QString output = QString::fromLocal8Bit(process.readAllStandardError());
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QVERIFY2(process.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("container built")), qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("backend connected")), qPrintable(output));
    }
};

QTEST_GUILESS_MAIN(ClientStartupTest)
#include "ClientStartupTest.moc"
