#pragma once

#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/sheets/UserSheetLinks.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/ImportError.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMultiHash>
#include <QSet>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class User;
}

namespace sarvik::backend {

class StoreEntityService;
class XlsxDocument;

// Reads a users' spreadsheet (as UserSheetExport writes it) against the
// store. Row 1 names the columns; every later row that holds anything is a
// user: matched by the id column to a current user and updated, or created
// when the id is empty (or names no current user, which is reported so the
// operator may decline). Only the columns present change anything.
//
// Findings, by (row, column): a document that cannot be read (the reason in
// the value, at the whole sheet); unknown columns, among them the columns
// the operator may not see (a warning); a second id column; any other
// column twice; no first-name or last-name column; a cell that is not a
// value of its column, a formula (TRUE() and FALSE() with their value
// aside, see SheetCells), an error, longer than a cell holds or
// holding a control character or half a surrogate pair (by escape); an
// id twice; a department path that names no single department; a card
// number that is malformed, repeated, or held by a user the document leaves
// alone; an e-mail address (ignoring case) or an external id that two users
// would have afterwards.
class UserSheetImport
{
public:
    // Stores nothing.
    static common::ImportError check(StoreEntityService& store, const UserSheetColumns::Viewer& viewer,
                                     const common::ExportFormats& formats, const QByteArray& content);
    // Checks again and stores everything in one transaction; a critical
    // finding stores nothing and throws APIException(InvalidData) naming it.
    static void apply(const std::shared_ptr<StoreEntityService>& store, const UserSheetColumns::Viewer& viewer,
                      const common::ExportFormats& formats, const QByteArray& content);

private:
    struct Finding
    {
        common::ImportErrorErrors error;
        QString reason; // English, for the failure of apply
    };
    struct Placed
    {
        int sheetColumn;
        int column; // index into _known
    };
    struct Row
    {
        int row = 0;
        std::shared_ptr<db::User> user; // null: a new user
        std::optional<int> givenId; // a valid id in the id column

        QHash<int, QVariant> values; // by index into _known
        std::optional<std::optional<int>> department; // when the column is there
        std::optional<QList<quint64>> cards;
    };

    UserSheetImport(StoreEntityService& store, const UserSheetColumns::Viewer& viewer,
                    const common::ExportFormats& formats);

    void analyse(const QByteArray& content);
    void note(common::ImportExportErrorCodes code, int row, int column, const QString& value, const QString& reason);
    void readHeader(const XlsxDocument& document);
    QString settleLanguage(const QHash<QString, int>& matches) const;
    void loadStore();
    void readRows(const XlsxDocument& document);
    void readCell(Row& row, const Placed& placed, const QVariant& cell);
    void readId(Row& row, const Placed& placed, const QVariant& cell);
    void readDepartment(Row& row, const Placed& placed, const QString& path);
    void readCards(Row& row, const Placed& placed, const QString& numbers);
    void checkUnique(const common::Field& field, common::ImportExportErrorCodes code, Qt::CaseSensitivity sensitivity);
    void checkCardOwners();
    std::optional<int> sheetColumnOf(int column) const;
    common::ImportError result() const;
    std::shared_ptr<common::DataSet> changes() const;
    void linkDepartment(const Row& row, int userId, common::DataSet& set) const;
    void linkCards(const Row& row, int userId, common::DataSet& set) const;

    StoreEntityService& _store;
    common::ExportFormats _formats;
    QList<UserSheetColumns::Column> _known;
    QList<Placed> _placed;
    QList<Finding> _findings;
    QList<Row> _rows;
    QString _language;
    bool _date1904 = false;
    QHash<int, std::shared_ptr<db::User>> _users; // every current user, by id
    std::unique_ptr<UserSheetLinks> _links;
    QHash<int, UserSheetLinks::Link> _memberships; // of the matched users
    QHash<quint64, UserSheetLinks::StoredCard> _cards;
    QMultiHash<int, quint64> _cardsHeld; // numbers by owner
    QSet<int> _givenIds;
    QSet<quint64> _listedCards;
};

} // namespace sarvik::backend
