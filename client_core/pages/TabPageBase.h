#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/ui/ITabPageBase.h"
#include "sarvik/db/SavedComponent.h"

#include <QList>
#include <QMetaObject>

class QTabWidget;

namespace sarvik::common {
class ITabBase;
}

namespace sarvik::client {

// A page made of tabs: loads the tabs together, puts each in the page's tab
// widget under a title frame, restores the current tab and each tab's saved
// state, saves and reloads the tabs together and takes a tab out only once
// its tasks are done. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT TabPageBase : public PageBase, public sarvik::common::ITabPageBase
{
    Q_OBJECT

public:
    ~TabPageBase() override;

    // ITabPageBase
    void setupTab(sarvik::common::ITabBase* tab) override;
    void tabAdded(sarvik::common::ITabBase* tab) override;
    void removeTab(sarvik::common::ITabBase* tab) override;

    void initialize(const sarvik::db::SavedPage& savedPage) override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    bool save() override;
    void revert() override;
    void discard() override;
    void deinitialize() override;
    bool canLeavePage() override;
    // Saves or discards every tab with an open editor, as the operator
    // chooses for each, then runs the action. False when it will not run.
    bool doAfterSaveOrDiscard(std::function<void()> action) override;
    sarvik::db::SavedPage serializeImpl() override;

    QList<sarvik::common::ITabBase*> getTabs() const;

    static sarvik::db::SavedComponent getTabState(const sarvik::db::SavedPage& savedPage, const QString& name);
    // Replaces the later entry of that name, if any.
    static void setTabState(sarvik::db::SavedPage& savedPage, const sarvik::db::SavedComponent& state,
                            const QString& name);
    static QString idListToString(const QList<int>& ids);
    // A part that is not a number gives 0.
    static QList<int> stringToIdList(const QString& text);

protected:
    TabPageBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                std::shared_ptr<qorb::common::AsyncTaskService> taskService, const QMap<QString, QVariant>& pageArgs);

    // Creates the tabs through the UI factory, which announces each.
    virtual void initTabs(const sarvik::db::SavedPage& savedPage) = 0;
    virtual QTabWidget* getTabWidget() const;
    // Runs just before a tab is taken out.
    virtual void onTabClosing(sarvik::common::ITabBase* tab);

    // Makes the tabs movable and stores their order, as the order function
    // gives it, under the key whenever the operator moves one.
    void setupViewForReorder(QTabWidget* tabWidget, const QString& key, std::function<QString()> orderFunction);

    QList<sarvik::common::ITabBase*> tabs;
    QList<sarvik::common::ITabBase*> tabsAwaitingRemoval;
    QString reorderSettingKey;
    QMetaObject::Connection reorderConnection;
    QTabWidget* reorderTabWidget = nullptr;

private:
    void onTabsLoaded(const sarvik::db::SavedPage& savedPage);
    void restoreTabStates(const sarvik::db::SavedPage& savedPage);
    void addTabValidationRule();
    QTabWidget* requireTabWidget() const;
    void setupCustomTabFrame(int index, sarvik::common::ITabBase* tab);
    void updateTabStyles(int selected);
    void updateTabTitle(sarvik::common::ITabBase* tab);
    void onRemoveRequested(sarvik::common::ITabBase* tab);
    void takeOut(sarvik::common::ITabBase* tab);
    void tabChanged();
    TaskPtr combined(const std::function<TaskPtr(sarvik::common::ITabBase*)>& taskOf,
                     const std::function<bool(sarvik::common::ITabBase*)>& include);
};

} // namespace sarvik::client
