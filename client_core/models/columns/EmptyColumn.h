/*
 * Declares a column that takes its header from the caller and overrides the data and sorting
 * queries of EntityModelColumn, leaving its other behaviour as inherited.
 */
#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// A header without content, never sorted.
class PORVANE_CLIENT_CORE_EXPORT EmptyColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit EmptyColumn(const QString& header, QObject* parent = nullptr);
    ~EmptyColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isSortable() const override;
};

} // namespace sarvik::client::core
