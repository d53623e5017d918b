#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/DefaultColumn.h"

namespace sarvik::client::core {

// Readers and access zones as locations of activity codes: marks the ones
// excluded from worktime and sorts zones before readers.
class PORVANE_CLIENT_CORE_EXPORT ActivityCodeLocationColumn : public DefaultColumn
{
    Q_OBJECT

public:
    explicit ActivityCodeLocationColumn(QObject* parent = nullptr);
    ~ActivityCodeLocationColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
