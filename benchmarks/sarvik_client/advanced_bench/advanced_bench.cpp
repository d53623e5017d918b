// The advanced-control service against hand-written SQL, on the store's own
// database. Anti-passback page load: 1,000 controllers with 4,000 readers,
// 2,000 areas of one "in" and one "out" reader each, 10,000 exceptions
// (users and access groups). Ours: the service's facade asked by an
// operator holding the page at level 1, as the page asks; the baseline:
// one statement reading the same rows. Both must hold the same entities and
// links. The ratio comes from SQLite; with a PostgreSQL test server
// configured, its figures are printed first.
#include "ApbDecisionsCase.h"
#include "BenchStores.h"
#include "BenchTiming.h"
#include "ProgramHarness.h"
#include "ScreenFixture.h"
#include "StoreSql.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAdvancedControlAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAntiPassbackPage.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/ACUAntiPassbackAreaReadersRelation.h"
#include "sarvik/db/ACUAntiPassbackAreaRelation.h"
#include "sarvik/db/ACUAntiPassbackConfigRelation.h"
#include "sarvik/db/APBExceptionGroupRulesRelation.h"
#include "sarvik/db/APBExceptionUserRulesRelation.h"
#include "sarvik/db/APBRuleExceptionGroup.h"
#include "sarvik/db/APBRuleExceptionUser.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AntiPassbackAreaACU.h"
#include "sarvik/db/AntiPassbackAreaRulesRelation.h"
#include "sarvik/db/AntiPassbackConfig.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"
#include "sarvik/db/User.h"

#include <QApplication>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QtTest>

#include <cstdio>
#include <cstdlib>
#include <optional>

using namespace sarvik;
using common::DataSet;
using common::RelationWithKeys;

namespace {

constexpr int controllers = 1000;
// Each area takes two readers of its own, so this must be at least twice areasPerController; with
// less, readers.at() in seed() would run past the end of the list.
constexpr int readersPerController = 4;
constexpr int areasPerController = 2;
// The first exception of an area is for a group and the other four are for users: 2,000 group
// rules and 8,000 user rules over all areas.
constexpr int exceptionsPerArea = 5;
constexpr int users = 2000;
constexpr int groups = 50;
constexpr int rounds = 5;

[[noreturn]] void fail(const QString& what)
{
    std::fprintf(stderr, "advanced_bench: %s\n", qPrintable(what));
    std::exit(1);
}

class Sql : public bench::StoreSql
{
public:
    // Passes this file's fail() to the base class, so that the rest of the file names only the
    // store and its connection.
    Sql(backend::StoreEntityService& store, const common::DatabaseConnectionData& data) : StoreSql(store, data, fail) {}
};

struct Figures
{
    double ours = 0, baseline = 0;
};

// Creates an entity of type T in the store and files it in the set as created. The cast is not
// checked at run time, so T::type must be the type for which the store creates a T.
template <typename T>
std::shared_ptr<T> made(backend::StoreEntityService& store, DataSet& set)
{
    auto entity = std::static_pointer_cast<T>(store.create(T::type));
    set.addEntities({entity}, DataSet::createdTag + entity->getTypeName());
    return entity;
}

// Files a link as created. The further arguments go to the relation's constructor, for those
// relations that carry a value of their own, such as a direction. The order of the two ends
// matters: the baseline reads them as first_id and second_id.
template <typename R, typename... Fields>
void link(DataSet& set, int first, int second, Fields... fields)
{
    set.addRelations({RelationWithKeys(std::make_shared<R>(fields...), first, second)},
                     DataSet::createdTag + R::typeName);
}

// Collects everything in one set and persists it with a single call at the end. The links use
// getId() before that, so they depend on the ids an entity has from its creation.
void seed(backend::StoreEntityService& store)
{
    auto set = std::make_shared<DataSet>();
    QList<int> userIds, groupIds;
    for (int u = 0; u < users; ++u) {
        auto user = made<db::User>(store, *set);
        user->setFirstName(QStringLiteral("User %1").arg(u));
        userIds << user->getId();
    }
    for (int g = 0; g < groups; ++g) {
        auto group = made<db::AccessGroup>(store, *set);
        group->setName(QStringLiteral("Group %1").arg(g));
        groupIds << group->getId();
    }
    // Runs on over all areas and controllers, so that the exceptions spread over the users and
    // groups and do not start again at the first one in each area.
    int exception = 0;
    for (int c = 0; c < controllers; ++c) {
        auto acu = made<db::ACU>(store, *set);
        acu->setName(QStringLiteral("Controller %1").arg(c));
        auto config = made<db::AntiPassbackConfig>(store, *set);
        config->setMode(db::AntiPassbackConfigMode::Block);
        link<db::ACUAntiPassbackConfigRelation>(*set, acu->getId(), config->getId());
        QList<int> readers;
        for (int r = 0; r < readersPerController; ++r) {
            auto reader = made<db::Reader>(store, *set);
            // Here the reader is the first end and the controller the second, while the controller
            // comes first in its links to the configuration and the areas.
            link<db::ReaderACURelation>(*set, reader->getId(), acu->getId(), r + 1);
            readers << reader->getId();
        }
        for (int a = 0; a < areasPerController; ++a) {
            auto area = made<db::AntiPassbackAreaACU>(store, *set);
            area->setName(QStringLiteral("Area %1-%2").arg(c).arg(a));
            link<db::ACUAntiPassbackAreaRelation>(*set, acu->getId(), area->getId(), a + 1);
            using Direction = db::ACUAntiPassbackAreaReadersRelationDirection;
            // Area 0 gets the controller's readers 0 and 1, area 1 the readers 2 and 3, so no
            // reader is in two areas.
            link<db::ACUAntiPassbackAreaReadersRelation>(*set, area->getId(), readers.at(2 * a), Direction::In);
            link<db::ACUAntiPassbackAreaReadersRelation>(*set, area->getId(), readers.at(2 * a + 1), Direction::Out);
            // The first area of controller 5 is the eleventh and takes the exceptions 50 to 54:
            // number 50 is for group 50 % 50 = 0, the next four are for users 51 to 54.
            for (int e = 0; e < exceptionsPerArea; ++e, ++exception) {
                if (e == 0) {
                    auto rule = made<db::APBRuleExceptionGroup>(store, *set);
                    link<db::AntiPassbackAreaRulesRelation>(*set, rule->getId(), area->getId());
                    link<db::APBExceptionGroupRulesRelation>(*set, rule->getId(), groupIds.at(exception % groups));
                } else {
                    auto rule = made<db::APBRuleExceptionUser>(store, *set);
                    link<db::AntiPassbackAreaRulesRelation>(*set, rule->getId(), area->getId());
                    link<db::APBExceptionUserRulesRelation>(*set, rule->getId(), userIds.at(exception % users));
                }
            }
        }
    }
    store.persistDataSet(set);
}

// What both sides must agree on: the ids of the entities and the ends of the
// links, by kind ("e<type>", "r<type>"); entities have 0 as second end.
using Shown = QMap<QString, QSet<QPair<int, int>>>;

// The timed side: the facade's call and the turning of its answer into ids and ends. The baseline
// does the same turning, so both carry that cost.
Shown oursLoad(common::IAdvancedControlAPIService& service)
{
    const auto task = service.getDataForAntiPassbackPage();
    const QString failure = ProgramHarness::failureOf(task);
    // Stops on a missing result as well as on a failure, since the result is used right below.
    if (!failure.isEmpty() || !task->hasResult)
        fail(QStringLiteral("the advanced-control service failed: ") + failure);
    const auto& data = task->result;
    Shown shown;
    for (auto it = data->getEntities().begin(); it != data->getEntities().end(); ++it) {
        // Makes an entry even for a type without entities; measure() takes such empty entries out
        // before it compares.
        auto& ids = shown[QStringLiteral("e%1").arg(int(it.key()))];
        for (const auto& entity : it.value())
            ids.insert({entity->getId(), 0});
    }
    for (auto it = data->getRelations().begin(); it != data->getRelations().end(); ++it) {
        // The letter keeps the two kinds of numbers apart: e1 is the access groups, r1 the links
        // from a controller to its configuration.
        auto& ends = shown[QStringLiteral("r%1").arg(int(it.key()))];
        for (const auto& link : it.value())
            ends.insert({link.firstId, link.secondId});
    }
    return shown;
}

// Every row of the page in one statement: kind, id or the link's ends, and a value.
Shown baselineLoad(Sql& sql)
{
    // The literals must match the type numbers that oursLoad() puts behind its letters. The rules
    // take theirs from the entity_type column, since group and user rules share one table. The
    // numbers in the fourth column are cast to text because PostgreSQL wants matching types in all
    // parts of a UNION. That column is read like the rest but not compared.
    const auto rows = sql.run(QStringLiteral(
        "SELECT 'e0', id, 0, name FROM e_acu WHERE entity_type = 0 AND historic_valid_to IS NULL "
        "UNION ALL SELECT 'e53', id, 0, '' FROM e_reader WHERE historic_valid_to IS NULL "
        "UNION ALL SELECT 'e121', id, 0, name FROM e_anti_passback_config "
        "UNION ALL SELECT 'e122', id, 0, name FROM e_anti_passback_area_abstract WHERE entity_type = 122 "
        "UNION ALL SELECT 'e' || entity_type, id, 0, '' FROM e_anti_passback_rule_abstract "
        "UNION ALL SELECT 'e63', id, 0, first_name FROM e_user "
        "UNION ALL SELECT 'e1', id, 0, name FROM e_access_group "
        "UNION ALL SELECT 'r118', first_id, second_id, '' FROM r_reader_acu_relation "
        "WHERE historic_valid_to IS NULL "
        "UNION ALL SELECT 'r1', first_id, second_id, '' FROM r_acu_anti_passback_config_relation "
        "UNION ALL SELECT 'r165', first_id, second_id, CAST(direction AS VARCHAR(10)) FROM "
        "r_acu_anti_passback_area_readers_relation "
        "UNION ALL SELECT 'r166', first_id, second_id, CAST(\"group\" AS VARCHAR(10)) FROM "
        "r_acu_anti_passback_area_relation "
        "UNION ALL SELECT 'r167', first_id, second_id, '' FROM r_anti_passback_area_rules_relation "
        "UNION ALL SELECT 'r9', first_id, second_id, '' FROM r_apb_exception_group_rules_relation "
        "UNION ALL SELECT 'r10', first_id, second_id, '' FROM r_apb_exception_user_rules_relation"));
    // Repeated rows disappear in the sets, so the comparison is about which ids and links there
    // are, not how often they come.
    Shown shown;
    for (const QVariantList& row : rows)
        shown[row.at(0).toString()].insert({row.at(1).toInt(), row.at(2).toInt()});
    return shown;
}

// Seeds one store and measures both loads on it. It returns nothing if the screens do not start;
// differing rows end the program through fail().
std::optional<Figures> measure()
{
    fixtures::ScreenFixture screens({{common::Privilege::of<common::IAntiPassbackPage>().getKey(), 1}});
    screens.start();
    if (!screens.isStarted())
        return std::nullopt;
    // The page's call takes no caller context, so the acting operator has to be set before the
    // service is asked.
    screens.actAs(screens.clerk);
    auto& store = screens.store();
    const double seedMs = bench::elapsedMs([&] { seed(store); });
    std::printf("seeded %d controllers in %.0f ms\n", controllers, seedMs);
    Sql sql(store, bench::connectionOf(store));
    sql.analyze();
    sql.forget();
    const auto facade = ProgramHarness::facade<common::IAdvancedControlAPIService>();
    auto& service = *facade;
    // Declared outside the lambdas because the two timed ones fill them and the third compares
    // them.
    Shown mine, theirs;
    const bench::Medians medians = bench::medianRounds(
        rounds, [&] { mine = oursLoad(service); }, [&] { theirs = baselineLoad(sql); },
        [&] {
            // The page also holds what the baseline leaves out (doors, memberships): empty here.
            Shown compared = mine;
            // erase() returns the entry after the one it removed, so the loop advances in a single
            // place and never uses an iterator that is no longer valid.
            for (auto it = compared.begin(); it != compared.end();)
                it = it.value().isEmpty() ? compared.erase(it) : std::next(it);
            // Equality alone would also hold if both sides missed the same rows. The two counts
            // rule that out for the areas, 1,000 * 2 = 2,000, and for the rule links, 2,000 * 5 =
            // 10,000.
            if (compared != theirs || mine.value(QStringLiteral("e122")).size() != controllers * areasPerController
                || mine.value(QStringLiteral("r167")).size() != controllers * areasPerController * exceptionsPerArea) {
                // Tells for each kind the page's count and then the baseline's: "e122 2000/1999"
                // would mean that the baseline lacks an area.
                QStringList told;
                for (auto it = compared.begin(); it != compared.end(); ++it)
                    told << QStringLiteral("%1 %2/%3")
                                .arg(it.key())
                                .arg(it.value().size())
                                .arg(theirs.value(it.key()).size());
                fail(QStringLiteral("the page and the baseline read different rows: ")
                     + told.join(QStringLiteral(", ")));
            }
        });
    screens.stop();
    return Figures{medians.ours, medians.baseline};
}

void print(const char* store, const Figures& f)
{
    std::printf("%s: anti-passback page load ours %.1f ms, baseline %.1f ms\n", store, f.ours, f.baseline);
}

} // namespace

// Runs the two cases as Qt Test slots, in the order of their declaration. The slots cannot return
// values, so they leave their figures in the public members, where main() reads them after the
// run.
class AdvancedBench : public QObject
{
    Q_OBJECT

public:
    std::optional<Figures> pageLoad;
    std::optional<double> decisions;

private slots:
    void apbDecisions()
    {
        decisions = advanced_bench::runApbDecisionsCase();
        // An empty optional means that the two sides decided differently, and it fails the slot.
        QVERIFY(decisions);
    }
    void antiPassbackPageLoad()
    {
        pageLoad = bench::measureStores(measure, print);
        QVERIFY(pageLoad);
    }
};

int main(int argc, char** argv)
{
    bench::prepareEnvironment();
    QApplication app(argc, argv);
    AdvancedBench bench;
    // Qt Test can be told on the command line to run a single slot and then still returns 0. The
    // other figure stays empty in that case, so both are checked before they are read below.
    if (QTest::qExec(&bench, argc, argv) != 0 || !bench.pageLoad || !bench.decisions)
        return 1;
    std::printf("ratio apb_decisions %.2f\n", *bench.decisions);
    // Ours over the baseline's, from the two medians; below 1 the service was faster than the
    // statement.
    std::printf("ratio advanced_page_load %.2f\n", bench.pageLoad->ours / bench.pageLoad->baseline);
    return 0;
}

#include "advanced_bench.moc"
