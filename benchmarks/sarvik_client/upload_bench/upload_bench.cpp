// The upload service against hand-written SQL on large stores; each case
// prints its figures and this its ratio.
#include "PendingCase.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <optional>

class UploadBench : public QObject
{
    Q_OBJECT

public:
    std::optional<double> pending;

private slots:
    void pendingChanges()
    {
        pending = upload_bench::runPendingCase();
        QVERIFY(pending);
    }
};

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_LOGGING_RULES", "*.debug=false");
    if (qEnvironmentVariableIsEmpty("QTEST_FUNCTION_TIMEOUT"))
        qputenv("QTEST_FUNCTION_TIMEOUT", "3600000");
    QApplication app(argc, argv);
    UploadBench bench;
    if (QTest::qExec(&bench, argc, argv) != 0 || !bench.pending)
        return 1;
    std::printf("ratio upload_pending %.2f\n", *bench.pending);
    return 0;
}

#include "upload_bench.moc"
