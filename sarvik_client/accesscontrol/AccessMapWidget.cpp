/*
 * Runs the access map page: the grid, two trees that filter its subjects and locations, a frame
 * with the rules of the selected time profile, and the editing controls. Each load fills the
 * entity manager and, once the interface exists, onAccessMapLoaded rebuilds grid, profile menu and
 * trees from it. The context menu writes profiles into the table model, and saveAccessMap has the
 * model turn them into privileges before it sends the changes to the service. Checked tree items
 * limit both what is visible and what can be edited. An external window shows the same map without
 * editing.
 */
#include "accesscontrol/AccessMapWidget.h"
#include "ui_AccessMapWidget.h"

#include "accesscontrol/AccessMapTableModel.h"
#include "accesscontrol/TimeProfileRulesOverview.h"
#include "ui/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/ACUHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/OnClickFilter.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModelItem.h"
#include "ui/ReloadOnChange.h"
#include "widgets/DecoratedTableDelegate.h"
#include "widgets/PlaceholderTutorial.h"
#include "pages/FilterBoxBaseImpl.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/common/ui/IUploadPage.h"
#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/GuestTypePrivilegesRelation.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/ReaderPrivilegesRelation.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/Truck_TruckPrivilegesRelation.h"
#include "sarvik/db/Truck_VehicleGroupPrivilegesRelation.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QAction>
#include <QHeaderView>
#include <QMenu>
#include <QSet>

#include <algorithm>

namespace sarvik::client {

using common::AccessTable;
using db::EntityType;
using db::RelationType;

namespace {

// Must equal IdRole and TypeRole of AccessMapTableModel, which answers these numbers for cells and
// headers.
constexpr int MapIdRole = Qt::UserRole + 1;
constexpr int MapTypeRole = Qt::UserRole + 2;
// Written to the "state" property by initOverview and compared again in toggleOverview, so the
// button's state lives in the property and not in a field.
const QString Collapsed = QStringLiteral("collapsed");
const QString Expanded = QStringLiteral("expanded");

// Takes the first side of each link of one relation. Links (3, 10), (3, 11) and (7, 12) give {3,
// 7}: the ids that have at least one partner.
QSet<int> firstIds(const common::DataSet& data, RelationType type)
{
    QSet<int> ids;
    for (const auto& link : data.getRelations().value(type))
        ids << link.firstId;
    return ids;
}

} // namespace

AccessMapWidget::AccessMapWidget(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IEntitySignalService> entitySignals,
                                 std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                 qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                                 QWidget* parent, bool editable, db::SavedComponent saved, bool external)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent),
      FilterBoxBase(
          entityManager, db::SavedFilterFilterType::AccessMap,
          [this] {
              // Built each time the filter box asks for it, so the shortcut carries the filters as
              // they are at that moment.
              db::SavedPage page(0);
              page.setPageData(getSavedComponent());
              return common::PageShortcut(typeid(common::IAccessMapPage), page);
          },
          tr("Access map")),
      form(new Ui::AccessMapWidget), external(external), editable(editable),
      model(std::make_shared<AccessMapTableModel>(entityManager)), entitySignalService(std::move(entitySignals)),
      accessControlService(std::move(accessControl)), savedComponent(std::move(saved))
{
    uihelper::addDefaultWheelFocusPolicyAndFilter(this);
    // What the grid shows changed elsewhere: read again, once the editing has ended. Windows of their own follow too.
    lifecycle.reloadOnChange(*entitySignalService, [this] { DockableWidgetBase::revert(); })
        .setDelay(0)
        .follow({EntityType::AccessPrivilege, EntityType::User, EntityType::AccessGroup, EntityType::GuestType,
                 EntityType::Truck_Truck, EntityType::Truck_VehicleGroup, EntityType::Reader, EntityType::AccessZone});
}

AccessMapWidget::~AccessMapWidget()
{
    delete form;
}

// -- load and save --

AccessMapWidget::TaskPtr AccessMapWidget::loadData()
{
    // The first load adds to the entity manager without clearing it.
    return lifecycle.reloads()->listenThenRead(load(false));
}

// The access map page runs it too.
AccessMapWidget::TaskPtr AccessMapWidget::reloadData()
{
    // A reload clears the entity manager before it takes the new data, so entities that are gone
    // from the service do not linger in the grid or the trees.
    const TaskPtr task = load(true);
    lifecycle.reloads()->running(task);
    return task;
}

AccessMapWidget::TaskPtr AccessMapWidget::load(bool replace)
{
    // The task is only prepared here and is not started; the handler below is attached before the
    // caller gets it.
    const auto task = accessControlService->getDataForAccessMapPage(authContext->getCallerContext(), QDateTime());
    task->onFinished(this, [this, replace](common::AccessMapResult loaded) {
        // Kept as a shared copy, because the model is given the same result later and initUi needs
        // it when the load ended before the interface was built.
        result = std::make_shared<common::AccessMapResult>(loaded);
        // Has to come before loadData, which would otherwise have its entities thrown away again.
        if (replace)
            entityManager->clear();
        entityManager->loadData(result->dataSet);
        // The page loads the widget itself: the comparison base of the save follows every load here.
        lifecycle.renewSnapshot();
        // Without an interface there are no trees and no table to fill. The result then waits, and
        // initUi calls onAccessMapLoaded itself.
        if (initialized)
            onAccessMapLoaded();
    });
    return task;
}

// For the user's own revert, which drops the edits. A change made elsewhere goes to the base
// class's revert instead, so that the model keeps its records of edited cells.
void AccessMapWidget::revert()
{
    if (external)
        return;
    // Edits not yet applied exist only in the model, so they have to be put back there.
    model->revertAll();
    DockableWidgetBase::revert();
}

AccessMapWidget::TaskPtr AccessMapWidget::persist()
{
    return saveAccessMap(false);
}

AccessMapWidget::TaskPtr AccessMapWidget::persistAndUpload()
{
    return saveAccessMap(true);
}

AccessMapWidget::TaskPtr AccessMapWidget::saveAccessMap(bool upload)
{
    // The edits must become privileges before the change set is collected, or they would not be in
    // it. An external window has no edits to apply.
    if (!external)
        model->applyChanges();
    auto changes = entityManager->getDataSetForPersist();
    // The privilege entity and every relation that createPrivilege can set are collected here. A
    // new kind of subject or location needs a line in both places.
    entityManager->addEntityChangesToDataSet<db::AccessPrivilege>(changes);
    entityManager->addRelationChangesToDataSet<db::ReaderPrivilegesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::ZonePrivilegesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::UserPrivilegesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::AccessGroupPrivilegesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::GuestTypePrivilegesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::Truck_TruckPrivilegesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::Truck_VehicleGroupPrivilegesRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::PrivilegesTimeProfileRelation>(changes);
    // The upload callback goes along only when the save is also to upload; a plain save passes
    // nullptr.
    return accessControlService->saveDataForAccessMapPage(changes, authContext->getCallerContext(), upload,
                                                          upload ? ACUHelper::getImmediateUploadCallback() : nullptr);
}

AccessMapWidget::TaskPtr AccessMapWidget::refresh()
{
    // External windows answer with nullptr, so a caller has to expect that there is no task.
    if (external)
        return nullptr;
    // Unlike a reload caused by changes elsewhere, this one gives up the edits first.
    model->revertAll();
    const TaskPtr task = requireTask(reloadData(), "reloadData returned nullptr");
    lifecycle.revert(task, false, {}, {}, this);
    return task;
}

void AccessMapWidget::saveAndUpload()
{
    // The handler is attached before the task runs. The changed mark and the editor are settled
    // when the task finishes, not when the button is clicked.
    const TaskPtr task = persistAndUpload();
    task->onFinished(this, [this](TaskPtr) {
        clearChanged();
        editorComponent->commit();
    });
    task->runManaged(this);
}

// -- interface --

// Before the trees exist, the state the widget was opened with.
db::SavedComponent AccessMapWidget::getSavedComponent()
{
    if (!subjectFilterModel || !locationFilterModel)
        return savedComponent;
    // All items equal: the arrays keep the trees' order.
    const auto inTreeOrder = [](core::EntityModelItem*, core::EntityModelItem*) { return 0; };
    db::SavedFilterFilter_ReportGeneral general(0);
    // Holds whether empty entities are shown: true for a checked box. restoreShowEmptyEntities
    // reads it in the same sense, so the two must stay alike for saved states to come back
    // correctly.
    general.setHideFiltered(form->emptyEntityChekbox->isChecked());
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setGeneric(subjectFilterModel->getCheckedItemsInArray(inTreeOrder));
    db::SavedFilterFilter_LocationSelection locations(0);
    locations.setGeneric(locationFilterModel->getCheckedItemsInArray(inTreeOrder));
    db::SavedFilterFilter filter(0);
    filter.setReportGeneral(general);
    filter.setSubjectSelection(subjects);
    filter.setLocationSelection(locations);
    return uihelper::wrapComponentFilter(filter);
}

// This flag opens the context menu and lets its actions through; the editor's start and finish
// signals set it.
void AccessMapWidget::setEditing(bool on)
{
    editing = on;
}

bool AccessMapWidget::isEditorOpen()
{
    // The null check covers calls made before initEditor has created the component.
    return editorComponent && editorComponent->isEditorOpen();
}

common::AccessMapHeaders AccessMapWidget::getSubjectHeaders()
{
    // Holds the subjects checked in the filter tree, as last taken over by onFilterChanged; with
    // nothing checked it is empty.
    return subjectHeaders;
}

common::AccessMapHeaders AccessMapWidget::getLocationHeaders()
{
    return locationHeaders;
}

// -- user interface --

void AccessMapWidget::initUi()
{
    form->setupUi(this);
    uihelper::setStyleProperty(form->openInNewWindowButton, "iconButton", QStringLiteral("newWindow"), false);
    uihelper::setStyleProperty(form->header, "dialog-header", QStringLiteral("h1"), false);
    uihelper::setStyleProperty(form->dateLabel, "dialog-header", QStringLiteral("h3"), false);
    uihelper::setStyleProperty(form->showLabel, "dialog-header", QStringLiteral("h3"), false);
    uihelper::setStyleProperty(form->exportButton, "iconButton", QStringLiteral("exportButton"), false);
    initEditor();
    initOverview();
    // The map is always the desired one of now: the date, time and mode
    // controls stay hidden, the empty-entity switch beside them does not.
    for (QWidget* unused : {static_cast<QWidget*>(form->dateLabel), static_cast<QWidget*>(form->showLabel),
                            static_cast<QWidget*>(form->dateSpinBox), static_cast<QWidget*>(form->timeSpinBox),
                            static_cast<QWidget*>(form->desiredPrivilegesRadioButton),
                            static_cast<QWidget*>(form->uploadedPrivilegesRadioButton)})
        unused->hide();
    form->desiredPrivilegesRadioButton->setChecked(true);
    form->uploadedPrivilegesRadioButton->setChecked(false);
    // Done before the box's toggled signal is connected further down, so setting it here does not
    // touch the table too early.
    restoreShowEmptyEntities();
    form->openInNewWindowButton->setVisible(!external);
    connect(form->openInNewWindowButton, &QToolButton::clicked, this, &AccessMapWidget::openInNewWindow);
    initTable();
    initPlaceholder();
    connect(form->exportButton, &QPushButton::clicked, this, [this] { emit signalObject()->exportClicked(); });
    // Creates the tree models, which onAccessMapLoaded fills in the next step; the order cannot be
    // swapped.
    initFilters();
    onAccessMapLoaded();
    connect(form->emptyEntityChekbox, &QCheckBox::toggled, this, &AccessMapWidget::updateHiddenSections);
    // A new window starts with the filters of the widget it was opened from.
    resetFilters(getComponentFilter(savedComponent));
}

void AccessMapWidget::initEditor()
{
    editorComponent = new EditorComponent(form->editorWrapper, true, false);
    form->editorLayout->insertWidget(0, editorComponent, 1);
    uihelper::setStyleProperty(form->saveAndUploadButton, "iconButton", QStringLiteral("editor"), false);
    // The editor's own buttons arrive here: saving commits the editor when the task finishes,
    // reverting puts the grid back before the editor leaves its changes.
    lifecycle.registerEditorComponent(
        editorComponent, [this] { save([this](TaskPtr) { editorComponent->commit(); }, {}); },
        [this] {
            revert();
            editorComponent->revert();
        });
    // Saving writes privileges alone, so only their set is locked for writing. The subjects,
    // locations and time profiles they refer to are locked for reading.
    const auto read = common::ResourceLockType::Read;
    const auto set = [](EntityType type) {
        // The lock names a whole entity set, so there is no single id and -1 is passed.
        return common::LockableResource{common::LockableResource::EntitySetKind, type, -1};
    };
    editorComponent->addLocks({{set(EntityType::AccessPrivilege), common::ResourceLockType::Write},
                               {set(EntityType::User), read},
                               {set(EntityType::AccessGroup), read},
                               {set(EntityType::GuestType), read},
                               {set(EntityType::Truck_Truck), read},
                               {set(EntityType::Truck_VehicleGroup), read},
                               {set(EntityType::AccessZone), read},
                               {set(EntityType::Reader), read},
                               {set(EntityType::TimeProfile), read}});
    // Hidden until the privilege check below hands it to the editor, so a user without full access
    // to the upload page does not see it.
    form->saveAndUploadButton->hide();
    if (authContext->requirePrivilege(common::Privilege::of<common::IUploadPage>(),
                                      db::AdminPrivilegeAccessLevel::FullAccess)) {
        editorComponent->addAdditionalControl(form->saveAndUploadButton, true);
        connect(form->saveAndUploadButton, &QPushButton::clicked, this, &AccessMapWidget::saveAndUpload);
    }
    connect(editorComponent, &EditorComponent::editingStarted, this, [this] { setEditing(true); });
    connect(editorComponent, &EditorComponent::editingFinished, this, [this] { setEditing(false); });
    // A widget that may not edit hides the editor component, while an external window hides the
    // whole frame around it.
    if (!editable)
        editorComponent->hide();
    if (external)
        form->editorWrapper->hide();
}

void AccessMapWidget::initTable()
{
    QTableView* view = form->accessMapTableView;
    uihelper::initializeTable(view, model.get(), false);
    // Row headers carry the subjects, so they have to be visible in this table.
    view->verticalHeader()->show();
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->horizontalHeader()->setMinimumSectionSize(100);
    if (auto* delegate = qobject_cast<DecoratedTableDelegate*>(view->itemDelegate()))
        delegate->setAlternatingColors(false);
    view->setSelectionBehavior(QAbstractItemView::SelectItems);
    view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    initCornerButton();
    // A view has a selection model only once a data model is set, so this has to follow
    // initializeTable. The model needs it to highlight the headers of selected cells.
    model->setSelectionModel(view->selectionModel());
    view->setProperty("IndicateSelection", QStringLiteral("On"));
    // Header icons depend on the selection, but the model does not announce that, so both headers
    // are repainted here.
    connect(view->selectionModel(), &QItemSelectionModel::selectionChanged, this, [this, view] {
        view->horizontalHeader()->viewport()->update();
        view->verticalHeader()->viewport()->update();
        onSelectionChanged();
    });
    // An external window gets no menu: contextMenu is not created, and rebuildProfileMenu checks
    // for that.
    if (external) {
        view->setContextMenuPolicy(Qt::NoContextMenu);
        return;
    }
    view->setContextMenuPolicy(Qt::CustomContextMenu);
    contextMenu = new QMenu(view);
    // The position arrives in viewport coordinates, so it is mapped from the viewport and not from
    // the view itself.
    connect(view, &QWidget::customContextMenuRequested, this, [this, view](const QPoint& at) {
        if (editable && editing)
            contextMenu->popup(view->viewport()->mapToGlobal(at));
    });
    connect(contextMenu, &QMenu::triggered, this, &AccessMapWidget::onMenuActionTriggered);
}

// A double click on the corner selects every cell and fits the columns.
void AccessMapWidget::initCornerButton()
{
    QTableView* view = form->accessMapTableView;
    // A child of the view laid over its top left corner. It is placed by hand and not by a layout,
    // so it keeps its size when the headers change theirs.
    auto* corner = new QPushButton(view);
    corner->setObjectName(QStringLiteral("cornerButton"));
    corner->setAccessibleName(tr("Select all"));
    uihelper::setStyleProperty(corner, "TableCornerWidget", QStringLiteral("CustomSmall"), false);
    corner->setGeometry(0, 0, 209, 25);
    corner->show();
    corner->installEventFilter(new OnClickFilter(this,
                                                 [view] {
                                                     view->selectAll();
                                                     view->horizontalHeader()->resizeSections(
                                                         QHeaderView::ResizeToContents);
                                                 },
                                                 {QEvent::MouseButtonDblClick}));
}

// The frame below the grid appears with a selection of one profile; its
// button folds the week open and shut.
void AccessMapWidget::initOverview()
{
    overview = new TimeProfileRulesOverview(entityManager, this, 25, true);
    overview->setMinimumHeight(200);
    overview->setMaximumHeight(300);
    form->previewFrame->layout()->addWidget(overview);
    form->hideButton->setText(tr("Show overview"));
    // The overview and the frame around it are hidden separately: the button switches the first,
    // the selection the second. An opened overview is therefore still open when the frame comes
    // back.
    overview->hide();
    form->previewFrame->hide();
    form->hideButton->setProperty("collapse-button", QStringLiteral("horizontal"));
    // toggleOverview does nothing for an unknown state, so the property needs its starting value
    // before the first click.
    uihelper::setStyleProperty(form->hideButton, "state", Collapsed, false);
    uihelper::setStyleProperty(form->hideButtonWrapper, "state", Expanded, false);
    form->hideButtonWrapper->setProperty("border", QStringLiteral("filterWrapper"));
    connect(form->hideButton, &QPushButton::clicked, this, &AccessMapWidget::toggleOverview);
}

void AccessMapWidget::toggleOverview()
{
    const QString state = form->hideButton->property("state").toString();
    if (state != Collapsed && state != Expanded)
        return;
    // From "collapsed" this is true: button and wrapper become "expanded", the text changes to
    // "Hide overview" and the week appears. The next click takes the other way.
    const bool expand = state == Collapsed;
    uihelper::setStyleProperty({form->hideButton, form->hideButtonWrapper}, "state", expand ? Expanded : Collapsed);
    form->hideButton->setText(expand ? tr("Hide overview") : tr("Show overview"));
    overview->setVisible(expand);
}

void AccessMapWidget::onSelectionChanged()
{
    // Walked by ranges and left at the first other profile: a selection of
    // the whole map is millions of cells, and this runs on every drag step.
    const QItemSelection selection = form->accessMapTableView->selectionModel()->selection();
    if (selection.isEmpty()) {
        form->previewFrame->hide();
        shownProfileId = -1;
        return;
    }
    // The first cell sets the id that all others are compared with. A cell that can hold no
    // privilege gives 0 here, because its empty QVariant converts to 0.
    int id = model->data(selection.first().topLeft(), MapIdRole).toInt();
    for (const QItemSelectionRange& range : selection) {
        // The id is part of the loop condition, so one mismatch ends the search everywhere. For
        // cells 4, 4, 7 the third sets it to -1, the break leaves the row, and the remaining rows
        // and ranges are passed over.
        for (int row = range.top(); id != -1 && row <= range.bottom(); ++row) {
            for (int column = range.left(); column <= range.right(); ++column) {
                if (model->data(model->index(row, column), MapIdRole).toInt() != id) {
                    id = -1;
                    break;
                }
            }
        }
    }
    // Dragging within cells of one profile changes nothing in the overview, so it is not filled
    // again.
    if (id > 0 && id == shownProfileId)
        return;
    // Both 0, for cells without a privilege, and -1, for mixed profiles, hide the frame.
    if (id > 0) {
        overview->setTimeProfile(entityManager->getById<db::TimeProfile>(id, common::EntityQueryMethod::Current));
        form->previewFrame->show();
    } else {
        form->previewFrame->hide();
    }
    shownProfileId = id;
}

void AccessMapWidget::initPlaceholder()
{
    placeholder = new PlaceholderTutorial(
        this,
        tr("<p>No privileges are defined in the system.</p><div style=\"text-align: left;\"><ol><li>Create or import "
           "users in 'Users and departments' page.</li><li>Set up controllers in 'Controllers' page.</li><li>Create "
           "your time profiles in 'Time profiles' page.</li><li>Set up the privileges in 'Access privileges' "
           "page.</li></ol></div>"),
        QStringLiteral(":images/placeholders/access_map.png"), form->frame,
        [this] { return model->rowCount() == 0 || model->columnCount() == 0; }, true);
    layout()->addWidget(placeholder);
    placeholder->notifyDataChanged();
}

// Every load: the grid, the rows and columns that count as empty and the
// menu of profiles are made afresh, so that nothing of an earlier load stays.
void AccessMapWidget::onAccessMapLoaded()
{
    // Comes first: the loops and both trees below read the headers from the model, not from the
    // result.
    model->setResult(result);
    emptyZoneColumns.clear();
    emptyGroupRows.clear();
    emptyVehicleGroupRows.clear();
    const common::DataSet& data = *result->dataSet;
    // The zone is the first side of this relation, so a zone column whose id is not in the set has
    // no doors.
    const QSet<int> zonesWithDoors = firstIds(data, RelationType::ZoneDoorRelation);
    for (int column = 0; column < model->columnCount(); ++column) {
        if (model->headerData(column, Qt::Horizontal, MapTypeRole).toInt() == int(EntityType::AccessZone)
            && !zonesWithDoors.contains(model->headerData(column, Qt::Horizontal, MapIdRole).toInt()))
            emptyZoneColumns << column;
    }
    QSet<int> groupsWithUsers;
    // Here the access group is the second side of the link, so firstIds would collect the users
    // instead.
    for (const auto& link : data.getRelations().value(RelationType::AccessGroupUserRelation))
        groupsWithUsers << link.secondId;
    const QSet<int> typesWithGuests = firstIds(data, RelationType::GuestTypeUsersRelation);
    const QSet<int> groupsWithVehicles = firstIds(data, RelationType::Truck_VehicleGroupTrucksRelation);
    // Only groups of subjects can count as empty: access groups, guest types and vehicle groups.
    // Rows of single users or vehicles are not entered in either list.
    for (int row = 0; row < model->rowCount(); ++row) {
        const int id = model->headerData(row, Qt::Vertical, MapIdRole).toInt();
        const auto type = EntityType(model->headerData(row, Qt::Vertical, MapTypeRole).toInt());
        if ((type == EntityType::AccessGroup && !groupsWithUsers.contains(id))
            || (type == EntityType::GuestType && !typesWithGuests.contains(id)))
            emptyGroupRows << row;
        else if (type == EntityType::Truck_VehicleGroup && !groupsWithVehicles.contains(id))
            emptyVehicleGroupRows << row;
    }
    rebuildProfileMenu();
    fillSubjectFilter();
    fillLocationFilter();
    // The trees were filled afresh, without checks.
    filteredRows.clear();
    filteredColumns.clear();
    // Needs the new lists of empty sections and the cleared filter sets, so it runs after all of
    // them. Filter checks made before the load no longer hide anything.
    updateHiddenSections();
    // The profile shown came from the entities this load replaced.
    shownProfileId = -1;
    // The model reset emptied the selection, and a selection model sends no selectionChanged for
    // that, so the overview is brought up to date by hand.
    onSelectionChanged();
    if (placeholder)
        placeholder->notifyDataChanged();
}

void AccessMapWidget::rebuildProfileMenu()
{
    // profileActions and profileIds run in parallel: an action's position is used to find its
    // profile id. They must be cleared and filled together.
    qDeleteAll(profileActions);
    profileActions.clear();
    profileIds.clear();
    delete revertAction;
    auto profiles = entityManager->getAll<db::TimeProfile>(common::EntityQueryMethod::Current);
    // Built-in profiles come first, whatever their name, and each part is sorted by name in the
    // user's locale. A built-in "Z" stands above a custom "A".
    std::sort(profiles.begin(), profiles.end(), [](const auto& a, const auto& b) {
        if (a->getIsBuiltIn() != b->getIsBuiltIn())
            return a->getIsBuiltIn();
        return QString::localeAwareCompare(a->getName(), b->getName()) < 0;
    });
    for (const auto& profile : profiles) {
        // Built-in names are localized and put in parentheses, which sets them apart from the
        // names users gave, shown unchanged.
        const QString name = profile->getIsBuiltIn() ? QStringLiteral("(")
                + common::Localizer::localize(profile->getName(), QStringLiteral("Time profiles")) + QStringLiteral(")")
                                                     : profile->getName();
        auto* action = new QAction(name, this);
        profileActions << action;
        profileIds << profile->getId();
    }
    revertAction = new QAction(tr("Revert"), this);
    if (!contextMenu)
        return;
    // Deleted actions leave the menu by themselves, but the separator of the last build is still
    // there and has to be cleared.
    contextMenu->clear();
    contextMenu->addActions(profileActions);
    contextMenu->addSeparator();
    contextMenu->addAction(revertAction);
}

// Cells that can hold no privilege or lie outside the filters are left as
// they are: a mixed selection never ends the edit half done.
void AccessMapWidget::onMenuActionTriggered(QAction* action)
{
    // Checked again although the menu opens only during editing: the editing can end while the
    // menu is still open.
    if (external || !editable || !editing)
        return;
    const QModelIndexList selected = form->accessMapTableView->selectionModel()->selectedIndexes();
    // The position in the menu's profile list leads to the profile: the third entry gives k = 2
    // and profileIds.at(2). Revert is not in the list and gives -1.
    const int k = profileActions.indexOf(action);
    if (k < 0) {
        for (const QModelIndex& index : selected)
            model->revertCell(index);
        return;
    }
    for (const QModelIndex& index : selected) {
        // setCell throws for a cell that can hold no privilege, which would leave the rest of the
        // selection unedited.
        if (model->isEditable(index))
            model->setCell(index, profileIds.at(k));
    }
    // Chosen by the model's records and not by the click: a profile that every cell already had
    // leaves no record and must not mark the widget as changed.
    if (model->hasChanges())
        notifyChanged();
    else
        clearChanged();
    // The selection is the same, but its cells may now share one profile, so the overview has to
    // be worked out again.
    onSelectionChanged();
    emit signalObject()->updateToolBar();
}

// -- filters --

void AccessMapWidget::initFilters()
{
    subjectFilterModel = new core::CheckableEntityModel(entityManager, this);
    locationFilterModel = new core::CheckableEntityModel(entityManager, this);
    // Each selector is created with its frame as parent and works on the model made above, so the
    // models have to exist first.
    subjectSelector = new core::EntitySelector(subjectFilterModel, tr("Subject"), core::EntitySelector::NoSelectionList,
                                               form->subjectFilterFrame);
    form->subjectFilterFrame->layout()->addWidget(subjectSelector);
    locationSelector = new core::EntitySelector(locationFilterModel, tr("Location"),
                                                core::EntitySelector::NoSelectionList, form->locationFilterFrame);
    form->locationFilterFrame->layout()->addWidget(locationSelector);
    connect(subjectFilterModel, &core::CheckableEntityModel::checkedChanged, this, [this] { onFilterChanged(true); });
    connect(locationFilterModel, &core::CheckableEntityModel::checkedChanged, this, [this] { onFilterChanged(false); });
    // One signal stands for a change of the whole filter, as resetFilters sends it, so both sides
    // are evaluated again.
    connect(this, &AccessMapWidget::filtersChanged, this, [this] {
        onFilterChanged(true);
        onFilterChanged(false);
    });
    initFilterBox();
}

// The saved state's "Show empty zones/groups"; checked when it holds none.
void AccessMapWidget::restoreShowEmptyEntities()
{
    bool show = true;
    const db::SavedFilterFilter filter = uihelper::getComponentFilter(savedComponent, entityManager);
    const auto general = filter.getReportGeneral();
    // The last condition asks only whether a value was saved; the next line reads it. A saved
    // false therefore still unchecks the box.
    if (general.isActive() && !general.isNull() && general->getHideFiltered())
        show = *general->getHideFiltered();
    form->emptyEntityChekbox->setChecked(show);
}

void AccessMapWidget::resetFilters(const db::SavedFilterFilter& filter)
{
    // Old checks go first, so that the trees end up with exactly the items of the given filter. A
    // filter without one of the two selections leaves that tree unchecked, which means no
    // restriction.
    subjectFilterModel->clearChecked();
    locationFilterModel->clearChecked();
    if (const auto subjects = filter.getSubjectSelection()) {
        if (const auto generic = subjects->getGeneric())
            subjectFilterModel->setCheckedItemsFromArray(*generic);
    }
    if (const auto locations = filter.getLocationSelection()) {
        if (const auto generic = locations->getGeneric())
            locationFilterModel->setCheckedItemsFromArray(*generic);
    }
    // Sent even when nothing was checked, so that rows and columns hidden by the earlier filter
    // come back.
    emit filtersChanged();
}

QPushButton* AccessMapWidget::getLoadFilterButton()
{
    // The form's manage button is the one that serves for loading filters.
    return form->manageFilterButton;
}

QPushButton* AccessMapWidget::getSaveFilterButton()
{
    return form->saveFilterButton;
}

QPushButton* AccessMapWidget::getResetFiltersButton()
{
    return form->resetFilterButton;
}

QPushButton* AccessMapWidget::getHideFiltersButton()
{
    return form->hideFilterButton;
}

QFrame* AccessMapWidget::getFilterManagementWrapper()
{
    return form->filterManagerWrapper;
}

QFrame* AccessMapWidget::getFilterWrapper()
{
    return form->filterFrame;
}

AccessMapWidget* AccessMapWidget::getContext()
{
    return this;
}

// The trees list the grid's own headers, in the grid's groups and order.
void AccessMapWidget::fillSubjectFilter()
{
    struct Group
    {
        int kind;
        QString title;
    };
    // The order of this list is the order of the groups in the tree.
    const QList<Group> groups{{AccessTable::User, tr("Users")},
                              {AccessTable::Group, tr("Access groups")},
                              {AccessTable::GuestType, tr("Guest Types")},
                              {AccessTable::Vehicle, tr("Vehicles")},
                              {AccessTable::VehicleGroup, tr("Vehicle groups")}};
    // Checks and items of the previous load are both removed, because they refer to entities a
    // reload may have replaced.
    subjectFilterModel->clearChecked();
    subjectFilterModel->clearItems();
    int number = 0;
    for (const Group& group : groups) {
        QList<std::shared_ptr<db::Entity>> entities;
        for (int row = 0; row < model->rowCount(); ++row) {
            // Sorted by header kind, while the entity itself is looked up by the type and id the
            // header gives.
            if (model->headerKind(row, Qt::Vertical) == group.kind)
                entities << entityManager->getById(
                    EntityType(model->headerData(row, Qt::Vertical, MapTypeRole).toInt()),
                    model->headerData(row, Qt::Vertical, MapIdRole).toInt(), common::EntityQueryMethod::Current);
        }
        // A header whose entity the entity manager does not have gives nullptr; such rows stay in
        // the grid but get no item in the tree.
        entities.removeAll(nullptr);
        if (entities.isEmpty())
            continue;
        // The number counts only groups that have entities, and the next line finds the title
        // again by it. Without users but with access groups, the access groups get number 1.
        subjectFilterModel->addAuxItem({group.title}, ++number);
        subjectFilterModel->addEntities(entities, subjectFilterModel->indexOfAuxItem(number));
    }
}

void AccessMapWidget::fillLocationFilter()
{
    struct Group
    {
        int kind;
        QString title;
    };
    // Works like the subject tree, over the columns: readers and vehicle entry points form groups
    // of their own, told apart by header kind.
    const QList<Group> groups{{AccessTable::Zone, tr("Access zones")},
                              {AccessTable::Reader, tr("Readers")},
                              {AccessTable::Barrier, tr("Vehicle entry points")}};
    locationFilterModel->clearChecked();
    locationFilterModel->clearItems();
    int number = 0;
    for (const Group& group : groups) {
        QList<std::shared_ptr<db::Entity>> entities;
        for (int column = 0; column < model->columnCount(); ++column) {
            if (model->headerKind(column, Qt::Horizontal) == group.kind)
                entities << entityManager->getById(
                    EntityType(model->headerData(column, Qt::Horizontal, MapTypeRole).toInt()),
                    model->headerData(column, Qt::Horizontal, MapIdRole).toInt(), common::EntityQueryMethod::Current);
        }
        // Must come before the test for an empty list, or a group of nothing but missing entities
        // would show a bare title.
        entities.removeAll(nullptr);
        if (entities.isEmpty())
            continue;
        locationFilterModel->addAuxItem({group.title}, ++number);
        locationFilterModel->addEntities(entities, locationFilterModel->indexOfAuxItem(number));
    }
}

void AccessMapWidget::onFilterChanged(bool subjects)
{
    auto* filterModel = subjects ? subjectFilterModel : locationFilterModel;
    QVector<AccessTable::HeaderData> headers;
    QVector<common::AccessMapHeaders::Entry> pairs;
    for (const auto& entity : filterModel->getCheckedEntities()) {
        // Id and entity type are what identifies a header here; kind and name are left at 0 and
        // empty, so the comparison of headers must not depend on them.
        headers << AccessTable::HeaderData{entity->getId(), int(entity->getType()), 0, {}};
        pairs << common::AccessMapHeaders::Entry{entity->getId(), db::toString(entity->getType())};
    }
    QSet<int> shown;
    for (const auto& header : headers) {
        const int at = subjects ? model->getRowId(header) : model->getColumnId(header);
        // A checked entity without a row or column in the grid gives a negative position and is
        // left out.
        if (at >= 0)
            shown << at;
    }
    // The headers go to the model, which uses them to refuse edits, and the positions stay here
    // for hiding sections. Both must come from the same checks, or hidden cells could be edited.
    if (subjects) {
        subjectHeaders.setHeaders(pairs);
        model->clearRowFilter();
        model->setRowFilter(headers);
        filteredRows = shown;
    } else {
        locationHeaders.setHeaders(pairs);
        model->clearColumnFilter();
        model->setColumnFilter(headers);
        filteredColumns = shown;
    }
    updateHiddenSections();
}

void AccessMapWidget::updateHiddenSections()
{
    // A section is hidden when it lies outside a filter, or when it is empty and the box is
    // unchecked. With rows 2 and 5 filtered, 5 empty and the box unchecked, only row 2 stays
    // visible.
    const bool hideEmpty = !form->emptyEntityChekbox->isChecked();
    const QList<int> emptyRows = emptyGroupRows + emptyVehicleGroupRows;
    QTableView* view = form->accessMapTableView;
    for (int row = 0; row < model->rowCount(); ++row)
        view->setRowHidden(
            row, (!filteredRows.isEmpty() && !filteredRows.contains(row)) || (hideEmpty && emptyRows.contains(row)));
    for (int column = 0; column < model->columnCount(); ++column)
        view->setColumnHidden(column,
                              (!filteredColumns.isEmpty() && !filteredColumns.contains(column))
                                  || (hideEmpty && emptyZoneColumns.contains(column)));
}

// -- windows and changes elsewhere --

void AccessMapWidget::openInNewWindow()
{
    // The warning below names the number 3 in its text, so that text has to change along with
    // MaxExternalWindows.
    if (UIFactory::getExternalWindowCount<common::IAccessMapWidget>() >= MaxExternalWindows) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Warning"),
                               tr("Only 3 external access map windows are supported."), QMessageBox::Close,
                               QMessageBox::Close});
        return;
    }
    // The current filters are taken over first and handed to the new window, which restores them
    // at the end of its initUi.
    savedComponent = getSavedComponent();
    const bool canEdit = authContext->requirePrivilege(common::Privilege::of<common::IAccessMapPage>(),
                                                       db::AdminPrivilegeAccessLevel::FullAccess);
    // The arguments follow the end of this class's constructor: no parent, the edit right, the
    // saved state, and true for external.
    QWidget* window = UIFactory::createUndockedWidget<common::IAccessMapWidget>(
        tr("Access map"), {static_cast<QWidget*>(nullptr), canEdit, savedComponent, true});
    if (window)
        window->setWindowTitle(tr("Access map"));
}

} // namespace sarvik::client

// Makes the compiler generate the filter box's members for this widget here, where
// FilterBoxBaseImpl.h and the complete class are both known. Without it, other units that use them
// would not link.
template class sarvik::client::FilterBoxBase<sarvik::client::AccessMapWidget>;
