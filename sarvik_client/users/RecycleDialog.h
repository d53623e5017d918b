#pragma once

#include "dialogs/DialogBase.h"
#include "widgets/CardSelectorServices.h"

#include "sarvik/common/ui/IRecycleDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QModelIndex>
#include <QSettings>

#include <memory>

namespace sarvik::common {
class IMonitorAPIService;
class ISettingsService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class Card;
}

namespace sarvik::client {

class CardSelectorWidget;

namespace core {
class EntityModel;
}

namespace Ui {
class RecycleDialog;
}

// The desk where visitor and temporary cards are taken back: every card
// read that may be recycled is listed, and OK recycles the listed cards and,
// when asked, deactivates the guests who held them. The dialog changes no
// entity itself; the monitor service decides what recycling does.
class RecycleDialog : public DialogBase,
                      public common::ITypedDialogBase<common::IRecycleDialog, common::details::IRecycleDialogMeta>
{
    Q_OBJECT

public:
    RecycleDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<common::ISettingsService> settingsService,
                  std::shared_ptr<common::IUsersAPIService> usersService,
                  std::shared_ptr<common::IMonitorAPIService> monitorService,
                  std::shared_ptr<common::IGetCardService> getCardService,
                  std::shared_ptr<common::ISerialPortService> serialPortService);
    ~RecycleDialog() override;

public Q_SLOTS:
    void cardSelected(std::shared_ptr<sarvik::db::Card> card);
    void onRemoveOperationCalled(const QModelIndex& index);

protected:
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    // Why the card cannot be taken back, as title and text; empty when it can.
    QPair<QString, QString> refusalOf(const db::Card& card) const;
    void warn(const QString& title, const QString& text);
    void initTable();

    static constexpr int OperationsColumn = 5;

    const std::shared_ptr<common::ISettingsService> settingsService;
    const std::shared_ptr<common::IUsersAPIService> usersService;
    const std::shared_ptr<common::IMonitorAPIService> monitorService;
    Ui::RecycleDialog* ui;
    core::EntityModel* tableModel = nullptr;
    CardSelectorWidget* cardSelector = nullptr;
    QSettings settings;
    // What the card selector reads through.
    CardSelectorServices cardSelectorServices;
};

} // namespace sarvik::client
