#include "settings/BatteryTestDiagram.h"

#include "sarvik/db/BatteryTest.h"

namespace sarvik::client {

// Not drawn yet.
BatteryTestDiagram::BatteryTestDiagram(std::shared_ptr<db::BatteryTest> test, QWidget* parent)
    : QWidget(parent), batteryTest(std::move(test))
{
}

BatteryTestDiagram::~BatteryTestDiagram() = default;

void BatteryTestDiagram::setBatteryTest(std::shared_ptr<db::BatteryTest> test)
{
    batteryTest = std::move(test);
}

int BatteryTestDiagram::getFirstVoltage() const
{
    return 0;
}

int BatteryTestDiagram::getLastVoltage() const
{
    return 0;
}

double BatteryTestDiagram::getAverageCurrent() const
{
    return 0;
}

int BatteryTestDiagram::getDuration() const
{
    return 0;
}

QSize BatteryTestDiagram::sizeHint() const
{
    return {400, 40};
}

void BatteryTestDiagram::paintEvent(QPaintEvent*) {}

void BatteryTestDiagram::resizeEvent(QResizeEvent*) {}

void BatteryTestDiagram::loadSamples() {}

} // namespace sarvik::client
