// The shared predicate table, evaluated in memory.
#include "PredicateCases.h"

#include "sarvik/common/ConstantPredicate.h"

#include <QtTest>

using namespace predicate_cases;
using sarvik::common::Predicate;

// Each row of the shared table is evaluated against a new fixture and must give the expected user
// ids. The last two tests need no data: they check how predicates fold with constants and which
// operators are refused.
class PredicateTest : public QObject
{
    Q_OBJECT

private slots:
    void entityCases_data();
    void entityCases();
    void relationCases_data();
    void relationCases();
    void constantsSimplify();
    void refusesUnknownOperator();
};

void PredicateTest::entityCases_data()
{
    QTest::addColumn<int>("index");
    // The namespace must be written out, since inside the class the plain name would find the
    // slot.
    const auto cases = predicate_cases::entityCases();
    // The row holds only an index. The test builds the table again and picks by position, so the
    // table's order must not vary between calls.
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void PredicateTest::entityCases()
{
    QFETCH(int, index);
    const auto c = predicate_cases::entityCases().at(index);
    QCOMPARE(evaluateInMemory(makeFixture(), c), c.expectedUserIds);
}

void PredicateTest::relationCases_data()
{
    QTest::addColumn<int>("index");
    const auto cases = predicate_cases::relationCases();
    for (int i = 0; i < cases.size(); ++i)
        QTest::newRow(cases.at(i).name) << i;
}

void PredicateTest::relationCases()
{
    QFETCH(int, index);
    const auto c = predicate_cases::relationCases().at(index);
    QCOMPARE(evaluateInMemory(makeFixture(), c), c.expectedUserIds);
}

void PredicateTest::constantsSimplify()
{
    using sarvik::common::ConstantPredicate;
    const Predicate p(Predicate::Equal, sarvik::db::User::UserId, 1);
    // False decides an "and" whatever p says, so the comparison disappears.
    QVERIFY((p && ConstantPredicate::AlwaysFalse).isConstant());
    QVERIFY((p || ConstantPredicate::AlwaysTrue).getSqlConstValue());
    // True adds nothing to an "and", so the plain comparison must remain, with no node around it.
    QCOMPARE((p && ConstantPredicate::AlwaysTrue).getNodeKind(), Predicate::NodeKind::Comparison);
    QCOMPARE((ConstantPredicate::AlwaysFalse || p).getNodeKind(), Predicate::NodeKind::Comparison);
    QVERIFY(!(!ConstantPredicate::All).getSqlConstValue());
    // Two negations cancel out.
    QCOMPARE((!!p).getNodeKind(), Predicate::NodeKind::Comparison);
    QVERIFY_EXCEPTION_THROWN(p.getSqlConstValue(), std::logic_error);
}

void PredicateTest::refusesUnknownOperator()
{
    QVERIFY_EXCEPTION_THROWN(Predicate(12, sarvik::db::User::UserId, 1), std::invalid_argument);
    QVERIFY_EXCEPTION_THROWN(Predicate(0, sarvik::db::User::UserId, 1), std::invalid_argument);
}

QTEST_MAIN(PredicateTest)
#include "tst_Predicates.moc"
