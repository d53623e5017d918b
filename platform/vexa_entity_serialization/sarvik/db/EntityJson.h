#pragma once

#include "vexa_entity_serialization_export.h"

#include "sarvik/db/ValueKind.h"

#include <QByteArray>
#include <QString>

#include <memory>
#include <typeinfo>

namespace qorb::serialization {
class JsonOutputArchive;
class JsonInputArchive;
} // namespace qorb::serialization

namespace sarvik::db {

class Entity;
class EntityFieldStore;
class ObservableComplexType;
class Relation;

struct JsonSlot;

// How one complex type is written, read and made.
struct ComplexJson
{
    const char* typeName;
    void (*save)(qorb::serialization::JsonOutputArchive& ar, ObservableComplexType& value);
    void (*load)(qorb::serialization::JsonInputArchive& ar, ObservableComplexType& value);
    std::shared_ptr<ObservableComplexType> (*create)();
    const JsonSlot* fields; // its members as they appear in JSON
    int count;
};

// One stored value of a generated class as it appears in JSON.
struct JsonSlot
{
    const char* key;
    int index;
    ValueKind kind;
    bool list;
    QString (*enumToText)(int value);
    int (*enumFromText)(const QString& text);
    const ComplexJson* complex;
};

// A generated entity or relation class as cereal's polymorphic pointers see it.
struct JsonClass
{
    const char* name; // registered name, stable address
    const std::type_info* type;
    bool isRelation;
    const JsonSlot* fields; // null for the abstract bases
    int count;
    std::shared_ptr<EntityFieldStore> (*create)();
    // Between a pointer typed as this class and the field store it starts with.
    const EntityFieldStore* (*toStore)(const void* object);
    std::shared_ptr<void> (*fromStore)(const std::shared_ptr<EntityFieldStore>& store);
};

// The one field walker behind every generated serialize function. Keys are
// written in slot order, absent optionals left out. Reading takes members in
// any order, skips unknown ones and keeps defaults for missing ones; errors
// name the type being read.
class VEXA_ENTITY_SERIALIZATION_EXPORT EntityJson
{
public:
    static void saveEntity(qorb::serialization::JsonOutputArchive& ar, const Entity& entity, const JsonSlot* table,
                           int count);
    static void loadEntity(qorb::serialization::JsonInputArchive& ar, Entity& entity, const JsonSlot* table, int count);
    static void saveStore(qorb::serialization::JsonOutputArchive& ar, const EntityFieldStore& store,
                          const JsonSlot* table, int count);
    static void loadStore(qorb::serialization::JsonInputArchive& ar, EntityFieldStore& store, const JsonSlot* table,
                          int count, const char* typeName);

    // Whole documents: {"value0": <polymorphic pointer>} and a complex value's object.
    static QByteArray toJson(const std::shared_ptr<Entity>& entity);
    static std::shared_ptr<Entity> entityFromJson(const QByteArray& json);
    static QByteArray toJson(const std::shared_ptr<Relation>& relation);
    static std::shared_ptr<Relation> relationFromJson(const QByteArray& json);
    static QByteArray complexToJson(const ObservableComplexType& value);
    static std::shared_ptr<ObservableComplexType> complexFromJson(const QString& typeName, const QByteArray& json);
    static const ComplexJson* complexJson(const QString& typeName);

    // Enters the classes in cereal's polymorphic registry under their names;
    // called while the library loads.
    static bool registerClasses(const JsonClass* classes, int count);
};

template <typename T>
const EntityFieldStore* jsonToStore(const void* object)
{
    return static_cast<const T*>(object);
}

template <typename T>
std::shared_ptr<void> jsonFromStore(const std::shared_ptr<EntityFieldStore>& store)
{
    return std::static_pointer_cast<T>(store);
}

template <typename T>
std::shared_ptr<EntityFieldStore> jsonCreate()
{
    return std::make_shared<T>();
}

} // namespace sarvik::db
