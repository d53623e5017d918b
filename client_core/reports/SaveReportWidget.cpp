/*
 * Edits the name, privacy and operator groups of a saved report in place and announces edits
 * through reportUpdated. setSavedFilter loads the form; from then on the handlers write to that
 * same shared object, so its other holders see the changes at once. The groups exist twice, as
 * ticks in groupModel and as the report's admin groups, and onGroupsChecked copies the first to
 * the second. The pin box has no handler: its state is read through isPinChecked.
 */
#include "reports/SaveReportWidget.h"

#include "ui_SaveReportWidget.h"

#include "entitymanager/EntityManager.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModelItem.h"
#include "selectors/EntitySelector.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "ui/DashboardShortcutHelper.h"

#include "sarvik/common/AdminAccessLevel.h"
#include "sarvik/common/DepartmentAdministratorAccess.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/SavedFilter.h"

#include <QCheckBox>
#include <QLineEdit>

namespace sarvik::client {

using common::EntityQueryMethod;

SaveReportWidget::SaveReportWidget(std::shared_ptr<EntityManager> entityManager,
                                   std::shared_ptr<core::IAuthContext> authContext,
                                   std::shared_ptr<core::IAdminPreferenceCache> preferences, QWidget* parent)
    : QWidget(parent), ui(new Ui::SaveReportWidget), entityManager(std::move(entityManager)),
      authContext(std::move(authContext)), preferences(std::move(preferences))
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->nameHeader, "dialog-header", QStringLiteral("h3"), true);
    // The member has to be named through this, because the parameter of the same name has been
    // moved from and is empty by now.
    groupModel = new core::CheckableEntityModel(this->entityManager, this);
    operatorGroupSelector =
        new core::EntitySelector(groupModel, tr("Operator groups"), core::EntitySelector::WithSelectionList, this);
    operatorGroupSelector->setInfoButtonText(
        tr("The restriction will only apply to operators with \"Restricted\" privilege to the worktime report "
           "submenu.")
        + QStringLiteral("<br>") + tr("Operators with \"No access\" privilege won't be able to see the report export.")
        + QStringLiteral("<br>")
        + tr("Operators with \"Full\" privilege will always be able to see the report export."));
    ui->operatorGroupSelectorLayout->addWidget(operatorGroupSelector);
    groupModel->addEntities(this->entityManager->getAll<db::AdminGroup>(EntityQueryMethod::Current));
    updateSelectorState(false);
    if (!hasFullAccess(*this->authContext))
        ui->privateCheckBox->setEnabled(false);
    // Connected last, so that filling the model and setting the first state above runs no handler.
    connect(ui->nameEdit, &QLineEdit::textChanged, this, &SaveReportWidget::onNameChanged);
    connect(ui->privateCheckBox, &QCheckBox::toggled, this, &SaveReportWidget::onPrivateToggled);
    connect(groupModel, &core::CheckableEntityModel::checkedChanged, this, &SaveReportWidget::onGroupsChecked);
    connect(operatorGroupSelector, &core::EntitySelector::popupChanged, this, &SaveReportWidget::operatorPopup);
}

SaveReportWidget::~SaveReportWidget()
{
    delete ui;
}

void SaveReportWidget::setSavedFilter(std::shared_ptr<db::SavedFilter> filter)
{
    savedFilter = std::move(filter);
    if (!savedFilter)
        return;
    // setText and setChecked emit the same signals as a user's edit; without the flag the handlers
    // would write the values back and emit reportUpdated.
    showing = true;
    ui->nameEdit->setText(savedFilter->getName());
    ui->privateCheckBox->setChecked(savedFilter->getIsPrivate());
    // Called directly too, because toggled is not emitted when the box already has the right
    // state.
    updateSelectorState(savedFilter->getIsPrivate());
    ui->pinToDashboardCheckbox->setChecked(DashboardShortcutHelper::hasShortcut(
        *preferences, DashboardShortcutHelper::createFilterShortcutKey(savedFilter, QString())));
    groupModel->setCheckedEntities(savedFilter->getAdminGroups(EntityQueryMethod::Current));
    showing = false;
}

QLineEdit* SaveReportWidget::nameEdit() const
{
    return ui->nameEdit;
}

bool SaveReportWidget::isPrivateChecked() const
{
    return ui->privateCheckBox->isChecked();
}

bool SaveReportWidget::isPinChecked() const
{
    return ui->pinToDashboardCheckbox->isChecked();
}

void SaveReportWidget::setPinVisible(bool visible)
{
    ui->pinToDashboardCheckbox->setVisible(visible);
}

QList<std::shared_ptr<db::AdminGroup>> SaveReportWidget::getSelectedAdminGroups() const
{
    QList<std::shared_ptr<db::AdminGroup>> groups;
    for (const auto& entity : groupModel->getCheckedEntities()) {
        // The model hands out general entities; one that is not an AdminGroup is skipped.
        if (auto group = std::dynamic_pointer_cast<db::AdminGroup>(entity))
            groups << group;
    }
    return groups;
}

QList<std::shared_ptr<db::AdminGroup>> SaveReportWidget::getAffectedAdminGroups() const
{
    // The private box is not consulted: a private report has no ticks either, so it also yields
    // every current group.
    const auto checked = getSelectedAdminGroups();
    return checked.isEmpty() ? entityManager->getAll<db::AdminGroup>(EntityQueryMethod::Current) : checked;
}

bool SaveReportWidget::hasFullAccess(core::IAuthContext& authContext)
{
    // The privilege is asked for only once department access has passed, as && stops at the first
    // false.
    return authContext.getDepartmentAccess().getHasFullAccess(common::AdminAccessLevelFlag::BasicReportsPage, false)
        && authContext.requirePrivilege(common::Privilege::of<common::IBasicReportsPage>(),
                                        db::AdminPrivilegeAccessLevel::FullAccess);
}

void SaveReportWidget::onNameChanged(const QString& name)
{
    if (!savedFilter || showing)
        return;
    savedFilter->setName(name);
    emit reportUpdated();
}

void SaveReportWidget::onPrivateToggled(bool checked)
{
    // Comes before the early return, since the selector has to follow the box even while a report
    // is being loaded.
    updateSelectorState(checked);
    if (!savedFilter || showing)
        return;
    if (checked) {
        // Taken before clearChecked empties the model, so that unticking the box has something to
        // bring back.
        checkedGroupsBeforePrivate =
            groupModel->getCheckedItemsInArray([](core::EntityModelItem*, core::EntityModelItem*) { return 0; });
        groupModel->clearChecked();
        savedFilter->clearAdminGroups();
    } else {
        // Sets the ticks only; the report's own groups are written by onGroupsChecked, which runs
        // on checkedChanged.
        groupModel->setCheckedItemsFromArray(checkedGroupsBeforePrivate);
    }
    savedFilter->setIsPrivate(checked);
    emit reportUpdated();
}

void SaveReportWidget::onGroupsChecked()
{
    if (!savedFilter || showing)
        return;
    // Cleared and refilled, so that an unticked group goes as well: with A and B stored and B
    // unticked, only A is added back.
    savedFilter->clearAdminGroups();
    for (const auto& group : getSelectedAdminGroups())
        savedFilter->addAdminGroup(group);
    emit reportUpdated();
}

void SaveReportWidget::updateSelectorState(bool isPrivate)
{
    operatorGroupSelector->setEnabled(!isPrivate);
    operatorGroupSelector->setEmptyText(isPrivate ? tr("(Private)") : tr("(All)"));
}

} // namespace sarvik::client
