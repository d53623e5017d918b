/*
 * Fills in the user-specific half of the lockout list: which columns to show, which service calls
 * load and lift bans, and how the messages read. The base class drives all of it and calls back
 * into these overrides.
 */
#include "users/BruteforceBannedUsersDialog.h"

#include "ui_BruteforceBannedUsersDialog.h"

#include "models/columns/EntityFieldColumn.h"
#include "session/IAuthContext.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

BruteforceBannedUsersDialog::BruteforceBannedUsersDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                                         std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                                         std::shared_ptr<common::IUsersAPIService> usersService)
    : BruteforceBannedDialogBase(std::move(bundle), std::move(taskService), db::EntityType::User),
      usersService(std::move(usersService)), ui(new Ui::BruteforceBannedUsersDialog)
{
    // Checks the member; the parameter of the same name is empty after the move.
    Q_ASSERT(this->usersService);
    signalObject();
}

BruteforceBannedUsersDialog::~BruteforceBannedUsersDialog()
{
    delete ui;
}

QList<core::EntityModelColumn*> BruteforceBannedUsersDialog::makeColumns()
{
    using Field = core::AbstractFieldColumn;
    // The order matters: the base puts its lift button into column 2, which here is "Lockout
    // ends". A new column belongs after it, or the base constant must change too.
    return {new core::EntityFieldColumn(tr("User ID"), db::User::UserId, Field::NumericDisplay(), this),
            new core::EntityFieldColumn(tr("Name"), db::User::DisplayName, Field::StringDisplay(), this),
            new core::EntityFieldColumn(tr("Lockout ends"), db::User::LockoutEnds, Field::DateTimeDisplay(), this)};
}

void BruteforceBannedUsersDialog::initUi()
{
    ui->setupUi(this);
    // Must follow setupUi, which creates the three widgets passed on here.
    setUpList(ui->tableView, ui->headerLabel, ui->validationLabel);
}

std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>> BruteforceBannedUsersDialog::loadBans()
{
    return usersService->getDataForBruteforceBannedUsersDialog(authContext->getCallerContext());
}

DialogBase::TaskPtr BruteforceBannedUsersDialog::liftBans(const QList<int>& ids)
{
    // The service takes a list, though the base passes a single id per click.
    return usersService->forgiveBannedUsers(ids, authContext->getCallerContext());
}

common::Privilege BruteforceBannedUsersDialog::liftingPrivilege() const
{
    // Names only the page; the base adds the demand for full access when it decides whether to
    // show the button.
    return common::Privilege::of<common::IUsersAndDepartmentsPage>();
}

BruteforceBannedDialogBase::Texts BruteforceBannedUsersDialog::texts() const
{
    // Filled by position as question title, question, failure title, failure. All four are
    // strings, so a swapped pair would still compile.
    return {tr("Lift ban on user"),
            tr("Are you sure you want to lift the password cracking protection ban for this user?"),
            tr("Cannot lift ban on user"), tr("Error occured while trying to lift ban on user.")};
}

} // namespace sarvik::client
