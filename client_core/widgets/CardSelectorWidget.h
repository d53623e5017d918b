#pragma once

#include "porvane_client_core_export.h"
#include "widgets/CardSelectorServices.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/db/CardTypeFunction.h"

#include "qorb/common/TaskManager.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::common {
class DataSet;
class IGetCardService;
class ISerialPortService;
struct FingerprintData;
} // namespace sarvik::common

namespace sarvik::db {
class Card;
}

namespace sarvik::client {

namespace Ui {
class CardSelectorWidget;
}

class EntityManager;

namespace core {
class IAdminPreferenceCache;
class IAuthContext;
class ISettingsCache;
} // namespace core

// Obtains a card (or a fingerprint) at the desk: from a controller's reader,
// a serial reader of the workstation or a typed number. Every card is
// resolved against the server and put into both managers before it is
// reported; numbers the server withheld are restored for saving only.
class PORVANE_CLIENT_CORE_EXPORT CardSelectorWidget
    : public QWidget,
      public qorb::common::TaskManager<qorb::common::WaitOnExitEnabledChild>,
      public sarvik::common::CallbackHolder
{
    Q_OBJECT

public:
    // reservedFlag is kept for the callers' sake and changes nothing;
    // applyPreferredMode starts in the operator's last reading mode.
    CardSelectorWidget(const CardSelectorServices& services, std::shared_ptr<EntityManager> entityManager,
                       std::shared_ptr<EntityManager> otherEntityManager,
                       qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentTaskManager,
                       QWidget* parent, bool reservedFlag, bool hideUndoButton, bool applyPreferredMode);
    ~CardSelectorWidget() override;

    void doManualAdd();
    // False while a typed number waits to be added.
    bool savePressedInParentDialog(db::CardTypeFunction function) const;
    void setActionTitle(const QString& title);
    void setContinousReading(bool continous);
    bool getContinousReading() const;
    // The busy indicator hides while the dialog shows a message box.
    void handleMessageBoxIsActive(bool active);

signals:
    void onCardSelected(std::shared_ptr<sarvik::db::Card> card);
    void onCardSelectedWithRelations(std::shared_ptr<sarvik::common::DataSet> dataSet);
    void onCardDeselected(std::shared_ptr<sarvik::db::Card> card);
    void onFingerprintSelected(std::shared_ptr<sarvik::common::FingerprintData> fingerprint);
    void onFingerprintDeselected(std::shared_ptr<sarvik::common::FingerprintData> fingerprint);
    void onError(const QString& error);

public slots:
    void onManualAddButtonClicked();
    void onUndoLastReadButtonClicked();
    void onSelectedReaderChanged(int index);
    void onReadButtonClicked(bool keepGetcardStatus = false);
    void onSelectedCardFormatChanged(int index);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;

private:
    using CardCallback = std::shared_ptr<common::Callback<common::UserDataResponse>>;

    void initUi();
    void loadReaders();
    void loadCardFormats();
    void initConnections();
    void clearSelected();
    void startGetCard(int key);
    // unmanaged: the stop runs on its own, with no continuation nor message
    // (the destructor and a failed read).
    void stopGetCard(bool unmanaged, std::function<void()> then = {});
    void onGetCardCallback(const common::UserDataResponse& response);
    // Not started: the caller runs it under the widget's task manager.
    std::shared_ptr<qorb::common::AsyncTask> getCardFromNumber(quint64 number);
    std::shared_ptr<qorb::common::AsyncTask> serialReadTask(int key);
    void onSerialNumber(quint64 number);
    void runManaged(const std::shared_ptr<qorb::common::AsyncTask>& task, bool cancelOnExit);
    // A read started while the last stop is on its way would be ended by it:
    // it starts once the stop has ended, pending from now on.
    void runAfterStop(const std::shared_ptr<qorb::common::AsyncTask>& read);
    // The card resolved from a number, or the one of the managers that has it.
    void selectResolved(common::UserDataResponse response);
    void selectUnknown(quint64 number);
    std::shared_ptr<db::Card> heldOrNewCard(const QString& number);
    // Puts the numbers the server withheld from the data set back into its
    // cards, for saving: they are never shown nor logged.
    static std::shared_ptr<common::DataSet> fixHiddenCardNumber(common::UserDataResponse& response);

    Ui::CardSelectorWidget* ui;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<common::IGetCardService> getCardService;
    std::shared_ptr<common::ISerialPortService> serialPortService;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache;
    std::shared_ptr<EntityManager> entityManager;
    std::shared_ptr<EntityManager> otherEntityManager;
    QWidget* parentWidget;
    CardCallback cardCallback;
    std::shared_ptr<qorb::common::AsyncTask> lastStop;
    bool reading = false;
    int readerKey = 0;
    bool reservedFlag;
    bool continousReading = false;
    bool hideUndoButton;
    std::shared_ptr<db::Card> currentCard;
    std::shared_ptr<common::FingerprintData> currentFingerprint;
    QMap<int, QString> readers;
    QMap<int, QString> serialPorts;
    bool applyPreferredMode;
};

} // namespace sarvik::client
