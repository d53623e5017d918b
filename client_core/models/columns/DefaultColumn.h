#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client::core {

// Shows any entity the way the whole user interface names it: one text,
// icon, font and sort key per entity type. Every model has one of these;
// columns that render a related entity reuse it.
class PORVANE_CLIENT_CORE_EXPORT DefaultColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    enum Mode : int {
        Plain = 0,
        WithToolTip = 1,
    };

    // Markers a page stores in an entity's user data when it loaded the
    // entity without the relations its count would need.
    static const QString NoAccessGroupUserRelationDataAvailable;
    static const QString NoDepartmentUserRelationDataAvailable;
    static const QString NoPatrolRouteReaderRelationDataAvailable;

    DefaultColumn(const QString& header, Mode mode, QObject* parent = nullptr);
    ~DefaultColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

private:
    QVariant getDataForDisplayRole(const std::shared_ptr<db::Entity>& entity);
    QVariant getDataForDecorationRole(const std::shared_ptr<db::Entity>& entity);
    QVariant getDataForFontRole(const std::shared_ptr<db::Entity>& entity);
    QVariant getDataForSorterRole(const std::shared_ptr<db::Entity>& entity);
    QVariant getDataForTooltipRole(const std::shared_ptr<db::Entity>& entity);
    QString deletedPrefix(const std::shared_ptr<db::Entity>& entity) const;

    Mode mode;
};

} // namespace sarvik::client::core
