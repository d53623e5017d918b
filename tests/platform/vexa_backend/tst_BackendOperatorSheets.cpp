// The operators' spreadsheet through the settings service on the real store:
// an export imported back over a changed database, and the documents and
// changes an import refuses, storing nothing for any of them.
#include "BackendFixture.h"
#include "XlsxPackages.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceMetaTypes.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/Administrator.h"

#include <QtTest>

using namespace sarvik;
using backend::XlsxDocument;
using common::CallerContext;
using common::ExportFormats;
using common::ImportError;
using db::Administrator;
using db::EntityType;

namespace {

// One password serves the operators this suite adds through the fixture, so a later log-in by name
// needs nothing but this constant; operators made by an import have none.
const QString Password = QStringLiteral("Clerk-Secret-1");
// The columns the export must write, in this order: row 1 is compared with this list as a whole,
// so a renamed, missing or moved column fails there. The same list heads the sheet that adds
// newbie, whose nine cells line up with it.
const QStringList Header{"Username",        "Full name", "Group",
                         "E-mail",          "Phone",     "External ID",
                         "LDAP identifier", "Active",    "Must change password"};

QString pageKey()
{
    return common::Privilege::of<common::IOperatorsPage>().getKey();
}

QString usersKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}

// Turns the errors into code@row:column, joined by blanks in the order the service reported them.
// An error of code 106 in row 3, column 1 becomes 106@3:1; a result without errors gives an empty
// string. Nothing is sorted, so an expected text such as 101@2:3 101@2:1 has to keep the service's
// order.
QString findingsOf(const ImportError& result)
{
    QStringList found;
    for (const auto& error : result.errors_)
        found << QStringLiteral("%1@%2:%3").arg(int(error.code_)).arg(error.row_).arg(error.column_);
    return found.join(QLatin1Char(' '));
}

// Writes the record straight into the store, past the settings service and the rules of its
// import, to prepare a state for a test. The tag has to join the kind of change with the type
// name.
void saveIn(backend::StoreEntityService& store, const std::shared_ptr<Administrator>& admin)
{
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({admin}, common::DataSet::updatedTag + Administrator::typeName);
    store.persistDataSet(set);
}

// Gives the information text of an APIException. A call that goes through gives an empty string,
// in which no expected reason is found, so expectRefused fails on an import that was accepted.
// Exceptions of other types are not caught here.
QString refusalOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const common::APIException& error) {
        return error.getInfo();
    }
    return {};
}

// Cells: "n:<number>", "f:<formula>" (a formula with a cached text),
// "B:<formula>|0|1" (one with a cached boolean), else a text.
QByteArray sheetRows(const QList<QStringList>& rows)
{
    QString xml;
    for (int r = 0; r < rows.size(); ++r) {
        // Sheet rows count from 1 while the list counts from 0: the header becomes row 1 and the
        // first operator row 2, the number the expected findings use.
        xml += QStringLiteral("<row r=\"%1\">").arg(r + 1);
        for (int c = 0; c < rows[r].size(); ++c) {
            const QString cell = rows[r][c];
            // cellName counts from 1 as well: r = 1 and c = 2 give C2, the third column of the
            // first row below the header.
            const QString ref = XlsxDocument::cellName(r + 1, c + 1);
            // The prefix picks the form of the cell, and mid(2) drops its two characters. For
            // B:TRUE()|0 the formula is TRUE() and the cached value 0, so the two may contradict
            // each other. An empty string writes no cell at all; the cells after it still land in
            // their columns, because each carries its own reference.
            if (cell.startsWith(QLatin1String("n:")))
                xml += QStringLiteral("<c r=\"%1\"><v>%2</v></c>").arg(ref, cell.mid(2));
            else if (cell.startsWith(QLatin1String("f:")))
                xml +=
                    QStringLiteral("<c r=\"%1\" t=\"str\"><f>%2</f><v>x</v></c>").arg(ref, cell.mid(2).toHtmlEscaped());
            else if (cell.startsWith(QLatin1String("B:")))
                xml += QStringLiteral("<c r=\"%1\" t=\"b\"><f>%2</f><v>%3</v></c>")
                           .arg(ref, cell.mid(2).section(QLatin1Char('|'), 0, 0).toHtmlEscaped(),
                                cell.section(QLatin1Char('|'), 1));
            else if (!cell.isEmpty())
                xml += QStringLiteral("<c r=\"%1\" t=\"inlineStr\"><is><t xml:space=\"preserve\">%2</t></is></c>")
                           .arg(ref, cell.toHtmlEscaped());
        }
        xml += QStringLiteral("</row>");
    }
    return xlsxpackages::packageOf(xml.toUtf8());
}

} // namespace

// The fixture is started once, and QtTest runs the slots in the order of their declaration on that
// one database, so later tests meet the operators earlier ones stored. A test placed before
// refusedDocumentsStoreNothing must not leave a second holder of every privilege behind, since two
// of its cases need admin to be the last one.
class tst_BackendOperatorSheets : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void exportThenImportRestoresTheOperators();
    void refusedDocumentsStoreNothing_data();
    void refusedDocumentsStoreNothing();
    void mainAdministratorStaysWhoeverImports_data();
    void mainAdministratorStaysWhoeverImports();
    void booleansWrittenAsFormulasImport();
    void swappedAddressesAreNoDuplicates();
    void callsNeedALiveSession();

private:
    std::shared_ptr<Administrator> operatorNamed(const QString& name) const;
    QString groupOf(const QString& name) const;
    QString fingerprint() const;
    QList<int> allIds() const;
    void expectRefused(const CallerContext& context, const QByteArray& document, const QString& findings,
                       const QString& refusal);

    std::unique_ptr<BackendFixture> fixture;
    std::shared_ptr<common::ISettingsAPIService> settings;
    CallerContext clerk; // full control of the operators page and the users page only
};

// The import rules are tested against what these operators hold. The fixture gives each a group
// called after the operator, such as reader group, and the sheets name their groups that way.
// clerk has both pages at level 2, reader the users page at level 1, which clerk covers, and boss
// the additional key Extra, which clerk lacks.
void tst_BackendOperatorSheets::initTestCase()
{
    common::registerMetaTypes();
    fixture = std::make_unique<BackendFixture>();
    BACKEND_FIXTURE_START(*fixture);
    settings = fixture->runtime().get<common::ISettingsAPIService>();
    clerk = fixture->loggedInOperator(QStringLiteral("clerk"), Password, {{pageKey(), 2}, {usersKey(), 2}});
    fixture->addOperator(QStringLiteral("reader"), Password, {{usersKey(), 1}}, true, QStringLiteral("r@example.com"));
    fixture->addOperator(QStringLiteral("boss"), Password, {{pageKey(), 2}, {usersKey(), 2}, {"Extra", 1}});
}

// The service goes before the fixture, because it came from the runtime the fixture holds.
void tst_BackendOperatorSheets::cleanupTestCase()
{
    settings.reset();
    fixture.reset();
}

// Asks the store directly, so the answer depends neither on a session nor on the service under
// test. It is null when nobody has the name; groupOf and the creation of root rely on that.
std::shared_ptr<Administrator> tst_BackendOperatorSheets::operatorNamed(const QString& name) const
{
    return std::static_pointer_cast<Administrator>(fixture->runtime().store()->getOne(
        EntityType::Administrator, common::Predicate(common::Predicate::Equal, Administrator::Username, name),
        common::EntityQueryMethod::Current));
}

// Goes through the current links, whose first end is the operator and second end the group, and
// names the group of the first link found. An unknown operator and one without a group both give
// an empty string.
QString tst_BackendOperatorSheets::groupOf(const QString& name) const
{
    auto& store = *fixture->runtime().store();
    const auto admin = operatorNamed(name);
    for (const auto& link :
         store.getRelationRecords(db::RelationType::AdminGroupRelation, common::EntityQueryMethod::Current)) {
        if (admin && link.firstId == admin->getId())
            return std::static_pointer_cast<db::AdminGroup>(
                       store.getById(EntityType::AdminGroup, link.secondId, common::EntityQueryMethod::Current))
                ->getName();
    }
    return {};
}

QList<int> tst_BackendOperatorSheets::allIds() const
{
    return fixture->runtime().store()->getIds(EntityType::Administrator, common::ConstantPredicate::All,
                                              common::EntityQueryMethod::Current);
}

// One line for each current operator, with the password hash and the group beside the plain
// fields. The refusal tests take it before and after a call, so a changed hash or a moved operator
// shows as well as a changed name.
QString tst_BackendOperatorSheets::fingerprint() const
{
    QStringList lines;
    for (const auto& entity :
         fixture->runtime().store()->getAll(EntityType::Administrator, common::EntityQueryMethod::Current)) {
        const auto admin = std::static_pointer_cast<Administrator>(entity);
        lines << QStringList{admin->getUsername(),
                             admin->getFullName(),
                             admin->getEmail(),
                             admin->getExternalId(),
                             QString::number(admin->getIsActive()),
                             QString::number(admin->getMustChangePassword()),
                             admin->getPasswordHash(),
                             groupOf(admin->getUsername())}
                     .join(QLatin1Char('|'));
    }
    // Sorted, so that the order in which the store hands out the records cannot make equal states
    // look different.
    lines.sort();
    return lines.join(QLatin1Char('\n'));
}

// Every cell is a text (so that no spreadsheet runs a name as a formula),
// the workbook carries the program's theme whatever the caller sent, and
// importing the export undoes changes made since; a new row creates an
// operator without a password, in its group.
void tst_BackendOperatorSheets::exportThenImportRestoresTheOperators()
{
    auto reader = operatorNamed(QStringLiteral("reader"));
    // A spreadsheet program would take a name starting with an equals sign for a formula if the
    // cell were not a text.
    reader->setFullName(QStringLiteral("=HYPERLINK(\"http://x\")"));
    reader->setPhone(QStringLiteral("+36 30 123"));
    reader->setExternalId(QStringLiteral("R-1"));
    reader->setLdapIdentifier(QStringLiteral("cn=reader"));
    // Stored before the fingerprint is taken: the import has to bring back these values, not those
    // of initTestCase.
    saveIn(*fixture->runtime().store(), reader);
    const QString before = fingerprint();

    // The caller's theme is sent along to show that it is ignored: neither its name nor its colour
    // may turn up in the package.
    common::XlsxExportTheme foreign{QStringLiteral("Foreign"), QStringLiteral("#123456"), QStringLiteral("Foreign")};
    const auto file =
        BackendFixture::result(settings->exportOperators(allIds(), {}, fixture->operatorContext(), foreign, false));
    const XlsxDocument document = XlsxDocument::fromBytes(file.data_);
    const auto parts = xlsxpackages::partsOf(file.data_);
    const QByteArray package = [&parts] {
        QByteArray all;
        for (const auto& part : parts)
            all += part.second;
        return all;
    }();
    QVERIFY(package.contains("Porvane") && package.contains("5473B5"));
    QVERIFY(!package.contains("Foreign") && !package.contains("123456"));
    // Rows are looked up by their sheet number, so value(1) is the header. A workbook without
    // sheets gives an empty value here and fails at the header comparison.
    const auto& rows = document.sheets.value(0).rows;
    QStringList header;
    for (const auto& cell : rows.value(1))
        header << cell.value.toString();
    QCOMPARE(header, Header);
    QCOMPARE(rows.size(), allIds().size() + 1);
    for (const auto& row : rows) {
        for (const auto& cell : row)
            QCOMPARE(cell.value.userType(), int(QMetaType::QString));
    }
    QVERIFY(!file.data_.contains("Fixture-Secret") && !file.data_.contains("pbkdf2"));

    reader->setFullName(QStringLiteral("Changed"));
    reader->setIsActive(false);
    saveIn(*fixture->runtime().store(), reader);
    // Makes sure the change shows in the fingerprint; otherwise the equality after the import
    // would prove nothing.
    QVERIFY(fingerprint() != before);

    // The check stores nothing and counts what an import would do: known operators are updates,
    // the unchanged ones included, so the number equals that of the operators.
    const auto check = BackendFixture::result(settings->canImportOperators(file.data_, {}, fixture->operatorContext()));
    QCOMPARE(findingsOf(check), QString());
    QCOMPARE(check.updateCount_, allIds().size());
    QCOMPARE(check.createCount_, 0);
    BackendFixture::run(settings->importOperators(file.data_, {}, fixture->operatorContext()));
    QCOMPARE(fingerprint(), before);

    // The last two columns say nothing, and a new operator then comes out active and bound to
    // change the password.
    const QByteArray added =
        sheetRows({Header, {"newbie", "New Bie", "reader group", "n@example.com", "", "", "", "", ""}});
    // clerk may give away reader group because it holds no more than clerk does: the users page at
    // level 1 against level 2.
    BackendFixture::run(settings->importOperators(added, {}, clerk));
    const auto newbie = operatorNamed(QStringLiteral("newbie"));
    QVERIFY(newbie);
    QVERIFY(newbie->getIsActive());
    QVERIFY(newbie->getMustChangePassword());
    QVERIFY(newbie->getPasswordHash().isEmpty());
    QCOMPARE(groupOf(QStringLiteral("newbie")), QStringLiteral("reader group"));
}

// A row expects the exact findings of the check and a part of the import's refusal. A finding at
// 0:0 concerns the document as a whole, one at 1:0 the header row, and the others point at a cell
// counted from 1.
void tst_BackendOperatorSheets::refusedDocumentsStoreNothing_data()
{
    QTest::addColumn<QString>("importer"); // "admin" or "clerk"
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("findings");
    QTest::addColumn<QString>("refusal");

    const QStringList columns{"Username", "Group", "Active"};
    // Puts the usual header in front, so the first row given is sheet row 2 and its username,
    // group and activity are columns 1, 2 and 3. Rows may be shorter than the header.
    const auto sheet = [&columns](const QList<QStringList>& rows) {
        return sheetRows(QList<QStringList>{columns} + rows);
    };
    // Correct by itself, so that the archive cases built on it are refused for what was done to
    // the package and not for a cell.
    const QByteArray good = sheet({{"reader", "reader group", "Yes"}});

    QTest::newRow("archive bomb") << "admin"
                                  << xlsxpackages::withPart(good, "xl/sharedStrings.xml",
                                                            QByteArray(65 * 1024 * 1024, ' '))
                                  << "105@0:0"
                                  << "larger than";
    QTest::newRow("member escaping the folder")
        << "admin"
        << xlsxpackages::zipOf(xlsxpackages::partsOf(good) << qMakePair(QStringLiteral("../evil.sh"), QByteArray("x")))
        << "105@0:0"
        << "leaves the archive's folder";
    // The padding behind the archive brings the bytes to more than 11 MiB; the limit of 10 MiB
    // applies to the document as sent.
    QByteArray large = good;
    large.append(QByteArray(11 * 1024 * 1024, 'x'));
    QTest::newRow("11 MB") << "admin" << large << "105@0:0"
                           << "larger than 10 MiB";
    // Both rows name the same new operator; the second is reported, sheet row 3 in column 1, and
    // the first is not.
    QTest::newRow("username twice") << "admin" << sheet({{"new1", "reader group"}, {"new1", "reader group"}})
                                    << "106@3:1"
                                    << "appears twice";
    // Column names are compared without regard to letter case: username in column 3 repeats
    // Username in column 1.
    QTest::newRow("second username column") << "admin" << sheetRows({{"Username", "Group", "username"}}) << "104@1:3"
                                            << "appears twice";
    QTest::newRow("no group column") << "admin" << sheetRows({{"Username", "Active"}, {"reader", "Yes"}}) << "108@1:0"
                                     << "no username or no group";
    QTest::newRow("formula") << "admin" << sheet({{"f:CONCAT(\"a\";\"b\")", "reader group"}}) << "101@2:1"
                             << "formula";
    // Formula and cached value disagree here. Where they agree the cell imports, as
    // booleansWrittenAsFormulasImport shows.
    QTest::newRow("TRUE() computed as false")
        << "admin" << sheet({{"reader", "reader group", "B:TRUE()|0"}}) << "101@2:3"
        << "C2: the cell holds a formula, not a value";
    QTest::newRow("boolean that is none") << "admin" << sheet({{"reader", "reader group", "maybe"}}) << "101@2:3"
                                          << "not a value";
    // A new operator has to be given a group; for a stored one an empty group cell is accepted,
    // which the test of swapped addresses relies on.
    QTest::newRow("new operator without a group") << "admin" << sheet({{"new1", ""}}) << "101@2:2"
                                                  << "needs a group";
    QTest::newRow("unknown group") << "admin" << sheet({{"new1", "Nobody's group"}}) << "101@2:2"
                                   << "no operator group is named";
    QTest::newRow("e-mail of another operator")
        << "admin" << sheetRows({{"Username", "Group", "E-mail"}, {"new1", "reader group", "R@EXAMPLE.com"}})
        << "110@2:3"
        << "would belong to two operators";
    // Unlike a repeated username, a shared external id is reported at both rows.
    QTest::newRow("external id twice") << "admin"
                                       << sheetRows({{"Username", "Group", "External ID"},
                                                     {"new1", "reader group", "X"},
                                                     {"new2", "reader group", "X"}})
                                       << "111@2:3 111@3:3"
                                       << "would belong to two operators";
    QTest::newRow("group holding more than the importer") << "clerk" << sheet({{"new1", "boss group"}}) << "101@2:2"
                                                          << "holds more than the importer";
    QTest::newRow("all privileges by a restricted importer")
        << "clerk" << sheet({{"new1", "[Administrators]"}}) << "101@2:2"
        << "holds more than the importer";
    // The sheet asks for no group, so what counts is the group boss is in already, and the finding
    // is at the username, column 1.
    QTest::newRow("operator of a stronger group") << "clerk" << sheet({{"boss", "", "No"}}) << "101@2:1"
                                                  << "belongs to a group holding more";
    QTest::newRow("self-deactivation") << "clerk" << sheet({{"clerk", "clerk group", "No"}}) << "101@2:3"
                                       << "the importer cannot be deactivated";
    // reader group lies within clerk's privileges, so the move fails because it is the importer's
    // own and not because of the group.
    QTest::newRow("self moved") << "clerk" << sheet({{"clerk", "reader group"}}) << "101@2:2"
                                << "the importer cannot be moved";
    // Two rules meet in one row and both are reported: at the activity cell, column 3, and at the
    // username, column 1. The second needs admin to be the sole active holder of every privilege
    // at this point.
    QTest::newRow("own and last full administrator deactivated")
        << "admin" << sheet({{"admin", "[Administrators]", "No"}}) << "101@2:3 101@2:1"
        << "cannot be deactivated";
    QTest::newRow("own and last full administrator moved")
        << "admin" << sheet({{"admin", "reader group"}}) << "101@2:2 101@2:1"
        << "cannot be moved";
}

// The check stores nothing and says what is wrong where; the import is
// refused with that reason and stores nothing either.
void tst_BackendOperatorSheets::refusedDocumentsStoreNothing()
{
    // QFETCH finds a column by the name of the variable, so these four names must match those
    // given to addColumn.
    QFETCH(QString, importer);
    QFETCH(QByteArray, document);
    QFETCH(QString, findings);
    QFETCH(QString, refusal);
    const CallerContext context = importer == QLatin1String("clerk") ? clerk : fixture->operatorContext();
    expectRefused(context, document, findings, refusal);
}

// Another operator holding every privilege may do all but what protects the
// main administrator; he is added here, since earlier cases count the
// operators who hold everything.
void tst_BackendOperatorSheets::mainAdministratorStaysWhoeverImports_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("findings");
    QTest::addColumn<QString>("refusal");
    const QStringList columns{"Username", "Group", "Active"};
    // One finding, where the earlier table has two for the same row: the importer is a different
    // operator and stays a full administrator, so the rule for the main administrator is the one
    // left.
    QTest::newRow("deactivated") << sheetRows({columns, {"admin", "[Administrators]", "No"}}) << "101@2:3"
                                 << "the main administrator cannot be deactivated";
    QTest::newRow("moved") << sheetRows({columns, {"admin", "reader group"}}) << "101@2:2"
                           << "the main administrator cannot be moved";
}

void tst_BackendOperatorSheets::mainAdministratorStaysWhoeverImports()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, findings);
    QFETCH(QString, refusal);
    // The slot runs once for each data row on the same database, so root is made for the first and
    // found again for the second.
    if (!operatorNamed(QStringLiteral("root"))) {
        fixture->addOperator(QStringLiteral("root"), Password);
        const QByteArray promoted = sheetRows({{"Username", "Group"}, {"root", "[Administrators]"}});
        BackendFixture::run(settings->importOperators(promoted, {}, fixture->operatorContext()));
        QCOMPARE(groupOf(QStringLiteral("root")), QStringLiteral("[Administrators]"));
    }
    // Logged in after the move into the administrators, so the session belongs to somebody who
    // holds everything.
    const CallerContext root = BackendFixture::contextOf(fixture->logIn(QStringLiteral("root"), Password));
    expectRefused(root, document, findings, refusal);
}

// Runs the check and the import on the same document and compares the fingerprint after either.
// The import gets nothing from the check, so it has to find the fault by itself. A failing macro
// returns from this helper alone and not from the slot, so callers should keep the call as their
// last statement.
void tst_BackendOperatorSheets::expectRefused(const CallerContext& context, const QByteArray& document,
                                              const QString& findings, const QString& refusal)
{
    ExportFormats formats;
    formats.language = common::Localizer::detectLanguage;
    const QString before = fingerprint();
    const auto check = BackendFixture::result(settings->canImportOperators(document, formats, context));
    QCOMPARE(findingsOf(check), findings);
    QVERIFY(check.hasCriticalError());
    QCOMPARE(fingerprint(), before);
    const QString refused =
        refusalOf([&] { BackendFixture::run(settings->importOperators(document, formats, context)); });
    QVERIFY2(refused.contains(refusal), qPrintable(refused));
    QCOMPARE(fingerprint(), before);
}

// Spreadsheet programs save booleans as the formulas TRUE() and FALSE()
// with their value: those import, by the value the document keeps.
void tst_BackendOperatorSheets::booleansWrittenAsFormulasImport()
{
    const QStringList columns{"Username", "Group", "Active"};
    // reader is active at the start: the cached 0 of the first pass turns the operator off and the
    // cached 1 of the second on again, so either pass really changes the record.
    for (const QString& active : {QStringLiteral("B:FALSE()|0"), QStringLiteral("B:TRUE()|1")}) {
        const QByteArray document = sheetRows({columns, {"reader", "reader group", active}});
        const auto check =
            BackendFixture::result(settings->canImportOperators(document, {}, fixture->operatorContext()));
        QCOMPARE(findingsOf(check), QString());
        BackendFixture::run(settings->importOperators(document, {}, fixture->operatorContext()));
        QCOMPARE(operatorNamed(QStringLiteral("reader"))->getIsActive(), active.endsWith(QLatin1Char('1')));
    }
}

// Uniqueness is judged on the operators as the import leaves them: two
// swapping their addresses and external ids clash with nobody.
void tst_BackendOperatorSheets::swappedAddressesAreNoDuplicates()
{
    for (const QString& name : {QStringLiteral("ann"), QStringLiteral("bob")}) {
        fixture->addOperator(name, Password, {{usersKey(), 1}}, true, name + QStringLiteral("@example.com"));
        auto admin = operatorNamed(name);
        admin->setExternalId(name.toUpper());
        saveIn(*fixture->runtime().store(), admin);
    }
    const QByteArray swapped = sheetRows({{"Username", "Group", "E-mail", "External ID"},
                                          {"ann", "", "bob@example.com", "BOB"},
                                          {"bob", "", "ann@example.com", "ANN"}});
    const auto check = BackendFixture::result(settings->canImportOperators(swapped, {}, fixture->operatorContext()));
    QCOMPARE(findingsOf(check), QString());
    BackendFixture::run(settings->importOperators(swapped, {}, fixture->operatorContext()));
    QCOMPARE(operatorNamed(QStringLiteral("ann"))->getEmail(), QStringLiteral("bob@example.com"));
    QCOMPARE(operatorNamed(QStringLiteral("ann"))->getExternalId(), QStringLiteral("BOB"));
    QCOMPARE(operatorNamed(QStringLiteral("bob"))->getEmail(), QStringLiteral("ann@example.com"));
    QCOMPARE(operatorNamed(QStringLiteral("bob"))->getExternalId(), QStringLiteral("ANN"));
}

// Without a live session nothing is read, checked or stored.
void tst_BackendOperatorSheets::callsNeedALiveSession()
{
    const CallerContext nobody;
    // The sheet is a correct one, so the missing session is the one reason to refuse it.
    const QByteArray document = sheetRows({{"Username", "Group"}, {"ghost", "reader group"}});
    const QString before = fingerprint();
    // The lambdas refer to locals of this function and run before it ends. allIds() in the export
    // call reads the store directly and needs no session itself.
    const QList<std::function<void()>> calls{
        [&] { BackendFixture::result(settings->canImportOperators(document, {}, nobody)); },
        [&] { BackendFixture::run(settings->importOperators(document, {}, nobody)); },
        [&] { BackendFixture::result(settings->exportOperators(allIds(), {}, nobody, {}, false)); },
        [&] { BackendFixture::result(settings->getDataForOperatorWorktimeTab(nobody)); },
        [&] {
            BackendFixture::run(settings->saveDataForOperatorWorktimeTab(std::make_shared<common::DataSet>(), nobody));
        },
    };
    for (const auto& call : calls)
        QCOMPARE(BackendFixture::refusal(call), QStringLiteral("Authentication required"));
    QCOMPARE(fingerprint(), before);
}

// Runs without a GUI application, so no display is needed. The moc file has to be included below
// because the class with Q_OBJECT is declared in this source file.
QTEST_GUILESS_MAIN(tst_BackendOperatorSheets)
#include "tst_BackendOperatorSheets.moc"
