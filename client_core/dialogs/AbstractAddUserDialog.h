#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"
#include "widgets/CardSelectorServices.h"
#include "helpers/uihelper.h"

#include "sarvik/common/ui/IAddUserDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QImage>
#include <QList>
#include <QModelIndex>
#include <QPair>
#include <QSettings>

#include <memory>
#include <optional>

class QAbstractItemView;
class QSortFilterProxyModel;

namespace sarvik::common {
class DataSet;
struct FingerprintData;
class IMonitorAPIService;
class IUploadFileService;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::db {
class AccessGroup;
class Card;
class Department;
class FingerprintTemplate;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class CardSelectorWidget;
class EntityTableModel;
class ImageLabel;
class OperationsDelegate;

// The logic of the dialog that adds a user (page argument "userId" absent or
// 0) or edits one: loading, the editing locks, the choice lists, the photo,
// the user's cards and fingerprints, the questions before accepting, the
// save request and its failure messages. A derived class over a generated
// form supplies every widget access. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT AbstractAddUserDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IAddUserDialog, common::details::IAddUserDialogMeta>
{
    Q_OBJECT

public:
    // The data set to save and the operator's "Upload immediately" choice.
    using UserPersistData = QPair<std::shared_ptr<common::DataSet>, bool>;

    ~AbstractAddUserDialog() override;

    std::shared_ptr<db::User> getEditedUser() const override;
    bool isNextSet() const override;

    // Shows the picture, or the default one for a null image; the photo
    // changed flag stays as it is.
    void setImage(const QImage& image);
    // None while the photo is unchanged; a null image when it was removed.
    std::optional<QImage> getImage() const;
    QList<std::shared_ptr<db::Card>> getCardList() const;

public Q_SLOTS:
    void onCardSelected(std::shared_ptr<sarvik::db::Card> card);
    void onCardDeselected(std::shared_ptr<sarvik::db::Card> card);
    void onFingerprintSelected(std::shared_ptr<sarvik::common::FingerprintData> fingerprint);
    void onFingerprintDeselected(std::shared_ptr<sarvik::common::FingerprintData> fingerprint);
    void onCardError(const QString& error);
    void onRemoveCard();
    void onAddCard();
    void onOperationCalled(sarvik::client::uihelper::Menu operation, QModelIndex index);
    void refreshUserImage();

protected:
    // Shows an existing user's stored photo unless the operator picked another meanwhile.
    void loadStoredPhoto();

    AbstractAddUserDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                          std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                          std::shared_ptr<common::IUploadFileService> uploadFileService,
                          std::shared_ptr<common::IUsersAPIService> usersApiService,
                          std::shared_ptr<common::IMonitorAPIService> monitorApiService,
                          std::shared_ptr<common::IGetCardService> getCardService,
                          std::shared_ptr<common::ISerialPortService> serialPortService,
                          const QMap<QString, QVariant>& pageArgs);

    void initModels() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    bool accepting() override;
    void handleSaveDataFailure(TaskPtr task) override;

    virtual void initPhoto();
    virtual void enableNextButton() = 0;
    virtual void disableNextButton() = 0;
    virtual void clearAccessGroupItems() = 0;
    virtual void clearDepartmentItems() = 0;
    virtual void clearGenderItems() = 0;
    virtual void clearLanguageItems() = 0;
    virtual void addAccessGroupItem(const QString& text, const QVariant& data) = 0;
    virtual void addDepartmentItem(const QString& text, const QVariant& data) = 0;
    virtual void addGenderItem(const QString& text, const QVariant& data) = 0;
    virtual void addLanguageItem(const QString& text, const QVariant& data) = 0;
    // Writes the form into the edited user and links its cards.
    virtual void applyUiToUser() = 0;
    virtual UserPersistData collectPersistData() = 0;
    // None: the photo stays; empty: it is removed; else JPEG bytes.
    virtual std::optional<QByteArray> photoData() = 0;
    virtual bool isUploadImmediately() = 0;
    virtual bool variantSaveFlag() = 0;
    // A card number typed into the card reader but not added yet.
    virtual bool hasPendingCardNumber();
    virtual void addPendingCardNumber();
    // The card reader in the form's frame, read-only without the right to edit users.
    void initCardSelector(QWidget* wrapper);

    bool mayEdit() const;
    void initComboBoxes();
    void populateGenders();
    void populateDepartments();
    void populateSubDepartments(int departmentId, int level);
    void populateAccessGroups();
    void populateLanguages();
    void populateCards();
    void populateFingerprints();
    QList<std::shared_ptr<db::Card>> getAddedCards() const;
    bool containsCard(const QString& number) const;
    void removeCard(const std::shared_ptr<db::Card>& card);
    void removeFingerprint(const std::shared_ptr<db::FingerprintTemplate>& fingerprint);
    void updateCardOperations();
    void removeRow(int type, int id);

    std::shared_ptr<common::IUploadFileService> uploadFileService;
    std::shared_ptr<common::IUsersAPIService> usersApiService;
    std::shared_ptr<common::IMonitorAPIService> monitorApiService;
    CardSelectorWidget* cardSelector = nullptr;
    QAbstractItemView* cardTableView = nullptr;
    std::shared_ptr<QSortFilterProxyModel> cardProxyModel;
    std::shared_ptr<EntityTableModel> cardModel;
    ImageLabel* photoLabel = nullptr;
    QImage shownImage;
    QImage noImage;
    bool imageChanged = false;
    bool defaultImageShown = false;
    bool addEnteredCardOnAccept = false;
    std::shared_ptr<db::Card> cardToRecycle;
    bool editingExistingUser = false;
    int editedUserId = 0;
    std::shared_ptr<db::User> editedUser;
    std::shared_ptr<db::Department> initialDepartment;
    std::shared_ptr<db::AccessGroup> initialAccessGroup;
    QList<std::shared_ptr<db::Card>> initialCards;
    QList<std::shared_ptr<db::Card>> currentCards;
    QList<std::shared_ptr<db::FingerprintTemplate>> initialFingerprints;
    QList<std::shared_ptr<db::FingerprintTemplate>> currentFingerprints;
    std::shared_ptr<OperationsDelegate> operationsDelegate;
    bool nextSet = false;
    QSettings dialogSettings;

private:
    void recycleMarkedCard(bool upload);
    std::shared_ptr<db::Card> adoptCard(const std::shared_ptr<db::Card>& card);
    void showFailure(bool critical, const QString& title, const QString& text);
    // Whether the save carries a picture, which alone may fail as the photo's.
    bool sentPhoto() const;
    // What the card selector reads through.
    CardSelectorServices cardSelectorServices;
};

} // namespace sarvik::client
