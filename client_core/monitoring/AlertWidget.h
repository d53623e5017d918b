#pragma once

#include "porvane_client_core_export.h"

#include "openers/EventContextMenu.h"

#include <QColor>
#include <QRect>
#include <QWidget>

#include <memory>

class QPropertyAnimation;

namespace sarvik::client {

namespace core {
class IAlertsManager;
class IMainWindow;
} // namespace core

namespace Ui {
class AlertWidget;
}

// The strip in the main window's top-right corner while alarms are open:
// the first alert's description and the number of the others, on a
// pulsing red. A click shows the cards of all open alerts.
class PORVANE_CLIENT_CORE_EXPORT AlertWidget : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QColor backgroundColor READ backgroundColor WRITE setBackgroundColor)

public:
    // The main window holds the counter: it is its parent too.
    // The cards' event menus run through menuServices.
    AlertWidget(std::shared_ptr<core::IAlertsManager> alertsManager, EventContextMenu::Services menuServices,
                core::IMainWindow* mainWindow, QWidget* parent);
    ~AlertWidget() override;

    void setBackgroundColor(const QColor& color);
    QColor backgroundColor() const;
    // Upper case, cut with an ellipsis 9 pixels short of the title's width.
    void setTitle(const QString& text);
    void setFullSize(bool full);
    void safeDelete();

signals:
    void viewEvents();
    void dismiss();
    void sigShowWidget();

public slots:
    void onMainWindowResized(QRect geometry);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private slots:
    // Not wired to any button: the strip's click already shows the alerts,
    // so these run only when invoked by name. The form is built without
    // connecting by name (client_core/CMakeLists.txt), which would find no
    // button for them and warn.
    void on_btnEvents_clicked();
    void on_btnDismiss_clicked();
    void updateAlerts();

private:
    void keepAtTopRight();

    QColor color;
    Ui::AlertWidget* ui;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    EventContextMenu::Services menuServices;
    core::IMainWindow* mainWindow;
    bool pendingDelete = false;
    QPropertyAnimation* animation = nullptr;
};

} // namespace sarvik::client
