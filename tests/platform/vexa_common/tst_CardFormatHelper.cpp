// Card numbers in every display format.
#include "sarvik/common/CardFormatHelper.h"

#include <QTest>

using sarvik::common::CardDisplayFormat;
using sarvik::common::CardFormatHelper;

class tst_CardFormatHelper : public QObject
{
    Q_OBJECT

private slots:
    void formattedFromNumber_data();
    void formattedFromNumber();
};

void tst_CardFormatHelper::formattedFromNumber_data()
{
    QTest::addColumn<quint64>("number");
    QTest::addColumn<CardDisplayFormat>("format");
    QTest::addColumn<QString>("text");
    // 0x12345678 = 305419896; its low 24 bits 0x345678 = 3430008, of them
    // 0x34 = 52 and 0x5678 = 22136; its high 16 bits 0x1234 = 4660.
    const quint64 number = 0x12345678;
    QTest::newRow("6h10d") << number << CardDisplayFormat::F6h10d << "0003430008";
    QTest::newRow("2h10d4h10d") << number << CardDisplayFormat::F2h10d4h10d << "052,22136";
    QTest::newRow("8h10d") << number << CardDisplayFormat::F8h10d << "0305419896";
    QTest::newRow("4h10d4h10d") << number << CardDisplayFormat::F4h10d4h10d << "04660,22136";
    QTest::newRow("12h15d") << number << CardDisplayFormat::F12h15d << "000000305419896";
    QTest::newRow("6h8d") << number << CardDisplayFormat::F6h8d << "03430008";
    QTest::newRow("16h20d keeps all 64 bits") << quint64(0xFFFFFFFFFFFFFFFFull) << CardDisplayFormat::F16h20d
                                              << "18446744073709551615";
    QTest::newRow("12h15d drops the top 16 bits") << quint64(0xABCD000000000001ull) << CardDisplayFormat::F12h15d
                                                  << "000000000000001";
    QTest::newRow("unknown format: the whole number") << quint64(4294967296ull) << CardDisplayFormat(99)
                                                      << "4294967296";
}

void tst_CardFormatHelper::formattedFromNumber()
{
    QFETCH(quint64, number);
    QFETCH(CardDisplayFormat, format);
    QFETCH(QString, text);
    QCOMPARE(CardFormatHelper::formattedFromNumber(number, format), text);
}

QTEST_APPLESS_MAIN(tst_CardFormatHelper)
#include "tst_CardFormatHelper.moc"
