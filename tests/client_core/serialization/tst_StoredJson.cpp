// Whole stored documents: what reads, and what a corrupt one does.
#include "serialization/StoredJson.h"

#include "sarvik/common/dto/LoginProvider.h"

#include <QtTest>

using sarvik::client::core::serialization::StoredJson;

namespace {

// Qt takes a plain function as its message handler, which cannot capture anything, so the messages
// are collected in this variable. It is shared by the tests, and each one that reads it clears it
// first.
QStringList logged;

void keepMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    logged << message;
}

// A stored variant of levels envelopes around an int, each a list ('l') or a
// map ('m') as kinds names them in turn.
QByteArray nestedDocument(int levels, const QByteArray& kinds)
{
    // Each level adds an envelope and the list or map inside it, hence two nested brackets. The
    // index into kinds wraps around: with "lm", levels 0 and 2 are lists and level 1 is a map.
    QByteArray opening;
    QByteArray closing;
    for (int i = 0; i < levels; ++i) {
        const bool list = kinds.at(i % kinds.size()) == 'l';
        opening += list ? R"({"type":"QVariantList","value":[)" : R"({"type":"QVariantMap","value":{"k":)";
        // Prepending closes the innermost level first. Two levels of "lm" end in "}}" for the map
        // and then "]}" for the list.
        closing.prepend(list ? "]}" : "}}");
    }
    return R"({"value":)" + opening + R"({"type":"int","value":1})" + closing + "}";
}

} // namespace

// Checks StoredJson::read from both sides: a good document fills the variant and gives true, a
// corrupt one gives false, leaves the variant as it was and logs one message. The failure tests
// swap in keepMessage around the read to see that message.
class StoredJsonTest : public QObject
{
    Q_OBJECT

private slots:
    void readsWhatWasWritten();
    void corruptDocumentsAreReportedWithoutTheirContent_data();
    void corruptDocumentsAreReportedWithoutTheirContent();
    void deepNestingIsRefused_data();
    void deepNestingIsRefused();
    void nestingFarBeyondRealDocumentsReads();
};

// A record and a plain number travel together in one map. value<LoginProvider>() gives a default
// record when the type does not match, so the key and the flag are set to tell a real read from
// that fallback.
void StoredJsonTest::readsWhatWasWritten()
{
    sarvik::common::LoginProvider provider;
    provider.key_ = QStringLiteral("openid");
    provider.supportsUsers_ = true;
    const QVariant stored(
        QVariantMap{{QStringLiteral("provider"), QVariant::fromValue(provider)}, {QStringLiteral("count"), 3}});
    QVariant read;
    QVERIFY(StoredJson::read(StoredJson::write(stored), read, QStringLiteral("settings")));
    QCOMPARE(read.toMap().value(QStringLiteral("count")), QVariant(3));
    QCOMPARE(read.toMap().value(QStringLiteral("provider")).value<sarvik::common::LoginProvider>(), provider);
}

// The rows fail in different ways: an unfinished document, a text where a flag is expected, a type
// without a reader, and a list where the outer object should be. Each contains the word "secret",
// which must not reach the log.
void StoredJsonTest::corruptDocumentsAreReportedWithoutTheirContent_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("not JSON") << QByteArray(R"({"value": {"type": "QString", "value": "secret-token-123")");
    QTest::newRow("a member of the wrong kind") << QByteArray(
        R"({"value": {"type": "sarvik::common::LoginProvider", "value": {"data": "secret-token-123", "supportsUsers": "yes"}}})");
    QTest::newRow("a type nothing serves")
        << QByteArray(R"({"value": {"type": "QPointF", "value": "secret-token-123"}})");
    QTest::newRow("no envelope") << QByteArray(R"(["secret-token-123"])");
}

void StoredJsonTest::corruptDocumentsAreReportedWithoutTheirContent()
{
    QFETCH(QByteArray, document);
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    QVariant value = QStringLiteral("kept");
    const bool read = StoredJson::read(document, value, QStringLiteral("login settings"));
    // The former handler goes back before the first check, because a failing check returns from
    // the test at once and would leave keepMessage installed for the tests that follow.
    qInstallMessageHandler(previous);
    QVERIFY(!read);
    QCOMPARE(value, QVariant(QStringLiteral("kept")));
    QCOMPARE(logged.size(), 1);
    QVERIFY2(logged.first().startsWith(QLatin1String("Stored login settings is corrupt and was not read: ")),
             qPrintable(logged.first()));
    QVERIFY2(!logged.first().contains(QLatin1String("secret")), qPrintable(logged.first()));
}

// Deeper than the readers' bound fails in the reader's words, well before the
// stack would run out.
void StoredJsonTest::deepNestingIsRefused_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::newRow("20,000 lists") << nestedDocument(20000, "l");
    QTest::newRow("20,000 maps") << nestedDocument(20000, "m");
    QTest::newRow("20,000 lists and maps in turn") << nestedDocument(20000, "lm");
}

// The message is compared in full, including the name "filter" given to read and the bound of 512.
// A different parser error or a second message would fail here as well.
void StoredJsonTest::deepNestingIsRefused()
{
    QFETCH(QByteArray, document);
    logged.clear();
    const QtMessageHandler previous = qInstallMessageHandler(keepMessage);
    QVariant value = QStringLiteral("kept");
    const bool read = StoredJson::read(document, value, QStringLiteral("filter"));
    qInstallMessageHandler(previous);
    QVERIFY(!read);
    QCOMPARE(value, QVariant(QStringLiteral("kept")));
    QCOMPARE(logged,
             QStringList{"Stored filter is corrupt and was not read: JSON input: nested deeper than 512 levels"});
}

// 120 envelopes open 240 brackets, and the outer object and the int's own envelope make 242, which
// is still below the bound of 512.
void StoredJsonTest::nestingFarBeyondRealDocumentsReads()
{
    QVariant value;
    QVERIFY(StoredJson::read(nestedDocument(120, "lm"), value, QStringLiteral("filter")));
    // Peels off one level per step, in the order nestedDocument built them: lists at even steps,
    // maps at odd ones. A level of the wrong kind yields an invalid variant, which cannot end up
    // as 1.
    for (int i = 0; i < 120; ++i)
        value = i % 2 == 0 ? value.toList().value(0) : value.toMap().value(QStringLiteral("k"));
    QCOMPARE(value, QVariant(1));
}

QTEST_GUILESS_MAIN(StoredJsonTest)

#include "tst_StoredJson.moc"
