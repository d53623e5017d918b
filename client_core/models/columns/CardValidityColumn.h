#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// How long a card is valid; a card without its own end takes its owner's.
class PORVANE_CLIENT_CORE_EXPORT CardValidityColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit CardValidityColumn(QObject* parent = nullptr);
    ~CardValidityColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
