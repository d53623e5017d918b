#pragma once

#include "dialogs/DialogBase.h"
#include "widgets/CardSelectorServices.h"

#include "sarvik/common/ui/ISpecialCardsDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QMap>
#include <QModelIndex>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::common {
class IAccessControlAPIService;
}

namespace sarvik::db {
class Card;
}

namespace sarvik::client {

class CardSelectorWidget;

namespace core {
class EntityModel;
}

namespace Ui {
class SpecialCardsDialog;
}

// The emergency and disaster cards: a card read becomes a special card of
// the chosen kind (a disaster card triggers the chosen plan), a listed one
// can be taken out of service; special cards belong to nobody. An operator
// with read access only sees the list.
class SpecialCardsDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::ISpecialCardsDialog, common::details::ISpecialCardsDialogMeta>
{
    Q_OBJECT

public:
    SpecialCardsDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                       std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<common::IAccessControlAPIService> accessControlService,
                       std::shared_ptr<common::IGetCardService> getCardService,
                       std::shared_ptr<common::ISerialPortService> serialPortService,
                       const QMap<QString, QVariant>& pageArgs);
    ~SpecialCardsDialog() override;

public Q_SLOTS:
    void onCardSelected(std::shared_ptr<sarvik::db::Card> selectedCard);
    void onCardDeselected(std::shared_ptr<sarvik::db::Card> deselectedCard);
    void onCardError(const QString& error);
    void onRemoveOperationCalled(const QModelIndex& index);

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;
    void onErrorsCleared() override;

private:
    bool mayEdit() const;
    bool mayUpload() const;
    void initTypeChoice();
    void initTable();
    void takeOutOfService(const std::shared_ptr<db::Card>& card);

    Ui::SpecialCardsDialog* ui;
    const std::shared_ptr<common::IAccessControlAPIService> accessControlService;
    CardSelectorWidget* cardSelector = nullptr;
    core::EntityModel* model = nullptr;
    QSettings settings;
    // What the card selector reads through.
    CardSelectorServices cardSelectorServices;
};

} // namespace sarvik::client
