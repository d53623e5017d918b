#include "widgets/CardSelectorWidget.h"
#include "ui_CardSelectorWidget.h"

#include "CoreLogging.h"
#include "entitymanager/EntityManager.h"
#include "helpers/CardHelper.h"
#include "helpers/Indicator.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "session/IAdminPreferenceCache.h"
#include "session/IAuthContext.h"
#include "session/ISettingsCache.h"
#include "validation/ValidationHelper.h"
#include "widgets/OverlayWaitingSpinner.h"

#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IGetCardService.h"
#include "sarvik/common/ISerialPortService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/SubjectPredicate.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/SettingsDataKey.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

#include <QDebug>
#include <QKeyEvent>
#include <QSignalBlocker>

#include <algorithm>

namespace sarvik::client {

using qorb::common::AsyncTask;
using TaskPtr = std::shared_ptr<AsyncTask>;

namespace {

const QString FingerprintKey = QStringLiteral("FingerprintData");

// A scan the reader reported as good, with a template in it.
bool isUsable(const common::FingerprintData& fingerprint)
{
    using common::FingerprintResult;
    const bool good = fingerprint.result_ == FingerprintResult::Success
        || fingerprint.result_ == FingerprintResult::ScanSuccess || fingerprint.result_ == FingerprintResult::DataOk;
    return good && !fingerprint.data_.isEmpty();
}

common::DataSet::EntitySet cardsOf(const common::DataSet& data)
{
    common::DataSet::EntitySet cards = data.getEntities().value(db::Card::type);
    for (const auto type : db::Card::derivedTypes)
        cards.unite(data.getEntities().value(type));
    return cards;
}

// A setting the session did not deliver counts as its default.
QVariant settingOf(const std::shared_ptr<core::ISettingsCache>& settings, db::SettingsDataKey key)
{
    return settings && settings->hasKey(key) ? settings->getValue(key) : QVariant();
}

bool isEnterKey(const QKeyEvent* event)
{
    return event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
}

} // namespace

CardSelectorWidget::CardSelectorWidget(
    const CardSelectorServices& services, std::shared_ptr<EntityManager> entityManager,
    std::shared_ptr<EntityManager> otherEntityManager,
    qorb::common::TaggedTaskManager<qorb::common::WaitOnExitEnabled>* parentTaskManager, QWidget* parent,
    bool reservedFlag, bool hideUndoButton, bool applyPreferredMode)
    : QWidget(parent), TaskManager(services.taskService, parentTaskManager), CallbackHolder(true),
      ui(new Ui::CardSelectorWidget), settingsCache(services.settingsCache), getCardService(services.getCardService),
      serialPortService(services.serialPortService), authContext(services.authContext),
      adminPreferenceCache(services.adminPreferenceCache), entityManager(std::move(entityManager)),
      otherEntityManager(std::move(otherEntityManager)), parentWidget(parent), reservedFlag(reservedFlag),
      hideUndoButton(hideUndoButton), applyPreferredMode(applyPreferredMode)
{
    Q_ASSERT(services.taskService && getCardService && authContext && adminPreferenceCache);
    ui->setupUi(this);

    // The last port of the list gets -1, the one before it -2, and so on.
    QMap<int, QString> found;
    QStringList ports = serialPortService ? serialPortService->portNames() : QStringList();
    std::reverse(ports.begin(), ports.end());
    int key = 0;
    for (const QString& port : qAsConst(ports)) {
        --key;
        found.insert(key, tr("(Serial port) %1").arg(port));
        serialPorts.insert(key, port);
    }

    // Only the readers wait for their names: a number typed meanwhile is added, and the entry chosen stays so.
    initUi();
    ui->page->setEnabled(false);
    const auto request = getCardService->getReaderNames();
    request->onFinished(this, [this, found](QMap<int, QString> names) mutable {
        for (auto it = names.cbegin(); it != names.cend(); ++it)
            found.insert(it.key(), it.value());
        readers = found;
        loadReaders();
        ui->page->setEnabled(true);
    });
    request->onFailed(this, [this](TaskPtr) { emit onError(tr("Unknown error during loading readers")); });
    request->addMaintainedObject(makeOverlaySpinnerOn(ui->page, false, tr("Loading readers..."), true), true);
    runManaged(request, true);
}

CardSelectorWidget::~CardSelectorWidget()
{
    if (reading && readerKey != 0)
        stopGetCard(true);
    else if (cardCallback)
        cardCallback->doCleanup();
    delete ui;
}

void CardSelectorWidget::initUi()
{
    uihelper::setStyleProperty({ui->addNewCardLabel, ui->readerLabel, ui->readerCardNumberLabel,
                                ui->manualCardNumberLabel, ui->inputFormatLabel},
                               "dialog-header", QStringLiteral("h3"));
    // "icon" is the button's own QIcon property: the picture is named by "iconButton".
    uihelper::setStyleProperty(ui->manualAddButton, "iconButton", QStringLiteral("tick"), true);
    uihelper::setStyleProperty(ui->undoLastReadButton, "iconButton", QStringLiteral("undo"), true);
    ui->radioButtonReader->setChecked(true);
    connect(ui->radioButtonManual, &QRadioButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentIndex(1);
        adminPreferenceCache->setDefaultReaderIsManual(true);
    });
    connect(ui->radioButtonReader, &QRadioButton::toggled, this, [this](bool checked) {
        if (!checked)
            return;
        ui->stackedWidget->setCurrentIndex(0);
        adminPreferenceCache->setDefaultReaderIsManual(false);
    });
    auto* indicator =
        new Indicator([this] { return !ui->manualCardInput->text().isEmpty(); }, ui->manualAddButton, this);
    connect(ui->manualCardInput, &QLineEdit::textChanged, indicator, &Indicator::refresh);
    indicator->refresh();
    if (hideUndoButton)
        ui->undoLastReadButton->hide();

    // Filled before the connections, so that choosing the preferred entry
    // writes no preference back.
    loadCardFormats();
    initConnections();

    if (applyPreferredMode) {
        if (adminPreferenceCache->defaultReaderIsManual())
            ui->radioButtonManual->setChecked(true);
        else
            ui->radioButtonReader->setChecked(true);
    }
}

void CardSelectorWidget::loadReaders()
{
    // Choosing the preferred reader writes no preference back.
    const QSignalBlocker quiet(ui->readerComboBox);
    QList<QPair<QString, QString>> named; // localised text, name
    for (const QString& name : readers)
        named << qMakePair(common::Localizer::localize(name, QStringLiteral("Door name")), name);
    std::stable_sort(named.begin(), named.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    // Readers of one name all read from the one with the smallest key.
    for (const auto& [text, name] : qAsConst(named))
        ui->readerComboBox->addItem(text, readers.key(name, 0));
    const int preferred = ui->readerComboBox->findData(adminPreferenceCache->defaultReaderId());
    ui->readerComboBox->setCurrentIndex(preferred >= 0 ? preferred : 0);
}

void CardSelectorWidget::loadCardFormats()
{
    QComboBox* combo = ui->inputFormatComboBox;
    for (const auto format : CardHelper::getFormatValues()) {
        combo->addItem(CardHelper::getFormatName(format) + QStringLiteral(" (") + CardHelper::getFormatExample(format)
                           + QLatin1Char(')'),
                       int(format));
        combo->setItemData(combo->count() - 1, CardHelper::getFormatDescription(format), Qt::ToolTipRole);
    }
    // The closed box explains the format it shows.
    connect(combo, QOverload<int>::of(&QComboBox::currentIndexChanged), combo,
            [combo](int index) { combo->setToolTip(combo->itemData(index, Qt::ToolTipRole).toString()); });
    int wanted = adminPreferenceCache->defaultManualFormat();
    if (settingOf(settingsCache, db::SettingsDataKey::EnforceCardFormat).toBool()) {
        wanted = settingOf(settingsCache, db::SettingsDataKey::DefaultCardDisplayFormat).toInt();
        combo->setEnabled(false);
    }
    const int index = combo->findData(wanted);
    combo->setCurrentIndex(index >= 0 ? index : 0);
    combo->setToolTip(combo->currentData(Qt::ToolTipRole).toString());
}

void CardSelectorWidget::initConnections()
{
    connect(ui->readerComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CardSelectorWidget::onSelectedReaderChanged);
    connect(ui->inputFormatComboBox, QOverload<int>::of(&QComboBox::currentIndexChanged), this,
            &CardSelectorWidget::onSelectedCardFormatChanged);
    connect(ui->manualAddButton, &QPushButton::clicked, this, &CardSelectorWidget::doManualAdd);
    connect(ui->undoLastReadButton, &QPushButton::clicked, this, &CardSelectorWidget::onUndoLastReadButtonClicked);
    connect(ui->readButton, &QPushButton::clicked, this, [this] { onReadButtonClicked(); });
    connect(ui->manualCardInput, &QLineEdit::returnPressed, this, &CardSelectorWidget::doManualAdd);
}

void CardSelectorWidget::runManaged(const TaskPtr& task, bool cancelOnExit)
{
    addManagedTaskBase(task, true, cancelOnExit ? qorb::common::CancelOnExit : qorb::common::WaitOnExit);
    task->runUnmanaged();
}

void CardSelectorWidget::runAfterStop(const TaskPtr& read)
{
    addManagedTaskBase(read, true, qorb::common::CancelOnExit);
    if (lastStop && !lastStop->isEnded())
        lastStop->onEnded(this, [read](TaskPtr, bool) { read->runUnmanaged(); });
    else
        read->runUnmanaged();
}

void CardSelectorWidget::doManualAdd()
{
    const QString text = ui->manualCardInput->text();
    const auto format = common::CardDisplayFormat(ui->inputFormatComboBox->currentData().toInt());
    if (!CardHelper::validateFormatted(text, format)) {
        emit onError(tr("Invalid card format."));
        ValidationHelper::applyValidationErrorStyle(ui->manualCardInput);
        return;
    }
    runManaged(getCardFromNumber(CardHelper::numberFromFormatted(text, format)), false);
}

bool CardSelectorWidget::savePressedInParentDialog(db::CardTypeFunction) const
{
    return ui->manualCardInput->text().isEmpty();
}

void CardSelectorWidget::setActionTitle(const QString& title)
{
    ui->addNewCardLabel->setText(title);
}

void CardSelectorWidget::setContinousReading(bool continous)
{
    continousReading = continous;
}

bool CardSelectorWidget::getContinousReading() const
{
    return continousReading;
}

void CardSelectorWidget::handleMessageBoxIsActive(bool active)
{
    ui->readerStackedWidget->setCurrentIndex(active ? 0 : 1);
}

void CardSelectorWidget::onManualAddButtonClicked()
{
    doManualAdd();
}

void CardSelectorWidget::onUndoLastReadButtonClicked()
{
    if (currentCard)
        emit onCardDeselected(currentCard);
    else if (currentFingerprint)
        emit onFingerprintDeselected(currentFingerprint);
    clearSelected();
    ui->undoLastReadButton->setEnabled(false);
}

void CardSelectorWidget::onSelectedReaderChanged(int)
{
    if (reading)
        stopGetCard(false);
    adminPreferenceCache->setDefaultReaderId(ui->readerComboBox->currentData().toInt());
}

void CardSelectorWidget::onReadButtonClicked(bool)
{
    const int key = ui->readerComboBox->currentData().toInt();
    if (key == 0)
        return;
    if (reading)
        stopGetCard(false);
    else
        startGetCard(key);
}

void CardSelectorWidget::onSelectedCardFormatChanged(int)
{
    adminPreferenceCache->setDefaultManualFormat(ui->inputFormatComboBox->currentData().toInt());
}

void CardSelectorWidget::clearSelected()
{
    ui->cardNumberLabel->setText(tr("Press read to get card"));
    ui->cardNumberLabel->setEnabled(false);
    ui->undoLastReadButton->setEnabled(false);
    currentCard.reset();
    currentFingerprint.reset();
}

void CardSelectorWidget::startGetCard(int key)
{
    ui->readerStackedWidget->setCurrentIndex(1);
    readerKey = key;
    if (!reading) {
        cardCallback = common::Callback<common::UserDataResponse>::create(
            this,
            [this, key](common::UserDataResponse response) {
                onGetCardCallback(response);
                stopGetCard(false, [this, key] {
                    if (continousReading)
                        startGetCard(key);
                });
            },
            provideContext());
        TaskPtr task;
        if (key >= 1)
            task = getCardService->readCardWithReader(key, cardCallback);
        else if (key < 0)
            task = serialReadTask(key);
        if (!task) {
            // Nothing reads: the widget stays idle rather than waiting for a stop.
            emit onError(tr("No such reader"));
            stopGetCard(true);
            return;
        }
        task->onCanceled(this, [this](TaskPtr) { stopGetCard(false); });
        task->onFailed(this, [this](TaskPtr) {
            emit onError(tr("Unknown error during card read"));
            stopGetCard(true);
        });
        runAfterStop(task);
    }
    clearSelected();
    ui->readButton->setText(tr("Stop reading"));
    ui->undoLastReadButton->setEnabled(false);
    ui->radioButtonManual->setEnabled(false);
    ui->radioButtonReader->setEnabled(false);
    reading = true;
}

// Everything the worker needs is copied here, on the main thread.
TaskPtr CardSelectorWidget::serialReadTask(int key)
{
    const QString port = serialPorts.value(key);
    if (port.isEmpty() || !serialPortService)
        return nullptr;
    const auto serialCallback = common::Callback<quint64>::create(
        this, [this](quint64 number) { onSerialNumber(number); }, provideContext());
    // Ending the read ends the port's deliveries too.
    serialCallback->cleanupWithOther(cardCallback);
    return getTaskService()->createTask(
        [service = serialPortService, port, serialCallback](TaskPtr) { service->startReading(port, serialCallback); });
}

void CardSelectorWidget::onSerialNumber(quint64 number)
{
    qCDebug(lcPorvaneCore) << "Card number received from serial port:";
    const TaskPtr task = getCardFromNumber(number);
    task->onEnded(this, [this](TaskPtr, bool) {
        if (!continousReading)
            stopGetCard(false);
    });
    runManaged(task, false);
}

void CardSelectorWidget::stopGetCard(bool unmanaged, std::function<void()> then)
{
    if (reading) {
        TaskPtr task;
        if (readerKey >= 1) {
            task = getCardService->stopRead(readerKey);
        } else if (readerKey < 0) {
            task = getTaskService()->createTask(
                [service = serialPortService, port = serialPorts.value(readerKey)](TaskPtr) {
                    if (service)
                        service->stopReading(port);
                });
        }
        lastStop = task;
        if (unmanaged) {
            if (task)
                task->runUnmanaged();
        } else if (!task) {
            emit onError(tr("No such reader"));
        } else {
            if (then)
                task->onFinished(this, [then](TaskPtr) { then(); });
            task->onFailed(this, [this](TaskPtr) { emit onError(tr("Unknown error during stopping card read")); });
            runManaged(task, false);
        }
    }
    if (cardCallback)
        cardCallback->doCleanup();
    ui->readerStackedWidget->setCurrentIndex(0);
    ui->readButton->setText(tr("Read"));
    ui->radioButtonManual->setEnabled(true);
    ui->radioButtonReader->setEnabled(true);
    readerKey = 0;
    reading = false;
    cardCallback.reset();
}

void CardSelectorWidget::onGetCardCallback(const common::UserDataResponse& delivered)
{
    if (!reading)
        return;
    common::UserDataResponse response = delivered;
    if (response.dataSet_) {
        const auto data = fixHiddenCardNumber(response);
        const auto cards = cardsOf(*data);
        const int count = data->getEntities().value(db::Card::type).size();
        if (count < 1 || count > 2 || cards.isEmpty())
            return;
        auto card = std::static_pointer_cast<db::Card>(*cards.cbegin());
        auto selectedData = data;
        if (!card->isPersistent()) {
            // A card nobody stored is made in the editor, so that it is saved as new.
            card = heldOrNewCard(card->getNumber());
            selectedData = std::make_shared<common::DataSet>();
            selectedData->addEntities(common::DataSet::EntitySet{card});
        } else if (const auto held = entityManager->getById<db::Card>(card->getId(), Current)) {
            card = held;
        } else {
            entityManager->loadData(data);
            if (otherEntityManager)
                otherEntityManager->loadData(data);
            if (const auto loaded = entityManager->getById<db::Card>(card->getId(), Current))
                card = loaded;
        }
        const auto format =
            common::CardDisplayFormat(settingOf(settingsCache, db::SettingsDataKey::DefaultCardDisplayFormat).toInt());
        ui->cardNumberLabel->setText(CardHelper::formattedFromNumber(authContext, format, card));
        currentCard = card;
        currentFingerprint.reset();
        ui->cardNumberLabel->setEnabled(true);
        ui->undoLastReadButton->setEnabled(true);
        emit onCardSelected(card);
        emit onCardSelectedWithRelations(selectedData);
        qCDebug(lcPorvaneCore) << "Read success: ";
        return;
    }
    if (!response.values_.contains(FingerprintKey))
        return;
    const auto fingerprint = response.values_.value(FingerprintKey).value<common::FingerprintData>();
    currentCard.reset();
    currentFingerprint = std::make_shared<common::FingerprintData>(fingerprint);
    ui->cardNumberLabel->setEnabled(true);
    ui->undoLastReadButton->setEnabled(true);
    if (fingerprint.userId_ >= 1) {
        ui->cardNumberLabel->setText(tr("Already exists"));
        ModalMessageBox::exec({QMessageBox::Warning, nullptr, tr("Already exists"),
                               tr("This fingerprint has already been registered."), QMessageBox::Ok,
                               QMessageBox::NoButton});
    } else if (isUsable(fingerprint)) {
        ui->cardNumberLabel->setText(tr("Fingerprint OK"));
        emit onFingerprintSelected(currentFingerprint);
        qCDebug(lcPorvaneCore) << "Fingerprint result: " << int(fingerprint.result_);
    } else {
        ui->cardNumberLabel->setText(tr("Scan failed, try again."));
    }
}

TaskPtr CardSelectorWidget::getCardFromNumber(quint64 number)
{
    const auto task = getCardService->getCardFromNumber(number, authContext->getCallerContext());
    task->onFinished(this, [this](common::UserDataResponse response) { selectResolved(std::move(response)); });
    task->onFailed(this, [this, number](TaskPtr failed) {
        try {
            failed->throwStoredException();
        } catch (const common::APIException& e) {
            if (e.getCode() == common::APIException::InvalidData)
                selectUnknown(number);
            else
                emit onError(tr("Unexpected error while getting card from number"));
        } catch (...) {
            emit onError(tr("Unknown error while getting card from number"));
        }
    });
    task->addMaintainedObject(
        makeOverlaySpinnerOn(parentWidget ? parentWidget : this, true, tr("Adding card..."), true), true);
    return task;
}

void CardSelectorWidget::selectResolved(common::UserDataResponse response)
{
    const auto data = fixHiddenCardNumber(response);
    if (!data || data->getEntities().value(db::Card::type).size() != 1)
        return;
    const int id = (*data->getEntities().value(db::Card::type).cbegin())->getId();
    if (!entityManager->getById<db::Card>(id, Current)) {
        entityManager->loadData(data);
        if (otherEntityManager)
            otherEntityManager->loadData(data);
    }
    const auto card = entityManager->getById<db::Card>(id, Current);
    if (!card)
        return;
    ValidationHelper::removeValidationErrorStyle(ui->manualCardInput);
    ui->manualCardInput->clear();
    emit onCardSelected(card);
    emit onCardSelectedWithRelations(data);
}

// The card of the editor with the number, or a new one made there only.
std::shared_ptr<db::Card> CardSelectorWidget::heldOrNewCard(const QString& number)
{
    const common::SubjectPredicate<db::Card> sameNumber(common::Predicate::Equal, db::Card::Number, number);
    auto card = std::static_pointer_cast<db::Card>(entityManager->getOne(db::EntityType::Card, sameNumber, Current));
    if (!card) {
        card = std::static_pointer_cast<db::Card>(entityManager->create(db::EntityType::Card));
        card->setNumber(number);
    }
    return card;
}

// No stored card has the number.
void CardSelectorWidget::selectUnknown(quint64 number)
{
    const auto card = heldOrNewCard(QString::number(number));
    ValidationHelper::removeValidationErrorStyle(ui->manualCardInput);
    ui->manualCardInput->clear();
    auto data = std::make_shared<common::DataSet>();
    data->addEntities(common::DataSet::EntitySet{card});
    emit onCardSelected(card);
    emit onCardSelectedWithRelations(data);
}

std::shared_ptr<common::DataSet> CardSelectorWidget::fixHiddenCardNumber(common::UserDataResponse& response)
{
    const auto data = response.dataSet_;
    if (!data)
        return data;
    const auto cards = cardsOf(*data);
    data->removeEntities(cards);
    for (const auto& entity : cards) {
        const auto card = std::static_pointer_cast<db::Card>(entity);
        const QString key = QString::number(card->getId());
        if (response.values_.contains(key)) {
            const QVariantMap numbers = response.values_.value(key).toMap();
            card->setNumber(numbers.value(db::Card::Number.getFieldName()).toString());
            card->setFormattedNumberData(numbers.value(db::Card::FormattedNumberData.getFieldName()).toString());
        }
        data->addEntities({card->clone()});
    }
    return data;
}

void CardSelectorWidget::keyPressEvent(QKeyEvent* event)
{
    QWidget::keyPressEvent(event);
    if (isEnterKey(event))
        event->accept();
}

void CardSelectorWidget::keyReleaseEvent(QKeyEvent* event)
{
    QWidget::keyReleaseEvent(event);
    if (isEnterKey(event))
        event->accept();
}

} // namespace sarvik::client
