#pragma once

#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/common/dto/ProjectionDataResponseWithDeletedVideo.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/db/Entity.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>

#include <memory>
#include <type_traits>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::local {

using AdministratorPtr = std::shared_ptr<db::Administrator>;

template <typename E>
using IfEntity = std::enable_if_t<std::is_base_of_v<db::Entity, E>, int>;

// What a caller receives of a value the backend produced, prepared for the
// calling operator: data sets through the sanitiser, entities as sanitised
// clones, containers element by element, everything else unchanged.
template <typename T>
T prepareResultForAPI(T value, const AdministratorPtr& admin);
std::shared_ptr<common::DataSet> prepareResultForAPI(std::shared_ptr<common::DataSet> dataSet,
                                                     const AdministratorPtr& admin);
common::UserDataResponse prepareResultForAPI(common::UserDataResponse response, const AdministratorPtr& admin);
common::FilterEntityChanges prepareResultForAPI(common::FilterEntityChanges changes, const AdministratorPtr& admin);
// The mail password is never served.
common::SMTPConnection prepareResultForAPI(common::SMTPConnection connection, const AdministratorPtr& admin);
template <typename Row>
common::ProjectionDataResponse<Row> prepareResultForAPI(common::ProjectionDataResponse<Row> response,
                                                        const AdministratorPtr& admin);
template <typename Row>
common::ProjectionDataResponseWithDeletedVideo<Row> prepareResultForAPI(
    common::ProjectionDataResponseWithDeletedVideo<Row> response, const AdministratorPtr& admin);
template <typename E, IfEntity<E> = 0>
std::shared_ptr<E> prepareResultForAPI(std::shared_ptr<E> entity, const AdministratorPtr& admin);
template <typename T>
QList<T> prepareResultForAPI(QList<T> values, const AdministratorPtr& admin);
template <typename T>
QSet<T> prepareResultForAPI(QSet<T> values, const AdministratorPtr& admin);
template <typename A, typename B>
QPair<A, B> prepareResultForAPI(QPair<A, B> pair, const AdministratorPtr& admin);
template <typename K, typename V>
QMap<K, V> prepareResultForAPI(QMap<K, V> map, const AdministratorPtr& admin);

// Throws std::runtime_error when a served value still holds an entity that
// is attached to an entity service; only clones may leave the backend.
void ensureClonedEntities(const std::shared_ptr<common::DataSet>& dataSet);
void ensureClonedEntity(const db::Entity* entity);
template <typename T>
void ensureClonedEntities(const T&)
{ }
template <typename E, IfEntity<E> = 0>
void ensureClonedEntities(const std::shared_ptr<E>& entity)
{
    ensureClonedEntity(entity.get());
}
template <typename T>
void ensureClonedEntities(const QList<T>& values);
template <typename T>
void ensureClonedEntities(const QSet<T>& values);
template <typename A, typename B>
void ensureClonedEntities(const QPair<A, B>& pair);

// A sanitised copy of one entity.
std::shared_ptr<db::Entity> cloneForAPI(const db::Entity& entity, const AdministratorPtr& admin);

template <typename T>
T prepareResultForAPI(T value, const AdministratorPtr&)
{
    return value;
}

template <typename Row>
common::ProjectionDataResponse<Row> prepareResultForAPI(common::ProjectionDataResponse<Row> response,
                                                        const AdministratorPtr& admin)
{
    response.dataSet_ = prepareResultForAPI(std::move(response.dataSet_), admin);
    return response;
}

template <typename Row>
common::ProjectionDataResponseWithDeletedVideo<Row> prepareResultForAPI(
    common::ProjectionDataResponseWithDeletedVideo<Row> response, const AdministratorPtr& admin)
{
    response.dataSet_ = prepareResultForAPI(std::move(response.dataSet_), admin);
    return response;
}

template <typename E, IfEntity<E>>
std::shared_ptr<E> prepareResultForAPI(std::shared_ptr<E> entity, const AdministratorPtr& admin)
{
    if (!entity)
        return nullptr;
    return std::dynamic_pointer_cast<E>(cloneForAPI(*entity, admin));
}

template <typename T>
QList<T> prepareResultForAPI(QList<T> values, const AdministratorPtr& admin)
{
    QList<T> prepared;
    prepared.reserve(values.size());
    for (auto& value : values)
        prepared << prepareResultForAPI(std::move(value), admin);
    return prepared;
}

template <typename T>
QSet<T> prepareResultForAPI(QSet<T> values, const AdministratorPtr& admin)
{
    QSet<T> prepared;
    prepared.reserve(values.size());
    for (const auto& value : qAsConst(values))
        prepared.insert(prepareResultForAPI(value, admin));
    return prepared;
}

template <typename A, typename B>
QPair<A, B> prepareResultForAPI(QPair<A, B> pair, const AdministratorPtr& admin)
{
    return {prepareResultForAPI(std::move(pair.first), admin), prepareResultForAPI(std::move(pair.second), admin)};
}

template <typename K, typename V>
QMap<K, V> prepareResultForAPI(QMap<K, V> map, const AdministratorPtr& admin)
{
    for (auto it = map.begin(); it != map.end(); ++it)
        it.value() = prepareResultForAPI(std::move(it.value()), admin);
    return map;
}

template <typename T>
void ensureClonedEntities(const QList<T>& values)
{
    for (const auto& value : values)
        ensureClonedEntities(value);
}

template <typename T>
void ensureClonedEntities(const QSet<T>& values)
{
    for (const auto& value : values)
        ensureClonedEntities(value);
}

template <typename A, typename B>
void ensureClonedEntities(const QPair<A, B>& pair)
{
    ensureClonedEntities(pair.first);
    ensureClonedEntities(pair.second);
}

} // namespace sarvik::local
