#pragma once

#include "sarvik/backend/settings/private/OperatorProtection.h"
#include "sarvik/backend/settings/private/OperatorSheetColumns.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/ImportError.h"
#include "sarvik/common/dto/PrivilegeSet.h"

#include <QByteArray>
#include <QHash>
#include <QList>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;
class XlsxDocument;

// Reads an operators' spreadsheet (as OperatorSheetExport writes it)
// against the store. Row 1 names the columns; every later row that holds
// anything is an operator, matched by its username to a current operator
// and updated, or created. Only the columns present change anything; a new
// operator is active and must change the password (it has none yet)
// unless the sheet says otherwise.
//
// Findings, by (row, column): a document that cannot be read or is larger
// than MaxBytes (not read at all), at the whole sheet; unknown columns (a
// warning); a second username column; any other column twice; no username
// or group column; a cell that is not a value of its column, a formula
// (TRUE() and FALSE() with their value aside, see SheetCells), an error,
// too long or holding a forbidden character; an empty username, or
// one twice; a group no group is named, or one the importer may not give;
// a change the importer may not make (an operator whose group holds more
// than the importer, deactivating or moving the main administrator or
// oneself, leaving no active operator holding everything); an e-mail
// address (ignoring case) or an external id two operators would have.
class OperatorSheetImport
{
public:
    static constexpr int MaxBytes = 10 * 1024 * 1024;

    struct Importer
    {
        std::shared_ptr<db::Administrator> admin;
        common::PrivilegeSet privileges;
    };

    // Stores nothing.
    static common::ImportError check(StoreEntityService& store, const Importer& importer,
                                     const common::ExportFormats& formats, const QByteArray& content);
    // Checks again and stores everything in one transaction; a critical
    // finding stores nothing and throws APIException(InvalidData) naming it.
    static void apply(StoreEntityService& store, const Importer& importer, const common::ExportFormats& formats,
                      const QByteArray& content);

private:
    using Column = OperatorSheetColumns::Column;
    struct Finding
    {
        common::ImportErrorErrors error;
        QString reason; // English, for the failure of apply
    };
    struct Placed
    {
        int sheetColumn;
        int column; // index into OperatorSheetColumns::all()
    };
    struct Row
    {
        int row = 0;
        std::shared_ptr<db::Administrator> admin; // null: a new operator
        QHash<int, QVariant> values; // by column index; a valid QVariant sets the field
        std::optional<int> groupId;
        bool emptyGroup = false;
        QHash<int, int> sheetColumns; // column index -> sheet column
    };

    OperatorSheetImport(StoreEntityService& store, const Importer& importer, const common::ExportFormats& formats);

    void analyse(const QByteArray& content);
    void note(common::ImportExportErrorCodes code, int row, int column, const QString& value, const QString& reason);
    void noteAt(const Row& row, int column, const QString& value, const QString& reason);
    void readHeader(const XlsxDocument& document);
    void loadStore();
    void readRows(const XlsxDocument& document);
    void readCell(Row& row, const Placed& placed, const QVariant& cell);
    std::optional<int> groupNamed(const QString& name) const;
    void checkProtection(const Row& row);
    void checkAdministratorsRemain();
    void checkUnique(const common::Field& field, common::ImportExportErrorCodes code, Qt::CaseSensitivity sensitivity);
    bool changesAnything(const Row& row) const;
    bool activeAfter(const Row& row) const;
    int groupAfter(const Row& row) const;
    common::ImportError result() const;
    std::shared_ptr<common::DataSet> changes() const;

    StoreEntityService& _store;
    Importer _importer;
    common::ExportFormats _formats;
    QList<Placed> _placed;
    QList<Finding> _findings;
    QList<Row> _rows;
    QString _language;
    bool _date1904 = false;
    QHash<QString, std::shared_ptr<db::Administrator>> _operators; // every current one, by username
    OperatorProtection::Groups _groups;
    QHash<QString, int> _groupNames; // case-folded -> group id
};

} // namespace sarvik::backend
