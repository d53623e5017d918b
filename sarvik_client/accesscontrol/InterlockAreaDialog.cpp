#include "accesscontrol/InterlockAreaDialog.h"

#include "ui_InterlockAreaDialog.h"

#include "accesscontrol/DoorProfileOperations.h"
#include "accesscontrol/InterlockDoorsWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/ClientClock.h"
#include "helpers/uihelper.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUInterlockConfigRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorProfileDoorRelation.h"
#include "sarvik/db/InterlockConfig.h"
#include "sarvik/db/Reader.h"

#include <QPushButton>
#include <QSet>

#include <algorithm>

namespace sarvik::client {

namespace {

constexpr int MinNameLength = 3;
constexpr int MaxNameLength = 50;

// An assignment that has not ended counts, also one that starts later.
bool hasOpenProfile(const std::shared_ptr<db::Door>& door, const QDateTime& now)
{
    for (const auto& [profile, assignment] : door->getDoorProfiles<1>(Current)) {
        const QDateTime validTo = assignment->getValidTo();
        if ((!validTo.isValid() || now < validTo) && anyDoorTimeline(profile, keepsDoorOpen))
            return true;
    }
    return false;
}

} // namespace

InterlockAreaDialog::InterlockAreaDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                         std::shared_ptr<core::IAlertsManager> alertsManager,
                                         std::shared_ptr<EntityManager> areaManager, std::shared_ptr<db::ACU> acu,
                                         std::shared_ptr<db::InterlockConfig> config)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::InterlockAreaDialog),
      acu(std::move(acu)), config(std::move(config)), areaManager(std::move(areaManager)),
      alertsManager(std::move(alertsManager))
{
    Q_ASSERT(this->acu && this->areaManager);
}

InterlockAreaDialog::~InterlockAreaDialog()
{
    delete ui;
}

int InterlockAreaDialog::getInterlockConfigId() const
{
    return configId;
}

QLabel* InterlockAreaDialog::getValidationLabel()
{
    return ui->validationLabel;
}

DialogBase::TaskPtr InterlockAreaDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr InterlockAreaDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

void InterlockAreaDialog::initUi()
{
    ui->setupUi(this);
    if (config) {
        ui->nameEdit->setText(config->getName());
    } else {
        const int number = acu->getInterlockConfigCount(common::ConstantPredicate::All) + 1;
        ui->nameEdit->setText(tr("%1 - Interlock %2").arg(acu->getName(), QString::number(number, 10)));
    }
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    listDoors();
    showUnlistedDoors();
    addRules();
}

// Each door once, at the place of its reader with the lowest id; doors of
// other areas are never offered.
void InterlockAreaDialog::listDoors()
{
    auto readers = acu->getReaders(Current);
    std::sort(readers.begin(), readers.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    QSet<int> listed;
    for (const auto& reader : readers) {
        const auto door = reader->getDoor(Current);
        if (!door || listed.contains(door->getId()))
            continue;
        const auto area = door->getInterlockConfig(Current);
        if (area && area != config)
            continue;
        listed.insert(door->getId());
        auto* row = new InterlockDoorsWidget(door, alertsManager, ui->doorsLayout);
        doorWidgets.emplace_back(door, row);
        ui->vBoxLayout->addWidget(row);
    }
    if (!config)
        return;
    for (const auto& door : config->getDoors(Current)) {
        if (!listed.contains(door->getId()))
            unlistedDoors << door;
    }
}

void InterlockAreaDialog::showUnlistedDoors()
{
    QStringList names;
    for (const auto& door : unlistedDoors)
        names << common::Localizer::localize(door->getName(), QStringLiteral("Door name"));
    ui->unlistedDoorsLabel->setVisible(!names.isEmpty());
    ui->unlistedDoorsLabel->setText(
        tr("No reader of this controller reaches these doors of the area; they stay in it: %1")
            .arg(names.join(QStringLiteral(", "))));
}

void InterlockAreaDialog::addRules()
{
    QLineEdit* name = ui->nameEdit;
    const auto rule = [this](QWidget* widget, std::function<bool()> check, const QString& message) {
        getValidator()->addValidationRule(
            std::make_shared<CustomValidationRule>(widget, std::move(check), message, false, 0));
    };
    rule(
        name, [name] { return !name->text().isEmpty(); }, tr("Name cannot be empty."));
    rule(
        name,
        [name] {
            const int length = name->text().length();
            return length >= MinNameLength && length <= MaxNameLength;
        },
        tr("Name's length must be between 3 and 50 characters."));
    rule(
        ui->doorsLayout, [this] { return checkedCount() >= 2; }, tr("At least two doors required"));
    rule(
        ui->doorsLayout, [this] { return !keepsCheckedDoorOpen(); },
        tr("Interlocks cannot contain a door that uses a profile which keeps it open."));
}

int InterlockAreaDialog::checkedCount() const
{
    return int(std::count_if(doorWidgets.begin(), doorWidgets.end(),
                             [](const auto& entry) { return entry.second->isChecked(); }));
}

bool InterlockAreaDialog::keepsCheckedDoorOpen() const
{
    const QDateTime now = ClientClock::now();
    return std::any_of(doorWidgets.begin(), doorWidgets.end(), [&now](const auto& entry) {
        return entry.second->isChecked() && hasOpenProfile(entry.first, now);
    });
}

bool InterlockAreaDialog::accepting()
{
    if (!DialogBase::accepting())
        return false;
    applyChanges();
    return true;
}

// Only the listed doors change, so the unlisted ones stay in the area.
int InterlockAreaDialog::applyChanges()
{
    if (!config)
        config = std::static_pointer_cast<db::InterlockConfig>(areaManager->create(db::EntityType::InterlockConfig));
    config->setName(ui->nameEdit->text());
    if (config->isPersistent())
        config->update();
    else
        config->persist();
    const auto current = config->getDoors(Current);
    for (const auto& [door, row] : doorWidgets) {
        const bool member = current.contains(door);
        if (row->isChecked() && !member)
            config->addDoor(door);
        else if (!row->isChecked() && member)
            config->removeDoor(door);
    }
    config->setOrReplaceAcu(acu, std::make_shared<db::ACUInterlockConfigRelation>());
    configId = config->getId();
    return configId;
}

} // namespace sarvik::client
