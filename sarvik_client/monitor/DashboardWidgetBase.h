#pragma once

#include "monitor/DashboardTileServices.h"

#include "qorb/common/TaskManager.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QWidget>

#include <memory>
#include <utility>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client {

namespace Ui {
class DashboardWidgetBase;
}

// A dashboard tile: its frame (title, remove and size buttons), the
// collapsed and expanded views, the first load under a spinner and the
// reloads. The tiles supply the content and the data requests.
class DashboardWidgetBase : public QWidget, public qorb::common::TaskManager<qorb::common::CancellableOnly>
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using RequiredPrivilege = std::pair<common::Privilege, db::AdminPrivilegeAccessLevel>;

    DashboardWidgetBase(const DashboardTileServices& services, bool expanded, QWidget* parent);
    ~DashboardWidgetBase() override;

    void initialLoad();
    bool isInitialized() const { return initializedFlag; }
    bool isExpanded() const { return expandedFlag; }

    virtual int expandedRowCount() = 0;
    virtual QWidget* contentWidget() = 0;
    virtual TaskPtr loadCollapsedData() = 0;
    virtual TaskPtr loadExpandedData() = 0;
    virtual void setupContent(QWidget* content) = 0;
    virtual QString title() = 0;
    virtual void beforeResize() = 0;
    virtual void afterResize() = 0;
    virtual int widgetType() = 0;
    virtual RequiredPrivilege requiredPrivilege() = 0;
    virtual void showCollapsedData() = 0;
    virtual void showExpandedData() = 0;
    virtual void showExpandedView() = 0;
    virtual void showCollapsedView() = 0;

signals:
    void startDragging();
    void expand();
    void collapse();
    void remove();
    void initialized();
    void clicked();

public slots:
    void reload();
    void toggleExpand();

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    TaskPtr currentViewData();
    void showCurrentViewData();
    void buildFrame();
    void showLoadError();
    void runManagedTask(const TaskPtr& task);

    bool initializedFlag = false;
    Ui::DashboardWidgetBase* ui = nullptr;
    bool expandedFlag;
};

} // namespace sarvik::client
