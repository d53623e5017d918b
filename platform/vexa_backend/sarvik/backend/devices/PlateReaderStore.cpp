#include "sarvik/backend/devices/PlateReaderStore.h"

#include "sarvik/backend/records/AdvancedControlChecks.h"
#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/records/DataSetScope.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/Truck_LPR.h"
#include "sarvik/db/Truck_LPRChannel.h"

#include <QSet>

namespace sarvik::backend {

using common::DataSet;
using common::EntityQueryMethod;
using common::RelationWithKeys;
using db::EntityType;
using db::RelationType;

namespace {

constexpr int SharedDataPortType = 2;
constexpr int MaxChannels = 8;

const BulkDataReader::Selection& dialogData()
{
    static const BulkDataReader::Selection selection{
        {EntityType::Truck_LPR, EntityType::Truck_LPRChannel, EntityType::Reader},
        {RelationType::Truck_LPRChannelsRelation, RelationType::Truck_LPRChannelReadersRelation},
        EntityQueryMethod::Current};
    return selection;
}

bool validPort(int port)
{
    return port >= 1 && port <= 65535;
}

std::shared_ptr<db::Truck_LPR> asRecognizer(const std::shared_ptr<db::Entity>& entity)
{
    return std::static_pointer_cast<db::Truck_LPR>(entity);
}

} // namespace

PlateReaderStore::PlateReaderStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller,
                                   QString holderName)
    : _store(std::move(store)), _caller(std::move(caller)), _holderName(std::move(holderName))
{
    Q_ASSERT(_store);
}

std::shared_ptr<DataSet> PlateReaderStore::read() const
{
    auto data = BulkDataReader::read(*_store, dialogData());
    BulkDataReader::dropDanglingRelations(*data, dialogData().relations);
    return data;
}

QList<PlateReaderGateway::Recognizer> PlateReaderStore::recognizers() const
{
    QList<PlateReaderGateway::Recognizer> all;
    for (const auto& entity : _store->getAll(EntityType::Truck_LPR, EntityQueryMethod::Current)) {
        const auto lpr = asRecognizer(entity);
        all << PlateReaderGateway::Recognizer{lpr->getId(), lpr->getHostAddress(), lpr->getControlPort(),
                                              lpr->getDataPort(), int(lpr->getLPRType())};
    }
    return all;
}

void PlateReaderStore::requireNotLocked() const
{
    advanced::requireNotWriteLocked(*_store, _caller, _holderName,
                                    {{common::LockableResource::EntitySetKind, EntityType::Truck_LPR, -1},
                                     {common::LockableResource::EntitySetKind, EntityType::Reader, -1}},
                                    QStringLiteral("The plate readers are being edited by %1."));
}

void PlateReaderStore::save(const std::shared_ptr<DataSet>& changes)
{
    if (!changes)
        advanced::refuse(QStringLiteral("No changes were given."));
    requireOnlyKinds(*changes, {EntityType::Truck_LPR, EntityType::Truck_LPRChannel},
                     {RelationType::Truck_LPRChannelsRelation, RelationType::Truck_LPRChannelReadersRelation},
                     QStringLiteral("Only plate readers with their channels and readers can be saved here."));
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("plate readers"));
    requireNotLocked();
    // A channel's recognizer as it was before the save, for channels the set changes alone.
    const auto ownerBefore = advanced::currentLinks(*_store, RelationType::Truck_LPRChannelsRelation).bySecond;
    const QSet<int> channelsBefore = advanced::idsInSet(*changes, {EntityType::Truck_LPRChannel})
        + advanced::endsInSet(*changes, RelationType::Truck_LPRChannelReadersRelation, true,
                              EntityType::Truck_LPRChannel);
    const auto ids = _store->persistDataSet(changes);
    const QSet<int> channels = advanced::idsInSet(*changes, {EntityType::Truck_LPRChannel}, ids)
        + advanced::endsInSet(*changes, RelationType::Truck_LPRChannelsRelation, false, EntityType::Truck_LPRChannel,
                              ids);
    const auto ownerAfter = advanced::currentLinks(*_store, RelationType::Truck_LPRChannelsRelation).bySecond;
    requireSound(
        advanced::idsInSet(*changes, {EntityType::Truck_LPR}, ids)
        + advanced::endsInSet(*changes, RelationType::Truck_LPRChannelsRelation, true, EntityType::Truck_LPR, ids)
        + advanced::valuesOf(ownerBefore, channelsBefore) + advanced::valuesOf(ownerAfter, channels));
    transaction.commit();
}

// After the set is written, inside its transaction: the stored state counts.
void PlateReaderStore::requireSound(const QSet<int>& touched) const
{
    const auto all = _store->getAll(EntityType::Truck_LPR, EntityQueryMethod::Current);
    const auto channelsOf = advanced::currentLinks(*_store, RelationType::Truck_LPRChannelsRelation).byFirst;
    const QSet<int> currentChannels = advanced::currentIds(*_store, EntityType::Truck_LPRChannel);
    for (const auto& entity : all) {
        if (!touched.contains(entity->getId()))
            continue;
        const auto lpr = asRecognizer(entity);
        const QString name = lpr->getName().simplified();
        if (name.size() < 2 || name.size() > 50)
            advanced::refuse(QStringLiteral("The LPR must have a name between 2 and 50 characters."));
        if (!common::RegexValidation::exactMatch(common::RegexValidation::REGEX_HOST, lpr->getHostAddress()))
            advanced::refuse(QStringLiteral("The IP address of the LPR \"%1\" is not valid.").arg(name));
        const int type = int(lpr->getLPRType());
        if (type != 1 && type != SharedDataPortType)
            advanced::refuse(QStringLiteral("The LPR \"%1\" has no valid type.").arg(name));
        if (!validPort(lpr->getDataPort()) || !validPort(lpr->getControlPort()))
            advanced::refuse(QStringLiteral("The ports of an LPR must be between 1 and 65535."));
        if (lpr->getDataPort() == lpr->getControlPort())
            advanced::refuse(QStringLiteral("Your data port is the same as your controller port.\nPlease choose "
                                            "unique ports!"));
        const QSet<int> ownChannels = advanced::valuesOf(channelsOf, {lpr->getId()}) & currentChannels;
        const int most = type == SharedDataPortType ? 1 : MaxChannels;
        if (ownChannels.isEmpty() || ownChannels.size() > most)
            advanced::refuse(type == SharedDataPortType
                                 ? QStringLiteral("An LPR with a shared data port has exactly one channel.")
                                 : QStringLiteral("An LPR has 1 to 8 channels."));
        QSet<int> numbers;
        for (const auto& channel :
             _store->getManyById(EntityType::Truck_LPRChannel, ownChannels.values(), EntityQueryMethod::Current))
            numbers << std::static_pointer_cast<db::Truck_LPRChannel>(channel)->getChannel();
        for (int number = 1; number <= ownChannels.size(); ++number) {
            if (!numbers.contains(number))
                advanced::refuse(QStringLiteral("The channels of an LPR are numbered from 1 without gaps."));
        }
        if (type == SharedDataPortType)
            continue;
        for (const auto& other : all) {
            const auto rival = asRecognizer(other);
            if (rival->getId() == lpr->getId() || int(rival->getLPRType()) == SharedDataPortType)
                continue;
            const QSet<int> used{rival->getDataPort(), rival->getControlPort()};
            if (used.contains(lpr->getDataPort()))
                advanced::refuse(QStringLiteral("Your data port is already used by another LPR.\nPlease choose a "
                                                "different port!"));
            if (used.contains(lpr->getControlPort()))
                advanced::refuse(QStringLiteral("Your controller port is already used by another LPR.\nPlease "
                                                "choose a different port!"));
        }
    }
}

void PlateReaderStore::remove(const QList<int>& ids)
{
    Transaction transaction(_store->transactions());
    _store->keepLockedInTransaction(QStringLiteral("plate readers"));
    requireNotLocked();
    const auto lprs = _store->getManyById(EntityType::Truck_LPR, ids, EntityQueryMethod::Current);
    if (lprs.isEmpty())
        return;
    QList<int> owners;
    for (const auto& lpr : lprs)
        owners << lpr->getId();
    QSet<RelationWithKeys> records;
    QList<int> channelIds;
    for (const auto& record : BulkDataReader::relationsOf(*_store, RelationType::Truck_LPRChannelsRelation, owners,
                                                          EntityQueryMethod::Current)) {
        records << record;
        channelIds << record.secondId;
    }
    for (const auto& record : BulkDataReader::relationsOf(*_store, RelationType::Truck_LPRChannelReadersRelation,
                                                          channelIds, EntityQueryMethod::Current))
        records << record;
    auto set = std::make_shared<DataSet>();
    set->addEntities(DataSet::EntitySet(lprs.begin(), lprs.end()), DataSet::deletedTag + db::Truck_LPR::typeName);
    const auto channels = _store->getManyById(EntityType::Truck_LPRChannel, channelIds, EntityQueryMethod::Current);
    set->addEntities(DataSet::EntitySet(channels.begin(), channels.end()),
                     DataSet::deletedTag + db::Truck_LPRChannel::typeName);
    set->addRelations(records, DataSet::deletedTag);
    _store->persistDataSet(set);
    transaction.commit();
}

} // namespace sarvik::backend
