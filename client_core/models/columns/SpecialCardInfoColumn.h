#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The function of a special card, with the disaster plan that a disaster card triggers.
class PORVANE_CLIENT_CORE_EXPORT SpecialCardInfoColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit SpecialCardInfoColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core
