// The access map's table model over a small map: Ann (no group) and the
// Staff group against the zones Hall and Lab; Ann may pass Hall always.
// Edits are run as scripts and judged by the grid, the change marks and
// the privileges left in the entity manager.
#include "accesscontrol/AccessMapTableModel.h"
#include "entitymanager/EntityManager.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/AccessMapResult.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessGroupPrivilegesRelation.h"
#include "sarvik/db/AccessGroupUserRelation.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/PrivilegesTimeProfileRelation.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"
#include "sarvik/db/UserPrivilegesRelation.h"
#include "sarvik/db/ZonePrivilegesRelation.h"

#include <QBrush>
#include <QItemSelectionModel>
#include <QtTest>

#include <stdexcept>

using namespace sarvik;
using client::AccessMapTableModel;
using common::DataSet;
using common::RelationWithKeys;

namespace {

// Ids fixed by hand so that relations and scripts can name them. Scripts use the bare numbers: in
// "set 0 1 3" the last number is Day, in "set 0 0 2" it is Always.
enum Ids { Never = 1, Always = 2, Day = 3, Ann = 10, Bob = 11, Staff = 20, Hall = 30, Lab = 31, AnnAtHall = 40 };

template <typename T>
std::shared_ptr<T> make(int id)
{
    return std::make_shared<T>(true, nullptr, id);
}

std::shared_ptr<db::TimeProfile> profile(int id, const QString& name, bool builtIn, int number, QRgb colour)
{
    // The colour arrives as an unsigned QRgb whose alpha is 255, so the int stored below is
    // negative; the cast keeps the bits.
    auto p = make<db::TimeProfile>(id);
    p->setName(name);
    p->setIsBuiltIn(builtIn);
    p->setNumber(number);
    p->setColor(int(colour));
    return p;
}

std::shared_ptr<common::AccessMapResult> smallMap()
{
    auto set = std::make_shared<DataSet>();
    auto ann = make<db::User>(Ann);
    ann->setDisplayName(QStringLiteral("Ann"));
    auto bob = make<db::User>(Bob);
    bob->setDisplayName(QStringLiteral("Bob"));
    auto staff = make<db::AccessGroup>(Staff);
    staff->setName(QStringLiteral("Staff"));
    auto hall = make<db::AccessZone>(Hall);
    hall->setName(QStringLiteral("Hall"));
    auto lab = make<db::AccessZone>(Lab);
    lab->setName(QStringLiteral("Lab"));
    // The protected flag matters to headersHighlightWithTheSelection(), which expects the
    // protected zone's icon over this column.
    lab->setIsProtected(true);
    set->addEntities({profile(Never, QStringLiteral("Never"), true, 0, qRgb(40, 40, 40)),
                      profile(Always, QStringLiteral("Always"), true, 1, qRgb(240, 240, 200)),
                      profile(Day, QStringLiteral("Day"), false, 2, qRgb(120, 200, 120)), ann, bob, staff, hall, lab,
                      make<db::AccessPrivilege>(AnnAtHall)});
    // The keys follow the order in the relation's name: Bob before Staff for the membership. In
    // the three privilege relations the other side comes first and the privilege second.
    set->addRelations({RelationWithKeys(std::make_shared<db::AccessGroupUserRelation>(), Bob, Staff),
                       RelationWithKeys(std::make_shared<db::UserPrivilegesRelation>(), Ann, AnnAtHall),
                       RelationWithKeys(std::make_shared<db::ZonePrivilegesRelation>(), Hall, AnnAtHall),
                       RelationWithKeys(std::make_shared<db::PrivilegesTimeProfileRelation>(), Always, AnnAtHall)});
    return std::make_shared<common::AccessMapResult>(common::AccessMapResult{set});
}

// "<subject>@<zone>:<profile>" of every current privilege, sorted.
QStringList privilegesOf(client::EntityManager& manager)
{
    QStringList out;
    // Current leaves out privileges that are no longer in force, so a cell that was replaced shows
    // its new privilege alone.
    for (const auto& p : manager.getAll<db::AccessPrivilege>(common::EntityQueryMethod::Current)) {
        const auto user = p->getUser();
        const auto group = p->getAccessGroup();
        // A user takes precedence over a group, and a missing part becomes '?'. The privilege of
        // smallMap() reads "Ann@Hall:Always".
        out << QStringLiteral("%1@%2:%3")
                   .arg(user        ? user->getDisplayName()
                            : group ? group->getName()
                                    : QStringLiteral("?"),
                        p->getZone() ? p->getZone()->getName() : QStringLiteral("?"),
                        p->getTimeProfile() ? p->getTimeProfile()->getName() : QStringLiteral("?"));
    }
    // Sorting frees the comparison from the order in which the manager returns its entities.
    out.sort();
    return out;
}

// Rows joined by ';', cells by '|'; a changed cell ends with '*'.
QString grid(const AccessMapTableModel& model)
{
    QStringList rows;
    // Rows and columns hidden by a filter are still counted here, so the expected grids stay two
    // by two and script coordinates do not shift.
    for (int r = 0; r < model.rowCount(); ++r) {
        QStringList cells;
        for (int c = 0; c < model.columnCount(); ++c) {
            const QModelIndex index = model.index(r, c);
            // The mark is taken from the decoration, not from comparing values. Setting Ann's Lab
            // cell to Day gives "Always|Day*" for her row.
            cells << index.data().toString() + (index.data(Qt::DecorationRole).isNull() ? "" : "*");
        }
        rows << cells.join('|');
    }
    return rows.join(';');
}

// The manager is declared before the model because members are initialised in that order and the
// model is built from it.
struct Fixture
{
    std::shared_ptr<client::EntityManager> manager = std::make_shared<client::EntityManager>();
    AccessMapTableModel model{manager};
    std::shared_ptr<common::AccessMapResult> result = smallMap();

    Fixture()
    {
        // The manager is filled before the model gets the result, and both work on the same data
        // set. Later grid() reads the model, privilegesOf() the manager.
        manager->setAsOwnerOfEntities(true);
        manager->loadData(result->dataSet);
        model.setResult(result);
    }

    // "set r c id", "revert r c", "revertAll", "apply", "rows Staff", "columns Lab", "clear".
    void run(const QString& script)
    {
        // An empty script yields no steps, which the "untouched" case uses.
        for (const QString& step : script.split(';', Qt::SkipEmptyParts)) {
            // simplified() drops the blank after a ';'. Without it " set 0 0 1" would split into
            // an empty first word and count as an unknown step.
            const QStringList w = step.simplified().split(' ');
            // The index is built on demand, since steps such as "apply" have no row and column
            // words to read.
            const auto at = [&] { return model.index(w.at(1).toInt(), w.at(2).toInt()); };
            if (w[0] == "set")
                model.setCell(at(), w.at(3).toInt());
            else if (w[0] == "revert")
                model.revertCell(at());
            else if (w[0] == "revertAll")
                model.revertAll();
            else if (w[0] == "apply")
                model.applyChanges();
            else if (w[0] == "rows")
                model.setRowFilter({{w.at(1) == "Staff" ? int(Staff) : int(Ann),
                                     int(w.at(1) == "Staff" ? db::EntityType::AccessGroup : db::EntityType::User),
                                     0,
                                     {}}});
            else if (w[0] == "columns")
                model.setColumnFilter(
                    {{w.at(1) == "Lab" ? int(Lab) : int(Hall), int(db::EntityType::AccessZone), 0, {}}});
            else if (w[0] == "clear") {
                // Both filters go together; the edits recorded so far are not touched by this
                // step.
                model.clearRowFilter();
                model.clearColumnFilter();
            } else
                QFAIL(qPrintable("unknown step " + step));
        }
    }
};

} // namespace

// Qt Test runs a slot once for each row of its _data function. The tests build their own manager
// and model, so no edit carries over to the next case.
class tst_AccessMapTableModel : public QObject
{
    Q_OBJECT

private slots:
    void emptyBeforeTheFirstResult()
    {
        auto manager = std::make_shared<client::EntityManager>();
        AccessMapTableModel model(manager);
        QCOMPARE(model.rowCount(), 0);
        QCOMPARE(model.columnCount(), 0);
        QVERIFY(model.headerData(0, Qt::Horizontal).isNull());
        // With no rows the index is out of the model, and data() must answer with an empty
        // variant.
        QVERIFY(model.index(0, 0).data().isNull());
    }

    void gridOfTheResult()
    {
        Fixture f;
        // Bob is reached through Staff; the protected zone and the reader-less map as built.
        QCOMPARE(f.model.headerData(0, Qt::Vertical).toString(), QStringLiteral("Ann"));
        // Row 1 is the group and not Bob: a member reached through a group gets no row of his own.
        QCOMPARE(f.model.headerData(1, Qt::Vertical).toString(), QStringLiteral("Staff"));
        // On headers UserRole + 1 carries the entity's id and UserRole + 2 its type; on cells
        // UserRole + 1 carries the time profile's id.
        QCOMPARE(f.model.headerData(1, Qt::Horizontal, Qt::UserRole + 1).toInt(), int(Lab));
        QCOMPARE(f.model.headerData(1, Qt::Horizontal, Qt::UserRole + 2).toInt(), int(db::EntityType::AccessZone));
        // One stored privilege fills one cell; the three cells without a privilege show Never.
        QCOMPARE(grid(f.model), QStringLiteral("Always|Never;Never|Never"));
        QCOMPARE(f.model.index(0, 0).data(Qt::UserRole + 1).toInt(), int(Always));
        // Light grey on the dark never colour, the view's colour on the light one.
        QCOMPARE(f.model.index(0, 1).data(Qt::ForegroundRole).value<QBrush>().color(), QColor(240, 240, 240));
        QVERIFY(f.model.index(0, 0).data(Qt::ForegroundRole).isNull());
        // An index past the grid must give no brush instead of reading beyond the table.
        QVERIFY(f.model.index(5, 5).data(Qt::BackgroundRole).isNull());
    }

    void edits_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QString>("expected");
        QTest::addColumn<bool>("changed");
        // The cell is Always (2) already, so no change is recorded and revert or apply would have
        // nothing to do here.
        QTest::newRow("same profile records nothing") << "set 0 0 2"
                                                      << "Always|Never;Never|Never" << false;
        QTest::newRow("set") << "set 0 1 3"
                             << "Always|Day*;Never|Never" << true;
        // Always becomes Day, then Never. The record keeps the value from before the first edit,
        // so the revert gives Always and not Day.
        QTest::newRow("twice, reverted to the first value") << "set 0 0 3; set 0 0 1; revert 0 0"
                                                            << "Always|Never;Never|Never" << false;
        // The mark follows the record, not the values: the cell shows Always again but still
        // counts as changed, and applying would replace its privilege.
        QTest::newRow("back by hand stays marked") << "set 0 0 3; set 0 0 2"
                                                   << "Always*|Never;Never|Never" << true;
        // Ann's row is filtered out, so her edit is dropped without an error; the one in the Staff
        // row is taken.
        QTest::newRow("outside the row filter") << "rows Staff; set 0 1 3; set 1 1 3"
                                                << "Always|Never;Never|Day*" << true;
        QTest::newRow("outside the column filter") << "columns Lab; set 0 0 3"
                                                   << "Always|Never;Never|Never" << false;
        // The edit is made before the filter hides Ann's row. Reverting must still reach it, or
        // hidden changes could not be undone.
        QTest::newRow("revert ignores the filters") << "set 0 0 3; rows Staff; revert 0 0"
                                                    << "Always|Never;Never|Never" << false;
        QTest::newRow("revert all") << "set 0 0 3; set 1 0 2; revertAll"
                                    << "Always|Never;Never|Never" << false;
        QTest::newRow("unchanged cell reverted") << "revert 1 1"
                                                 << "Always|Never;Never|Never" << false;
        // Applying empties the record but keeps the new values, so Day and Always stay without a
        // mark.
        QTest::newRow("applied") << "set 0 0 3; set 1 1 2; apply"
                                 << "Day|Never;Never|Always" << false;
        QTest::newRow("kept over a new result") << "set 0 1 3; reload"
                                                << "Always|Day*;Never|Never" << true;
    }

    void edits()
    {
        QFETCH(QString, script);
        QFETCH(QString, expected);
        QFETCH(bool, changed);
        Fixture f;
        // "reload" is not a step of run(). It is cut off at the last ';', so "set 0 1 3; reload"
        // runs "set 0 1 3" and then hands the model the same result again.
        if (script.endsWith("reload")) {
            f.run(script.left(script.lastIndexOf(';')));
            f.model.setResult(f.result);
            // The table is rebuilt from the result; the record still marks the cell.
            QCOMPARE(f.model.index(0, 1).data(Qt::DecorationRole).isNull(), false);
            QCOMPARE(f.model.hasChanges(), changed);
            return;
        }
        f.run(script);
        QCOMPARE(grid(f.model), expected);
        QCOMPARE(f.model.hasChanges(), changed);
    }

    // The old privilege goes before the new one is made: a cell never holds two.
    void applyReplacesPrivileges_data()
    {
        QTest::addColumn<QString>("script");
        QTest::addColumn<QStringList>("privileges");
        QTest::newRow("untouched") << "" << QStringList{"Ann@Hall:Always"};
        QTest::newRow("re-timed") << "set 0 0 3; apply" << QStringList{"Ann@Hall:Day"};
        // The recorded change makes apply delete privilege 40 and create another Always one. The
        // text list looks untouched; the lookup by id in the test tells the two apart.
        QTest::newRow("back to the same profile is a new privilege")
            << "set 0 0 3; set 0 0 2; apply" << QStringList{"Ann@Hall:Always"};
        // Never is expressed by having no privilege, so nothing is created after the old one is
        // removed.
        QTest::newRow("to never removes it") << "set 0 0 1; apply" << QStringList{};
        // Neither cell (1, 1) nor Staff held a privilege here, so one is added and Ann's stays.
        QTest::newRow("granted to a group") << "set 1 1 3; apply" << QStringList{"Ann@Hall:Always", "Staff@Lab:Day"};
        // revertAll empties the record, which leaves apply nothing to replace.
        QTest::newRow("reverted before applying") << "set 0 0 1; revertAll; apply" << QStringList{"Ann@Hall:Always"};
    }

    void applyReplacesPrivileges()
    {
        QFETCH(QString, script);
        QFETCH(QStringList, privileges);
        Fixture f;
        f.run(script);
        QCOMPARE(privilegesOf(*f.manager), privileges);
        const auto old = f.manager->getById<db::AccessPrivilege>(AnnAtHall, common::EntityQueryMethod::Current);
        // The first privilege survives when the script leaves cell (0, 0) alone or reverts it.
        // "set 1 1 3; apply" keeps it, "set 0 0 3; apply" does not.
        QCOMPARE(bool(old), !script.contains("set 0 0") || script.contains("revertAll"));
        // Applied cells hold no privilege id until the next result.
        if (script.contains("set 0 0"))
            QVERIFY(!f.model.index(0, 0).data(Qt::DecorationRole).isValid());
    }

    void wrongUseThrowsAndChangesNothing_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("profile");
        QTest::addColumn<QString>("message");
        QTest::newRow("invalid index") << -1 << int(Day) << "setCell: Invalid index!\n";
        QTest::newRow("unknown profile") << 0 << 99 << "setCell: Not valid time profile!\n";
        // Row 7 gets past the check for an invalid index and is refused by a later one, hence the
        // different message.
        QTest::newRow("outside the grid") << 7 << int(Day) << "setCell: Not valid table data!\n";
    }

    void wrongUseThrowsAndChangesNothing()
    {
        QFETCH(int, row);
        QFETCH(int, profile);
        QFETCH(QString, message);
        Fixture f;
        // A row of -1 in the table means a default index, which belongs to no model.
        const QModelIndex index = row < 0 ? QModelIndex() : f.model.index(row, 0);
        try {
            f.model.setCell(index, profile);
            QFAIL("no throw");
        } catch (const std::runtime_error& error) {
            // The whole message is compared, its closing line break included.
            QCOMPARE(QString::fromLatin1(error.what()), message);
        }
        // The refusal must come before anything is recorded, otherwise a failed call would leave a
        // change to apply.
        QVERIFY(!f.model.hasChanges());
        // Row 0 is the "unknown profile" case: the cell itself is editable and just the profile is
        // wrong.
        QCOMPARE(f.model.isEditable(index), row == 0);
        QVERIFY_EXCEPTION_THROWN(f.model.revertCell(QModelIndex()), std::runtime_error);
    }

    void headersHighlightWithTheSelection()
    {
        Fixture f;
        // QPixmap has no comparison of its own, so the icons are compared as images.
        const auto decoration = [&f](int section, Qt::Orientation o) {
            return f.model.headerData(section, o, Qt::DecorationRole).value<QPixmap>().toImage();
        };
        // Taken before a selection exists, as the picture the highlighted header must differ from.
        const QImage plain = decoration(1, Qt::Horizontal);
        QVERIFY(!plain.isNull());
        QItemSelectionModel selection(&f.model);
        f.model.setSelectionModel(&selection);
        // Cell (0, 1) lights up Ann's row header and Lab's column header; Hall's column must keep
        // its white icon.
        selection.select(f.model.index(0, 1), QItemSelectionModel::Select);
        QVERIFY(decoration(1, Qt::Horizontal) != plain);
        QVERIFY(decoration(0, Qt::Vertical) != QImage());
        QCOMPARE(decoration(0, Qt::Horizontal), QPixmap(":/images/common-icons/white-zone.png").toImage());
        // Lab is protected.
        QCOMPARE(decoration(1, Qt::Horizontal),
                 QPixmap(":/images/common-icons/blue-location_protected_hover.png").toImage());
    }
};

// The pixmaps above need the application object that this macro creates. The .moc is included
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(tst_AccessMapTableModel)
#include "tst_AccessMapTableModel.moc"
