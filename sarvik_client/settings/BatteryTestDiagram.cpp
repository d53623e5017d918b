/*
 * Draws the voltage curve of a battery test over a light grid and answers questions about its
 * samples. loadSamples() copies the test's data into two lists and works out the voltage range;
 * the getters and the painting read only those copies. Later changes to the test are therefore not
 * seen until setBatteryTest() is called again.
 */
#include "settings/BatteryTestDiagram.h"

#include "sarvik/db/BatteryTest.h"

#include <QLine>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace sarvik::client {

namespace {

// This and the next constant state the same rate, 6 samples of 10 seconds to the minute, and must
// be changed together.
constexpr int samplesPerMinute = 6;
constexpr int secondsPerSample = 10;
constexpr int maximumGridColumns = 20;
constexpr int gridRows = 6;

} // namespace

BatteryTestDiagram::BatteryTestDiagram(std::shared_ptr<db::BatteryTest> test, QWidget* parent)
    : QWidget(parent), batteryTest(std::move(test))
{
    loadSamples();
}

BatteryTestDiagram::~BatteryTestDiagram() = default;

void BatteryTestDiagram::setBatteryTest(std::shared_ptr<db::BatteryTest> test)
{
    batteryTest = std::move(test);
    loadSamples();
}

int BatteryTestDiagram::getFirstVoltage() const
{
    return voltages.value(0);
}

int BatteryTestDiagram::getLastVoltage() const
{
    // On an empty list the index is -1, for which QVector's value() returns 0 where at() would not
    // be allowed.
    return voltages.value(voltages.size() - 1);
}

// Each current is divided by 1000 before averaging: 500 and 1500 give (0.5 + 1.5) / 2 = 1.0. No
// samples give 0.
double BatteryTestDiagram::getAverageCurrent() const
{
    if (currents.isEmpty())
        return 0;
    double sum = 0;
    for (const qint32 current : currents)
        sum += current / 1000.0;
    return sum / currents.size();
}

int BatteryTestDiagram::getDuration() const
{
    const int count = voltages.size();
    // The sign carries the unit. From six samples on, the result is whole minutes, rounded down
    // (15 samples give 2); below that it is seconds, negated (4 samples give -40). Callers must
    // test the sign before showing it.
    return count >= samplesPerMinute ? count / samplesPerMinute : -count * secondsPerSample;
}

QSize BatteryTestDiagram::sizeHint() const
{
    return {400, 40};
}

void BatteryTestDiagram::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(Qt::NoBrush);
    const auto draw = [&painter](const QPen& pen, const QVector<QLine>& lines) {
        painter.setPen(pen);
        for (const QLine& line : lines)
            painter.drawLine(line);
    };
    const QPen black(Qt::black, 1, Qt::SolidLine);
    // The grid goes first so that the curve and the frame are painted over it.
    draw(QPen(QColor(224, 224, 224), 1), gridLines());
    draw(black, curveLines());
    draw(black, frameLines());
}

void BatteryTestDiagram::resizeEvent(QResizeEvent*)
{
    repaint();
}

QVector<QLine> BatteryTestDiagram::gridLines() const
{
    QVector<QLine> lines;
    const double w = width();
    const double h = height();
    // Without samples the one column of a single sample, rather than a division by zero.
    const int columns = std::clamp(int(voltages.size()), 1, maximumGridColumns);
    if (w > 0) {
        const double step = w / columns;
        for (double x = 0.0; x < w; x += step)
            lines << QLine(int(x), 0, int(x), int(h));
    }
    if (h > 0) {
        const double step = h / double(gridRows);
        for (double y = 0.0; y < h; y += step)
            lines << QLine(0, int(y), int(w), int(y));
    }
    return lines;
}

QVector<QLine> BatteryTestDiagram::frameLines() const
{
    const int w = width();
    const int h = height();
    return {QLine(1, 1, w, 1), QLine(1, 1, 1, h), QLine(w, h, w, 1), QLine(w, h, 1, h)};
}

QVector<QLine> BatteryTestDiagram::curveLines() const
{
    QVector<QLine> lines;
    const int count = voltages.size();
    // A curve needs two points, and this also keeps count - 1 below from being zero.
    if (count < 2)
        return lines;
    const double h = height();
    const int usableHeight = height() - 2 * verticalMargin;
    const int usableWidth = width() - 2 * horizontalMargin;
    const double xStep = usableWidth / (count - 1.0);
    // Equal voltages give no scale: they lie on a level line at mid-height.
    const bool level = scaleMaximum == scaleMinimum;
    // With a height of 40 and margins of 9, the usable height is 22. The lowest voltage then lies
    // at y = 31 and the highest at y = 9, since y grows downwards.
    const double yScale = level ? 0.0 : double(usableHeight) / (scaleMaximum - scaleMinimum);
    const auto yOf = [&](qint32 voltage) {
        if (level)
            return int(h / 2.0);
        return int(h - std::round((voltage - scaleMinimum) * yScale) - verticalMargin);
    };
    lines.reserve(count - 1);
    double x = horizontalMargin;
    for (int i = 0; i < count - 1; ++i) {
        const int x1 = int(x);
        const int x2 = int(x1 + xStep);
        lines << QLine(x1, yOf(voltages.at(i)), x2, yOf(voltages.at(i + 1)));
        x += xStep;
    }
    return lines;
}

void BatteryTestDiagram::loadSamples()
{
    voltages.clear();
    currents.clear();
    const auto holder = batteryTest ? batteryTest->getData() : db::ComplexTypeObserverHolder<db::BatteryTestData>();
    // Asked in this order: get() throws on an inactive holder.
    const auto data = holder.isActive() ? holder.get() : nullptr;
    const auto samples = data ? data->getData() : db::ObservedList<db::BatteryTestData_Data>();
    // A null list ends here with both sample lists already empty, so the previous test's curve is
    // not kept.
    if (samples.isNull()) {
        hide();
        return;
    }
    setVisible(!samples.isEmpty());
    for (const auto& sample : samples.toList()) {
        // A missing reading is stored as 0, which keeps the two lists equally long but also pulls
        // the minimum voltage down to 0.
        voltages << sample.getVoltage().value_or(0);
        currents << sample.getCurrent().value_or(0);
    }
    // The limits start crossed, so that readings between them narrow to the real range: 12000 and
    // 12500 end as exactly that pair.
    minimumVoltage = 65536;
    maximumVoltage = 0;
    for (const qint32 voltage : voltages) {
        if (voltage < minimumVoltage)
            minimumVoltage = voltage;
        if (voltage > maximumVoltage)
            maximumVoltage = voltage;
    }
    scaleMinimum = minimumVoltage;
    scaleMaximum = maximumVoltage;
    verticalMargin = 9;
    horizontalMargin = 0;
}

} // namespace sarvik::client
