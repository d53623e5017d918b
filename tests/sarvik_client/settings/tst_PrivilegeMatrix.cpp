// The privilege matrix's rows on their own: a page row writes the level
// clicked into its record, a category row sets its rows at once within each
// row's limit and shows a level only while every row holds it.
#include "registration/Registrations.h"
#include "settings/OperatorGroupsTab.h"
#include "settings/PrivilegeCategoryWidget.h"
#include "settings/PrivilegeWidget.h"

#include "sarvik/db/AdminPrivilege.h"

#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <memory>
#include <vector>

using namespace sarvik;
using client::PrivilegeCategoryWidget;
using client::PrivilegeWidget;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

using Levels = QList<int>;

// All records carry the same key, so tests tell rows apart by position and by record, never by
// key.
std::shared_ptr<db::AdminPrivilege> recordAt(Level level)
{
    auto record = std::make_shared<db::AdminPrivilege>();
    record->setPrivilege(QStringLiteral("IProbePage"));
    record->setAccessLevel(level);
    return record;
}

// The level is used as an index into the names, so only 0 to 2 may be passed. The names are the
// object names of the radio buttons, and renaming one in a row or category widget makes this
// return null.
QRadioButton* button(const QWidget* row, Level level)
{
    static const char* const names[] = {"NoAccess", "ReadAccess", "FullAccess"};
    return row->findChild<QRadioButton*>(QString::fromLatin1(names[int(level)]));
}

// The checked level, -1 for none.
int checkedLevel(const QWidget* row)
{
    for (const Level level : {Level::NoAccess, Level::ReadAccess, Level::FullAccess}) {
        if (button(row, level)->isChecked())
            return int(level);
    }
    return -1;
}

// Collected from the lowest level up, so expected lists must be in ascending order. A button also
// counts as disabled when a widget above it is, and a row that is not editable gives an empty
// list.
Levels enabledLevels(const QWidget* row)
{
    Levels levels;
    for (const Level level : {Level::NoAccess, Level::ReadAccess, Level::FullAccess}) {
        if (button(row, level)->isEnabled())
            levels << int(level);
    }
    return levels;
}

const PrivilegeWidget::Descriptions Texts{{Level::NoAccess, QStringLiteral("No access")},
                                          {Level::ReadAccess, QStringLiteral("Restricted access")},
                                          {Level::FullAccess, QStringLiteral("Full access")}};

// A category over rows at these levels, each editable up to its highest.
struct Category
{
    // Both lists need the same length, since highest is read at each index of levels. Every row is
    // bound to its record before it joins the category, and the category's own button is worked
    // out last, when all rows have their levels.
    Category(const Levels& levels, const Levels& highest)
    {
        for (int i = 0; i < levels.size(); ++i) {
            records.push_back(recordAt(Level(levels.at(i))));
            auto* row = new PrivilegeWidget(&head);
            row->setPrivilege(QStringLiteral("Page %1").arg(i), records.back(), Level(highest.at(i)), true, Texts);
            rows.push_back(row);
            head.addPrivilegeWidget(row);
        }
        head.setMaxAccessLevel(Level::FullAccess, true);
        head.updateRadioButton();
    }
    // Reads the records rather than the buttons, so a test can check what was written separately
    // from what is shown.
    Levels stored() const
    {
        Levels levels;
        for (const auto& record : records)
            levels << int(record->getAccessLevel());
        return levels;
    }

    PrivilegeCategoryWidget head;
    std::vector<std::shared_ptr<db::AdminPrivilege>> records;
    // Borrowed pointers: the rows are created with head as their parent, and head deletes them.
    std::vector<PrivilegeWidget*> rows;
};

} // namespace

class tst_PrivilegeMatrix : public QObject
{
    Q_OBJECT

private slots:
    void aCategoryClickSetsEveryRowItCan_data();
    void aCategoryClickSetsEveryRowItCan();
    void aRowOffersOnlyLevelsUpToItsHighest_data();
    void aRowOffersOnlyLevelsUpToItsHighest();
    void aRowClickWritesItsRecordAndDescription();
    void anUnboundRowWritesNothing();
    void aCategoryOutOfRangeKeepsItsButtons();
    void theMatrixListsThePagesOfEveryPrivilegeMenu();
};

// Levels are 0 for none, 1 for restricted and 2 for full; -1 means that the category shows no
// level because its rows differ.
void tst_PrivilegeMatrix::aCategoryClickSetsEveryRowItCan_data()
{
    QTest::addColumn<Levels>("levels");
    QTest::addColumn<Levels>("highest");
    QTest::addColumn<int>("shownBefore");
    QTest::addColumn<int>("clicked");
    QTest::addColumn<Levels>("after");
    QTest::addColumn<int>("shownAfter");
    QTest::newRow("differing rows all go full")
        << Levels{2, 2, 1} << Levels{2, 2, 2} << -1 << 2 << Levels{2, 2, 2} << 2;
    // The middle row may go no higher than 1, so a click on 2 passes it by. It stays at 0 and is
    // not raised to 1, giving 2, 0, 2, and the category ends with no level checked although full
    // was just clicked.
    QTest::newRow("a row limited to restricted keeps its level")
        << Levels{0, 0, 0} << Levels{2, 1, 2} << 0 << 2 << Levels{2, 0, 2} << -1;
    // Level 1 is within every limit, so all rows take it, including the one that comes down from
    // 2.
    QTest::newRow("restricted reaches the limited row")
        << Levels{0, 2, 0} << Levels{2, 2, 1} << -1 << 1 << Levels{1, 1, 1} << 1;
    QTest::newRow("no access for all") << Levels{1, 2} << Levels{2, 2} << -1 << 0 << Levels{0, 0} << 0;
}

void tst_PrivilegeMatrix::aCategoryClickSetsEveryRowItCan()
{
    QFETCH(Levels, levels);
    QFETCH(Levels, highest);
    QFETCH(int, shownBefore);
    QFETCH(int, clicked);
    QFETCH(Levels, after);
    QFETCH(int, shownAfter);
    Category category(levels, highest);
    QCOMPARE(checkedLevel(&category.head), shownBefore);
    button(&category.head, Level(clicked))->click();
    QCOMPARE(category.stored(), after);
    // The records were compared above; this makes sure that each row's own button followed its
    // record.
    for (int i = 0; i < after.size(); ++i)
        QCOMPARE(checkedLevel(category.rows.at(i)), after.at(i));
    QCOMPARE(checkedLevel(&category.head), shownAfter);
}

void tst_PrivilegeMatrix::aRowOffersOnlyLevelsUpToItsHighest_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<int>("highest");
    QTest::addColumn<bool>("editable");
    QTest::addColumn<Levels>("enabled");
    QTest::newRow("no access at most") << 0 << 0 << true << Levels{0};
    QTest::newRow("restricted at most") << 1 << 1 << true << Levels{0, 1};
    QTest::newRow("full") << 0 << 2 << true << Levels{0, 1, 2};
    // Being editable decides which buttons are enabled, not which one is checked: level 2 stays
    // visible with all three disabled.
    QTest::newRow("not editable still shows its level") << 2 << 2 << false << Levels{};
}

void tst_PrivilegeMatrix::aRowOffersOnlyLevelsUpToItsHighest()
{
    QFETCH(int, level);
    QFETCH(int, highest);
    QFETCH(bool, editable);
    QFETCH(Levels, enabled);
    PrivilegeWidget row;
    row.setPrivilege(QStringLiteral("Event list"), recordAt(Level(level)), Level(highest), editable, Texts);
    QCOMPARE(enabledLevels(&row), enabled);
    QCOMPARE(checkedLevel(&row), level);
    QCOMPARE(row.findChild<QLabel*>(QStringLiteral("label"))->text(), QStringLiteral("Event list"));

    // A category without rows must enable the same buttons as a single row for the same limit. It
    // also reports the limit unchanged when it is not editable.
    PrivilegeCategoryWidget head;
    head.setMaxAccessLevel(Level(highest), editable);
    QCOMPARE(enabledLevels(&head), enabled);
    QCOMPARE(int(head.maxAccessLevel()), highest);
}

void tst_PrivilegeMatrix::aRowClickWritesItsRecordAndDescription()
{
    const auto record = recordAt(Level::NoAccess);
    PrivilegeWidget row;
    // Restricted access is left out of the texts on purpose for the last click below, which must
    // clear the description instead of keeping "Everything".
    row.setPrivilege(QStringLiteral("Card list"), record, Level::FullAccess, true,
                     {{Level::NoAccess, QStringLiteral("Hidden")}, {Level::FullAccess, QStringLiteral("Everything")}});
    auto* description = row.findChild<QLabel*>(QStringLiteral("descriptionLabel"));
    // Checked before any click: binding the record alone already shows the text of its level.
    QCOMPARE(description->text(), QStringLiteral("Hidden"));
    button(&row, Level::FullAccess)->click();
    QCOMPARE(int(record->getAccessLevel()), int(Level::FullAccess));
    QCOMPARE(description->text(), QStringLiteral("Everything"));
    // A level without a text shows none.
    button(&row, Level::ReadAccess)->click();
    QCOMPARE(int(record->getAccessLevel()), int(Level::ReadAccess));
    QCOMPARE(description->text(), QString());
}

void tst_PrivilegeMatrix::anUnboundRowWritesNothing()
{
    PrivilegeWidget row;
    // No record has been bound yet, so the click can only move the button and must get by without
    // a record to write to.
    button(&row, Level::FullAccess)->click();
    QCOMPARE(checkedLevel(&row), int(Level::FullAccess));
    const auto record = recordAt(Level::ReadAccess);
    row.setPrivilege(QStringLiteral("Card list"), record, Level::FullAccess, true, Texts);
    // The record wins over the earlier click: the row goes from full back to the record's
    // restricted level, and the record is not overwritten with what was clicked before.
    QCOMPARE(checkedLevel(&row), int(Level::ReadAccess));
    QCOMPARE(int(record->getAccessLevel()), int(Level::ReadAccess));
}

void tst_PrivilegeMatrix::aCategoryOutOfRangeKeepsItsButtons()
{
    PrivilegeCategoryWidget head;
    head.setMaxAccessLevel(Level::ReadAccess, true);
    // The value 7 has no button. The buttons keep the state of the previous call, so 0 and 1 stay
    // enabled, yet maxAccessLevel() returns the 7 it was given.
    head.setMaxAccessLevel(Level(7), true);
    QCOMPARE(enabledLevels(&head), (Levels{0, 1}));
    QCOMPARE(int(head.maxAccessLevel()), 7);
}

// The program's menus, shown ones first, then Worktime, whose pages exist as privilege keys only; the always
// available pages are never offered.
void tst_PrivilegeMatrix::theMatrixListsThePagesOfEveryPrivilegeMenu()
{
    // Has to come first, as the categories compared below are built from the registered menus.
    client::registerMainMenus();
    QMap<QString, QStringList> expected{
        {"Monitor", {"Monitoring", "Doors and maps", "Event list"}},
        {"Settings", {"System settings", "Controllers", "Operators", "Database"}},
        {"Users", {"Users and departments", "Card list"}},
        {"Access control",
         {"Access groups", "Time profiles", "Access privileges", "Access map", "Door profiles", "Interlock",
          "Anti-passback"}},
        {"Upload", {"Upload", "Upload history"}},
        {"Help", {"Software upgrade"}},
        {"Worktime", {"Calendar", "Worktime profiles", "Basic reports", "Activity codes"}}};
    // Kept apart from the map because QMap sorts by key and would put "Access control" first. It
    // also catches a missing category, which the loop over the existing ones cannot notice.
    const QStringList order{"Monitor", "Settings", "Users", "Access control", "Upload", "Help", "Worktime"};
    QStringList names;
    for (const auto& category : client::OperatorGroupsTab::matrixCategories()) {
        names << category.name;
        QStringList pages;
        for (const auto& page : category.pages) {
            pages << page.name;
            // Keys must be plain class names without a namespace, in the form of "ICalendarPage"
            // at the end.
            QVERIFY(!page.key.isEmpty() && !page.key.contains(QLatin1String("::")));
            QCOMPARE(page.levelNames.value(2), QStringLiteral("Full access"));
        }
        // A category that is not expected looks up an empty list, so it fails here if it has pages
        // and in the order check if it has none.
        QCOMPARE(pages, expected.value(category.name));
    }
    QCOMPARE(names, order);
    // Relies on the order check just above, which returns from the test unless Worktime is the
    // last category.
    const auto worktime = client::OperatorGroupsTab::matrixCategories().last();
    QCOMPARE(worktime.pages.first().key, QStringLiteral("ICalendarPage"));
}

QTEST_MAIN(tst_PrivilegeMatrix)
#include "tst_PrivilegeMatrix.moc"
