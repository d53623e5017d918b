// The one JSON string each Qt value type travels as, and what reading accepts.
#include "serialization/QtScalarJson.h"

#include <QtTest>

using sarvik::client::core::serialization::QtScalarJson;

namespace {

// T cannot be deduced from the text, so callers name it. It must be default constructible, and
// whatever fromText leaves in the fresh value is what the checks see.
template <class T>
T read(const char* text)
{
    T value;
    QtScalarJson::fromText(text, value);
    return value;
}

QString text(const std::string& s)
{
    return QString::fromStdString(s);
}

} // namespace

// Reading a malformed text is expected to end in a null or invalid value, not an exception, so the
// tests ask isValid() or isNull() after a read.
class QtScalarJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void byteArraysKeepNullApartFromEmpty();
    void textsPassThroughAsUtf8();
    void datesAndTimes();
    void uuids();
    void dateTimesNameTheirInstant_data();
    void dateTimesNameTheirInstant();
    void dateTimesReadTheOlderForms();
};

void QtScalarJsonTest::byteArraysKeepNullApartFromEmpty()
{
    // QByteArray's == treats null and empty as equal. The marker text and isNull() are what tell
    // the two apart here.
    QCOMPARE(text(QtScalarJson::toText(QByteArray())), QStringLiteral("<NULL>"));
    QVERIFY(read<QByteArray>("<NULL>").isNull());
    QCOMPARE(text(QtScalarJson::toText(QByteArray(""))), QString());
    const QByteArray empty = read<QByteArray>("");
    // isEmpty() also holds for a null array, so the second condition carries the check.
    QVERIFY(empty.isEmpty() && !empty.isNull());
    // Base64 of the bytes 01 ff: the bits 000000 011111 1111 give A, f and, padded with two zero
    // bits, 8; one = fills the group. The explicit length keeps the array at two bytes.
    QCOMPARE(text(QtScalarJson::toText(QByteArray("\x01\xff", 2))), QStringLiteral("Af8="));
    QCOMPARE(read<QByteArray>("Af8="), QByteArray("\x01\xff", 2));
    // Base64 decoding skips the angle brackets by default, so this text gives the three bytes 9e
    // e9 65 instead of a null array.
    QCOMPARE(read<QByteArray>("<null>"), QByteArray::fromBase64("<null>")); // only the exact marker is null
}

void QtScalarJsonTest::textsPassThroughAsUtf8()
{
    const QString accents = QString::fromUtf8("Árvíztűrő tükörfúrógép");
    QCOMPARE(read<QString>(QtScalarJson::toText(accents).c_str()), accents);
    // The null marker belongs to byte arrays alone; in a string it is ordinary text and must
    // survive.
    QCOMPARE(read<QString>("<NULL>"), QStringLiteral("<NULL>"));
    QCOMPARE(text(QtScalarJson::toText(QString())), QString());
}

void QtScalarJsonTest::datesAndTimes()
{
    QCOMPARE(text(QtScalarJson::toText(QTime(8, 0))), QStringLiteral("08:00:00.000"));
    QCOMPARE(read<QTime>("08:00:00.000"), QTime(8, 0));
    // Milliseconds are required on reading: a time without them gives an invalid QTime.
    QVERIFY(!read<QTime>("08:00:00").isValid());
    QCOMPARE(text(QtScalarJson::toText(QTime())), QString());

    QCOMPARE(text(QtScalarJson::toText(QDate(2021, 3, 5))), QStringLiteral("2021-03-05"));
    QVERIFY(!read<QDate>("2021-13-01").isValid());
    QCOMPARE(text(QtScalarJson::toText(QDate())), QString());
}

void QtScalarJsonTest::uuids()
{
    const QUuid id(QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    QCOMPARE(text(QtScalarJson::toText(id)), QStringLiteral("{0f8fad5b-d9cb-469f-a165-70867728950e}"));
    QCOMPARE(read<QUuid>("0f8fad5b-d9cb-469f-a165-70867728950e"), id);
    QVERIFY(read<QUuid>("no uuid").isNull());
    QCOMPARE(text(QtScalarJson::toText(QUuid())), QStringLiteral("{00000000-0000-0000-0000-000000000000}"));
}

void QtScalarJsonTest::dateTimesNameTheirInstant_data()
{
    QTest::addColumn<QDateTime>("value");
    QTest::addColumn<QString>("written");

    const QDate day(2021, 3, 5);
    const QTime time(14, 7, 9, 45);
    QTest::newRow("UTC") << QDateTime(day, time, Qt::UTC) << QStringLiteral("2021-03-05T14:07:09.045Z");
    QTest::newRow("an offset") << QDateTime(day, time, Qt::OffsetFromUTC, -5 * 3600)
                               << QStringLiteral("2021-03-05T14:07:09.045-05:00");
    // The offset depends on the machine's time zone and on the date, so the expected text is
    // computed. Converting to a fixed offset first makes toString append it, which it does not do
    // for plain local time.
    const QDateTime local(day, time, Qt::LocalTime);
    QTest::newRow("local time") << local << local.toOffsetFromUtc(local.offsetFromUtc()).toString(Qt::ISODateWithMs);
    QTest::newRow("invalid") << QDateTime() << QString();
}

void QtScalarJsonTest::dateTimesNameTheirInstant()
{
    QFETCH(QDateTime, value);
    QFETCH(QString, written);
    const std::string json = QtScalarJson::toText(value);
    QCOMPARE(text(json), written);
    // A written text without Z or an offset would mean another instant on a machine in another
    // zone.
    if (value.isValid())
        QVERIFY2(written.endsWith(QLatin1Char('Z')) || written.contains(QRegularExpression("[+-]\\d\\d:\\d\\d$")),
                 qPrintable(written));
    const QDateTime back = read<QDateTime>(json.c_str());
    QCOMPARE(back.isValid(), value.isValid());
    if (value.isValid()) {
        // Reading keeps the instant but not the original offset: 14:07:09.045-05:00 comes back as
        // local time for 19:07:09.045 UTC. The epoch milliseconds are therefore compared, and the
        // spec is checked apart.
        QCOMPARE(back.toMSecsSinceEpoch(), value.toMSecsSinceEpoch());
        QCOMPARE(back.timeSpec(), Qt::LocalTime);
    }
}

void QtScalarJsonTest::dateTimesReadTheOlderForms()
{
    const QDate day(2021, 3, 5);
    // A text that names no zone is taken as local time, with or without milliseconds.
    QCOMPARE(read<QDateTime>("2021-03-05 14:07:09.045"), QDateTime(day, QTime(14, 7, 9, 45), Qt::LocalTime));
    QCOMPARE(read<QDateTime>("2021-03-05 14:07:09"), QDateTime(day, QTime(14, 7, 9), Qt::LocalTime));
    QCOMPARE(read<QDateTime>("2021-03-05T14:07:09Z").toMSecsSinceEpoch(),
             QDateTime(day, QTime(14, 7, 9), Qt::UTC).toMSecsSinceEpoch());
    QCOMPARE(read<QDateTime>("2021-03-05").date(), day);
    QVERIFY(!read<QDateTime>("5 March").isValid());
}

QTEST_GUILESS_MAIN(QtScalarJsonTest)

#include "tst_QtScalarJson.moc"
