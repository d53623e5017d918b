#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

namespace sarvik::db {
class Card;
class Relation;
} // namespace sarvik::db

namespace sarvik::backend {

class StoreEntityService;

// What the users' spreadsheet shows of a user's links, read from the store:
// the department as its path in the department tree (the names from the
// top down, joined by " / "), and the numbers of the current cards.
class UserSheetLinks
{
public:
    struct Link
    {
        int id = 0; // of the department or card
        std::shared_ptr<db::Relation> relation; // the stored record
    };
    struct StoredCard
    {
        std::shared_ptr<db::Card> card;
        std::optional<int> ownerId;
        std::shared_ptr<db::Relation> ownership;
    };

    static const QString PathSeparator;

    // Reads the current department tree.
    explicit UserSheetLinks(StoreEntityService& store);

    QString departmentPath(int departmentId) const;
    // The current departments with the path; several when names repeat.
    QList<int> departmentsAt(const QString& path) const;
    // The users' current department, by user id.
    QHash<int, Link> departmentsOf(const QList<int>& userIds) const;
    // The numbers of the users' current cards, smallest first, by user id.
    QHash<int, QStringList> cardNumbersOf(const QList<int>& userIds) const;
    // Every current card with its current owner, by number.
    QHash<quint64, StoredCard> cardsByNumber() const;

    // A card number as stored or typed: decimal digits of a number above 0
    // that 64 bits hold.
    static std::optional<quint64> cardNumber(const QString& text);

private:
    StoreEntityService& _store;
    QHash<int, QString> _paths;
    QHash<QString, QList<int>> _byPath;
};

} // namespace sarvik::backend
