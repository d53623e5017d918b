/*
 * Shows and edits the anti-passback settings of one controller, writing form changes straight into
 * the entities of a shared store. Choosing a controller sets its configuration and rebuilds the
 * tree of areas and readers; selecting an area there makes it the current one and fills the area
 * form and the exception checks. Widget signals then write back to the configuration and the
 * current area, while two flags keep the code's own filling of the form from counting as edits.
 * Saving is left to the owner, which is told the controller's id by signal before the editor
 * component commits or reverts.
 */
#include "accesscontrol/AntiPassbackDetailsView.h"

#include "ui_AntiPassbackDetailsView.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/columns/EnumDescription.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"
#include "widgets/EditorComponent.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/LockableResource.h"
#include "sarvik/common/ui/IAntiPassbackAreaDialog.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/AntiPassbackRuleAbstract.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QItemSelectionModel>
#include <QPixmap>
#include <QTimer>

#include <cmath>

namespace sarvik::client {

using common::LockableResource;
using common::ResourceLockType;

namespace {

// These are page indexes of mainStackedWidget and have to follow the order of the pages in the
// form.
constexpr int AreasPage = 0;
constexpr int PlaceholderPage = 1;
constexpr int DefaultReturnTime = 10;
constexpr int DefaultHoldUpDelay = 10;
// Used both for the reset form and for a newly created configuration, so what the form shows
// before the first edit is what the new configuration starts with.
constexpr auto DefaultMode = db::AntiPassbackConfigMode::Block;
constexpr auto DefaultPrevention = db::AntiPassbackAreaAbstractPreventionMode::Block;

// Rounds to the nearest multiple of five: 12 gives 2.4 + 0.5 = 2.9, floored to 2, so 10; 13 gives
// 3.1, so 15. Values of 1 and 2 become 0. A whole number divided by five is never exactly halfway,
// so ties do not arise.
int roundedToFive(int value)
{
    return int(std::floor(value / 5.0 + 0.5)) * 5;
}

// Setting the value from code does not emit editingFinished, so rounding inside applySettings does
// not call applySettings again.
void roundSpinBox(QSpinBox* box)
{
    const int rounded = roundedToFive(box->value());
    if (rounded != box->value())
        box->setValue(rounded);
}

// Builds the same lock for adding and removing, so setMaster can take away exactly what it added
// for a controller.
LockableResource acuLock(int id)
{
    return {LockableResource::EntityKind, db::EntityType::ACU, id};
}

} // namespace

AntiPassbackDetailsView::AntiPassbackDetailsView(std::shared_ptr<core::IAuthContext> authContext,
                                                 std::shared_ptr<EntityManager> entityManager,
                                                 std::shared_ptr<EntityManager> referenceManager, bool editable,
                                                 Scope scope, QWidget* parent)
    : DetailViewBase(scope, editable, parent), entityManager(std::move(entityManager)),
      referenceManager(std::move(referenceManager)), ui(new Ui::AntiPassbackDetailsView),
      authContext(std::move(authContext))
{
    // The parameters share their names with the members and were moved from in the initializer
    // list, so they are empty here. Only this-> reaches the stored pointers, in this check and in
    // the model's construction below.
    Q_ASSERT(this->entityManager && this->authContext);
    setScope(scope);
    // Both models come before the widgets: initDetailUi puts the tree model into the view and
    // hands the exceptions model to the selector.
    initTreeModel();
    exceptionsModel = new core::CheckableEntityModel(this->entityManager, this);
    populateModels();
    initDetailUi();
}

AntiPassbackDetailsView::~AntiPassbackDetailsView()
{
    // Frees the form's struct of pointers. The widgets it points to are children of this view and
    // are deleted by Qt.
    delete ui;
}

EditorComponent* AntiPassbackDetailsView::getEditorComponent()
{
    return editorComponent;
}

QAbstractItemView* AntiPassbackDetailsView::getAreasView()
{
    return ui->areasTreeView;
}

QWidget* AntiPassbackDetailsView::getToolbarWrapper()
{
    return ui->toolbarWrapper;
}

// 0 stands for no controller, which the owning tab also takes as no id to select.
int AntiPassbackDetailsView::getSelectedAcuId() const
{
    return selectedAcu ? selectedAcu->getId() : 0;
}

// The editor component is created in initDetailUi; before that the view counts as not being
// edited.
bool AntiPassbackDetailsView::inEditMode() const
{
    return editorComponent && editorComponent->isEditorOpen();
}

void AntiPassbackDetailsView::initTreeModel()
{
    if (treeModel)
        return;
    treeModel = new core::EntityModel(entityManager, this);
    treeModel->setLargeRows(true);
}

// The candidates: the access groups, then the non-guest users in no group.
void AntiPassbackDetailsView::populateModels()
{
    // Clearing the checks must not be taken for an edit. Without the flag, onExceptionsChanged
    // could rebuild the current area's rules from an empty set of checks while editing.
    populating = true;
    exceptionsModel->clearChecked();
    exceptionsModel->clearSelectionAndItems();
    QList<std::shared_ptr<db::Entity>> candidates;
    for (const auto& group : entityManager->getAll<db::AccessGroup>())
        candidates << group;
    const auto users =
        entityManager->getMany<db::User>(common::Predicate(common::Predicate::Equal, db::User::IsGuest, false));
    for (const auto& user : users) {
        if (user->getAccessGroupCount() == 0)
            candidates << user;
    }
    exceptionsModel->addEntities(candidates);
    populating = false;
}

void AntiPassbackDetailsView::initDetailUi()
{
    ui->setupUi(this);
    // Created before the other widgets are set up, because updatePlaceholder, which several of
    // those steps reach, uses it without a null check.
    editorComponent = new EditorComponent(this, true, false);
    editorComponent->setObjectName(QStringLiteral("editorComponent"));
    ui->verticalLayout->insertWidget(0, editorComponent);
    ui->settingsWrapper->show();
    uihelper::setStyleProperty(ui->header, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty(ui->areasHeader, "dialog-header", QStringLiteral("h2"), true);
    uihelper::setStyleProperty(ui->settingsHeader, "dialog-header", QStringLiteral("h2"), true);
    uihelper::setStyleProperty(ui->methodSelectionHeader, "dialog-header", QStringLiteral("h3"), true);
    // Setting the model gives the tree its selection model, which initAreaWidgets connects to, so
    // this has to come first.
    ui->areasTreeView->setModel(treeModel);
    ui->areasTreeView->setAccessibleName(tr("Areas"));
    initEditorComponent();
    initSettingsWidgets();
    initAreaWidgets();
    initExceptionSelector();
    Q_EMIT selectionChanged(false);
    if (!editable)
        editorComponent->hide();
    // Hidden boxes still hold values and send signals. Loading an area sets this box, and its
    // toggle shows or hides the return check details. The hold-up delay likewise keeps the
    // configuration's value, which applySettings writes back.
    ui->returnCheckEnable->hide();
    ui->forLabel->hide();
    ui->holdUpDelaySpinBox->hide();
    initialized = true;
    ensurePolished();
}

// The init methods make the connections themselves, next to the widgets they set up.
void AntiPassbackDetailsView::initConnections() {}

// Users and access groups are only listed here as exception candidates, so a read lock on them is
// enough. The write lock is for the selected controller alone and is exchanged in setMaster.
void AntiPassbackDetailsView::addEditingLocks()
{
    const auto read = ResourceLockType::Read;
    editorComponent->addLock({LockableResource::EntitySetKind, db::EntityType::AntiPassbackConfig, -1}, read);
    editorComponent->addLock({LockableResource::EntitySetKind, db::EntityType::User, -1}, read);
    editorComponent->addLock({LockableResource::EntitySetKind, db::EntityType::AccessGroup, -1}, read);
}

void AntiPassbackDetailsView::initEditorComponent()
{
    if (!authContext->requirePrivilege(common::Privilege::of<common::IAntiPassbackPage>(),
                                       db::AdminPrivilegeAccessLevel::FullAccess))
        editorComponent->enableEdit(false);
    // The form starts switched off. onEditingStarted turns these parts on and onEditingFinished
    // turns them off again.
    ui->settingsWrapper->setEnabled(false);
    ui->toolbarWrapper->setEnabled(false);
    ui->settingsLayout->setEnabled(false);
    connect(editorComponent, &EditorComponent::editingStarted, this, &AntiPassbackDetailsView::onEditingStarted);
    connect(editorComponent, &EditorComponent::editingFinished, this, &AntiPassbackDetailsView::onEditingFinished);
    connect(editorComponent, &EditorComponent::saveRequested, this, &AntiPassbackDetailsView::onSaveRequested);
    connect(editorComponent, &EditorComponent::revertRequested, this, &AntiPassbackDetailsView::onRevertRequested);
    // This signal comes on Enter or when the box loses focus, not on each keystroke, so the
    // rounding in applySettings does not disturb a number being typed.
    connect(ui->returnCheckSpinBox, &QSpinBox::editingFinished, this, [this] {
        applySettings();
        updatePlaceholder();
    });
    updatePlaceholder();
}

void AntiPassbackDetailsView::initSettingsWidgets()
{
    const QString context = QStringLiteral("Enum: AntiPassbackConfigMode");
    for (const auto mode : db::getAllAntiPassbackConfigModeValues()) {
        // The mode is stored as the item's data and looked up by it later, so the order of the
        // items does not matter. A configuration in the mode left out finds no item and shows an
        // empty box, which applySettings allows for.
        if (mode != db::AntiPassbackConfigMode::HoldUp)
            ui->methodComboBox->addItem(core::translatedDescription(mode, context), int(mode));
    }
    ui->methodComboBox->setAccessibleName(tr("Anti-passback method"));
    // Connected after the items are in, because adding the first item already changes the current
    // index.
    connect(ui->methodComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] { applySettings(); });
    ui->holdUpDelaySpinBox->setValue(DefaultHoldUpDelay);
    ui->holdUpDelaySpinBox->setEnabled(false);
    connect(ui->holdUpDelaySpinBox, &QSpinBox::editingFinished, this, [this] { applySettings(); });
    connect(ui->alertOnViolationCheckbox, &QCheckBox::toggled, this, [this] { applySettings(); });
    ui->header->setText(tr("Anti-passback settings - select a controller"));
    resetSettingsWidgets();
}

void AntiPassbackDetailsView::resetSettingsWidgets()
{
    // The method and alert boxes call applySettings on any change, so they are silenced until the
    // end of the method. The delay box needs no blocker: it is connected to editingFinished, which
    // setValue does not emit.
    const QSignalBlocker blockMethod(ui->methodComboBox);
    const QSignalBlocker blockAlert(ui->alertOnViolationCheckbox);
    ui->methodComboBox->setCurrentIndex(ui->methodComboBox->findData(int(DefaultMode)));
    ui->holdUpDelaySpinBox->setValue(DefaultHoldUpDelay);
    ui->alertOnViolationCheckbox->setChecked(false);
}

void AntiPassbackDetailsView::initAreaWidgets()
{
    ui->areasTreeView->setHeaderHidden(true);
    ui->areasTreeView->setIconSize(QSize(26, 26));
    initToolbar();
    connect(ui->areasTreeView, &QTreeView::doubleClicked, this, [this] {
        ui->areasTreeView->expandAll();
        // The dialog runs an event loop of its own, so it is opened after the tree has finished
        // handling the double click.
        if (inEditMode())
            QTimer::singleShot(0, this, [this] { onEditClicked(); });
    });
    ui->returnCheckDetails->hide();
    connect(ui->returnCheckEnable, &QCheckBox::toggled, this, [this](bool checked) {
        // Loading an area also sets this box. The flag keeps that from being written back, while
        // the details below follow the box in both cases.
        if (currentArea && !updating)
            currentArea->setPreventSoonReturning(checked);
        ui->returnCheckDetails->setVisible(checked);
    });
    const QString context = QStringLiteral("Enum: AntiPassbackAreaAbstractPreventionMode");
    for (const auto mode :
         {db::AntiPassbackAreaAbstractPreventionMode::Block, db::AntiPassbackAreaAbstractPreventionMode::WarningOnly})
        ui->returnCheckComboBox->addItem(core::translatedDescription(mode, context), int(mode));
    ui->returnCheckComboBox->setAccessibleName(tr("Prevention mode"));
    connect(ui->returnCheckComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, [this] {
        if (currentArea && !updating && inEditMode())
            currentArea->setPreventionMode(
                db::AntiPassbackAreaAbstractPreventionMode(ui->returnCheckComboBox->currentData().toInt()));
    });
    ui->holdUpDelaySpinBox->setSuffix(tr(" sec"));
    ui->returnCheckSpinBox->setSuffix(tr(" sec"));
    ui->holdUpDelaySpinBox->setAccessibleName(tr("Hold-up delay"));
    ui->returnCheckSpinBox->setAccessibleName(tr("Return time"));
    connect(ui->returnCheckAlerts, &QCheckBox::toggled, this, [this](bool checked) {
        if (currentArea && !updating)
            currentArea->setAlertOnReturnViolation(checked);
    });
    QItemSelectionModel* selection = ui->areasTreeView->selectionModel();
    // The button follows the same test as onDisableClicked: one disabled area in the selection is
    // enough for a click to enable them all. An empty selection counts as having none disabled.
    connect(selection, &QItemSelectionModel::selectionChanged, this, [this] {
        const auto areas = getSelectedAreas();
        refreshDisableButton(
            std::any_of(areas.cbegin(), areas.cend(), [](const auto& area) { return area->getIsDisabled(); }));
    });
    connect(
        selection, &QItemSelectionModel::selectionChanged, this,
        [this](const QItemSelection& selected) { onTreeSelectionChanged(selected); }, Qt::UniqueConnection);
    // No controller is set during construction, so this first call resets the settings and shows
    // the placeholder.
    refreshAreas();
}

void AntiPassbackDetailsView::initExceptionSelector()
{
    // The selector works on the same model that loadSelectedArea checks entries in, so a user's
    // click and the loading of an area both arrive at onExceptionsChanged, which has to tell them
    // apart.
    exceptionSelector =
        new core::EntitySelector(exceptionsModel, tr("Exceptions"), core::EntitySelector::WithSelectionList, this);
    exceptionSelector->setObjectName(QStringLiteral("exceptionSelector"));
    ui->exceptionSelectorWrapper->layout()->addWidget(exceptionSelector);
    connect(exceptionsModel, &core::CheckableEntityModel::checkedChanged, this,
            &AntiPassbackDetailsView::onExceptionsChanged);
    ui->returnCheckFrame->setEnabled(inEditMode() && getSelectedAreas().size() == 1);
}

void AntiPassbackDetailsView::setEditingAllowed(bool allowed)
{
    // Kept for setMaster, which leaves the block and its message in place when another controller
    // is chosen while editing is not allowed.
    editingAllowed = allowed;
    editorComponent->enableEdit(allowed);
    editorComponent->setMessage(allowed ? QString()
                                        : tr("Global and controller local settings can't be edited at the same time!"));
}

void AntiPassbackDetailsView::setMaster(std::shared_ptr<db::Entity> master)
{
    // The controller's lock moves with it, except while an edit holds it.
    const bool locked = editorComponent->isLocked();
    // The old lock is removed while selectedAcu still names the former controller, since the lock
    // is built from its id.
    if (!locked && selectedAcu)
        editorComponent->removeLock(acuLock(selectedAcu->getId()));
    // An empty master, or one that is not a controller, leaves nothing selected and takes the
    // branch that drops the configuration and switches editing off.
    selectedAcu = std::dynamic_pointer_cast<db::ACU>(master);
    if (!locked && selectedAcu)
        editorComponent->addLock(acuLock(selectedAcu->getId()), ResourceLockType::Write);
    if (selectedAcu) {
        if (editingAllowed) {
            editorComponent->enableEdit(authContext->requirePrivilege(
                common::Privilege::of<common::IAntiPassbackPage>(), db::AdminPrivilegeAccessLevel::FullAccess));
            editorComponent->setMessage(QString());
        }
        // Can be null for a controller that has not been set up; onEditingStarted then creates a
        // configuration.
        config = selectedAcu->getAntiPassbackConfig();
    } else {
        config.reset();
        ui->header->setText(tr("Anti-passback settings - select a controller"));
        editorComponent->enableEdit(false);
    }
    refreshAreas();
}

void AntiPassbackDetailsView::refreshAreas()
{
    if (!treeModel)
        initTreeModel();
    // Copied before the tree is emptied, because loadSelectedArea below clears currentArea while
    // nothing is selected.
    const auto remembered = currentArea;
    treeModel->clearEntities();
    if (selectedAcu)
        ui->header->setText(tr("Anti-passback settings - %1").arg(selectedAcu->getName()));
    if (config) {
        {
            // The boxes are filled one after another. Unblocked, setting the method during an edit
            // would run applySettings and write the delay and alert still on show from before into
            // this configuration.
            const QSignalBlocker blockMethod(ui->methodComboBox);
            const QSignalBlocker blockAlert(ui->alertOnViolationCheckbox);
            ui->methodComboBox->setCurrentIndex(ui->methodComboBox->findData(int(config->getMode())));
            ui->holdUpDelaySpinBox->setValue(config->getHoldUpDelay());
            ui->alertOnViolationCheckbox->setChecked(config->getAlertOnViolation());
        }
        if (selectedAcu) {
            // Areas are the top rows and their readers the child rows. onTreeSelectionChanged
            // relies on this when it takes a row with a parent for a reader.
            for (const auto& area : selectedAcu->getAntiPassbackAreas()) {
                const QModelIndex row = treeModel->addEntity(area);
                for (const auto& reader : area->getReaders())
                    treeModel->addEntity(reader, row);
            }
            ui->areasTreeView->expandAll();
            // With the rows just rebuilt and nothing selected, this clears currentArea. Selecting
            // the remembered area below then counts as a change, and its form is filled afresh.
            loadSelectedArea();
            Q_EMIT selectionChanged(false);
            if (remembered) {
                // Looked up by id, so the area is found even if a reload has put another object in
                // its place. An area that was removed or belongs to a different controller has no
                // row here and is not selected.
                const auto again = entityManager->getById<db::AntiPassbackAreaAbstract>(remembered->getId());
                const QModelIndex row = again ? treeModel->indexOfEntity(again) : QModelIndex();
                if (row.isValid())
                    ui->areasTreeView->selectionModel()->select(
                        row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
            }
        }
    } else {
        resetSettingsWidgets();
    }
    updatePlaceholder();
}

void AntiPassbackDetailsView::onTreeSelectionChanged(const QItemSelection& selected)
{
    QItemSelectionModel* selection = ui->areasTreeView->selectionModel();
    // A click on a reader selects its area instead. Clearing and selecting call this method again:
    // the first nested call clears the current area, the second loads the reader's area and emits
    // the signal. That is why the outer call returns without doing either.
    if (!selected.isEmpty() && selected.indexes().first().parent().isValid()) {
        const QModelIndex area = selected.indexes().first().parent();
        selection->clearSelection();
        selection->select(area, QItemSelectionModel::Select | QItemSelectionModel::Rows);
        return;
    }
    const int rows = selection->selectedRows(0).size();
    // The first value is true for exactly one selected area, the second for one or more. Two
    // selected areas send false and true.
    Q_EMIT selectionChanged(rows == 1, rows > 0);
    loadSelectedArea();
}

QList<std::shared_ptr<db::AntiPassbackAreaAbstract>> AntiPassbackDetailsView::getSelectedAreas() const
{
    QList<std::shared_ptr<db::AntiPassbackAreaAbstract>> areas;
    if (!ui->areasTreeView->selectionModel())
        return areas;
    for (const QModelIndex& row : ui->areasTreeView->selectionModel()->selectedRows(0)) {
        // The cast drops rows that are not areas, so a reader does not end up in the result.
        if (auto area = std::dynamic_pointer_cast<db::AntiPassbackAreaAbstract>(treeModel->getEntity(row)))
            areas << area;
    }
    return areas;
}

// Shows the area's settings; a return time of 0 or a prevention mode the
// form does not offer shows the default, and only an edit writes it.
void AntiPassbackDetailsView::loadSelectedArea()
{
    // No selection clears the current area, and a single area that is not yet on show fills the
    // form. In the remaining cases the form is left as it is, so selecting the same area again
    // does not overwrite it.
    const auto areas = getSelectedAreas();
    if (areas.isEmpty()) {
        currentArea.reset();
    } else if (areas.size() == 1 && areas.first() != currentArea) {
        // currentArea already points to the new area when the old checks are cleared. Without this
        // flag, that clearing would reach onExceptionsChanged during an edit and delete the new
        // area's rules.
        updating = true;
        currentArea = areas.first();
        exceptionsModel->clearChecked();
        // Has to follow the assignment of currentArea, which decides whether the controls are
        // enabled.
        enableAreaControls();
        ui->returnCheckEnable->setChecked(currentArea->getPreventSoonReturning());
        ui->returnCheckDetails->setVisible(currentArea->getPreventSoonReturning());
        ui->returnCheckAlerts->setChecked(currentArea->getAlertOnReturnViolation());
        const int returnTime = currentArea->getSoonReturningTime();
        ui->returnCheckSpinBox->setValue(returnTime == 0 ? DefaultReturnTime : returnTime);
        int mode = ui->returnCheckComboBox->findData(int(currentArea->getPreventionMode()));
        if (mode < 0)
            mode = ui->returnCheckComboBox->findData(int(DefaultPrevention));
        ui->returnCheckComboBox->setCurrentIndex(mode);
        const QString name = currentArea->getName();
        // An area named North gives "Area settings - North", one without a name just "Area
        // settings". Both places are filled in one call, so a percent sign and digit inside the
        // name are not taken for a placeholder.
        ui->settingsHeader->setText(
            tr("Area settings%1%2").arg(name.isEmpty() ? QString() : QStringLiteral(" - "), name));
        refreshDisableButton(currentArea->getIsDisabled());
        for (const auto& rule : currentArea->getRules()) {
            if (const auto group = std::dynamic_pointer_cast<db::APBRuleExceptionGroup>(rule)) {
                // A rule that has no group, or below no user, checks nothing and is passed over.
                if (const auto held = group->getGroup())
                    exceptionsModel->setEntityChecked(held, true);
            } else if (const auto user = std::dynamic_pointer_cast<db::APBRuleExceptionUser>(rule)) {
                if (const auto held = user->getUser())
                    exceptionsModel->setEntityChecked(held, true);
            }
        }
        updating = false;
    }
    updatePlaceholder();
}

void AntiPassbackDetailsView::enableAreaControls()
{
    // The area controls need both an open editor and a current area, so this is called again when
    // either of them changes.
    const bool enabled = inEditMode() && currentArea;
    // The selector is the last widget to be created and is null until then.
    if (exceptionSelector)
        exceptionSelector->setEnabled(enabled);
    ui->returnCheckFrame->setEnabled(enabled);
}

// Writes the form into the configuration and the current area. It does nothing outside an edit, so
// a widget signal that arrives while the view is only being read changes no entity.
void AntiPassbackDetailsView::applySettings()
{
    if (!inEditMode() || !config)
        return;
    // Rounding comes before the boxes are read, so the values shown and the values stored are the
    // same multiples of five.
    checkHoldUpTimer();
    checkReturnTimer();
    // The index is -1 when the configuration's mode is not among the items. The mode is then kept,
    // not replaced by a conversion of empty data.
    if (ui->methodComboBox->currentIndex() >= 0)
        config->setMode(db::AntiPassbackConfigMode(ui->methodComboBox->currentData().toInt()));
    config->setHoldUpDelay(ui->holdUpDelaySpinBox->value());
    config->setAlertOnViolation(ui->alertOnViolationCheckbox->isChecked());
    if (currentArea) {
        currentArea->setSoonReturningTime(ui->returnCheckSpinBox->value());
        currentArea->setPreventionMode(
            db::AntiPassbackAreaAbstractPreventionMode(ui->returnCheckComboBox->currentData().toInt()));
    }
}

void AntiPassbackDetailsView::checkHoldUpTimer()
{
    roundSpinBox(ui->holdUpDelaySpinBox);
}

void AntiPassbackDetailsView::checkReturnTimer()
{
    roundSpinBox(ui->returnCheckSpinBox);
}

void AntiPassbackDetailsView::onEditingStarted()
{
    // Fetched again by id so that the edit works on the object the store holds now. With no
    // controller the id is 0, and the edit stops below before any control is enabled.
    selectedAcu = entityManager->getById<db::ACU>(getSelectedAcuId());
    if (!selectedAcu) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("No controller selected"),
                               tr("Select a controller first"), QMessageBox::Ok, QMessageBox::Ok});
        updatePlaceholder();
        return;
    }
    if (!config) {
        // A controller's first edit needs a configuration to write to. It gets the defaults and a
        // name such as "Lobby APB config" for a controller called Lobby, and is tied to the
        // controller in onSaveRequested.
        config =
            std::static_pointer_cast<db::AntiPassbackConfig>(entityManager->create(db::EntityType::AntiPassbackConfig));
        config->setName(selectedAcu->getName() + QStringLiteral(" APB config"));
        config->setAlertOnViolation(false);
        config->setHoldUpDelay(DefaultHoldUpDelay);
        config->setMode(DefaultMode);
    }
    ui->settingsWrapper->setEnabled(true);
    ui->toolbarWrapper->setEnabled(true);
    ui->exceptionSelectorWrapper->setEnabled(true);
    ui->settingsLayout->setEnabled(true);
    // The settings area as a whole is on by now, but the return check and the exceptions stay off
    // until an area is current.
    enableAreaControls();
    // The current area's shown defaults become its values once edited.
    applySettings();
    Q_EMIT editingStarted();
    updatePlaceholder();
}

void AntiPassbackDetailsView::onEditingFinished()
{
    ui->settingsWrapper->setEnabled(false);
    ui->toolbarWrapper->setEnabled(false);
    ui->exceptionSelectorWrapper->setEnabled(false);
    // Switched off directly and not through enableAreaControls, so the result does not depend on
    // whether the editor still reports itself as open at this point.
    ui->returnCheckFrame->setEnabled(false);
    exceptionSelector->setEnabled(false);
    Q_EMIT editingFinished();
    updatePlaceholder();
}

void AntiPassbackDetailsView::onSaveRequested()
{
    // Picks up what the boxes hold at this moment, including a number whose box has not yet
    // reported the end of its editing.
    applySettings();
    // Ties the configuration to its controller, which a newly created one still lacks. It happens
    // before the commit so that the link is saved along with the settings.
    if (config && selectedAcu)
        config->setOrReplaceAcu(selectedAcu);
    // The owner notes the id now and selects this controller again after the reload.
    Q_EMIT saveChanges(getSelectedAcuId());
    refreshAreas();
    // Comes last, when the form's values, the link to the controller and the id to select are all
    // in place.
    editorComponent->commit();
}

void AntiPassbackDetailsView::onRevertRequested()
{
    // Sent before the revert, so the owner already knows which controller to select when the data
    // is loaded again.
    Q_EMIT revertChanges(getSelectedAcuId());
    editorComponent->revert();
}

bool AntiPassbackDetailsView::hasAreas() const
{
    return selectedAcu && !selectedAcu->getAntiPassbackAreas().isEmpty();
}

// Chooses between the areas page and the placeholder. Without a controller the placeholder asks
// for one; a controller with areas shows them; one without areas shows the placeholder until it is
// edited.
void AntiPassbackDetailsView::updatePlaceholder()
{
    QString text;
    QString image;
    int page = AreasPage;
    // The hint to click the button is given only when the view is editable and editing is
    // currently enabled; otherwise the text ends after the first sentence and the other picture is
    // used.
    const bool editableView = editable && editorComponent->isEditEnabled();
    if (!selectedAcu) {
        page = PlaceholderPage;
        text = QCoreApplication::translate("AntiPassbackDetailsView", "Please select a controller from the list");
        image = QStringLiteral(":/images/placeholders/bagcheck.png");
    } else if (!hasAreas()) {
        // During an edit the page is shown even when it is empty, because the first area is added
        // from there.
        page = inEditMode() ? AreasPage : PlaceholderPage;
        text = QCoreApplication::translate("AntiPassbackDetailsView",
                                           "No anti-passback is configured on the selected controller.");
        if (editableView)
            text += QStringLiteral("<br/>")
                + QCoreApplication::translate("AntiPassbackDetailsView", "Click the button above to set it up.");
        image = editableView ? QStringLiteral(":/images/placeholders/bagcheck.png")
                             : QStringLiteral(":/images/placeholders/bagcheck_read.png");
    }
    ui->mainStackedWidget->setCurrentIndex(page);
    if (page == AreasPage) {
        // Equal stretch factors divide spare space evenly between the first two parts of the
        // layout.
        ui->configurationLayout->setStretch(0, 1);
        ui->configurationLayout->setStretch(1, 1);
    }
    ui->mainPlaceholderText->setText(text);
    ui->mainPlaceholderImage->setPixmap(image.isEmpty() ? QPixmap() : QPixmap(image));
    uihelper::setStyleProperty(ui->mainPlaceholderText, "type", QStringLiteral("placeholder-text"), true);
}

void AntiPassbackDetailsView::onAddClicked()
{
    if (!selectedAcu)
        return;
    const auto readers = selectedAcu->getReaders();
    // A reader is free while it belongs to no area. A controller with four readers, three of them
    // placed, has one free, which is below the two required, so the warning appears instead of the
    // dialog.
    const auto free = std::count_if(readers.cbegin(), readers.cend(),
                                    [](const auto& reader) { return !reader->getAntiPassbackArea(); });
    if (free < 2) {
        ModalMessageBox::exec({QMessageBox::Warning, this, tr("Anti-passback area"),
                               tr("There are not enough free readers to create a new area."), QMessageBox::Ok,
                               QMessageBox::Ok});
        return;
    }
    openAreaDialog(nullptr);
}

void AntiPassbackDetailsView::onEditClicked()
{
    if (currentArea)
        openAreaDialog(currentArea);
}

void AntiPassbackDetailsView::openAreaDialog(const std::shared_ptr<db::AntiPassbackAreaAbstract>& area)
{
    // A null area means that a new one is to be added. The cast below then gives null as well, so
    // the dialog gets no area to edit.
    const bool adding = !area;
    const auto edited = std::dynamic_pointer_cast<db::AntiPassbackAreaACU>(area);
    common::IAntiPassbackAreaDialog::Arguments args{selectedAcu, edited,
                                                    std::static_pointer_cast<common::IEntityService>(entityManager),
                                                    adding ? static_cast<QWidget*>(this) : nullptr};
    UIFactory::openDialog<common::IAntiPassbackAreaDialog>(
        this, args, [this, adding](common::IAntiPassbackAreaDialog* dialog) {
            if (!takesChanges())
                return;
            QDialog* window = dialog->dialog();
            window->setWindowTitle(adding ? tr("Add new anti-passback configuration")
                                          : tr("Edit anti-passback configuration"));
            window->setModal(true);
            // A cancelled dialog leaves the tree and its selection as they were.
            if (window->exec() != QDialog::Accepted)
                return;
            refreshAreas();
            // After an edit there is nothing more to do, since refreshAreas has already selected
            // the current area again.
            if (!adding)
                return;
            const auto saved = entityManager->getById<db::AntiPassbackAreaAbstract>(dialog->getAreaId());
            // refreshAreas may have selected the former area again, and selectAreas adds to the
            // selection. Without clearing it, the former and the new area would both be selected.
            ui->areasTreeView->selectionModel()->clearSelection();
            if (saved)
                selectAreas({saved});
        });
}

// Adds to the present selection without replacing it, so callers clear that first. Areas without a
// row in the tree are passed over.
void AntiPassbackDetailsView::selectAreas(const QList<std::shared_ptr<db::AntiPassbackAreaAbstract>>& areas)
{
    for (const auto& area : areas) {
        const QModelIndex row = treeModel->indexOfEntity(area);
        if (row.isValid())
            ui->areasTreeView->selectionModel()->select(row, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
}

void AntiPassbackDetailsView::onRemoveClicked()
{
    const auto areas = getSelectedAreas();
    if (areas.isEmpty())
        return;
    // The list was taken before anything is removed and holds its own pointers, so the areas stay
    // valid throughout the loop.
    for (const auto& area : areas)
        area->remove();
    // Cleared before the refresh, which would otherwise remember the removed area and look for it
    // again.
    currentArea.reset();
    refreshAreas();
    // With no current area left, this turns off the return check and the exception selector.
    enableAreaControls();
    Q_EMIT selectionChanged(ui->areasTreeView->selectionModel()->hasSelection());
}

void AntiPassbackDetailsView::onDisableClicked()
{
    const auto areas = getSelectedAreas();
    if (areas.isEmpty())
        return;
    const bool anyDisabled =
        std::any_of(areas.cbegin(), areas.cend(), [](const auto& area) { return area->getIsDisabled(); });
    // The whole selection ends up in one state. With one area disabled and one enabled, the first
    // click enables both and the next disables both.
    for (const auto& area : areas)
        area->setIsDisabled(!anyDisabled);
    refreshAreas();
    // Rebuilding the tree brings back the current area alone, so the full selection is restored
    // from the list taken at the start.
    ui->areasTreeView->selectionModel()->clearSelection();
    selectAreas(areas);
}

// The area's exception rules always equal the checked groups and users.
void AntiPassbackDetailsView::onExceptionsChanged()
{
    // Changes made by loadSelectedArea and populateModels set one of the two flags and stop here,
    // as does a change outside an edit or without an area to hold the rules.
    if (updating || populating || !inEditMode() || !currentArea)
        return;
    // The rules are rebuilt in full, not compared. If the area has a rule for one group and a user
    // is then checked too, the group's rule is removed and two new rules are created.
    for (const auto& rule : currentArea->getRules()) {
        // The rule is first taken out of the area and then removed itself, so the area does not go
        // on listing it.
        currentArea->removeRule(rule);
        rule->remove();
    }
    for (const auto& entity : exceptionsModel->getCheckedEntities()) {
        if (const auto group = std::dynamic_pointer_cast<db::AccessGroup>(entity)) {
            auto rule = std::static_pointer_cast<db::APBRuleExceptionGroup>(
                entityManager->create(db::EntityType::APBRuleExceptionGroup));
            rule->setGroup(group);
            // Attaching the rule to the area is what lets loadSelectedArea find it and check the
            // group the next time the area is shown.
            rule->setApbArea(currentArea);
        } else if (const auto user = std::dynamic_pointer_cast<db::User>(entity)) {
            auto rule = std::static_pointer_cast<db::APBRuleExceptionUser>(
                entityManager->create(db::EntityType::APBRuleExceptionUser));
            rule->setUser(user);
            rule->setApbArea(currentArea);
        }
    }
}

} // namespace sarvik::client
