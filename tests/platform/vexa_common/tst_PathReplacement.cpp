// The macros of a save path replaced for a report: the subject date and its
// parts, the subject user, the creation date and an export's file name;
// without values the macros are emptied, so a path without any is found.
#include "sarvik/common/PathReplacement.h"

#include "sarvik/db/User.h"

#include <QtTest>

using sarvik::common::PathReplacement;

class PathReplacementTest : public QObject
{
    Q_OBJECT

private slots:
    void macrosAreReplaced_data();
    void macrosAreReplaced();
};

void PathReplacementTest::macrosAreReplaced_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QDate>("date");
    QTest::addColumn<QString>("replaced");

    const QDate date(2025, 3, 2);
    const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
    QTest::newRow("date and its parts") << "/srv/[YEAR]/[MONTH]/[DAY]/[DATE].xlsx"
                                        << "" << date << "/srv/2025/03/02/2025-03-02.xlsx";
    QTest::newRow("user and creation date") << "/srv/[USER] [CREATED].pdf"
                                            << "Ann Lee" << date << "/srv/Ann Lee " + today + ".pdf";
    QTest::newRow("export file names") << "[NEXONBER_PREFIX]-[ABACUSBER_NAME]"
                                       << "" << date << "pay-pay";
    QTest::newRow("no values empty the macros") << "/srv/[DATE][USER]x.csv"
                                                << "" << QDate() << "/srv/x.csv";
    QTest::newRow("no macro, no change") << "/srv/[date] [Year].csv"
                                         << "" << date << "/srv/[date] [Year].csv";
}

void PathReplacementTest::macrosAreReplaced()
{
    QFETCH(QString, path);
    QFETCH(QString, user);
    QFETCH(QDate, date);
    QFETCH(QString, replaced);

    std::shared_ptr<sarvik::db::User> subject;
    if (!user.isEmpty()) {
        subject = std::make_shared<sarvik::db::User>();
        subject->setDisplayName(user);
    }
    const QString fileName = date.isValid() ? QStringLiteral("pay") : QString();
    QCOMPARE(PathReplacement::replacePathString(path, subject, date, fileName), replaced);
}

QTEST_MAIN(PathReplacementTest)
#include "tst_PathReplacement.moc"
