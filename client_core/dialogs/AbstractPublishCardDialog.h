#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"
#include "widgets/CardSelectorServices.h"

#include "sarvik/common/dto/UploadRequestResult.h"
#include "sarvik/common/ui/IPublishCardDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QDateTime>
#include <QImage>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSettings>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

namespace sarvik::common {
template <typename T>
class Callback;
class DataSet;
class IMonitorAPIService;
class IUploadAPIService;
class IUploadFileService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class Card;
class GuestType;
class TicketRule;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class CardSelectorWidget;
class CurrentCardRow;
class CurrentCardsHeader;
class ImageLabel;
class PlaceholderTutorial;

namespace core {
class EntityModel;
}

// The logic of the dialog that hands a temporary card to a normal user or a
// card to a visitor: loading the person and the catalogues, the card rows,
// card reading, guest type and ticket rule, the checks before saving, the
// save sequence and its failure messages. A derived class over a generated
// form supplies every widget access. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT AbstractPublishCardDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IPublishCardDialog, common::details::IPublishCardDialogMeta>
{
    Q_OBJECT

public:
    using PublishContext = common::IPublishCardDialog::PublishContext;
    using TypeChoice = QPair<std::shared_ptr<db::GuestType>, std::shared_ptr<db::TicketRule>>;

    static const QString guestTypeParam;
    static const QString SendEmailSettingsKey;
    static const QString SendQRCodeSettingsKey;
    static const QString DefaultGuestTypeSettingsKey;

    ~AbstractPublishCardDialog() override;

    bool getSaveAndContinue() const override;
    PublishContext getContext() const override;
    void setGuestTypeFilter(GuestTypeFilter filter) override;

    // The order of the card rows: cards of function 0 first, then by
    // function, each by number; cards without a card type last. A strict
    // total order, so that every sort gives the same rows.
    static bool cardRowLess(const std::shared_ptr<db::Card>& a, const std::shared_ptr<db::Card>& b);
    // The publish change set of the manager, in the order the savers read it.
    static void addPublishChanges(EntityManager& manager, const std::shared_ptr<common::DataSet>& dataSet);
    // Takes the cards without a row out of the data set, with their card
    // type links, those card types and their user links.
    static void removeCardsWithoutRow(common::DataSet& dataSet, const QList<std::shared_ptr<db::Card>>& rowCards);

    // None while the photo is unchanged; a null image when it was removed.
    std::optional<QImage> getImage() const;

Q_SIGNALS:
    void initUiFinished();

public Q_SLOTS:
    void onRecycleRequested(std::shared_ptr<sarvik::db::Card> card);
    void onReplaceCardSelected(std::shared_ptr<sarvik::db::Card> card);
    void refreshUserImage();
    void onResetEntriesClicked();
    void onGuestTypeChanged();
    void onSelectedUserChanged();
    void onCardSelected(std::shared_ptr<sarvik::db::Card> card);
    void onCardSelectedWithRelations(std::shared_ptr<sarvik::common::DataSet> dataSet);
    void onCardDeselected(std::shared_ptr<sarvik::db::Card> card);
    void onCardError(const QString& message);

protected:
    AbstractPublishCardDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                              std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                              std::shared_ptr<common::IMonitorAPIService> monitorService,
                              std::shared_ptr<common::IUsersAPIService> usersService,
                              std::shared_ptr<common::IUploadFileService> uploadFileService,
                              std::shared_ptr<common::IUploadAPIService> uploadService,
                              std::shared_ptr<common::IGetCardService> getCardService,
                              std::shared_ptr<common::ISerialPortService> serialPortService, PublishContext context,
                              const QMap<QString, QVariant>& args);

    void initModels() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    void handleSaveDataFailure(TaskPtr task) override;

    // The form's side.
    virtual void setNoCardsLabelVisible(bool visible) = 0;
    virtual void addCardRowWidget(QWidget* widget) = 0;
    virtual int cardRowWidgetIndex(QWidget* widget) = 0;
    virtual void insertCardRowWidget(int index, QWidget* widget) = 0;
    virtual void refreshForm() = 0;
    virtual int selectedUserId() = 0;
    virtual void setRemainingEntriesText(const QString& text) = 0;
    virtual void setRemainingEntriesVisible(bool visible) = 0;
    virtual int guestTypeIndex() = 0;
    virtual void setGuestTypeIndex(int index) = 0;
    virtual QVariant guestTypeData() = 0;
    virtual void setImage(const QImage& image) = 0;
    virtual QString licensePlateText() = 0;
    virtual QString displayNameText() = 0;
    virtual bool uploadImmediately() = 0;
    virtual void saveFormIntoUser() = 0;
    virtual ImageLabel* imageLabel() = 0;
    virtual bool sendWelcomeEmail() = 0;
    virtual bool generateQrCode() = 0;
    virtual void setGenerateQrCode(bool generate) = 0;
    virtual bool activateUser() = 0;
    virtual void setActivateUser(bool activate) = 0;
    virtual int selectedEscortId() = 0;
    virtual void addToDataset(std::shared_ptr<common::DataSet> dataSet);
    // A card number typed into the card reader and not added yet; added.
    virtual bool hasPendingCardNumber();
    virtual void addPendingCardNumber();

    bool isVisitorContext() const;
    bool mayPublish() const;
    void loadImage(const QUuid& photoId);
    std::shared_ptr<db::GuestType> getCurrentGuestType();
    void saveSelectedGuestType();
    QString makeTypeComboBoxData(const std::shared_ptr<db::GuestType>& guestType,
                                 const std::shared_ptr<db::TicketRule>& rule) const;
    TypeChoice decodeTypeComboBoxData(const QString& data) const;
    bool confirmTicketRuleChange();

    void addCardRow(std::shared_ptr<db::Card> card, bool newlyAdded);
    void removeCardRow(const std::shared_ptr<db::Card>& card);
    void clearCardRows();
    void clearCurrentCards();
    void refreshCardRows();
    bool containsCard(const QString& number) const;
    std::shared_ptr<db::Card> getReplacedCard() const;
    std::shared_ptr<db::Card> getReplacementCard() const;
    void onTemporaryCardSelected(const std::shared_ptr<db::Card>& card);
    void onVisitorCardSelected(const std::shared_ptr<db::Card>& card);
    // Writes the form and the card bookkeeping into the entity manager.
    void saveUIStateIntoEntityManger();
    void persistVisitorCardChanges();
    void persistTemporaryCardChanges();

    std::shared_ptr<common::IMonitorAPIService> monitorService;
    std::shared_ptr<common::IUsersAPIService> usersService;
    std::shared_ptr<common::IUploadFileService> uploadFileService;
    std::shared_ptr<common::IUploadAPIService> uploadService;
    PublishContext publishContext;
    bool saveAndContinue = false;
    QSettings settings;
    int previousGuestTypeIndex = -1;
    std::shared_ptr<db::User> user;
    std::shared_ptr<db::GuestType> loadedGuestType;
    std::shared_ptr<db::GuestType> currentGuestType;
    QString lastGeneratedDisplayName;
    QImage image;
    bool imageChanged = false;
    bool imageIsPlaceholder = false;
    QMap<std::shared_ptr<db::Card>, CurrentCardRow*> cardRowsByCard;
    QList<CurrentCardRow*> cardRows;
    CurrentCardsHeader* cardsHeader = nullptr;
    std::shared_ptr<db::Card> qrPlaceholderCard;
    CardSelectorWidget* cardSelector = nullptr;
    PlaceholderTutorial* cardSelectorPlaceholder = nullptr;
    // The card being handed out and what came with it from the reader.
    std::shared_ptr<db::Card> selectedCard;
    std::shared_ptr<common::DataSet> selectedCardRelations;
    QList<int> addedCardIds;
    QList<int> removedCardIds;
    core::EntityModel* userModel = nullptr;
    core::EntityModel* companyModel = nullptr;
    core::EntityModel* escortModel = nullptr;
    QList<QPair<QStringList, int>> escorts;
    GuestTypeFilter guestTypeFilter;
    int recycledCardId = -1;
    int addedCardId = -2;
    // Set while an accept waits for a typed card number to be read.
    bool acceptAfterCardRead = false;
    std::shared_ptr<db::User> newCardPreviousOwner;
    std::shared_ptr<db::Card> recycledReplacingCard;
    std::shared_ptr<db::Card> recycledCard;
    // The catalogues as first loaded, under every person loaded later.
    std::shared_ptr<EntityManager> loadedData;
    // What the card selector reads through.
    CardSelectorServices cardSelectorServices;

private:
    // PublishCardChecks over the form as it is; shows the refusal, sets
    // what the operator chose.
    bool passesChecks();
    void noteRecycled(const std::shared_ptr<db::Card>& card);
    std::shared_ptr<db::Card> adoptCard(const std::shared_ptr<db::Card>& card);
    void finishSave();
    void uploadChanges(const std::shared_ptr<common::DataSet>& dataSet, const QSet<int>& savedIds,
                       const std::shared_ptr<common::Callback<common::UploadRequestResult>>& reported);
};

} // namespace sarvik::client
