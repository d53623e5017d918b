#include "accesscontrol/DoorProfileDialog.h"

#include "ui_DoorProfileDialog.h"

#include "accesscontrol/DoorProfileOperations.h"
#include "accesscontrol/NameRules.h"
#include "accesscontrol/ScheduleEditor.h"

#include "changecheck/RevertButtonForKColorComboBox.h"
#include "changecheck/RevertButtonForLineEdit.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/DoorConfigurationHelper.h"
#include "text/ModalMessageBox.h"
#include "helpers/doorhelper.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IDoorProfilePage.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/DoorProfileDoorTimelineRelation.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"

#include <QDateTime>
#include <QDebug>
#include <QException>

namespace sarvik::client {

namespace {

std::shared_ptr<db::DoorTimeline> asDoor(const std::shared_ptr<db::Timeline>& range)
{
    auto door = std::dynamic_pointer_cast<db::DoorTimeline>(range);
    Q_ASSERT(door);
    return door;
}

QColor modeColor(int code)
{
    try {
        return DoorConfigurationHelper::getModeByCode(code).getColor();
    } catch (const QException&) {
        return DoorConfigurationHelper::DoorModes.first().getColor();
    }
}

int controlledCode()
{
    return common::ACUHelper::doorOperationToMode(db::DoorTimelineOperation::Controlled);
}

} // namespace

DoorProfileDialog::DoorProfileDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IAccessControlAPIService> service,
                                     std::shared_ptr<db::DoorProfile> profile, const QMap<QString, QVariant>& pageArgs)
    : ProfileDialogBase(std::move(bundle), std::move(taskService), std::move(service),
                        common::Privilege::of<common::IDoorProfilePage>(), pageArgs),
      ui(new Ui::DoorProfileDialog), profile(std::move(profile))
{
}

DoorProfileDialog::~DoorProfileDialog()
{
    delete ui;
}

DialogBase::TaskPtr DoorProfileDialog::loadData()
{
    const auto task =
        service->getDataForEditDoorProfileDialog(profile ? std::optional<int>(profile->getId()) : std::nullopt);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        if (cloneProfileId > 0)
            cloneSource = entityManager->getById<db::DoorProfile>(cloneProfileId, Current);
        if (profile) {
            profile = entityManager->getById<db::DoorProfile>(profile->getId(), Current);
            if (!profile)
                throw std::runtime_error("Door profile not found at editing!");
        }
    });
    return task;
}

void DoorProfileDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(
        {ui->profileNameLabel, ui->colorLabel, ui->rulesLabel, ui->allowedLabel, ui->timelinesLabel}, "dialog-header",
        QStringLiteral("h3"));
    ui->previewButton->hide();
    ScheduleEditor::Kind kind{
        db::EntityType::DoorTimeline,
        [](const std::shared_ptr<db::Timeline>& range) {
            return common::ACUHelper::doorOperationToMode(asDoor(range)->getOperation());
        },
        [](const std::shared_ptr<db::Timeline>& range, int code) {
            asDoor(range)->setOperation(common::ACUHelper::doorModeToOperation(code));
        },
        &modeColor,
        [this](const std::shared_ptr<db::Timeline>& range) -> std::shared_ptr<db::Timeline> {
            return common::DateTimeHelper::cloneDoorTimeline(asDoor(range), entityManager);
        },
        modeColor(controlledCode()),
        tr("Door timelines (max %1) - default operation is controlled").arg(ScheduleEditor::MaxRanges),
        tr("No custom ranges defined yet, door is controlled daylong."),
        tr("There are timelines with no custom ranges defined. They will be controlled daylong by default. Continue?"),
        tr("Door profiles must have at least one timeline."),
    };
    editor = new ScheduleEditor(kind, entityManager, settingsCache, getValidator(), mayChange(), this);
    uihelper::setStyleProperty(ui->previewButton, "style", QStringLiteral("BlueButton"), true);
    editor->setUp({ui->timelineGroupsList, ui->greyToolBarWrapper, ui->previewFrame, ui->daySelectorWrapper,
                   ui->allowedLabel, ui->sliderContainer, ui->noRangeLabel, ui->scrollAreaWidgetContents,
                   ui->rangesLayout, ui->addRangeWidget, ui->addRangeLayout});
    loadProfile();
    editor->start();
    addNameRules(getValidator(), ui->name, tr("Door profiles must have a name between 3 and 50 characters."));
    ui->rangesLayout->setAlignment(Qt::AlignTop);
    onErrorsCleared();
    if (!mayChange()) {
        ui->name->setEnabled(false);
        ui->colorComboBox->setEnabled(false);
    }
    new RevertButtonForLineEdit(ui->name, 0);
    new RevertButtonForKColorComboBox(ui->colorComboBox);
    editor->setInitialized(true);
}

void DoorProfileDialog::loadProfile()
{
    if (profile) {
        ui->name->setText(profile->getName());
        ui->colorComboBox->setColor(QColor::fromRgb(QRgb(profile->getColor())));
        editor->load(profile->getTimelineGroups(Current));
        return;
    }
    profile = std::static_pointer_cast<db::DoorProfile>(entityManager->create(db::EntityType::DoorProfile));
    if (cloneSource) {
        ui->colorComboBox->setColor(QColor::fromRgb(QRgb(cloneSource->getColor())));
        editor->loadCopies(cloneSource->getTimelineGroups(Current));
        ui->name->setText(
            tr("%1 Clone").arg(common::Localizer::localize(cloneSource->getName(), QStringLiteral("Door profiles"))));
    }
    profile->setColor(int(ui->colorComboBox->color().rgba()));
}

void DoorProfileDialog::on_name_textChanged(const QString& text)
{
    if (profile)
        profile->setName(text.simplified());
}

void DoorProfileDialog::on_colorComboBox_activated(const QColor& color)
{
    if (profile)
        profile->setColor(int(color.rgba()));
}

void DoorProfileDialog::addLocks()
{
    lockManager.addLocks({{{common::LockableResource::EntitySetKind, db::EntityType::DoorProfile, -1},
                           common::ResourceLockType::Write}});
}

QList<std::shared_ptr<db::Door>> DoorProfileDialog::findInterlockedDoors() const
{
    const auto ranges = editor->allRanges();
    if (std::none_of(ranges.cbegin(), ranges.cend(),
                     [](const auto& range) { return keepsDoorOpen(asDoor(range)->getOperation()); }))
        return {};
    const QDateTime now = QDateTime::currentDateTime();
    QList<std::shared_ptr<db::Door>> doors;
    for (const auto& door : entityManager->getAll<db::Door>(Current)) {
        const auto assignments = door->getDoorProfiles<1>(Current);
        const bool assigned = std::any_of(assignments.cbegin(), assignments.cend(), [&](const auto& assignment) {
            const QDateTime validTo = assignment.second ? assignment.second->getValidTo() : QDateTime();
            return assignment.first == profile && (validTo.isNull() || validTo > now);
        });
        if (assigned && door->getInterlockConfigCount() > 0)
            doors << door;
    }
    return doors;
}

bool DoorProfileDialog::accepting()
{
    if (!DialogBase::accepting() || !editor->accepting())
        return false;
    const auto doors = findInterlockedDoors();
    if (!doors.isEmpty()) {
        // Door names are the operators' texts: shown as text, never as markup.
        QString names;
        for (const auto& door : doors)
            names += QStringLiteral("&nbsp;&nbsp;&nbsp;%1<br>").arg(doorhelper::getDoorName(door).toHtmlEscaped());
        ModalMessageBox::exec(
            {QMessageBox::Critical, this, tr("Interlock problem"),
             QStringLiteral("<p>%1<br>%2%3</p>")
                 .arg(tr("These doors:").toHtmlEscaped(), names,
                      tr("are part of an interlock, thus these doors cannot be used with a profile, which would keep "
                         "them open.")
                          .toHtmlEscaped()),
             QMessageBox::Ok, QMessageBox::Ok});
        return false;
    }
    return DialogBase::accepting();
}

DialogBase::TaskPtr DoorProfileDialog::persist()
{
    if (!mayChange())
        return tasks->createNoOpTask();
    editor->writeProfile(profile);
    auto changes = entityManager->getDataSetForPersist();
    entityManager->addEntityChangesToDataSet<db::DoorTimeline>(changes);
    entityManager->addEntityChangesToDataSet<db::TimelineGroup>(changes);
    entityManager->addEntityChangesToDataSet<db::DoorProfile>(changes);
    entityManager->addRelationChangesToDataSet<db::DoorProfileDoorTimelineRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::TimelineGroupTimelinesRelation>(changes);
    return service->saveDataForEditDoorProfileDialog(changes, authContext->getCallerContext());
}

QLabel* DoorProfileDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
