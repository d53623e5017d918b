#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/ICardHistoryDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"
#include "sarvik/db/CardQuery.h"
#include "sarvik/db/EntityType.h"

#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::db {
class Card;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class CardHistoryTableModel;

namespace Ui {
class CardHistoryDialog;
}

// Shows, read-only, who held a card and when, or every card a user held:
// the mode is fixed by the entity type it is opened for (Card or User).
class CardHistoryDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::ICardHistoryDialog, common::details::ICardHistoryDialogMeta>
{
    Q_OBJECT

public:
    // type: Card or User; anything else throws std::runtime_error.
    CardHistoryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IUsersAPIService> usersService, db::EntityType type, int id);
    ~CardHistoryDialog() override;

protected:
    void initModels() override;
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

private:
    QString headerText() const;

    Ui::CardHistoryDialog* ui;
    const std::shared_ptr<common::IUsersAPIService> usersService;
    std::shared_ptr<CardHistoryTableModel> model;
    QList<db::CardQuery::getProjectionForCardHistoryRow> rows;
    std::shared_ptr<db::Card> card;
    std::shared_ptr<db::User> user;
    std::optional<int> cardId;
    std::optional<int> userId;
};

} // namespace sarvik::client
