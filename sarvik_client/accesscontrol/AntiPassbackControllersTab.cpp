/*
 * Runs the controller list of the anti-passback page against a working store that the details view
 * edits in place. Loading fills the store from the service and then the list; saving gathers the
 * store's changes, sends them and reloads when the task finishes. The id of the controller to
 * select again travels through acuIdToSelect: the details view's save and revert signals set it,
 * and the next reload uses it up. The row icons are computed from the controllers' areas when
 * their visibility rules are asked.
 */
#include "accesscontrol/AntiPassbackControllersTab.h"
#include "ui/ReloadOnChange.h"

#include "accesscontrol/AntiPassbackChanges.h"
#include "accesscontrol/AntiPassbackDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "session/IAuthContext.h"
#include "widgets/InfoBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/Reader.h"

#include <QAbstractItemView>
#include <QPixmap>
#include <QPointer>
#include <QTimer>

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

// Gives null for a missing model and for a row whose entity is not a controller, so callers test
// the result before using it.
std::shared_ptr<db::ACU> acuOf(const core::EntityModel* model, const QModelIndex& index)
{
    return model ? std::dynamic_pointer_cast<db::ACU>(model->getEntity(index)) : nullptr;
}

// False both for a controller without areas and for one whose areas are all disabled. Callers that
// must tell these apart also look at the area count, as the grey icon's rule does.
bool hasEnabledArea(const db::ACU& acu)
{
    const auto areas = acu.getAntiPassbackAreas();
    return std::any_of(areas.cbegin(), areas.cend(), [](const auto& area) { return !area->getIsDisabled(); });
}

} // namespace

AntiPassbackControllersTab::AntiPassbackControllersTab(
    std::shared_ptr<core::SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::IAdvancedControlAPIService> advancedControlService,
    std::shared_ptr<common::IEntitySignalService> entitySignalService, common::ITabPageBase* tabPage)
    : AdvancedControllersTabBase(std::move(bundle), std::move(taskService), std::move(advancedControlService),
                                 std::move(entitySignalService), tabPage)
{
    reloads()
        .follow({db::EntityType::AntiPassbackAreaACU, db::EntityType::AntiPassbackConfig})
        .followRelation({db::RelationType::ACUAntiPassbackAreaReadersRelation});
}

AntiPassbackControllersTab::~AntiPassbackControllersTab() = default;

common::details::IAntiPassbackControllersTabMeta* AntiPassbackControllersTab::meta() const
{
    return signalObject();
}

QString AntiPassbackControllersTab::getName() const
{
    return tr("Controller");
}

DetailViewBase* AntiPassbackControllersTab::createDetailView()
{
    // Decided once, when the view is created. The details view hides its editor bar when this is
    // false.
    const bool editable = authContext->requirePrivilege(common::Privilege::of<common::IAntiPassbackPage>(),
                                                        db::AdminPrivilegeAccessLevel::FullAccess);
    antiPassbackDetailsView = new AntiPassbackDetailsView(authContext, entityManager, snapshotEntityManager, editable,
                                                          DetailViewBase::Local, this);
    // Its save and revert requests save and revert the tab.
    registerEditorComponent(antiPassbackDetailsView->getEditorComponent());
    antiPassbackDetailsView->addEditingLocks();
    // The view emits this before it tells its editor component to commit, so the id is in place
    // before the reload that follows a save reads it. Reverting works the same way.
    connect(antiPassbackDetailsView, &AntiPassbackDetailsView::saveChanges, this,
            [this](int acuId) { acuIdToSelect = acuId; });
    connect(antiPassbackDetailsView, &AntiPassbackDetailsView::revertChanges, this,
            [this](int acuId) { acuIdToSelect = acuId; });
    connect(antiPassbackDetailsView, &DetailViewBase::editingStarted, this, [this] {
        Q_EMIT meta()->editingStarted();
        Q_EMIT meta()->doUpdateToolbar();
    });
    connect(antiPassbackDetailsView, &DetailViewBase::editingFinished, this, [this] {
        Q_EMIT meta()->editingFinished();
        Q_EMIT meta()->doUpdateToolbar();
    });
    return antiPassbackDetailsView;
}

TabBase::TaskPtr AntiPassbackControllersTab::loadData()
{
    const auto task = advancedControlService->getDataForAntiPassbackPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // The store is filled before the controllers are listed, so the list is built from the
        // data that has just arrived.
        entityManager->loadData(data);
        loadControllers();
        Q_EMIT meta()->doUpdateToolbar();
    });
    return reloads().listenThenRead(task);
}

TabBase::TaskPtr AntiPassbackControllersTab::reloadData()
{
    // An id left by a save or revert wins. In a reload from elsewhere the field is 0, and the
    // controller now shown is kept: with controller 7 open, 7 is noted here and selected again
    // below.
    if (antiPassbackDetailsView && acuIdToSelect == 0)
        acuIdToSelect = antiPassbackDetailsView->getSelectedAcuId();
    const auto task = advancedControlService->getDataForAntiPassbackPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        loadControllers();
        // The exception candidates are rebuilt before a controller is selected, because showing an
        // area checks its exceptions in that model.
        if (antiPassbackDetailsView)
            antiPassbackDetailsView->populateModels();
        if (controllerModel)
            controllerModel->sort(0, Qt::AscendingOrder);
        // Reads the id and sets the field back to 0 in one step, so that the next reload asks the
        // details view again instead of returning to an old choice.
        selectController(std::exchange(acuIdToSelect, 0));
        Q_EMIT meta()->doUpdateToolbar();
    });
    reloads().running(task);
    return task;
}

TabBase::TaskPtr AntiPassbackControllersTab::persist()
{
    // If gather throws, the service is not called and nothing is sent.
    const auto changes = AntiPassbackChanges::gather(*entityManager);
    const auto task = advancedControlService->saveDataForAntipassbackPage(changes, authContext->getCallerContext());
    // The reload replaces the edited state with what the service returns and selects the
    // controller whose id the save signal stored.
    task->onFinished(this, [this](TaskPtr) {
        reloads().reloadNow();
        Q_EMIT meta()->doUpdateToolbar();
    });
    return task;
}

void AntiPassbackControllersTab::initUi()
{
    // The base class goes first, since the row icons need the controller model and the master view
    // to exist.
    AdvancedControllersTabBase::initUi();
    initRowIcons();
    InfoBar::createFor<common::IAntiPassbackPage>(adminPreferenceCache, mainWindow, layout(), this,
                                                  QStringLiteral("Controllers"), 0, 0);
    Q_EMIT meta()->doUpdateToolbar();
}

void AntiPassbackControllersTab::initRowIcons()
{
    // The rules below are kept by the delegates and may be asked after the model is gone. The
    // pointer is null by then, acuOf returns null and the icon stays hidden.
    const QPointer<core::EntityModel> model = controllerModel;
    auto* active = new core::IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/blue-antipassback.png")),
                                                18, 18, this);
    active->setTooltip(tr("Has active anti-passback configuration"));
    active->setVisibilityRule([model](const QModelIndex& index) {
        const auto acu = acuOf(model, index);
        return acu && hasEnabledArea(*acu);
    });
    auto* disabled = new core::IconDelegateWidget(
        QPixmap(QStringLiteral(":/images/common-icons/grey-antipassback.png")), 24, 24, this);
    disabled->setTooltip(tr("Has disabled anti-passback configuration"));
    // The two rules exclude each other. One enabled and one disabled area show the blue icon, two
    // disabled ones the grey icon, and a controller without areas shows neither.
    disabled->setVisibilityRule([model](const QModelIndex& index) {
        const auto acu = acuOf(model, index);
        return acu && !hasEnabledArea(*acu) && acu->getAntiPassbackAreaCount() > 0;
    });
    // Both icons share the right side; as their rules exclude each other, at most one of them is
    // visible in a row.
    auto* stacker = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, {active, disabled}}}, this);
    stacker->setSizeHint(QSize(200, 42));
    QAbstractItemView* tree = masterDetailView->getMastersView();
    tree->setItemDelegateForColumn(0, stacker);
    const QPointer<QAbstractItemView> view = tree;
    connect(controllerModel, &core::EntityModel::rowAccessed, this, [view, model](QModelIndex parent, int row) {
        // The editor is opened from the event loop, not while the model is still handling the
        // access. By then rows may have moved, so the parent is held as a persistent index, and
        // using the view as context drops the call if the view is deleted.
        QTimer::singleShot(0, view, [view, model, parent = QPersistentModelIndex(parent), row] {
            if (!view || !model)
                return;
            // The row number is not tracked like the parent, so a row that has gone in the
            // meantime gives an invalid index and is skipped.
            const QModelIndex index = model->index(row, 0, parent);
            if (index.isValid())
                view->openPersistentEditor(index);
        });
    });
}

// Searches by way of the readers, so an area counts once a listed controller's reader belongs to
// it. With one disabled area that holds readers, the answer is true for all areas and false for
// active ones.
bool AntiPassbackControllersTab::hasConfig(bool activeOnly)
{
    if (!controllerModel)
        return false;
    for (int row = 0; row < controllerModel->rowCount(); ++row) {
        const auto acu = acuOf(controllerModel, controllerModel->index(row, 0));
        if (!acu)
            continue;
        for (const auto& reader : acu->getReaders()) {
            const auto area = reader->getAntiPassbackArea();
            if (area && (!activeOnly || !area->getIsDisabled()))
                return true;
        }
    }
    return false;
}

bool AntiPassbackControllersTab::isReaderActive(std::shared_ptr<db::Reader> reader)
{
    // A missing reader and a reader without an area both count as not active.
    const auto area = reader ? reader->getAntiPassbackArea() : nullptr;
    return area && !area->getIsDisabled();
}

void AntiPassbackControllersTab::setEditingAllowed(bool allowed)
{
    if (antiPassbackDetailsView)
        antiPassbackDetailsView->setEditingAllowed(allowed);
}

void AntiPassbackControllersTab::setAllAreasDisabled(bool disabled)
{
    // Covers the areas of all controllers, not just the selected one. The flags change in the
    // working store and go out with the next persist.
    for (const auto& area : AntiPassbackChanges::areas(*entityManager))
        area->setIsDisabled(disabled);
}

} // namespace sarvik::client
