#include "sarvik/backend/devices/GetCardCoreService.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/CoreTasks.h"
#include "sarvik/backend/sessions/ListenerRegistry.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardCardTypeRelation.h"
#include "sarvik/db/CardStatusRelation.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/EntityFactory.h"
#include "sarvik/db/FingerprintTemplate.h"
#include "sarvik/db/FingerprintUserRelation.h"

#include <QLoggingCategory>
#include <QUuid>

#include <mutex>
#include <optional>
#include <utility>

namespace sarvik::backend {

using common::Callback;
using common::UserDataResponse;
using CardCallback = std::shared_ptr<Callback<UserDataResponse>>;

namespace {
// The numbers ride along in the values too: the dialogs put them back into
// cards whose numbers the operator may not see.
UserDataResponse responseWith(const std::shared_ptr<common::DataSet>& data, const db::Card& card)
{
    const QVariantMap numbers{{db::Card::Number.getFieldName(), card.getNumber()},
                              {db::Card::FormattedNumberData.getFieldName(), card.getFormattedNumberData()}};
    return {data, {{QString::number(card.getId()), numbers}}};
}

std::optional<UserDataResponse> storedCard(StoreEntityService& store, quint64 number)
{
    const auto found = store.getPage(
        db::EntityType::Card, common::Predicate(common::Predicate::Equal, db::Card::Number, QString::number(number)),
        common::EntityQueryMethod::Current, 1, 0);
    if (found.entities.isEmpty())
        return std::nullopt;
    const auto card = std::static_pointer_cast<db::Card>(found.entities.first()->clone());
    auto data = std::make_shared<common::DataSet>();
    data->addEntities({card});
    const auto owners = store.getRelationsOf(db::CardUserRelation::UserHandle, {card->getId()},
                                             common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const auto& owner : owners.value(card->getId())) {
        data->addEntities({owner.first->clone()});
        const auto relation = owner.second ? owner.second : db::createRelation(db::RelationType::CardUserRelation);
        data->addRelations({common::RelationWithKeys(relation, owner.first->getId(), card->getId())});
    }
    // Its type and status as well: the desk dialogs decide by them.
    const std::pair<db::HandleType, db::RelationType> cardFirst[] = {
        {db::CardCardTypeRelation::CardTypeHandle, db::RelationType::CardCardTypeRelation},
        {db::CardStatusRelation::StatusHandle, db::RelationType::CardStatusRelation}};
    for (const auto& [handle, type] : cardFirst) {
        const auto related = store.getRelationsOf(handle, {card->getId()}, common::RelationQueryMethod::Current,
                                                  common::EntityQueryMethod::Current);
        for (const auto& other : related.value(card->getId())) {
            data->addEntities({other.first->clone()});
            const auto relation = other.second ? other.second : db::createRelation(type);
            data->addRelations({common::RelationWithKeys(relation, card->getId(), other.first->getId())});
        }
    }
    return responseWith(data, *card);
}

UserDataResponse newCard(StoreEntityService& store, quint64 number)
{
    const auto card = std::static_pointer_cast<db::Card>(store.create(db::EntityType::Card)->clone());
    card->setNumber(QString::number(number));
    auto data = std::make_shared<common::DataSet>();
    data->addEntities({card});
    return responseWith(data, *card);
}

// A scanned finger as the dialogs take it: the template, and the user it is
// registered with already (0: nobody); no data set.
UserDataResponse scannedFinger(StoreEntityService& store, const QByteArray& scanned)
{
    common::FingerprintData fingerprint;
    fingerprint.result_ =
        scanned.isEmpty() ? common::FingerprintResult::ScanFail : common::FingerprintResult::ScanSuccess;
    fingerprint.data_ = scanned;
    if (!scanned.isEmpty()) {
        // Stored as the dialogs store it: Base64 text.
        const auto found = store.getPage(db::EntityType::FingerprintTemplate,
                                         common::Predicate(common::Predicate::Equal, db::FingerprintTemplate::Data,
                                                           QString::fromLatin1(scanned.toBase64())),
                                         common::EntityQueryMethod::Current, 1, 0);
        if (!found.entities.isEmpty()) {
            const int id = found.entities.first()->getId();
            const auto owners =
                store.getRelationsOf(db::FingerprintUserRelation::UserHandle, {id},
                                     common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
            for (const auto& owner : owners.value(id))
                fingerprint.userId_ = owner.first->getId();
        }
    }
    return {nullptr, {{QStringLiteral("FingerprintData"), QVariant::fromValue(fingerprint)}}};
}

} // namespace

// Shared with the gateway's handler and the delivery tasks, which may
// outlive the service.
struct GetCardCoreService::Readings : std::enable_shared_from_this<Readings>
{
    using Listeners = ListenerRegistry<UserDataResponse, Reader>;

    std::shared_ptr<qorb::common::AsyncTaskService> taskService;
    std::shared_ptr<StoreEntityService> store;
    const std::shared_ptr<Listeners> listeners = std::make_shared<Listeners>();
    std::mutex mutex;
    QList<DeviceGateway::CardRead> queue;
    bool draining = false;

    // One delivery task at a time keeps the reads in order without holding a
    // worker between them.
    void enqueue(const DeviceGateway::CardRead& read)
    {
        {
            std::lock_guard<std::mutex> lock(mutex);
            queue << read;
            if (std::exchange(draining, true))
                return;
        }
        makeCoreTask(*taskService, [weak = weak_from_this()] {
            if (const auto readings = weak.lock())
                readings->drain();
        })->runUnmanaged();
    }

    void drain()
    {
        for (;;) {
            DeviceGateway::CardRead read;
            {
                std::lock_guard<std::mutex> lock(mutex);
                if (queue.isEmpty()) {
                    draining = false;
                    return;
                }
                read = queue.takeFirst();
            }
            try {
                deliver(read);
            } catch (const std::exception& e) {
                qCWarning(lcVexaBackend) << "A card read could not be delivered:" << e.what();
            }
        }
    }

    void deliver(const DeviceGateway::CardRead& read)
    {
        const Reader reader{read.reader, read.serialReader};
        const auto targets = listeners->select([&reader](const Reader& wanted) { return wanted == reader; });
        if (targets.isEmpty())
            return;
        UserDataResponse response;
        if (read.fingerprint) {
            response = scannedFinger(*store, *read.fingerprint);
        } else {
            const auto stored = storedCard(*store, read.cardNumber);
            response = stored ? *stored : newCard(*store, read.cardNumber);
        }
        for (const auto& callback : targets) {
            if (!ListenerCallback::isLive(callback))
                continue;
            // Each listener's data is prepared for its own operator.
            UserDataResponse own = response;
            if (response.dataSet_)
                own.dataSet_ = response.dataSet_->clone();
            callback->call(own);
        }
    }
};

GetCardCoreService::GetCardCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                       std::shared_ptr<StoreEntityService> store,
                                       std::shared_ptr<DeviceGateway> devices)
    : GetCardServiceBase(std::move(taskService)), _store(std::move(store)), _devices(std::move(devices)),
      _readings(std::make_shared<Readings>())
{
    _readings->taskService = _taskService;
    _readings->store = _store;
    _reads = _devices->onCardRead([weak = std::weak_ptr<Readings>(_readings)](const DeviceGateway::CardRead& read) {
        if (const auto readings = weak.lock())
            readings->enqueue(read);
    });
}

GetCardCoreService::~GetCardCoreService()
{
    _reads.disconnect();
}

std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>> GetCardCoreService::getReaderNames()
{
    return makeCoreFunction<QMap<int, QString>>(*_taskService, [devices = _devices] { return devices->deskReaders(); });
}

std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>> GetCardCoreService::getSerialReaders()
{
    return makeCoreFunction<QList<QString>>(*_taskService, [devices = _devices] { return devices->serialReaders(); });
}

std::shared_ptr<qorb::common::AsyncTask> GetCardCoreService::startReading(Reader reader, CardCallback callback)
{
    return makeCoreTask(*_taskService, [listeners = _readings->listeners, devices = _devices, reader, callback] {
        const bool known = reader.first ? devices->deskReaders().contains(reader.first)
                                        : devices->serialReaders().contains(reader.second);
        if (!known)
            throw common::APIException(common::APIException::InvalidData, QStringLiteral("No such reader."));
        listeners->add(callback, reader);
    });
}

std::shared_ptr<qorb::common::AsyncTask> GetCardCoreService::stopReading(Reader reader)
{
    return makeCoreTask(*_taskService, [listeners = _readings->listeners, reader] {
        listeners->removeIf([&reader](const QUuid&, const Reader& reading) { return reading == reader; });
    });
}

std::shared_ptr<qorb::common::AsyncTask> GetCardCoreService::readCardWithReader(int readerNumber, CardCallback callback)
{
    return startReading({readerNumber, QString()}, std::move(callback));
}

std::shared_ptr<qorb::common::AsyncTask> GetCardCoreService::stopRead(int readerNumber)
{
    return stopReading({readerNumber, QString()});
}

std::shared_ptr<qorb::common::AsyncTask> GetCardCoreService::readCardWithSerialReader(QString readerName,
                                                                                      CardCallback callback)
{
    return startReading({0, readerName}, std::move(callback));
}

std::shared_ptr<qorb::common::AsyncTask> GetCardCoreService::stopReadSerial(QString readerName)
{
    return stopReading({0, readerName});
}

std::shared_ptr<qorb::common::AsyncFunction<UserDataResponse>>
GetCardCoreService::getCardFromNumber(quint64 cardNumber, common::CallerContext)
{
    return makeCoreFunction<UserDataResponse>(*_taskService, [store = _store, cardNumber] {
        const auto stored = storedCard(*store, cardNumber);
        if (!stored)
            throw common::APIException(common::APIException::InvalidData, QStringLiteral("No card has this number."));
        return *stored;
    });
}

} // namespace sarvik::backend
