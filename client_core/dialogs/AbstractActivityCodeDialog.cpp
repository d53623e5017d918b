/*
 * Edits one activity code: its name, numbers, flags, colour, icon and the locations where it may
 * be used. loadData swaps the code for the entity manager's copy, initUi builds the widgets on it
 * with the models from initModels, and persist sends the collected changes to the attendance
 * service. Colour, icon, payroll code and new location assignments go into the entities as the
 * operator works, while name, code number and flags wait in the widgets until
 * persistToEntityManager. Without full access the same dialog opens with its inputs locked and
 * takes no resource locks.
 */
#include "dialogs/AbstractActivityCodeDialog.h"
#include "ui_AbstractActivityCodeDialog.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/readerhelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModel.h"
#include "models/filters/ActivityCodeRestrictionLocationFilter.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"
#include "validation/CustomValidationRule.h"
#include "validation/RegexValidationRule.h"
#include "validation/Validator.h"
#include "widgets/InfoButton.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/ActivityCodeIcon.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/common/ReportColors.h"
#include "sarvik/common/ui/IActivityCodesPage.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/ActivityCode.h"
#include "sarvik/db/ActivityCodeAssignment.h"
#include "sarvik/db/ActivityCodeAssignmentCodeRelation.h"
#include "sarvik/db/ActivityCodeAssignmentReaderRelation.h"
#include "sarvik/db/ActivityCodeAssignmentZoneRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Reader.h"

#include <QHeaderView>
#include <QPushButton>

#include <stdexcept>

namespace sarvik::client {

using common::ActivityCodeIcon;

namespace {

// The built-in codes, known by their ids.
constexpr int DefaultWorktimeCode = 1;
constexpr int DefaultLeaveCode = 2;
constexpr int IconsPerRow = 6;
constexpr int IconSize = 50;
constexpr int IconRowHeight = 60;
// Darker backgrounds than this grey get a blue outline around the chosen icon.
constexpr int DarkOutlineLimit = 64;
constexpr int ZonesRow = -1;
constexpr int ReadersRow = -2;

QColor backgroundOf(const db::ActivityCode& code)
{
    // Colours are stored as the int form of a QRgb, which is negative for opaque ones: white,
    // 0xffffffff, is -1. The cast back restores the bits, and fromRgb ignores the alpha part.
    return QColor::fromRgb(QRgb(code.getColor()));
}

bool isAlternativeScheme(const QColor& background)
{
    return ActivityCodeIcon::colorSchemeForBackground(background) == ActivityCodeIcon::Light;
}

void clearLocations(const std::shared_ptr<db::ActivityCodeAssignment>& assignment)
{
    assignment->clearZone();
    assignment->clearReader();
}

} // namespace

// Full access to the activity codes page decides once, here, whether the dialog edits or only
// shows; a missing auth context counts as no access. A null activityCode stands for a new code,
// which initActivityCode creates.
AbstractActivityCodeDialog::AbstractActivityCodeDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                       std::shared_ptr<common::IAttendanceAPIService> attendanceService,
                                                       std::shared_ptr<db::ActivityCode> activityCode,
                                                       const QMap<QString, QVariant>& pageArgs)
    : DialogBase(std::move(bundle), std::move(taskService), pageArgs, nullptr), ui(new Ui::AbstractActivityCodeDialog),
      attendanceService(std::move(attendanceService)), activityCode(std::move(activityCode)),
      mayEdit(authContext
              && authContext->requirePrivilege(common::Privilege::of<common::IActivityCodesPage>(),
                                               db::AdminPrivilegeAccessLevel::FullAccess))
{
    // The parameter of the same name has been moved from, so the check must go through this.
    Q_ASSERT(this->attendanceService);
}

AbstractActivityCodeDialog::~AbstractActivityCodeDialog()
{
    delete ui;
}

// The base renews the snapshot once the data are in.
DialogBase::TaskPtr AbstractActivityCodeDialog::loadData()
{
    const auto task = attendanceService->getActivityCodeData(authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        // From here on the manager's copy is edited; a code gone meanwhile leaves a new one.
        if (activityCode)
            activityCode = entityManager->getById<db::ActivityCode>(activityCode->getId(), Current);
    });
    return task;
}

void AbstractActivityCodeDialog::initModels()
{
    targetModel = new core::EntityModel(entityManager, this);
    targetModel->setLargeRows(true);
    locationFilter = new ActivityCodeRestrictionLocationFilter(this);
}

// The order matters. initActivityCode makes sure there is a code, and the colour, icon and
// location steps read from it. makeReadOnly comes last because earlier steps enable widgets,
// showRestriction for one, and it has to override them; its notice would also be lost if the label
// were cleared after it.
void AbstractActivityCodeDialog::initUi()
{
    ui->setupUi(this);
    ui->validationLabel->clear();
    initActivityCode();
    initStyles();
    initSettings();
    initVisualSettings();
    initLocationRestriction();
    initValidation();
    if (!mayEdit)
        makeReadOnly();
}

// Text fields and the spin box turn read-only, so their contents can still be selected and copied;
// the other inputs are disabled as a whole. Disabling the restriction check box also keeps the
// operator from toggling it, which would let showRestriction enable the locations again.
void AbstractActivityCodeDialog::makeReadOnly()
{
    for (QLineEdit* edit : {ui->nameLineEdit, ui->payrollCodeLineEdit})
        edit->setReadOnly(true);
    ui->codeSpinbox->setReadOnly(true);
    for (QWidget* input :
         std::initializer_list<QWidget*>{ui->worktimeCheckbox, ui->attendanceCheckbox, ui->colorComboBox,
                                         ui->iconsWrapper, ui->restrictCheckbox, ui->locationsWrapper})
        input->setEnabled(false);
    showOnlyCancelButton();
    showReadOnlyNotice();
}

void AbstractActivityCodeDialog::showReadOnlyNotice()
{
    ui->validationLabel->setText(tr("Read-only: you may view the activity codes but not change them."));
    ui->validationLabel->show();
}

// The notice stays while the operator may only look.
void AbstractActivityCodeDialog::onErrorsCleared()
{
    DialogBase::onErrorsCleared();
    if (!mayEdit)
        showReadOnlyNotice();
}

void AbstractActivityCodeDialog::initSettings()
{
    ui->nameLineEdit->setFocus(Qt::OtherFocusReason);
}

// Loads the fields from an existing code, or creates a new one with a colour, an icon and a free
// number. The two built-in codes have flags that must not change, so those check boxes are locked
// and an info button gives the reason.
void AbstractActivityCodeDialog::initActivityCode()
{
    if (activityCode) {
        ui->nameLineEdit->setText(common::Localizer::localize(activityCode->getName(), QStringLiteral("Activity")));
        ui->payrollCodeLineEdit->setText(activityCode->getPayrollCode());
        ui->codeSpinbox->setValue(activityCode->getCode());
        ui->worktimeCheckbox->setChecked(activityCode->getIsWorktime());
        // The check box means that the code counts as an exit, the opposite of the stored flag:
        // attendance true shows as unchecked. persistToEntityManager negates it back.
        ui->attendanceCheckbox->setChecked(!activityCode->getIsAttendance());
        if (activityCode->getId() == DefaultWorktimeCode) {
            ui->worktimeInfoLayout->insertWidget(
                2,
                new InfoButton(tr("This built in activity code is used as default worktime, so it has to count as "
                                  "worktime."),
                               this));
            ui->worktimeCheckbox->setEnabled(false);
        } else if (activityCode->getId() == DefaultLeaveCode) {
            ui->worktimeInfoLayout->insertWidget(
                2,
                new InfoButton(tr("This built in activity code is used as default leave, so it can not count as "
                                  "worktime, and must always count as exit."),
                               this));
            ui->worktimeCheckbox->setEnabled(false);
            ui->attendanceCheckbox->setEnabled(false);
        }
    } else {
        activityCode = entityManager->create<db::ActivityCode>();
        activityCode->setColor(int(common::ReportColors::Workhours.rgb()));
        // The Stored path is the form that the icon buttons carry too, so the default can be
        // matched to its button.
        activityCode->setIcon(ActivityCodeIcon(ActivityCodeIcon::Activity, ActivityCodeIcon::Stored).path());
        initNewCode();
    }
    // The payroll rule in initValidation reads the entity rather than the field, so every
    // keystroke is passed on. textEdited stays silent for setText, so filling the field from the
    // code does not come through here.
    connect(ui->payrollCodeLineEdit, &QLineEdit::textEdited, this,
            [this](const QString& text) { activityCode->setPayrollCode(text); });
}

// The smallest code no activity code holds; the new code itself holds its
// initial 0, so the search ends at 1 or above.
void AbstractActivityCodeDialog::initNewCode()
{
    QSet<int> used;
    for (const auto& code : entityManager->getAll<db::ActivityCode>(common::EntityQueryMethod::All))
        used.insert(code->getCode());
    constexpr int LastCode = 65535;
    for (int candidate = 0; candidate < LastCode; ++candidate) {
        // With 0, 1, 2 and 4 in use the search stops at 3.
        if (!used.contains(candidate)) {
            ui->codeSpinbox->setValue(candidate);
            return;
        }
    }
}

void AbstractActivityCodeDialog::initStyles()
{
    uihelper::setStyleProperty(ui->dialogHeader, "dialog-header", QStringLiteral("h1"), true);
    uihelper::setStyleProperty({ui->codeLabel, ui->nameLabel, ui->colorLabel, ui->iconsLabel}, "dialog-header",
                               QStringLiteral("h3"));
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    ui->worktimeIcon->setPixmap(QPixmap(QStringLiteral(":/images/common-icons/blue-worktime.png"))
                                    .scaled(23, 23, Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void AbstractActivityCodeDialog::initVisualSettings()
{
    const QColor background = backgroundOf(*activityCode);
    ui->colorComboBox->setColor(background);
    alternativeIconScheme = isAlternativeScheme(background);
    connect(ui->colorComboBox, QOverload<const QColor&>::of(&KColorCombo::activated), this,
            [this](const QColor&) { onColorChosen(); });
    rebuildIconGrid();
}

// Replaces every icon button, since a button's pictogram is drawn in one scheme only. Old buttons
// leave the layout and are hidden at once, because deleteLater keeps them alive until control
// returns to the event loop; until then restyleIconButtons can still meet them as children of the
// wrapper.
void AbstractActivityCodeDialog::rebuildIconGrid()
{
    for (QPushButton* button : qAsConst(iconButtons)) {
        ui->gridLayout->removeWidget(button);
        button->hide();
        button->deleteLater();
    }
    iconButtons.clear();
    initIconSelector();
}

// Stores the colour first, because the button styles read it from the code. The pictograms are
// rebuilt only when the new background calls for the other scheme; a change within one scheme
// merely restyles the buttons.
void AbstractActivityCodeDialog::onColorChosen()
{
    const QColor background = ui->colorComboBox->color();
    activityCode->setColor(int(background.rgb()));
    const bool alternative = isAlternativeScheme(background);
    if (alternative != alternativeIconScheme) {
        alternativeIconScheme = alternative;
        rebuildIconGrid();
    }
    qCDebug(lcPorvaneCore).noquote() << "[activity] color:" << background.name() << background.rgb();
    restyleIconButtons();
}

// Lays out a button for each available icon, six to a row. The pictogram is drawn in the scheme
// that suits the background, while the button remembers the Stored path, so switching the colour
// doesn't change which icon the code holds.
void AbstractActivityCodeDialog::initIconSelector()
{
    const auto drawn = alternativeIconScheme ? ActivityCodeIcon::Light : ActivityCodeIcon::Dark;
    const auto icons = ActivityCodeIcon::getAllAvailable(ActivityCodeIcon::Stored);
    int n = 0;
    for (const auto& listed : icons) {
        auto* button = new QPushButton(ActivityCodeIcon(listed.pictogram(), drawn).icon(), QString(), ui->iconsWrapper);
        iconButtons << button;
        button->setAccessibleName(tr("Icon %1").arg(n + 1));
        button->setIconSize(QSize(IconSize, IconSize));
        button->setFixedSize(IconSize, IconSize);
        // The eighth icon has n = 7 and lands in row 7 / 6 = 1, column 7 % 6 = 1.
        ui->gridLayout->addWidget(button, n / IconsPerRow, n % IconsPerRow);
        // The stored path is the listing scheme's, whatever the buttons draw.
        button->setProperty("icon_name", listed.path());
        updateButtonSelection(button);
        connect(button, &QPushButton::pressed, this, [this, button] { onIconPressed(button); });
        ++n;
    }
    // 14 icons need three rows: 14 / 6 = 2 full ones at 60 each and 60 for the rest, 180 in all.
    ui->iconsWrapper->setMinimumSize(0, (icons.size() / IconsPerRow) * IconRowHeight + IconRowHeight);
}

void AbstractActivityCodeDialog::onIconPressed(QPushButton* button)
{
    qCDebug(lcPorvaneCore).noquote() << "[activity] icon:" << activityCode->getIcon();
    activityCode->setIcon(button->property("icon_name").toString());
    restyleIconButtons();
}

void AbstractActivityCodeDialog::restyleIconButtons()
{
    for (QPushButton* button : ui->iconsWrapper->findChildren<QPushButton*>())
        updateButtonSelection(button);
}

void AbstractActivityCodeDialog::updateButtonSelection()
{
    for (QPushButton* button : qAsConst(iconButtons))
        updateButtonSelection(button);
}

// Draws the button on the code's background, with a 3 pixel border if its path is the code's icon.
// The border is blue up to and including grey 64 and black from 65, so that it stays visible on
// dark backgrounds.
void AbstractActivityCodeDialog::updateButtonSelection(QPushButton* button) const
{
    const bool selected = button->property("icon_name") == QVariant(activityCode->getIcon());
    button->setProperty("selected", selected);
    const QColor background = backgroundOf(*activityCode);
    const int grey = uihelper::desaturateColor(background, 1.0f).red();
    const QColor outline = grey <= DarkOutlineLimit ? QColor(8, 119, 174) : QColor(0, 0, 0);
    const QString border = selected ? QStringLiteral("3px solid %1;").arg(outline.name()) : QStringLiteral("none");
    button->setStyleSheet(QStringLiteral("background-color: %1; border: %2").arg(background.name(), border));
}

// The code being edited is left out by id, or it would clash with its own saved name, number and
// payroll code in the uniqueness rules.
QList<std::shared_ptr<db::ActivityCode>> AbstractActivityCodeDialog::otherCodes() const
{
    QList<std::shared_ptr<db::ActivityCode>> others;
    for (const auto& code : entityManager->getAll<db::ActivityCode>(Current)) {
        if (code->getId() != activityCode->getId())
            others << code;
    }
    return others;
}

// Registers the rules that the input must pass. The uniqueness rules call otherCodes afresh at
// each check, so they compare with what the entity manager holds at that moment.
void AbstractActivityCodeDialog::initValidation()
{
    Validator* validator = getValidator();
    validator->addValidationRule(
        std::make_shared<RegexValidationRule>(ui->nameLineEdit, common::RegexValidation::REGEX_CUSTOM_1_50, true,
                                              tr("Activity codes must have a 1-50 characters long name."), false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->iconsWrapper, [this] { return !activityCode->getIcon().isEmpty(); },
        tr("Please select an icon for the activity."), false, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->nameLineEdit,
        [this] {
            const QString name = ui->nameLineEdit->text();
            for (const auto& other : otherCodes()) {
                if (other->getName() == name)
                    return false;
            }
            return true;
        },
        tr("The name has already been taken"), true, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->codeSpinbox,
        [this] {
            // The spin box is read, not the entity, which gets the number only in
            // persistToEntityManager.
            for (const auto& other : otherCodes()) {
                if (other->getCode() == ui->codeSpinbox->value())
                    return false;
            }
            return true;
        },
        tr("Activity code already exists."), true, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->payrollCodeLineEdit,
        [this] {
            // An empty payroll code means none, and several codes may be without one.
            const QString payrollCode = activityCode->getPayrollCode();
            if (payrollCode.isEmpty())
                return true;
            for (const auto& other : otherCodes()) {
                if (other->getPayrollCode() == payrollCode)
                    return false;
            }
            return true;
        },
        tr("The payroll code has already been taken."), true, 0));
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->codeSpinbox, [this] { return ui->codeSpinbox->value() >= 1 && ui->codeSpinbox->value() <= 99; },
        tr("The code must be between 01 and 99"), true, 0));
}

// An operator who may only look holds no lock, not even a read lock, which
// would keep an editor's write lock on the codes out.
void AbstractActivityCodeDialog::addLocks()
{
    if (!mayEdit)
        return;
    using common::LockableResource;
    // Only the codes and their assignments are changed here; zones and readers are merely referred
    // to, so they get read locks.
    lockManager.addLocks(
        {{{LockableResource::EntitySetKind, db::EntityType::ActivityCode, -1}, common::ResourceLockType::Write},
         {{LockableResource::EntitySetKind, db::EntityType::AccessZone, -1}, common::ResourceLockType::Read},
         {{LockableResource::EntitySetKind, db::EntityType::Reader, -1}, common::ResourceLockType::Read}});
}

bool AbstractActivityCodeDialog::accepting()
{
    return DialogBase::accepting();
}

// The widgets have to be written to the entities first, because the change set is taken from the
// entity manager. An assignment's links to its code, reader and zone are relations, so their
// changes are added by calls of their own beside those for the entities.
DialogBase::TaskPtr AbstractActivityCodeDialog::persist()
{
    persistToEntityManager();
    const auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::ActivityCode>(changes);
    entityManager->addEntityChangesToDataSet<db::ActivityCodeAssignment>(changes);
    entityManager->addRelationChangesToDataSet<db::ActivityCodeAssignmentCodeRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::ActivityCodeAssignmentReaderRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::ActivityCodeAssignmentZoneRelation>(changes);
    qCDebug(lcPorvaneCore) << *changes;
    return attendanceService->saveActivityCode(activityCode->getId(), changes, authContext->getCallerContext());
}

QLabel* AbstractActivityCodeDialog::getValidationLabel()
{
    return ui->validationLabel;
}

// Moves the remaining widget values into the code and then brings its assignments in line with the
// checked locations. The restricted flag must be set before the assignments are looked at, since
// isDefaultAllowed reads it.
void AbstractActivityCodeDialog::persistToEntityManager()
{
    activityCode->setName(ui->nameLineEdit->text());
    activityCode->setIsWorktime(ui->worktimeCheckbox->isChecked());
    activityCode->setIsAttendance(!ui->attendanceCheckbox->isChecked());
    activityCode->setCode(ui->codeSpinbox->value());
    activityCode->setLocationRestricted(ui->restrictCheckbox->isChecked());
    // Assignments are never deleted here: one without locations stays linked to the code.
    if (!activityCode->getLocationRestricted()) {
        // Default assignments are left alone here, because an unrestricted code allows a default
        // at any location.
        for (const auto& assignment : assignments(false))
            clearLocations(assignment);
        return;
    }
    // targetModel holds the assignments of the checked locations, so one that isn't in it belongs
    // to a location that was unchecked.
    for (const auto& assignment : assignments(false)) {
        if (!targetModel->indexOfEntity(assignment).isValid())
            clearLocations(assignment);
    }
    // This loop needs the one above to be finished: isDefaultAllowed compares with the non-default
    // assignments, and those of unchecked locations must have lost their places by then. A default
    // at a reader that was just unchecked is therefore cleared too.
    for (const auto& assignment : assignments(true)) {
        if (!isDefaultAllowed(assignment))
            clearLocations(assignment);
    }
}

QList<std::shared_ptr<db::ActivityCodeAssignment>> AbstractActivityCodeDialog::assignments(bool isDefault) const
{
    QList<std::shared_ptr<db::ActivityCodeAssignment>> found;
    for (const auto& assignment : activityCode->getAssignments()) {
        if (assignment->getIsDefault() == isDefault)
            found << assignment;
    }
    return found;
}

// Builds the location tree, restores its check marks from the saved assignments and sets up the
// view of the resulting assignments. The locations must be in the model before they can be
// checked, and assignmentsByLocation must be filled before that too, or
// onLocationsSelectionChanged would create a second assignment for a location that already has
// one.
void AbstractActivityCodeDialog::initLocationRestriction()
{
    locationModel = new core::CheckableEntityModel(entityManager, this);
    locationModel->addEntityFilter(locationFilter, core::EntityModel::Manual, -1);
    locationModel->setTreeSelectionStrategy(core::CheckableEntityModel::LeafOnly);
    locationSelector =
        new core::EntitySelector(locationModel, tr("Enabled locations"), core::EntitySelector::NoSelectionList, this);
    locationSelector->setEmptyText(tr("Every location"));
    ui->locationSelectorWrapper->layout()->addWidget(locationSelector);
    addLocations();

    QList<std::shared_ptr<db::Entity>> checked;
    for (const auto& assignment : assignments(false)) {
        if (const auto zone = assignment->getZone()) {
            checked << zone;
            assignmentsByLocation.insert(zone, assignment);
        }
        if (const auto reader = assignment->getReader()) {
            checked << reader;
            assignmentsByLocation.insert(reader, assignment);
        }
    }
    // Connected before the check marks are set, so that the change this makes also fills
    // targetModel.
    connect(locationModel, &core::CheckableEntityModel::checkedChanged, this,
            &AbstractActivityCodeDialog::onLocationsSelectionChanged);
    locationModel->setCheckedEntities(checked);

    ui->targetTreeView->setModel(targetModel);
    ui->targetTreeView->setDragEnabled(true);
    ui->targetTreeView->setAcceptDrops(true);
    ui->targetTreeView->header()->hide();
    ui->restrictionInfoWrapper->layout()->addWidget(
        new InfoButton(tr("If restricted, the activity code will be available only on the selected readers, therefore "
                          "other readers will ignore it."),
                       ui->restrictionInfoWrapper));
    // The box is set before its signal is connected, and showRestriction is called directly:
    // toggled stays silent when the value does not change, as for an unrestricted code.
    ui->restrictCheckbox->setChecked(activityCode->getLocationRestricted());
    showRestriction(ui->restrictCheckbox->isChecked());
    connect(ui->restrictCheckbox, &QCheckBox::toggled, this, &AbstractActivityCodeDialog::showRestriction);
    locationModel->invalidateFilterRecursive();
}

// The empty text depends on the flag because an empty selection means opposite things: no
// restriction at all, or a restricted code with no place left.
void AbstractActivityCodeDialog::showRestriction(bool restricted)
{
    ui->locationsWrapper->setEnabled(restricted);
    locationSelector->setEmptyText(restricted ? tr("Nowhere") : tr("Every location"));
}

// Zones and terminal readers, grouped when there are both.
void AbstractActivityCodeDialog::addLocations()
{
    const auto zones = entityManager->getAll<db::AccessZone>(Current);
    QList<std::shared_ptr<db::Reader>> readers;
    for (const auto& reader : entityManager->getAll<db::Reader>(common::EntityQueryMethod::All)) {
        if (readerhelper::isOutDirectionReader(reader) && int(reader->getKind()) != 0)
            readers << reader;
    }
    // With one kind only, headings would add a level and no information, so three zones and no
    // readers become three top-level rows.
    if (zones.isEmpty() || readers.isEmpty()) {
        locationModel->addEntities(zones);
        locationModel->addEntities(readers);
        return;
    }
    const QModelIndex zoneRow = locationModel->addAuxItem({tr("Zones")}, ZonesRow);
    locationModel->setAuxItemIcon(ZonesRow, QIcon(QStringLiteral(":/images/common-icons/blue-zone.png")));
    // The zones go in before the second heading is added, because a plain QModelIndex isn't
    // guaranteed to survive later changes to the model.
    locationModel->addEntities(zones, zoneRow);
    const QModelIndex readerRow = locationModel->addAuxItem({tr("Readers")}, ReadersRow);
    locationModel->setAuxItemIcon(ReadersRow, QIcon(QStringLiteral(":/images/common-icons/blue-reader.png")));
    locationModel->addEntities(readers, readerRow);
}

// Rebuilds the target list from the checked locations. Each location keeps its assignment in
// assignmentsByLocation, so unchecking and checking it again brings back the same object. An
// assignment whose location ends up unchecked isn't removed here; persistToEntityManager clears
// its locations.
void AbstractActivityCodeDialog::onLocationsSelectionChanged()
{
    targetModel->clearItems();
    for (const auto& location : locationModel->getCheckedEntities()) {
        auto assignment = assignmentsByLocation.value(location);
        if (!assignment) {
            assignment = entityManager->create<db::ActivityCodeAssignment>();
            assignment->setIsSelectable(true);
            assignment->setIsDefault(false);
            assignment->setActivityCode(activityCode);
            if (location->getType() == db::EntityType::Reader)
                assignment->setReader(std::static_pointer_cast<db::Reader>(location));
            else if (location->getType() == db::EntityType::AccessZone)
                assignment->setZone(std::static_pointer_cast<db::AccessZone>(location));
            else
                throw std::runtime_error("Invalid location");
            assignmentsByLocation.insert(location, assignment);
        }
        targetModel->addEntity(assignment);
    }
}

// Tells whether a default assignment may keep its location. While the code is restricted, some
// non-default assignment must have the same reader and the same zone. Both are compared as
// pointers, and null matches null: a default for a zone alone needs an assignment with that zone
// and no reader.
bool AbstractActivityCodeDialog::isDefaultAllowed(const std::shared_ptr<db::ActivityCodeAssignment>& assignment)
{
    // Null or a non-default assignment is a caller's error and throws; persistToEntityManager
    // passes only what assignments(true) returns.
    if (!assignment || !assignment->getIsDefault())
        throw std::runtime_error("Please don't use this on non default assignments");
    if (!activityCode->getLocationRestricted())
        return true;
    for (const auto& chosen : assignments(false)) {
        if (chosen->getReader() == assignment->getReader() && chosen->getZone() == assignment->getZone())
            return true;
    }
    return false;
}

} // namespace sarvik::client
