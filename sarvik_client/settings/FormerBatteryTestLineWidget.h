#pragma once

#include <QWidget>

#include <memory>

namespace sarvik::db {
class BatteryTest;
}

namespace sarvik::client {

namespace Ui {
class FormerBatteryTestLineWidget;
}

// An earlier battery test on one line: when, and its result.
class FormerBatteryTestLineWidget : public QWidget
{
public:
    FormerBatteryTestLineWidget(std::shared_ptr<db::BatteryTest> test, QWidget* parent = nullptr);
    ~FormerBatteryTestLineWidget() override;

private:
    Ui::FormerBatteryTestLineWidget* ui;
    std::shared_ptr<db::BatteryTest> test;
};

} // namespace sarvik::client
