// The datasheets against plain baselines: the door datasheet's load
// (DoorDatasheetLoadCase.cpp) and the battery-test curve
// (BatteryPaintCase.cpp). See DatasheetCases.h.
#include "BenchStores.h"
#include "DatasheetCases.h"

#include <QApplication>
#include <QtTest>

#include <cstdio>
#include <optional>

class DatasheetBench : public QObject
{
    Q_OBJECT

public:
    std::optional<double> doorLoad;
    std::optional<double> batteryPaint;

private slots:
    void doorDatasheetLoad()
    {
        doorLoad = datasheet_bench::runDoorDatasheetLoadCase();
        QVERIFY(doorLoad);
    }
    void batteryPaint_()
    {
        batteryPaint = datasheet_bench::runBatteryPaintCase();
        QVERIFY(batteryPaint);
    }
};

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    DatasheetBench bench;
    const int failed = QTest::qExec(&bench, argc, argv);
    // The door case prints its own ratio lines, with its rounds.
    if (bench.batteryPaint)
        std::printf("ratio battery_paint %.2f\n", *bench.batteryPaint);
    return failed != 0 || !bench.doorLoad || !bench.batteryPaint ? 1 : 0;
}

#include "main.moc"
