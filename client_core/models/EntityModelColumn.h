#pragma once

#include "porvane_client_core_export.h"

#include <QObject>
#include <QString>
#include <QVariant>

#include <memory>

namespace sarvik::db {
class Entity;
}

namespace sarvik::client::core {

class EntityModel;

// One column of an EntityModel: turns an entity and an item role into a
// cell value. Columns read the entity afresh on every call.
class PORVANE_CLIENT_CORE_EXPORT EntityModelColumn : public QObject
{
    Q_OBJECT

public:
    explicit EntityModelColumn(const QString& header, QObject* parent = nullptr);

    // Header text and tool tip for the horizontal orientation, nothing else.
    virtual QVariant headerData(Qt::Orientation orientation, int role);
    // Must cope with an empty entity (vertical headers of aux rows).
    virtual QVariant data(std::shared_ptr<db::Entity> entity, int role) = 0;
    // Digit runs compared by value when this column orders the rows.
    virtual bool isNumeric() const;
    virtual bool isSortable() const;

    void setHeader(const QString& header);
    void setHeaderTooltip(const QString& tooltip);
    // The index in the column list of the model that shows this column.
    int position() const;

private:
    friend class EntityModel;
    void setPosition(int position);

    QString header;
    QString headerTooltip;
    int columnPosition = 0;
};

} // namespace sarvik::client::core
