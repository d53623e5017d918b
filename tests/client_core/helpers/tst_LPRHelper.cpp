// The warning shown where a recognised plate differs from the expected one.
#include "TestMetaTypes.h"
#include "helpers/LPRHelper.h"

#include <QStandardItemModel>
#include <QtTest>

#include <optional>

using sarvik::client::LPRHelper;

class LPRHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void warnings_data();
    void warnings();
};

// A null QVariant in the warning column stands for "no warning". Each row runs through four calls
// in warnings(), so its outcome has to hold for plain strings and optionals, and for a text prefix
// and a table cell.
void LPRHelperTest::warnings_data()
{
    QTest::addColumn<std::optional<QString>>("expected");
    QTest::addColumn<std::optional<QString>>("recognized");
    QTest::addColumn<QVariant>("warning");
    const auto plate = [](const char* text) { return std::optional<QString>(QString::fromUtf8(text)); };
    const std::optional<QString> absent;
    QTest::newRow("same plate") << plate("ABC-123") << plate("ABC-123") << QVariant();
    // Case, blanks and dashes don't count in the comparison: both sides come down to the same
    // ABC123.
    QTest::newRow("written apart, in lower case") << plate("abc- 123") << plate("ABC123") << QVariant();
    // The message quotes the plate as it was read, "abc-124", not the form used for comparing.
    QTest::newRow("other plate") << plate("ABC-123") << plate("abc-124") << QVariant("Plate - Recognized: abc-124");
    // A lone "-" as the recognized text is a failed reading, not a plate, and has its own message.
    QTest::newRow("recognition failed") << plate("ABC-123") << plate("-") << QVariant("Plate - Recognition failed");
    QTest::newRow("failed, expected of one letter")
        << plate(" x ") << plate("-") << QVariant("Plate - Recognition failed");
    // Without its dashes and blanks nothing is left of "- -", so this counts as nothing expected,
    // and even a failed reading gives no warning.
    QTest::newRow("failed, expected only dashes and blanks") << plate("- -") << plate("-") << QVariant();
    QTest::newRow("nothing expected") << absent << plate("ABC-123") << QVariant();
    QTest::newRow("empty expected") << plate("") << plate("ABC-123") << QVariant();
    QTest::newRow("nothing recognized") << plate("ABC-123") << absent << QVariant();
}

void LPRHelperTest::warnings()
{
    QFETCH(std::optional<QString>, expected);
    QFETCH(std::optional<QString>, recognized);
    QFETCH(QVariant, warning);
    // An absent plate becomes a null string here, so the string overloads must treat it just as
    // the optional ones treat std::nullopt.
    const QString expectedText = expected.value_or(QString());
    const QString recognizedText = recognized.value_or(QString());
    QCOMPARE(LPRHelper::getLicensePlateWarning(QStringLiteral("Plate"), expectedText, recognizedText), warning);
    QCOMPARE(LPRHelper::getLicensePlateWarning(QStringLiteral("Plate"), expected, recognized), warning);

    // In a table the column header is the prefix.
    QStandardItemModel model(1, 2);
    model.setHorizontalHeaderLabels({QStringLiteral("Time"), QStringLiteral("Plate")});
    const QModelIndex cell = model.index(0, 1);
    QCOMPARE(LPRHelper::getPrefixFromIndex(cell), QStringLiteral("Plate"));
    QCOMPARE(LPRHelper::getLicensePlateWarning(cell, expectedText, recognizedText), warning);
    QCOMPARE(LPRHelper::getLicensePlateWarning(cell, expected, recognized), warning);
    // An invalid index belongs to no model, so there is no header to read and the prefix is empty.
    QCOMPARE(LPRHelper::getPrefixFromIndex(QModelIndex()), QString());
}

QTEST_APPLESS_MAIN(LPRHelperTest)
#include "tst_LPRHelper.moc"
