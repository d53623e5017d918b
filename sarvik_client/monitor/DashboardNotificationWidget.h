#pragma once

#include "helpers/DashboardShortcut.h"

#include <QWidget>

#include <memory>

namespace sarvik::client {

namespace core {
class IMainWindow;
}

namespace Ui {
class DashboardNotificationWidget;
}

// One row of the dashboard's notification or shortcut list: a title, a
// description and a button that opens the row's page, as does a left click
// anywhere on it. A deletable (shortcut) row also offers its removal, asked
// first. Its height fits its texts; its accessible name and description
// are its title and description.
class DashboardNotificationWidget : public QWidget
{
    Q_OBJECT

public:
    DashboardNotificationWidget(std::shared_ptr<core::IMainWindow> mainWindow, const DashboardShortcut& shortcut,
                                bool deletable, QWidget* parent);
    ~DashboardNotificationWidget() override;

    const DashboardShortcut& shortcut() const { return _shortcut; }

Q_SIGNALS:
    // The operator confirmed the removal.
    void deleteClicked();

public Q_SLOTS:
    void onJumpClicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void confirmDelete();
    int fittingHeight(bool deletable) const;

    std::shared_ptr<core::IMainWindow> mainWindow;
    DashboardShortcut _shortcut;
    Ui::DashboardNotificationWidget* ui;
};

} // namespace sarvik::client
