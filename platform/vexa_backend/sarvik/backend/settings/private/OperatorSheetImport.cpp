/*
 * Checks an operators' spreadsheet against the store and turns it into the records to save. Both
 * check and apply run analyse, which reads the header, loads the operators and groups, reads the
 * rows and then tests the rows against each other and the store. Each step fills members the next
 * one needs, so their order matters: rows can be matched only once the columns are placed and the
 * store is loaded. Problems in the sheet are collected as findings rather than thrown, so one pass
 * reports them together. Only apply turns a critical finding into an exception, and only apply
 * stores what changes() builds.
 */
#include "sarvik/backend/settings/private/OperatorSheetImport.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/sheets/SheetCells.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/Administrator.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::ImportError;
using Codes = common::ImportExportErrorCodes;
using OperatorKind = OperatorSheetColumns::Kind;

namespace {
// Serialises imports, so that two of them never both take a free name or address.
const QString OperatorImportLock = QStringLiteral("operators:import");
// Translation context for group names, so that a sheet may name a group in its translated form.
const QString GroupsContext = QStringLiteral("OperatorGroups");

// The result is an index into OperatorSheetColumns::all(), not a position in the sheet, and is -1
// when nothing matches. The first column of the kind wins, which suits the kinds asked for here,
// Username and Group.
int columnOf(OperatorKind kind)
{
    const auto& all = OperatorSheetColumns::all();
    for (int c = 0; c < all.size(); ++c) {
        if (all[c].kind == kind)
            return c;
    }
    return -1;
}

// The group column is passed over because a group is stored as a relation record, not as a field
// of the operator.
int columnOf(const common::Field& field)
{
    const auto& all = OperatorSheetColumns::all();
    for (int c = 0; c < all.size(); ++c) {
        if (all[c].kind != OperatorKind::Group && all[c].field == field)
            return c;
    }
    return -1;
}

} // namespace

// The importer and the formats are kept as copies, but the store is kept by reference and must
// outlive this object.
OperatorSheetImport::OperatorSheetImport(StoreEntityService& store, const Importer& importer,
                                         const common::ExportFormats& formats)
    : _store(store), _importer(importer), _formats(formats)
{
}

// Takes no lock, so the store may change between this answer and a later apply. That is why apply
// analyses the content again instead of relying on an earlier check.
ImportError OperatorSheetImport::check(StoreEntityService& store, const Importer& importer,
                                       const common::ExportFormats& formats, const QByteArray& content)
{
    OperatorSheetImport import(store, importer, formats);
    import.analyse(content);
    return import.result();
}

void OperatorSheetImport::apply(StoreEntityService& store, const Importer& importer,
                                const common::ExportFormats& formats, const QByteArray& content)
{
    Transaction transaction(store.transactions());
    // The lock has to come before analyse reads the store. Otherwise two imports could both find
    // the same username or address free and both go on to store it.
    store.keepLockedInTransaction(OperatorImportLock);
    OperatorSheetImport import(store, importer, formats);
    import.analyse(content);
    // Each finding is wrapped in an ImportError of its own, so that hasCriticalError judges it
    // alone and its own reason can be thrown. Findings that are not critical, such as warnings,
    // let the import go on. The throw comes before anything is persisted.
    for (const Finding& finding : std::as_const(import._findings)) {
        if (ImportError{{finding.error}, 0, 0, QString()}.hasCriticalError())
            throw APIException(APIException::InvalidData, finding.reason);
    }
    store.persistDataSet(import.changes());
    transaction.commit();
}

// Row and column count from 1, and 0 means "no particular one". The reason starts with the cell's
// name only when both are given: row 3 with column 2 gets it, while row 1 with column 0 (a missing
// column) and 0 with 0 (the whole document) do not.
void OperatorSheetImport::note(Codes code, int row, int column, const QString& value, const QString& reason)
{
    const QString where =
        row > 0 && column > 0 ? XlsxDocument::cellName(row, column) + QStringLiteral(": ") : QString();
    _findings << Finding{{row, column, code, value}, where + reason};
}

// Here the column is an index into OperatorSheetColumns::all(), which the row translates into its
// place in the sheet. A column the sheet does not have becomes 0, so the finding then points at
// the row alone.
void OperatorSheetImport::noteAt(const Row& row, int column, const QString& value, const QString& reason)
{
    note(Codes::InvalidData, row.row, row.sheetColumns.value(column), value, reason);
}

void OperatorSheetImport::analyse(const QByteArray& content)
{
    XlsxDocument document;
    try {
        // The size is tested before the bytes are parsed, so a document that is too large is never
        // unpacked. Exactly 10485760 bytes still pass; one more is refused.
        if (content.size() > MaxBytes)
            throw APIException(APIException::InvalidData,
                               QStringLiteral("The document is larger than %1 MiB.").arg(MaxBytes / (1024 * 1024)));
        document = XlsxDocument::fromBytes(content);
    } catch (const APIException& refused) {
        qCWarning(lcVexaBackend).noquote() << "An operators' spreadsheet was refused:" << refused.getInfo();
        note(Codes::NoEndOfDocument, 0, 0, refused.getInfo(), refused.getInfo());
        // Without a header there are no column names to settle the language by, so the language
        // asked for decides. The early return leaves the rows empty, and both counts of the result
        // stay 0.
        _language = SheetCells::languageAsked(_formats.language);
        return;
    }
    // Needed before readRows, because readCell hands it to the parser along with each value.
    _date1904 = document.date1904;
    readHeader(document);
    loadStore();
    readRows(document);
    for (const Row& row : std::as_const(_rows))
        checkProtection(row);
    // This check and the two below compare rows with each other and with operators outside the
    // sheet, so they can run only when all rows have been read.
    checkAdministratorsRemain();
    checkUnique(db::Administrator::Email, Codes::DuplicatedEmailAddress, Qt::CaseInsensitive);
    checkUnique(db::Administrator::ExternalId, Codes::DuplicatedExternalId, Qt::CaseSensitive);
}

// Fills _placed with the columns to read and settles the language. Names are compared without
// regard to case or surrounding spaces, in each of the program's languages, so one header row may
// even mix languages.
void OperatorSheetImport::readHeader(const XlsxDocument& document)
{
    const auto& known = OperatorSheetColumns::all();
    const QStringList languages = UserSheetColumns::languages();
    QHash<QString, int> matches;
    QSet<int> seen;
    const auto header = document.sheets.first().rows.value(1);
    for (auto it = header.begin(); it != header.end(); ++it) {
        const QString name = SheetCells::shown(it.value().value).trimmed();
        if (name.isEmpty())
            continue;
        int found = -1;
        // The outer loop stops at the first column that matches, but the inner one still goes
        // through the remaining languages. A name spelt alike in two languages therefore counts
        // for both of them in matches.
        for (int k = 0; k < known.size() && found < 0; ++k) {
            for (const QString& language : languages) {
                if (QString::compare(OperatorSheetColumns::headerIn(known[k], language), name, Qt::CaseInsensitive)
                    == 0) {
                    found = k;
                    ++matches[language];
                }
            }
        }
        if (found < 0) {
            // An unknown column is not placed, so its cells are never read. The same goes for the
            // second appearance of a known column: the first one supplies the values.
            note(Codes::UnknownColumn, 1, it.key(), name, QStringLiteral("the column \"%1\" is not known").arg(name));
        } else if (seen.contains(found)) {
            note(known[found].kind == OperatorKind::Username ? Codes::MoreThenOneCreatorColumns
                                                             : Codes::DuplicatedColumn,
                 1, it.key(), name, QStringLiteral("the column \"%1\" appears twice").arg(name));
        } else {
            seen.insert(found);
            _placed << Placed{it.key(), found};
        }
    }
    _language = SheetCells::settleLanguage(matches, _formats.language, languages);
    if (!seen.contains(columnOf(OperatorKind::Username)) || !seen.contains(columnOf(OperatorKind::Group)))
        note(Codes::MandatoryColumnMissing, 1, 0, QString(),
             QStringLiteral("The first row names no username or no group column."));
}

// Operators are kept by their exact username, so "Anna" and "anna" are different operators,
// whereas group names are found without regard to case.
void OperatorSheetImport::loadStore()
{
    for (const auto& entity : _store.getAll(db::EntityType::Administrator, common::EntityQueryMethod::Current)) {
        const auto admin = std::static_pointer_cast<db::Administrator>(entity);
        _operators.insert(admin->getUsername(), admin);
    }
    _groups = OperatorProtection::read(_store);
    // By the stored name or its translation in any of the program's languages.
    for (const QString& language : UserSheetColumns::languages()) {
        const auto translators =
            common::Localizer::getTranslatorsForLanguage(common::Localizer::getLocaleForLanguageKey(language));
        for (auto it = _groups.groups.begin(); it != _groups.groups.end(); ++it) {
            const QString stored = it.value()->getName();
            _groupNames.insert(common::Localizer::tran(stored, GroupsContext, translators).toCaseFolded(), it.key());
        }
    }
    // The stored names go in last because insert replaces an earlier entry. If group 4 is
    // translated as "Guards" and group 7 is stored as "Guards", the text "Guards" means group 7.
    for (auto it = _groups.groups.begin(); it != _groups.groups.end(); ++it)
        _groupNames.insert(it.value()->getName().toCaseFolded(), it.key());
}

// Row 1 is the header, and blank rows are skipped without a finding. Every other row is kept in
// _rows even when some of its cells were refused, so that the later checks can still report on the
// rest of it.
void OperatorSheetImport::readRows(const XlsxDocument& document)
{
    const auto& rows = document.sheets.first().rows;
    QSet<QString> names;
    const int username = columnOf(OperatorKind::Username);
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        if (it.key() == 1 || SheetCells::isBlank(it.value()))
            continue;
        Row row;
        row.row = it.key();
        for (const Placed& placed : std::as_const(_placed)) {
            row.sheetColumns.insert(placed.column, placed.sheetColumn);
            const XlsxDocument::Cell cell = it.value().value(placed.sheetColumn);
            // A refused cell leaves no value in the row, so the later checks treat that column as
            // if the sheet did not change it.
            if (const auto problem = SheetCells::problemOf(cell))
                note(Codes::InvalidData, row.row, placed.sheetColumn, problem->value, problem->reason);
            else
                readCell(row, placed, cell.value);
        }
        // The operator is looked up only after all cells are read, because the username may stand
        // in any column. A row without a usable username keeps a null operator.
        if (row.values.contains(username)) {
            const QString name = row.values.value(username).toString();
            if (names.contains(name))
                note(Codes::DuplicatedItem, row.row, row.sheetColumns.value(username), name,
                     QStringLiteral("the username \"%1\" appears twice").arg(name));
            names.insert(name);
            row.admin = _operators.value(name);
        }
        // An empty group cell can be judged only now: readCell may meet it before the username,
        // when it is not yet known whether the operator exists.
        if (row.emptyGroup && !row.admin)
            noteAt(row, columnOf(OperatorKind::Group), QString(), QStringLiteral("a new operator needs a group"));
        _rows << row;
    }
}

// Puts one cell into the row or notes why it cannot. A cell that does not parse gives no value at
// all, which differs from an empty cell, and what an empty cell means depends on the kind: an
// error for the username, "keep the group" for the group, an empty text for a text column, and no
// change for the other kinds.
void OperatorSheetImport::readCell(Row& row, const Placed& placed, const QVariant& cell)
{
    const Column& column = OperatorSheetColumns::all()[placed.column];
    const auto value = UserSheetColumns::parse(OperatorSheetColumns::asUserColumn(column), cell, _formats, _date1904);
    if (!value) {
        note(Codes::InvalidData, row.row, placed.sheetColumn, SheetCells::shown(cell),
             QStringLiteral("\"%1\" is not a value of the column \"%2\"")
                 .arg(SheetCells::shown(cell), QString::fromLatin1(column.header)));
        return;
    }
    const QString text = value->toString().trimmed();
    if (column.kind == OperatorKind::Username) {
        if (text.isEmpty())
            note(Codes::InvalidData, row.row, placed.sheetColumn, QString(), QStringLiteral("the username is empty"));
        else
            row.values.insert(placed.column, text);
    } else if (column.kind == OperatorKind::Group) {
        if (text.isEmpty()) {
            row.emptyGroup = true; // the operator's group stays; a new one needs one
            return;
        }
        // The id is kept even when the importer may not give the group, so the later checks still
        // see where the row would put the operator.
        row.groupId = groupNamed(text);
        if (!row.groupId)
            note(Codes::InvalidData, row.row, placed.sheetColumn, text,
                 QStringLiteral("no operator group is named \"%1\"").arg(text));
        else if (!OperatorProtection::holdsNoMoreThan(_groups.privileges.value(*row.groupId), _importer.privileges))
            note(Codes::InvalidData, row.row, placed.sheetColumn, text,
                 QStringLiteral("the group \"%1\" holds more than the importer").arg(text));
    } else if (column.kind == OperatorKind::Text) {
        row.values.insert(placed.column, text);
    } else {
        row.values.insert(placed.column, *value); // invalid when empty: left as it is
    }
}

std::optional<int> OperatorSheetImport::groupNamed(const QString& name) const
{
    const auto found = _groupNames.constFind(name.toCaseFolded());
    return found == _groupNames.constEnd() ? std::nullopt : std::optional<int>(*found);
}

// Lets checkProtection pass over rows that only repeat what is stored. A new operator always
// counts as a change. An operator without a group is taken as being in group -1, so giving one a
// group counts too.
bool OperatorSheetImport::changesAnything(const Row& row) const
{
    if (!row.admin)
        return true;
    for (auto it = row.values.begin(); it != row.values.end(); ++it) {
        const Column& column = OperatorSheetColumns::all()[it.key()];
        if (it.value().isValid() && column.kind != OperatorKind::Group
            && row.admin->getFieldValue(column.field) != it.value())
            return true;
    }
    return row.groupId && *row.groupId != _groups.groupOf.value(row.admin->getId(), -1);
}

// The state after the import: the sheet's value if it gives one, else the stored one, else active,
// which matches what changes() sets for a new operator.
bool OperatorSheetImport::activeAfter(const Row& row) const
{
    const QVariant given = row.values.value(columnOf(db::Administrator::IsActive));
    if (given.isValid())
        return given.toBool();
    return row.admin ? row.admin->getIsActive() : true;
}

// The group after the import, or -1 if there is none. An empty or missing group cell leaves the
// stored group in force.
int OperatorSheetImport::groupAfter(const Row& row) const
{
    if (row.groupId)
        return *row.groupId;
    return row.admin ? _groups.groupOf.value(row.admin->getId(), -1) : -1;
}

void OperatorSheetImport::checkProtection(const Row& row)
{
    if (!row.admin || !changesAnything(row))
        return;
    const int username = columnOf(OperatorKind::Username);
    const int currentGroup = _groups.groupOf.value(row.admin->getId(), -1);
    // Looks at the group the operator is in now, so that the importer cannot change an operator
    // who holds more, whatever the sheet gives as the new group. One finding is enough for such a
    // row.
    if (!OperatorProtection::holdsNoMoreThan(_groups.privileges.value(currentGroup), _importer.privileges)) {
        noteAt(row, username, row.admin->getUsername(),
               QStringLiteral("the operator \"%1\" belongs to a group holding more than the importer")
                   .arg(row.admin->getUsername()));
        return;
    }
    const bool self = _importer.admin && row.admin->getId() == _importer.admin->getId();
    // Only the importer's own row and the main administrator's go further. Their other fields may
    // change: a new e-mail address passes, while "No" for an active one or a different group is
    // noted.
    if (!self && !OperatorProtection::isMainAdministrator(*row.admin))
        return;
    const QString who = self ? QStringLiteral("the importer") : QStringLiteral("the main administrator");
    if (row.admin->getIsActive() && !activeAfter(row))
        noteAt(row, columnOf(db::Administrator::IsActive), row.admin->getUsername(),
               QStringLiteral("%1 cannot be deactivated").arg(who));
    if (groupAfter(row) != currentGroup)
        noteAt(row, columnOf(OperatorKind::Group), row.admin->getUsername(),
               QStringLiteral("%1 cannot be moved to another group").arg(who));
}

// At least one active operator keeps every privilege.
void OperatorSheetImport::checkAdministratorsRemain()
{
    // Works out the state after the import as a whole: operators in the sheet count with their new
    // state, those outside it with their stored one, and new operators count as well. One admin
    // with everything may thus be deactivated if another row creates or activates a successor.
    const auto holdsAll = [this](int group) { return _groups.privileges.value(group).hasAllPrivileges_; };
    QHash<int, const Row*> byOperator;
    for (const Row& row : std::as_const(_rows)) {
        if (row.admin)
            byOperator.insert(row.admin->getId(), &row);
    }
    bool remains = false;
    for (const auto& admin : std::as_const(_operators)) {
        const Row* row = byOperator.value(admin->getId());
        remains = remains
            || (row ? activeAfter(*row) && holdsAll(groupAfter(*row))
                    : admin->getIsActive() && holdsAll(_groups.groupOf.value(admin->getId(), -1)));
    }
    for (const Row& row : std::as_const(_rows))
        remains = remains || (!row.admin && activeAfter(row) && holdsAll(groupAfter(row)));
    if (remains)
        return;
    // The findings go to the rows that take the privileges away. An active operator outside the
    // sheet who holds everything would already have ended the check above.
    for (const Row& row : std::as_const(_rows)) {
        if (row.admin && row.admin->getIsActive() && holdsAll(_groups.groupOf.value(row.admin->getId(), -1)))
            noteAt(row, columnOf(OperatorKind::Username), row.admin->getUsername(),
                   QStringLiteral("no active operator would hold every privilege"));
    }
}

void OperatorSheetImport::checkUnique(const common::Field& field, Codes code, Qt::CaseSensitivity sensitivity)
{
    const int column = columnOf(field);
    const auto placed =
        std::find_if(_placed.begin(), _placed.end(), [&](const Placed& p) { return p.column == column; });
    // A sheet without this column changes none of its values, so there is nothing to compare.
    if (placed == _placed.end())
        return;
    QHash<int, QString> stored;
    for (const auto& admin : std::as_const(_operators))
        stored.insert(admin->getId(), admin->getFieldValue(field).toString());
    QList<const Row*> given;
    QList<SheetCells::Holder> holders;
    for (const Row& row : std::as_const(_rows)) {
        if (!row.values.contains(column))
            continue;
        holders << SheetCells::Holder{int(given.size()), row.values.value(column).toString()};
        given << &row;
        // The stored value gives way to the one in the sheet, so operators may swap values. If A
        // has 10 and B has 20, and the sheet gives A 20 and B 10, only the new values are compared
        // and nothing clashes.
        if (row.admin)
            stored.remove(row.admin->getId());
    }
    for (const QString& value : std::as_const(stored))
        holders << SheetCells::Holder{-1, value};
    // holders and given grow in step, with the stored values added to holders afterwards. An entry
    // from the sheet therefore has the same index in both lists.
    for (const int entry : SheetCells::clashes(holders, sensitivity)) {
        const QString value = holders[entry].value;
        note(code, given[entry]->row, placed->sheetColumn, value,
             QStringLiteral("\"%1\" would belong to two operators").arg(value));
    }
}

// A row matched to an operator counts as an update even if it changes nothing, in which case
// changes() adds no record for it.
ImportError OperatorSheetImport::result() const
{
    ImportError result;
    for (const Finding& finding : _findings)
        result.errors_ << finding.error;
    for (const Row& row : _rows)
        ++(row.admin ? result.updateCount_ : result.createCount_);
    result.language_ = _language;
    return result;
}

// Writes the sheet's values into the operators loadStore read, so it must run after the checks,
// which compare the rows with those same objects.
std::shared_ptr<common::DataSet> OperatorSheetImport::changes() const
{
    auto set = std::make_shared<common::DataSet>();
    common::DataSet::EntitySet created, updated;
    QHash<int, common::RelationWithKeys> memberships;
    for (const auto& link :
         _store.getRelationRecords(db::RelationType::AdminGroupRelation, common::EntityQueryMethod::Current))
        memberships.insert(link.firstId, link);
    for (const Row& row : _rows) {
        auto admin = row.admin;
        if (!admin) {
            admin = std::static_pointer_cast<db::Administrator>(_store.create(db::EntityType::Administrator));
            // Set before the sheet's values are applied, so that a column of the sheet can
            // override both.
            admin->setIsActive(true);
            admin->setMustChangePassword(true);
        }
        for (auto it = row.values.begin(); it != row.values.end(); ++it) {
            const Column& column = OperatorSheetColumns::all()[it.key()];
            // Only differing values are set, so an operator whose row repeats the stored values
            // does not become dirty and is left out of the updates.
            if (it.value().isValid() && admin->getFieldValue(column.field) != it.value())
                column.set(*admin, it.value());
        }
        if (!row.admin)
            created << admin;
        else if (admin->hasDirtyFields())
            updated << admin;
        const auto current = memberships.constFind(admin->getId());
        const bool member = row.admin && current != memberships.constEnd();
        if (!row.groupId || (member && current->secondId == *row.groupId))
            continue;
        // A move is a deletion and a creation. For operator 12 going from group 3 to group 5, the
        // link to 3 is deleted and one to 5 created; staying in 3 touches neither.
        if (member)
            set->addRelations({*current}, common::DataSet::deletedTag);
        set->addRelations(
            {common::RelationWithKeys(std::make_shared<db::AdminGroupRelation>(), admin->getId(), *row.groupId)},
            common::DataSet::createdTag);
    }
    set->addEntities(created, common::DataSet::createdTag + db::Administrator::typeName);
    set->addEntities(updated, common::DataSet::updatedTag + db::Administrator::typeName);
    return set;
}

} // namespace sarvik::backend
