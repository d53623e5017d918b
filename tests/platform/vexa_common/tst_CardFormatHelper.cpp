// Card numbers in every display format.
#include "sarvik/common/CardFormatHelper.h"

#include <QTest>

using sarvik::common::CardDisplayFormat;
using sarvik::common::CardFormatHelper;

// Formatting is checked from number to text and reading from text to number; the examples that the
// helper offers are sent both ways.
class tst_CardFormatHelper : public QObject
{
    Q_OBJECT

private slots:
    void formattedFromNumber_data();
    void formattedFromNumber();
    void namesAndExamples();
    void readBack_data();
    void readBack();
};

void tst_CardFormatHelper::formattedFromNumber_data()
{
    QTest::addColumn<quint64>("number");
    QTest::addColumn<CardDisplayFormat>("format");
    QTest::addColumn<QString>("text");
    // 0x12345678 = 305419896; its low 24 bits 0x345678 = 3430008, of them
    // 0x34 = 52 and 0x5678 = 22136; its high 16 bits 0x1234 = 4660.
    const quint64 number = 0x12345678;
    // The first format shows only the low 24 bits, padded with zeros to ten digits, so the upper
    // 0x12 of the number is lost.
    QTest::newRow("6h10d") << number << CardDisplayFormat::F6h10d << "0003430008";
    // Two fields split the number at bit 16: the high one is padded to three digits here and to
    // five in the wider format below, the low one to five in both.
    QTest::newRow("2h10d4h10d") << number << CardDisplayFormat::F2h10d4h10d << "052,22136";
    QTest::newRow("8h10d") << number << CardDisplayFormat::F8h10d << "0305419896";
    QTest::newRow("4h10d4h10d") << number << CardDisplayFormat::F4h10d4h10d << "04660,22136";
    QTest::newRow("12h15d") << number << CardDisplayFormat::F12h15d << "000000305419896";
    QTest::newRow("6h8d") << number << CardDisplayFormat::F6h8d << "03430008";
    QTest::newRow("16h20d keeps all 64 bits")
        << quint64(0xFFFFFFFFFFFFFFFFull) << CardDisplayFormat::F16h20d << "18446744073709551615";
    // Without 0xABCD at the top only 1 is left, padded to fifteen digits.
    QTest::newRow("12h15d drops the top 16 bits")
        << quint64(0xABCD000000000001ull) << CardDisplayFormat::F12h15d << "000000000000001";
    // 4294967296 is 2 to the power of 32, so a cut to 32 bits would show as 0. A format value
    // without a name neither cuts nor pads.
    QTest::newRow("unknown format: the whole number")
        << quint64(4294967296ull) << CardDisplayFormat(99) << "4294967296";
}

void tst_CardFormatHelper::formattedFromNumber()
{
    QFETCH(quint64, number);
    QFETCH(CardDisplayFormat, format);
    QFETCH(QString, text);
    QCOMPARE(CardFormatHelper::formattedFromNumber(number, format), text);
}

void tst_CardFormatHelper::namesAndExamples()
{
    const QList<CardDisplayFormat> formats = CardFormatHelper::getFormatValues();
    QCOMPARE(formats.size(), 7);
    QStringList offered;
    for (const auto format : formats) {
        offered << CardFormatHelper::getFormatName(format) + " " + CardFormatHelper::getFormatExample(format);
        // Every example reads back as what the format shows.
        const QString example = CardFormatHelper::getFormatExample(format);
        // The example must be accepted by the reading side and survive text to number to text
        // without change, padding included.
        QVERIFY2(CardFormatHelper::validateFormatted(example, format), qPrintable(example));
        QCOMPARE(CardFormatHelper::formattedFromNumber(CardFormatHelper::numberFromFormatted(example, format), format),
                 example);
    }
    // Fixes the order as well as the texts. The examples all show 12345678, which is below 2 to
    // the power of 24 and so fits even the narrowest format: 188 * 65536 + 24910 = 12345678.
    QCOMPARE(offered,
             (QStringList{"6h10d 0012345678", "2h10d4h10d 188,24910", "8h10d 0012345678", "4h10d4h10d 00188,24910",
                          "12h15d 000000012345678", "16h20d 00000000000012345678", "6h8d 12345678"}));
}

void tst_CardFormatHelper::readBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<CardDisplayFormat>("format");
    QTest::addColumn<bool>("valid");
    QTest::addColumn<quint64>("number");
    QTest::newRow("padded") << "0003430008" << CardDisplayFormat::F6h10d << true << quint64(3430008);
    QTest::newRow("unpadded, blanks around") << " 3430008 " << CardDisplayFormat::F6h10d << true << quint64(3430008);
    // The fields are joined as 52 * 65536 + 22136 = 3430008, which is 0x345678.
    QTest::newRow("two fields") << "052,22136" << CardDisplayFormat::F2h10d4h10d << true << quint64(0x345678);
    QTest::newRow("two wide fields") << "04660,22136" << CardDisplayFormat::F4h10d4h10d << true << quint64(0x12345678);
    QTest::newRow("all 64 bits") << "18446744073709551615" << CardDisplayFormat::F16h20d << true
                                 << quint64(0xFFFFFFFFFFFFFFFFull);
    // One more than the largest 64-bit number: it has the allowed twenty digits, so only an
    // overflow check can refuse it instead of wrapping to 0.
    QTest::newRow("refused: beyond 64 bits")
        << "18446744073709551616" << CardDisplayFormat::F16h20d << false << quint64(0);
    // 16777216 is 2 to the power of 24, the first value that needs a 25th bit. Its eight digits
    // fit the format, so the range has to be checked apart from the length.
    QTest::newRow("refused: beyond 24 bits") << "16777216" << CardDisplayFormat::F6h8d << false << quint64(0);
    // The reverse case: the value 3430008 would fit, but twelve digits are more than the ten of
    // this format.
    QTest::newRow("refused: too many digits") << "000003430008" << CardDisplayFormat::F6h10d << false << quint64(0);
    // Each field has its own limit: 256 has the three digits allowed but needs nine bits.
    QTest::newRow("refused: high field beyond 8 bits")
        << "256,00001" << CardDisplayFormat::F2h10d4h10d << false << quint64(0);
    QTest::newRow("refused: one field for two") << "3430008" << CardDisplayFormat::F2h10d4h10d << false << quint64(0);
    QTest::newRow("refused: comma in one field") << "52,22136" << CardDisplayFormat::F8h10d << false << quint64(0);
    QTest::newRow("refused: sign") << "-1" << CardDisplayFormat::F8h10d << false << quint64(0);
    QTest::newRow("refused: letters") << "12ab" << CardDisplayFormat::F8h10d << false << quint64(0);
    QTest::newRow("refused: empty") << "" << CardDisplayFormat::F8h10d << false << quint64(0);
    QTest::newRow("refused: empty field") << ",22136" << CardDisplayFormat::F4h10d4h10d << false << quint64(0);
}

void tst_CardFormatHelper::readBack()
{
    QFETCH(QString, text);
    QFETCH(CardDisplayFormat, format);
    QFETCH(bool, valid);
    QFETCH(quint64, number);
    QCOMPARE(CardFormatHelper::validateFormatted(text, format), valid);
    // A refused text reads as 0, so the number alone does not tell a refusal; that answer comes
    // from validateFormatted().
    QCOMPARE(CardFormatHelper::numberFromFormatted(text, format), number);
}

QTEST_APPLESS_MAIN(tst_CardFormatHelper)
#include "tst_CardFormatHelper.moc"
