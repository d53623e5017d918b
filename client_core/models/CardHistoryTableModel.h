#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/CardQuery.h"
#include "sarvik/db/EntityType.h"

#include <QAbstractTableModel>
#include <QList>
#include <QMap>
#include <QVariant>

#include <memory>

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// The card history dialog's table: the history records of one card (User
// column) or of one user's cards (Card column) merged into a timeline, one
// row per instant at which what is shown changed, newest first. Every row
// holds the whole state in force from then on; in a card's history the
// rows where the holder changed are bold, in a user's history the rows
// where the card was active.
class PORVANE_CLIENT_CORE_EXPORT CardHistoryTableModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    using Record = db::CardQuery::getProjectionForCardHistoryRow;

    // Keys of a row; 0 to 10 come from the records, ChangedFields has bit k
    // set when key k differs from the older row. CardStateValue keeps the
    // raw state beside its shown text.
    enum Field {
        IssuedOn = 0,
        AbolishedOn,
        CardId,
        CardNumber,
        CardState,
        CardKind,
        CardFunction,
        UserId,
        UserName,
        IssuerId,
        IssuerName,
        ChangedFields,
        CardStateValue,
    };

    // type: Card or User; anything else throws std::runtime_error.
    CardHistoryTableModel(db::EntityType type, int id, std::shared_ptr<core::ISettingsCache> settingsCache,
                          std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);
    ~CardHistoryTableModel() override;

    // Replaces the rows with the timeline of the records.
    void setData(const QList<Record>& records);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    using RowMap = QMap<int, QVariant>;

    QList<RowMap> timelineRows(const QList<Record>& records) const;
    int keyOf(int column) const;
    QVariant displayText(const RowMap& row, int key) const;
    bool isBold(const RowMap& row) const;

    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAuthContext> authContext;
    bool byUser = false;
    bool byCard = false;
    int id = 0;
    QList<RowMap> rows;
};

} // namespace sarvik::client
