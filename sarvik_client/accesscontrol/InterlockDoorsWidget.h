#pragma once

#include <QWidget>

#include <memory>

namespace sarvik::db {
class Door;
}

namespace sarvik::client {

namespace core {
class IAlertsManager;
}

namespace Ui {
class InterlockDoorsWidget;
}

// One door of the interlock area dialog: its icon, its name and whether it
// belongs to the area; checked when the door is in an area already.
class InterlockDoorsWidget : public QWidget
{
    Q_OBJECT

public:
    InterlockDoorsWidget(const std::shared_ptr<db::Door>& door, const std::shared_ptr<core::IAlertsManager>& alerts,
                         QWidget* parent);
    ~InterlockDoorsWidget() override;

    bool isChecked() const;

private:
    Ui::InterlockDoorsWidget* ui;
};

} // namespace sarvik::client
