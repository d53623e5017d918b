// The settings tools against their plain baselines: a database backup
// (SqliteBackupCase.cpp) and a password sent to every device
// (DeviceBroadcastCase.cpp). See SettingsToolsCases.h.
#include "BenchStores.h"
#include "SettingsToolsCases.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <optional>

// Each slot stores its ratio before verifying it, so main() can print whatever was measured once
// the tests have run.
class SettingsToolsBench : public QObject
{
    Q_OBJECT

public:
    std::optional<double> backup;
    std::optional<double> broadcast;

private slots:
    void sqliteBackup()
    {
        backup = settings_tools_bench::runSqliteBackupCase();
        QVERIFY(backup);
    }
    void deviceBroadcast()
    {
        broadcast = settings_tools_bench::runDeviceBroadcastCase();
        QVERIFY(broadcast);
    }
};

int main(int argc, char** argv)
{
    // Comes before QApplication, whose constructor already reads environment variables such as
    // QT_QPA_PLATFORM.
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    SettingsToolsBench bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    if (bench.backup)
        std::printf("ratio sqlite_backup %.2f\n", *bench.backup);
    if (bench.broadcast)
        std::printf("ratio device_broadcast %.2f\n", *bench.broadcast);
    // A ratio that is absent counts as failure too, so running one slot by name ends with 1 even
    // when it passes.
    return failed != 0 || !bench.backup || !bench.broadcast ? 1 : 0;
}

#include "main.moc"
