#pragma once

#include "sarvik/db/EntityFieldStore.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/PointerHash.h"

#include <memory>

namespace sarvik::db {

// Base of every relation record class.
class VEXA_ENTITY_EXPORT Relation : public EntityFieldStore
{
public:
    ~Relation() override;
    Relation& operator=(const Relation& other);

    virtual RelationType getType() const = 0;
    virtual EntityType getFirstType() const = 0;
    virtual EntityType getSecondType() const = 0;
    virtual QString getTypeName() const = 0;
    virtual std::shared_ptr<Relation> clone() const = 0;

    // Null for a field of another relation class.
    QVariant getFieldValue(const common::Field& field) const;

    QString getUserData() const { return _userData; }
    void setUserData(const QString& userData) { _userData = userData; }

    // Same type, every attribute and the validity bounds.
    bool operator==(const Relation& other) const;
    bool operator!=(const Relation& other) const { return !(*this == other); }

protected:
    explicit Relation(const FieldTable& table);
    Relation(const Relation& other);

    void setFieldAt(int index, const QVariant& value) { storeFieldValue(index, value); }

private:
    QString _userData;
};

} // namespace sarvik::db
