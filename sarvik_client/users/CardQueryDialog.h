#pragma once

#include "dialogs/DialogBase.h"
#include "widgets/CardSelectorServices.h"

#include "sarvik/common/ui/ICardQueryDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QList>

#include <memory>

namespace sarvik::common {
class DataSet;
class IEntitySignalService;
class IMonitoringWidget;
class IUploadFileService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class Card;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class CardSelectorWidget;
class PlaceholderTutorial;

namespace Ui {
class CardQueryDialog;
}

// Tells who holds a card read at the desk or typed, and in what state it
// is: the card's status, type, issue date and issuer, its current (or last)
// owner with photo, and the uses left of a season ticket. Read-only; it
// looks the card up again whenever users, cards, ticket rules or their
// links change anywhere.
class CardQueryDialog : public DialogBase,
                        public common::ITypedDialogBase<common::ICardQueryDialog, common::details::ICardQueryDialogMeta>
{
    Q_OBJECT

public:
    CardQueryDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                    std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                    std::shared_ptr<common::IUsersAPIService> usersService,
                    std::shared_ptr<common::IUploadFileService> uploadFileService,
                    std::shared_ptr<common::IEntitySignalService> entitySignalService,
                    std::shared_ptr<common::IGetCardService> getCardService,
                    std::shared_ptr<common::ISerialPortService> serialPortService);
    ~CardQueryDialog() override;

public Q_SLOTS:
    void onCardSelected(std::shared_ptr<sarvik::db::Card> card);
    void onCardSelectedWithRelations(std::shared_ptr<sarvik::common::DataSet> dataSet);
    void onCardDeselected(std::shared_ptr<sarvik::db::Card> card);
    void onCardError(const QString& error);

protected:
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

private:
    void initCardSelector();
    void onCardDataLoaded(const std::shared_ptr<common::DataSet>& data);
    void showUnknownCard();
    void showCardInformation(const std::shared_ptr<db::User>& user, const std::shared_ptr<db::Card>& card);
    void showPersonalInformation(const std::shared_ptr<db::User>& user);
    void showSeasonalTicketInformation(const std::shared_ptr<db::User>& user, const std::shared_ptr<db::Card>& card);

    Ui::CardQueryDialog* ui;
    std::shared_ptr<common::IUsersAPIService> usersService;
    std::shared_ptr<common::IUploadFileService> uploadFileService;
    std::shared_ptr<common::IEntitySignalService> entitySignalService;
    std::shared_ptr<db::Card> currentCard;
    CardSelectorWidget* cardSelector = nullptr;
    PlaceholderTutorial* selectCardPlaceholder = nullptr;
    bool canSeePersonalDetails = false;
    // The passages a season ticket lists: Event140 and Event141.
    QList<int> ticketEventCodes;
    common::IMonitoringWidget* passages = nullptr;
    // What the card selector reads through.
    CardSelectorServices cardSelectorServices;
};

} // namespace sarvik::client
