#pragma once

#include "porvane_client_core_export.h"

#include "models/columns/AbstractFieldColumn.h"

#include "sarvik/common/Field.h"

#include <QPair>

#include <functional>
#include <memory>

namespace sarvik::db {
class Relation;
}

namespace sarvik::common {
class Predicate;
}

namespace sarvik::client::core {

// A field of a relation record of the row's entity (the end of its current
// door-profile assignment, ...). Without a relation the not-found text goes
// through the display like any value.
class PORVANE_CLIENT_CORE_EXPORT RelationFieldColumn : public AbstractFieldColumn
{
    Q_OBJECT

public:
    using RelationGetter =
        std::function<QPair<std::shared_ptr<db::Entity>, std::shared_ptr<db::Relation>>(std::shared_ptr<db::Entity>)>;

    template <typename Display>
    RelationFieldColumn(const QString& header, const common::Field& field, const Display& display,
                        RelationGetter relationGetter, const QString& notFoundText, const QIcon& icon = QIcon(),
                        QObject* parent = nullptr)
        : AbstractFieldColumn(header, display, icon, parent), field(field), relationGetter(std::move(relationGetter)),
          notFoundText(notFoundText)
    {
    }
    ~RelationFieldColumn() override;

    QVariant displayRoleData(std::shared_ptr<db::Entity> entity) override;

    // Kept for callers that restrict the relation themselves; not read here.
    void setPredicate(const common::Predicate& predicate);

private:
    common::Field field;
    RelationGetter relationGetter;
    QString notFoundText;
    std::shared_ptr<common::Predicate> predicate;
};

} // namespace sarvik::client::core
