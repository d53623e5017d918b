#include "dialogs/AbstractAddUserDialog.h"
#include "widgets/OverlayWaitingSpinner.h"
#include "helpers/imagehelper.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "helpers/ACUHelper.h"
#include "text/AsyncMessageBox.h"
#include "helpers/CardHelper.h"
#include "text/ModalMessageBox.h"
#include "models/CardDelegates.h"
#include "models/EntityTableModel.h"
#include "session/IAuthContext.h"
#include "session/IMainWindow.h"
#include "dialogs/PhotoChoice.h"
#include "ui/UIFactory.h"
#include "widgets/CardSelectorWidget.h"
#include "widgets/ImageLabel.h"
#include "widgets/OperationsDelegate.h"

#include "qorb/common/AsyncTask.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IMonitorAPIService.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/FingerprintUserRelation.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserGender.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QDateTime>
#include <QDebug>
#include <QItemSelectionModel>
#include <QMap>
#include <QPixmap>
#include <QSortFilterProxyModel>
#include <QTimer>

#include <algorithm>
#include <tuple>

namespace sarvik::client {

namespace {

// The card operations sit in the "Status" column.
constexpr int OperationsColumn = 4;
// Codes of a refused save of the users service.
constexpr int ReplacedCardCode = 1;
constexpr int EmergencyCardCode = 2;

QString fingerprintText(const std::shared_ptr<common::FingerprintData>& fingerprint)
{
    return QString::fromLatin1(fingerprint->data_.toBase64());
}

} // namespace

AbstractAddUserDialog::AbstractAddUserDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                             std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                             std::shared_ptr<common::IUploadFileService> uploadFileService,
                                             std::shared_ptr<common::IUsersAPIService> usersApiService,
                                             std::shared_ptr<common::IMonitorAPIService> monitorApiService,
                                             std::shared_ptr<common::IGetCardService> getCardService,
                                             std::shared_ptr<common::ISerialPortService> serialPortService,
                                             const QMap<QString, QVariant>& pageArgs)
    : DialogBase(std::move(bundle), std::move(taskService), pageArgs, nullptr),
      uploadFileService(std::move(uploadFileService)), usersApiService(std::move(usersApiService)),
      monitorApiService(std::move(monitorApiService)),
      editedUserId(pageArgs.value(QStringLiteral("userId")).toInt()), cardSelectorServices{getTaskService(),
                                                                                           settingsCache,
                                                                                           std::move(getCardService),
                                                                                           std::move(serialPortService),
                                                                                           authContext,
                                                                                           adminPreferenceCache}
{
    Q_ASSERT(this->usersApiService);
    signalObject();
    if (!authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                       db::AdminPrivilegeAccessLevel::ReadAccess))
        setUnauthorized();
}

AbstractAddUserDialog::~AbstractAddUserDialog() = default;

std::shared_ptr<db::User> AbstractAddUserDialog::getEditedUser() const
{
    return editedUser;
}

bool AbstractAddUserDialog::isNextSet() const
{
    return nextSet;
}

bool AbstractAddUserDialog::mayEdit() const
{
    return authContext->requirePrivilege(common::Privilege::of<common::IUsersAndDepartmentsPage>(),
                                         db::AdminPrivilegeAccessLevel::FullAccess);
}

DialogBase::TaskPtr AbstractAddUserDialog::loadData()
{
    const std::optional<int> id = editedUserId > 0 ? std::optional<int>(editedUserId) : std::nullopt;
    const auto task = usersApiService->getDataForEditUserDialog(id, authContext->getCallerContext());
    task->onFinished(this, [this](std::shared_ptr<common::DataSet> data) { entityManager->loadData(data); });
    return task;
}

void AbstractAddUserDialog::initModels()
{
    initialDepartment.reset();
    initialAccessGroup.reset();
    if (editedUserId < 1) {
        editedUser = std::static_pointer_cast<db::User>(entityManager->create(db::EntityType::User));
        editedUser->setIsActive(true);
        editingExistingUser = false;
    } else {
        editedUser = entityManager->getById<db::User>(editedUserId, Current);
        if (!editedUser)
            throw std::runtime_error("the edited user is not in the loaded data");
        initialDepartment = editedUser->getDepartment();
        initialAccessGroup = editedUser->getAccessGroup();
        editingExistingUser = true;
    }
    cardModel = std::make_shared<EntityTableModel>(entityManager, true);
    cardModel->addColumns({CardDelegates::cardNumber(settingsCache, authContext), CardDelegates::type,
                           CardDelegates::function, CardDelegates::validTo, CardDelegates::status},
                          QStringLiteral("ColumnDelegate: Card"));
    cardModel->addConstraint(AbstractEntityModel::typeConstraint(
                                 {int(db::EntityType::Card), int(db::EntityType::FingerprintTemplate)}, true),
                             3);
}

void AbstractAddUserDialog::addLocks()
{
    using common::LockableResource;
    const auto read = common::ResourceLockType::Read;
    // An operator who may only read holds no write lock that would keep others out.
    if (editedUserId > 0)
        lockManager.addLock({LockableResource::EntityKind, db::EntityType::User, editedUserId},
                            mayEdit() ? common::ResourceLockType::Write : read);
    lockManager.addLocks({{{LockableResource::EntitySetKind, db::EntityType::AccessGroup, -1}, read},
                          {{LockableResource::EntitySetKind, db::EntityType::Department, -1}, read}});
    disableNextButton();
    connect(&lockManager, &LockManager::lockAquired, this, [this] {
        if (mayEdit())
            enableNextButton();
    });
}

void AbstractAddUserDialog::initPhoto() {}

void AbstractAddUserDialog::initComboBoxes()
{
    populateGenders();
    populateDepartments();
    populateAccessGroups();
    populateLanguages();
}

void AbstractAddUserDialog::populateGenders()
{
    for (const db::UserGender gender : db::getAllUserGenderValues())
        addGenderItem(QCoreApplication::translate("Enum: UserGender", db::getDescription(gender).toUtf8().constData()),
                      db::toString(gender));
}

void AbstractAddUserDialog::populateDepartments()
{
    clearDepartmentItems();
    addDepartmentItem(tr("None"), 0);
    QMap<QString, std::shared_ptr<db::Department>> byName;
    for (const auto& department : entityManager->getAll<db::Department>(Current))
        byName.insert(department->getName(), department);
    for (const auto& department : qAsConst(byName)) {
        if (department->getParent())
            continue;
        addDepartmentItem(department->getName(), department->getId());
        populateSubDepartments(department->getId(), 1);
    }
}

void AbstractAddUserDialog::populateSubDepartments(int departmentId, int level)
{
    const auto department = entityManager->getById<db::Department>(departmentId, Current);
    if (!department)
        return;
    QMap<QString, std::shared_ptr<db::Department>> byName;
    for (const auto& sub : department->getSubDepartments())
        byName.insert(sub->getName(), sub);
    for (const auto& sub : qAsConst(byName)) {
        addDepartmentItem(QStringLiteral("%2%1").arg(sub->getName(), QString().rightJustified(level, QLatin1Char(' '))),
                          sub->getId());
        populateSubDepartments(sub->getId(), level + 1);
    }
}

void AbstractAddUserDialog::populateAccessGroups()
{
    addAccessGroupItem(tr("None"), 0);
    QMap<QString, std::shared_ptr<db::AccessGroup>> byName;
    for (const auto& group : entityManager->getAll<db::AccessGroup>(Current))
        byName.insert(group->getName(), group);
    for (const auto& group : qAsConst(byName))
        addAccessGroupItem(group->getName(), group->getId());
}

void AbstractAddUserDialog::populateLanguages()
{
    addLanguageItem(common::Localizer::hungarianNative, common::Localizer::hungarian);
    addLanguageItem(common::Localizer::englishLong, common::Localizer::english);
    addLanguageItem(common::Localizer::polishLong, common::Localizer::polish);
}

void AbstractAddUserDialog::setImage(const QImage& image)
{
    defaultImageShown = image.isNull();
    shownImage = defaultImageShown ? QImage(QStringLiteral(":/images/monitor/profile_picture.png")) : image;
    if (!photoLabel)
        return;
    photoLabel->setImage(QPixmap::fromImage(shownImage));
    photoLabel->setShowTextAlways(defaultImageShown);
}

std::optional<QImage> AbstractAddUserDialog::getImage() const
{
    if (!imageChanged)
        return std::nullopt;
    return defaultImageShown ? noImage : shownImage;
}

void AbstractAddUserDialog::refreshUserImage()
{
    PhotoChoice::open(this, tr("Manage photo"), defaultImageShown ? QImage() : shownImage,
                      [this](const QImage& picked, bool changed) {
                          if (changed)
                              imageChanged = true;
                          setImage(picked);
                      });
}

void AbstractAddUserDialog::loadStoredPhoto()
{
    if (!editingExistingUser || editedUser->getPhotoUrl().isEmpty())
        return;
    const auto task = imagehelper::loadUserImage(getTaskService(), editedUserId, uploadFileService);
    task->onFinished(this, [this](QImage photo) {
        if (!imageChanged)
            setImage(photo);
    });
    if (photoLabel)
        task->addMaintainedObject(makeOverlaySpinnerOn(photoLabel, true, tr("Please wait..."), false), false);
    task->runUnmanaged();
}

bool AbstractAddUserDialog::hasPendingCardNumber()
{
    return cardSelector && !cardSelector->savePressedInParentDialog(db::CardTypeFunction::UserCard);
}

void AbstractAddUserDialog::addPendingCardNumber()
{
    if (cardSelector)
        cardSelector->doManualAdd();
}

void AbstractAddUserDialog::initCardSelector(QWidget* wrapper)
{
    cardSelector = new CardSelectorWidget(cardSelectorServices, entityManager, snapshotEntityManager, this, this, true,
                                          false, true);
    cardSelector->setEnabled(mayEdit());
    connect(cardSelector, &CardSelectorWidget::onCardSelected, this, &AbstractAddUserDialog::onCardSelected);
    connect(cardSelector, &CardSelectorWidget::onCardDeselected, this, &AbstractAddUserDialog::onCardDeselected);
    connect(cardSelector, &CardSelectorWidget::onFingerprintSelected, this,
            &AbstractAddUserDialog::onFingerprintSelected);
    connect(cardSelector, &CardSelectorWidget::onFingerprintDeselected, this,
            &AbstractAddUserDialog::onFingerprintDeselected);
    connect(cardSelector, &CardSelectorWidget::onError, this, &AbstractAddUserDialog::onCardError);
    wrapper->layout()->addWidget(cardSelector);
}

bool AbstractAddUserDialog::accepting()
{
    if (hasPendingCardNumber()) {
        const auto answer = ModalMessageBox::exec({QMessageBox::Warning, this, tr("Cards under editing"),
                                                   tr("Do you want to add the entered card number?"),
                                                   QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton});
        if (answer == QMessageBox::Yes) {
            addEnteredCardOnAccept = true;
            addPendingCardNumber();
            return false;
        }
    }
    if (editedUser && editedUser->isPersistent() && !editedUser->getIsActive() && editedUser->isIsActiveDirty()) {
        const auto answer = ModalMessageBox::exec(
            {QMessageBox::Warning, this, tr("Deactivation of user"),
             tr("Are you sure you want to deactivate the selected user? The user's location will be reset."),
             QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes});
        if (answer != QMessageBox::Yes)
            return false;
    }
    return DialogBase::accepting();
}

DialogBase::TaskPtr AbstractAddUserDialog::persist()
{
    if (!mayEdit())
        return getTaskService()->createNoOpTask();
    applyUiToUser();
    const UserPersistData data = collectPersistData();
    const std::optional<QByteArray> photo = photoData();
    const bool flag = variantSaveFlag();
    const TaskPtr task = usersApiService->saveDataForEditUserDialog(
        data.first, photo, authContext->getCallerContext(), data.second, ACUHelper::getImmediateUploadCallback(), flag);
    if (cardToRecycle)
        task->onFinished(this, [this, upload = data.second](TaskPtr) { recycleMarkedCard(upload); });
    return task;
}

// Once the user is saved, so that a refused save recycles nothing; the
// outcome is told after the dialog has closed.
void AbstractAddUserDialog::recycleMarkedCard(bool upload)
{
    if (!cardToRecycle || !monitorApiService)
        return;
    const QList<int> ids{cardToRecycle->getId()};
    cardToRecycle.reset();
    const QString title = tr("Recycle card");
    const QString done = tr("The card was recycled.");
    const QString failed = tr("The card could not be recycled.");
    const TaskPtr recycle = monitorApiService->recycleCards(ids, authContext->getCallerContext(), upload,
                                                            ACUHelper::getImmediateUploadCallback());
    recycle->onEnded(
        [title, done, failed](TaskPtr ended, bool succeeded) {
            if (succeeded) {
                AsyncMessageBox::information(nullptr, title, done, QMessageBox::Ok, QMessageBox::NoButton);
                return;
            }
            const auto error = common::APIException::extractFromExceptionPtr(ended->getStoredException());
            AsyncMessageBox::critical(nullptr, title, error ? failed + QLatin1Char('\n') + error->second : failed,
                                      QMessageBox::Ok, QMessageBox::NoButton);
        },
        true);
    recycle->runUnmanaged();
}

void AbstractAddUserDialog::showFailure(bool critical, const QString& title, const QString& text)
{
    if (critical)
        AsyncMessageBox::critical(nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
    else
        AsyncMessageBox::warning(nullptr, title, text, QMessageBox::Ok, QMessageBox::NoButton);
}

bool AbstractAddUserDialog::sentPhoto() const
{
    const auto photo = getImage();
    return photo && !photo->isNull();
}

void AbstractAddUserDialog::handleSaveDataFailure(TaskPtr task)
{
    const auto error = common::APIException::extractFromExceptionPtr(task->getStoredException());
    if (!error) {
        DialogBase::handleSaveDataFailure(task);
        return;
    }
    const int code = error->first;
    const QString& message = error->second;
    if (code == ReplacedCardCode || code == EmergencyCardCode) {
        if (code == ReplacedCardCode)
            showFailure(false, tr("Card is replaced"), tr("Cannot change the owner of a replaced card."));
        else
            showFailure(false, tr("Emergency card"), tr("Cannot publish an emergency card."));
        mainWindow->cancelDeferredPageAction();
    } else if (code == common::APIException::InvalidOperation.first) {
        if (message.endsWith(QLatin1String("Duplicated e-mail address")))
            showFailure(true, tr("Duplicated e-mail address"),
                        tr("The given e-mail address is already used for another user."));
        else if (message.endsWith(QLatin1String("Duplicated external id")))
            showFailure(true, tr("Duplicated external id"),
                        tr("The given external id is already used for another user."));
        else if (sentPhoto())
            showFailure(true, tr("Upload error"),
                        tr("Error saving photo for user. Please check upload folder configuration."));
        else
            DialogBase::handleSaveDataFailure(task); // not the photo's: told as it is
    } else if (code == common::APIException::NotUnique.first) {
        showFailure(true, tr("Save error"), tr("License plate number already exists."));
    } else {
        DialogBase::handleSaveDataFailure(task);
    }
}

// Cards and fingerprints

QList<std::shared_ptr<db::Card>> AbstractAddUserDialog::getCardList() const
{
    return currentCards;
}

QList<std::shared_ptr<db::Card>> AbstractAddUserDialog::getAddedCards() const
{
    QList<std::shared_ptr<db::Card>> added;
    for (const auto& card : currentCards) {
        const bool known = std::any_of(initialCards.cbegin(), initialCards.cend(),
                                       [&card](const auto& initial) { return initial->getId() == card->getId(); });
        if (!known)
            added << card;
    }
    return added;
}

bool AbstractAddUserDialog::containsCard(const QString& number) const
{
    return std::any_of(currentCards.cbegin(), currentCards.cend(),
                       [&number](const auto& card) { return card->getNumber() == number; });
}

void AbstractAddUserDialog::populateCards()
{
    if (!editedUser || !editedUser->isPersistent())
        return;
    for (const auto& card : editedUser->getCards()) {
        currentCards << card;
        initialCards << card;
    }
}

void AbstractAddUserDialog::populateFingerprints()
{
    if (!editedUser || !editedUser->isPersistent())
        return;
    for (const auto& fingerprint : editedUser->getFingerprints()) {
        currentFingerprints << fingerprint;
        initialFingerprints << fingerprint;
    }
}

void AbstractAddUserDialog::removeRow(int type, int id)
{
    if (cardModel)
        static_cast<AbstractEntityModel&>(*cardModel).removeEntity(type, id);
}

// An accept that waited for a typed card number runs once the card is in;
// a refused card leaves the dialog open with the reason shown.
void AbstractAddUserDialog::onCardSelected(std::shared_ptr<db::Card> card)
{
    const bool acceptWaiting = std::exchange(addEnteredCardOnAccept, false);
    if (!card)
        return;
    if (containsCard(card->getNumber())) {
        onError(tr("The card is already assigned to the current user."));
        return;
    }
    // The user's own card, taken out in this dialog and read again, is no
    // other owner's to ask about.
    const auto owner = card->getUser();
    const bool own = owner && editedUser && owner->getId() == editedUser->getId();
    const CardHelper::UseCheck check =
        own ? CardHelper::UseCheck{true, {}} : CardHelper::checkCardUnused(card, this, false);
    if (!check.first) {
        onError(check.second);
        removeRow(int(db::EntityType::Card), card->getId());
        return;
    }
    editedUser = entityManager->getById<db::User>(editedUser->getId(), Current);
    card = adoptCard(card);
    if (cardModel && !cardModel->findEntity(int(db::EntityType::Card), card->getId()).isValid())
        cardModel->addEntity(card, true);
    currentCards << card;
    onErrorsCleared();
    updateCardOperations();
    if (acceptWaiting)
        QTimer::singleShot(0, this, [this] { accept(); });
}

// A stored card read elsewhere joins the dialog's store as it is; a card
// never saved is made anew there, so that it gets an id of the store's own.
std::shared_ptr<db::Card> AbstractAddUserDialog::adoptCard(const std::shared_ptr<db::Card>& card)
{
    if (const auto held = entityManager->findEntity(int(db::EntityType::Card), card->getId()); held && held == card)
        return card;
    if (!card->isPersistent()) {
        const auto made = std::static_pointer_cast<db::Card>(entityManager->create(db::EntityType::Card));
        made->setNumber(card->getNumber());
        made->setFormattedNumberData(card->getFormattedNumberData());
        return made;
    }
    card->clearService();
    entityManager->add(int(db::EntityType::Card), card);
    card->setService(entityManager);
    return card;
}

void AbstractAddUserDialog::onCardDeselected(std::shared_ptr<db::Card> card)
{
    if (card)
        removeCard(card);
    updateCardOperations();
}

// A card the user had leaves him when saved; a card taken in this dialog
// goes back to how it was loaded: its owner keeps it.
void AbstractAddUserDialog::removeCard(const std::shared_ptr<db::Card>& card)
{
    const bool wasAssigned = currentCards.removeAll(card) > 0;
    removeRow(int(db::EntityType::Card), card->getId());
    const bool initial = std::any_of(initialCards.cbegin(), initialCards.cend(),
                                     [&card](const auto& each) { return each->getId() == card->getId(); });
    if (initial || !wasAssigned)
        return;
    if (!card->isPersistent())
        card->remove();
}

void AbstractAddUserDialog::removeFingerprint(const std::shared_ptr<db::FingerprintTemplate>& fingerprint)
{
    currentFingerprints.removeAll(fingerprint);
    fingerprint->remove();
    removeRow(int(db::EntityType::FingerprintTemplate), fingerprint->getId());
}

void AbstractAddUserDialog::onRemoveCard()
{
    if (!cardTableView || !cardTableView->selectionModel() || !cardModel || !cardProxyModel)
        return;
    QList<std::shared_ptr<db::Card>> selected;
    for (const QModelIndex& proxyIndex : cardTableView->selectionModel()->selectedRows(0)) {
        const auto entity = cardModel->getEntity(cardProxyModel->mapToSource(proxyIndex));
        if (const auto card = std::dynamic_pointer_cast<db::Card>(entity))
            selected << card;
    }
    for (const auto& card : qAsConst(selected))
        removeCard(card);
    updateCardOperations();
}

void AbstractAddUserDialog::onAddCard()
{
    hasPendingCardNumber();
}

// A typed number that could not be added leaves no accept waiting for it.
void AbstractAddUserDialog::onCardError(const QString& error)
{
    addEnteredCardOnAccept = false;
    onError(error);
}

void AbstractAddUserDialog::onFingerprintSelected(std::shared_ptr<common::FingerprintData> fingerprint)
{
    qCDebug(lcPorvaneCore) << "onFingerprintSelected";
    if (!fingerprint)
        return;
    editedUser = entityManager->getById<db::User>(editedUser->getId(), Current);
    const auto created =
        std::static_pointer_cast<db::FingerprintTemplate>(entityManager->create(db::EntityType::FingerprintTemplate));
    created->setData(fingerprintText(fingerprint));
    created->setRegisteredOn(QDateTime::currentDateTime());
    created->setFunction(db::FingerprintTemplateFunction::UserFingerprint);
    editedUser->addFingerprint(created, std::make_shared<db::FingerprintUserRelation>());
    if (cardModel && !cardModel->findEntity(int(db::EntityType::FingerprintTemplate), created->getId()).isValid())
        cardModel->addEntity(created, true);
    currentFingerprints << created;
    onErrorsCleared();
    updateCardOperations();
}

void AbstractAddUserDialog::onFingerprintDeselected(std::shared_ptr<common::FingerprintData> fingerprint)
{
    qCDebug(lcPorvaneCore) << "onFingerprintDeselected";
    if (!fingerprint)
        return;
    const QString text = fingerprintText(fingerprint);
    QList<std::shared_ptr<db::FingerprintTemplate>> matching;
    for (const auto& each : qAsConst(currentFingerprints)) {
        if (each->getData() == text)
            matching << each;
    }
    for (const auto& each : qAsConst(matching))
        removeFingerprint(each);
    updateCardOperations();
}

void AbstractAddUserDialog::onOperationCalled(uihelper::Menu operation, QModelIndex index)
{
    if (!cardModel || !cardProxyModel)
        return;
    const auto entity = cardModel->getEntity(cardProxyModel->mapToSource(index));
    const auto card = std::dynamic_pointer_cast<db::Card>(entity);
    if (operation == uihelper::Menu::Delete) {
        if (card)
            removeCard(card);
        else if (const auto fingerprint = std::dynamic_pointer_cast<db::FingerprintTemplate>(entity))
            removeFingerprint(fingerprint);
    } else if (operation == uihelper::Menu::RecycleCard && card) {
        currentCards.removeAll(card);
        cardToRecycle = card;
        if (const auto replaced = card->getReplacedCard())
            replaced->removeReplacementCard(card);
    }
    updateCardOperations();
}

void AbstractAddUserDialog::updateCardOperations()
{
    if (!cardModel || !operationsDelegate || !cardProxyModel)
        return;
    const bool editable = mayEdit();
    const QModelIndex root;
    for (int row = 0; row < cardModel->rowCount(root); ++row) {
        const QModelIndex buttons = cardProxyModel->mapFromSource(cardModel->index(row, OperationsColumn, root));
        bool remove = false;
        bool recycle = false;
        const auto entity = cardModel->getEntity(cardModel->index(row, 0, root));
        if (const auto card = std::dynamic_pointer_cast<db::Card>(entity)) {
            const auto type = card->getCardType();
            const bool temporary = type && type->getFunction() == db::CardTypeFunction::TemporaryCard;
            recycle = temporary;
            remove = !temporary && !card->getReplacementCard();
        } else if (std::dynamic_pointer_cast<db::FingerprintTemplate>(entity)) {
            remove = true;
        } else {
            continue;
        }
        operationsDelegate->setControlVisibility(buttons, uihelper::Menu::Delete, editable && remove);
        operationsDelegate->setControlVisibility(buttons, uihelper::Menu::RecycleCard, editable && recycle);
    }
}

} // namespace sarvik::client
