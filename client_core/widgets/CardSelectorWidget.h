#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/CallbackHolder.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/db/CardTypeFunction.h"

#include "qorb/common/TaskManager.h"

#include <QMap>
#include <QString>
#include <QWidget>

#include <functional>
#include <memory>

namespace Ui {
class CardSelectorWidget;
}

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
    CardSelectorWidget(std::shared_ptr<EntityManager> entityManager, std::shared_ptr<EntityManager> otherEntityManager,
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
    virtual void initUi();
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
};

} // namespace sarvik::client
