/*
 * Runs a dialog that edits one time profile in the entity manager and saves it as a single data
 * set. loadData fills the entity manager and swaps the profile it was handed for the instance held
 * there; initUi then builds the form and a ScheduleEditor, and loadProfile fills both or creates a
 * new entity. Name and colour edits go into that entity at once through the slots, while persist
 * has the editor write its part into the profile before the changes are collected.
 */
#include "accesscontrol/AddTimeProfileDialog.h"

#include "ClientLogging.h"
#include "ui_AddTimeProfileDialog.h"

#include "accesscontrol/NameRules.h"
#include "accesscontrol/ScheduleEditor.h"

#include "changecheck/RevertButtonForKColorComboBox.h"
#include "changecheck/RevertButtonForLineEdit.h"
#include "entitymanager/EntityManager.h"
#include "entitymanager/EntityManagerChangeSets.h"
#include "helpers/uihelper.h"
#include "session/IAuthContext.h"
#include "validation/Validator.h"
#include "widgets/InfoButton.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeHelper.h"
#include "sarvik/common/IAccessControlAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/ITimeProfilePage.h"
#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimeProfileTimelineRelation.h"
#include "sarvik/db/TimelineGroup.h"
#include "sarvik/db/TimelineGroupTimelinesRelation.h"

#include <QDebug>
#include <QPushButton>

namespace sarvik::client {

namespace {

const QColor DefaultColor(240, 128, 128, 255);

std::shared_ptr<db::AccessTimeline> asAccess(const std::shared_ptr<db::Timeline>& range)
{
    // Callers use the result without a null check, so the range passed in must be an access
    // timeline; the assertion checks this in debug builds.
    auto access = std::dynamic_pointer_cast<db::AccessTimeline>(range);
    Q_ASSERT(access);
    return access;
}

} // namespace

AddTimeProfileDialog::AddTimeProfileDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IAccessControlAPIService> service,
                                           std::shared_ptr<db::TimeProfile> profile,
                                           const QMap<QString, QVariant>& pageArgs)
    : ProfileDialogBase(std::move(bundle), std::move(taskService), std::move(service),
                        common::Privilege::of<common::ITimeProfilePage>(), pageArgs),
      ui(new Ui::AddTimeProfileDialog), profile(std::move(profile))
{
}

AddTimeProfileDialog::~AddTimeProfileDialog()
{
    delete ui;
}

int AddTimeProfileDialog::rangeTypeCode(const std::shared_ptr<db::Timeline>& range)
{
    const auto access = asAccess(range);
    // Packs two enums into one number that rangeColor and the setter in initUi take apart again:
    // fallback 1 with condition 2 gives 1 * 1000 + 2 = 1002. This holds only while condition
    // values stay between 0 and 999.
    return db::toInt(access->getFallbackOperation()) * 1000 + db::toInt(access->getCondition());
}

QColor AddTimeProfileDialog::rangeColor(int code)
{
    // Code 1002 splits into condition 2 and fallback 1, giving (255, 64, 255); code 2 has fallback
    // 0 and gives (255, 255, 64). Conditions other than 1 and 2 share the last colour, whatever
    // their fallback.
    const int condition = code % 1000;
    const int fallback = code / 1000;
    if (condition == 1)
        return fallback == 0 ? QColor(64, 255, 255) : QColor(64, 64, 255);
    if (condition == 2)
        return fallback == 0 ? QColor(255, 255, 64) : QColor(255, 64, 255);
    return QColor(64, 255, 64);
}

DialogBase::TaskPtr AddTimeProfileDialog::loadData()
{
    // A null profile stands for a new one, so no id is sent then.
    const auto task =
        service->getDataForEditTimeProfileDialog(profile ? std::optional<int>(profile->getId()) : std::nullopt);
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) {
        entityManager->loadData(data);
        if (cloneProfileId > 0)
            cloneSource = entityManager->getById<db::TimeProfile>(cloneProfileId, Current);
        if (profile) {
            // Fetching the profile again by id makes later setters work on the instance whose
            // changes persist collects. If the id is gone, loading fails here; a null profile
            // would otherwise make loadProfile create a new one.
            profile = entityManager->getById<db::TimeProfile>(profile->getId(), Current);
            if (!profile)
                throw std::runtime_error("Timeprofile not found at editing!");
        }
    });
    return task;
}

void AddTimeProfileDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty({ui->nameLabel, ui->colorLabel, ui->rulesLabel, ui->allowedLabel, ui->timelinesLabel},
                               "dialog-header", QStringLiteral("h3"));
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);

    // Tells the general editor how to treat access ranges. The values are set by position, so
    // their order must match the fields of Kind.
    ScheduleEditor::Kind kind{
        db::EntityType::AccessTimeline,
        &AddTimeProfileDialog::rangeTypeCode,
        [](const std::shared_ptr<db::Timeline>& range, int code) {
            // The inverse of rangeTypeCode: 1002 sets condition 2 and fallback 1. The factor 1000
            // must stay the same here, in rangeTypeCode and in rangeColor.
            const auto access = asAccess(range);
            access->setCondition(db::intToAccessTimelineCondition(code % 1000));
            access->setFallbackOperation(db::intToAccessTimelineFallbackOperation(code / 1000));
        },
        &AddTimeProfileDialog::rangeColor,
        [this](const std::shared_ptr<db::Timeline>& range) -> std::shared_ptr<db::Timeline> {
            return common::DateTimeHelper::cloneAccessTimeline(asAccess(range), entityManager);
        },
        DefaultColor,
        tr("Allowed time ranges (max %1)").arg(ScheduleEditor::MaxRanges),
        tr("No ranges defined yet."),
        tr("There are timelines with no allowed ranges defined. They will deny access daylong by default. Continue?"),
        tr("Time profiles must have at least one timeline."),
    };
    // Must exist before loadProfile, which hands it the timeline groups.
    editor = new ScheduleEditor(kind, entityManager, settingsCache, getValidator(), mayChange(), this);
    editor->setUp({ui->timelineGroupsList, ui->greyToolBarWrapper, ui->previewFrame, ui->daySelectorWrapper,
                   ui->allowedLabel, ui->sliderContainer, ui->noRangeLabel, ui->scrollAreaWidgetContents,
                   ui->rangesLayout, ui->addRangeWidget, ui->addRangeLayout});
    // Runs between setUp and start, so the editor has its widgets when the groups arrive and has
    // its groups when it starts.
    loadProfile();
    editor->start();
    uihelper::setStyleProperty(ui->previewButton, "style", QStringLiteral("BlueButton"), true);
    addNameRules(getValidator(), ui->name, tr("Time profiles must have a name between 3 and 50 characters."));
    ui->rangesLayout->setAlignment(Qt::AlignTop);
    onErrorsCleared();
    // The editor got the same answer through its constructor; only the dialog's own two fields are
    // left to lock here.
    if (!mayChange()) {
        ui->name->setEnabled(false);
        ui->colorComboBox->setEnabled(false);
    }
    ui->previewButton->hide();
    new RevertButtonForLineEdit(ui->name, 0);
    new RevertButtonForKColorComboBox(ui->colorComboBox);
    ui->colorInfoWrapper->layout()->addWidget(new InfoButton(
        tr("The timeprofile will be displayed with the selected color on the access map for visiblity"), this));
    editor->setInitialized(true);
}

void AddTimeProfileDialog::loadProfile()
{
    // Here a null profile can only mean a new one, since loadData throws when an edited profile is
    // missing.
    if (profile) {
        ui->name->setText(profile->getName());
        // The colour is stored as a signed int; the cast to QRgb restores its bits, and fromRgb
        // ignores the alpha part, so the box shows an opaque colour.
        ui->colorComboBox->setColor(QColor::fromRgb(QRgb(profile->getColor())));
        editor->load(profile->getTimelineGroups(Current));
        return;
    }
    // The entity has to exist before the clone's name is set below: setText fires
    // on_name_textChanged, which writes the name into the profile and does nothing while that is
    // null.
    profile = std::static_pointer_cast<db::TimeProfile>(entityManager->create(db::EntityType::TimeProfile));
    if (cloneSource) {
        editor->loadCopies(cloneSource->getTimelineGroups(Current));
        ui->name->setText(
            tr("%1 Clone").arg(common::Localizer::localize(cloneSource->getName(), QStringLiteral("Time profiles"))));
    }
    // Opaque white is 0xFFFFFFFF, which becomes -1 in the signed int. A clone starts with it as
    // well.
    profile->setColor(int(QColor(255, 255, 255, 255).rgba()));
}

void AddTimeProfileDialog::on_name_textChanged(const QString& text)
{
    // Trims the ends and folds inner white space, so "  Day   shift " is stored as "Day shift"
    // while the field keeps the text as typed.
    if (profile)
        profile->setName(text.simplified());
}

void AddTimeProfileDialog::on_colorComboBox_activated(const QColor& color)
{
    if (profile)
        profile->setColor(int(color.rgba()));
}

void AddTimeProfileDialog::addLocks()
{
    // A new profile has no stored record to lock yet.
    if (profile && profile->isPersistent())
        lockManager.addLocks({{{common::LockableResource::EntityKind, db::EntityType::TimeProfile, profile->getId()},
                               common::ResourceLockType::Write}});
}

bool AddTimeProfileDialog::accepting()
{
    return DialogBase::accepting() && editor->accepting() && DialogBase::accepting();
}

DialogBase::TaskPtr AddTimeProfileDialog::persist()
{
    // Without the right to change, OK still gets a task to wait for, but nothing is collected or
    // sent.
    if (!mayChange())
        return tasks->createNoOpTask();
    // Has to come before the data set is built, or the editor's work would be missing from it.
    editor->writeProfile(profile);
    auto changes = entityManager->getDataSetForPersist();
    // Each call adds the changes of one entity or relation type; a further type edited by this
    // dialog needs a call of its own.
    entityManager->addEntityChangesToDataSet<db::AccessTimeline>(changes);
    entityManager->addEntityChangesToDataSet<db::TimelineGroup>(changes);
    entityManager->addEntityChangesToDataSet<db::TimeProfile>(changes);
    entityManager->addRelationChangesToDataSet<db::TimeProfileTimelineRelation>(changes);
    entityManager->addRelationChangesToDataSet<db::TimelineGroupTimelinesRelation>(changes);
    qCWarning(lcSarvikClient).noquote() << "Saving time profile" << *changes;
    return service->saveDataForEditTimeProfileDialog(changes, authContext->getCallerContext());
}

QLabel* AddTimeProfileDialog::getValidationLabel()
{
    return ui->validationLabel;
}

} // namespace sarvik::client
