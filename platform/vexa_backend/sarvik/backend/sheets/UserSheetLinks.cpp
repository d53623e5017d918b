/*
 * Resolves the departments and cards linked to users. The constructor reads the department tree
 * once and builds lookups in both directions, path by id and ids by path, so later changes to the
 * tree show only in a new object. The links of users and cards are queried from the store on each
 * call, through a reference that must stay valid as long as this object is used.
 */
#include "sarvik/backend/sheets/UserSheetLinks.h"

#include "sarvik/backend/records/ProjectionLinks.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace sarvik::backend {

const QString UserSheetLinks::PathSeparator = QStringLiteral(" / ");

UserSheetLinks::UserSheetLinks(StoreEntityService& store) : _store(store)
{
    QHash<int, QString> names;
    for (const auto& department : store.getAll(db::EntityType::Department, common::EntityQueryMethod::Current))
        names.insert(department->getId(), std::static_pointer_cast<db::Department>(department)->getName());
    const auto parents = linkedTo(store, db::DepartmentParentRelation::ParentHandle, names.keys());
    for (auto it = names.begin(); it != names.end(); ++it) {
        QStringList path;
        QSet<int> visited; // a parent loop ends the walk
        // Climbs from the department to the top, putting each name in front: Lab under Research
        // under Company grows from "Lab" to "Company / Research / Lab". A parent that is not a
        // current department also ends the climb, so the path then starts below it.
        for (int id = it.key(); names.contains(id) && !visited.contains(id);) {
            visited.insert(id);
            path.prepend(names.value(id));
            const auto parent = parents.value(id);
            // Without a parent the id becomes 0, which ends the walk as long as no department has
            // that id.
            id = parent.isEmpty() ? 0 : parent.first().entity->getId();
        }
        const QString joined = path.join(PathSeparator);
        _paths.insert(it.key(), joined);
        // A name that contains the separator can also share a path: a top department "A / B" and a
        // B under A both give "A / B".
        _byPath[joined] << it.key();
    }
}

QString UserSheetLinks::departmentPath(int departmentId) const
{
    return _paths.value(departmentId);
}

QList<int> UserSheetLinks::departmentsAt(const QString& path) const
{
    return _byPath.value(path);
}

QHash<int, UserSheetLinks::Link> UserSheetLinks::departmentsOf(const QList<int>& userIds) const
{
    QHash<int, Link> departments;
    const auto links = linkedTo(_store, db::DepartmentUserRelation::DepartmentHandle, userIds);
    // The first link counts when a user has several. Users missing from links get no entry, so
    // callers test with contains first.
    for (auto it = links.begin(); it != links.end(); ++it)
        departments.insert(it.key(), Link{it.value().first().entity->getId(), it.value().first().relation});
    return departments;
}

QHash<int, QStringList> UserSheetLinks::cardNumbersOf(const QList<int>& userIds) const
{
    QHash<int, QStringList> numbers;
    const auto links = linkedTo(_store, db::CardUserRelation::CardsHandle, userIds);
    for (auto it = links.begin(); it != links.end(); ++it) {
        QList<quint64> values;
        for (const auto& link : it.value()) {
            if (const auto number = cardNumber(std::static_pointer_cast<db::Card>(link.entity)->getNumber()))
                values << *number;
        }
        // Sorted as numbers, since as texts "10" would come before "9". Writing them out again
        // also drops leading zeros: a stored "007" becomes "7".
        std::sort(values.begin(), values.end());
        for (const quint64 value : values)
            numbers[it.key()] << QString::number(value);
    }
    return numbers;
}

QHash<quint64, UserSheetLinks::StoredCard> UserSheetLinks::cardsByNumber() const
{
    const auto cards = _store.getAll(db::EntityType::Card, common::EntityQueryMethod::Current);
    QList<int> ids;
    for (const auto& card : cards)
        ids << card->getId();
    const auto owners = linkedTo(_store, db::CardUserRelation::UserHandle, ids);
    QHash<quint64, StoredCard> byNumber;
    for (const auto& entity : cards) {
        auto card = std::static_pointer_cast<db::Card>(entity);
        const auto number = cardNumber(card->getNumber());
        if (!number)
            continue;
        // A card without an owner keeps an empty ownerId and a null ownership; the two are set
        // together.
        StoredCard stored{card, std::nullopt, nullptr};
        const auto owner = owners.value(card->getId());
        if (!owner.isEmpty()) {
            stored.ownerId = owner.first().entity->getId();
            stored.ownership = owner.first().relation;
        }
        // The key is the numeric value, so "12" and "0012" share one entry and the card handled
        // later replaces the earlier one.
        byNumber.insert(*number, stored);
    }
    return byNumber;
}

std::optional<quint64> UserSheetLinks::cardNumber(const QString& text)
{
    // Keeps out leading signs and spaces, which toULongLong would accept. Twenty digits are the
    // length of the largest 64-bit value, 18446744073709551615; a larger number of that length
    // passes the pattern but leaves ok false below.
    static const QRegularExpression digits(QStringLiteral("^[0-9]{1,20}$"));
    if (!digits.match(text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const quint64 value = text.toULongLong(&ok);
    return ok && value > 0 ? std::optional<quint64>(value) : std::nullopt;
}

} // namespace sarvik::backend
