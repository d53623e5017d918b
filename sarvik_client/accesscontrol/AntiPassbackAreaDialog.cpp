/*
 * Edits the name and readers of one anti-passback area directly in the entity service of its
 * caller. initUi builds one row widget for each eligible reader and registers the validation
 * rules; readerWidgets then links rows and readers for both the rules and the final write. Nothing
 * reaches the entities until accepting has passed every check and calls applyChanges, which is why
 * loading and persisting are empty tasks.
 */
#include "accesscontrol/AntiPassbackAreaDialog.h"

#include "ui_AntiPassbackAreaDialog.h"

#include "accesscontrol/AnitPassbackAreaReaderSettings.h"

#include "helpers/uihelper.h"
#include "validation/CustomValidationRule.h"
#include "validation/Validator.h"

#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/Reader.h"

#include <QPushButton>

#include <algorithm>

namespace sarvik::client {

AntiPassbackAreaDialog::AntiPassbackAreaDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                               std::shared_ptr<db::ACU> acu,
                                               std::shared_ptr<db::AntiPassbackAreaACU> area,
                                               std::shared_ptr<common::IEntityService> entityService, QWidget* parent)
    : DialogBase(std::move(bundle), std::move(taskService), {}, parent), ui(new Ui::AntiPassbackAreaDialog),
      entityService(std::move(entityService)), acu(std::move(acu)), area(std::move(area))
{
    // The area may be null, which means a new one; the controller and the service may not.
    Q_ASSERT(this->acu && this->entityService);
    // The dialog edits the caller's store, which dims nothing of its own.
    dimMainWindow = false;
}

AntiPassbackAreaDialog::~AntiPassbackAreaDialog()
{
    delete ui;
}

int AntiPassbackAreaDialog::getAreaId() const
{
    // Stays 0 until OK, for an existing area too, because applyChanges sets it.
    return areaId;
}

DialogBase::TaskPtr AntiPassbackAreaDialog::loadData()
{
    return getTaskService()->createNoOpTask();
}

DialogBase::TaskPtr AntiPassbackAreaDialog::persist()
{
    return getTaskService()->createNoOpTask();
}

QLabel* AntiPassbackAreaDialog::getValidationLabel()
{
    return ui->validationLabel;
}

void AntiPassbackAreaDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->nameLabel, "dialog-header", QStringLiteral("h3"), true);
    uihelper::setStyleProperty(ui->headerLabel, "dialog-header", QStringLiteral("h1"), true);
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    // A new area gets a proposed name with the next number: a controller "Gate" that has one area
    // yields "Gate - Antipassback area 2".
    ui->nameEdit->setText(
        area ? area->getName()
             : tr("%1 - Antipassback area %2").arg(acu->getName()).arg(acu->getAntiPassbackAreaCount() + 1, 0, 10));
    addRows();
    addRules();
}

// The readers that are free or already in this area; a reader the form
// cannot show keeps its place in the area, and the operator is told so.
void AntiPassbackAreaDialog::addRows()
{
    auto readers = acu->getReaders();
    // Sorting by id gives the rows the same order each time the dialog opens.
    std::sort(readers.begin(), readers.end(), [](const auto& a, const auto& b) { return a->getId() < b->getId(); });
    int row = 1;
    int kept = 0;
    for (const auto& reader : readers) {
        const auto held = reader->getAntiPassbackArea();
        // Skips readers that belong to another area. For a new area the member is null, so any
        // reader already held is skipped.
        if (held && held != area)
            continue;
        auto* settings = new AnitPassbackAreaReaderSettings(reader);
        // Readers that cannot be listed are entered too: hasInAndOut counts them and applyChanges
        // finds them here in order to keep them.
        readerWidgets[reader] = settings;
        settings->setEnabled(true);
        ui->gridLayout->addWidget(settings, row++, 0, 1, 3);
        if (held && !settings->isListable())
            ++kept;
    }
    ui->keptReadersLabel->setVisible(kept > 0);
    if (kept > 0)
        ui->keptReadersLabel->setText(
            tr("%n reader(s) of this area cannot be listed here; they stay in the area.", nullptr, kept));
}

void AntiPassbackAreaDialog::addRules()
{
    QLineEdit* name = ui->nameEdit;
    Validator* validator = getValidator();
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        name, [name] { return !name->text().isEmpty(); }, tr("Name cannot be empty."), false, 0));
    // Both limits are included: 2 characters fail, 3 and 50 pass, 51 fail. An empty name breaks
    // this rule as well as the one above.
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        name,
        [name] {
            const int length = name->text().size();
            return length >= 3 && length <= 50;
        },
        tr("Name's length must be between 3 and 50 characters."), false, 0));
    // Evaluated from the current ticks whenever the validator runs, so it needs the rows that
    // addRows made before.
    validator->addValidationRule(std::make_shared<CustomValidationRule>(
        ui->readersLayout, [this] { return hasInAndOut(); },
        tr("At least one 'in' and one 'out' readers are necessary."), false, 0));
}

// Counts the readers the area keeps unlisted too, since they stay in it.
bool AntiPassbackAreaDialog::hasInAndOut() const
{
    bool in = false;
    bool out = false;
    for (const auto& [reader, settings] : readerWidgets) {
        int direction = 0;
        // A listed row counts with its present ticks, an unlisted one with the direction stored in
        // its relation. An unlisted reader stored with 1 and a listed row ticked "out" therefore
        // satisfy the rule together.
        if (settings->isListable()) {
            direction = settings->isSelected() ? settings->direction() : 0;
        } else if (area && reader && reader->getAntiPassbackArea() == area) {
            const auto relation = reader->getAntiPassbackArea<1>().second;
            direction = relation ? int(relation->getDirection()) : 0;
        }
        in = in || direction == 1;
        out = out || direction == -1;
    }
    return in && out;
}

// The rules' messages in the dialog's own label, without the base's box;
// the edits go to the entities only once the dialog accepts.
bool AntiPassbackAreaDialog::accepting()
{
    // The rules run first, and a refusal by either check leaves the entities untouched.
    if (!getValidator()->validate(true) || !DialogBase::accepting())
        return false;
    // Has to happen here, since persist does nothing and the caller finds the result in its own
    // store.
    applyChanges();
    return true;
}

void AntiPassbackAreaDialog::applyChanges()
{
    if (!area)
        area = std::static_pointer_cast<db::AntiPassbackAreaACU>(
            entityService->create(db::EntityType::AntiPassbackAreaACU));
    area->setName(ui->nameEdit->text());
    // Only an area without a controller is attached and given a group; an existing one keeps the
    // group it has.
    if (!area->getAcu())
        area->setOrReplaceAcu(acu, std::make_shared<db::ACUAntiPassbackAreaRelation>(groupForNewArea()));
    // Clears the area of its readers except the unlisted ones, so that the loop below can rebuild
    // it from the ticks. A reader switched from "in" to "out" is thus removed and added again with
    // direction -1.
    for (const auto& [reader, relation] : area->getReaders<1>()) {
        const auto row = readerWidgets.find(reader);
        const bool unlisted = row != readerWidgets.end() && !row->second->isListable();
        if (!unlisted)
            area->removeReader(reader, std::make_shared<db::ACUAntiPassbackAreaReadersRelation>(*relation));
    }
    for (const auto& [reader, settings] : readerWidgets) {
        // Rows with neither box ticked are not added back, which is how a reader leaves the area.
        if (settings->isListable() && settings->isSelected())
            area->addReader(reader,
                            std::make_shared<db::ACUAntiPassbackAreaReadersRelation>(
                                db::ACUAntiPassbackAreaReadersRelationDirection(settings->direction())));
    }
    areaId = area->getId();
}

// Two groups alternate: a new area takes group 2 while an area of group 1
// exists, else group 1.
int AntiPassbackAreaDialog::groupForNewArea() const
{
    if (acu->getAntiPassbackAreaCount() == 0)
        return 1;
    const auto areas = acu->getAntiPassbackAreas<1>();
    // Areas in groups 1 and 2 give a third one group 2; if only an area of group 2 is left, the
    // next one gets group 1. The edited area itself is not counted.
    const bool groupOneTaken = std::any_of(areas.cbegin(), areas.cend(), [this](const auto& pair) {
        return pair.first != area && pair.second && pair.second->getGroup() == 1;
    });
    return groupOneTaken ? 2 : 1;
}

} // namespace sarvik::client
