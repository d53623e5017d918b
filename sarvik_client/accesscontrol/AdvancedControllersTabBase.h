#pragma once

#include "pages/TabBase.h"

#include "sarvik/common/ui/IAdvancedControllersTabBase.h"

#include <memory>

namespace sarvik::common {
class IAdvancedControlAPIService;
class IEntitySignalService;
} // namespace sarvik::common

namespace sarvik::client {

class DetailViewBase;
class MasterDetailView;
class PlaceholderTutorial;

namespace core {
class ReloadOnChange;
class EntityModel;
} // namespace core

namespace Ui {
class AdvancedControllersTabBase;
}

// The controllers tab of an advanced door-function page: the current
// controllers of the working store as a tree beside the subclass's detail
// view, which edits the selected controller's configuration; a hint instead
// while there is none. The controller cannot change while the view edits, and
// a change told meanwhile reloads the tab only once the edit has ended, so
// that a notice never throws the open edit away.
class AdvancedControllersTabBase : public TabBase, public virtual common::IAdvancedControllersTabBase
{
    Q_OBJECT
    Q_INTERFACES(sarvik::common::IAdvancedControllersTabBase)

public:
    ~AdvancedControllersTabBase() override;

    void initUi() override;
    bool isEditing() const override;

protected:
    AdvancedControllersTabBase(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
                               std::shared_ptr<common::IEntitySignalService> entitySignalService,
                               common::ITabPageBase* tabPage);

    // Refills the tree with the current controllers, sorted by the first
    // column; an override calls it first and then adds child rows.
    virtual void loadControllers();
    // The subclass's view, a child of the tab, its signals connected.
    virtual DetailViewBase* createDetailView() = 0;
    // Needs the model and the detail view.
    virtual MasterDetailView* createMasterDetailView();

    // The controller the detail view shows again after a reload; selects
    // nothing when it is gone.
    void selectController(int acuId);

    std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    MasterDetailView* masterDetailView = nullptr;
    DetailViewBase* detailView = nullptr;
    core::EntityModel* controllerModel = nullptr;
    PlaceholderTutorial* placeholder = nullptr;
    // What the subclass follows, declared in its constructor; its loadData reads through listenThenRead and its
    // reloadData tells running().
    core::ReloadOnChange& reloads() const;

private:
    void onMasterSelected(const QModelIndex& index);
    void onEditingFinished();

    Ui::AdvancedControllersTabBase* ui;
};

} // namespace sarvik::client
