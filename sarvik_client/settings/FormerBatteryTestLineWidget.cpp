#include "settings/FormerBatteryTestLineWidget.h"

#include "sarvik/db/BatteryTest.h"

namespace sarvik::client {

// Not filled yet.
FormerBatteryTestLineWidget::FormerBatteryTestLineWidget(std::shared_ptr<db::BatteryTest> test, QWidget* parent)
    : QWidget(parent), ui(nullptr), test(std::move(test))
{
}

FormerBatteryTestLineWidget::~FormerBatteryTestLineWidget() = default;

} // namespace sarvik::client
