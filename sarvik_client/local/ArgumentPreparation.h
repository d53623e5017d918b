#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::local {

// What a facade hands the backend for a caller's argument. Plain values,
// lists, caller contexts and callbacks go as they are (the facade puts its
// relay in place of a callback only after the authorization check).
template <typename T>
T prepareForBackend(const T& value)
{
    return value;
}

// The backend works on its own copy; when it persists the copy, the
// handlers that the caller registered on its data set run with the same ids.
std::shared_ptr<common::DataSet> prepareForBackend(const std::shared_ptr<common::DataSet>& dataSet);

// An operator still attached to an entity service goes as a detached copy,
// so the backend never changes the caller's entity.
std::shared_ptr<db::Administrator> prepareForBackend(const std::shared_ptr<db::Administrator>& administrator);

} // namespace sarvik::local
