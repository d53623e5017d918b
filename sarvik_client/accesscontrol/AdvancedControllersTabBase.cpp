/*
 * Shows controllers in a tree beside a detail view and keeps the two in step through selection,
 * editing and reloads. loadControllers has to run before initUi, which builds the views on the
 * filled model and connects them. While the detail view edits, the tree is disabled and isEditing
 * holds reloads back; the end of the edit releases both.
 */
#include "accesscontrol/AdvancedControllersTabBase.h"
#include "ui/ReloadOnChange.h"

#include "ui_AdvancedControllersTabBase.h"

#include "entitymanager/EntityManager.h"
#include "masterdetail/DetailViewBase.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "widgets/PlaceholderTutorial.h"

#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/db/ACU.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <utility>

namespace sarvik::client {

AdvancedControllersTabBase::AdvancedControllersTabBase(
    std::shared_ptr<core::SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
    std::shared_ptr<common::IEntitySignalService> entitySignalService, common::ITabPageBase* tabPage)
    : TabBase(std::move(bundle), std::move(taskService), tabPage),
      advancedControlService(std::move(advancedControlService)), entitySignalService(std::move(entitySignalService)),
      ui(new Ui::AdvancedControllersTabBase)
{
    // Checked through this->, because the parameters of the same names have been moved from.
    Q_ASSERT(this->advancedControlService && this->entitySignalService);
    lifecycle.reloadOnChange(*this->entitySignalService, [this] { revert(); }).setDelay(0).setEditing([this] {
        return isEditing();
    });
}

core::ReloadOnChange& AdvancedControllersTabBase::reloads() const
{
    // Relies on the reloadOnChange call in the constructor.
    return *lifecycle.reloads();
}

AdvancedControllersTabBase::~AdvancedControllersTabBase()
{
    delete ui;
}

bool AdvancedControllersTabBase::isEditing() const
{
    // The detail view is null until initUi, and a tab without one counts as not editing.
    return detailView && detailView->isEditing();
}

void AdvancedControllersTabBase::loadControllers()
{
    // A reload empties the model instead of replacing it, because the master view was built on
    // this very object and keeps showing it.
    if (controllerModel)
        controllerModel->clearEntities(QModelIndex());
    else
        controllerModel = new core::EntityModel(entityManager, this);
    // Controllers without an end of validity are the current ones.
    const common::SubjectPredicate<db::ACU> current(common::Predicate::IsNull, db::ACU::HistoricValidTo, QVariant());
    controllerModel->addEntities(entityManager->getMany<db::ACU>(current, common::EntityQueryMethod::Current));
    controllerModel->sort(0, Qt::AscendingOrder);
    // Null on the first load, which runs before initUi creates it.
    if (placeholder)
        placeholder->notifyDataChanged();
}

MasterDetailView* AdvancedControllersTabBase::createMasterDetailView()
{
    Q_ASSERT(controllerModel && detailView);
    return new MasterDetailView(controllerModel, detailView, MasterDetailView::Left, MasterDetailView::Tree);
}

void AdvancedControllersTabBase::initUi()
{
    Q_ASSERT_X(controllerModel, "AdvancedControllersTabBase::initUi", "the first load lists the controllers");
    ui->setupUi(this);
    // The detail view comes first, since createMasterDetailView asserts that it and the model
    // exist.
    detailView = createDetailView();
    masterDetailView = createMasterDetailView();
    masterDetailView->setMasterHeader(tr("Controllers"));
    ui->contentLayout->addWidget(masterDetailView);
    if (controllerModel->rowCount(QModelIndex()) > 0) {
        const QModelIndex first = controllerModel->index(0, 0, QModelIndex());
        masterDetailView->getMastersView()->selectionModel()->select(first, QItemSelectionModel::Select);
        // Set by hand, because masterSelected is connected only further down and this first
        // selection would not reach onMasterSelected.
        detailView->setMaster(controllerModel->getEntity(first));
    }
    connect(masterDetailView, &MasterDetailView::masterSelected, this, &AdvancedControllersTabBase::onMasterSelected);
    connect(detailView, &DetailViewBase::editingStarted, this,
            [this] { masterDetailView->getMastersView()->setEnabled(false); });
    connect(detailView, &DetailViewBase::editingFinished, this, &AdvancedControllersTabBase::onEditingFinished);
    // The condition is a callback, so each notifyDataChanged can judge the row count anew after a
    // reload.
    placeholder = new PlaceholderTutorial(
        this, tr("No controllers available.<br/>Please add controllers before setting up advanced features!"),
        QString(), masterDetailView, [this] { return controllerModel->rowCount(QModelIndex()) < 1; }, true);
    ui->contentLayout->addWidget(placeholder);
    placeholder->notifyDataChanged();
}

void AdvancedControllersTabBase::onMasterSelected(const QModelIndex& index)
{
    // A child row does not stand for a controller of its own, so the selection moves to its
    // parent; only a top-level row goes straight to the detail view.
    const QModelIndex parent = controllerModel->parent(index);
    if (parent.isValid())
        masterDetailView->selectMaster(controllerModel->getEntity(parent));
    else
        detailView->setMaster(controllerModel->getEntity(index));
}

void AdvancedControllersTabBase::onEditingFinished()
{
    // The tree is enabled again first, since editingEnded may start the reload that was held back
    // during the edit.
    masterDetailView->getMastersView()->setEnabled(true);
    reloads().editingEnded();
}

void AdvancedControllersTabBase::selectController(int acuId)
{
    // Id 0 means that there is no controller to restore, and before initUi there is no view to
    // select in.
    if (acuId == 0 || !masterDetailView)
        return;
    if (const auto acu = entityManager->getById<db::ACU>(acuId, common::EntityQueryMethod::Current))
        masterDetailView->selectMaster(acu);
    else
        masterDetailView->selectMaster(QModelIndex());
}

} // namespace sarvik::client
