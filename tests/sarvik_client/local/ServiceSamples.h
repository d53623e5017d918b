/*
 * Supplies the facade tests with sample values, backend answers, typed calls and permissive
 * authorizators. EntitySamples picks an overload by type and builds nested values recursively,
 * keeping hold of the entities it makes. invokeWith takes a method's parameter types from its
 * traits and asks a maker for each argument, while answerWith wraps a result in a task.
 * forEachServiceTag walks the method tags, and letSessionsDecideCustomRules puts the authorizators
 * at the end into a registrar.
 */
#pragma once

#include "local/facades/LocalFacade.h"
#include "local/facades/ResultPreparation.h"

// The dispatch headers include every argument and result type whole.
#include "sarvik/common/AccessControlAPIServiceDispatch.h"
#include "sarvik/common/AdditionalAPIServiceDispatch.h"
#include "sarvik/common/AdvancedControlAPIServiceDispatch.h"
#include "sarvik/common/AttendanceAPIServiceDispatch.h"
#include "sarvik/common/AuthenticationServiceDispatch.h"
#include "sarvik/common/BackgroundTaskServiceDispatch.h"
#include "sarvik/common/BenchmarkAPIServiceDispatch.h"
#include "sarvik/common/DatabaseControlServiceDispatch.h"
#include "sarvik/common/EmailServiceDispatch.h"
#include "sarvik/common/EntitySignalServiceDispatch.h"
#include "sarvik/common/FilterCacheAPIServiceDispatch.h"
#include "sarvik/common/GetCardServiceDispatch.h"
#include "sarvik/common/LifecycleServiceDispatch.h"
#include "sarvik/common/MonitorAPIServiceDispatch.h"
#include "sarvik/common/ResourceLockServiceDispatch.h"
#include "sarvik/common/SettingsAPIServiceDispatch.h"
#include "sarvik/common/SettingsServiceDispatch.h"
#include "sarvik/common/TerminalAPIServiceDispatch.h"
#include "sarvik/common/UploadAPIServiceDispatch.h"
#include "sarvik/common/UploadFileServiceDispatch.h"
#include "sarvik/common/UsersAPIServiceDispatch.h"

#include "sarvik/backend/CoreServices.h"
#include "sarvik/common/AllServices.h"
#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/AuthorizatorRegistrar.h"
#include "sarvik/common/Callback.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DefaultEntitySignalServiceAuthorizator.h"
#include "sarvik/common/MethodBinding.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorStatus.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncTaskService.h"

#include <QStringList>

#include <memory>
#include <optional>
#include <type_traits>
#include <vector>

// A value for every argument and result type of the services: plain values
// made by default, and wherever a type holds entities, entities that the
// samples remember (bound to the given service, or to none), so that a test
// can tell afterwards whether anything else still holds one of them.
class EntitySamples
{
public:
    // With recordInDataSets false, the entities inside data sets are not
    // remembered: a data set's clone keeps its source's persistence
    // handlers, and with them the source's entities.
    explicit EntitySamples(std::shared_ptr<sarvik::common::IEntityService> service, bool recordInDataSets = true)
        : _service(std::move(service)), _recordInDataSets(recordInDataSets)
    {
    }

    // T has to be named by the caller and selects a private overload through an empty tag. Those
    // overloads come back here for the types inside, so a list of optional entities needs no
    // overload of its own.
    template <typename T>
    T make()
    {
        return make(Type<T>());
    }

    // Entities in data sets are missing from this number when recordInDataSets is false. A test
    // can compare it with 0 to make sure that there was something to watch at all.
    int count() const { return int(_made.size()); }

    // The classes of the remembered entities that something else holds too.
    QStringList heldElsewhere() const
    {
        // One reference is the samples' own, so a count above 1 means another owner. The made
        // arguments, results and tasks are owners too: let go of them before asking, or their
        // entities are listed. A class appears once for each entity held, and weak pointers do not
        // show.
        QStringList held;
        for (const auto& entity : _made) {
            if (entity.use_count() > 1)
                held << entity->getTypeName();
        }
        return held;
    }

private:
    // Carries a type into overload resolution without making a value of it. Function templates
    // cannot be partially specialized, so the overloads of make take this as their parameter
    // instead.
    template <typename T>
    struct Type
    {
    };

    template <typename E>
    std::shared_ptr<E> entity(bool remember = true)
    {
        // The number is lowered before use, so the first entity gets -101 and the next -102.
        // Entities that are not remembered use up a number as well, which keeps the ids distinct
        // within one EntitySamples.
        auto made = std::make_shared<E>(true, _service, --_nextId);
        if (remember)
            _made.push_back(made);
        return made;
    }

    // The fallback for types without an overload below: 0 for an int, false for a bool, null for a
    // shared pointer. A new type that holds entities also lands here and compiles, but its
    // entities are then neither made nor remembered, so give it an overload.
    template <typename T>
    T make(Type<T>)
    {
        return T();
    }
    // Shared pointers that IfEntity turns away drop out of this overload and become null through
    // the fallback.
    template <typename E, sarvik::local::IfEntity<E> = 0>
    std::shared_ptr<E> make(Type<std::shared_ptr<E>>)
    {
        return entity<E>();
    }
    // Where a method speaks of entities in general, a User stands in. As an exact match that is
    // not a template, this overload wins over the one above.
    std::shared_ptr<sarvik::db::Entity> make(Type<std::shared_ptr<sarvik::db::Entity>>)
    {
        return entity<sarvik::db::User>();
    }
    std::shared_ptr<sarvik::common::DataSet> make(Type<std::shared_ptr<sarvik::common::DataSet>>)
    {
        auto dataSet = std::make_shared<sarvik::common::DataSet>();
        // One entity is enough to notice a data set that is still held. Without recording, the
        // data set is the only owner given to it here, and heldElsewhere stays silent about it.
        dataSet->addEntities(sarvik::common::DataSet::EntitySet{entity<sarvik::db::User>(_recordInDataSets)});
        return dataSet;
    }
    template <typename T>
    std::shared_ptr<sarvik::common::Callback<T>> make(Type<std::shared_ptr<sarvik::common::Callback<T>>>)
    {
        // Methods that take a callback are called with null, so a test that waits for a
        // notification has to bring its own.
        return nullptr;
    }
    sarvik::common::Predicate make(Type<sarvik::common::Predicate>)
    {
        return sarvik::common::ConstantPredicate::AlwaysTrue;
    }
    template <typename T>
    std::optional<T> make(Type<std::optional<T>>)
    {
        // Holds a value rather than being empty: an optional int contains 0. Otherwise an entity
        // inside the optional would never be made.
        return make<T>();
    }
    template <typename T>
    QList<T> make(Type<QList<T>>)
    {
        // Containers get exactly one element, since an empty one would leave the element type's
        // entities out of the test.
        return {make<T>()};
    }
    template <typename T>
    QSet<T> make(Type<QSet<T>>)
    {
        return {make<T>()};
    }
    template <typename A, typename B>
    QPair<A, B> make(Type<QPair<A, B>>)
    {
        // Braces fix the order from left to right: in fresh samples a pair of two User pointers
        // gets -101 first and -102 second.
        return {make<A>(), make<B>()};
    }
    template <typename K, typename V>
    QMap<K, V> make(Type<QMap<K, V>>)
    {
        // A single entry under a sample key, so a map from int to a door status has the key 0.
        return {{make<K>(), make<V>()}};
    }
    sarvik::common::UserDataResponse make(Type<sarvik::common::UserDataResponse>)
    {
        // The data set is made by the samples, and the other member stays at its default.
        return {make<std::shared_ptr<sarvik::common::DataSet>>(), {}};
    }
    sarvik::common::AccessMapResult make(Type<sarvik::common::AccessMapResult>)
    {
        return {make<std::shared_ptr<sarvik::common::DataSet>>()};
    }
    sarvik::common::AlertsManagerData make(Type<sarvik::common::AlertsManagerData>)
    {
        // Both members can carry entities, so both are filled by hand; the fallback would leave
        // them as the default constructor does.
        sarvik::common::AlertsManagerData data;
        data.dataSet_ = make<std::shared_ptr<sarvik::common::DataSet>>();
        data.doorStatuses_ = make<QMap<int, std::shared_ptr<sarvik::db::DoorStatus>>>();
        return data;
    }
    sarvik::common::DoorStatusData make(Type<sarvik::common::DoorStatusData>)
    {
        sarvik::common::DoorStatusData data;
        data.door_ = make<std::shared_ptr<sarvik::db::Door>>();
        data.doorStatus_ = make<std::shared_ptr<sarvik::db::DoorStatus>>();
        return data;
    }
    sarvik::common::FilterEntityChanges make(Type<sarvik::common::FilterEntityChanges>)
    {
        // Only the data set is filled, the other members keep their defaults.
        sarvik::common::FilterEntityChanges changes;
        changes.dataset_ = make<std::shared_ptr<sarvik::common::DataSet>>();
        return changes;
    }
    // Works for any Row, because no row is made: the entities to watch are in the data set.
    template <typename Row>
    sarvik::common::ProjectionDataResponse<Row> make(Type<sarvik::common::ProjectionDataResponse<Row>>)
    {
        sarvik::common::ProjectionDataResponse<Row> response;
        response.dataSet_ = make<std::shared_ptr<sarvik::common::DataSet>>();
        return response;
    }
    // Type of one response is unrelated to Type of another, even if the responses themselves were
    // related by inheritance. Each response template therefore needs its own overload, or it would
    // fall back to a default value without a data set.
    template <typename Row>
    sarvik::common::ProjectionDataResponseWithDeletedVideo<Row>
    make(Type<sarvik::common::ProjectionDataResponseWithDeletedVideo<Row>>)
    {
        sarvik::common::ProjectionDataResponseWithDeletedVideo<Row> response;
        response.dataSet_ = make<std::shared_ptr<sarvik::common::DataSet>>();
        return response;
    }
    template <typename Row>
    sarvik::common::ProjectionDataResponseWithAuxUserItems<Row>
    make(Type<sarvik::common::ProjectionDataResponseWithAuxUserItems<Row>>)
    {
        sarvik::common::ProjectionDataResponseWithAuxUserItems<Row> response;
        response.dataSet_ = make<std::shared_ptr<sarvik::common::DataSet>>();
        return response;
    }

    // Handed to each entity made here; may be null for entities bound to no service.
    std::shared_ptr<sarvik::common::IEntityService> _service;
    bool _recordInDataSets;
    // Owns the remembered entities for the life of the samples. Their use counts cannot drop below
    // 1 meanwhile, which heldElsewhere builds on.
    std::vector<std::shared_ptr<sarvik::db::Entity>> _made;
    int _nextId = -100;
};

// The task type of a method.
template <typename Tag>
using TaskOf =
    std::conditional_t<std::is_void_v<typename sarvik::common::MethodTraits<Tag>::Result>, sarvik::local::TaskPtr,
                       sarvik::local::FunctionPtr<typename sarvik::common::MethodTraits<Tag>::Result>>;

// A backend answer with a result of type Result (void for none): a task that
// ends with what make() returns, or with a value made by default. Written
// per result type, not per method, so that it is made once for each.
template <typename Result, typename Make = std::nullptr_t>
std::conditional_t<std::is_void_v<Result>, sarvik::local::TaskPtr, sarvik::local::FunctionPtr<Result>>
answerWith(const std::shared_ptr<qorb::common::AsyncTaskService>& tasks, Make make = nullptr)
{
    // A method without a result has nothing to fill in, so a given make is not called.
    if constexpr (std::is_void_v<Result>) {
        return tasks->createNoOpTask();
    } else if constexpr (std::is_null_pointer_v<Make>) {
        // Here the value is made when the task runs, as nobody needs to know of it earlier.
        return tasks->template createFunction<Result>([](auto task) { task->setResult(Result()); });
    } else {
        // make runs now, once, and the task's function keeps the value. Entities in it therefore
        // stay held for as long as that function exists, even after the result was handed on,
        // which matters to a test that counts owners.
        return tasks->template createFunction<Result>([value = make()](auto task) { task->setResult(value); });
    }
}

// The answer of the method of Tag.
template <typename Tag, typename Make = std::nullptr_t>
TaskOf<Tag> answer(const std::shared_ptr<qorb::common::AsyncTaskService>& tasks, Make make = nullptr)
{
    return answerWith<typename sarvik::common::MethodTraits<Tag>::Result>(tasks, std::move(make));
}

// Calls the method of Tag on a service with an argument list made by make.
template <typename Tag, typename Make, typename R, typename... P>
TaskOf<Tag> invokeWith(typename sarvik::common::MethodTraits<Tag>::Interface& service, Make&& make, R (*)(P...))
{
    // The function pointer is never called; it only lets the compiler deduce P. A parameter of
    // type const QString& decays to QString, and make sees a null QString pointer that it must not
    // dereference. The order in which arguments are made is unspecified, so do not rely on which
    // of them gets which entity id.
    return (service.*sarvik::common::MethodTraits<Tag>::member)(make(static_cast<std::decay_t<P>*>(nullptr))...);
}

template <typename Tag, typename Make>
TaskOf<Tag> invokeWith(typename sarvik::common::MethodTraits<Tag>::Interface& service, Make&& make)
{
    // A null pointer of the signature's type is enough to unfold the parameter list, so callers
    // name the tag alone.
    return invokeWith<Tag>(service, std::forward<Make>(make),
                           static_cast<typename sarvik::common::MethodTraits<Tag>::Signature*>(nullptr));
}

// Calls fn(tag) for every method tag of every service the backend serves.
template <typename Fn>
void forEachServiceTag(Fn&& fn)
{
    sarvik::backend::forEachCoreService(sarvik::backend::AllCoreServices(), [&fn](auto service) {
        using Interface = typename decltype(service)::Interface;
        // fn is passed on as an lvalue and not forwarded, because it is used again for the next
        // service and must not be moved from.
        sarvik::common::forEachTag(typename sarvik::common::ServiceTraits<Interface>::Tags(), fn);
    });
}

// The rules the backend decides (remote door commands, protected settings,
// stored files) let every operator with a session through, for tests that need the
// facades' own behaviour, not the backend's rules.
class SessionDoorCommands : public sarvik::common::DefaultMonitorAPIServiceAuthorizator
{
public:
    using DefaultMonitorAPIServiceAuthorizator::DefaultMonitorAPIServiceAuthorizator;

    // The door and the other arguments are ignored; the caller alone decides. Methods not
    // overridden in this class keep the rule of the default authorizator.
    bool remoteOpen(const sarvik::common::CallerContext& caller, int, std::optional<int>) override
    {
        return session(caller);
    }
    bool remoteClose(const sarvik::common::CallerContext& caller, int) override { return session(caller); }
    bool remoteMasterlock(const sarvik::common::CallerContext& caller, int,
                          std::optional<sarvik::db::DoorReaderRelationDirection>, bool) override
    {
        return session(caller);
    }

private:
    // Asks the checker instead of returning true, so a call without a session can still be told
    // from one with a session.
    bool session(const sarvik::common::CallerContext& caller) const
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
};

// Reading and writing settings depend on the session alone, whichever keys are named, so samples
// with default keys get past the authorizator.
class SessionSettingsValues : public sarvik::common::DefaultSettingsServiceAuthorizator
{
public:
    using DefaultSettingsServiceAuthorizator::DefaultSettingsServiceAuthorizator;

    bool getValues(const sarvik::common::CallerContext& caller, QList<sarvik::db::SettingsDataKey>) override
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
    bool setValues(const sarvik::common::CallerContext& caller, QMap<sarvik::db::SettingsDataKey, QVariant>,
                   bool) override
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
};

// The file's id plays no part, so a default-made QUuid does for reading and for removing.
class SessionStoredFiles : public sarvik::common::DefaultUploadFileServiceAuthorizator
{
public:
    using DefaultUploadFileServiceAuthorizator::DefaultUploadFileServiceAuthorizator;

    bool getFile(const sarvik::common::CallerContext& caller, QUuid) override
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
    bool removeFile(const sarvik::common::CallerContext& caller, QUuid) override
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
};

// Replaces the rules of the benchmark methods that work with data; the others stay with the
// default authorizator.
class SessionBenchmarkData : public sarvik::common::DefaultBenchmarkAPIServiceAuthorizator
{
public:
    using DefaultBenchmarkAPIServiceAuthorizator::DefaultBenchmarkAPIServiceAuthorizator;

    bool benchmarkUserFiltersWithData(const sarvik::common::CallerContext& caller) override { return session(caller); }
    bool benchmarkQueriedUserFiltersWithData(const sarvik::common::CallerContext& caller) override
    {
        return session(caller);
    }
    bool benchmarkCalendarEntriesWithData(const sarvik::common::CallerContext& caller) override
    {
        return session(caller);
    }
    bool benchmarkLastEventsWithData(const sarvik::common::CallerContext& caller) override { return session(caller); }
    bool benchmarkUploadHistoryWithData(const sarvik::common::CallerContext& caller) override
    {
        return session(caller);
    }

private:
    bool session(const sarvik::common::CallerContext& caller)
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
};

// Covers the listeners whose callbacks receive the entities or relations themselves along with the
// change. Callback, type and predicate are not looked at, so the null callback of the samples does
// not matter to the decision.
class SessionContentListeners : public sarvik::common::DefaultEntitySignalServiceAuthorizator
{
public:
    using DefaultEntitySignalServiceAuthorizator::DefaultEntitySignalServiceAuthorizator;

    bool listenEntitiesWithEntities(
        const sarvik::common::CallerContext& caller,
        std::shared_ptr<
            sarvik::common::Callback<QPair<sarvik::common::EntityChange, QList<std::shared_ptr<sarvik::db::Entity>>>>>,
        sarvik::db::EntityType, sarvik::common::Predicate, sarvik::common::EntityChange) override
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
    bool listenRelationWithRelations(
        const sarvik::common::CallerContext& caller,
        std::shared_ptr<
            sarvik::common::Callback<QPair<sarvik::common::RelationChange, QList<sarvik::common::RelationWithKeys>>>>,
        sarvik::db::RelationType, sarvik::common::Predicate, sarvik::common::RelationChange) override
    {
        return allow(caller, sarvik::common::AuthorizationRule::session());
    }
};

// Registers factories rather than finished objects, since each authorizator needs the checker that
// the registrar passes in. The interface in the template argument decides which service is
// affected, and services not named here keep their authorizators. Another class of this kind has
// no effect until it is registered here too.
inline void letSessionsDecideCustomRules(sarvik::common::AuthorizatorRegistrar& registrar)
{
    using namespace sarvik::common;
    registrar.setAuthorizatorFactory<IEntitySignalServiceAuthorizator>(
        [](const auto& checker) { return std::make_shared<SessionContentListeners>(checker); });
    registrar.setAuthorizatorFactory<IMonitorAPIServiceAuthorizator>(
        [](const auto& checker) { return std::make_shared<SessionDoorCommands>(checker); });
    registrar.setAuthorizatorFactory<ISettingsServiceAuthorizator>(
        [](const auto& checker) { return std::make_shared<SessionSettingsValues>(checker); });
    registrar.setAuthorizatorFactory<IUploadFileServiceAuthorizator>(
        [](const auto& checker) { return std::make_shared<SessionStoredFiles>(checker); });
    registrar.setAuthorizatorFactory<IBenchmarkAPIServiceAuthorizator>(
        [](const auto& checker) { return std::make_shared<SessionBenchmarkData>(checker); });
}
