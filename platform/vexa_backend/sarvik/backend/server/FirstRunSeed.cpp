/*
 * Brings a database up to the set of records the program expects, adding just what is absent.
 * apply() parses the seed document, collects the missing seed entities and settings rows in one
 * DataSet, stores them together, then has the built-in profiles seeded. All store access happens
 * inside one transaction, and the commit is the last step, so an exception on the way leaves
 * before it. isFirstValue() mirrors how the settings rows are filled, so the two must change
 * together.
 */
#include "sarvik/backend/server/FirstRunSeed.h"

#include "sarvik/backend/settings/FolderSettingsCheck.h"
#include "sarvik/backend/access/ProfilePagesStore.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/ModelDescriptors.h"
#include "sarvik/db/SettingsData.h"
#include "sarvik/db/SettingsDataKey.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>

#include <stdexcept>

namespace sarvik::backend {

namespace {

using common::EntityQueryMethod;
using common::Predicate;
using EntityPtr = std::shared_ptr<db::Entity>;

[[noreturn]] void invalid(const QString& what)
{
    throw std::runtime_error(QStringLiteral("Seed: %1").arg(what).toStdString());
}

// Converts by the field's declared type, not by the JSON type. A missing or mismatched value turns
// into false, 0 or an empty string without an error: the text "5" or the number 2.5 in an int
// field gives 0.
QVariant fieldValue(const qorb::db::FieldDescriptor& field, const QJsonValue& value)
{
    const QString& type = field.getType();
    if (type == QLatin1String("bool"))
        return value.toBool();
    if (type == QLatin1String("int") || type.startsWith(QLatin1String("enum:")))
        return value.toInt();
    if (type == QLatin1String("QString"))
        return value.toString();
    // Any other field type is refused, so seeding a new kind of field needs a branch above.
    invalid(QStringLiteral("field %1 of type %2 cannot be seeded").arg(field.getName(), type));
}

common::Field fieldOf(const qorb::db::FieldDescriptor& field)
{
    return common::Field(field.getOwnerType(), field.getIndex(), field.key());
}

// A new entity of the record, or null when one with its natural key exists.
EntityPtr missingEntity(StoreEntityService& store, const QJsonObject& record)
{
    const auto model = db::ModelDescriptors::getLatestModelDescriptor();
    const QString typeName = record.value(QStringLiteral("type")).toString();
    const auto* type = model->entityByName(typeName);
    if (!type)
        invalid(QStringLiteral("unknown type %1").arg(typeName));
    const QJsonObject fields = record.value(QStringLiteral("fields")).toObject();
    // Used for key names and field names alike, so a misspelt name stops the seeding instead of
    // being skipped.
    const auto descriptor = [&](const QString& name) {
        const auto* field = type->fieldByName(name);
        if (!field)
            invalid(QStringLiteral("%1 has no field %2").arg(typeName, name));
        return field;
    };
    // Each key field narrows the condition. A record with no key list keeps All, so it is added
    // just when the store has no current entity of its type.
    Predicate natural = common::ConstantPredicate::All;
    for (const auto key : record.value(QStringLiteral("key")).toArray()) {
        const auto* field = descriptor(key.toString());
        // The key's value is read from the record's fields, so a key field has to be listed there
        // too; otherwise the search uses the type's false, 0 or empty value.
        const QVariant value = fieldValue(*field, fields.value(key.toString()));
        natural = natural && Predicate(Predicate::Equal, fieldOf(*field), value);
    }
    const auto entityType = static_cast<db::EntityType>(type->getTypeId());
    if (store.getCount(entityType, natural, EntityQueryMethod::Current) > 0)
        return nullptr;
    EntityPtr entity = store.create(entityType);
    // Runs for new entities alone, so an unknown name outside the key goes unnoticed while the
    // record already exists.
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        const auto* field = descriptor(it.key());
        entity->loadFieldValue(field->getIndex(), fieldValue(*field, it.value()));
    }
    return entity;
}

QList<EntityPtr> missingSettings(StoreEntityService& store)
{
    // The keys present are read once, so the loop below needs no query per key.
    QSet<int> present;
    for (const auto& entity : store.getAll(db::EntityType::SettingsData, EntityQueryMethod::Current))
        present.insert(int(std::static_pointer_cast<db::SettingsData>(entity)->getKey()));
    QList<EntityPtr> missing;
    for (const db::SettingsDataKey key : db::getAllSettingsDataKeyValues()) {
        if (present.contains(int(key)))
            continue;
        auto setting = std::static_pointer_cast<db::SettingsData>(store.create(db::EntityType::SettingsData));
        setting->setKey(key);
        const QVariant defaultValue = db::getDefaultValue(key);
        // A key without a default gets no value at all. Converting the invalid QVariant directly
        // would give an empty string instead.
        setting->setValue(defaultValue.isValid() ? std::optional<QString>(defaultValue.toString()) : std::nullopt);
        // A new installation starts with a folder it can write to.
        if (key == db::SettingsDataKey::UploadFolder)
            setting->setValue(FolderSettingsCheck::preparedDefaultUploadFolder());
        missing << setting;
    }
    return missing;
}

} // namespace

bool FirstRunSeed::isFirstValue(db::SettingsDataKey key, const std::optional<QString>& value)
{
    // Uses the same conversion as missingSettings(): a default of true is stored as the text
    // "true" and compared as such. For a key without a default, no value counts as the first
    // value.
    const QVariant defaultValue = db::getDefaultValue(key);
    if (value == (defaultValue.isValid() ? std::optional<QString>(defaultValue.toString()) : std::nullopt))
        return true;
    // The upload folder has two first values, the key's own default and the program's folder.
    return key == db::SettingsDataKey::UploadFolder && value == FolderSettingsCheck::defaultUploadFolder();
}

void FirstRunSeed::apply(StoreEntityService& store)
{
    // The path names a Qt resource built into the program, so failing to open it means that the
    // build lacks it.
    QFile file(QStringLiteral(":/vexa_backend/seed.json"));
    if (!file.open(QIODevice::ReadOnly))
        invalid(QStringLiteral("the built-in seed.json is missing"));
    apply(store, file.readAll());
}

void FirstRunSeed::apply(StoreEntityService& store, const QByteArray& seedJson)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(seedJson, &error);
    // Malformed or empty input is rejected before the transaction starts. A document whose root is
    // an array yields no seed entities, but the settings are still completed.
    if (document.isNull())
        invalid(error.errorString());
    Transaction transaction(store.transactions());
    auto set = std::make_shared<common::DataSet>();
    const auto add = [&set](const EntityPtr& entity) {
        set->addEntities({entity}, common::DataSet::createdTag + entity->getTypeName());
    };
    for (const auto record : document.object().value(QStringLiteral("entities")).toArray()) {
        if (const EntityPtr entity = missingEntity(store, record.toObject()))
            add(entity);
    }
    for (const EntityPtr& setting : missingSettings(store))
        add(setting);
    // On a database that already has everything the set stays empty and nothing is persisted.
    if (!set->getEntities().isEmpty())
        store.persistDataSet(set);
    // Runs even when the set was empty, and before the commit, so the profiles belong to the same
    // transaction.
    ProfilePagesStore::seedBuiltInProfiles(store);
    transaction.commit();
}

} // namespace sarvik::backend
