#include "sarvik/db/EntityFieldStore.h"

#include "sarvik/db/ComplexTypeObserver.h"
#include "sarvik/db/ObservableComplexType.h"

namespace sarvik::db {

EntityFieldStore::EntityFieldStore(const FieldTable& table) : _table(&table), _values(table.defaults)
{
    // A QBitArray of no bits still allocates: records without fields are read by the ten thousand.
    if (!table.defaults.isEmpty())
        _dirty = QBitArray(table.defaults.size());
}

EntityFieldStore::EntityFieldStore(const EntityFieldStore& other) : _table(other._table)
{
    copyFrom(other);
}

EntityFieldStore& EntityFieldStore::operator=(const EntityFieldStore& other)
{
    if (this != &other) {
        for (auto it = _observers.begin(); it != _observers.end(); ++it)
            it.value()->deactivate();
        _observers.clear();
        _table = other._table;
        copyFrom(other);
    }
    return *this;
}

EntityFieldStore::~EntityFieldStore()
{
    for (auto it = _observers.begin(); it != _observers.end(); ++it)
        it.value()->deactivate();
}

void EntityFieldStore::copyFrom(const EntityFieldStore& other)
{
    _values = other._values;
    _dirty = other._dirty;
    for (int i = 0; i < _values.size(); ++i) {
        const QVariant& value = _values.at(i);
        if (holdsComplex(value) || value.userType() == QMetaType::QVariantList) {
            _values[i] = deepCopy(value);
            attach(i);
        }
    }
}

namespace {

// How many leading characters of a name lower-case in its field key:
// "IsBuiltIn" -> "isBuiltIn", "ACUType" -> "acuType", as field keys are made.
int upperRun(const QString& name)
{
    int upper = 0;
    while (upper < name.size() && name.at(upper).isUpper())
        ++upper;
    if (upper > 1 && upper < name.size() && name.at(upper).isLower())
        --upper;
    return upper;
}

// Compared in place: predicates ask by name for every record they test.
bool isKeyOf(QLatin1String key, const QString& name, int upper)
{
    if (key.size() != name.size())
        return false;
    for (int i = 0; i < name.size(); ++i) {
        const QChar expected = i < upper ? name.at(i).toLower() : name.at(i);
        if (QChar(key.at(i)) != expected)
            return false;
    }
    return true;
}

} // namespace

QVariant EntityFieldStore::getField(const QString& name) const
{
    const int upper = upperRun(name);
    for (const auto& field : _table->fields) {
        if (field.getIndex() >= 0 && isKeyOf(QLatin1String(field.getName()), name, upper))
            return _values.value(field.getIndex());
    }
    return {};
}

QVariant EntityFieldStore::getFieldValue(const common::Field& field) const
{
    if (field.getIndex() < 0 || field.getIndex() >= _values.size())
        return {};
    return _values.at(field.getIndex());
}

void EntityFieldStore::loadFieldValue(int index, const QVariant& value)
{
    detach(index);
    _values[index] = value;
    attach(index);
}

bool EntityFieldStore::hasDirtyFields() const
{
    return _dirty.count(true) > 0;
}

bool EntityFieldStore::fieldsEqual(const EntityFieldStore& other) const
{
    if (_values.size() != other._values.size())
        return false;
    for (int i = 0; i < _values.size(); ++i) {
        if (!variantsEqual(_values.at(i), other._values.at(i)))
            return false;
    }
    return true;
}

bool EntityFieldStore::holdsComplex(const QVariant& value)
{
    return value.userType() == qMetaTypeId<std::shared_ptr<ObservableComplexType>>();
}

std::shared_ptr<ObservableComplexType> EntityFieldStore::complexOf(const QVariant& value)
{
    return holdsComplex(value) ? value.value<std::shared_ptr<ObservableComplexType>>() : nullptr;
}

bool EntityFieldStore::variantsEqual(const QVariant& a, const QVariant& b)
{
    if (holdsComplex(a) || holdsComplex(b)) {
        const auto ca = complexOf(a);
        const auto cb = complexOf(b);
        if (!ca || !cb)
            return ca == cb;
        return ca->equals(*cb);
    }
    if (a.userType() == QMetaType::QVariantList && b.userType() == QMetaType::QVariantList) {
        const QVariantList la = a.toList();
        const QVariantList lb = b.toList();
        if (la.size() != lb.size())
            return false;
        for (int i = 0; i < la.size(); ++i) {
            if (!variantsEqual(la.at(i), lb.at(i)))
                return false;
        }
        return true;
    }
    // A null and a set value differ even where Qt would compare them equal.
    return a.isNull() == b.isNull() && a.userType() == b.userType() && a == b;
}

QVariant EntityFieldStore::deepCopy(const QVariant& value)
{
    if (const auto complex = complexOf(value))
        return QVariant::fromValue(complex->cloneComplex());
    if (value.userType() == QMetaType::QVariantList) {
        QVariantList list = value.toList();
        for (auto& element : list)
            element = deepCopy(element);
        return list;
    }
    return value;
}

bool EntityFieldStore::storeFieldValue(int index, const QVariant& value)
{
    if (variantsEqual(_values.at(index), value))
        return false;
    detach(index);
    _values[index] = deepCopy(value);
    attach(index);
    _dirty.setBit(index);
    return true;
}

void EntityFieldStore::nestedValueChanged(int index)
{
    _dirty.setBit(index);
    onFieldChanged(index);
}

void EntityFieldStore::onFieldChanged(int) {}

void EntityFieldStore::attach(int index)
{
    const auto complex = complexOf(_values.at(index));
    if (!complex)
        return;
    auto observer = std::make_shared<ComplexTypeObserver>(this, index);
    complex->setObserver(observer);
    _observers.insert(index, std::move(observer));
}

void EntityFieldStore::detach(int index)
{
    const auto it = _observers.find(index);
    if (it == _observers.end())
        return;
    it.value()->deactivate();
    if (const auto complex = complexOf(_values.at(index)))
        complex->setObserver(nullptr);
    _observers.erase(it);
}

} // namespace sarvik::db
