#pragma once

#include "dialogs/DialogBase.h"
#include "widgets/CardSelectorServices.h"

#include "sarvik/common/ui/IBatchCardAssignDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>
#include <QMessageBox>
#include <QSettings>

#include <memory>

namespace sarvik::common {
class IUsersAPIService;
}

namespace sarvik::db {
class Card;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class CardSelectorWidget;
class CardsToRecycleModel;

namespace Ui {
class BatchCardAssignDialog;
}

// Hands cards out to the listed users in turn: each card read becomes an
// ordinary card of the user at the front of the list, with no validity, and
// the next card goes to the next user. A card of someone else is reassigned
// only when the operator agrees. OK saves every assignment at once through
// the user dialog's save; Cancel stores nothing.
class BatchCardAssignDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IBatchCardAssignDialog, common::details::IBatchCardAssignDialogMeta>
{
    Q_OBJECT

public:
    BatchCardAssignDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                          std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<common::IUsersAPIService> usersService,
                          std::shared_ptr<common::IGetCardService> getCardService,
                          std::shared_ptr<common::ISerialPortService> serialPortService, QList<int> userIds);
    ~BatchCardAssignDialog() override;

public Q_SLOTS:
    void cardSelected(std::shared_ptr<sarvik::db::Card> card);

protected:
    void initUi() override;
    void onUiShown() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    void handleSaveDataFailure(TaskPtr task) override;
    QLabel* getValidationLabel() override;

private:
    std::shared_ptr<db::User> nextUser() const;
    // False when the operator does not want the card taken from its owner,
    // or when it is an emergency or disaster card.
    bool mayAssign(const db::Card& card, const db::User& user);
    void assign(const std::shared_ptr<db::Card>& card, const std::shared_ptr<db::User>& user);
    void showProgress();
    QMessageBox::StandardButton warn(const QString& title, const QString& text,
                                     QMessageBox::StandardButtons buttons = QMessageBox::Ok);

    const std::shared_ptr<common::IUsersAPIService> usersService;
    QList<int> remainingUsers;
    const int total;
    Ui::BatchCardAssignDialog* ui;
    CardsToRecycleModel* tableModel = nullptr;
    CardSelectorWidget* cardSelector = nullptr;
    QSettings settings;
    // What the card selector reads through.
    CardSelectorServices cardSelectorServices;
};

} // namespace sarvik::client
