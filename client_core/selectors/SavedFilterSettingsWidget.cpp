/*
 * Shows one saved filter in a form and writes edits straight back into it. setSavedFilter swaps
 * the filter and loads the controls, while the control handlers carry changes the other way, both
 * through savedFilter. Loading moves the same controls the handlers listen to, so its order
 * matters. The private box and the group selector are coupled: turning privacy on moves the group
 * checks into savedGroupChecks, turning it off brings them back.
 */
#include "selectors/SavedFilterSettingsWidget.h"

#include "ui_SavedFilterSettingsWidget.h"

#include "entitymanager/EntityManager.h"
#include "ui/DashboardShortcutHelper.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "selectors/EntitySelector.h"
#include "session/IAuthContext.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/SavedFilter.h"
#include "session/IAdminPreferenceCache.h"

#include <QSignalBlocker>

namespace sarvik::client {

SavedFilterSettingsWidget::SavedFilterSettingsWidget(std::shared_ptr<EntityManager> entityManager,
                                                     std::shared_ptr<core::IAuthContext> authContext,
                                                     std::shared_ptr<core::IAdminPreferenceCache> preferences,
                                                     db::SavedFilterFilterType filterType, QWidget* parent)
    : QWidget(parent), ui(new Ui::SavedFilterSettingsWidget), authContext(std::move(authContext)),
      preferences(std::move(preferences)), filterType(filterType)
{
    // The this-> is needed: the parameters of the same names were moved from in the initialiser
    // list and are null by now.
    Q_ASSERT(entityManager && this->authContext && this->preferences);
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->reportNameLabel, "dialog-header", QStringLiteral("h3"), true);
    auto* groups = new core::CheckableEntityModel(entityManager, this);
    groups->addEntities(entityManager->getAll<db::AdminGroup>(common::EntityQueryMethod::Current));
    groupSelector = new core::EntitySelector(groups, tr("Operator groups"), core::EntitySelector::WithSelectionList,
                                             ui->adminGroupSelectorWrapper);
    ui->adminGroupSelectorWrapper->layout()->addWidget(groupSelector);

    connect(ui->reportNameLineEdit, &QLineEdit::editingFinished, this, &SavedFilterSettingsWidget::onNameEdited);
    connect(groups, &core::CheckableEntityModel::checkedChanged, this, &SavedFilterSettingsWidget::updateAdminGroups);
    connect(ui->privateCheckBox, &QCheckBox::toggled, this, &SavedFilterSettingsWidget::onPrivateToggled);
    connect(ui->pinToDashboardCheckBox, &QCheckBox::toggled, this, &SavedFilterSettingsWidget::pinnedStatusChanged);
}

SavedFilterSettingsWidget::~SavedFilterSettingsWidget()
{
    // The name edit finishes editing when it loses the focus on its way out.
    disconnect(ui->reportNameLineEdit, nullptr, this, nullptr);
    // ui holds just pointers; the controls are children of this widget and die later, in the
    // QWidget destructor. The disconnect still reads the edit through ui, so it has to come first.
    delete ui;
}

void SavedFilterSettingsWidget::setSavedFilter(std::shared_ptr<db::SavedFilter> filter)
{
    // The member changes before the load, since handlers that run during it write to savedFilter.
    // Null is accepted and empties the form.
    savedFilter = std::move(filter);
    updateFromSavedFilter();
}

std::shared_ptr<db::SavedFilter> SavedFilterSettingsWidget::getSavedFilter() const
{
    return savedFilter;
}

QLineEdit* SavedFilterSettingsWidget::getReportNameLineEdit() const
{
    return ui->reportNameLineEdit;
}

void SavedFilterSettingsWidget::setPinned(bool pinned)
{
    // A changed state is reported through pinnedStatusChanged just like a click; setting the
    // present state again is silent.
    ui->pinToDashboardCheckBox->setChecked(pinned);
}

void SavedFilterSettingsWidget::onNameEdited()
{
    if (!savedFilter) {
        showEmptyState();
        return;
    }
    const QString oldName = savedFilter->getName();
    emit beforeNameChanged(oldName, ui->reportNameLineEdit->text());
    // The text is read again after beforeNameChanged, so a correction that a directly connected
    // slot makes in the edit is what gets stored.
    savedFilter->setName(ui->reportNameLineEdit->text());
    emit nameChanged(oldName, savedFilter->getName());
}

void SavedFilterSettingsWidget::updateAdminGroups()
{
    if (!savedFilter)
        return;
    // The list is rebuilt from the checks: with A and B stored and A unchecked, it is emptied and
    // B added. No checks leave it empty, shown as (All).
    savedFilter->clearAdminGroups();
    for (const auto& group : groupSelector->model()->getCheckedEntities())
        savedFilter->addAdminGroup(std::static_pointer_cast<db::AdminGroup>(group));
}

// A private filter is for no group: the groups checked before are set aside
// and come back when it is shared again.
void SavedFilterSettingsWidget::onPrivateToggled(bool isPrivate)
{
    core::CheckableEntityModel* groups = groupSelector->model();
    if (isPrivate) {
        // The checks are taken before they are cleared; the other way round an empty set would be
        // kept.
        savedGroupChecks = groups->getCheckedItemsInArray(nullptr);
        groups->clearChecked();
    } else {
        groups->setCheckedItemsFromArray(savedGroupChecks);
    }
    if (savedFilter)
        savedFilter->setIsPrivate(isPrivate);
    showPrivacy(isPrivate);
}

void SavedFilterSettingsWidget::showPrivacy(bool isPrivate)
{
    groupSelector->setEnabled(!isPrivate && !groupsLocked);
    groupSelector->setEmptyText(isPrivate ? tr("(Private)") : tr("(All)"));
}

bool SavedFilterSettingsWidget::mayShare() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IEventListPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

// The check boxes and the group checks still show the previous filter: they
// take this one's state first, without the handlers writing the previous
// filter's groups or set-aside checks into this one.
void SavedFilterSettingsWidget::updateFromSavedFilter()
{
    if (!savedFilter) {
        showEmptyState();
        return;
    }
    ui->reportNameLineEdit->setText(savedFilter->getName());
    savedGroupChecks = db::CheckedItemArray(0);
    {
        const QSignalBlocker blocker(ui->privateCheckBox);
        ui->privateCheckBox->setChecked(savedFilter->getIsPrivate());
    }
    groupSelector->model()->setCheckedEntities(savedFilter->getAdminGroups(common::EntityQueryMethod::Current));

    const auto owner = savedFilter->getAdmin(common::EntityQueryMethod::Current);
    // A filter with no owner counts as the operator's own, so without full access it turns private
    // below.
    const bool foreign = owner && owner->getUsername() != authContext->getLoggedInAdminName();
    if (foreign) {
        ui->privateCheckBox->setEnabled(false);
        if (!mayShare()) {
            groupsLocked = true;
            ui->reportNameLineEdit->setEnabled(false);
            ui->pinToDashboardCheckBox->setEnabled(false);
        }
    } else if (!mayShare()) {
        ui->privateCheckBox->setEnabled(false);
        // For a filter that was shared this runs onPrivateToggled, which sets its groups aside and
        // clears them.
        ui->privateCheckBox->setChecked(true);
        savedFilter->setIsPrivate(true);
    }
    // Needed even when no box was toggled: the blocked load above skips onPrivateToggled, and
    // groupsLocked may just have changed.
    showPrivacy(savedFilter->getIsPrivate());
    ui->pinToDashboardCheckBox->setChecked(DashboardShortcutHelper::hasShortcut(
        *preferences, DashboardShortcutHelper::createFilterShortcutKey(savedFilter, QString())));
}

void SavedFilterSettingsWidget::showEmptyState()
{
    ui->reportNameLineEdit->clear();
    ui->pinToDashboardCheckBox->setChecked(false);
    ui->privateCheckBox->setChecked(false);
    // Comes last, because unchecking the private box can bring the set-aside groups back through
    // onPrivateToggled.
    groupSelector->model()->clearChecked();
}

} // namespace sarvik::client
