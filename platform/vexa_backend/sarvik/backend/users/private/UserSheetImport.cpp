/*
 * Reads a spreadsheet of users, gathers everything wrong with it as findings, and turns it into
 * one set of changes to users, departments and cards. Checking and applying share the same
 * analysis: the header decides which columns count, the store is loaded as far as those columns
 * need it, the rows are parsed, and then rules that span several rows are tested. Each stage reads
 * members the earlier ones filled, so their order is fixed. Checking ends with counts and
 * findings; applying repeats the analysis inside its transaction, stops at a critical finding and
 * otherwise persists the changes.
 */
#include "sarvik/backend/users/private/UserSheetImport.h"
#include "sarvik/backend/users/private/CardListActions.h"
#include "sarvik/backend/records/DataSetScope.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/sheets/SheetCells.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QLoggingCategory>
#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::ImportError;
using common::Localizer;
using Codes = common::ImportExportErrorCodes;
using Column = UserSheetColumns::Column;
using Kind = UserSheetColumns::Kind;

namespace {
// Serialises imports, so that two of them never both take a free e-mail
// address or card.
const QString ImportLock = QStringLiteral("users:import");

QString shown(const QVariant& cell)
{
    return SheetCells::shown(cell);
}

} // namespace

// _known holds just the columns this viewer may see, so the header of any other column is reported
// as unknown and its cells are not read.
UserSheetImport::UserSheetImport(StoreEntityService& store, const UserSheetColumns::Viewer& viewer,
                                 const common::ExportFormats& formats)
    : _store(store), _formats(formats), _known(UserSheetColumns::visibleTo(viewer))
{
}

// Takes no lock and stores nothing. The store may change before a later apply, which therefore
// analyses the content anew instead of relying on this result.
ImportError UserSheetImport::check(StoreEntityService& store, const UserSheetColumns::Viewer& viewer,
                                   const common::ExportFormats& formats, const QByteArray& content)
{
    UserSheetImport import(store, viewer, formats);
    import.analyse(content);
    return import.result();
}

void UserSheetImport::apply(const std::shared_ptr<StoreEntityService>& storePtr, const UserSheetColumns::Viewer& viewer,
                            const common::ExportFormats& formats, const QByteArray& content)
{
    StoreEntityService& store = *storePtr;
    Transaction transaction(store.transactions());
    // Locked before analyse, because that is where the users and card owners are read which the
    // changes are checked against.
    store.keepLockedInTransaction(ImportLock);
    UserSheetImport import(store, viewer, formats);
    import.analyse(content);
    for (const Finding& finding : std::as_const(import._findings)) {
        // Each finding is wrapped in an ImportError of its own to ask whether it is critical. The
        // first critical one ends the import before anything is persisted; the others do not stop
        // it.
        if (ImportError{{finding.error}, 0, 0, QString()}.hasCriticalError())
            throw APIException(APIException::InvalidData, finding.reason);
    }
    const auto changes = import.changes();
    startNewMemberships(store, *changes);
    const auto ids = store.persistDataSet(changes);
    // An imported card is handed out as the user dialog's is: stored active unless it has a status.
    QList<int> given;
    const auto created = changes->getTaggedRelations().value(common::DataSet::createdTag);
    for (const auto& link : changes->getRelations().value(db::RelationType::CardUserRelation)) {
        // A link to a new card still carries the id the card had before it was stored, which ids
        // translates. A card that already existed has no entry there and keeps its id through the
        // default. Deleted links are passed over, since they hand out nothing.
        if (created.contains(link))
            given << ids.value(db::EntityType::Card).value(link.secondId, link.secondId);
    }
    CardListActions(storePtr).activateStateless(given);
    transaction.commit();
}

// The reason starts with the cell's name only when both row and column are given. Findings about
// the whole document pass 0 for both, and a missing column passes row 1 with column 0.
void UserSheetImport::note(Codes code, int row, int column, const QString& value, const QString& reason)
{
    const QString where =
        row > 0 && column > 0 ? XlsxDocument::cellName(row, column) + QStringLiteral(": ") : QString();
    _findings << Finding{{row, column, code, value}, where + reason};
}

void UserSheetImport::analyse(const QByteArray& content)
{
    XlsxDocument document;
    try {
        // A refused document ends as a single finding and not as an exception, so check can report
        // it like any other problem. With no rows read, both counts stay 0.
        document = XlsxDocument::fromBytes(content);
    } catch (const APIException& refused) {
        qCWarning(lcVexaBackend).noquote() << "A users' spreadsheet was refused:" << refused.getInfo();
        note(Codes::InvalidData, 0, 0, refused.getInfo(), refused.getInfo());
        // The language is taken as asked, so that the operator reads why the
        // document was refused rather than that its language is unknown.
        _language = SheetCells::languageAsked(_formats.language);
        return;
    }
    // Needed before readRows, which hands it to the parsing of cells.
    _date1904 = document.date1904;
    readHeader(document);
    loadStore();
    readRows(document);
    // These checks compare rows with each other and with the store, so they have to wait until
    // every row is read.
    checkUnique(db::User::Email, Codes::DuplicatedEmailAddress, Qt::CaseInsensitive);
    checkUnique(db::User::ExternalId, Codes::DuplicatedExternalId, Qt::CaseSensitive);
    checkCardOwners();
}

// Recognises headers in any of the program's languages; the document's
// language is the one that names the most of them.
void UserSheetImport::readHeader(const XlsxDocument& document)
{
    QHash<QString, int> matches;
    QSet<int> seen;
    const auto header = document.sheets.first().rows.value(1);
    for (auto it = header.begin(); it != header.end(); ++it) {
        const QString name = shown(it.value().value).trimmed();
        if (name.isEmpty())
            continue;
        int found = -1;
        for (int k = 0; k < _known.size(); ++k) {
            // All languages are tried even after a match, so a header spelled alike in two
            // languages counts for both. If one such header is followed by one that only the first
            // language has, the counts are 2 to 1 and the first language leads.
            for (const QString& language : UserSheetColumns::languages()) {
                if (QString::compare(UserSheetColumns::headerIn(_known[k], language), name, Qt::CaseInsensitive) == 0) {
                    found = k;
                    ++matches[language];
                }
            }
            if (found >= 0)
                break;
        }
        // An unknown or repeated column gets a finding but no place in _placed, so its cells are
        // ignored; of a repeated column the first one counts.
        if (found < 0) {
            note(Codes::UnknownColumn, 1, it.key(), name, QStringLiteral("the column \"%1\" is not known").arg(name));
        } else if (seen.contains(found)) {
            const bool id = _known[found].kind == Kind::Id;
            note(id ? Codes::MoreThenOneCreatorColumns : Codes::DuplicatedColumn, 1, it.key(), name,
                 QStringLiteral("the column \"%1\" appears twice").arg(name));
        } else {
            seen.insert(found);
            _placed << Placed{it.key(), found};
        }
    }
    _language = settleLanguage(matches);
    // Each missing name column gives its own finding. A column the viewer cannot see counts as
    // missing too, as _placed refers to _known.
    for (const auto& mandatory : {db::User::FirstName, db::User::LastName}) {
        const bool present = std::any_of(_placed.begin(), _placed.end(), [&](const Placed& placed) {
            return _known[placed.column].isField() && _known[placed.column].field == mandatory;
        });
        if (!present)
            note(Codes::MandatoryColumnMissing, 1, 0, QString(),
                 QStringLiteral("The first row names no first-name or last-name column."));
    }
}

QString UserSheetImport::settleLanguage(const QHash<QString, int>& matches) const
{
    return SheetCells::settleLanguage(matches, _formats.language, UserSheetColumns::languages());
}

// Indexes the current users by id, then loads memberships and cards only if the header has a
// column for them. Without that column the index stays empty, and the rows leave the matching part
// unset, so nothing is linked or removed.
void UserSheetImport::loadStore()
{
    for (const auto& user : _store.getAll(db::EntityType::User, common::EntityQueryMethod::Current))
        _users.insert(user->getId(), std::static_pointer_cast<db::User>(user));
    _links = std::make_unique<UserSheetLinks>(_store);
    const auto has = [this](Kind kind) {
        return std::any_of(_placed.begin(), _placed.end(),
                           [&](const Placed& p) { return _known[p.column].kind == kind; });
    };
    if (has(Kind::Department))
        _memberships = _links->departmentsOf(_users.keys());
    if (has(Kind::Cards))
        _cards = _links->cardsByNumber();
    // The reverse index, from owner to card numbers, lets linkCards find the cards a row no longer
    // lists.
    for (auto it = _cards.begin(); it != _cards.end(); ++it) {
        if (it->ownerId)
            _cardsHeld.insert(*it->ownerId, it.key());
    }
}

void UserSheetImport::readRows(const XlsxDocument& document)
{
    const auto& rows = document.sheets.first().rows;
    for (auto it = rows.begin(); it != rows.end(); ++it) {
        // Row 1 is the header. A blank row is skipped, since without an id it would otherwise
        // count as a new user.
        if (it.key() == 1 || SheetCells::isBlank(it.value()))
            continue;
        Row row;
        row.row = it.key();
        for (const Placed& placed : std::as_const(_placed)) {
            // A cell the sheet does not contain comes back default-constructed and takes the same
            // path as the others.
            const XlsxDocument::Cell cell = it.value().value(placed.sheetColumn);
            if (const auto problem = SheetCells::problemOf(cell))
                note(Codes::InvalidData, row.row, placed.sheetColumn, problem->value, problem->reason);
            else
                readCell(row, placed, cell.value);
        }
        // A row is kept even when some of its cells were refused, so the later checks and the
        // counts still see it.
        _rows << row;
    }
}

// Ids, departments and cards have readers of their own because they refer to other rows or to the
// store; the other kinds are parsed by their column. A refused cell leaves its part of the row
// unset.
void UserSheetImport::readCell(Row& row, const Placed& placed, const QVariant& cell)
{
    const Column& column = _known[placed.column];
    if (column.kind == Kind::Id) {
        readId(row, placed, cell);
        return;
    }
    if (column.kind == Kind::Department || column.kind == Kind::Cards) {
        // An empty cell counts as empty text and not as an error: it means no department, or no
        // cards.
        const auto text = cell.isValid() ? UserSheetColumns::textOf(cell) : std::optional<QString>(QString());
        if (!text)
            note(Codes::InvalidData, row.row, placed.sheetColumn, shown(cell),
                 QStringLiteral("\"%1\" is not a text").arg(shown(cell)));
        else if (column.kind == Kind::Department)
            readDepartment(row, placed, text->trimmed());
        else
            readCards(row, placed, *text);
        return;
    }
    const auto value = UserSheetColumns::parse(column, cell, _formats, _date1904);
    if (!value) {
        note(Codes::InvalidData, row.row, placed.sheetColumn, shown(cell),
             QStringLiteral("\"%1\" is not a value of the column \"%2\"")
                 .arg(shown(cell), QString::fromLatin1(column.header)));
        return;
    }
    // Keyed by the position in _known, not by the sheet's column, so that changes can find the
    // column's definition again.
    row.values.insert(placed.column, *value);
}

void UserSheetImport::readId(Row& row, const Placed& placed, const QVariant& cell)
{
    const auto value = UserSheetColumns::parse(_known[placed.column], cell, _formats, _date1904);
    if (!value) {
        note(Codes::InvalidData, row.row, placed.sheetColumn, shown(cell),
             QStringLiteral("\"%1\" is not an id").arg(shown(cell)));
        return;
    }
    if (!value->isValid())
        return; // a new user
    const int id = value->toInt();
    // _givenIds covers the whole document. The second row with an id gets the finding and is not
    // tied to the user, so one user is never changed by two rows.
    if (_givenIds.contains(id)) {
        note(Codes::DuplicatedItem, row.row, placed.sheetColumn, QString::number(id),
             QStringLiteral("the id %1 appears twice").arg(id));
        return;
    }
    _givenIds.insert(id);
    // Set even when no current user has the id, so that result can tell such a row from one for a
    // new user.
    row.givenId = id;
    row.user = _users.value(id);
    if (!row.user) {
        note(Codes::CreatorFoundNonexistantEntity, row.row, placed.sheetColumn, QString::number(id),
             QStringLiteral("no current user has the id %1").arg(id));
    }
}

void UserSheetImport::readDepartment(Row& row, const Placed& placed, const QString& path)
{
    if (path.isEmpty()) {
        // The department is an optional within an optional. The outer one unset means the sheet
        // says nothing usable and the membership stays; set with an empty inner one, as here,
        // means the user is to have no department.
        row.department = std::optional<int>();
        return;
    }
    // Only a path that leads to exactly one department is taken; none or several give a finding
    // and leave the department unset.
    const QList<int> found = _links->departmentsAt(path);
    if (found.size() == 1)
        row.department = std::optional<int>(found.first());
    else
        note(Codes::InvalidData, row.row, placed.sheetColumn, path,
             found.isEmpty() ? QStringLiteral("no department is at \"%1\"").arg(path)
                             : QStringLiteral("several departments are at \"%1\"").arg(path));
}

// Reads the cell as the complete list of the user's cards. One bad or repeated number discards the
// list, and the user's cards then stay as they are. An empty cell gives an empty but set list,
// which takes all cards away.
void UserSheetImport::readCards(Row& row, const Placed& placed, const QString& numbers)
{
    const QString separator = UserSheetColumns::cardSeparator(_formats).trimmed();
    QList<quint64> wanted;
    bool valid = true;
    for (const QString& part : numbers.split(separator)) {
        const QString given = part.trimmed();
        if (given.isEmpty())
            continue;
        const auto number = UserSheetLinks::cardNumber(given);
        // Repeats are looked for in this cell and in the cells accepted before it. From 100, 200,
        // 100 the third entry is refused, and with it the cell.
        const bool repeated = number && (wanted.contains(*number) || _listedCards.contains(*number));
        if (!number || repeated) {
            note(Codes::InvalidData, row.row, placed.sheetColumn, given,
                 number ? QStringLiteral("the card number %1 appears twice").arg(given)
                        : QStringLiteral("\"%1\" is not a card number").arg(given));
            valid = false;
        } else {
            wanted << *number;
        }
    }
    if (!valid)
        return;
    row.cards = wanted;
    // Entered only once the whole cell is accepted, so the numbers of a refused cell do not count
    // as repeats in later rows.
    for (const quint64 number : wanted)
        _listedCards.insert(number);
}

// What the field would hold once the document is stored, for every user
// the store or the document has; two users with one value are refused.
void UserSheetImport::checkUnique(const common::Field& field, Codes code, Qt::CaseSensitivity sensitivity)
{
    const auto column = std::find_if(_placed.begin(), _placed.end(), [&](const Placed& p) {
        return _known[p.column].isField() && _known[p.column].field == field;
    });
    if (column == _placed.end())
        return;
    QHash<int, QString> byUser;
    for (auto it = _users.begin(); it != _users.end(); ++it)
        byUser.insert(it.key(), it.value()->getFieldValue(field).toString());
    // Points into _rows, which must not grow while these pointers are in use.
    QList<const Row*> given;
    QList<SheetCells::Holder> holders;
    for (const Row& row : std::as_const(_rows)) {
        if (!row.values.contains(column->column))
            continue;
        const QString value = row.values.value(column->column).toString();
        holders << SheetCells::Holder{int(given.size()), value};
        given << &row;
        // The row's value takes the place of the stored one, so two users may swap values: if 5
        // holds A and 8 holds B and the sheet gives them B and A, both stored values drop out and
        // each value is held once.
        if (row.user)
            byUser.remove(row.user->getId());
    }
    // Stored values follow the rows' values, marked -1. The order matters: positions in holders
    // and given agree only for the rows at the front, and the loop below uses one index for both.
    for (const QString& value : std::as_const(byUser))
        holders << SheetCells::Holder{-1, value};
    for (const int entry : SheetCells::clashes(holders, sensitivity)) {
        const QString value = holders[entry].value;
        note(code, given[entry]->row, column->sheetColumn, value,
             QStringLiteral("\"%1\" would belong to two users").arg(value));
    }
}

// A card may move to another user only from a user whose cards the
// document also lists.
void UserSheetImport::checkCardOwners()
{
    // Only users whose card cell was accepted count as listed. If user 5 owns card 100 and the row
    // of user 8 lists it, the move passes when 5 has such a row and gets a finding when not. As a
    // number is accepted only once per document, the list of 5 cannot contain 100 as well, so
    // linkCards removes the old link.
    QSet<int> listed;
    for (const Row& row : std::as_const(_rows)) {
        if (row.cards && row.user)
            listed << row.user->getId();
    }
    // May be the end when the sheet has no card column; it is dereferenced only for a listed card,
    // and then the column exists.
    const auto column = std::find_if(_placed.begin(), _placed.end(),
                                     [this](const Placed& p) { return _known[p.column].kind == Kind::Cards; });
    for (const Row& row : std::as_const(_rows)) {
        for (const quint64 number : row.cards.value_or(QList<quint64>())) {
            const auto owner = _cards.value(number).ownerId;
            if (owner && (!row.user || *owner != row.user->getId()) && !listed.contains(*owner))
                note(Codes::InvalidData, row.row, column->sheetColumn, QString::number(number),
                     QStringLiteral("the card %1 belongs to another user").arg(number));
        }
    }
}

ImportError UserSheetImport::result() const
{
    ImportError result;
    for (const Finding& finding : _findings)
        result.errors_ << finding.error;
    for (const Row& row : _rows) {
        // Each row tied to a current user counts as an update, even if none of its values differ
        // from the stored ones.
        if (row.user)
            ++result.updateCount_;
        else if (!row.givenId)
            ++result.createCount_; // unknown ids are counted by their finding
    }
    result.language_ = _language;
    return result;
}

// Writes into the very user objects loadStore indexed, so afterwards these no longer show the
// stored values. Call it after analyse, whose uniqueness check reads them, and only when the
// findings allow the import.
std::shared_ptr<common::DataSet> UserSheetImport::changes() const
{
    auto set = std::make_shared<common::DataSet>();
    common::DataSet::EntitySet created, updated;
    for (const Row& row : _rows) {
        const auto user = row.user ? row.user : std::static_pointer_cast<db::User>(_store.create(db::EntityType::User));
        for (auto it = row.values.begin(); it != row.values.end(); ++it) {
            // An invalid value stands for an empty cell and leaves the field untouched.
            if (!_known[it.key()].isField() || !it.value().isValid())
                continue;
            const Column& column = _known[it.key()];
            // For a current user only a differing value is set, so a user the sheet repeats
            // unchanged gets no dirty fields from it and stays out of the updated entities.
            if (!row.user
                || !UserSheetColumns::sameValue(column, UserSheetColumns::storedValue(column, *user), it.value()))
                column.set(*user, it.value());
        }
        if (!row.user)
            created << user;
        else if (user->hasDirtyFields())
            updated << user;
        // Links are gathered even if no field of the user changed. A new user is named by the id
        // its object has before it is stored.
        linkDepartment(row, user->getId(), *set);
        linkCards(row, user->getId(), *set);
    }
    set->addEntities(created, common::DataSet::createdTag + db::User::typeName);
    set->addEntities(updated, common::DataSet::updatedTag + db::User::typeName);
    return set;
}

void UserSheetImport::linkDepartment(const Row& row, int userId, common::DataSet& set) const
{
    if (!row.department)
        return;
    // A new user has no membership, so its provisional id is not looked up.
    const auto current = row.user ? _memberships.constFind(userId) : _memberships.constEnd();
    const bool member = current != _memberships.constEnd();
    // An empty inner optional never equals an id, so a cleared department goes on to the removal
    // below. For a member of 3, a row with 3 changes nothing, one with 7 deletes the link to 3 and
    // creates one to 7, and an empty cell only deletes.
    if (member && *row.department == current->id)
        return;
    if (member)
        set.addRelations({common::RelationWithKeys(current->relation, userId, current->id)},
                         common::DataSet::deletedTag);
    if (*row.department)
        set.addRelations(
            {common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(), userId, **row.department)},
            common::DataSet::createdTag);
}

// Brings the user's cards in line with the row's list. If the user holds 100 and 200 and the row
// lists 200 and 300, the link to 100 is deleted, 200 is left alone and 300 is linked.
void UserSheetImport::linkCards(const Row& row, int userId, common::DataSet& set) const
{
    if (!row.cards)
        return;
    common::DataSet::EntitySet newCards;
    for (const quint64 held : row.user ? _cardsHeld.values(userId) : QList<quint64>()) {
        const auto& stored = _cards[held];
        if (!row.cards->contains(held))
            set.addRelations({common::RelationWithKeys(stored.ownership, userId, stored.card->getId())},
                             common::DataSet::deletedTag);
    }
    for (const quint64 number : *row.cards) {
        const auto stored = _cards.value(number);
        if (stored.card && row.user && stored.ownerId == userId)
            continue;
        // A card the store already has is reused, whether free or held by another user; the old
        // owner's link is deleted when that owner's own row is handled. Only an unknown number
        // creates a card.
        auto card = stored.card;
        if (!card) {
            card = std::static_pointer_cast<db::Card>(_store.create(db::EntityType::Card));
            card->setNumber(QString::number(number));
            newCards << card;
        }
        set.addRelations({common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), userId, card->getId())},
                         common::DataSet::createdTag);
    }
    set.addEntities(newCards, common::DataSet::createdTag + db::Card::typeName);
}

} // namespace sarvik::backend
