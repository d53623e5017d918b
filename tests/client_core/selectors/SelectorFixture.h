/*
 * Builds a small checkable entity tree and an adjustable row order for tests that pick entries
 * from a model. Tree registers its entities with a manager, inserts them parent first, and lets a
 * test check rows by entity and read the result back as names. Ordering lends out three callbacks
 * that sort rows, swap their ranks and count rebuilds, all working on its own members. Names are
 * the common currency, so expectations can be written as plain string lists.
 */
#pragma once

// The checkable tree the selector tests pick from:
//   Company
//     Cecil
//     Sales
//       Anna
//       Bela
//   Guests (aux row 7)

#include "ModelTestSupport.h"

#include "entitymanager/EntityManager.h"
#include "models/CheckableEntityModel.h"
#include "models/EntityModelItem.h"

#include <QHash>
#include <QStringList>

#include <memory>

namespace selectortest {

using sarvik::client::EntityManager;
using sarvik::client::core::CheckableEntityModel;
using sarvik::client::core::EntityModel;
using sarvik::client::core::EntityModelItem;

constexpr int GuestsId = 7;

// An auxiliary row is not backed by an entity, so its first text serves as the name; for the row
// added by Tree that is "Guests".
inline QString nameOf(const EntityModelItem* item)
{
    return item->isEntity() ? modeltest::nameOf(item->entity()) : item->auxName(0);
}

// The rows of a flat model by name, without the ancestry texts.
inline QStringList rowNames(const EntityModel& model)
{
    // Walks the top level only, since the indexes are made without a parent. Rows nested under
    // others would not be listed.
    QStringList names;
    for (int row = 0; row < model.rowCount(); ++row)
        names << nameOf(model.item(model.index(row, 0)));
    return names;
}

struct Tree
{
    explicit Tree(CheckableEntityModel::TreeSelectionStrategy strategy = CheckableEntityModel::Cascade)
    {
        model.setTreeSelectionStrategy(strategy);
        // A braced list in a range-for needs one element type, so departments and users are
        // registered in separate loops.
        for (const auto& entity : {company, sales})
            manager->add(int(sarvik::db::EntityType::Department), entity);
        for (const auto& entity : {anna, bela, cecil})
            manager->add(int(sarvik::db::EntityType::User), entity);
        // Parents go in before their children: at() looks the parent up in the model, so at(sales)
        // finds a row only after sales was added.
        model.addEntity(company);
        model.addEntity(sales, at(company));
        model.addEntity(cecil, at(company));
        model.addEntity(anna, at(sales));
        model.addEntity(bela, at(sales));
        model.addAuxItem({QStringLiteral("Guests")}, GuestsId);
    }

    // Looks the row up afresh on each call, because a QModelIndex should not be kept while rows
    // are being inserted.
    QModelIndex at(const std::shared_ptr<sarvik::db::Entity>& entity) const { return model.indexOfEntity(entity); }
    void check(const std::shared_ptr<sarvik::db::Entity>& entity, bool checked = true)
    {
        model.setChecked(at(entity), checked);
    }
    QStringList checkedNames() const
    {
        QStringList names;
        for (EntityModelItem* item : model.getCheckedItems(true))
            names << nameOf(item);
        // Sorted by name, so that expected lists do not depend on where the rows sit in the tree.
        names.sort();
        return names;
    }

    // Has to stay above the model, whose initialiser uses it: members are initialised in the order
    // of declaration.
    std::shared_ptr<EntityManager> manager = std::make_shared<EntityManager>();
    CheckableEntityModel model{manager};
    std::shared_ptr<sarvik::db::Department> company = modeltest::department(1, QStringLiteral("Company"));
    std::shared_ptr<sarvik::db::Department> sales = modeltest::department(2, QStringLiteral("Sales"));
    std::shared_ptr<sarvik::db::User> anna = modeltest::user(1, QStringLiteral("Anna"));
    std::shared_ptr<sarvik::db::User> bela = modeltest::user(2, QStringLiteral("Bela"));
    std::shared_ptr<sarvik::db::User> cecil = modeltest::user(3, QStringLiteral("Cecil"));
};

// The caller's order of the picked rows: a rank per name, exchanged by the
// change function and read by the sorter.
struct Ordering
{
    // A name's rank is its position: with Bela, Anna the ranks are 0 and 1.
    explicit Ordering(const QStringList& names)
    {
        for (int i = 0; i < names.size(); ++i)
            rank.insert(names.at(i), i);
    }

    // The callbacks capture this, so the Ordering must outlive whatever stores them and must stay
    // where it is.
    std::function<int(EntityModelItem*, EntityModelItem*)> sorter()
    {
        return [this](EntityModelItem* a, EntityModelItem* b) {
            // Negative puts a first. Names without a rank count as 100, which places them behind
            // the ranked ones of a shorter list and makes two of them equal.
            return rank.value(nameOf(a), 100) - rank.value(nameOf(b), 100);
        };
    }
    std::function<void(EntityModelItem*, EntityModelItem*)> change()
    {
        return [this](EntityModelItem* a, EntityModelItem* b) {
            exchanged << qMakePair(nameOf(a), nameOf(b));
            // Saved before it is overwritten. With Bela at 0 and Anna at 1, the exchange leaves
            // Bela at 1 and Anna at 0, and the next sort sees the new order.
            const int first = rank.value(nameOf(a), 100);
            rank.insert(nameOf(a), rank.value(nameOf(b), 100));
            rank.insert(nameOf(b), first);
        };
    }
    std::function<void()> rebuild()
    {
        return [this] { ++rebuilds; };
    }

    QHash<QString, int> rank;
    QList<QPair<QString, QString>> exchanged;
    int rebuilds = 0;
};

} // namespace selectortest
