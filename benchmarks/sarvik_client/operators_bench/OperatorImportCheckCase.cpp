// The check of a 2,000-row operators' spreadsheet through the settings facade
// against the same document read by XlsxReader and checked by hand: half the
// rows name stored operators, a few cells are wrong (a flag that is none, a
// group nobody has, an e-mail address another operator holds, a username
// twice), and both must find exactly those, by cell.
#include "OperatorsCases.h"

#include "BenchStores.h"
#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "session/IAuthContext.h"
#include "session/SessionServiceBundle.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/files/XlsxReader.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IOperatorsPage.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <cstdio>
#include <cstdlib>

using namespace sarvik;
using backend::XlsxDocument;

namespace operators_bench {

namespace {

// Times the settings facade's check of a spreadsheet against a plain check of the same bytes, and
// ends the run when the two lists of findings differ. The operators are seeded and the document is
// built before the rounds, so neither lands in the timings. Both sides reduce their findings to
// sorted texts of code, row and column, which can be compared directly. The faults follow from the
// row number, so the result can be worked out: 20 findings over 2,000 rows.
constexpr int stored = 1000;
constexpr int rows = 2000;
constexpr int rounds = 5;
const QStringList header{"Username",        "Full name", "Group",
                         "E-mail",          "Phone",     "External ID",
                         "LDAP identifier", "Active",    "Must change password"};

// Ends the process, so a wrong result never turns into a reported ratio. StoreSql is handed the
// same function in measure().
[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "operators_bench: %s\n", qPrintable(what));
    std::exit(1);
}

struct Figures
{
    double ours = 0, baseline = 0;
};

// Padded to five digits, so 7 gives op00007. seed() and documentOf() must both use it, since the
// username is what ties a row to a stored operator.
QString nameOf(int i)
{
    return QStringLiteral("op%1").arg(i, 5, 10, QLatin1Char('0'));
}

QString emailOf(int i)
{
    return QStringLiteral("op%1@example.com").arg(i);
}

// Stores one group and op00000 to op00999 as its members. All of it goes into one data set and one
// persistDataSet() call, with the relations keyed by the ids the entities carry from create().
void seed(backend::StoreEntityService& store)
{
    auto set = std::make_shared<common::DataSet>();
    auto group = std::static_pointer_cast<db::AdminGroup>(store.create(db::EntityType::AdminGroup));
    group->setName(QStringLiteral("Staff"));
    set->addEntities({group}, common::DataSet::createdTag + db::AdminGroup::typeName);
    common::DataSet::EntitySet admins;
    common::DataSet::RelationSet members;
    for (int i = 0; i < stored; ++i) {
        auto admin = std::static_pointer_cast<db::Administrator>(store.create(db::EntityType::Administrator));
        admin->setUsername(nameOf(i));
        admin->setFullName(QStringLiteral("Operator %1").arg(i));
        admin->setEmail(emailOf(i));
        admin->setIsActive(true);
        admins << admin;
        members << common::RelationWithKeys(std::make_shared<db::AdminGroupRelation>(), admin->getId(), group->getId());
    }
    set->addEntities(admins, common::DataSet::createdTag + db::Administrator::typeName);
    set->addRelations(members, common::DataSet::createdTag);
    store.persistDataSet(set);
}

// Rows 0..999 update the stored operators, the rest create new ones; the
// faults and where they lie follow from the row number.
QByteArray documentOf()
{
    XlsxDocument document;
    XlsxDocument::Sheet sheet;
    sheet.name = QStringLiteral("Operators");
    for (int c = 0; c < header.size(); ++c)
        sheet.set(1, c + 1, header[c]);
    for (int i = 0; i < rows; ++i) {
        // Rows count from 1 and row 1 is the header, so i = 0 lands in row 2 and i = 1999 in row
        // 2001, where the repeated op01998 is found.
        const int row = i + 2;
        const int person = i == 1999 ? 1998 : i; // the last username twice
        sheet.set(row, 1, nameOf(person));
        sheet.set(row, 2, QStringLiteral("Operator %1").arg(i));
        // Hits i = 7, 408, 809, 1210 and 1611: five unknown groups.
        sheet.set(row, 3, i % 401 == 7 ? QStringLiteral("Nobody") : QStringLiteral("Staff"));
        // Hits i = 1003, 1253, 1503 and 1753, which take the addresses of operators 3, 253, 503
        // and 753. Those four have rows with the same addresses, so each clash yields two
        // findings: i = 1003 gives 110@1005:4 and 110@5:4.
        sheet.set(row, 4, i >= stored && i % 250 == 3 ? emailOf(i - stored) : emailOf(i));
        sheet.set(row, 5, QStringLiteral("+36 1 %1").arg(i));
        sheet.set(row, 6, QStringLiteral("X-%1").arg(i));
        sheet.set(row, 7, QString());
        // Hits i = 5, 338, 671, 1004, 1337 and 1670: six flags that are neither yes nor no.
        sheet.set(row, 8, i % 333 == 5 ? QStringLiteral("maybe") : QStringLiteral("Yes"));
        sheet.set(row, 9, QStringLiteral("No"));
    }
    document.sheets << sheet;
    return document.toBytes();
}

// One finding as text, such as 101@9:3 for the unknown group of i = 7. Both sides build theirs
// here, or the lists could not be compared.
QString at(int code, int row, int column)
{
    return QStringLiteral("%1@%2:%3").arg(code).arg(row).arg(column);
}

// The same document read cell by cell and checked by hand against the
// operators, groups and addresses hand-written SQL reads.
QStringList handChecked(const QByteArray& bytes, bench::StoreSql& sql)
{
    const XlsxDocument document = backend::XlsxReader(bytes).read();
    QHash<QString, QString> emails; // lower-case address -> username
    // Trimmed and lower-cased like the sheet's cells below, so addresses that differ in case count
    // as the same. Operators without an address share the empty key, which the last loop passes
    // over.
    for (const auto& line : sql.run(QStringLiteral("SELECT username, email FROM e_administrator")))
        emails.insert(line.at(1).toString().trimmed().toLower(), line.at(0).toString());
    QSet<QString> groups;
    for (const auto& line : sql.run(QStringLiteral("SELECT name FROM e_admin_group")))
        groups << line.at(0).toString().toLower();
    const QStringList words{"yes", "no", "true", "false", "1", "0"};

    QStringList findings;
    QSet<QString> names;
    QHash<QString, QList<int>> givenEmails; // address -> rows
    QSet<QString> renamed; // stored operators the sheet gives an address
    const auto& sheet = document.sheets.first().rows;
    for (auto it = sheet.begin(); it != sheet.end(); ++it) {
        if (it.key() == 1)
            continue;
        const auto text = [&it](int column) { return it.value().value(column).value.toString().trimmed(); };
        const QString name = text(1);
        // Flags the second use of a username and not the first, so the repeated name gives one
        // finding.
        if (names.contains(name))
            findings << at(106, it.key(), 1);
        names << name;
        if (!groups.contains(text(3).toLower()))
            findings << at(101, it.key(), 3);
        for (const int column : {8, 9}) {
            if (!text(column).isEmpty() && !words.contains(text(column).toLower()))
                findings << at(101, it.key(), column);
        }
        givenEmails[text(4).toLower()] << it.key();
        renamed << name;
    }
    // Addresses can be judged only once the whole sheet is read. A stored holder who has a row in
    // the sheet gets an address from that row, so the stored one no longer counts against others.
    // When two rows share an address, both are reported.
    for (auto it = givenEmails.begin(); it != givenEmails.end(); ++it) {
        const auto holder = emails.constFind(it.key());
        const bool storedElsewhere = holder != emails.constEnd() && !renamed.contains(*holder);
        if (!it.key().isEmpty() && (it.value().size() > 1 || storedElsewhere)) {
            for (const int row : it.value())
                findings << at(110, row, 4);
        }
    }
    // Hash iteration has no fixed order, hence the sort. It compares texts, so 101@1212:3 comes
    // before 101@9:3; findingsOf() sorts the same way.
    findings.sort();
    return findings;
}

QStringList findingsOf(const common::ImportError& result)
{
    QStringList found;
    for (const auto& error : result.errors_)
        found << at(int(error.code_), error.row_, error.column_);
    found.sort();
    return found;
}

std::optional<Figures> measure()
{
    fixtures::ScreenFixture screens(
        {{common::Privilege::of<common::IOperatorsPage>().getKey(), int(db::AdminPrivilegeAccessLevel::FullAccess)}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    screens.actAs(screens.warden);
    seed(screens.store());
    const auto data = bench::connectionOf(screens.store());
    bench::StoreSql sql(screens.store(), data, fail);
    const auto context = screens.bundle()->authContext()->getCallerContext();
    const auto settings = ProgramHarness::facade<common::ISettingsAPIService>();
    const QByteArray bytes = documentOf();
    common::ExportFormats formats;

    common::ImportError ours;
    QStringList theirs;
    const bench::Medians medians = bench::medianRounds(
        rounds, [&] { ours = ProgramHarness::resultOf(settings->canImportOperators(bytes, formats, context)); },
        [&] { theirs = handChecked(bytes, sql); },
        [&] {
            if (findingsOf(ours) != theirs)
                fail(QStringLiteral("the findings differ:\n%1\n%2")
                         .arg(findingsOf(ours).join(QLatin1Char(' ')), theirs.join(QLatin1Char(' '))));
            // Two empty lists would agree as well, so a minimum is asked for. The updates and
            // creations together must cover all 2,000 rows, faulty ones included.
            if (theirs.size() < 10 || ours.updateCount_ + ours.createCount_ != rows)
                fail(QStringLiteral("%1 findings, %2 rows counted")
                         .arg(theirs.size())
                         .arg(ours.updateCount_ + ours.createCount_));
        });
    screens.stop();
    return Figures{medians.ours, medians.baseline};
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: check of %d operator rows through the facade %.1f ms, by hand %.1f ms\n", store, rows, f.ours,
                f.baseline);
}

} // namespace

std::optional<double> runOperatorImportCheckCase()
{
    const auto sqlite = bench::measureStores(measure, print);
    if (!sqlite)
        return std::nullopt;
    // Above 1 means the facade took longer than the check by hand.
    return sqlite->ours / sqlite->baseline;
}

} // namespace operators_bench
