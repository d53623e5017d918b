/*
 * Converts entities, relations and complex values to JSON and back, driven by tables of JsonSlot
 * instead of code per class. Whole documents go through cereal's shared pointer support, which
 * finds the bindings entered by registerClasses and lands in savePointer or loadPointer. These
 * write or read the pointer frame and pass the members to saveStore or loadMembers, which handle
 * one slot at a time. Classes must be registered before the first document is handled, because
 * both directions look them up in the same static map. Read errors are rethrown with the type name
 * in front.
 */
#include "sarvik/db/EntityJson.h"

#include "qorb/serialization/JsonArchives.h"
#include "sarvik/db/HistoricEntity.h"
#include "sarvik/db/HistoricRelation.h"
#include "sarvik/db/ObservableComplexType.h"
#include "sarvik/db/Relation.h"

#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>

#include <QDateTime>
#include <QUuid>

#include <cstring>
#include <typeindex>
#include <unordered_map>

namespace sarvik::db {

using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

namespace {

std::string utf8(const QString& text)
{
    return text.toStdString();
}

// Writes the bare value; the name has to be set by the caller, as writeSlot does. Enums go out as
// text through the slot's own converter, so JSON does not depend on their numbers.
void writeScalar(JsonOutputArchive& ar, const JsonSlot& slot, const QVariant& v)
{
    switch (slot.kind) {
    case ValueKind::Bool:
        ar.saveValue(v.toBool());
        return;
    case ValueKind::Int:
        ar.saveValue(v.toInt());
        return;
    case ValueKind::Int64:
        ar.saveValue(static_cast<int64_t>(v.toLongLong()));
        return;
    case ValueKind::UInt64:
        ar.saveValue(static_cast<uint64_t>(v.toULongLong()));
        return;
    case ValueKind::Double:
        ar.saveValue(v.toDouble());
        return;
    case ValueKind::String:
        ar.saveValue(utf8(v.toString()));
        return;
    case ValueKind::Bytes:
        ar.saveValue(v.toByteArray().toBase64().toStdString());
        return;
    case ValueKind::DateTime:
        ar.saveValue(utf8(v.toDateTime().toString(Qt::ISODateWithMs)));
        return;
    case ValueKind::Date:
        ar.saveValue(utf8(v.toDate().toString(Qt::ISODate)));
        return;
    // Qt::ISODateWithMs keeps the milliseconds, as in 12:30:15.250, which plain Qt::ISODate would
    // drop on the way out.
    case ValueKind::Time:
        ar.saveValue(utf8(v.toTime().toString(Qt::ISODateWithMs)));
        return;
    case ValueKind::Uuid:
        ar.saveValue(utf8(v.toUuid().toString()));
        return;
    case ValueKind::Enum:
        ar.saveValue(utf8(slot.enumToText(v.toInt())));
        return;
    case ValueKind::Complex:
        break;
    }
    // Only the Complex kind gets here. If the variant holds no complex object, the node is still
    // opened and closed, so that the name or list position is used up.
    const auto complex = EntityFieldStore::complexOf(v);
    ar.startNode();
    if (complex)
        slot.complex->save(ar, *complex);
    ar.finishNode();
}

QString readText(JsonInputArchive& ar)
{
    std::string s;
    ar.loadValue(s);
    return QString::fromStdString(s);
}

QVariant readScalar(JsonInputArchive& ar, const JsonSlot& slot)
{
    switch (slot.kind) {
    case ValueKind::Bool: {
        bool b = false;
        ar.loadValue(b);
        return b;
    }
    case ValueKind::Int: {
        int64_t i = 0;
        ar.loadValue(i);
        return int(i);
    }
    case ValueKind::Int64: {
        int64_t i = 0;
        ar.loadValue(i);
        return qint64(i);
    }
    case ValueKind::UInt64: {
        uint64_t u = 0;
        ar.loadValue(u);
        return quint64(u);
    }
    case ValueKind::Double: {
        double d = 0;
        ar.loadValue(d);
        return d;
    }
    case ValueKind::String:
        return readText(ar);
    case ValueKind::Bytes:
        // Base64 text is plain ASCII, so the Latin-1 conversion loses nothing.
        return QByteArray::fromBase64(readText(ar).toLatin1());
    case ValueKind::DateTime:
        return QDateTime::fromString(readText(ar), Qt::ISODateWithMs);
    case ValueKind::Date:
        return QDate::fromString(readText(ar), Qt::ISODate);
    case ValueKind::Time:
        return QTime::fromString(readText(ar), Qt::ISODateWithMs);
    case ValueKind::Uuid:
        return QUuid(readText(ar));
    case ValueKind::Enum:
        return slot.enumFromText(readText(ar));
    case ValueKind::Complex:
        break;
    }
    // The object is made before its members are read, so members absent from the JSON keep what
    // create gave them.
    auto complex = slot.complex->create();
    ar.startNode();
    slot.complex->load(ar, *complex);
    ar.finishNode();
    return QVariant::fromValue(complex);
}

void writeSlot(JsonOutputArchive& ar, const JsonSlot& slot, const QVariant& v)
{
    ar.setNextName(slot.key);
    // A complex value opens a node of its own in writeScalar, so writeName is called here for the
    // other kinds only. The same split applies to list elements below.
    if (!slot.list) {
        if (slot.kind != ValueKind::Complex)
            ar.writeName();
        writeScalar(ar, slot, v);
        return;
    }
    ar.startNode();
    // Marks the node as an array before the loop, so that its form does not depend on there being
    // an element.
    ar.makeArray();
    for (const QVariant& element : v.toList()) {
        if (slot.kind != ValueKind::Complex)
            ar.writeName();
        writeScalar(ar, slot, element);
    }
    ar.finishNode();
}

QVariant readSlot(JsonInputArchive& ar, const JsonSlot& slot)
{
    if (!slot.list)
        return readScalar(ar, slot);
    ar.startNode();
    cereal::size_type size = 0;
    // The element count comes from the array itself, and readScalar must consume exactly one
    // element per turn to stay in step with it.
    ar.loadSize(size);
    QVariantList list;
    for (cereal::size_type i = 0; i < size; ++i)
        list << readScalar(ar, slot);
    ar.finishNode();
    return list;
}

// Moves past one member of any kind; cereal has no skip, so try each reader.
void skipValue(JsonInputArchive& ar)
{
    // Relies on a failed loadValue throwing before the archive moves on, so the next attempt sees
    // the same member. For an unknown member with value 5, the string attempt throws and the
    // double attempt consumes it.
    try {
        std::string s;
        ar.loadValue(s);
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    try {
        double d;
        ar.loadValue(d);
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    try {
        bool b;
        ar.loadValue(b);
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    try {
        std::nullptr_t n;
        ar.loadValue(n);
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    // What remains is an object or array: entering and leaving its node steps over it whole,
    // without reading the contents.
    ar.startNode();
    ar.finishNode();
}

// Members usually come in slot order, so the search starts after the last hit.
const JsonSlot* findSlot(const char* name, const JsonSlot* table, int count, int& cursor)
{
    for (int n = 0; n < count; ++n) {
        // Probes each slot once, wrapping at the end: with count 4 and cursor 2 the order is 2, 3,
        // 0, 1. The cursor may equal count after a hit on the last slot, and the modulo brings it
        // back to 0. An empty table never reaches the modulo.
        const int i = (cursor + n) % count;
        if (std::strcmp(table[i].key, name) == 0) {
            cursor = i + 1;
            return &table[i];
        }
    }
    return nullptr;
}

// Reads members until the node has no further name. The special callback sees each name first and
// must consume the value whenever it returns true, or the loop would meet the same member again.
// It may be empty, as loadStore passes it.
void loadMembers(JsonInputArchive& ar, const JsonSlot* table, int count,
                 const std::function<bool(const char*)>& special, EntityFieldStore& store)
{
    int cursor = 0;
    while (const char* name = ar.getNodeName()) {
        if (special && special(name))
            continue;
        // This key is tested before the table, so a slot with the key "dirty" would never be
        // filled from here.
        if (std::strcmp(name, "dirty") == 0) {
            ar.startNode();
            cereal::size_type size = 0;
            ar.loadSize(size);
            for (cereal::size_type i = 0; i < size; ++i) {
                // The key is read before the lookup, so an unknown one is consumed and then
                // ignored.
                const std::string key = [&] {
                    std::string s;
                    ar.loadValue(s);
                    return s;
                }();
                // A cursor of its own keeps these lookups from disturbing the position used for
                // the members.
                int any = 0;
                if (const JsonSlot* slot = findSlot(key.c_str(), table, count, any))
                    store.setFieldDirty(slot->index, true);
            }
            ar.finishNode();
            continue;
        }
        if (const JsonSlot* slot = findSlot(name, table, count, cursor))
            store.loadFieldValue(slot->index, readSlot(ar, *slot));
        else
            skipValue(ar);
    }
}

// Must be called from inside a catch block, because the bare throw rethrows the exception being
// handled. With typeName "sarvik::db::Entity", the message "bad" becomes "sarvik::db::Entity:
// bad", while one that already starts with "sarvik::db::" passes unchanged.
[[noreturn]] void rethrowNamed(const char* typeName, const std::exception& e)
{
    const std::string what = e.what();
    // The innermost reader already named its type.
    if (what.rfind(typeName, 0) == 0 || what.rfind("sarvik::db::", 0) == 0)
        throw;
    throw cereal::Exception(std::string(typeName) + ": " + what);
}

std::unordered_map<std::type_index, const JsonClass*>& classesByType()
{
    // A function-local static is built on first call, so it is ready even when registration runs
    // during static initialization of another source file.
    static std::unordered_map<std::type_index, const JsonClass*> classes;
    return classes;
}

// Finds the entry for a type or throws if it was never registered; name serves the error text
// only.
const JsonClass& classOf(const std::type_info& type, const char* name)
{
    const auto it = classesByType().find(std::type_index(type));
    const JsonClass* c = it == classesByType().end() ? nullptr : it->second;
    if (!c)
        throw cereal::Exception(std::string("Cannot convert a ") + name + " pointer from " + type.name());
    return *c;
}

// The frame cereal writes around a polymorphic shared pointer, for our classes.
void savePointer(JsonOutputArchive& ar, const JsonClass& dynamic, const void* object, const std::type_info& staticType)
{
    // cereal sets the top bit of the id the first time a name is seen, and only then is the name
    // written. The first class in a document gets 2147483649 (top bit plus 1) and its name, later
    // pointers to that class just 1. The lookup goes by the address of the name, not its text,
    // hence the need for a stable pointer.
    const std::uint32_t typeId = ar.registerPolymorphicType(dynamic.name);
    ar(cereal::make_nvp("polymorphic_id", typeId));
    if (typeId & cereal::detail::msb_32bit)
        ar(cereal::make_nvp("polymorphic_name", std::string(dynamic.name)));
    // The void pointer was made from the static type, so it has to be converted back through that
    // class's entry, not the dynamic one.
    const EntityFieldStore* store = classOf(staticType, dynamic.name).toStore(object);
    ar.setNextName("ptr_wrapper");
    ar.startNode();
    // The archive keeps the pointer for as long as the address serves as id.
    const std::shared_ptr<const void> owner = dynamic.isRelation
        ? std::shared_ptr<const void>()
        : std::static_pointer_cast<const void>(static_cast<const Entity*>(store)->shared_from_this());
    // The aliasing constructor makes the field store's address the key, so one object gets the
    // same id whichever static type its pointers have.
    const std::uint32_t id = ar.registerSharedPointer(std::shared_ptr<const void>(owner, store));
    ar(cereal::make_nvp("id", id));
    // The top bit marks the first sight of this object, and only then are its members written;
    // later pointers to it carry the id alone. As the id is taken before the members are saved, a
    // reference back to the object from within them ends there instead of recursing.
    if (id & cereal::detail::msb_32bit) {
        ar.setNextName("data");
        ar.startNode();
        if (dynamic.isRelation)
            EntityJson::saveStore(ar, *store, dynamic.fields, dynamic.count);
        else
            EntityJson::saveEntity(ar, static_cast<const Entity&>(*store), dynamic.fields, dynamic.count);
        ar.finishNode();
    }
    ar.finishNode();
}

void loadPointer(JsonInputArchive& ar, const JsonClass& dynamic, std::shared_ptr<void>& result,
                 const std::type_info& staticType)
{
    // A document may name a relation class for an entity pointer, or the number of another
    // object: neither is taken for what the pointer holds. Every object an archive numbers
    // in these documents is a field store.
    const JsonClass& target = classOf(staticType, dynamic.name);
    if (target.isRelation != dynamic.isRelation)
        throw cereal::Exception(std::string(dynamic.name) + " is not a " + target.name);
    ar.setNextName("ptr_wrapper");
    ar.startNode();
    std::uint32_t id = 0;
    ar(cereal::make_nvp("id", id));
    std::shared_ptr<EntityFieldStore> store;
    if (id & cereal::detail::msb_32bit) {
        store = dynamic.create();
        // Registered before its members are read, so that a nested pointer back to this object
        // finds it.
        ar.registerSharedPointer(id, store);
        ar.setNextName("data");
        ar.startNode();
        if (dynamic.isRelation)
            EntityJson::loadStore(ar, *store, dynamic.fields, dynamic.count, dynamic.name);
        else
            EntityJson::loadEntity(ar, static_cast<Entity&>(*store), dynamic.fields, dynamic.count);
        ar.finishNode();
    } else {
        // Without the top bit the id refers to an object read earlier, or is 0 for null. Objects
        // were registered above as EntityFieldStore pointers, so the cast from void gives back the
        // same address.
        store = std::static_pointer_cast<EntityFieldStore>(ar.getSharedPointer(id));
        // The class named in the document has to be the exact class of the earlier object; a null
        // pointer has no class to compare.
        if (store && typeid(*store) != *dynamic.type)
            throw cereal::Exception("Error while trying to deserialize a smart pointer. Id " + std::to_string(id)
                                    + " is not a " + dynamic.name);
    }
    ar.finishNode();
    // The caller reads the void pointer as the static type, so the conversion goes through target
    // and not dynamic.
    result = target.fromStore(store);
}

} // namespace

bool EntityJson::registerClasses(const JsonClass* classes, int count)
{
    using namespace cereal::detail;
    auto& out = StaticObject<OutputBindingMap<JsonOutputArchive>>::getInstance().map;
    auto& in = StaticObject<InputBindingMap<JsonInputArchive>>::getInstance().map;
    auto lock = StaticObject<InputBindingMap<JsonInputArchive>>::lock();
    for (int i = 0; i < count; ++i) {
        const JsonClass* c = &classes[i];
        // The maps and the lambdas below keep the address of the entry, so the array has to live
        // as long as the registry; static arrays such as kBases do.
        classesByType()[std::type_index(*c->type)] = c;
        // Abstract bases occur only as static types of pointers, so they need the type lookup but
        // no save or load binding.
        if (!c->fields)
            continue;
        const auto refuseUnique = [c](auto&&...) {
            throw cereal::Exception(std::string("Unique pointers are not supported for ") + c->name);
        };
        OutputBindingMap<JsonOutputArchive>::Serializers save;
        save.shared_ptr = [c](void* ar, const void* object, const std::type_info& staticType) {
            savePointer(*static_cast<JsonOutputArchive*>(ar), *c, object, staticType);
        };
        save.unique_ptr = refuseUnique;
        // Saving starts from an object and looks up its runtime type, whereas loading below starts
        // from the name in the document; hence the two different keys. On a repeated registration
        // insert keeps the first binding, though classesByType takes the latest entry.
        out.insert({std::type_index(*c->type), std::move(save)});
        InputBindingMap<JsonInputArchive>::Serializers load;
        load.shared_ptr = [c](void* ar, std::shared_ptr<void>& result, const std::type_info& staticType) {
            loadPointer(*static_cast<JsonInputArchive*>(ar), *c, result, staticType);
        };
        load.unique_ptr = refuseUnique;
        in.insert({std::string(c->name), std::move(load)});
    }
    // A return value lets the call initialize a static constant, which is how it runs at load
    // time.
    return true;
}

namespace {

// The abstract bases, as static types of pointers.
const JsonClass kBases[] = {
    {"sarvik::db::Entity", &typeid(Entity), false, nullptr, 0, nullptr, &jsonToStore<Entity>, &jsonFromStore<Entity>},
    {"sarvik::db::HistoricEntity", &typeid(HistoricEntity), false, nullptr, 0, nullptr, &jsonToStore<HistoricEntity>,
     &jsonFromStore<HistoricEntity>},
    {"sarvik::db::Relation", &typeid(Relation), true, nullptr, 0, nullptr, &jsonToStore<Relation>,
     &jsonFromStore<Relation>},
    {"sarvik::db::HistoricRelation", &typeid(HistoricRelation), true, nullptr, 0, nullptr,
     &jsonToStore<HistoricRelation>, &jsonFromStore<HistoricRelation>},
};
// The count has to match the number of entries in kBases.
const bool kBasesRegistered = EntityJson::registerClasses(kBases, 4);

} // namespace

// Null values are left out, yet their keys may still appear in the dirty list, which is how a
// field cleared to null is told from an untouched one. With a null and dirty and b holding 5 and
// clean, the result is {"b":5,"dirty":["a"]}.
void EntityJson::saveStore(JsonOutputArchive& ar, const EntityFieldStore& store, const JsonSlot* table, int count)
{
    QList<const char*> dirty;
    for (int i = 0; i < count; ++i) {
        const QVariant& v = store.fieldValueAt(table[i].index);
        if (store.isFieldDirty(table[i].index))
            dirty << table[i].key;
        if (!v.isNull())
            writeSlot(ar, table[i], v);
    }
    if (dirty.isEmpty())
        return;
    ar.setNextName("dirty");
    ar.startNode();
    ar.makeArray();
    for (const char* key : dirty) {
        ar.writeName();
        ar.saveValue(key);
    }
    ar.finishNode();
}

void EntityJson::loadStore(JsonInputArchive& ar, EntityFieldStore& store, const JsonSlot* table, int count,
                           const char* typeName)
{
    try {
        loadMembers(ar, table, count, nullptr, store);
    } catch (const std::exception& e) {
        rethrowNamed(typeName, e);
    }
}

void EntityJson::saveEntity(JsonOutputArchive& ar, const Entity& entity, const JsonSlot* table, int count)
{
    ar.setNextName("id");
    ar.writeName();
    ar.saveValue(entity.getId());
    ar.setNextName("persistent");
    ar.writeName();
    ar.saveValue(entity.isPersistent());
    // Written only when true, so most of the time the key is absent and loading leaves the
    // entity's own flag untouched.
    if (entity.isRemoved()) {
        ar.setNextName("removed");
        ar.writeName();
        ar.saveValue(true);
    }
    saveStore(ar, entity, table, count);
}

void EntityJson::loadEntity(JsonInputArchive& ar, Entity& entity, const JsonSlot* table, int count)
{
    try {
        // Drops flags the entity may already carry, so they do not mix with the ones listed in the
        // document.
        entity.clearDirty();
        loadMembers(
            ar, table, count,
            [&](const char* name) {
                // Each branch that returns true has consumed its value; false hands the name on to
                // the slot table in loadMembers.
                if (std::strcmp(name, "id") == 0) {
                    int64_t id = 0;
                    ar.loadValue(id);
                    entity.setId(int(id));
                } else if (std::strcmp(name, "persistent") == 0 || std::strcmp(name, "removed") == 0) {
                    bool flag = false;
                    ar.loadValue(flag);
                    // Only "persistent" and "removed" get here, so the first letter is enough to
                    // tell them apart.
                    if (name[0] == 'p')
                        entity.setPersistent(flag);
                    else
                        entity.setRemoved(flag);
                } else {
                    return false;
                }
                return true;
            },
            entity);
    } catch (const std::exception& e) {
        // The temporary string lives until the call ends, and rethrowNamed copies the name into
        // the new message.
        rethrowNamed(entity.getTypeName().toStdString().c_str(), e);
    }
}

namespace {

template <typename T>
QByteArray pointerToJson(const std::shared_ptr<T>& pointer)
{
    JsonOutputArchive ar(JsonOutputArchive::Options::NoIndent());
    // cereal picks the binding by the runtime type of the object, which leads to savePointer. A
    // null pointer never gets that far: it is written as polymorphic_id 0 and read back as null.
    ar(pointer);
    return ar.takeByteArray();
}

// The parser is built inside the try, so malformed text is reported under the name in what, just
// like an error in a member.
template <typename T>
std::shared_ptr<T> pointerFromJson(const QByteArray& json, const char* what)
{
    try {
        JsonInputArchive ar(json);
        std::shared_ptr<T> pointer;
        ar(pointer);
        return pointer;
    } catch (const std::exception& e) {
        rethrowNamed(what, e);
    }
}

} // namespace

QByteArray EntityJson::toJson(const std::shared_ptr<Entity>& entity)
{
    return pointerToJson(entity);
}

std::shared_ptr<Entity> EntityJson::entityFromJson(const QByteArray& json)
{
    return pointerFromJson<Entity>(json, "sarvik::db::Entity");
}

QByteArray EntityJson::toJson(const std::shared_ptr<Relation>& relation)
{
    return pointerToJson(relation);
}

// A document that holds an entity is refused in loadPointer, because isRelation differs between
// the named class and Relation.
std::shared_ptr<Relation> EntityJson::relationFromJson(const QByteArray& json)
{
    return pointerFromJson<Relation>(json, "sarvik::db::Relation");
}

QByteArray EntityJson::complexToJson(const ObservableComplexType& value)
{
    const ComplexJson* json = complexJson(value.getComplexTypeName());
    JsonOutputArchive ar(JsonOutputArchive::Options::NoIndent());
    json->save(ar, const_cast<ObservableComplexType&>(value));
    // cereal writes nothing at all for a value without members; an empty
    // object reads back as the same empty value.
    const QByteArray text = ar.takeByteArray();
    return text.isEmpty() ? QByteArrayLiteral("{}") : text;
}

// The type name comes from the caller because the JSON of a complex value holds only its members.
// An unknown name throws before the text is parsed, and members missing from the text keep the
// values create gave them.
std::shared_ptr<ObservableComplexType> EntityJson::complexFromJson(const QString& typeName, const QByteArray& json)
{
    const ComplexJson* type = complexJson(typeName);
    if (!type)
        throw cereal::Exception("Unknown complex type " + typeName.toStdString());
    auto value = type->create();
    try {
        JsonInputArchive ar(json);
        type->load(ar, *value);
    } catch (const std::exception& e) {
        rethrowNamed(type->typeName, e);
    }
    return value;
}

} // namespace sarvik::db
