#include "accesscontrol/InterlockControllersTab.h"
#include "ui/ReloadOnChange.h"

#include "accesscontrol/InterlockChangeSet.h"
#include "accesscontrol/InterlockDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IInterlockPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUInterlockConfigRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/InterlockConfigDoorsRelation.h"
#include "sarvik/db/Reader.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <utility>

namespace sarvik::client {

namespace {

struct AreaStates
{
    bool enabled = false;
    bool disabled = false;
};

void addState(AreaStates& states, const std::shared_ptr<db::InterlockConfig>& area)
{
    if (!area)
        return;
    (area->getIsDisabled() ? states.disabled : states.enabled) = true;
}

// The states of the areas of a controller's doors, or of a door's area.
AreaStates statesOf(const std::shared_ptr<db::Entity>& entity)
{
    AreaStates states;
    if (const auto door = std::dynamic_pointer_cast<db::Door>(entity)) {
        addState(states, door->getInterlockConfig(Current));
    } else if (const auto acu = std::dynamic_pointer_cast<db::ACU>(entity)) {
        for (const auto& reader : acu->getReaders(Current)) {
            if (const auto door = reader->getDoor(Current))
                addState(states, door->getInterlockConfig(Current));
        }
    }
    return states;
}

} // namespace

InterlockControllersTab::InterlockControllersTab(
    std::shared_ptr<core::SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
    std::shared_ptr<common::IEntitySignalService> entitySignalService, common::ITabPageBase* tabPage)
    : AdvancedControllersTabBase(std::move(bundle), std::move(taskService), std::move(advancedControlService),
                                 std::move(entitySignalService), tabPage)
{
    reloads()
        .follow({db::EntityType::InterlockConfig})
        .followRelation({db::RelationType::InterlockConfigDoorsRelation, db::RelationType::ACUInterlockConfigRelation});
}

InterlockControllersTab::~InterlockControllersTab() = default;

QString InterlockControllersTab::getName() const
{
    return tr("Controller");
}

InterlockDetailsView* InterlockControllersTab::interlockView() const
{
    return static_cast<InterlockDetailsView*>(detailView);
}

TabBase::TaskPtr InterlockControllersTab::loadData()
{
    const auto task = advancedControlService->getDataForInterlockPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        loadControllers();
        emit signalObject()->doUpdateToolbar();
    });
    return reloads().listenThenRead(task);
}

// The controller to show again is taken now: a reload empties the tree, and
// with it the view's controller, before it selects again.
TabBase::TaskPtr InterlockControllersTab::reloadData()
{
    const int shown = std::exchange(acuIdToSelect, 0);
    const int keep = shown ? shown : detailView ? interlockView()->getSelectedAcuId() : 0;
    const auto task = advancedControlService->getDataForInterlockPage();
    task->onFinished(this, [this, keep](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        loadControllers();
        selectController(keep);
        emit signalObject()->doUpdateToolbar();
    });
    reloads().running(task);
    return task;
}

TabBase::TaskPtr InterlockControllersTab::persist()
{
    auto changes = entityManager->getDataSetForPersist();
    addInterlockChanges(*entityManager, changes);
    const auto task = advancedControlService->saveDataForInterlockPage(changes, authContext->getCallerContext());
    // Read back at once, so that no edit begins on what the save left; its own notice asks for one more.
    task->onFinished(this, [this](TaskPtr) {
        reloads().reloadNow();
        emit signalObject()->doUpdateToolbar();
    });
    return task;
}

void InterlockControllersTab::loadControllers()
{
    AdvancedControllersTabBase::loadControllers();
    for (const auto& door : entityManager->getAll<db::Door>(Current)) {
        const auto readers = door->getReaders(Current);
        const auto acu = readers.isEmpty() ? nullptr : readers.first()->getAcu(Current);
        // A door no controller's reader reaches stays at the top level.
        controllerModel->addEntity(door, acu ? controllerModel->indexOfEntity(acu) : QModelIndex());
    }
}

DetailViewBase* InterlockControllersTab::createDetailView()
{
    const bool editable = authContext->requirePrivilege(common::Privilege::of<common::IInterlockPage>(),
                                                        db::AdminPrivilegeAccessLevel::FullAccess);
    auto* view = new InterlockDetailsView(entityManager, snapshotEntityManager, editable, DetailViewBase::Local, this);
    connect(view, &InterlockDetailsView::saveChanges, this, [this](int acuId) { acuIdToSelect = acuId; });
    connect(view, &InterlockDetailsView::revertChanges, this, [this](int acuId) { acuIdToSelect = acuId; });
    connect(
        view, &DetailViewBase::editingStarted, this, [this] { emit signalObject()->doUpdateToolbar(); },
        Qt::DirectConnection);
    connect(view, &DetailViewBase::editingFinished, this, [this] { emit signalObject()->doUpdateToolbar(); });
    // Before the view's first controller asks for its lock.
    registerEditorComponent(view->getEditorComponent());
    return view;
}

void InterlockControllersTab::initUi()
{
    AdvancedControllersTabBase::initUi();
    initRowIcons();
}

void InterlockControllersTab::initRowIcons()
{
    auto* active =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/blue-interlock.png")), 24, 24, this);
    active->setVisibilityRule([this](const QModelIndex& index) { return isActiveRow(index); });
    active->setTooltip(tr("Has active interlock configuration"));
    auto* disabled =
        new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/grey-interlock.png")), 24, 24, this);
    disabled->setVisibilityRule([this](const QModelIndex& index) { return isDisabledRow(index); });
    disabled->setTooltip(tr("Has disabled interlock configuration"));
    core::WidgetStackerDelegate::Items items;
    items.insert(core::WidgetStackerDelegate::Left, {});
    items.insert(core::WidgetStackerDelegate::Right, {active, disabled});
    auto* delegate = new core::WidgetStackerDelegate(items, this);
    delegate->setSizeHint(QSize(200, 42));
    QAbstractItemView* tree = masterDetailView->getMastersView();
    tree->setItemDelegateForColumn(0, delegate);
    // The icons are live only in open editors: one for every row painted.
    QPointer<QAbstractItemView> view(tree);
    QPointer<core::EntityModel> model(controllerModel);
    connect(controllerModel, &core::EntityModel::rowAccessed, tree, [view, model](QModelIndex parent, int row) {
        QTimer::singleShot(0, view, [view, model, parent = QPersistentModelIndex(parent), row] {
            if (!view || !model)
                return;
            const QModelIndex index = model->index(row, 0, parent);
            if (index.isValid())
                view->openPersistentEditor(index);
        });
    });
}

bool InterlockControllersTab::isActiveRow(const QModelIndex& index) const
{
    return controllerModel && statesOf(controllerModel->getEntity(index)).enabled;
}

bool InterlockControllersTab::isDisabledRow(const QModelIndex& index) const
{
    if (!controllerModel)
        return false;
    const AreaStates states = statesOf(controllerModel->getEntity(index));
    return states.disabled && !states.enabled;
}

bool InterlockControllersTab::hasActiveConfig()
{
    return hasConfig(true);
}

bool InterlockControllersTab::hasConfig(bool activeOnly)
{
    if (!controllerModel)
        return false;
    for (int row = 0; row < controllerModel->rowCount(QModelIndex()); ++row) {
        const auto acu = std::dynamic_pointer_cast<db::ACU>(controllerModel->getEntity(controllerModel->index(row, 0)));
        if (!acu)
            continue;
        for (const auto& area : acu->getInterlockConfigs(Current)) {
            if (!activeOnly || !area->getIsDisabled())
                return true;
        }
    }
    return false;
}

bool InterlockControllersTab::isReaderActive(std::shared_ptr<db::Reader> reader)
{
    const auto door = reader ? reader->getDoor<1>(Current).first : nullptr;
    const auto area = door ? door->getInterlockConfig(Current) : nullptr;
    return area && !area->getIsDisabled();
}

} // namespace sarvik::client
