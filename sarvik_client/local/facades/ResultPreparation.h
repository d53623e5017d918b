/*
 * Declares and defines the overload sets that prepare a backend result for the calling operator
 * and check that no attached entity leaves with it. A call picks the overload for its type:
 * containers and pages recurse into their parts until they reach an entity, a data set, a row or a
 * plain value. The catch-all templates pass plain values through and stop the build for a pointer
 * or a data set holder that has no overload. Preparation replaces entities by sanitised clones,
 * and ensureClonedEntities can then confirm it. The order of declarations matters, as the
 * templates call one another.
 */
#pragma once

#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/common/dto/AlertsManagerData.h"
#include "sarvik/common/dto/DoorStatusData.h"
#include "sarvik/common/dto/EventProjection.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/common/dto/ProjectionDataResponseWithAuxUserItems.h"
#include "sarvik/common/dto/ProjectionDataResponseWithDeletedVideo.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/db/EventQuery.h"
#include "sarvik/db/UserQuery.h"
#include "sarvik/common/dto/UserDataResponse.h"
#include "sarvik/db/Entity.h"

#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>

#include <memory>
#include <optional>
#include <type_traits>
#include <typeinfo>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::local {

using AdministratorPtr = std::shared_ptr<db::Administrator>;

// Takes part in overload resolution only for classes derived from db::Entity. A shared pointer to
// some other class without an overload falls to the catch-all, whose static_assert stops the
// build.
template <typename E>
using IfEntity = std::enable_if_t<std::is_base_of_v<db::Entity, E>, int>;

namespace detail {

template <typename T>
struct IsSharedPointer : std::false_type
{
};
template <typename T>
struct IsSharedPointer<std::shared_ptr<T>> : std::true_type
{
};
// Only the exact spelling dataSet_ is noticed. FilterEntityChanges has dataset_ and
// AccessMapResult has dataSet, so for these the overloads of their own do the work, not this
// guard.
template <typename T, typename = void>
struct HasDataSetMember : std::false_type
{
};
// Chosen when the expression in void_t is well formed; without such a member the substitution
// fails silently and the false case above remains.
template <typename T>
struct HasDataSetMember<T, std::void_t<decltype(std::declval<T&>().dataSet_)>> : std::true_type
{
};

// What the catch-all overloads may hand on as it is: a pointer or a value
// carrying a data set needs an overload of its own.
template <typename T>
constexpr bool isPlainValue = !IsSharedPointer<T>::value && !HasDataSetMember<T>::value;

} // namespace detail

// What a caller receives of a value the backend produced, prepared for the
// calling operator: data sets through the sanitiser, entities as sanitised
// clones of their own class, containers (keys included) and the transfer
// types that hold them element by element, everything else unchanged. A
// null data set or entity stays null.
template <typename T>
T prepareResultForAPI(T value, const AdministratorPtr& admin);
// The overloads are declared ahead of the template bodies that call them. Their argument types
// live in other namespaces, so argument-dependent lookup would not find an overload of
// sarvik::local declared later, and the call could settle on the catch-all. A new overload belongs
// up here.
std::shared_ptr<common::DataSet> prepareResultForAPI(std::shared_ptr<common::DataSet> dataSet,
                                                     const AdministratorPtr& admin);
common::UserDataResponse prepareResultForAPI(common::UserDataResponse response, const AdministratorPtr& admin);
common::FilterEntityChanges prepareResultForAPI(common::FilterEntityChanges changes, const AdministratorPtr& admin);
common::AccessMapResult prepareResultForAPI(common::AccessMapResult result, const AdministratorPtr& admin);
common::AlertsManagerData prepareResultForAPI(common::AlertsManagerData data, const AdministratorPtr& admin);
common::DoorStatusData prepareResultForAPI(common::DoorStatusData data, const AdministratorPtr& admin);
common::EventProjection prepareResultForAPI(common::EventProjection event, const AdministratorPtr& admin);
db::EventQuery::getProjectionForEventListRow prepareResultForAPI(db::EventQuery::getProjectionForEventListRow row,
                                                                 const AdministratorPtr& admin);
db::EventQuery::getProjectionForTruckEventsRow prepareResultForAPI(db::EventQuery::getProjectionForTruckEventsRow row,
                                                                   const AdministratorPtr& admin);
db::UserQuery::getProjectionForPersonLocationRow
prepareResultForAPI(db::UserQuery::getProjectionForPersonLocationRow row, const AdministratorPtr& admin);
// The mail password is never served.
common::SMTPConnection prepareResultForAPI(common::SMTPConnection connection, const AdministratorPtr& admin);
template <typename Row>
common::ProjectionDataResponse<Row> prepareResultForAPI(common::ProjectionDataResponse<Row> response,
                                                        const AdministratorPtr& admin);
// The derived pages need overloads of their own: the catch-all matches them exactly and would win
// over the conversion to the base page.
template <typename Row>
common::ProjectionDataResponseWithDeletedVideo<Row>
prepareResultForAPI(common::ProjectionDataResponseWithDeletedVideo<Row> response, const AdministratorPtr& admin);
template <typename Row>
common::ProjectionDataResponseWithAuxUserItems<Row>
prepareResultForAPI(common::ProjectionDataResponseWithAuxUserItems<Row> response, const AdministratorPtr& admin);
// The default 0 stands here only, because the definition below may not repeat a default template
// argument.
template <typename E, IfEntity<E> = 0>
std::shared_ptr<E> prepareResultForAPI(std::shared_ptr<E> entity, const AdministratorPtr& admin);
template <typename T>
std::optional<T> prepareResultForAPI(std::optional<T> value, const AdministratorPtr& admin);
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
// The same rule of order holds for these checks: declared first, defined after, so that nested
// containers find the right overload.
template <typename T>
void ensureClonedEntities(const T&);
template <typename E, IfEntity<E> = 0>
void ensureClonedEntities(const std::shared_ptr<E>& entity);
void ensureClonedEntities(const common::UserDataResponse& response);
void ensureClonedEntities(const common::FilterEntityChanges& changes);
void ensureClonedEntities(const common::AccessMapResult& result);
void ensureClonedEntities(const common::AlertsManagerData& data);
void ensureClonedEntities(const common::DoorStatusData& data);
template <typename Row>
void ensureClonedEntities(const common::ProjectionDataResponse<Row>& response);
template <typename Row>
void ensureClonedEntities(const common::ProjectionDataResponseWithDeletedVideo<Row>& response);
template <typename Row>
void ensureClonedEntities(const common::ProjectionDataResponseWithAuxUserItems<Row>& response);
template <typename T>
void ensureClonedEntities(const std::optional<T>& value);
template <typename T>
void ensureClonedEntities(const QList<T>& values);
template <typename T>
void ensureClonedEntities(const QSet<T>& values);
template <typename A, typename B>
void ensureClonedEntities(const QPair<A, B>& pair);
template <typename K, typename V>
void ensureClonedEntities(const QMap<K, V>& map);

// A sanitised copy of one entity.
std::shared_ptr<db::Entity> cloneForAPI(const db::Entity& entity, const AdministratorPtr& admin);
// A clone that is not of the class the result declares is no result.
[[noreturn]] void refuseForeignClone(const std::type_info& declared);

template <typename T>
T prepareResultForAPI(T value, const AdministratorPtr&)
{
    // Checked when the template is instantiated, so a new kind of result that would slip through
    // unprepared fails to compile.
    static_assert(detail::isPlainValue<T>, "a value holding entities or data sets needs its own preparation");
    return value;
}

namespace detail {

// The rows too: event rows carry card numbers of their own.
template <typename Row>
void preparePage(common::ProjectionDataResponse<Row>& response, const AdministratorPtr& admin)
{
    // Moved so that the page keeps no second reference, which would count as another holder and
    // force a copy of the data set.
    response.dataSet_ = prepareResultForAPI(std::move(response.dataSet_), admin);
    response.rows_ = prepareResultForAPI(std::move(response.rows_), admin);
}

} // namespace detail

template <typename Row>
common::ProjectionDataResponse<Row> prepareResultForAPI(common::ProjectionDataResponse<Row> response,
                                                        const AdministratorPtr& admin)
{
    detail::preparePage(response, admin);
    return response;
}

template <typename Row>
common::ProjectionDataResponseWithDeletedVideo<Row>
prepareResultForAPI(common::ProjectionDataResponseWithDeletedVideo<Row> response, const AdministratorPtr& admin)
{
    // preparePage sees only the base part; the fields the derived page adds are returned as they
    // came.
    detail::preparePage(response, admin);
    return response;
}

template <typename Row>
common::ProjectionDataResponseWithAuxUserItems<Row>
prepareResultForAPI(common::ProjectionDataResponseWithAuxUserItems<Row> response, const AdministratorPtr& admin)
{
    // Here too the fields beyond the base page pass on unchanged.
    detail::preparePage(response, admin);
    return response;
}

template <typename E, IfEntity<E>>
std::shared_ptr<E> prepareResultForAPI(std::shared_ptr<E> entity, const AdministratorPtr& admin)
{
    // Null has nothing to clone and is a valid result.
    if (!entity)
        return nullptr;
    // cloneForAPI returns the base type, so the clone's real class is checked here. A subclass of
    // E passes; a clone that is only a base of E gives null and is refused.
    auto clone = std::dynamic_pointer_cast<E>(cloneForAPI(*entity, admin));
    if (!clone)
        refuseForeignClone(typeid(E));
    return clone;
}

template <typename T>
std::optional<T> prepareResultForAPI(std::optional<T> value, const AdministratorPtr& admin)
{
    // An empty value stays empty; otherwise the prepared value is wrapped again on return.
    if (!value)
        return std::nullopt;
    return prepareResultForAPI(std::move(*value), admin);
}

template <typename T>
QList<T> prepareResultForAPI(QList<T> values, const AdministratorPtr& admin)
{
    QList<T> prepared;
    prepared.reserve(values.size());
    // The non-const loop detaches a shared list first, so moving the elements out empties only
    // this call's own copy.
    for (auto& value : values)
        prepared << prepareResultForAPI(std::move(value), admin);
    return prepared;
}

template <typename T>
QSet<T> prepareResultForAPI(QSet<T> values, const AdministratorPtr& admin)
{
    QSet<T> prepared;
    prepared.reserve(values.size());
    // Elements of a set are read-only, so they are copied, not moved, and qAsConst avoids a
    // needless detach. Elements that become equal through preparation end up as one.
    for (const auto& value : qAsConst(values))
        prepared.insert(prepareResultForAPI(value, admin));
    return prepared;
}

template <typename A, typename B>
QPair<A, B> prepareResultForAPI(QPair<A, B> pair, const AdministratorPtr& admin)
{
    // Each half picks its own overload: in a pair of a number and an entity the number passes as
    // it is and the entity is cloned.
    return {prepareResultForAPI(std::move(pair.first), admin), prepareResultForAPI(std::move(pair.second), admin)};
}

template <typename K, typename V>
QMap<K, V> prepareResultForAPI(QMap<K, V> map, const AdministratorPtr& admin)
{
    // Built anew, since a key can change in preparation and then sort elsewhere; a cloned entity
    // pointer is such a key. If two keys become equal, the later value replaces the earlier.
    QMap<K, V> prepared;
    for (auto it = map.begin(); it != map.end(); ++it)
        prepared.insert(prepareResultForAPI(it.key(), admin), prepareResultForAPI(std::move(it.value()), admin));
    return prepared;
}

template <typename T>
void ensureClonedEntities(const T&)
{
    // The counterpart of the guard in prepareResultForAPI: there is nothing to check in a plain
    // value, and anything else has to bring its own check.
    static_assert(detail::isPlainValue<T>, "a value holding entities or data sets needs its own check");
}

template <typename E, IfEntity<E>>
void ensureClonedEntities(const std::shared_ptr<E>& entity)
{
    // A null pointer passes, as ensureClonedEntity accepts null.
    ensureClonedEntity(entity.get());
}

template <typename Row>
void ensureClonedEntities(const common::ProjectionDataResponse<Row>& response)
{
    // The check covers the page's data set; the rows are not looked at.
    ensureClonedEntities(response.dataSet_);
}

template <typename Row>
void ensureClonedEntities(const common::ProjectionDataResponseWithDeletedVideo<Row>& response)
{
    ensureClonedEntities(response.dataSet_);
}

template <typename Row>
void ensureClonedEntities(const common::ProjectionDataResponseWithAuxUserItems<Row>& response)
{
    ensureClonedEntities(response.dataSet_);
}

template <typename T>
void ensureClonedEntities(const std::optional<T>& value)
{
    // An empty optional passes without a check.
    if (value)
        ensureClonedEntities(*value);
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
    // For plain halves this resolves to the catch-all, which does nothing at run time.
    ensureClonedEntities(pair.first);
    ensureClonedEntities(pair.second);
}

template <typename K, typename V>
void ensureClonedEntities(const QMap<K, V>& map)
{
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // Keys can be entities as well, so they are checked like the values.
        ensureClonedEntities(it.key());
        ensureClonedEntities(it.value());
    }
}

} // namespace sarvik::local
