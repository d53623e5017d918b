#pragma once

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// What the user datasheet shows of one user, ended users included: the user
// with its current department, access group and guest type; its cards with
// their types and statuses; its own and its group's privileges with where
// they apply, their time profiles and grantors; the doors it opens first;
// the anti-passback, multicard and bag-check exceptions of the user and of
// its group with their areas, configurations, readers and zones; the
// masterlocks it is master of; the headcount rules of the user and of its
// group with their areas; the departments it is responsible for. No user with the id: an empty set.
class UserDatasheetReader
{
public:
    explicit UserDatasheetReader(StoreEntityService& store);

    std::shared_ptr<common::DataSet> read(int userId) const;

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend
