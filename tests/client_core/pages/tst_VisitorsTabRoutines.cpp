// The visitors tab's small routines: the ordering of a sorted column, the
// conjunction of two user conditions and the related-entities getter.
#include "pages/AbstractVisitorsTab.h"

#include "sarvik/common/ConstantPredicate.h"
#include "sarvik/db/GuestType.h"
#include "sarvik/db/VisitorCompany.h"

#include <QtTest>

using namespace sarvik;
using Tab = client::core::AbstractVisitorsTab;
using Ordering = Tab::Ordering;
using UserCondition = common::SubjectPredicate<db::User>;

// Qt's meta-type system has to know the enumeration before it can be a test data column. Both
// addColumn<Ordering> and the matching QFETCH depend on this.
Q_DECLARE_METATYPE(Ordering)

class VisitorsTabRoutinesTest : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test pairs a slot with its table by name: columnOrderings_data() runs first, then
    // columnOrderings() once per row. Renaming one without the other breaks the link.
    void columnOrderings_data();
    void columnOrderings();
    void conjunctions_data();
    void conjunctions();
    void relatedEntitiesOfAnotherTypeAreNone();
};

void VisitorsTabRoutinesTest::columnOrderings_data()
{
    QTest::addColumn<int>("column");
    QTest::addColumn<bool>("ascending");
    QTest::addColumn<Ordering>("expected");
    // The same value that columnOrderings() passes in as the current ordering, so the two must
    // change together. No mapped row expects it, so a kept ordering can't be mistaken for a mapped
    // one.
    const Ordering kept = Ordering::user_isActive_Descending;
    QTest::newRow("user id") << 0 << true << Ordering::user_userId_Ascending;
    QTest::newRow("name, descending") << 1 << false << Ordering::user_displayName_Descending;
    QTest::newRow("company") << 2 << true << Ordering::user_company_name_Ascending;
    QTest::newRow("column 3 keeps the ordering") << 3 << true << kept;
    QTest::newRow("valid to") << 5 << false << Ordering::user_validTo_Descending;
    QTest::newRow("card number") << 7 << true << Ordering::user_cards_formattedNumberData_Ascending;
    QTest::newRow("column 9 keeps the ordering") << 9 << false << kept;
}

void VisitorsTabRoutinesTest::columnOrderings()
{
    QFETCH(int, column);
    QFETCH(bool, ascending);
    QFETCH(Ordering, expected);
    // The last argument is the ordering in force before the call. Column 1 with ascending false
    // must replace it with user_displayName_Descending, while column 3 must hand it back.
    const auto orderings = Tab::orderingOfColumn(column, ascending ? Qt::AscendingOrder : Qt::DescendingOrder,
                                                 {Ordering::user_isActive_Descending});
    // Comparing whole lists also checks that the new ordering replaces the old one and isn't
    // appended to it.
    QCOMPARE(orderings, QList<Ordering>{expected});
}

// a and b: "true", "false" or a condition on that first name; expected:
// which of them comes back ("a", "b"), "false" or "both".
void VisitorsTabRoutinesTest::conjunctions_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<QString>("expected");
    QTest::newRow("true and a condition") << "true"
                                          << "Ann"
                                          << "b";
    QTest::newRow("a condition and true") << "Bob"
                                          << "true"
                                          << "a";
    // True is neutral, so the second operand comes back. As that operand is itself false, "b" and
    // "false" would check the same text here.
    QTest::newRow("true and false copies false") << "true"
                                                 << "false"
                                                 << "b";
    QTest::newRow("false and a condition") << "false"
                                           << "Ann"
                                           << "false";
    QTest::newRow("a condition and false") << "Ann"
                                           << "false"
                                           << "false";
    QTest::newRow("two conditions") << "Ann"
                                    << "Bob"
                                    << "both";
}

void VisitorsTabRoutinesTest::conjunctions()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(QString, expected);
    // "true" and "false" are reserved words in the table. Other text becomes an equality test, so
    // "Ann" yields FirstName equal to "Ann".
    const auto condition = [](const QString& text) {
        if (text == QLatin1String("true"))
            return UserCondition(true);
        if (text == QLatin1String("false"))
            return UserCondition(false);
        return UserCondition(common::Predicate::Equal, db::User::FirstName, text);
    };
    const UserCondition first = condition(a);
    const UserCondition second = condition(b);
    // Predicates are compared by their text form, so the test checks what the result says and not
    // which object it is.
    const QString result = Tab::conjunction(first, second).toString();
    // The last branch takes "both" and also a misspelt expectation, which would then be compared
    // with the And node.
    if (expected == QLatin1String("a"))
        QCOMPARE(result, first.toString());
    else if (expected == QLatin1String("b"))
        QCOMPARE(result, second.toString());
    else if (expected == QLatin1String("false"))
        QCOMPARE(result, UserCondition(false).toString());
    else
        QCOMPARE(result, common::Predicate::makeNode(common::Predicate::NodeKind::And, {first, second}).toString());
}

void VisitorsTabRoutinesTest::relatedEntitiesOfAnotherTypeAreNone()
{
    const Tab::RelationGetter<db::VisitorCompany> companyUsers{&db::VisitorCompany::getUsers<0>};
    // The entity is not null, so the empty list here comes from its type not being VisitorCompany.
    // The null case is checked separately below.
    QVERIFY(companyUsers(std::make_shared<db::GuestType>(true, nullptr, 3)).isEmpty());
    QVERIFY(companyUsers(nullptr).isEmpty());
}

// Runs the slots without a GUI application, so tests added here can't create widgets.
QTEST_GUILESS_MAIN(VisitorsTabRoutinesTest)
#include "tst_VisitorsTabRoutines.moc"
