#pragma once

#include "porvane_client_core_export.h"

#include "models/AbstractEntityModel.h"

#include <QAbstractTableModel>
#include <QList>

#include <memory>

namespace sarvik::db {
class Card;
}

namespace sarvik::client {

class EntityManager;

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

enum class ValidityType { Valid = 0, Neutral = 1, Invalid = 2 };

// The cards collected one at a time for recycling, newest first; a card
// listed already, or one whose number formats as a listed one's, is refused. The entity manager's
// signals never change the rows: only the operations below do.
class PORVANE_CLIENT_CORE_EXPORT CardsToRecycleModel : public QAbstractTableModel, public AbstractEntityModel
{
    Q_OBJECT

public:
    class PORVANE_CLIENT_CORE_EXPORT Data
    {
    public:
        std::shared_ptr<db::Card> card;
        QString owner;
        QString number;
        QString function;
        int functionValue = 0;
    };

    CardsToRecycleModel(std::shared_ptr<EntityManager> manager, std::shared_ptr<core::ISettingsCache> settingsCache,
                        std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);
    CardsToRecycleModel(std::shared_ptr<common::IEntityService> service, QObject* parent = nullptr);
    ~CardsToRecycleModel() override;

    bool addCard(const std::shared_ptr<db::Card>& card);
    QList<std::shared_ptr<db::Card>> getCards() const;
    ValidityType getTypeValidation(const Data& row) const;
    void setCardOwner(const std::shared_ptr<db::Card>& card, const QString& owner);
    bool removeCardAtRow(int row);
    bool removeCardWithId(const QModelIndex& index);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = QModelIndex()) override;

    QModelIndex findEntity(int type, int id) const override;
    EntityPtr getEntity(const QModelIndex& index) const override;
    int getEntityType(const QModelIndex& index) const override;
    bool isContainsEntity(int type, int id) const override;

Q_SIGNALS:
    void newRowAdded(const QModelIndex& index, int cardId);

protected:
    void storeEntity(InnerStructure row) override;
    void updateEntity(int type, int id) override;
    void removeEntity(int type, int id) override;

private:
    QString formatted(const std::shared_ptr<db::Card>& card) const;
    // The number in the default display format, also where it is withheld;
    // never shown. Empty for an unknown number.
    QString comparable(const std::shared_ptr<db::Card>& card) const;
    bool isRow(const QModelIndex& index) const;

    QList<Data> rows;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAuthContext> authContext;
};

} // namespace sarvik::client
