#pragma once

#include "local/facades/ResultPreparation.h"

#include <QList>

#include <memory>

namespace sarvik::common {
class DataSet;
class Predicate;
} // namespace sarvik::common

namespace sarvik::local {

// What a facade hands the backend for a caller's argument: plain values,
// caller contexts and callbacks go as they are (the facade puts its relay in
// place of a callback only after the authorization check); a data set or an
// entity goes as a clone, bound to a service or not, so that the backend
// never holds or changes the caller's object. Null stays null; lists go
// element by element.
template <typename T>
T prepareForBackend(const T& value)
{
    return value;
}

std::shared_ptr<common::DataSet> prepareForBackend(const std::shared_ptr<common::DataSet>& dataSet);

template <typename E, IfEntity<E> = 0>
std::shared_ptr<E> prepareForBackend(const std::shared_ptr<E>& entity)
{
    if (!entity)
        return nullptr;
    auto clone = std::dynamic_pointer_cast<E>(entity->clone());
    if (!clone)
        refuseForeignClone(typeid(E));
    return clone;
}

template <typename T>
QList<T> prepareForBackend(const QList<T>& values)
{
    QList<T> prepared;
    prepared.reserve(values.size());
    for (const auto& value : values)
        prepared << prepareForBackend(value);
    return prepared;
}

// Whether the operator may call with the value. Whether a predicate (of a
// listener, of a query) matches tells what the fields it names hold: it may
// name only what the operator is served. Other values ask nothing.
template <typename T>
bool mayAsk(const T&, const AdministratorPtr&)
{
    return true;
}

bool mayAsk(const common::Predicate& predicate, const AdministratorPtr& admin);

} // namespace sarvik::local
