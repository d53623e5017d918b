/*
 * Lists locked-out administrators and lets their bans be lifted by filling in the hooks of its
 * base class. It supplies the table widgets, three columns, the service calls for reading and
 * lifting, the privilege needed and the message texts. The caller context from authContext goes
 * with both service calls.
 */
#include "settings/BruteforceBannedOperatorsDialog.h"

#include "ui_BruteforceBannedOperatorsDialog.h"

#include "models/columns/EntityFieldColumn.h"
#include "session/IAuthContext.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/Administrator.h"

namespace sarvik::client {

BruteforceBannedOperatorsDialog::BruteforceBannedOperatorsDialog(
    std::shared_ptr<core::SessionServiceBundle> bundle, std::shared_ptr<qorb::common::AsyncTaskService> taskService,
    std::shared_ptr<common::ISettingsAPIService> settingsService)
    : BruteforceBannedDialogBase(std::move(bundle), std::move(taskService), db::EntityType::Administrator),
      ui(new Ui::BruteforceBannedOperatorsDialog), settingsService(std::move(settingsService))
{
    // The parameter has been moved from, so the check has to read the member.
    Q_ASSERT(this->settingsService);
    signalObject();
}

BruteforceBannedOperatorsDialog::~BruteforceBannedOperatorsDialog()
{
    delete ui;
}

QList<core::EntityModelColumn*> BruteforceBannedOperatorsDialog::makeColumns()
{
    using Field = core::AbstractFieldColumn;
    // The end of the lockout is formatted as date and time, the two names as plain text.
    return {new core::EntityFieldColumn(tr("Name"), db::Administrator::FullName, Field::StringDisplay(), this),
            new core::EntityFieldColumn(tr("Login name"), db::Administrator::Username, Field::StringDisplay(), this),
            new core::EntityFieldColumn(tr("Lockout ends"), db::Administrator::LockoutEnds, Field::DateTimeDisplay(),
                                        this)};
}

void BruteforceBannedOperatorsDialog::initUi()
{
    ui->setupUi(this);
    // setUpList takes widgets that setupUi creates, so it cannot come first.
    setUpList(ui->tableView, ui->headerLabel, ui->validationLabel);
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
BruteforceBannedOperatorsDialog::loadBans()
{
    return settingsService->getDataForBruteforceBannedOperatorsDialog(authContext->getCallerContext());
}

DialogBase::TaskPtr BruteforceBannedOperatorsDialog::liftBans(const QList<int>& ids)
{
    return settingsService->forgiveBannedOperators(ids, authContext->getCallerContext());
}

// Names the page whose privilege decides about lifting; liftBans makes no check of its own.
common::Privilege BruteforceBannedOperatorsDialog::liftingPrivilege() const
{
    return common::Privilege::of<common::IOperatorsPage>();
}

BruteforceBannedDialogBase::Texts BruteforceBannedOperatorsDialog::texts() const
{
    return {tr("Lift ban on operator"),
            tr("Are you sure you want to lift the password cracking protection ban for this operator?"),
            tr("Cannot lift ban on operator"), tr("Error occured while trying to lift ban on operator.")};
}

} // namespace sarvik::client
