/*
 * Shows one user's data sheet: basic and additional data, cards, special rights, last events and
 * privileges. The user id comes in through args; the constructor checks it together with the read
 * privilege and then either refuses the sheet or starts following changes. Loading fills the
 * entity manager and looks up the user, from which the fill methods write the widgets. A reload
 * clears the manager, loads again and runs the same fill methods, so each of them has to be
 * repeatable. Once refused is set, loading and set-up do nothing more and the sheet closes itself.
 */
#include "users/UserDatasheet.h"

#include "ClientLogging.h"
#include "ui_UserDatasheet.h"

#include "ui/PageContainerWidget.h"
#include "entitymanager/EntityManager.h"
#include "text/AsyncMessageBox.h"
#include "helpers/imagehelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/columns/AbstractFieldColumn.h"
#include "models/columns/CardValidityColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/PrivilegeLocationNameColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "session/ISettingsCache.h"
#include "ui/ReloadOnChange.h"
#include "openers/monitoringhelper.h"
#include "ui/UIFactory.h"
#include "widgets/ImageLabel.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/IUploadFileService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAccessPrivilegesPage.h"
#include "sarvik/common/ui/IAddUserDialog.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/common/ui/IBagcheckPage.h"
#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/IChangeAccessPrivileges.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IHeadcountPage.h"
#include "sarvik/common/ui/IMasterlockPage.h"
#include "sarvik/common/ui/IMonitoringWidget.h"
#include "sarvik/common/ui/IMultiCardPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AntiPassbackAreaAbstract.h"
#include "sarvik/db/BagcheckConfig.h"
#include "sarvik/db/BagcheckRuleAbstract.h"
#include "sarvik/db/BagcheckRuleExceptionGroup.h"
#include "sarvik/db/BagcheckRuleExceptionUser.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardStatusState.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/CardTypeFunction.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/CheckedItem.h"
#include "sarvik/db/CheckedItemArray.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/HeadcountAreaAbstract.h"
#include "sarvik/db/HeadcountRuleExceptionGroup.h"
#include "sarvik/db/HeadcountRuleExceptionUser.h"
#include "sarvik/db/HeadcountRuleGroupMaximum.h"
#include "sarvik/db/MasterlockConfigAbstract.h"
#include "sarvik/db/MulticardConfig.h"
#include "sarvik/db/MulticardRuleAbstract.h"
#include "sarvik/db/MulticardRuleExceptionGroup.h"
#include "sarvik/db/MulticardRuleExceptionUser.h"
#include "sarvik/db/MulticardRuleGroupMinimum.h"
#include "sarvik/db/MulticardRuleMandatoryUser.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilter_SubjectSelection.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserGender.h"
#include "setup/EntityTable.h"

#include <QCoreApplication>
#include <QDebug>
#include <QEasingCurve>
#include <QGridLayout>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QSpacerItem>

namespace sarvik::client {

using common::EntityQueryMethod;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// The same key is read from this sheet's own arguments and written into those for the edit dialog
// and the event list.
const QString UserIdKey = QStringLiteral("userId");
constexpr int AnimationMs = 100;
// How long before its user's end a membership may have ended and still count
// as the one the user had.
constexpr int EndingSlackSeconds = 3;

// Gives the key under which an interface is looked up both in the page bindings and in the
// privilege check, so the two cannot drift apart.
template <typename I>
std::type_index pageOf()
{
    return typeid(I);
}

} // namespace

// Settles whether the sheet may be shown before anything is loaded. Just an accepted sheet calls
// followChanges; the other two branches end in refuse, so a refused sheet is not subscribed to any
// signal.
UserDatasheet::UserDatasheet(std::shared_ptr<core::SessionServiceBundle> bundle,
                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                             std::shared_ptr<common::IUsersAPIService> usersService,
                             std::shared_ptr<common::IUploadFileService> uploadService,
                             std::shared_ptr<common::IEntitySignalService> entitySignals,
                             qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* owner,
                             const QMap<QString, QVariant>& args, bool, QWidget* parent)
    : DockableWidgetBase(std::move(bundle), std::move(taskService), owner, parent), ui(new Ui::UserDatasheet),
      args(args), usersService(std::move(usersService)), uploadService(std::move(uploadService)),
      entitySignals(std::move(entitySignals))
{
    bool numbered = false;
    // The number itself is dropped here; the call is made for its flag. A value of "17" passes and
    // "abc" does not, while a plain toInt would turn "abc" into 0 and ask for that user.
    args.value(UserIdKey).toInt(&numbered);
    if (!mayOpen(pageOf<common::IUsersAndDepartmentsPage>(), int(Level::ReadAccess)))
        refuse(QString());
    else if (!args.contains(UserIdKey) || !numbered)
        refuse(tr("No user was given for the user datasheet."));
    else
        followChanges();
}

UserDatasheet::~UserDatasheet() = default;

// Works before the data has arrived as well: with no user yet it gives the general title.
// reloadData asks for it again, because both the name and the deleted suffix can change.
QString UserDatasheet::getContainerTitle()
{
    if (!user)
        return tr("User datasheet");
    return tr("%1 - User datasheet%2").arg(user->getDisplayName(), isDeleted() ? tr(" - Deleted") : QString());
}

// Counts reloads started, not those finished, and gives 0 while there is no reload object.
int UserDatasheet::reloadCount() const
{
    return lifecycle.reloads() ? lifecycle.reloads()->startedCount() : 0;
}

// The first read. A refused sheet gets a no-op task, which also keeps lifecycle.reloads() from
// being dereferenced when followChanges has not run.
DockableWidgetBase::TaskPtr UserDatasheet::loadData()
{
    if (refused)
        return getTaskService()->createNoOpTask();
    const auto task =
        usersService->getDataForUserDatasheet(args.value(UserIdKey).toInt(), authContext->getCallerContext());
    // The handler is attached before the task is handed on, so it is in place when the result
    // comes.
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { applyLoadedData(data); });
    return lifecycle.reloads()->listenThenRead(task);
}

// Reads the same data set as loadData, but also refreshes the page title and the sections, which
// at the first load is left to initUi. The task is returned without being started here;
// followChanges passes it on to be run.
DockableWidgetBase::TaskPtr UserDatasheet::reloadData()
{
    const auto task =
        usersService->getDataForUserDatasheet(args.value(UserIdKey).toInt(), authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // The old entities go out just when the new set is there, so the sheet keeps its data
        // while the read is running. Without the clear, entities missing from the new set would
        // stay in the manager and still be listed.
        entityManager->clear();
        applyLoadedData(data);
        // applyLoadedData has already refused the sheet in this case, and the fill methods use
        // user without testing it.
        if (!user)
            return;
        if (container)
            container->setPageTitle(getContainerTitle());
        fillSections();
    });
    return task;
}

// A set without the user (an id nobody has, or one the operator may not
// see) leaves nothing to show.
void UserDatasheet::applyLoadedData(const std::shared_ptr<common::DataSet>& data)
{
    entityManager->loadData(data);
    user = entityManager->getById<db::User>(args.value(UserIdKey).toInt());
    if (!user)
        refuse(tr("The user no longer exists."));
}

// Marks the sheet as unusable and arranges its closing. It serves the constructor as well as a
// load that finds no user, so after it the other methods have to expect a sheet with neither user
// nor models.
void UserDatasheet::refuse(const QString& text)
{
    refused = true;
    // The box gets the main window as parent, not this sheet, which is about to close.
    if (!text.isEmpty())
        AsyncMessageBox::warning(mainWindow ? mainWindow->mainWindowWidget() : nullptr, tr("User datasheet"), text);
    // Queued because the constructor may be the caller: closing has to wait until the object is
    // complete and control is back in the event loop. With this as context, the call is dropped if
    // the sheet is destroyed first.
    QMetaObject::invokeMethod(
        this, [this] { closeSheet(); }, Qt::QueuedConnection);
}

// Its window closes once no task of it runs.
void UserDatasheet::closeSheet()
{
    // Inside a container the sheet asks to be closed through its signal; standing alone it closes
    // its own window.
    if (container)
        emit signalObject()->closeMe();
    else
        close();
}

// Builds the two table models, which initTables and the fill methods then use, so it has to run
// before initUi. The models start without entities; fillCards and fillPrivileges put them in. All
// columns and models have this sheet as parent.
void UserDatasheet::initModels()
{
    if (refused)
        return;
    using Field = core::AbstractFieldColumn;
    const auto format =
        common::CardDisplayFormat(settingsCache->getValue(db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
    // The column shows a number only to an operator who may see numbers.
    auto* number = new core::EntityFieldColumn(tr("Number"), db::Card::Number, Field::CardNumberDisplay(format), this);
    // The column needs the operator's context to decide on showing the number, so it is set before
    // the column goes into the model.
    number->setAuthContext(authContext);
    // The five columns here match the five width factors that initTables gives the cards table; a
    // column added here needs a factor there too.
    cardsModel = new core::EntityModel(
        entityManager,
        {number,
         new core::RelatedEntityFieldColumn(tr("Type"), db::CardType::Kind, Field::EnumDisplay<db::CardTypeKind>(),
                                            &db::Card::getCardType<0>, tr("None"), this),
         new core::RelatedEntityFieldColumn(tr("Function"), db::CardType::Function,
                                            Field::EnumDisplay<db::CardTypeFunction>(), &db::Card::getCardType<0>,
                                            tr("None"), this),
         new core::CardValidityColumn(this),
         new core::RelatedEntityFieldColumn(tr("Status"), db::CardStatus::State,
                                            Field::EnumDisplay<db::CardStatusState>(), &db::Card::getStatus<0>,
                                            tr("None"), this)},
        this);
    privilegesModel = new core::EntityModel(
        entityManager,
        {new core::PrivilegeLocationNameColumn(this),
         new core::RelatedEntityFieldColumn(tr("Time profile"), db::TimeProfile::Name,
                                            Field::LocalizedStringDisplay(QStringLiteral("Time profiles")),
                                            &db::AccessPrivilege::getTimeProfile<0>, tr("None"), this),
         new core::RelatedEntityFieldColumn(tr("Grantor"), db::Administrator::FullName, Field::StringDisplay(),
                                            &db::AccessPrivilege::getGrantor<0>, tr("None"), this),
         new core::EntityFieldColumn(tr("Granted on"), db::AccessPrivilege::HistoricValidFrom, Field::DateTimeDisplay(),
                                     this)},
        this);
}

// The form is set up even for a refused sheet, so that its widgets exist, but nothing is filled
// since there may be no user and no models. The order below matters: tables need the models and
// the form, and the special rights need the three grids.
void UserDatasheet::initUi()
{
    ui->setupUi(this);
    if (refused)
        return;
    // The position in this list decides where a line goes: addSpecialRightLine picks the grid by
    // the line number modulo 3.
    specialRightGrids = {ui->specialRightsLayout1, ui->specialRightsLayout2, ui->specialRightsLayout3};
    initStyles();
    initTables();
    fillSections();
    initConnections();
}

// Sets the style properties and the starting state of the collapsible block, and places the name
// fields. It runs once, before the first fill.
void UserDatasheet::initStyles()
{
    uihelper::setStyleProperty(
        {ui->basicInfoHeader, ui->cardsHeader, ui->specialRightsHeader, ui->lastEventsHeader, ui->privilegesHeader},
        "dialog-header", QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->firstNameLabel,   ui->lastNameLabel,
                                ui->displayNameLabel, ui->departmentLabel,
                                ui->jobTitleLabel,    ui->accessGroupLabel,
                                ui->phoneNumberLabel, ui->emailHeader,
                                ui->userIDLabel,      ui->validityLabel,
                                ui->genderLabel,      ui->birthDateLabel,
                                ui->idCardLabel,      ui->registrationNumberLabel,
                                ui->feorLabel,        ui->qualificationsLabel,
                                ui->locationsLabel,   ui->roomLabel,
                                ui->nationalityLabel, ui->addressLabel,
                                ui->taxNumberLabel,   ui->responsibleDepartmentLabel},
                               "dialog-header", QStringLiteral("h3"));

    // The natural height is taken before the maximum is set to 0, as it is the height that the
    // expanding animation later runs to.
    fullAdditionalHeight = ui->additionalInfoWrapper->sizeHint().height();
    ui->additionalInfoWrapper->setMaximumHeight(0);
    const QString collapsed = QStringLiteral("collapsed");
    uihelper::setStyleProperty(ui->additionalHeaderButton, "collapse-button", QStringLiteral("horizontal"), true);
    uihelper::setStyleProperty(ui->additionalHeaderButton, "filterbutton", QStringLiteral("true"), true);
    // This property is more than styling: toggleAdditionalInfo reads it back to learn whether the
    // next click expands or collapses, so it has to start out matching the height of 0.
    uihelper::setStyleProperty(ui->additionalHeaderButton, "state", collapsed, true);
    uihelper::setStyleProperty(ui->additionalWrapper, "collapse-button", QStringLiteral("horizontal"), true);
    uihelper::setStyleProperty(ui->additionalWrapper, "state", collapsed, true);
    uihelper::setStyleProperty(ui->additionalWrapper, "border", QStringLiteral("filterWrapper"), true);
    connect(ui->additionalHeaderButton, &QPushButton::clicked, this, &UserDatasheet::toggleAdditionalInfo);

    uihelper::setStyleProperty({ui->basicsButton, ui->privilegesButton}, "iconButton", QStringLiteral("settings"));
    uihelper::setStyleProperty({ui->eventsButton, ui->cardHistoryButton}, "iconButton", QStringLiteral("events"));
    // These buttons are styled as icons, so their tooltips serve as the names that assistive tools
    // read out.
    for (QPushButton* button : {ui->basicsButton, ui->privilegesButton, ui->eventsButton, ui->cardHistoryButton})
        button->setAccessibleName(button->toolTip());
    // Replaces the name the loop has just taken from the tooltip.
    ui->cardHistoryButton->setAccessibleName(tr("Card history"));

    // With swapped names the last name goes in column 0 and the first name in column 1; otherwise
    // the other way round. Label and value share a column, in rows 0 and 1.
    const bool swapped = adminPreferenceCache->getNameSwapped();
    ui->userDataGrid->addWidget(ui->firstNameLabel, 0, swapped ? 1 : 0);
    ui->userDataGrid->addWidget(ui->firstName, 1, swapped ? 1 : 0);
    ui->userDataGrid->addWidget(ui->lastNameLabel, 0, swapped ? 0 : 1);
    ui->userDataGrid->addWidget(ui->lastName, 1, swapped ? 0 : 1);
}

// Kept apart from fillSections, which runs again on each reload: connecting there would make one
// click open several dialogs.
void UserDatasheet::initConnections()
{
    connect(ui->basicsButton, &QPushButton::clicked, this, &UserDatasheet::openEditUserDialog);
    connect(ui->cardHistoryButton, &QPushButton::clicked, this, &UserDatasheet::openCardHistoryDialog);
    connect(ui->eventsButton, &QPushButton::clicked, this, &UserDatasheet::openEventList);
    connect(ui->privilegesButton, &QPushButton::clicked, this, &UserDatasheet::openChangePrivilegesDialog);
}

// Run by initUi and again after every reload, always with a user present. The button gates come
// last and depend on the user's end as just loaded.
void UserDatasheet::fillSections()
{
    fillBasicInfo();
    fillAdditionalInfo();
    fillCards();
    fillSpecialRights();
    fillLastEvents();
    fillPrivileges();
    applyButtonGates();
}

// Tests the operator's level for a page. The level comes in as an int and is turned back into the
// enum here.
bool UserDatasheet::mayOpen(std::type_index page, int level) const
{
    return authContext->requirePrivilege(common::Privilege(page), Level(level));
}

// True when the loaded user carries a historic end. The removed flag is separate: it is set by a
// signal while the user object in memory may still have no end.
bool UserDatasheet::isDeleted() const
{
    return user && user->getHistoricValidTo().isValid();
}

// Decides on three buttons by state and privilege. Editing the user or the privileges needs full
// access and a user that is neither ended nor removed; the event list needs a bound page and read
// access, and stays available for an ended user. It is called after each fill and when the removal
// signal comes.
void UserDatasheet::applyButtonGates()
{
    const bool editable = !isDeleted() && !removed;
    ui->basicsButton->setVisible(editable
                                 && mayOpen(pageOf<common::IUsersAndDepartmentsPage>(), int(Level::FullAccess)));
    ui->privilegesButton->setVisible(editable
                                     && mayOpen(pageOf<common::IAccessPrivilegesPage>(), int(Level::FullAccess)));
    ui->eventsButton->setVisible(UIFactory::pageBindings.count(pageOf<common::IEventListPage>()) > 0
                                 && mayOpen(pageOf<common::IEventListPage>(), int(Level::ReadAccess)));
}

// Writes the upper block and calls the helpers for department, access group and photo. Fields are
// overwritten on each call, so values from before a reload do not linger.
void UserDatasheet::fillBasicInfo()
{
    ui->inActive->setVisible(!user->getIsActive());
    ui->firstName->setText(user->getFirstName());
    ui->lastName->setText(user->getLastName());
    // The name goes through two lookups: the localizer's for visitors first, then Qt's translation
    // in its own context.
    ui->displayName->setText(QCoreApplication::translate(
        "Display name",
        common::Localizer::localize(user->getDisplayName(), QStringLiteral("Visitors")).toUtf8().constData()));
    fillDepartment();
    ui->jobTitle->setText(user->getJobTitle());
    fillAccessGroup();
    ui->phoneNumber->setText(user->getPhone());
    ui->email->setText(user->getEmail());
    ui->userId->setText(QString::number(user->getUserId()));
    const bool handicapped = user->getIsHandicapped();
    ui->handicappedIconLabel->setPixmap(QPixmap(QStringLiteral(":/images/users/handicapped.png")));
    ui->handicappedIconLabel->setVisible(handicapped);
    ui->handicapped->setVisible(handicapped);
    const QDateTime validTo = user->getValidTo();
    // An open end is written as a word: a user valid from a given day without an end shows that
    // day, a dash and "undefined".
    ui->validity->setText(QStringLiteral("%1 - %2").arg(
        user->getValidFrom().toString(common::DateTimeFormats::defaultDateFormat),
        validTo.isNull() ? tr("undefined") : validTo.toString(common::DateTimeFormats::defaultDateFormat)));
    fillPhoto();

    // The relation is read from the department side: every current department is asked whether
    // this user is among its responsible users. The comparison is by pointer, so it relies on the
    // entity manager holding one object for each user. With no match, label and value are both
    // hidden.
    QStringList responsible;
    for (const auto& department : entityManager->getAll<db::Department>(EntityQueryMethod::Current)) {
        if (department->getResponsibleUsers().contains(user))
            responsible << department->getName();
    }
    ui->responsibleDepartmentLabel->setVisible(!responsible.isEmpty());
    ui->responsibleDepartment->setVisible(!responsible.isEmpty());
    ui->responsibleDepartment->setText(responsible.join(QStringLiteral(", ")));
}

// An ended user's memberships ended with it: it shows those it had then,
// ended at most a moment before it.
bool UserDatasheet::endedWithTheUser(const QDateTime& ended) const
{
    // With a slack of 3 seconds and a user ended at 12:00:10, a membership ended at 12:00:07 still
    // counts and one ended at 12:00:06 does not. A membership without an end counts too.
    return !ended.isValid() || ended.addSecs(EndingSlackSeconds) >= user->getHistoricValidTo();
}

// Takes the current department if there is one. For an ended user without one it searches all past
// relations for the department held at the end; a user still present is simply unassigned.
void UserDatasheet::fillDepartment()
{
    if (const auto department = user->getDepartment()) {
        ui->department->setText(department->getName());
        return;
    }
    if (!isDeleted()) {
        ui->department->setText(tr("Unassigned"));
        return;
    }
    // The validity limits of a relation are compared by day, so the time of the user's end is cut
    // off.
    const QDate deleted = user->getHistoricValidTo().date();
    QList<std::shared_ptr<db::Department>> found;
    // Both query arguments ask for all, since relations and departments that have ended are what
    // is being looked for.
    for (const auto& [department, relation] :
         user->getAllDepartment<1>(common::RelationQueryMethod::All, EntityQueryMethod::All)) {
        if (!department || !relation || !endedWithTheUser(relation->getHistoricValidTo()))
            continue;
        // Both limits are inclusive and a missing one is open. For a user ended on 10 May, a
        // relation valid from 1 to 10 May matches, while one starting on 11 May or ending on 9 May
        // does not.
        const bool started = !relation->getValidFrom().isValid() || relation->getValidFrom() <= deleted;
        const bool open = !relation->getValidTo().isValid() || relation->getValidTo() >= deleted;
        if (started && open)
            found << department;
    }
    // With several matches there is no ground for preferring one, so their ids are logged for the
    // operator of the system instead of a name being picked.
    if (found.size() > 1) {
        QStringList ids;
        for (const auto& department : qAsConst(found))
            ids << QString::number(department->getId());
        qCCritical(lcSarvikClient).noquote()
            << "user with ID:" << user->getId() << "has multiple departments, IDs:" << ids.join(QStringLiteral(", "));
        return;
    }
    ui->department->setText(found.isEmpty() ? tr("Unassigned") : found.first()->getName());
}

// For an ended user the most recent group stands in, provided its relation ended together with the
// user; a group left long before is not shown. A guest type, when there is one, then takes the
// place of the group name in the same field.
void UserDatasheet::fillAccessGroup()
{
    auto group = user->getAccessGroup();
    // A current group wins, and a user who has not ended gets no group from the past.
    if (!group && isDeleted()) {
        const auto [recent, relation] = user->getMostRecentAccessGroup<1>();
        if (recent && relation && endedWithTheUser(relation->getHistoricValidTo()))
            group = recent;
    }
    ui->accessGroup->setText(group ? group->getName() : tr("Unassigned"));
    const auto guestType = user->getGuestType();
    if (!guestType)
        return;
    if (user->getIsGuest()) {
        ui->accessGroupLabel->setText(tr("visitor type"));
        ui->basicInfoHeader->setText(tr("Basic info (Visitor)"));
    }
    ui->accessGroup->setText(common::Localizer::localize(guestType->getName(), QStringLiteral("Guest types")));
}

// The label is created on the first call and reused by later ones, so a reload does not add a
// second picture to the layout. A user without a photo address gets the blank picture at once,
// with no task.
void UserDatasheet::fillPhoto()
{
    if (!photoLabel) {
        photoLabel = new ImageLabel(this);
        photoLabel->setObjectName(QStringLiteral("photoLabel"));
        photoLabel->setAccessibleName(tr("Photo"));
        ui->imageLayout->addWidget(photoLabel);
    }
    if (user->getPhotoUrl().isEmpty()) {
        photoLabel->setImage(QPixmap(QStringLiteral(":/images/blank_user.png")));
        return;
    }
    const auto photo = imagehelper::getUserPixmap(getTaskService(), user, uploadService);
    // A picture that cannot be fetched is replaced by an image of its own, different from the one
    // for users who have no photo.
    photo->onFinished(this, [this](QPixmap picture) { photoLabel->setImage(picture); });
    photo->onFailed(this, [this](TaskPtr) {
        photoLabel->setImage(QPixmap(QStringLiteral(":/images/monitor/no_profile_picture.png")));
    });
    // The spinner is tied to the task, so it covers the label for as long as the task holds it.
    photo->addMaintainedObject(
        makeOverlaySpinnerOn(photoLabel, true, QCoreApplication::translate("QObject", "Please wait..."), false), true);
    // Registered so that the sheet knows of the running fetch and it is cancelled on exit. The
    // handlers and the spinner are attached before the task is started on the next line.
    addManagedTaskBase(photo, true, qorb::common::CancelOnExit);
    photo->runUnmanaged();
}

// Fills the fields of the collapsible block, whether or not it is open, so that expanding it needs
// no further read.
void UserDatasheet::fillAdditionalInfo()
{
    ui->gender->setText(
        QCoreApplication::translate("Enum: UserGender", db::getDescription(user->getGender()).toUtf8().constData()));
    const QDate birth = user->getBirthDay();
    // An invalid birth date gives an empty field.
    ui->birth->setText(birth.isValid() ? birth.toString(common::DateTimeFormats::defaultDateFormat) : QString());
    ui->idNumber->setText(user->getIdentityCardNumber());
    ui->registration->setText(user->getEmployeeNumber());
    ui->feor->setText(user->getProfessionCategoryNumber());
    ui->qualifictions->setText(user->getQualification());
    ui->location->setText(user->getOffice());
    ui->taxNumber->setText(user->getTaxNumber());
    ui->room->setText(user->getRoom());
    ui->nationality->setText(user->getNationality());
    ui->address->setText(user->getAddress());
}

// Set up once: each set-up adds its delegates and the main window's links.
void UserDatasheet::initTables()
{
    uihelper::initEntityTable(cardsModel, ui->cardsTableView, {}, true);
    ui->cardsTableView->setTableName(QStringLiteral("UserProfileCards"), {1.0f, 1.0f, 1.0f, 1.0f, 1.0f}, true);
    mainWindow->registerSizeableTable(ui->cardsTableView);
    uihelper::initEntityTable(privilegesModel, ui->privilegesTableView, {}, true);
}

// The model is emptied first, as a reload would otherwise add the cards to those already listed.
// The same holds for the privileges.
void UserDatasheet::fillCards()
{
    cardsModel->clearItems();
    cardsModel->addEntities(user->getCards());
}

// Lists the user's own privileges together with those of the current access group. The two lists
// are joined as they are.
void UserDatasheet::fillPrivileges()
{
    privilegesModel->clearItems();
    auto privileges = user->getAccessPrivileges();
    if (const auto group = user->getAccessGroup())
        privileges << group->getAccessPrivileges();
    // Handed over in one call, own privileges first and the group's after them.
    privilegesModel->addEntities(privileges);
}

// Embedded once and then left alone. The list is bound to the user's id, which stays the same for
// the life of the sheet, so a reload has no need to build it again.
void UserDatasheet::fillLastEvents()
{
    if (lastEvents)
        return;
    common::IMonitoringWidget::IDParameters ids;
    ids.userIds = {user->getId()};
    lastEvents = monitoringhelper::embedPassiveList(this, this, ui->lastEventsWrapper->layout(), ids, 10);
}

// Empties the three grids and sets the counter back to 0. The two belong together: with the
// counter left standing, the next fill would begin further down and leave a gap.
void UserDatasheet::clearSpecialRights()
{
    for (QGridLayout* grid : qAsConst(specialRightGrids)) {
        // takeAt hands the layout item to the caller, who has to delete it. Deleting the item does
        // not delete its widget, a child of the scroll area, so that is disposed of separately.
        // The following items move up, which is why index 0 is taken each time.
        while (QLayoutItem* item = grid->takeAt(0)) {
            if (QWidget* widget = item->widget())
                widget->deleteLater();
            delete item;
        }
    }
    specialRightCount = 0;
}

// Rebuilt from the first position on every fill, so that a reload puts the
// lines where the first fill did.
void UserDatasheet::fillSpecialRights()
{
    clearSpecialRights();
    // The action is worked out once for each kind of right and shared by its lines. It is empty
    // when the page is not bound or the operator may not read it; the lines are then shown without
    // a button.
    const auto doorProfiles = pageAction(pageOf<common::IDoorProfilePage>());
    for (const auto& door : user->getFirstCardDoors())
        addSpecialRightLine(QStringLiteral("firstcard"), tr("Manager of %1").arg(door->getName()), doorProfiles);
    const auto antiPassback = pageAction(pageOf<common::IAntiPassbackPage>());
    const auto areaName = [](const auto& rule) {
        // A rule may come without its area, in which case the text is formed with an empty name.
        const auto area = rule->getApbArea();
        return area ? area->getName() : QString();
    };
    for (const auto& rule : user->getApbExceptionRules())
        addSpecialRightLine(QStringLiteral("apb"), tr("Anti-passback exception - %1").arg(areaName(rule)),
                            antiPassback);
    // The group is looked up once and may be null; every group part below is skipped then.
    const auto group = user->getAccessGroup();
    if (group) {
        for (const auto& rule : group->getApbExceptionRules())
            addSpecialRightLine(QStringLiteral("apb"), tr("Anti-passback group exception - %1").arg(areaName(rule)),
                                antiPassback);
    }
    addMasterlockAndHeadcountLines(group);
    for (const auto& rule : user->getMulticardExceptionRules())
        addMulticardRightLine(rule, false);
    for (const auto& rule : user->getMulticardMandatoryRules())
        addMulticardRightLine(rule, false);
    if (group) {
        for (const auto& rule : group->getMulticardExceptionRules())
            addMulticardRightLine(rule, true);
        for (const auto& rule : group->getMulticardMinimumRules())
            addMulticardRightLine(rule, true);
    }
    for (const auto& rule : user->getBagcheckExceptionRules())
        addBagcheckRightLine(rule, false);
    if (group) {
        for (const auto& rule : group->getBagcheckExceptionRules())
            addBagcheckRightLine(rule, true);
    }
    // Fills the last row so that the three grids have the same number of rows. After 7 lines two
    // blanks follow, making 9; after 6 there are none. Blanks also go through addSpecialRightLine
    // and raise the counter, so the loop ends after two at the most.
    while (specialRightCount % 3 != 0)
        addSpecialRightLine(QString(), QString(), {});
}

// The lines lead to the masterlock and headcount pages where a plug-in binds them.
void UserDatasheet::addMasterlockAndHeadcountLines(const std::shared_ptr<db::AccessGroup>& group)
{
    const auto masterlocks = pageAction(pageOf<common::IMasterlockPage>());
    for (const auto& config : user->getMasterlockConfigs())
        addSpecialRightLine(QStringLiteral("masterlock"), tr("Masterlock master - %1").arg(config->getName()),
                            masterlocks);
    const auto areaName = [](const auto& rule) {
        const auto area = rule->getHeadcountLimitArea();
        return area ? area->getName() : QString();
    };
    const auto headcounts = pageAction(pageOf<common::IHeadcountPage>());
    const auto addLine = [this, &headcounts](const QString& text) {
        addSpecialRightLine(QStringLiteral("headcount"), text, headcounts);
    };
    for (const auto& rule : user->getHeadcountExceptionRules())
        addLine(tr("Headcount limit exception - %1").arg(areaName(rule)));
    if (!group)
        return;
    for (const auto& rule : group->getHeadcountExceptionRules())
        addLine(tr("Headcount limit exception - %1").arg(areaName(rule)));
    // These limit the group as a whole, unlike the exceptions above, and so have a text of their
    // own.
    for (const auto& rule : group->getHeadcountRules())
        addLine(tr("Headcount access group limitation - %1").arg(areaName(rule)));
}

// Turns one multicard rule into lines. A rule without a configuration gives none; a configuration
// with both a reader and a zone gives two, one for each. The flag selects the wording for rules
// that come through the group.
void UserDatasheet::addMulticardRightLine(const std::shared_ptr<db::MulticardRuleAbstract>& rule, bool fromGroup)
{
    const auto config = rule->getConfig();
    if (!config)
        return;
    const QString text = fromGroup ? tr("Multicard exception group - %1") : tr("Multicard exception - %1");
    const auto action = pageAction(pageOf<common::IMultiCardPage>());
    if (const auto reader = config->getReader())
        addSpecialRightLine(
            QStringLiteral("multicard"),
            text.arg(common::Localizer::localize(reader->getDerivedName(), QStringLiteral("Door name"))), action);
    if (const auto zone = config->getZone())
        addSpecialRightLine(QStringLiteral("multicard"), text.arg(zone->getName()), action);
}

// The lines lead to the random-checking page where one is bound.
void UserDatasheet::addBagcheckRightLine(const std::shared_ptr<db::BagcheckRuleAbstract>& rule, bool fromGroup)
{
    const auto config = rule->getConfig();
    if (!config)
        return;
    const QString text = fromGroup ? tr("Random checking exception group - %1") : tr("Random checking exception - %1");
    const auto action = pageAction(pageOf<common::IBagcheckPage>());
    if (const auto reader = config->getReader())
        addSpecialRightLine(
            QStringLiteral("bagcheck"),
            text.arg(common::Localizer::localize(reader->getDerivedName(), QStringLiteral("Door name"))), action);
    if (const auto zone = config->getZone())
        addSpecialRightLine(QStringLiteral("bagcheck"), text.arg(zone->getName()), action);
}

void UserDatasheet::addSpecialRightLine(const QString& key, const QString& text, const Action& action)
{
    const int line = specialRightCount++;
    makeSpecialRightLine(specialRightGrids.at(line % 3), line / 3, key, text, action);
}

// Builds the widgets of one line: icon, text and, given an action, a button. The widgets are
// children of the scroll area's contents, and clearSpecialRights removes them again through the
// grid.
void UserDatasheet::makeSpecialRightLine(QGridLayout* grid, int row, const QString& key, const QString& text,
                                         const Action& action)
{
    QWidget* parent = ui->scrollAreaWidgetContents;
    // An empty text marks a filler line: three empty widgets hold the cells of the row, without
    // icon or button.
    if (text.isEmpty()) {
        for (int column = 0; column < 3; ++column)
            grid->addWidget(new QWidget(parent), row, column);
        return;
    }
    auto* icon = new QLabel(parent);
    uihelper::setStyleProperty(icon, "advancedicon", key, true);
    uihelper::setStyleProperty(icon, "advancedformat", QStringLiteral("icon"), true);
    grid->addWidget(icon, row, 0);
    auto* label = new QLabel(text, parent);
    label->setObjectName(QStringLiteral("specialRight"));
    grid->addWidget(label, row, 1);
    // An empty action means there is no page to go to, so no button is made that would do nothing.
    if (action) {
        auto* button = new QPushButton(parent);
        button->setAccessibleName(tr("Open the page of %1").arg(text));
        uihelper::setStyleProperty(button, "navigation", QStringLiteral("settings"), true);
        connect(button, &QPushButton::clicked, this, action);
        grid->addWidget(button, row, 2);
    }
    // The stretching fourth column takes up the spare width, keeping icon, text and button
    // together on the left.
    grid->addItem(new QSpacerItem(0, 0, QSizePolicy::MinimumExpanding, QSizePolicy::Fixed), row, 3);
}

// Returns what a click should do, or an empty function when the page is not bound or not readable
// to the operator. Callers use that emptiness to decide on the button. Page and arguments are
// captured by value, as the click comes long after this call has returned.
UserDatasheet::Action UserDatasheet::pageAction(std::type_index page, const QMap<QString, QVariant>& arguments)
{
    if (UIFactory::pageBindings.count(page) == 0 || !mayOpen(page, int(Level::ReadAccess)))
        return {};
    return [this, page, arguments] { openPage(page, arguments); };
}

// The filter is built in the slot: its failure is told, never thrown at the
// event loop.
void UserDatasheet::openPage(std::type_index page, const QMap<QString, QVariant>& arguments)
{
    try {
        // The filter for the shown user is created within the try block, since
        // createUserPageFilter throws when there is no user.
        mainWindow->changePage(page, arguments, createUserPageFilter(), true, std::nullopt);
    } catch (const std::exception& error) {
        AsyncMessageBox::warning(this, tr("User datasheet"), tr("The page could not be opened: %1").arg(error.what()));
    }
}

// Passes the user's id as an argument in addition to the filter that openPage adds for every page.
void UserDatasheet::openEventList()
{
    openPage(pageOf<common::IEventListPage>(), {{UserIdKey, user->getId()}});
}

// Describes a selection of exactly this user in the form of a saved filter, so that the opened
// page starts narrowed to the user. It is put together from the inside out: the checked item, the
// list of users, the subject selection, the filter, and last the page wrapper.
db::SavedPage UserDatasheet::createUserPageFilter() const
{
    // Thrown rather than returning an empty filter, which would not name the user; openPage turns
    // it into a message.
    if (!user)
        throw std::runtime_error("No user is shown");
    db::CheckedItem item(0);
    item.setIsEntity(true);
    item.setEntityType(db::User::typeName);
    item.setEntityId(user->getId());
    db::CheckedItemArray users(0);
    users.setItems({item});
    db::SavedFilterFilter_SubjectSelection subjects(0);
    subjects.setUsers(users);
    db::SavedFilterFilter filter(0);
    filter.setSubjectSelection(subjects);
    return uihelper::wrapPageFilter(filter);
}

// Nothing is refreshed after the dialog: an update of this user is followed in followChanges, and
// the reload comes from there.
void UserDatasheet::openEditUserDialog()
{
    UIFactory::openDialog<common::IAddUserDialog>(
        this, {QMap<QString, QVariant>{{UserIdKey, user->getId()}}},
        [](common::IAddUserDialog* dialog) { uihelper::runModal(dialog->dialog(), tr("Edit user")); });
}

// The dialog takes a kind of entity along with the id, and here is told to show the history by
// user.
void UserDatasheet::openCardHistoryDialog()
{
    UIFactory::openDialog<common::ICardHistoryDialog>(
        this, {db::EntityType::User, user->getId()},
        [](common::ICardHistoryDialog* dialog) { uihelper::runModal(dialog->dialog(), tr("Card history")); });
}

// The group's privileges are changed when the user has a group, else the
// user's own.
void UserDatasheet::openChangePrivilegesDialog()
{
    // Just one of the two ids is set: the first place is for a user, the second for a group.
    common::IChangeAccessPrivileges::IDParameters ids;
    if (const auto group = user->getAccessGroup())
        std::get<1>(ids) = group->getId();
    else
        std::get<0>(ids) = user->getId();
    UIFactory::openDialog<common::IChangeAccessPrivileges>(this, ids, [](common::IChangeAccessPrivileges* dialog) {
        uihelper::runModal(dialog->dialog(), tr("Change privileges"));
    });
}

// Opens or closes the additional block by animating its maximum height. The direction comes from
// the button's state property, which is moved on before the animation starts; any value other than
// the two known ones ends the call.
void UserDatasheet::toggleAdditionalInfo()
{
    QWidget* block = ui->additionalInfoWrapper;
    block->setVisible(!block->isVisible());
    const QString state = ui->additionalHeaderButton->property("state").toString();
    const bool expand = state == QLatin1String("collapsed");
    if (!expand && state != QLatin1String("expanded"))
        return;
    const QString next = expand ? QStringLiteral("expanded") : QStringLiteral("collapsed");
    uihelper::setStyleProperty(ui->additionalHeaderButton, "state", next, true);
    uihelper::setStyleProperty(ui->additionalWrapper, "state", next, true);
    // A fallback for when no height could be measured at the start: the height of the open block
    // is kept as the target for the next expansion.
    if (!expand && fullAdditionalHeight == 0)
        fullAdditionalHeight = block->height();
    auto* animation = new QPropertyAnimation(block, "maximumHeight", this);
    animation->setObjectName(QStringLiteral("additionalInfoAnimation"));
    animation->setDuration(AnimationMs);
    animation->setEasingCurve(QEasingCurve(QEasingCurve::BezierSpline));
    // Expanding runs from 0 to the full height, collapsing from the present height to 0, both
    // within AnimationMs.
    animation->setStartValue(expand ? 0 : block->height());
    animation->setEndValue(expand ? fullAdditionalHeight : 0);
    if (expand) {
        block->show();
        connect(animation, &QPropertyAnimation::finished, animation, &QObject::deleteLater);
    } else {
        // Hiding waits for the end of the run and is left to endCollapse, which also disposes of
        // the animation.
        connect(animation, &QPropertyAnimation::finished, this, [this, animation] { endCollapse(animation); });
    }
    // The animation belongs to the sheet, not to the block, so it is also deleted if its target
    // goes first.
    connect(block, &QObject::destroyed, animation, &QObject::deleteLater);
    animation->start();
}

// Runs when a collapse has finished. The animation is the sender of the signal being handled, so
// it is deleted later rather than at once.
void UserDatasheet::endCollapse(QObject* animation)
{
    ui->additionalInfoWrapper->hide();
    animation->deleteLater();
}

// A sheet that refused its user neither listens nor reloads.
void UserDatasheet::followChanges()
{
    const auto reload = [this] {
        // Tested at each change, not just at the start: a reload may find the user gone and refuse
        // the sheet while signals keep coming.
        if (!refused)
            lifecycle.reloads()->runInBackground(reloadData());
    };
    // Limits the two user subscriptions to the shown id, so that changes to other users do not set
    // them off. The relation and privilege subscriptions are given no such limit.
    const common::Predicate shown(common::Predicate::Equal, db::User::Id, args.value(UserIdKey).toInt());
    lifecycle.reloadOnChange(*entitySignals, reload)
        .onFailed([this](const TaskPtr&) {
            AsyncMessageBox::warning(
                this, tr("User datasheet"),
                tr("The user datasheet could not be reloaded; it is reloaded at the next change."));
        })
        .follow(db::EntityType::User, common::EntityChange::Updated, {}, shown)
        .followRelation({db::RelationType::CardUserRelation, db::RelationType::UserPrivilegesRelation})
        .follow(db::EntityType::AccessPrivilege, common::EntityChange::Removing)
        .follow(
            db::EntityType::User, common::EntityChange::Removed,
            [this](const QList<int>&) {
                // The flag is stored first, so that applyButtonGates hides the edit and privileges
                // buttons. If the signal comes before the form is ready, the flag alone is kept,
                // and the gates set during the first fill take it into account.
                removed = true;
                if (initialized)
                    applyButtonGates();
                return true;
            },
            shown);
}

} // namespace sarvik::client
