/*
 * Lists the time profiles beside a detail pane and offers to add, edit, clone and delete them.
 * Selection drives the page: each change refreshes the placeholder, the toolbar and, through
 * updateDetails(), the rules shown for the profile. Edits happen in a separate dialog and
 * deletions go to accessControl; the list is not altered locally but filled again by reloadData().
 * initUi() must run before initToolBar(), which connects to the selection model of the list.
 */
#include "accesscontrol/TimeProfilePage.h"
#include "ui/ReloadOnChange.h"

#include "ui_TimeProfilePage.h"

#include "accesscontrol/TimeProfileRulesOverview.h"

#include "entitymanager/EntityManager.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "widgets/InfoBar.h"
#include "widgets/PlaceholderTutorial.h"
#include "widgets/SmartToolBar.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAddTimeProfileDialog.h"
#include "sarvik/db/TimeProfile.h"

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

const char* const ProfileContext = "Time profiles";

QString localName(const std::shared_ptr<db::TimeProfile>& profile)
{
    return common::Localizer::localize(profile->getName(), QString::fromLatin1(ProfileContext));
}

} // namespace

TimeProfilePage::TimeProfilePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                 std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                 std::shared_ptr<common::IAccessControlAPIService> accessControl,
                                 std::shared_ptr<common::IEntitySignalService> entitySignals,
                                 const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::TimeProfilePage),
      accessControl(std::move(accessControl)), entitySignals(std::move(entitySignals))
{
    Q_ASSERT(this->accessControl && this->entitySignals);
    // Set up in the constructor, ahead of the first loadData(), which goes through
    // lifecycle.reloads(). The relation is followed besides the profile, so a change to a
    // profile's timelines also refreshes the page.
    lifecycle.reloadOnChange(*this->entitySignals, [this] { revert(); })
        .setDelay(0)
        .follow({db::EntityType::TimeProfile})
        .followRelation({db::RelationType::TimeProfileTimelineRelation});
    if (!authContext->requirePrivilege(common::Privilege::of<common::ITimeProfilePage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

TimeProfilePage::~TimeProfilePage()
{
    delete ui;
}

bool TimeProfilePage::hasFullAccess() const
{
    // Decides between the editing toolbar and the one with only a view button, and the wording of
    // the message about built-in profiles.
    return authContext->requirePrivilege(common::Privilege::of<common::ITimeProfilePage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

PageBase::TaskPtr TimeProfilePage::loadData()
{
    const auto task = accessControl->getDataForTimeProfilesPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return lifecycle.reloads()->listenThenRead(task);
}

// The store is replaced once the new data are in; the row position of the
// first selected profile stays selected.
PageBase::TaskPtr TimeProfilePage::reloadData()
{
    const auto task = accessControl->getDataForTimeProfilesPage();
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        // Read before the list is refilled, since filling it replaces what the selection refers
        // to. It is a position and not a profile: if row 2 was selected and the profile in row 0
        // has been deleted meanwhile, the profile formerly in row 3 is selected afterwards. Of
        // several selected rows only the first survives.
        const int firstRow = profileList.firstSelectedRow();
        entityManager->loadData(data);
        profileList.fill();
        profileList.selectRow(firstRow, QItemSelectionModel::ClearAndSelect);
        // The details are refreshed explicitly, because the same row may now hold changed data
        // without the selection itself having changed.
        updateDetails(-1);
    });
    return task;
}

db::SavedPage TimeProfilePage::serializeImpl()
{
    // The page keeps no state of its own for a later visit; initUi() accordingly ignores the saved
    // page it is given.
    return db::SavedPage(0);
}

void TimeProfilePage::initUi(const db::SavedPage&)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->profilesHeaderLabel, "dialog-header", QStringLiteral("h1"), false);
    uihelper::setStyleProperty(ui->detailsHeaderLabel, "dialog-header", QStringLiteral("h1"), false);
    profileList.setUp(entityManager, ui->profilesList, this);
    // Must follow setUp(): a Qt view gets a new selection model whenever its model is set, and a
    // connection made earlier would stay with the old one.
    connect(ui->profilesList->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &TimeProfilePage::onSelectionChanged);
    // A double click names its row explicitly, whereas the toolbar passes -1 and leaves the choice
    // to the selection.
    uihelper::setupDoubleClickEdit(ui->profilesList, [this](const QModelIndex& index) { editProfile(index.row()); });
    rulesOverview = new TimeProfileRulesOverview(entityManager, this, 42, false);
    ui->rangeSliderWrapper->layout()->addWidget(rulesOverview);
    // Selecting the first row already runs onSelectionChanged(), so rulesOverview has to exist by
    // now. The placeholder is created only afterwards, which is why that slot tests it for null.
    profileList.selectRow(0, QItemSelectionModel::Select);
    InfoBar::createFor<common::ITimeProfilePage>(adminPreferenceCache, mainWindow, layout(), this,
                                                 QStringLiteral("default"), 1, 0);
    // The condition holds for no selection as well as for two or more rows, since the details can
    // describe only one profile.
    placeholder = new PlaceholderTutorial(
        this, tr("Select exactly one time profile to view the details"), QString(), ui->rightPane,
        [this] { return profileList.selectedRows().size() != 1; }, true);
    ui->contentWrapper->layout()->addWidget(placeholder);
}

QHBoxLayout* TimeProfilePage::getToolbarLayout()
{
    return ui->toolBar;
}

void TimeProfilePage::initToolBar()
{
    ui->toolBarWrapper->hide();
    toolBar = SmartToolBar::SmartToolBarFactory(ui->listToolbarWrapper);
    // Each button comes with a function that returns nothing when the action is possible, or else
    // the reason why it is not. "New" depends on no selection and so never gives a reason.
    if (hasFullAccess()) {
        toolBar->addToolButton(
            uihelper::Add2, tr("New"), [this] { newProfile(); }, [] { return std::optional<QString>(); });
        toolBar->addToolButton(
            uihelper::Edit, tr("Edit"), [this] { editProfile(-1); }, [this] { return editState(); });
        toolBar->addToolButton(
            uihelper::Delete2, tr("Delete"), [this] { removeSelectedProfiles(); }, [this] { return deleteState(); });
        toolBar->addToolButton(
            uihelper::CloneProfile, tr("Clone"), [this] { cloneProfile(); },
            [this] {
                return profileList.selectedRows().size() == 1
                    ? std::nullopt
                    : std::optional<QString>(tr("Not exactly one time profile selected"));
            });
        toolBar->addAlternativeShortcut(uihelper::Add2, QKeySequence(QKeySequence::New));
        toolBar->addAlternativeShortcut(uihelper::Delete2, QKeySequence(QKeySequence::Delete));
    } else {
        // Viewing uses the same editProfile() as editing.
        toolBar->addToolButton(
            uihelper::View, tr("View"), [this] { editProfile(-1); }, [this] { return viewState(); });
    }
    // Called once by hand for the selection made in initUi(), which happened before the connection
    // below existed.
    toolBar->updateToolBar();
    connect(ui->profilesList->selectionModel(), &QItemSelectionModel::selectionChanged, toolBar,
            &SmartToolBar::updateToolBar);
}

std::optional<QString> TimeProfilePage::editState() const
{
    if (profileList.selectedRows().size() != 1)
        return tr("Not exactly one time profile selected");
    const auto profile = getSelectedProfile();
    if (!profile || profile->getIsBuiltIn())
        return tr("The selected time profile is built in");
    return std::nullopt;
}

std::optional<QString> TimeProfilePage::deleteState() const
{
    if (profileList.selectedRows().isEmpty())
        return tr("No time profile selected");
    // A mixed selection may be deleted, because removeSelectedProfiles() leaves out the built-in
    // ones: of three selected profiles with one built in, two are deleted. Only when nothing would
    // remain is the action refused. all_of is also true for an empty list, so a selection that
    // yields no profile is refused too.
    const auto profiles = getSelectedProfiles();
    if (std::all_of(profiles.begin(), profiles.end(), [](const auto& profile) { return profile->getIsBuiltIn(); }))
        return tr("Every selected time profile is built in");
    return std::nullopt;
}

std::optional<QString> TimeProfilePage::viewState() const
{
    if (profileList.selectedRows().isEmpty())
        return tr("No time profile selected");
    const auto profile = getSelectedProfile();
    if (!profile || profile->getIsBuiltIn())
        return tr("Selected time profile is built in");
    return std::nullopt;
}

std::shared_ptr<db::TimeProfile> TimeProfilePage::getSelectedProfile(int row) const
{
    return profileList.at(row);
}

QList<std::shared_ptr<db::TimeProfile>> TimeProfilePage::getSelectedProfiles() const
{
    // Before the page is initialized the list has not been set up, so the answer is an empty list.
    return isInitialized() ? profileList.selected() : QList<std::shared_ptr<db::TimeProfile>>();
}

void TimeProfilePage::onSelectionChanged(const QItemSelection&, const QItemSelection&)
{
    if (placeholder)
        placeholder->notifyDataChanged();
    updateDetails(-1);
}

void TimeProfilePage::updateDetails(int row)
{
    const auto profile = getSelectedProfile(row);
    // Without a profile the pane keeps its last content; the placeholder's condition covers the
    // case of nothing being selected.
    if (!profile)
        return;
    ui->detailsHeaderLabel->setText(tr("Details") + QStringLiteral(" - ") + localName(profile));
    rulesOverview->setTimeProfile(profile);
}

void TimeProfilePage::openEditor(std::shared_ptr<db::TimeProfile> profile, const QMap<QString, QVariant>& args,
                                 const QString& title)
{
    // A null profile asks for a new one; this is how both newProfile() and cloneProfile() call it,
    // the latter adding the id to copy from in the arguments.
    ProfileList<db::TimeProfile>::openEditor<common::IAddTimeProfileDialog>(
        this, common::IAddTimeProfileDialog::Arguments(std::move(profile), args), title, "The time profile editor");
}

void TimeProfilePage::newProfile()
{
    openEditor(nullptr, {}, tr("Add new time profile"));
}

void TimeProfilePage::editProfile(int index)
{
    const auto profile = getSelectedProfile(index);
    if (!profile)
        return;
    // A double click gets here without passing editState() or viewState(), so built-in profiles
    // have to be turned away again, this time with a message.
    if (profile->getIsBuiltIn()) {
        ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Warning"),
             hasFullAccess() ? tr("Built-in profiles cannot be edited. Please refer to their preview for details.")
                             : tr("Built-in profiles cannot be inspected. Please refer to their preview for "
                                  "details."),
             QMessageBox::Ok, QMessageBox::Ok});
        return;
    }
    openEditor(profile, {}, tr("Edit time profile"));
}

void TimeProfilePage::cloneProfile()
{
    const auto profile = getSelectedProfile();
    if (!profile)
        return;
    // The source is passed by id and the profile stays null, so the original is not opened for
    // editing. Nothing here excludes built-in profiles, which makes cloning the way to get an
    // editable variant of one.
    openEditor(nullptr, {{QStringLiteral("cloneProfileId"), profile->getId()}}, tr("Clone time profile"));
}

void TimeProfilePage::removeSelectedProfiles()
{
    QStringList names;
    QList<int> ids;
    for (const auto& profile : getSelectedProfiles()) {
        if (profile->getIsBuiltIn())
            continue;
        names << localName(profile);
        ids << profile->getId();
    }
    // Reached with an empty list when nothing is selected or only built-in profiles are; the
    // operator is then not asked at all.
    if (ids.isEmpty())
        return;
    if (ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Delete time profiles"),
             tr("The selected time profiles will be deleted. Continue?\n(%1)").arg(names.join(QStringLiteral(", "))),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
        != QMessageBox::Yes)
        return;
    // The ids go out in ascending order whatever the order of selection, for example 9, 4, 7 as 4,
    // 7, 9. The names no longer need to match them by position, as the question has been asked
    // already.
    std::sort(ids.begin(), ids.end());
    // A refusal (a profile in use, for one) is reported by the lifecycle; the
    // page then shows again what is stored.
    const auto task = accessControl->removeTimeProfiles(ids, authContext->getCallerContext());
    // Success and failure both request a reload, so deleted rows disappear only when the new data
    // arrive.
    lifecycle.save(
        task, [this](TaskPtr) { lifecycle.reloads()->request(); }, [this](TaskPtr) { lifecycle.reloads()->request(); },
        this);
}

} // namespace sarvik::client
