#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/TaskManager.h"

#include <QColor>
#include <QPointer>
#include <QWidget>

#include <memory>

class QTimer;

namespace sarvik::common {
class IDockableWidgetBase;
}

namespace sarvik::client {

namespace core {
class IAlertsManager;
}

namespace Ui {
class PageContainerWidget;
}

// The window of an undocked panel (made by UIFactory::createUndockedWidget):
// a header with the logo, the title and an optional clock, the panel, and an
// Ok/Cancel row when the panel wants one. The header is red while alarms are
// open, so an operator working in a separate window still sees them. The
// window is the root task manager of the panel's tasks and does not close
// while one of them runs. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT PageContainerWidget
    : public QWidget,
      public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledRoot>
{
    Q_OBJECT
    Q_PROPERTY(QColor headerColor READ headerColor WRITE setHeaderColor)

public:
    // The task service runs the panel's tasks; the alerts manager colours the header.
    PageContainerWidget(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<core::IAlertsManager> alertsManager, QWidget* parent = nullptr,
                        const QString& title = QString());
    ~PageContainerWidget() override;

    // Hosts the panel; the window shows itself once the panel has loaded.
    void setPage(sarvik::common::IDockableWidgetBase* page);
    // Null before setPage and after the panel is gone.
    sarvik::common::IDockableWidgetBase* page() const;
    void setPageTitle(const QString& title);
    // Shows the local date and time in the header, updated every second.
    void setDateLabelEnabled();
    // Hands the window to the panel again.
    void setContainerToContent();

    QColor headerColor() const;
    // Colours the logo's outer frame; the colour animation drives it.
    void setHeaderColor(const QColor& color);

protected:
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void onAlertsChanged();
    void onOkClicked();
    // Closes now, or as soon as no task of the panel is pending.
    void closeWhenIdle();
    void closeIfIdle();
    void showDateTime();
    void onPageInitialized();

    std::unique_ptr<Ui::PageContainerWidget> ui;
    sarvik::common::IDockableWidgetBase* hosted = nullptr;
    // Guards hosted: the panel's widget may be deleted before the window.
    QPointer<QWidget> hostedWidget;
    std::shared_ptr<core::IAlertsManager> alertsManager;
    // Invalid until the first alarm change or an open alarm at construction.
    QColor color;
    QTimer* clock;
};

} // namespace sarvik::client
