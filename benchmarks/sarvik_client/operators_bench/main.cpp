// The operators page's data against plain baselines: the worktime grid
// (WorktimeGridCase.cpp) and the spreadsheet check (OperatorImportCheckCase.cpp).
// See OperatorsCases.h.
#include "BenchStores.h"
#include "OperatorsCases.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <optional>

// Runs the two cases as QTest slots and keeps their ratios in members, so that main can print them
// after qExec has returned. A case that could not run leaves its member empty and fails its
// QVERIFY.
class OperatorsBench : public QObject
{
    Q_OBJECT

public:
    std::optional<double> grid;
    std::optional<double> importCheck;

private slots:
    void worktimeGrid()
    {
        grid = operators_bench::runWorktimeGridCase();
        QVERIFY(grid);
    }
    void operatorImportCheck()
    {
        importCheck = operators_bench::runOperatorImportCheckCase();
        QVERIFY(importCheck);
    }
};

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    OperatorsBench bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    if (bench.grid)
        std::printf("ratio worktime_grid %.2f\n", *bench.grid);
    if (bench.importCheck)
        std::printf("ratio operator_import_check %.2f\n", *bench.importCheck);
    // Selecting a single slot on the command line leaves the other ratio empty, and the exit code
    // is then 1.
    return failed != 0 || !bench.grid || !bench.importCheck ? 1 : 0;
}

#include "main.moc"
