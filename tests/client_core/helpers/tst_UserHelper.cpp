// PIN codes for new users and the name display formats.
#include "helpers/UserHelper.h"

#include <QSet>
#include <QtTest>

using sarvik::client::UserHelper;

// Needs no application object, since both helpers under test work on plain values.
class UserHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void pins_data();
    void pins();
    void displayFormats();
};

// A PIN has "length" characters and a value from "smallest" to "largest". Requests outside 1 to 19
// digits are clamped: 0 gives one digit, 25 gives nineteen.
void UserHelperTest::pins_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<int>("length");
    QTest::addColumn<quint64>("smallest");
    QTest::addColumn<quint64>("largest");
    // Draws reach above this value only when the whole range is used.
    QTest::addColumn<quint64>("someAbove");
    QTest::newRow("one digit") << 1 << 1 << quint64(1) << quint64(9) << quint64(8);
    QTest::newRow("four digits") << 4 << 4 << quint64(1) << quint64(9999) << quint64(9000);
    // 4294967296 is 2 to the power of 32, so a generator limited to 32 bits could never exceed it.
    QTest::newRow("twelve digits, beyond 32 bits")
        << 12 << 12 << quint64(1) << quint64(999999999999ull) << quint64(4294967296ull);
    // Nineteen nines still fit into quint64, though not into a signed 64-bit integer; twenty nines
    // would overflow both.
    QTest::newRow("nineteen digits") << 19 << 19 << quint64(1) << quint64(9999999999999999999ull)
                                     << quint64(9000000000000000000ull);
    QTest::newRow("no digits: one") << 0 << 1 << quint64(1) << quint64(9) << quint64(8);
    QTest::newRow("too many digits: nineteen")
        << 25 << 19 << quint64(1) << quint64(9999999999999999999ull) << quint64(9000000000000000000ull);
}

void UserHelperTest::pins()
{
    QFETCH(int, digits);
    QFETCH(int, length);
    QFETCH(quint64, smallest);
    QFETCH(quint64, largest);
    QFETCH(quint64, someAbove);
    static const QRegularExpression allDigits(QStringLiteral("^[0-9]+$"));
    QSet<quint64> seen;
    bool above = false;
    for (int draw = 0; draw < 2000; ++draw) {
        const QString pin = UserHelper::generatePIN(digits);
        // Small values are padded with leading zeros: with four digits, 7 has to arrive as "0007".
        QCOMPARE(pin.size(), length);
        QVERIFY2(allDigits.match(pin).hasMatch(), qPrintable(pin));
        bool ok = false;
        const quint64 value = pin.toULongLong(&ok);
        QVERIFY(ok);
        QVERIFY2(value >= smallest && value <= largest, qPrintable(pin));
        // For four digits about one draw in ten lies above 9000, so missing all of them in 2000
        // draws is practically impossible.
        above = above || value > someAbove;
        seen.insert(value);
    }
    QVERIFY(above);
    // A one-digit PIN takes each of 1 to 9.
    if (length == 1)
        QCOMPARE(seen.size(), 9);
}

void UserHelperTest::displayFormats()
{
    // The order is compared as well as the texts, so inserting or moving a format fails here.
    QCOMPARE(UserHelper::getDisplayFormatStrings(),
             (QList<QString>{"Firstname Lastname", "Firstname L.", "F. Lastname", "Lastname Firstname",
                             "Lastname, Firstname", "Lastname"}));
}

QTEST_APPLESS_MAIN(UserHelperTest)
#include "tst_UserHelper.moc"
