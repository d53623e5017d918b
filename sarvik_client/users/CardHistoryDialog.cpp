/*
 * Loads the card history of one card or one user and shows it in a read-only table. The
 * constructor sets exactly one of cardId and userId, and every later step branches on which one is
 * set. The data passes from loadData into the rows member, and initUi hands it to the model that
 * initModels made, so both have to run before initUi.
 */
#include "users/CardHistoryDialog.h"

#include "ui_CardHistoryDialog.h"

#include "entitymanager/EntityManager.h"
#include "helpers/CardHelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "models/CardHistoryTableModel.h"
#include "session/IAuthContext.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/User.h"

#include <QPushButton>

#include <stdexcept>

namespace sarvik::client {

CardHistoryDialog::CardHistoryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IUsersAPIService> usersService, db::EntityType type,
                                     int id)
    : DialogBase(std::move(bundle), std::move(taskService), {}, nullptr), ui(new Ui::CardHistoryDialog()),
      usersService(std::move(usersService))
{
    // The parameter of the same name has been moved from and is empty by now, so the check has to
    // go through this->.
    Q_ASSERT(this->usersService);
    if (type == db::EntityType::Card)
        cardId = id;
    else if (type == db::EntityType::User)
        userId = id;
    else
        throw std::runtime_error("CardHistoryDialog: not supported type!");
    signalObject();
}

CardHistoryDialog::~CardHistoryDialog()
{
    delete ui;
}

DialogBase::TaskPtr CardHistoryDialog::loadData()
{
    using Response = common::ProjectionDataResponse<db::CardQuery::getProjectionForCardHistoryRow>;
    // Both ids are passed, one of them empty, and the service can tell the mode from that.
    const auto task = usersService->getDataForCardHistoryDialog(cardId, userId, authContext->getCallerContext());
    task->onFinished(this, [this](Response response) {
        entityManager->loadData(response.dataSet_);
        // The snapshot gets the same data as the working manager.
        snapshotEntityManager->copyData(entityManager, false);
        rows = response.rows_;
        if (cardId)
            card = entityManager->getById<db::Card>(*cardId, common::EntityQueryMethod::Current);
        else
            user = entityManager->getById<db::User>(*userId, common::EntityQueryMethod::All);
    });
    return task;
}

DialogBase::TaskPtr CardHistoryDialog::persist()
{
    // Nothing can be edited here, but a save still needs a task to wait for.
    return getTaskService()->createNoOpTask();
}

void CardHistoryDialog::initModels()
{
    model = cardId ? std::make_shared<CardHistoryTableModel>(db::EntityType::Card, *cardId, settingsCache, authContext)
                   : std::make_shared<CardHistoryTableModel>(db::EntityType::User, *userId, settingsCache, authContext);
}

void CardHistoryDialog::initUi()
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->headerLabel, "dialog-header", QStringLiteral("h1"), true);
    if (QPushButton* ok = ui->buttonBox->button(QDialogButtonBox::Ok))
        uihelper::setStyleProperty(ok, "highlight", QStringLiteral("default"), true);
    ui->headerLabel->setText(headerText());
    uihelper::initializeTable(ui->tableView, std::static_pointer_cast<QAbstractItemModel>(model), false);
    ui->tableView->setTableName(QStringLiteral("CardHistoryDialog"), {2, 2, 3, 1, 1, 1, 3}, true);
    // The rows go in last, when the table already has its model and columns.
    model->setData(rows);
}

// A response without the card or the user still gets its header, unnamed.
QString CardHistoryDialog::headerText() const
{
    // For a card without data the number is empty: "History of card %1" becomes "History of card "
    // and trimmed() drops the blank left at the end. A card number that is not numeric is
    // formatted as 0, because toULongLong gives 0 for it.
    if (cardId) {
        const QString number = card
            ? CardHelper::defaultFormattedFromNumber(settingsCache, authContext, card->getNumber().toULongLong())
            : QString();
        return tr("History of card %1").arg(number).trimmed();
    }
    const QString name =
        user ? common::Localizer::localize(user->getDisplayName(), QStringLiteral("Display name")) : QString();
    return tr("Card history of user %1").arg(name).trimmed();
}

} // namespace sarvik::client
