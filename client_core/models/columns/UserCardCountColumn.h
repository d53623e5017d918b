#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include <QMap>

namespace sarvik::client::core {

// A user's number of cards, from the caller's map by user id when given
// (the caller may refill it at any time), else counted from the relations.
class PORVANE_CLIENT_CORE_EXPORT UserCardCountColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit UserCardCountColumn(QObject* parent = nullptr);
    UserCardCountColumn(std::shared_ptr<QMap<int, int>> counts, QObject* parent = nullptr);
    ~UserCardCountColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isNumeric() const override;

private:
    std::shared_ptr<QMap<int, int>> counts;
};

} // namespace sarvik::client::core
