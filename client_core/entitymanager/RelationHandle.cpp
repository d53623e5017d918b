/*
 * Turns a handle into a description of its relation as the owning entity sees it, and uses that
 * description to narrow queries by validity. A resolution is built on first request from the
 * latest model descriptor and kept in a process-wide cache behind a mutex, so later requests for
 * the same handle skip the descriptor lookups. Narrowing reads the resolved flags, so on a handle
 * that was never resolved both are false and the predicate comes back unchanged.
 */
#include "entitymanager/RelationHandle.h"

#include "sarvik/common/Field.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QHash>

#include <mutex>
#include <stdexcept>

namespace sarvik::client {

namespace {

using common::Field;
using common::Predicate;

const QString ValidFrom = QStringLiteral("historicValidFrom");
const QString ValidTo = QStringLiteral("historicValidTo");

RelationHandle resolveUncached(db::HandleType handle)
{
    const auto model = db::ModelDescriptors::getLatestModelDescriptor();
    const auto* descriptor = model->relationByHandle(int(handle));
    if (!descriptor)
        throw std::invalid_argument("EntityManager: unknown relation handle " + std::to_string(int(handle)));
    RelationHandle resolved;
    resolved.handle = handle;
    resolved.handleName = db::toString(handle);
    resolved.descriptor = descriptor;
    resolved.relationType = db::stringToRelationType(descriptor->getName());
    const QString ownerName = descriptor->entityNameByHandleTypeName(resolved.handleName);
    const auto* related = descriptor->relatedEntityDescriptorByHandleTypeName(resolved.handleName);
    if (ownerName.isEmpty() || !related)
        throw std::invalid_argument("EntityManager: relation handle without sides " + std::to_string(int(handle)));
    resolved.ownerType = db::stringToEntityType(ownerName);
    resolved.relatedType = db::stringToEntityType(related->getName());
    const bool side1Leads = descriptor->leadingSide1();
    const QString& leadingHandle = side1Leads ? descriptor->handle1TypeName() : descriptor->handle2TypeName();
    const QString& leadingEntity = side1Leads ? descriptor->entity1Name() : descriptor->entity2Name();
    // Compared by handle name, because in a relation between two entities of one type the type
    // names cannot tell the sides apart.
    resolved.ownerLeads = resolved.handleName == leadingHandle;
    // The leading side's entity type is the first stored one. With entity1 A, entity2 B and side 2
    // leading, an owner A gives false here, so firstType becomes B (the related type) and
    // secondType A.
    const bool ownerTypeFirst = leadingEntity == ownerName;
    resolved.firstType = ownerTypeFirst ? resolved.ownerType : resolved.relatedType;
    resolved.secondType = ownerTypeFirst ? resolved.relatedType : resolved.ownerType;
    resolved.ownerStoredFirst = ownerTypeFirst || resolved.ownerType == resolved.relatedType;
    resolved.relationHistoric = descriptor->isHistoric();
    resolved.relatedHistoric = related->isHistoric();
    return resolved;
}

// (start is null or start <= windowEnd) and (end is null or end > windowStart):
// a record stored before its type kept history has no start and counts from
// the beginning.
Predicate overlaps(const Field& start, const Field& end, const QDateTime& windowStart, const QDateTime& windowEnd)
{
    // The window is open at its start and closed at its end: for 10 to 20, a record valid 5 to 10
    // is left out, while one valid from 20 is kept.
    return (Predicate(Predicate::IsNull, start) || Predicate(Predicate::LessOrEqual, start, windowEnd))
        && (Predicate(Predicate::IsNull, end) || Predicate(Predicate::Greater, end, windowStart));
}

} // namespace

const RelationHandle& RelationHandle::resolve(db::HandleType handle)
{
    // Descriptors never change once built, so neither do resolutions.
    static std::mutex mutex;
    static QHash<int, RelationHandle> cache;
    std::lock_guard<std::mutex> lock(mutex);
    // A resolution that throws inserts nothing, so an unknown handle is looked up again and throws
    // on every call.
    auto it = cache.constFind(int(handle));
    if (it == cache.constEnd())
        it = cache.insert(int(handle), resolveUncached(handle));
    return it.value();
}

// Adds conditions with "and", so the result never matches more than the predicate passed in. The
// related entity and the relation are tested separately, each just when it keeps history.
Predicate RelationHandle::restrict(Predicate predicate, common::RelationQueryMethod relationMethod,
                                   common::EntityQueryMethod entityMethod, const QDateTime& windowStart,
                                   const QDateTime& windowEnd) const
{
    if (!relationHistoric && !relatedHistoric)
        return predicate;
    const bool window = windowStart.isValid() && windowEnd.isValid();
    if (relatedHistoric) {
        const Field end = Field::RelatedEntityField(*descriptor, handleName, ValidTo);
        if (window)
            predicate = predicate
                && overlaps(Field::RelatedEntityField(*descriptor, handleName, ValidFrom), end, windowStart, windowEnd);
        // Applies on top of the window: with both, a record must have no end and must have started
        // by windowEnd.
        if (entityMethod == common::EntityQueryMethod::Current)
            predicate = predicate && Predicate(Predicate::IsNull, end);
    }
    if (relationHistoric) {
        const Field end = Field::RelationField(*descriptor, handleName, ValidTo);
        if (window)
            predicate = predicate
                && overlaps(Field::RelationField(*descriptor, handleName, ValidFrom), end, windowStart, windowEnd);
        if (relationMethod == common::RelationQueryMethod::Current)
            predicate = predicate && Predicate(Predicate::IsNull, end);
    }
    return predicate;
}

} // namespace sarvik::client
