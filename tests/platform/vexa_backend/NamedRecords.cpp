/*
 * Keeps a test's entities in a map by name and turns the names back into entities for calls on a
 * store it does not own. The named link, relink and edit calls resolve each name through
 * required(). use() has to come before anything is linked, relinked or updated, since those calls
 * dereference the store pointer.
 */
#include "NamedRecords.h"

#include "sarvik/backend/store/StoreEntityService.h"

#include <QtTest>

void NamedRecords::use(sarvik::backend::StoreEntityService& store)
{
    // Entities of the previous store must not be linked into the new one.
    forget();
    this->store = &store;
}

void NamedRecords::forget()
{
    // The store pointer stays as it was; the next use() replaces it.
    records.clear();
}

void NamedRecords::keep(const QString& name, std::shared_ptr<sarvik::db::Entity> entity)
{
    // An entry of the same name is replaced, which update() relies on.
    records.insert(name, std::move(entity));
}

int NamedRecords::id(const QString& name) const
{
    const auto entity = required(name);
    // qFail() records the failure and returns, so a null entity still arrives here and gives 0.
    return entity ? entity->getId() : 0;
}

void NamedRecords::link(sarvik::db::HandleType handle, const std::shared_ptr<sarvik::db::Entity>& owner,
                        const std::shared_ptr<sarvik::db::Entity>& related,
                        std::shared_ptr<sarvik::db::Relation> relation)
{
    store->linkRelation(handle, owner, related, std::move(relation));
}

void NamedRecords::link(sarvik::db::HandleType handle, const QString& owner, const QString& related,
                        std::shared_ptr<sarvik::db::Relation> relation)
{
    link(handle, required(owner), required(related), std::move(relation));
}

void NamedRecords::relink(sarvik::db::HandleType handle, const QString& owner, const QString& from, const QString& to)
{
    store->relinkRelation(handle, required(owner), required(from), required(to), nullptr, nullptr);
}

void NamedRecords::update(const QString& name, const std::shared_ptr<sarvik::db::Entity>& entity)
{
    store->update(entity->getType(), entity);
    keep(name, entity);
}

std::shared_ptr<sarvik::db::Entity> NamedRecords::required(const QString& name) const
{
    const auto entity = records.value(name);
    if (!entity)
        QTest::qFail(qPrintable(QStringLiteral("No record is named %1").arg(name)), __FILE__, __LINE__);
    return entity;
}
