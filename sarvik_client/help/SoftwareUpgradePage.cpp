/*
 * Fills one page in three stages that build on each other: loadData fetches the latest version,
 * the release notes and the kind of server, initModels turns the notes into list rows, and initUi
 * builds the widgets and derives warnings and labels from what was stored. The number of the
 * installed release, found while the rows are built, ties this together: it decides which notes
 * count as newer and which rows start out selected. Rows and notes share one key, the negated
 * release number. Afterwards the text shown follows the list's selection, and setVersion can
 * refresh the version comparison.
 */
#include "help/SoftwareUpgradePage.h"

#include "ui_SoftwareUpgradePage.h"

#include "helpers/uihelper.h"
#include "models/EntityModel.h"
#include "models/EntityModelItem.h"
#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "selectors/PersistentEditorsOnAccess.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IAdditionalAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/LatestRepositoryData.h"

#include <QItemSelectionModel>

namespace sarvik::client {

SoftwareUpgradePage::SoftwareUpgradePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                         const QMap<QString, QVariant>& args)
    : PageBase(std::move(bundle), std::move(taskService), args), ui(new Ui::SoftwareUpgradePage),
      additionalService(std::move(additionalService)),
      clientVersion(common::AppConfig::releaseOf(common::AppConfig::VersionNumber))
{
    // Without read access the page object still comes into being, only marked as unauthorized;
    // nothing is thrown.
    if (!authContext->requirePrivilege(common::Privilege::of<common::ISoftwareUpgradePage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

SoftwareUpgradePage::~SoftwareUpgradePage()
{
    // Frees only the struct of widget pointers; the widgets that setupUi made are children of the
    // page and go with it.
    delete ui;
}

// Each handler stores its result in a field, and the returned sequence covers all three tasks. It
// has to be finished before initModels and initUi run, because they read those fields without
// checking whether a result has arrived.
PageBase::TaskPtr SoftwareUpgradePage::loadData()
{
    using Latest = QPair<QString, std::shared_ptr<db::LatestRepositoryData>>;
    const auto latest = additionalService->getLatestRepositoryData();
    latest->onFinished(this, [this](const Latest& result) {
        serverVersion = common::AppConfig::releaseOf(result.first);
        latestRepositoryData = result.second;
    });
    const auto notes = additionalService->getReleaseNotes(authContext->getCallerContext());
    notes->onFinished(this, [this](const QList<common::ReleaseNote>& result) {
        // A repeated load starts from an empty map, so notes missing from the new result do not
        // linger. Release 12 is stored under -12 and release 9 under -9, which puts 12 first; of
        // two notes with the same number only the later one stays.
        releaseNotes.clear();
        for (const common::ReleaseNote& note : result)
            releaseNotes.insert(-note.number_, note);
    });
    const auto docker = additionalService->isDocker();
    docker->onFinished(this, [this](bool result) { dockerServer = result; });
    return getTaskService()->createSequence({latest, notes, docker});
}

db::SavedPage SoftwareUpgradePage::serializeImpl()
{
    return db::SavedPage();
}

void SoftwareUpgradePage::setVersion(const QString& version)
{
    // The version may arrive before the widgets exist. It is then only stored, and
    // updateVersionMismatch shows it when initUi runs, unless loadData has replaced it by then.
    serverVersion = version;
    if (isInitialized())
        updateVersionMismatch();
}

void SoftwareUpgradePage::initModels()
{
    model = new core::EntityModel(entityManager, this);
    // Orders rows by the key given to addAuxItem and not by their text, in which 1.10 would come
    // before 1.9.
    model->setCustomOrderer([](core::EntityModelItem* a, core::EntityModelItem* b) {
        return a->auxData() > b->auxData() ? 1 : a->auxData() < b->auxData() ? -1 : 0;
    });
    // Adds the rows and looks for the installed release on the way. If no note carries this
    // client's version, installedNumber stays empty, and later no warning shows and no row is
    // preselected.
    for (auto it = releaseNotes.cbegin(); it != releaseNotes.cend(); ++it) {
        const common::ReleaseNote& note = it.value();
        model->addAuxItem({QStringLiteral("%1 (%2)").arg(
                              note.version_, note.releaseDate_.toString(common::DateTimeFormats::defaultDateFormat))},
                          it.key());
        // Ascending keys: the last match is the lowest number.
        if (note.version_ == clientVersion)
            installedNumber = note.number_;
    }
    model->sort(0, Qt::AscendingOrder);
}

void SoftwareUpgradePage::initUi(const db::SavedPage&)
{
    // Creates the widgets that the steps below work on, so it has to come first.
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->titleLabel, ui->versionsLabel, ui->releaseNotesLabel}, "dialog-header",
                               QStringLiteral("h1"));
    uihelper::setStyleProperty({ui->versionGroupBox, ui->upgradeGroupBox, ui->importantGroupBox}, "dialog-header",
                               QStringLiteral("h2"));
    initReleaseList();
    updateVersionMismatch();
    showWarnings();
    showLatestVersion();
    // Needs the selection model that setModel created in initReleaseList, and has to precede the
    // first selection below, whose signal fills the text browser.
    connect(ui->listView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &SoftwareUpgradePage::showSelectedReleaseNotes);
    selectInstalledAndNewer();
}

QHBoxLayout* SoftwareUpgradePage::getToolbarLayout()
{
    return nullptr;
}

void SoftwareUpgradePage::initReleaseList()
{
    ui->listView->setModel(model);
    // Several releases can be selected together, which selectInstalledAndNewer relies on.
    ui->listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    struct Marker
    {
        const char* pixmap;
        QString toolTip;
        // Points to the member of a note that decides whether the icon shows, so one rule serves
        // all the markers.
        bool common::ReleaseNote::*flag;
    };
    const QList<Marker> markers{
        {":/images/common-icons/blue-acu-s.png", tr("This update contains a new controller firmware."),
         &common::ReleaseNote::newControllerFirmware_},
        {":/images/common-icons/blue-terminal-s.png", tr("This update contains a new terminal firmware."),
         &common::ReleaseNote::newTerminalFirmware_},
        {":/images/common-icons/blue-report.png", tr("This update affects the worktime management."),
         &common::ReleaseNote::worktimeChange_},
    };
    QList<core::DelegateWidget*> icons;
    for (const Marker& marker : markers) {
        auto* icon = new core::IconDelegateWidget(QPixmap(QString::fromLatin1(marker.pixmap)), 24, 24, this);
        icon->setTooltip(marker.toolTip);
        // The rule runs after this method has returned, so it copies the flag and does not refer
        // to the local marker. The item's auxData is its key in releaseNotes; an index without an
        // item, or a key without a note, leaves the icon hidden.
        icon->setVisibilityRule([this, flag = marker.flag](const QModelIndex& index) {
            const core::EntityModelItem* item = model->item(index);
            const auto note = item ? releaseNotes.constFind(item->auxData()) : releaseNotes.cend();
            return note != releaseNotes.cend() && (*note).*flag;
        });
        icons << icon;
    }
    auto* stacker = new core::WidgetStackerDelegate(
        {{core::WidgetStackerDelegate::Left, {}}, {core::WidgetStackerDelegate::Right, icons}}, this);
    stacker->setSizeHint(QSize(200, 42));
    ui->listView->setItemDelegateForColumn(0, stacker);
    core::openEditorsOnAccess(ui->listView, model);
}

void SoftwareUpgradePage::showWarnings()
{
    // What the releases after the installed one bring.
    bool controllerFirmwarePending = false, terminalFirmwarePending = false, worktimeAffected = false;
    for (const common::ReleaseNote& note : releaseNotes) {
        // With release 7 installed, a note numbered 9 with new controller firmware raises the
        // controller warning, while the flags of 7 and 5 are skipped. If the installed release is
        // unknown, every note is skipped and the whole group is hidden.
        if (!installedNumber || note.number_ <= *installedNumber)
            continue;
        controllerFirmwarePending |= note.newControllerFirmware_;
        terminalFirmwarePending |= note.newTerminalFirmware_;
        worktimeAffected |= note.worktimeChange_;
    }
    ui->acuWarning->setVisible(controllerFirmwarePending);
    ui->acuWarningIcon->setVisible(controllerFirmwarePending);
    ui->terminalWarning->setVisible(terminalFirmwarePending);
    ui->terminalWarningIcon->setVisible(terminalFirmwarePending);
    ui->attendanceWarning->setVisible(worktimeAffected);
    ui->attendanceWarningIcon->setVisible(worktimeAffected);
    ui->upgradeGroupBox->setVisible(controllerFirmwarePending || terminalFirmwarePending || worktimeAffected);
}

void SoftwareUpgradePage::showLatestVersion()
{
    // Without repository data neither "up to date" nor "upgrade available" can be claimed, so both
    // labels are hidden and the fallback text stands in for version and date.
    const bool known = latestRepositoryData != nullptr;
    const bool upgrade = known && latestRepositoryData->getIsUpgrade();
    ui->latestLabel->setText(known ? latestRepositoryData->getVersion() : tr("No information available"));
    ui->releaseDateLabel->setText(
        known ? latestRepositoryData->getReleaseDate().toString(common::DateTimeFormats::defaultDateFormat)
              : tr("No information available"));
    ui->usinLatestLabel->setVisible(known && !upgrade);
    ui->newAvailableLabel->setVisible(upgrade);
    // At most one of the two instructions shows, chosen by the kind of server; without an upgrade
    // both are hidden.
    ui->howToUpgradeNormalLabel->setVisible(upgrade && !dockerServer);
    ui->howToUpgradeDockerLabel->setVisible(upgrade && dockerServer);
}

void SoftwareUpgradePage::selectInstalledAndNewer()
{
    if (!installedNumber)
        return;
    QItemSelection selection;
    for (auto it = releaseNotes.cbegin(); it != releaseNotes.cend(); ++it) {
        // Negated numbers turn the comparison round: with release 7 installed the bound is -7, so
        // keys -9 and -7 are selected and -5 is not.
        if (it.key() <= -*installedNumber) {
            const QModelIndex row = model->indexOfAuxItem(it.key());
            selection.select(row, row);
        }
    }
    // Selecting all rows in one call makes the notes text rebuild once instead of once per row.
    ui->listView->selectionModel()->select(selection, QItemSelectionModel::Select);
}

void SoftwareUpgradePage::updateVersionMismatch()
{
    // Compares text only, so any difference counts as a mismatch, whichever side is newer. Both
    // branches set the group box's visibility, because a later setVersion can change the outcome
    // either way.
    if (serverVersion == clientVersion) {
        ui->currentLabel->setText(serverVersion);
        ui->importantGroupBox->hide();
        return;
    }
    ui->currentLabel->setText(tr("%1 (server), %2 (client)").arg(serverVersion, clientVersion));
    ui->importantGroupBox->show();
}

void SoftwareUpgradePage::showSelectedReleaseNotes()
{
    QStringList notes;
    // Walks the map and not the selection, so the notes appear newest first in whatever order the
    // rows were clicked. With nothing selected the joined text is empty and the browser is
    // cleared.
    for (auto it = releaseNotes.cbegin(); it != releaseNotes.cend(); ++it) {
        if (ui->listView->selectionModel()->isSelected(model->indexOfAuxItem(it.key())))
            notes << it.value().description_;
    }
    // Always markup: the separator is, whether or not the first note starts with a tag.
    ui->textBrowser->setHtml(notes.join(QStringLiteral("\n<br/>\n")));
}

} // namespace sarvik::client
