// The users' spreadsheet through the users service on the real store: an
// export imported back over a changed database, the findings for hostile
// documents (and that nothing is stored for them), the columns that need
// privileges, the document's language and the live session.
#include "BackendFixture.h"
#include "XlsxPackages.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IUsersAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardUserRelation.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentParentRelation.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryFile>
#include <QTranslator>
#include <QtTest>

#include <algorithm>
#include <cstdio>
#include <ctime>

using namespace sarvik;
using backend::XlsxDocument;
using common::CallerContext;
using common::ExportFormats;
using common::ImportError;
using Codes = common::ImportExportErrorCodes;
using db::EntityType;
using db::User;

namespace {

// The tests count on this number through remainders of the person index. With eight people,
// persons 0 and 5 have no department, 2 and 6 have one card, 0 and 4 have two, and the odd ones
// have none. The last person, 7, has no card but sits in "Head office / Sales", and is the one the
// round trip removes.
constexpr int People = 8;
// Counted in UTC so that the stored instants don't depend on the time zone of the machine running
// the tests.
const QDateTime Base(QDate(2026, 3, 1), QTime(8, 0), Qt::UTC);
// Person i belongs to entry i % 5, and the empty first entry means no department. "Sales" occurs
// under two parents, so a name alone can't identify it and the whole path has to be written and
// read back. "Plant / Sales" stands before "Plant", which is why storePeople sorts the paths
// before creating them.
const QStringList Departments{QString(), QStringLiteral("Head office"), QStringLiteral("Head office / Sales"),
                              QStringLiteral("Plant / Sales"), QStringLiteral("Plant")};
// Texts a spreadsheet program must not run and a reader must keep as they are.
const QStringList Hostile{QStringLiteral("=HYPERLINK(\"http://x\";\"%1\")"),
                          QStringLiteral("+36 30 %1"),
                          QStringLiteral("-%1"),
                          QStringLiteral("@cmd|' /C calc'!A%1"),
                          QStringLiteral("Zoë Ünal %1"),
                          QStringLiteral("O'Hara \"%1\""),
                          QStringLiteral("  padded %1 "),
                          QStringLiteral("two\nlines %1"),
                          QStringLiteral("_x0041_%1"),
                          QStringLiteral("<b>%1</b>")};
// The free-text fields that fill() can load with any text. E-mail and external id are left out
// because they have to differ between users, and fill() sets them itself. The order matters too:
// the first two entries decide which Hostile texts become a person's first and last name, and
// columnsFollowTheViewersPrivileges repeats exactly those for person 0.
const QList<void (User::*)(const QString&)> TextSetters{
    &User::setFirstName,          &User::setLastName,       &User::setDisplayName,
    &User::setJobTitle,           &User::setPhone,          &User::setPin,
    &User::setLanguage,           &User::setAddress,        &User::setTaxNumber,
    &User::setIdentityCardNumber, &User::setEmployeeNumber, &User::setProfessionCategoryNumber,
    &User::setQualification,      &User::setOffice,         &User::setRoom,
    &User::setNationality};

// Numbers are derived from the person, so tests can name a card without looking it up: person 4
// has 5004 as the first and 6004 as the second. The two free cards, 7000 and 7001, lie outside
// both ranges.
quint64 cardOf(int person, int which = 0)
{
    return quint64((which == 0 ? 5000 : 6000) + person);
}

// Covers owners with no card, one card and several: person 1 gets none, person 2 gets 5002, and
// person 4 gets 5004 and 6004.
QList<quint64> cardsOf(int person)
{
    QList<quint64> cards;
    if (person % 2 == 0)
        cards << cardOf(person);
    if (person % 4 == 0)
        cards << cardOf(person, 1);
    return cards;
}

// Sets the fields from the index alone, so the same i gives the same user on each call. The round
// trip calls it with i + 1 to give a person the neighbour's values.
void fill(User& user, int i)
{
    // Shifts the texts by one for each person. With 16 setters and 10 texts, each person carries
    // every text at least once, and a given field gets a different text from person to person. For
    // person 1 the first name is Hostile[1] with 1 put in, "+36 30 1", and the last name is "-1".
    for (int k = 0; k < TextSetters.size(); ++k)
        (user.*TextSetters[k])(Hostile[(i + k) % Hostile.size()].arg(i));
    // These patterns are repeated elsewhere as literals: substituted() builds {emailN} from the
    // first, and the tests on duplicates use "EXT-0", "EXT-1" and "EXT-3". Change them together.
    user.setEmail(QStringLiteral("user%1@example.com").arg(i));
    user.setExternalId(QStringLiteral("EXT-%1").arg(i));
    user.setUserId(1000 + i);
    // The few milliseconds make a loss of precision in the spreadsheet visible. Person 3 starts at
    // 11:00:00.021 UTC, and a round trip that kept whole seconds would fail the snapshot
    // comparison.
    user.setValidFrom(Base.addSecs(i * 3600).addMSecs(i * 7));
    // Persons 0, 3 and 6 have no end date, and persons 0 and 4 no birthday, so empty date cells
    // are covered beside filled ones. Person 7 is born on 1987-08-08.
    user.setValidTo(i % 3 == 0 ? QDateTime() : Base.addDays(30 + i));
    user.setBirthDay(i % 4 == 0 ? QDate() : QDate(1980 + i, 1 + i % 12, 1 + i));
    user.setIsActive(i % 2 == 0);
    user.setIsWatched(i % 3 == 0);
    user.setIsHandicapped(i % 5 == 0);
    user.setGender(db::UserGender(i % 3));
}

// What the message of a refused call says.
QString refusalOf(const std::function<void()>& call)
{
    // An empty result means the call went through, which is how escapesAreCheckedByCell tells an
    // accepted import from a refused one. Exceptions of other types aren't caught here and leave
    // the function.
    try {
        call();
    } catch (const common::APIException& error) {
        return error.getInfo();
    } catch (const common::AccessDeniedException& error) {
        return QString::fromUtf8(error.what());
    }
    return {};
}

// Findings as "code@row:column", in order.
QString findingsOf(const ImportError& result)
{
    // Gives the findings a form that fits in one comparison: code 101 at row 2, column 4 becomes
    // "101@2:4", and no findings give an empty string. Rows and columns count from 1. The expected
    // values use 0 where there is no place to point at, as in "101@0:0" for a document that can't
    // be read.
    QStringList found;
    for (const auto& error : result.errors_)
        found << QStringLiteral("%1@%2:%3").arg(int(error.code_)).arg(error.row_).arg(error.column_);
    return found.join(QLatin1Char(' '));
}

QString escapedXml(const QString& text)
{
    // Covers <, >, & and the double quote, which is enough for element content, where the callers
    // put the result.
    return text.toHtmlEscaped();
}

// A sheet of rows of cells: "n:<number>", "b:0|1", "f:<formula>" (a formula
// with a cached text), "F:<formula>" (one without a cached value),
// "B:<formula>|0|1" (one with a cached boolean), "N:<formula>|<number>" (one
// with a cached number), "e:<error>", "x:<length>" (that many letters), else
// a text.
QByteArray sheetRows(const QList<QStringList>& rows)
{
    // Builds the sheet's XML by hand instead of through the exporter, so that tests can write
    // cells an export wouldn't contain, such as a formula with no value or with one that
    // contradicts it.
    QString xml;
    for (int r = 0; r < rows.size(); ++r) {
        xml += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows[r].size(); ++c) {
            // An empty string writes no cell at all, but the cells after it keep their own
            // references, so the columns don't shift. Tests use this for a blank id, which stands
            // for a new person.
            const QString cell = rows[r][c];
            const QString ref = XlsxDocument::cellName(r + 1, c + 1);
            // The first two characters choose the kind of cell. "n:1.5" in the first column of the
            // second row becomes a number cell A2 holding 1.5, and "B:TRUE()|0" becomes a boolean
            // cell with the formula TRUE() and the value 0, split at the bar. A plain text that
            // happened to start with one of these marks would be taken for that kind.
            const QString kind = cell.left(2);
            const QString value = cell.mid(2);
            if (kind == QLatin1String("n:"))
                xml += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, value);
            else if (kind == QLatin1String("b:"))
                xml += QStringLiteral("<c r=\"%1\" t=\"b\"><v>%2</v></c>").arg(ref, value);
            else if (kind == QLatin1String("f:"))
                xml += QStringLiteral("<c r=\"%1\" t=\"str\"><f>%2</f><v>x</v></c>").arg(ref, escapedXml(value));
            else if (kind == QLatin1String("F:"))
                xml += QStringLiteral("<c r=\"%1\"><f>%2</f></c>").arg(ref, escapedXml(value));
            else if (kind == QLatin1String("B:") || kind == QLatin1String("N:"))
                xml += QStringLiteral("<c r=\"%1\"%2><f>%3</f><v>%4</v></c>")
                           .arg(ref, kind == QLatin1String("B:") ? QStringLiteral(" t=\"b\"") : QString(),
                                escapedXml(value.section(QLatin1Char('|'), 0, 0)), value.section(QLatin1Char('|'), 1));
            else if (kind == QLatin1String("e:"))
                xml += QStringLiteral("<c r=\"%1\" t=\"e\"><v>%2</v></c>").arg(ref, value);
            else if (kind == QLatin1String("x:"))
                xml += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t>%2</t></is></c>")
                           .arg(ref, QString(value.toInt(), QLatin1Char('w')));
            else if (!cell.isEmpty())
                xml += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
                           .arg(ref, escapedXml(cell));
        }
        xml += QStringLiteral("</row>");
    }
    return xlsxpackages::packageOf(xml.toUtf8());
}

// Every column of the users' sheet, in the order of an export.
const QStringList AllColumns{"Id",
                             "User ID",
                             "First name",
                             "Last name",
                             "Display name",
                             "E-mail",
                             "External id",
                             "Department",
                             "Job title",
                             "Phone",
                             "PIN",
                             "Card numbers",
                             "Valid from",
                             "Valid to",
                             "Active",
                             "Watched",
                             "Handicapped",
                             "Gender",
                             "Birthday",
                             "Language",
                             "Nationality",
                             "Address",
                             "Tax number",
                             "Identity card number",
                             "Employee number",
                             "Profession category number",
                             "Qualification",
                             "Office",
                             "Room"};

// A header and a row for each of people new people. In every column, it is
// the densest users' sheet the read limits and the archive's entry limit
// let through at the row limit (2.9 million cells, the texts as short
// numbers, each person's own, so that e-mail addresses and external ids
// differ); otherwise only the names.
QByteArray sheetOfPeople(int people, bool everyColumn)
{
    // Rows and cells carry no references here, so a cell's column follows from its place in the
    // row alone. That keeps the XML short at this size, but it means that each column needs an
    // element, even an empty one.
    QByteArray rows = "<row>";
    // The short form takes entries 2 and 3 of AllColumns, "First name" and "Last name".
    for (const QString& name : everyColumn ? AllColumns : QStringList(AllColumns.mid(2, 2)))
        rows += "<c t=\"inlineStr\"><is><t>" + name.toUtf8() + "</t></is></c>";
    rows += "</row>";
    // Sets aside the room in one step, because letting a text of tens of megabytes grow by itself
    // would copy it repeatedly.
    rows.reserve(people * (everyColumn ? 500 : 40));
    for (int i = 0; i < people; ++i) {
        const QByteArray n = "<c><v>" + QByteArray::number(i) + "</v></c>";
        const QByteArray none = "<c/>"; // no department, card or validity
        // The cells have to match AllColumns one for one: 29 names and 29 cells. In order they are
        // an empty id, six numbers, an empty department, three numbers, three empty cells for
        // cards and validity, three booleans, gender, birthday and ten more numbers. A column
        // added to AllColumns needs its cell at the same place here.
        if (everyColumn)
            rows += "<row>" + none + n + n + n + n + n + n + none + n + n + n + none + none + none
                + R"(<c t="b"><v>1</v></c><c t="b"><v>0</v></c><c t="b"><v>0</v></c><c><v>1</v></c><c><v>30000</v></c>)"
                + n + n + n + n + n + n + n + n + n + n + "</row>";
        else
            rows += "<row>" + n + n + "</row>";
    }
    return xlsxpackages::packageOf(rows);
}

// A header of first and last name, then a million people with the same two
// shared texts: it packs to some 160 KB.
QByteArray millionPeopleZip()
{
    // The cells hold indexes into the list of shared texts handed to packageOf: 0 and 1 are the
    // two headings, 2 and 3 are "Ann" and "Able".
    QByteArray rows = R"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c></row>)";
    const QByteArray person = R"(<row><c t="s"><v>2</v></c><c t="s"><v>3</v></c></row>)";
    // A person's row is 53 bytes, so the sheet unpacks to about 53 MB. Identical rows are what
    // lets it pack so small.
    rows.reserve(rows.size() + person.size() * 1000000);
    for (int i = 0; i < 1000000; ++i)
        rows += person;
    return xlsxpackages::packageOf(rows, {"First name", "Last name", "Ann", "Able"});
}

// The process's peak resident size in kB, 0 when the system does not tell.
qint64 peakResidentKb()
{
    // Linux keeps this high-water mark for the whole life of a process and doesn't lower it when
    // memory is freed. A meaningful figure for one operation therefore needs a process that does
    // little else.
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        // The line reads like "VmHWM:   123456 kB". Cutting the 6 characters of the label and
        // trimming leaves "123456 kB", and the first word is the number.
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return 0;
}

#if defined(__SANITIZE_ADDRESS__) // GCC's mark of an AddressSanitizer build
constexpr bool Sanitized = true;
#else
constexpr bool Sanitized = false;
#endif
// The check and the import of a sheet at the row limit in every column,
// with the backend, its database connection and the program's libraries
// around them (some 50 MB of that): about 460 MB. AddressSanitizer pads
// and shadows every allocation (about 1.1 GB, its quarantine off in the
// child), so its builds are held to a looser bound.
constexpr qint64 PeakBoundKb = (Sanitized ? 3 : 1) * 600 * 1024;
// A million rows in a small archive, refused once the row limit is passed:
// about 0.5 s of the process's CPU time, where reading them all takes some
// 3 s; generous, and still short of that.
constexpr qint64 RefusalBoundMs = (Sanitized ? 5 : 1) * 2000;

// The CPU time this process has used, in ms: other processes on a busy
// machine stretch a call's wall time, not the work it does.
qint64 processCpuMs()
{
    // The clock counts the time of all threads of the process, so work the backend does on other
    // threads here is included. The absolute value means little, and callers take the difference
    // of two readings. A reading of 1 s and 250,000,000 ns gives 1250.
    timespec used{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &used);
    return qint64(used.tv_sec) * 1000 + used.tv_nsec / 1000000;
}

// Shared by importAtTheRowLimit, which passes it, and main(), which looks for it before QtTest
// sees the arguments.
const char* const ChildArgument = "--import-sheet-at-the-limit";

// The child of importAtTheRowLimit, in a process of its own on a fresh
// database: checks and imports the sheet, then prints what it found, what
// the store holds and its peak resident size.
int importInChild(const QString& path)
{
    // initTestCase doesn't run in this process, so the types are registered and a backend is
    // started here.
    common::registerMetaTypes();
    BackendFixture fixture;
    const QString reason = fixture.start();
    QFile file(path);
    // start() returns the reason it failed, empty when the backend is up. The exit code tells the
    // stages apart: 2 when the backend or the file could not be opened, 1 when a call failed, 0
    // when everything ran. The parent accepts 0 alone.
    if (!reason.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "cannot start: %s\n", qPrintable(reason));
        return 2;
    }
    const QByteArray document = file.readAll();
    const auto users = fixture.runtime().get<common::IUsersAPIService>();
    ExportFormats formats;
    formats.language = QStringLiteral("en");
    try {
        // Check and import run one after the other on the same document, as a client would call
        // them, so the peak covers whichever needed more.
        const auto check = BackendFixture::result(users->canImportUsers(document, formats, fixture.operatorContext()));
        BackendFixture::run(users->importUsers(document, formats, fixture.operatorContext()));
        // Counts all current users, which equals the people in the sheet because the database
        // started out empty of them.
        const int stored = fixture.runtime().store()->getCount(EntityType::User, common::ConstantPredicate::All,
                                                               common::EntityQueryMethod::Current);
        // One "key=value" line for each result, which the parent splits at the first equals sign.
        // The peak is read last, once the check and the import are both behind it.
        std::printf("findings=%s\ncreated=%d\nstored=%d\npeak=%lld\n", qPrintable(findingsOf(check)),
                    check.createCount_, stored, peakResidentKb());
    } catch (const std::exception& error) {
        std::fprintf(stderr, "failed: %s\n", error.what());
        return 1;
    }
    return 0;
}

// Answers the Hungarian column names of a few columns, as a loaded translation would.
class HungarianNames : public QTranslator
{
public:
    // Returning a null string tells Qt that there is no translation, so the source text is used.
    // That happens for other contexts and for the columns missing from the table, so a "Hungarian"
    // export mixes translated and English headings.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        static const QMap<QString, QString> names{{QStringLiteral("First name"), QStringLiteral("Keresztnév")},
                                                  {QStringLiteral("Last name"), QStringLiteral("Vezetéknév")},
                                                  {QStringLiteral("Id"), QStringLiteral("Azonosító")},
                                                  {QStringLiteral("Users"), QStringLiteral("Felhasználók")}};
        return QLatin1String(context) == QLatin1String("UserSpreadsheet") ? names.value(QString::fromUtf8(source))
                                                                          : QString();
    }
    // A QTranslator that has loaded no file calls itself empty. This one answers from code and has
    // to say otherwise to count as holding translations.
    bool isEmpty() const override { return false; }
};

} // namespace

// QtTest runs the slots in the order of their declaration, and each slot ending in _data supplies
// the rows for the one it is named after. Most tests share one backend and the people stored at
// the start, so a test that changes those people has to restore them or leave later tests
// unaffected. The round trip and the import at the row limit use databases of their own.
class tst_BackendUserSpreadsheet : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportThenImportRestoresEveryField();
    void ownAndSwappedAddressesAreNoDuplicates();
    void hostileDocumentsAreRefusedAndStoreNothing_data();
    void hostileDocumentsAreRefusedAndStoreNothing();
    void columnsFollowTheViewersPrivileges_data();
    void columnsFollowTheViewersPrivileges();
    void documentLanguage_data();
    void documentLanguage();
    void callsNeedALiveSession_data();
    void callsNeedALiveSession();
    void escapesAreCheckedByCell_data();
    void escapesAreCheckedByCell();
    void booleansWrittenAsFormulasImport();
    void importAtTheRowLimit();
    void sheetsPastTheRowLimitAreRefused_data();
    void sheetsPastTheRowLimitAreRefused();

private:
    // What storePeople left in a store, under the ids the store gave out and not the provisional
    // ones used while building the data.
    struct Stored
    {
        // Indexed by person number: people[3] is the id of the user filled with fill(user, 3).
        QList<int> people;
        QMap<quint64, int> cards; // number -> id
        QMap<QString, int> departments; // path -> id
    };
    static Stored storePeople(backend::StoreEntityService& store);
    static QVariantMap snapshotOf(backend::StoreEntityService& store, int userId);
    QString fingerprint() const;
    QByteArray exported(const ExportFormats& formats, const CallerContext& context) const;
    QString substituted(QString cell) const;

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<common::IUsersAPIService> users;
    // Belongs to the shared fixture's database. The round trip keeps a separate Stored for its
    // own, because ids of one store mean nothing in another.
    Stored stored;
};

void tst_BackendUserSpreadsheet::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    users = fixture->runtime().get<common::IUsersAPIService>();
    // Stored once for all tests that share the fixture. exported() and substituted() rely on it.
    stored = storePeople(*fixture->runtime().store());
}

void tst_BackendUserSpreadsheet::cleanupTestCase()
{
    // Lets go of the service first, so that this pointer doesn't keep it alive after the backend
    // it came from is gone.
    users.reset();
    fixture.reset();
}

// Two "Sales" departments under different parents, people spread over
// them, owned cards and two free ones.
tst_BackendUserSpreadsheet::Stored tst_BackendUserSpreadsheet::storePeople(backend::StoreEntityService& store)
{
    // Everything goes into one data set and is stored in a single call. Until then the new
    // entities have provisional ids, and the relations refer to them by those.
    auto set = std::make_shared<common::DataSet>();
    const auto created = [&](EntityType type) {
        auto entity = store.create(type);
        set->addEntities({entity}, common::DataSet::createdTag);
        return entity;
    };
    // The order of the two ids follows the relation: department then parent, user then department,
    // user then card.
    const auto link = [&](std::shared_ptr<db::Relation> relation, int first, int second) {
        set->addRelations({common::RelationWithKeys(relation, first, second)}, common::DataSet::createdTag);
    };
    QMap<QString, int> departments;
    QStringList parentsFirst = Departments.mid(1);
    // Fewer slashes means nearer to the root, so a parent is created before its children. Without
    // the sort "Plant / Sales" would come before "Plant", and looking up its parent's id would
    // yield 0. The order among paths of equal depth doesn't matter, since none of them is
    // another's parent.
    std::sort(parentsFirst.begin(), parentsFirst.end(),
              [](const QString& a, const QString& b) { return a.count('/') < b.count('/'); });
    for (const QString& path : std::as_const(parentsFirst)) {
        auto department = std::static_pointer_cast<db::Department>(created(EntityType::Department));
        // For "Head office / Sales" the last section, "Sales", is the name and everything before
        // it, "Head office", is the parent's path. A top-level path has an empty parent and gets
        // no link.
        department->setName(path.section(QStringLiteral(" / "), -1));
        departments.insert(path, department->getId());
        const QString parent = path.section(QStringLiteral(" / "), 0, -2);
        if (!parent.isEmpty())
            link(std::make_shared<db::DepartmentParentRelation>(), department->getId(), departments.value(parent));
    }
    QList<std::shared_ptr<db::Entity>> people;
    QMap<quint64, std::shared_ptr<db::Entity>> cards;
    // The two cards without an owner. The round trip gives 7000 to person 2, and
    // columnsFollowTheViewersPrivileges has 7001 assigned by an import.
    for (const quint64 number : {quint64(7000), quint64(7001)}) {
        cards.insert(number, created(EntityType::Card));
        std::static_pointer_cast<db::Card>(cards[number])->setNumber(QString::number(number));
    }
    for (int i = 0; i < People; ++i) {
        auto user = std::static_pointer_cast<User>(created(EntityType::User));
        fill(*user, i);
        people << user;
        if (!Departments[i % 5].isEmpty())
            link(std::make_shared<db::DepartmentUserRelation>(), user->getId(), departments.value(Departments[i % 5]));
        for (const quint64 number : cardsOf(i)) {
            cards.insert(number, created(EntityType::Card));
            std::static_pointer_cast<db::Card>(cards[number])->setNumber(QString::number(number));
            link(std::make_shared<db::CardUserRelation>(), user->getId(), cards[number]->getId());
        }
    }
    // The result maps, for each type, a provisional id to the stored one. The lookups below fall
    // back to the id itself where the map has no entry.
    const auto ids = store.persistDataSet(set);
    Stored result;
    for (const auto& person : people)
        result.people << ids.value(EntityType::User).value(person->getId(), person->getId());
    for (auto it = cards.begin(); it != cards.end(); ++it)
        result.cards.insert(it.key(), ids.value(EntityType::Card).value(it.value()->getId(), it.value()->getId()));
    for (auto it = departments.begin(); it != departments.end(); ++it)
        result.departments.insert(it.key(), ids.value(EntityType::Department).value(it.value(), it.value()));
    return result;
}

// Every stored field of the user but its own history, with its department
// path and its card numbers, read from the store afresh.
QVariantMap tst_BackendUserSpreadsheet::snapshotOf(backend::StoreEntityService& store, int userId)
{
    const auto user = store.getById(EntityType::User, userId, common::EntityQueryMethod::Current);
    Q_ASSERT(user);
    QVariantMap fields;
    // Goes by the entity's own field list, so a field added to User is compared without a change
    // here.
    for (const auto& field : user->getFieldList()) {
        const QString name = field.getFieldName();
        if (!name.startsWith(QLatin1String("historic"))) {
            // Times are kept as milliseconds since the epoch. Two readings of the same instant
            // then compare equal whatever their time zone, and fingerprint(), which compares
            // texts, notices a difference of a few milliseconds that the default text of a
            // QDateTime would hide.
            const QVariant value = user->getFieldValue(field);
            fields.insert(name,
                          value.userType() == QMetaType::QDateTime ? QVariant(value.toDateTime().toMSecsSinceEpoch())
                                                                   : value);
        }
    }
    // Returns the linked entities of one owner as pairs: first is the entity at the other end,
    // second the relation itself.
    const auto current = [&store](db::HandleType handle, int owner) {
        return store
            .getRelationsOf(handle, {owner}, common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
            .value(owner);
    };
    QStringList path;
    auto department = current(db::DepartmentUserRelation::DepartmentHandle, userId);
    // Climbs from the user's department to the root and puts each name in front. Person 3 starts
    // at "Sales", goes on to "Plant" and ends with "Plant / Sales". A user without a department
    // gets an empty path.
    while (!department.isEmpty()) {
        path.prepend(std::static_pointer_cast<db::Department>(department.first().first)->getName());
        department = current(db::DepartmentParentRelation::ParentHandle, department.first().first->getId());
    }
    fields.insert(QStringLiteral("department path"), path.join(QStringLiteral(" / ")));
    QStringList cards;
    for (const auto& card : current(db::CardUserRelation::CardsHandle, userId))
        cards << std::static_pointer_cast<db::Card>(card.first)->getNumber();
    // The store's order of links isn't part of a user's state, so it must not decide a comparison.
    std::sort(cards.begin(), cards.end());
    fields.insert(QStringLiteral("cards"), cards);
    return fields;
}

// Every current user with its links, and every current card's owner.
QString tst_BackendUserSpreadsheet::fingerprint() const
{
    // Tests take this text before and after a call and compare the two to show that nothing was
    // stored. It reads every user anew each time, so it is best kept to databases with few people.
    auto& store = *fixture->runtime().store();
    QStringList lines;
    for (const int id :
         store.getIds(EntityType::User, common::ConstantPredicate::All, common::EntityQueryMethod::Current)) {
        const auto fields = snapshotOf(store, id);
        // The map is sorted by key, so a user's lines come in the same order each time. The card
        // list is joined by hand because QVariant::toString() gives nothing for a list of several
        // strings, and a changed card would go unnoticed.
        for (auto it = fields.begin(); it != fields.end(); ++it)
            lines << QStringLiteral("%1.%2=%3")
                         .arg(id)
                         .arg(it.key(),
                              it.value().userType() == QMetaType::QStringList ? it.value().toStringList().join(',')
                                                                              : it.value().toString());
    }
    // Cards with an owner already show up in the owner's list. The count adds the ones nobody
    // owns, so that a stray new card is noticed too.
    lines << QStringLiteral("cards=%1")
                 .arg(store.getCount(EntityType::Card, common::ConstantPredicate::All,
                                     common::EntityQueryMethod::Current));
    return lines.join(QLatin1Char('\n'));
}

QByteArray tst_BackendUserSpreadsheet::exported(const ExportFormats& formats, const CallerContext& context) const
{
    // Exports the shared people, whoever asks. A refusal comes out as an exception, which
    // callsNeedALiveSession catches through refusalOf.
    return BackendFixture::result(
               users->exportUsers(stored.people, formats, {"Porvane", "#5473B5", "Quessel"}, context))
        .data_;
}

// {idN}, {emailN}, {cardN}: the stored id, e-mail address and first card
// number of person N (only even ones have cards).
QString tst_BackendUserSpreadsheet::substituted(QString cell) const
{
    // The closing brace is part of what is replaced, so {id1} can't match the start of a longer
    // number. "{card0}; 7001" becomes "5000; 7001".
    for (int i = 0; i < People; ++i) {
        cell.replace(QStringLiteral("{id%1}").arg(i), QString::number(stored.people[i]));
        cell.replace(QStringLiteral("{email%1}").arg(i), QStringLiteral("user%1@example.com").arg(i));
        cell.replace(QStringLiteral("{card%1}").arg(i), QString::number(cardOf(i)));
    }
    return cell;
}

// Exported, then every field and link of the people changed, one of them
// removed and a card moved to another owner: importing the file restores
// every field, the removed person coming back as a new user.
void tst_BackendUserSpreadsheet::exportThenImportRestoresEveryField()
{
    // This test removes a user and moves cards for good, so it works on a backend of its own and
    // leaves the shared people alone.
    BackendFixture own;
    BACKEND_FIXTURE_START(own);
    auto& store = *own.runtime().store();
    const auto service = own.runtime().get<common::IUsersAPIService>();
    const Stored mine = storePeople(store);
    QMap<int, QVariantMap> before;
    for (const int id : mine.people)
        before.insert(id, snapshotOf(store, id));

    ExportFormats formats;
    formats.language = QStringLiteral("en");
    // Asks for an id that doesn't exist and for the first person twice. The export has to leave
    // out the unknown one and write the repeated one once, in the order asked, which gives 9 rows:
    // a header and 8 people.
    const QList<int> asked = QList<int>{999999} + mine.people + QList<int>{mine.people.first()};
    const auto file = BackendFixture::result(
        service->exportUsers(asked, formats, {"Porvane", "#5473B5", "Quessel"}, own.operatorContext()));
    const auto sheet = XlsxDocument::fromBytes(file.data_).sheets.value(0);
    QCOMPARE(sheet.rows.size(), People + 1);
    // Cells count from 1 and row 1 is the header, so person i stands in row i + 2.
    for (int i = 0; i < People; ++i)
        QCOMPARE(sheet.cell(i + 2, 1).value.toInt(), mine.people[i]);

    auto changes = std::make_shared<common::DataSet>();
    common::DataSet::EntitySet changed;
    // The last person is left out here because that user is deleted further down.
    for (int i = 0; i < People - 1; ++i) {
        const auto entity = store.getById(EntityType::User, mine.people[i], common::EntityQueryMethod::Current);
        auto user = std::static_pointer_cast<User>(entity);
        // Gives each person the neighbour's values. E-mail address and external id are then set
        // apart from that pattern, so that no two users share one while the changes are stored:
        // person 6 would otherwise take over the address of person 7.
        fill(*user, i + 1);
        user->setPin(QStringLiteral("9999"));
        user->setEmail(QStringLiteral("moved%1@example.com").arg(i));
        user->setExternalId(QStringLiteral("MOVED-%1").arg(i));
        changed << user;
        const auto department =
            store
                .getRelationsOf(db::DepartmentUserRelation::DepartmentHandle, {user->getId()},
                                common::RelationQueryMethod::Current, common::EntityQueryMethod::Current)
                .value(user->getId());
        // Turns each person's department link around. Persons 0 and 5, who had none, go to
        // "Plant", and the others lose theirs. The import thus has to remove links as well as
        // create them. Deleting needs the stored relation, not a new one with the same ends.
        if (department.isEmpty())
            changes->addRelations({common::RelationWithKeys(std::make_shared<db::DepartmentUserRelation>(),
                                                            user->getId(), mine.departments.value("Plant"))},
                                  common::DataSet::createdTag);
        else
            changes->addRelations(
                {common::RelationWithKeys(department.first().second, user->getId(), department.first().first->getId())},
                common::DataSet::deletedTag);
    }
    const auto cardsOfFirst =
        store
            .getRelationsOf(db::CardUserRelation::CardsHandle, {mine.people[0]}, common::RelationQueryMethod::Current,
                            common::EntityQueryMethod::Current)
            .value(mine.people[0]);
    // Person 0 owns 5000 and 6000. Only 5000 is taken away, so the import has to put back one card
    // and leave the other as it is.
    for (const auto& card : cardsOfFirst) {
        if (card.first->getId() == mine.cards.value(cardOf(0)))
            changes->addRelations({common::RelationWithKeys(card.second, mine.people[0], card.first->getId())},
                                  common::DataSet::deletedTag);
    }
    // Card 5000 goes to person 1, who had none, and the free card 7000 to person 2. To restore the
    // file's state the import has to take 5000 from its new owner and set 7000 free again.
    changes->addRelations(
        {common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), mine.people[1],
                                  mine.cards.value(cardOf(0))),
         common::RelationWithKeys(std::make_shared<db::CardUserRelation>(), mine.people[2], mine.cards.value(7000))},
        common::DataSet::createdTag);
    changes->addEntities(changed, common::DataSet::updatedTag + User::typeName);
    changes->addEntities({store.getById(EntityType::User, mine.people.last(), common::EntityQueryMethod::Current)},
                         common::DataSet::deletedTag + User::typeName);
    store.persistDataSet(changes);
    // Makes sure that the changes reached the store. If they hadn't, the comparisons after the
    // import would succeed without showing anything.
    QVERIFY(snapshotOf(store, mine.people.first()) != before.value(mine.people.first()));

    const auto check = BackendFixture::result(service->canImportUsers(file.data_, formats, own.operatorContext()));
    // The one finding is the warning about an unknown id, at the removed person's row: 8 people
    // after a header end in row 9. That person is not in the create count, although the import
    // does bring the user back, as the end of the test shows.
    QCOMPARE(findingsOf(check), QStringLiteral("103@%1:1").arg(People + 1));
    QVERIFY(!check.hasCriticalError());
    QCOMPARE(check.updateCount_, People - 1);
    QCOMPARE(check.createCount_, 0);
    QCOMPARE(check.language_, QStringLiteral("en"));
    BackendFixture::run(service->importUsers(file.data_, formats, own.operatorContext()));

    for (int i = 0; i < People - 1; ++i)
        QCOMPARE(snapshotOf(store, mine.people[i]), before.value(mine.people[i]));
    // Taking away all the ids known from before leaves the users the import created. There has to
    // be exactly one, under a new id.
    QList<int> now = store.getIds(EntityType::User, common::ConstantPredicate::All, common::EntityQueryMethod::Current);
    for (const int id : mine.people)
        now.removeAll(id);
    QCOMPARE(now.size(), 1);
    QVariantMap recreated = snapshotOf(store, now.first());
    QVariantMap removed = before.value(mine.people.last());
    // The two snapshots belong to different ids, so they can be equal only as long as the field
    // list doesn't include the id.
    QCOMPARE(recreated, removed);
}

// Uniqueness is judged on the users as the import leaves them: an export
// imported back finds no user's own e-mail address or external id a
// duplicate of itself, and two users swapping theirs clash with nobody.
void tst_BackendUserSpreadsheet::ownAndSwappedAddressesAreNoDuplicates()
{
    ExportFormats formats;
    formats.language = QStringLiteral("en");
    const CallerContext& context = fixture->operatorContext();
    // Person 0 and person 1 are changed below and later tests rely on their original values, so
    // the state is noted here and compared at the end.
    const QString before = fingerprint();
    const QByteArray file = exported(formats, context);
    QCOMPARE(findingsOf(BackendFixture::result(users->canImportUsers(file, formats, context))), QString());

    // Each row asks for the address the other user still has in the store. Checked one row at a
    // time against the store, both would clash; taken together they don't. The capitals in "USER1"
    // show that the address is stored as written.
    const QByteArray swapped = sheetRows({{"Id", "First name", "Last name", "E-mail", "External id"},
                                          {substituted("{id0}"), "Ann", "Able", "USER1@example.com", "EXT-1"},
                                          {substituted("{id1}"), "Bob", "Baker", "user0@example.com", "EXT-0"}});
    QCOMPARE(findingsOf(BackendFixture::result(users->canImportUsers(swapped, formats, context))), QString());
    BackendFixture::run(users->importUsers(swapped, formats, context));
    auto& store = *fixture->runtime().store();
    const auto user = [&store](int id) {
        return std::static_pointer_cast<User>(store.getById(EntityType::User, id, common::EntityQueryMethod::Current));
    };
    QCOMPARE(user(stored.people[0])->getEmail(), QStringLiteral("USER1@example.com"));
    QCOMPARE(user(stored.people[0])->getExternalId(), QStringLiteral("EXT-1"));
    QCOMPARE(user(stored.people[1])->getEmail(), QStringLiteral("user0@example.com"));
    QCOMPARE(user(stored.people[1])->getExternalId(), QStringLiteral("EXT-0"));

    // Swapped back by the export.
    QCOMPARE(findingsOf(BackendFixture::result(users->canImportUsers(file, formats, context))), QString());
    // Importing the first export again swaps everything back, names included, which also puts the
    // shared people in order for the tests that follow.
    BackendFixture::run(users->importUsers(file, formats, context));
    QCOMPARE(fingerprint(), before);
}

void tst_BackendUserSpreadsheet::hostileDocumentsAreRefusedAndStoreNothing_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("findings");
    QTest::addColumn<QString>("refusal"); // of the import; empty: only warnings

    using Rows = QList<QStringList>;
    // These three columns come first in nearly all the documents below, so an extra column is
    // number 4. That is why most findings end in ":4" and the messages name cell D2.
    const QStringList names{"Id", "First name", "Last name"};
    const auto sheet = [this, &names](const QStringList& extra, const Rows& rows) {
        Rows all{names + extra};
        for (const QStringList& row : rows) {
            QStringList cells;
            for (const QString& cell : row)
                cells << substituted(cell);
            all << cells;
        }
        return sheetRows(all);
    };
    // An empty id makes the row a new person. The names are valid, so that a finding comes from
    // the extra column or the id.
    const auto row = [](const QString& id, const QStringList& extra = {}) {
        return QStringList{id, QStringLiteral("Ann"), QStringLiteral("Able")} + extra;
    };

    // A warning: the column is ignored and the document may still be imported, so there is no
    // refusal text.
    QTest::newRow("unknown column warns") << sheet({"Shoe size"}, {row("{id0}", {"44"})}) << "116@1:4"
                                          << "";
    QTest::newRow("unknown id warns") << sheet({}, {row("999999")}) << "103@2:1"
                                      << "";
    // Headings are matched without regard to case, so "ID" is a second "Id" column.
    QTest::newRow("second id column") << sheet({"ID"}, {row("{id0}", {"{id1}"})}) << "104@1:4"
                                      << "appears twice";
    QTest::newRow("column twice") << sheet({"first NAME"}, {row("{id0}", {"Eve"})}) << "107@1:4"
                                  << "appears twice";
    // A missing column has no place of its own, so the finding points at the header row with
    // column 0.
    QTest::newRow("no last-name column") << sheetRows({{"Id", "First name"}, {substituted("{id0}"), "Ann"}})
                                         << "108@1:0"
                                         << "no first-name or last-name";
    QTest::newRow("id that is none") << sheet({}, {row("n:1.5")}) << "101@2:1"
                                     << "is not an id";
    // The second use is the one reported: the first stands in row 2, the finding in row 3.
    QTest::newRow("id twice") << sheet({}, {row("{id0}"), row("{id0}")}) << "106@3:1"
                              << "appears twice";
    QTest::newRow("date that is none") << sheet({"Valid from"}, {row("{id0}", {"soon"})}) << "101@2:4"
                                       << "not a value of the column \"Valid from\"";
    QTest::newRow("boolean that is none") << sheet({"Active"}, {row("{id0}", {"maybe"})}) << "101@2:4"
                                          << "not a value";
    QTest::newRow("boolean as a name") << sheet({}, {{"{id0}", "b:1", "Able"}}) << "101@2:2"
                                       << "not a value";
    QTest::newRow("fraction as a number") << sheet({"User ID"}, {row("{id0}", {"n:1.5"})}) << "101@2:4"
                                          << "not a value";
    QTest::newRow("unknown gender") << sheet({"Gender"}, {row("{id0}", {"robot"})}) << "101@2:4"
                                    << "not a value";
    // The parent exists and the child doesn't, so matching the beginning of the path isn't enough.
    QTest::newRow("department nowhere") << sheet({"Department"}, {row("{id0}", {"Plant / Nowhere"})}) << "101@2:4"
                                        << "no department is at";
    QTest::newRow("card number that is none") << sheet({"Card numbers"}, {row("{id0}", {"12a"})}) << "101@2:4"
                                              << "is not a card number";
    // Card 5002 belongs to person 2, who isn't in the document and so keeps it. Moving a card
    // between two users of the same document is a different case, which the round trip covers.
    QTest::newRow("card of a user left alone") << sheet({"Card numbers"}, {row("{id0}", {"{card2}"})}) << "101@2:4"
                                               << "belongs to another user";
    QTest::newRow("card twice") << sheet({"Card numbers"}, {row("{id0}", {"{card0}"}), row("", {"{card0}"})})
                                << "101@3:4"
                                << "appears twice";
    QTest::newRow("e-mail of another user") << sheet({"E-mail"}, {row("{id0}", {"{email1}"})}) << "110@2:4"
                                            << "would belong to two users";
    // Both rows are new people, so neither has the better claim and both are reported. In the
    // cases before and after this one the other user is outside the document, and a single row is
    // reported.
    QTest::newRow("e-mail twice, other case")
        << sheet({"E-mail"}, {row("", {"new@EXAMPLE.com"}), row("", {"New@example.com"})}) << "110@2:4 110@3:4"
        << "would belong to two users";
    QTest::newRow("external id twice") << sheet({"External id"}, {row("", {"EXT-3"})}) << "111@2:4"
                                       << "would belong to two users";
    QTest::newRow("formula without its value") << sheet({}, {{"{id0}", "F:=1+1", "Able"}}) << "101@2:2"
                                               << "formula";
    // Only a boolean's TRUE() and FALSE() count by their computed value.
    QTest::newRow("link with its computed text")
        << sheet({}, {{"{id0}", "f:HYPERLINK(\"http://x\";\"Ann\")", "Able"}}) << "101@2:2"
        << "B2: the cell holds a formula, not a value";
    QTest::newRow("sum with its computed number") << sheet({"User ID"}, {row("{id0}", {"N:1+1|2"})}) << "101@2:4"
                                                  << "D2: the cell holds a formula, not a value";
    QTest::newRow("boolean of another formula") << sheet({"Active"}, {row("{id0}", {"B:NOT(FALSE())|1"})}) << "101@2:4"
                                                << "D2: the cell holds a formula, not a value";
    // The formula and the value kept with it disagree, so neither can be taken as the cell's
    // content.
    QTest::newRow("TRUE() computed as false") << sheet({"Active"}, {row("{id0}", {"B:TRUE()|0"})}) << "101@2:4"
                                              << "D2: the cell holds a formula, not a value";
    QTest::newRow("error value") << sheet({}, {{"{id0}", "e:#N/A", "Able"}}) << "101@2:2"
                                 << "error";
    // 40,000 letters, past the 32,767 that a spreadsheet cell may hold.
    QTest::newRow("huge cell") << sheet({}, {{"{id0}", "x:40000", "Able"}}) << "101@2:2"
                               << "more than 32767";

    // A valid document that the rows below damage in one way each, so that the refusal can be put
    // down to that one change.
    const QByteArray good = sheet({}, {row("{id0}")});
    QTest::newRow("not a spreadsheet") << QByteArray("Id;First name;Last name\n1;Ann;Able\n") << "101@0:0"
                                       << "not a zip archive";
    QTest::newRow("missing sheet") << xlsxpackages::withoutPart(good, "xl/worksheets/sheet1.xml") << "101@0:0"
                                   << "lacks the part";
    // Adds a part whose name climbs out of the folder the archive would be unpacked to. The
    // document is refused even though the rest of it is valid.
    QTest::newRow("member escaping the folder") << xlsxpackages::zipOf(
        xlsxpackages::partsOf(good) << qMakePair(QStringLiteral("../../evil.sh"), QByteArray("x")))
                                                << "101@0:0"
                                                << "leaves the archive's folder";
    // The entity is declared in a document type, and the declaration alone is enough for the
    // refusal, before any text is expanded.
    QTest::newRow("entity declarations") << xlsxpackages::withPart(
        good, "xl/sharedStrings.xml",
        R"(<?xml version="1.0"?><!DOCTYPE s [<!ENTITY a "aaaa">]><sst><si><t>&a;</t></si></sst>)")
                                         << "101@0:0"
                                         << "document type";
}

// The check stores nothing and says what is wrong where; the import of a
// document with a critical finding is refused with that reason and stores
// nothing either.
void tst_BackendUserSpreadsheet::hostileDocumentsAreRefusedAndStoreNothing()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, findings);
    QFETCH(QString, refusal);
    ExportFormats formats;
    formats.language = common::Localizer::detectLanguage;
    const QString before = fingerprint();
    const auto check = BackendFixture::result(users->canImportUsers(document, formats, fixture->operatorContext()));
    QCOMPARE(findingsOf(check), findings);
    // A row without a refusal text has to be free of critical findings, and a row with one has to
    // have some.
    QCOMPARE(check.hasCriticalError(), !refusal.isEmpty());
    // Even a file that can't be read has to come back with a language, because there is no header
    // row to judge by. The marker notDetected is for documents that were read and had no known
    // column.
    QVERIFY(check.language_ != ImportError::notDetected);
    QCOMPARE(fingerprint(), before);
    // Rows with mere warnings stop here. Their import would go through and change the shared
    // people.
    if (refusal.isEmpty())
        return;
    const QString refused =
        refusalOf([&] { BackendFixture::run(users->importUsers(document, formats, fixture->operatorContext())); });
    QVERIFY2(refused.contains(refusal), qPrintable(refused));
    QCOMPARE(fingerprint(), before);
}

void tst_BackendUserSpreadsheet::columnsFollowTheViewersPrivileges_data()
{
    QTest::addColumn<bool>("cardNumbers");
    QTest::addColumn<bool>("pin");
    // In this order: the free card, once taken, stays with the person.
    QTest::newRow("neither") << false << false;
    QTest::newRow("PIN") << false << true;
    QTest::newRow("card numbers") << true << false;
    QTest::newRow("both") << true << true;
}

// The PIN and card-number columns are written only for operators who may
// see them; from others they are unknown columns and change nothing.
void tst_BackendUserSpreadsheet::columnsFollowTheViewersPrivileges()
{
    QFETCH(bool, cardNumbers);
    QFETCH(bool, pin);
    // A privilege the operator lacks is left out of the map altogether.
    QMap<QString, int> levels;
    if (cardNumbers)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey(), 1);
    if (pin)
        levels.insert(common::Privilege::to(common::SpecialPrivilege::ViewUserPin).getKey(), 1);
    // The name carries both flags, as in "clerk 01", so each row of the test adds an operator of
    // its own to the shared database.
    const QString name = QStringLiteral("clerk %1%2").arg(cardNumbers).arg(pin);
    fixture->addOperator(name, QStringLiteral("Clerk-Secret-1"), levels);
    const auto clerk = BackendFixture::contextOf(fixture->logIn(name, QStringLiteral("Clerk-Secret-1")));

    QStringList headers;
    // Row 1 is the header, as rows are looked up by their number in the sheet.
    for (const auto& cell : XlsxDocument::fromBytes(exported({}, clerk)).sheets.value(0).rows.value(1))
        headers << cell.value.toString();
    QCOMPARE(headers.contains(QStringLiteral("PIN")), pin);
    QCOMPARE(headers.contains(QStringLiteral("Card numbers")), cardNumbers);
    // A column that needs no privilege. It shows that the headers were read at all, since an empty
    // list would satisfy both checks above in the row "neither".
    QVERIFY(headers.contains(QStringLiteral("E-mail")));

    auto& store = *fixture->runtime().store();
    const auto pinOf = [&store, this] {
        return std::static_pointer_cast<User>(
                   store.getById(EntityType::User, stored.people[0], common::EntityQueryMethod::Current))
            ->getPin();
    };
    // Differs for each row of the test, from "4200" to "4211", so a PIN left by an earlier row
    // can't pass for this one's.
    const QString newPin = QStringLiteral("42%1%2").arg(cardNumbers).arg(pin);
    const QString oldPin = pinOf();
    // The names are the ones person 0 already has, so the PIN and the cards are what this import
    // can change. Card 7001 is the free one.
    const QByteArray document = sheetRows({{"Id", "First name", "Last name", "PIN", "Card numbers"},
                                           {QString::number(stored.people[0]), Hostile[0].arg(0), Hostile[1].arg(0),
                                            newPin, substituted("{card0}; 7001")}});
    const auto check = BackendFixture::result(users->canImportUsers(document, {}, clerk));
    // Without the privilege the PIN in column 4 and the card numbers in column 5 are reported just
    // like a column nobody knows. They are warnings, so the import below runs in all four cases.
    QStringList expected;
    if (!pin)
        expected << QStringLiteral("116@1:4");
    if (!cardNumbers)
        expected << QStringLiteral("116@1:5");
    QCOMPARE(findingsOf(check), expected.join(QLatin1Char(' ')));
    BackendFixture::run(users->importUsers(document, {}, clerk));
    QCOMPARE(pinOf(), pin ? newPin : oldPin);
    QCOMPARE(snapshotOf(store, stored.people[0]).value(QStringLiteral("cards")).toStringList().contains("7001"),
             cardNumbers);
}

void tst_BackendUserSpreadsheet::documentLanguage_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<QString>("found");
    // The language is judged by the header row, so these documents need no people.
    const QByteArray english = sheetRows({{"Id", "First name", "Last name"}});
    const QByteArray hungarian = sheetRows({{"Azonosító", "Keresztnév", "Vezetéknév"}});
    const QString detect = common::Localizer::detectLanguage;
    QTest::newRow("English found") << english << detect << "en";
    QTest::newRow("Hungarian found") << hungarian << detect << "hu";
    QTest::newRow("Hungarian as asked") << hungarian << "hu"
                                        << "hu";
    QTest::newRow("Hungarian, English asked") << hungarian << "en" << ImportError::doesNotMatch;
    QTest::newRow("English, Hungarian asked") << english << "hu" << ImportError::doesNotMatch;
    // Passing the marker from an earlier answer back as the language means going on regardless.
    // The document's own language is then found, as with detection.
    QTest::newRow("going on after a mismatch") << english << ImportError::doesNotMatch << "en";
    QTest::newRow("no known column") << sheetRows({{"Vorname", "Nachname"}}) << detect << ImportError::notDetected;
    // Without a readable header the language asked for is returned as it is, and "en" when none
    // was asked for.
    QTest::newRow("unreadable file, language asked") << QByteArray("junk") << "hu"
                                                     << "hu";
    QTest::newRow("unreadable file, detecting") << QByteArray("junk") << detect << "en";
}

// With Hungarian column names loaded: the language whose names the header
// row uses, or one of the two markers. An export in Hungarian is found to
// be Hungarian.
void tst_BackendUserSpreadsheet::documentLanguage()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, asked);
    QFETCH(QString, found);
    const QLocale hungarian(QLocale::Hungarian);
    common::Localizer::registerTranslators(hungarian, {std::make_shared<HungarianNames>()});
    // A failing QCOMPARE returns from the test at once, so the translations are removed by a
    // guard. Otherwise the Hungarian names would still be registered in later tests.
    const auto cleanup = qScopeGuard([&hungarian] { common::Localizer::clearTranslators(hungarian); });
    ExportFormats formats;
    formats.language = asked;
    QCOMPARE(BackendFixture::result(users->canImportUsers(document, formats, fixture->operatorContext())).language_,
             found);

    // The rest runs for each row alike: it exports the shared people in Hungarian and lets the
    // check find the language by itself. The names that HungarianNames lacks don't stand in the
    // way.
    formats.language = QStringLiteral("hu");
    const QByteArray inHungarian = exported(formats, fixture->operatorContext());
    const auto written = XlsxDocument::fromBytes(inHungarian);
    QCOMPARE(written.sheets.value(0).name, QStringLiteral("Felhasználók"));
    QCOMPARE(written.sheets.value(0).cell(1, 3).value.toString(), QStringLiteral("Keresztnév"));
    formats.language = common::Localizer::detectLanguage;
    const auto check = BackendFixture::result(users->canImportUsers(inHungarian, formats, fixture->operatorContext()));
    QCOMPARE(check.language_, QStringLiteral("hu"));
    // All eight rows are recognised as existing users, so the translated "Azonosító" was read as
    // the id column.
    QCOMPARE(check.updateCount_, People);
}

void tst_BackendUserSpreadsheet::callsNeedALiveSession_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("export") << "export";
    QTest::newRow("check") << "check";
    QTest::newRow("import") << "import";
}

void tst_BackendUserSpreadsheet::callsNeedALiveSession()
{
    QFETCH(QString, call);
    // Has the name of a real operator and claims to be authenticated, but its token belongs to no
    // session. The calls have to go by the session and not by what the context says of itself.
    CallerContext stranger;
    stranger.token = QStringLiteral("not a session");
    stranger.userName = BackendFixture::OperatorName;
    stranger.authenticated = 1;
    // The id is empty, so an import let through would create a user and change the fingerprint.
    const QByteArray document = sheetRows({{"Id", "First name", "Last name"}, {"", "Mallory", "Intruder"}});
    const QString before = fingerprint();
    const QString refused = refusalOf([&] {
        if (call == QLatin1String("export"))
            exported({}, stranger);
        else if (call == QLatin1String("check"))
            BackendFixture::result(users->canImportUsers(document, {}, stranger));
        else
            BackendFixture::run(users->importUsers(document, {}, stranger));
    });
    QVERIFY2(refused.contains(QLatin1String("Authentication required")), qPrintable(refused));
    QCOMPARE(fingerprint(), before);
}

void tst_BackendUserSpreadsheet::escapesAreCheckedByCell_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("findings");
    QTest::addColumn<QString>("stored"); // the first name; empty when refused
    // The last name is the row's name, to find what was stored.
    const auto row = [](const char* name, const QString& cell, const QString& findings, const QString& stored) {
        QTest::newRow(name) << sheetRows({{"Id", "First name", "Last name"}, {"", cell, name}}) << findings << stored;
    };
    // An escape may stand for a character that needs none: 0041 is "A", which gives "Ann".
    row("ordinary character", "_x0041_nn", "", "Ann");
    row("tab, line feed, carriage return", "a_x0009_b_x000A_c_x000D_d", "", "a\tb\nc\rd");
    // The two halves are escaped separately and count only together: D83D and DE00 make the one
    // character U+1F600.
    row("surrogate pair", "Zo_xD83D__xDE00_", "", QStringLiteral("Zo\U0001F600"));
    // 005F is the underscore itself. Decoding it leaves the text "_x0000_", which must not be
    // decoded a second time, as that would turn it into a null character.
    row("escaped underscore", "_x005F_x0000_", "", "_x0000_");
    row("null", "An_x0000_n", "101@2:2", "");
    row("bell", "_x0007_Ann", "101@2:2", "");
    row("lone high surrogate", "Ann_xD800_", "101@2:2", "");
    row("lone low surrogate", "_xDC00_Ann", "101@2:2", "");
    row("pair the wrong way round", "_xDE00__xD83D_", "101@2:2", "");
    // The same finding when the text comes from the list of shared texts and not from the cell
    // itself. Cell B2 refers to entry 3, "_x0000_".
    QTest::newRow("null in a shared text")
        << xlsxpackages::packageOf(R"(<row><c t="s"><v>0</v></c><c t="s"><v>1</v></c><c t="s"><v>2</v></c></row>)"
                                   R"(<row><c r="B2" t="s"><v>3</v></c><c r="C2" t="s"><v>4</v></c></row>)",
                                   {"Id", "First name", "Last name", "_x0000_", "null in a shared text"})
        << "101@2:2"
        << "";
}

// Cell texts carry "_xHHHH_" escapes for what XML cannot hold; one that
// stands for a control character or half a surrogate pair is a finding at
// its cell, and the import is refused naming the cell.
void tst_BackendUserSpreadsheet::escapesAreCheckedByCell()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, findings);
    // The expected first name. Inside this function it hides the member of the same name.
    QFETCH(QString, stored);
    const QString before = fingerprint();
    const auto check = BackendFixture::result(users->canImportUsers(document, {}, fixture->operatorContext()));
    QCOMPARE(findingsOf(check), findings);
    QCOMPARE(check.hasCriticalError(), stored.isEmpty());
    // The import is tried in both cases, and an accepted one adds a user who stays in the shared
    // database.
    const QString refused =
        refusalOf([&] { BackendFixture::run(users->importUsers(document, {}, fixture->operatorContext())); });
    if (stored.isEmpty()) {
        QVERIFY2(refused.startsWith(QLatin1String("B2: ")), qPrintable(refused));
        // The refusal has to repeat the reason the check gave, so that both calls say the same
        // about a document.
        QVERIFY2(refused.contains(check.errors_.value(0).InvalidValue_), qPrintable(refused));
        QCOMPARE(fingerprint(), before);
        return;
    }
    QVERIFY2(refused.isEmpty(), qPrintable(refused));
    QStringList names;
    auto& store = *fixture->runtime().store();
    // Exactly one user with this last name may exist. A second one would show as a longer list.
    for (const auto& entity : store.getAll(EntityType::User, common::EntityQueryMethod::Current)) {
        const auto user = std::static_pointer_cast<User>(entity);
        if (user->getLastName() == QLatin1String(QTest::currentDataTag()))
            names << user->getFirstName();
    }
    QCOMPARE(names, QStringList{stored});
}

// Spreadsheet programs save booleans as the formulas TRUE() and FALSE()
// with their value: those import, by the value the document keeps.
void tst_BackendUserSpreadsheet::booleansWrittenAsFormulasImport()
{
    // One value of each kind, with the formula and its value in agreement, so a reader that took
    // every formula for the same boolean would fail on one of the two.
    const QByteArray document = sheetRows({{"Id", "First name", "Last name", "Active", "Handicapped"},
                                           {"", "Ann", "Formulas", "B:FALSE()|0", "B:TRUE()|1"}});
    const auto check = BackendFixture::result(users->canImportUsers(document, {}, fixture->operatorContext()));
    QCOMPARE(findingsOf(check), QString());
    QVERIFY(!check.hasCriticalError());
    BackendFixture::run(users->importUsers(document, {}, fixture->operatorContext()));
    QList<std::shared_ptr<User>> found;
    for (const auto& entity :
         fixture->runtime().store()->getAll(EntityType::User, common::EntityQueryMethod::Current)) {
        const auto user = std::static_pointer_cast<User>(entity);
        if (user->getLastName() == QLatin1String("Formulas"))
            found << user;
    }
    QCOMPARE(found.size(), 1);
    QVERIFY(!found.first()->getIsActive());
    QVERIFY(found.first()->getIsHandicapped());
}

// A sheet at the row limit (a header and 99,999 people in every column) is
// checked and imported by a process of its own, whose peak resident size is the
// measure: a fresh process counts what the import touched and nothing an
// earlier test left behind.
void tst_BackendUserSpreadsheet::importAtTheRowLimit()
{
    // The header counts as a row, so 99,999 people fill the limit of 100,000 rows exactly.
    const int people = XlsxDocument::ReadRowLimit - 1;
    QTemporaryFile file;
    QVERIFY(file.open());
    file.write(sheetOfPeople(people, true));
    // Closing writes out what is still buffered. The file stays on disk until the object is
    // destroyed, so the child can open it by name.
    file.close();
    QProcess child;
    if (Sanitized) { // freed memory held back to catch late uses would count as the import's
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // Options already set are kept and the new one goes last, where it overrides an earlier
        // value: "detect_leaks=0" becomes "detect_leaks=0:quarantine_size_mb=0".
        const QString options = environment.value(QStringLiteral("ASAN_OPTIONS"));
        environment.insert(QStringLiteral("ASAN_OPTIONS"),
                           (options.isEmpty() ? QString() : options + QLatin1Char(':'))
                               + QStringLiteral("quarantine_size_mb=0"));
        child.setProcessEnvironment(environment);
    }
    // Starts this same program again. main() recognises the argument and runs importInChild
    // instead of the tests.
    child.start(QCoreApplication::applicationFilePath(), {QString::fromLatin1(ChildArgument), file.fileName()});
    QVERIFY(child.waitForFinished(800000)); // before QtTest's watchdog (see CMakeLists.txt)
    const QByteArray errors = child.readAllStandardError();
    QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, errors.right(2000).constData());
    QMap<QString, QString> said;
    // Takes apart the "key=value" lines. The value is everything after the first equals sign. A
    // missing line for the findings would look like none, but the counts compared next would then
    // be missing as well.
    for (const QString& line : QString::fromUtf8(child.readAllStandardOutput()).split(QLatin1Char('\n')))
        said.insert(line.section(QLatin1Char('='), 0, 0), line.section(QLatin1Char('='), 1));
    QCOMPARE(said.value("findings"), QString());
    QCOMPARE(said.value("created").toInt(), people);
    QCOMPARE(said.value("stored").toInt(), people);
    const qint64 peak = said.value("peak").toLongLong();
    qInfo("peak resident size of the check and the import: %lld kB (bound %lld kB)", peak, PeakBoundKb);
    // A peak of 0 means that it could not be measured. It would pass the bound below, so it is
    // turned into a failure first.
    QVERIFY2(peak > 0, "no peak resident size from /proc/self/status");
    // The bound is 614,400 kB in a plain build and three times that under AddressSanitizer.
    QVERIFY2(peak <= PeakBoundKb, qPrintable(QStringLiteral("%1 kB").arg(peak)));
}

void tst_BackendUserSpreadsheet::sheetsPastTheRowLimitAreRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<qint64>("withinMs"); // each call; 0: not timed
    // As many people as the limit allows rows, plus the header: one row too many. The document has
    // just the two name columns, as the number of rows is what counts.
    QTest::newRow("one row over") << sheetOfPeople(XlsxDocument::ReadRowLimit, false) << qint64(0);
    const QByteArray million = millionPeopleZip();
    // Makes sure the archive really is small, below 200 KB, since that is the point of the case. A
    // failure here ends the function before the row is added.
    QVERIFY2(million.size() < 200 * 1024, qPrintable(QString::number(million.size())));
    QTest::newRow("a million rows in a small archive") << million << RefusalBoundMs;
}

// The reading stops at the first row past the limit: the check finds the
// document unreadable, naming the limit, the import is refused with it and
// nothing is stored.
void tst_BackendUserSpreadsheet::sheetsPastTheRowLimitAreRefused()
{
    QFETCH(QByteArray, document);
    QFETCH(qint64, withinMs);
    const QString limit = QStringLiteral("more than %1 rows").arg(XlsxDocument::ReadRowLimit);
    const QString before = fingerprint();
    QElapsedTimer timer;
    timer.start();
    qint64 cpu = processCpuMs();
    const auto check = BackendFixture::result(users->canImportUsers(document, {}, fixture->operatorContext()));
    // CPU time is what the bounds apply to. Wall time is taken along for the log, where a large
    // gap between the two points to a busy machine.
    const qint64 checkedWall = timer.restart(), checked = processCpuMs() - cpu;
    // The whole document is reported, not a cell, and no findings on the rows read before the
    // limit are added.
    QCOMPARE(findingsOf(check), QStringLiteral("101@0:0"));
    QVERIFY2(check.errors_.value(0).InvalidValue_.contains(limit), qPrintable(check.errors_.value(0).InvalidValue_));
    // Read anew, so that the comparisons in between don't count towards the import.
    cpu = processCpuMs();
    const QString refused =
        refusalOf([&] { BackendFixture::run(users->importUsers(document, {}, fixture->operatorContext())); });
    const qint64 importedWall = timer.elapsed(), imported = processCpuMs() - cpu;
    QVERIFY2(refused.contains(limit), qPrintable(refused));
    QCOMPARE(fingerprint(), before);
    qInfo("refused in %lld ms of CPU time (check) and %lld ms (import); %lld ms and %lld ms of wall time", checked,
          imported, checkedWall, importedWall);
    // Each call has to stay within the bound by itself: 2,000 ms, or 10,000 ms under
    // AddressSanitizer. A reader that went through all the rows before refusing would exceed it.
    if (withinMs > 0) {
        QVERIFY2(checked < withinMs, qPrintable(QString::number(checked)));
        QVERIFY2(imported < withinMs, qPrintable(QString::number(imported)));
    }
}

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Has to come before qExec, which knows nothing of this argument. It is also why the program
    // has a main() of its own and not one of QtTest's macros. The application object is created
    // first, since both ways need it.
    if (argc == 3 && qstrcmp(argv[1], ChildArgument) == 0)
        return importInChild(QString::fromLocal8Bit(argv[2]));
    app.setAttribute(Qt::AA_Use96Dpi, true);
    tst_BackendUserSpreadsheet test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_BackendUserSpreadsheet.moc"
