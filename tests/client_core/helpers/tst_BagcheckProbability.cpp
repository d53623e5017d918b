// The texts of the bag-check probability levels.
#include "helpers/BagcheckProbability.h"

#include "sarvik/db/BagcheckRuleCheckGroup.h"

#include <QtTest>

using sarvik::client::BagcheckProbability;
using sarvik::db::BagcheckRuleCheckGroup;

class BagcheckProbabilityTest : public QObject
{
    Q_OBJECT

private slots:
    void texts_data();
    void texts();
};

void BagcheckProbabilityTest::texts_data()
{
    QTest::addColumn<int>("level");
    QTest::addColumn<QString>("text");
    QTest::newRow("disabled") << 0 << "disabled";
    QTest::newRow("lowest") << 1 << "0.5%";
    QTest::newRow("middle") << 7 << "10%";
    QTest::newRow("third") << 11 << "33%";
    QTest::newRow("highest") << 14 << "100%";
    QTest::newRow("above the table") << 15 << "default";
    QTest::newRow("negative") << -1 << "default";
}

void BagcheckProbabilityTest::texts()
{
    QFETCH(int, level);
    QFETCH(QString, text);
    QCOMPARE(BagcheckProbability(level).toString(), text);
    auto group = std::make_shared<BagcheckRuleCheckGroup>();
    group->setProbablity(level);
    QCOMPARE(QString(BagcheckProbability(group)), text);
    QCOMPARE(BagcheckProbability(std::shared_ptr<BagcheckRuleCheckGroup>()).toString(), QStringLiteral("disabled"));
    QCOMPARE(BagcheckProbability().toString(), QStringLiteral("disabled"));
}

QTEST_APPLESS_MAIN(BagcheckProbabilityTest)
#include "tst_BagcheckProbability.moc"
