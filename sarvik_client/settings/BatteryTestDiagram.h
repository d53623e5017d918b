#pragma once

#include <QLine>
#include <QList>
#include <QVector>
#include <QWidget>

#include <memory>

namespace sarvik::db {
class BatteryTest;
}

namespace sarvik::client {

// The voltage curve of one battery test on a light grid, with the figures
// printed beside it. Hidden while the test has no samples.
class BatteryTestDiagram : public QWidget
{
public:
    BatteryTestDiagram(std::shared_ptr<db::BatteryTest> test, QWidget* parent = nullptr);
    ~BatteryTestDiagram() override;

    void setBatteryTest(std::shared_ptr<db::BatteryTest> test);

    // Millivolts; at least one sample.
    int getFirstVoltage() const;
    int getLastVoltage() const;
    // Amperes.
    double getAverageCurrent() const;
    // Whole minutes from six samples on; below that minus the seconds.
    int getDuration() const;

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void loadSamples();
    QVector<QLine> gridLines() const;
    QVector<QLine> curveLines() const;
    QVector<QLine> frameLines() const;

    std::shared_ptr<db::BatteryTest> batteryTest;
    QList<qint32> voltages; // mV
    QList<qint32> currents; // mA
    int minimumVoltage = 65536;
    int maximumVoltage = 0;
    int scaleMinimum = 0;
    int scaleMaximum = 0;
    int verticalMargin = 0;
    int horizontalMargin = 0;
};

} // namespace sarvik::client
