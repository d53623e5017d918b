/*
 * Converts settings between QVariant values and the text their rows hold, and stores only what
 * differs. Both reads end in valuesOf, which passes each row's text through decode. A write goes
 * the other way: it encodes all values before the transaction opens, so a refused one leaves the
 * database untouched, then takes the lock, compares with the current rows and persists updates and
 * new rows as one data set. Decoding is lenient and falls back to the default, while encoding
 * throws.
 */
#include "sarvik/backend/records/SettingsValueStore.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/records/OpenIdProviders.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/EntityCacheService.h"
#include "sarvik/db/SettingsData.h"

#include <QDateTime>
#include <QDebug>

namespace sarvik::backend {

using common::APIException;
using db::SettingsData;
using db::SettingsDataKey;

namespace {

bool isKnown(SettingsDataKey key)
{
    static const QList<SettingsDataKey> known = db::getAllSettingsDataKeyValues();
    return known.contains(key);
}

[[noreturn]] void refuse(SettingsDataKey key, const QString& why)
{
    throw APIException(APIException::InvalidData, QStringLiteral("Setting %1: %2").arg(int(key)).arg(why));
}

} // namespace

SettingsValueStore::SettingsValueStore(std::shared_ptr<StoreEntityService> store,
                                       std::shared_ptr<common::EntityCacheService> cache)
    : _store(std::move(store)), _cache(std::move(cache))
{
}

SettingsValueStore::Values SettingsValueStore::read(const QList<SettingsDataKey>& keys) const
{
    return valuesOf(_cache->getAll(db::EntityType::SettingsData), keys);
}

SettingsValueStore::Values SettingsValueStore::readStored(StoreEntityService& store, const QList<SettingsDataKey>& keys)
{
    return valuesOf(store.getAll(db::EntityType::SettingsData, common::EntityQueryMethod::Current), keys);
}

SettingsValueStore::Values SettingsValueStore::valuesOf(const QList<std::shared_ptr<db::Entity>>& rows,
                                                        const QList<SettingsDataKey>& keys)
{
    // Keyed by setting, so of several rows with the same key the last in the list wins.
    QMap<SettingsDataKey, std::optional<QString>> stored;
    for (const auto& entity : rows) {
        const auto row = std::static_pointer_cast<SettingsData>(entity);
        stored.insert(row->getKey(), row->getValue());
    }
    Values values;
    for (const SettingsDataKey key : keys) {
        // A known key without a row gets an empty optional from stored.value(), which decode turns
        // into the default.
        if (isKnown(key))
            values.insert(key, decode(key, stored.value(key)));
    }
    return values;
}

SettingsValueStore::Values SettingsValueStore::write(const Values& values)
{
    QMap<SettingsDataKey, std::optional<QString>> texts;
    for (auto it = values.begin(); it != values.end(); ++it) {
        // An invalid variant bypasses keepSecrets: turned into a string it would no longer be
        // invalid, and encode would store text instead of clearing the value.
        const bool providers = it.key() == SettingsDataKey::OpenIdProviders && it.value().isValid();
        texts.insert(it.key(),
                     encode(it.key(), providers ? OpenIdProviders::keepSecrets(it.value().toString()) : it.value()));
    }
    if (texts.isEmpty())
        return {};
    QVariantList keys;
    for (const SettingsDataKey key : texts.keys())
        keys << int(key);
    Transaction transaction(_store->transactions());
    // One write at a time, on every workstation: each compares with what the one before it stored, so that a value
    // is changed, and told, once, and a key gets one row.
    _store->keepLockedInTransaction(QStringLiteral("settings:write"));
    auto set = std::make_shared<common::DataSet>();
    Values changed;
    const auto rows = _store->getMany(db::EntityType::SettingsData,
                                      common::Predicate(common::Predicate::InList, SettingsData::Key, keys),
                                      common::EntityQueryMethod::Current);
    for (const auto& entity : rows) {
        const auto row = std::static_pointer_cast<SettingsData>(entity);
        // A key met before has already been taken out of texts, so a second row with that key is
        // left as it is.
        if (!texts.contains(row->getKey()))
            continue;
        // take() removes the key even when the value proves unchanged, so that what remains in
        // texts after the loop is exactly the keys without a row. Leaving it in would create a
        // second row for the key.
        row->setValue(texts.take(row->getKey()));
        if (!row->hasDirtyFields())
            continue;
        set->addEntities({row}, common::DataSet::updatedTag + SettingsData::typeName);
        changed.insert(row->getKey(), decode(row->getKey(), row->getValue()));
    }
    // These keys have no row yet. Each counts as changed, even when its new value equals the
    // default or is null.
    for (auto it = texts.begin(); it != texts.end(); ++it) {
        auto row = std::static_pointer_cast<SettingsData>(_store->create(db::EntityType::SettingsData));
        row->setKey(it.key());
        row->setValue(it.value());
        set->addEntities({row}, common::DataSet::createdTag + SettingsData::typeName);
        changed.insert(it.key(), decode(it.key(), it.value()));
    }
    if (!set->getEntities().isEmpty())
        _store->persistDataSet(set);
    transaction.commit();
    return changed;
}

QVariant SettingsValueStore::decode(SettingsDataKey key, const std::optional<QString>& text)
{
    const QVariant fallback = db::getDefaultValue(key);
    // For a key without a default, this is an invalid QVariant.
    if (!text)
        return fallback;
    if (!fallback.isValid())
        return *text;
    QVariant value(*text);
    // Fails for text the type cannot take, such as "abc" for an int default. The log names the key
    // but not the text.
    if (!value.convert(fallback.userType())) {
        qCWarning(lcVexaBackend).noquote()
            << "Setting" << int(key) << "holds an unreadable value; its default is used.";
        return fallback;
    }
    return value;
}

std::optional<QString> SettingsValueStore::encode(SettingsDataKey key, const QVariant& value)
{
    // Comes before the check for an invalid value, so bringing a default back needs a known key
    // too.
    if (!isKnown(key))
        refuse(key, QStringLiteral("no such setting"));
    if (!value.isValid())
        return std::nullopt;
    const QVariant fallback = db::getDefaultValue(key);
    if (fallback.isValid()) {
        QVariant converted = value;
        // Goes through the default's type, the one decode converts to: with an int default the
        // string "42" is stored as 42, while "abc" is refused here and never reaches a row.
        if (!converted.convert(fallback.userType()))
            refuse(key, QStringLiteral("the value is not a %1").arg(QString::fromLatin1(fallback.typeName())));
        return converted.toString();
    }
    // Kept so that QVariant reads it back as a date-time.
    if (value.userType() == QMetaType::QDateTime)
        return value.toDateTime().toString(Qt::ISODateWithMs);
    if (!value.canConvert<QString>())
        refuse(key, QStringLiteral("the value cannot be kept as text"));
    return value.toString();
}

} // namespace sarvik::backend
