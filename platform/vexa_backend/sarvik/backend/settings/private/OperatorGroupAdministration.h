#pragma once

#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The operator groups and their privilege records over the store. As with
// the operators, a save is written, judged against the state before it and
// kept only when every rule holds (InvalidOperation with the reason
// otherwise). The built-in and all-privileges groups are never changed here.
class OperatorGroupAdministration
{
public:
    explicit OperatorGroupAdministration(std::shared_ptr<StoreEntityService> store);

    // Every group with its records and their links, every operator (without
    // its password hash) with its group link.
    std::shared_ptr<common::DataSet> read() const;
    // Groups and privilege records created, renamed, changed or deleted, and
    // the links between them, saved by the named operator. A deleted group's
    // records go with it.
    void save(const QString& saverName, const std::shared_ptr<common::DataSet>& changes);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend
