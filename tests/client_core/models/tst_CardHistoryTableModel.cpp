// The card history table: the records of a card or of a user's cards merged
// into a timeline, newest first, with the bold rows of each mode.
#include "models/CardHistoryTableModel.h"

#include "CardFormatSession.h"

#include <QAbstractItemModelTester>
#include <QCoreApplication>
#include <QFont>
#include <QTranslator>
#include <QtTest>

#include <stdexcept>

using sarvik::client::CardHistoryTableModel;
using Record = CardHistoryTableModel::Record;
using sarvik::db::EntityType;

// The data function stores record lists in a test column and timeline() fetches them back; both go
// through QVariant, which needs the type declared to the meta-type system.
Q_DECLARE_METATYPE(QList<Record>)

namespace {

constexpr int cardId = 7;
constexpr int annaId = 5;
constexpr int belaId = 6;

QDateTime at(int hour, int msecs = 0)
{
    return QDateTime(QDate(2024, 3, 1), QTime(hour, 0)).addMSecs(msecs);
}

// Common base of the four helpers below. It fills the card and the period and leaves the rest
// unset, so each helper's record speaks for one part of the card and the model has to merge them.
// An empty "to" means the record is still open.
Record span(const QDateTime& from, const std::optional<QDateTime>& to)
{
    Record record;
    record.cardId = cardId;
    record.cardNumber = QStringLiteral("291");
    record.validFrom = from;
    record.validTo = to;
    return record;
}

Record holder(int userId, const QString& name, const QDateTime& from, const std::optional<QDateTime>& to = {})
{
    Record record = span(from, to);
    record.userId = userId;
    record.userName = name;
    return record;
}

// Of the values used here, 1 is shown as "Active" and 2 as "Inactive".
Record state(int value, const QDateTime& from, const std::optional<QDateTime>& to = {})
{
    Record record = span(from, to);
    record.statusState = value;
    return record;
}

Record type(int kind, int function, const QDateTime& from, const std::optional<QDateTime>& to = {})
{
    Record record = span(from, to);
    record.cardTypeKind = kind;
    record.cardTypeFunction = function;
    return record;
}

// The issuer id is 1 whatever the name, so in the expected rows two issuers differ by name alone.
Record issuer(const QString& name, const QDateTime& from, const std::optional<QDateTime>& to = {})
{
    Record record = span(from, to);
    record.issuerId = 1;
    record.issuerName = name;
    return record;
}

// Every row as "issued|abolished|holder or card|state|kind|function|issuer", with " *" when bold.
QStringList table(const CardHistoryTableModel& model)
{
    QStringList rows;
    for (int row = 0; row < model.rowCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < model.columnCount(); ++column)
            cells << model.index(row, column).data().toString();
        // Boldness is read from the first column only and stands for the whole row. A row without
        // a font, where the role gives an invalid value, counts as plain.
        const QVariant font = model.index(row, 0).data(Qt::FontRole);
        rows << cells.join(QLatin1Char('|')) + (font.isValid() && font.value<QFont>().bold() ? " *" : "");
    }
    return rows;
}

// Card states shown in another language, as an operator's translation does.
class StateTranslator : public QTranslator
{
public:
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        if (QByteArray(context) == "Enum: CardStatusState")
            return QByteArray(source) == "Active" ? QStringLiteral("Aktywna") : QStringLiteral("Nieaktywna");
        // A null string tells Qt that this translator has no text for the source, so every context
        // other than the card states keeps its own wording.
        return {};
    }
    // QTranslator counts as empty until a file is loaded. The texts here come from code, so the
    // class has to say itself that it has some.
    bool isEmpty() const override { return false; }
};

} // namespace

class CardHistoryTableModelTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void timeline_data();
    void timeline();
    void activeRowsOfAUserAreBoldInAnyLanguage();
    void headersAndModes();
    void outsideTheRows();
};

void CardHistoryTableModelTest::timeline_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<int>("id");
    QTest::addColumn<QList<Record>>("records");
    QTest::addColumn<QStringList>("rows");
    const int card = int(EntityType::Card);
    const int user = int(EntityType::User);

    QTest::newRow("empty list") << card << cardId << QList<Record>() << QStringList();
    QTest::newRow("a record shorter than a second leaves no row")
        << card << cardId << QList<Record>{holder(annaId, "Anna", at(9), at(9, 999))} << QStringList();
    // The end at 09:00:01 opens an upper row with nothing left to show: seven empty cells, bold
    // because the holder went from Anna to nobody. Both dates of the lower row read 09:00 since
    // the format has no seconds.
    QTest::newRow("a record of one second stays")
        << card << cardId << QList<Record>{holder(annaId, "Anna", at(9), at(9, 1000))}
        << QStringList{"|||||| *", "2024.03.01. 09:00|2024.03.01. 09:00|Anna|||| *"};
    // Holder, state and type each come from their own record, and the shared start merges them.
    // All three are open, so the abolished cell stays empty.
    QTest::newRow("two records at one instant make one row")
        << card << cardId << QList<Record>{holder(annaId, "Anna", at(9)), state(1, at(9)), type(1, 4, at(9))}
        << QStringList{"2024.03.01. 09:00||Anna|Active|Card|Temporary card| *"};
    // At 11:00 Anna's and Olga's records end and Bela's and Piotr's begin. That gives one row with
    // the new values, not an empty row between the two. The state record has no end, so "Active"
    // carries over into the upper row.
    QTest::newRow("a record ending where another begins")
        << card << cardId
        << QList<Record>{holder(annaId, "Anna", at(9), at(11)), issuer("Olga", at(9), at(11)), state(1, at(9)),
                         holder(belaId, "Bela", at(11)), issuer("Piotr", at(11))}
        << QStringList{"2024.03.01. 11:00||Bela|Active|||Piotr *",
                       "2024.03.01. 09:00|2024.03.01. 11:00|Anna|Active|||Olga *"};
    // At 11:00 the state ends and no record begins, so the upper row has neither a state nor an
    // issued date, while Anna's open record still supplies the holder. The holder is the same as
    // below, hence no bold.
    QTest::newRow("fields no record sets at an end become empty")
        << card << cardId << QList<Record>{holder(annaId, "Anna", at(9)), state(1, at(9), at(11))}
        << QStringList{"||Anna||||", "2024.03.01. 09:00|2024.03.01. 11:00|Anna|Active||| *"};
    // Four instants give four rows. At 10:00 and 11:00 only the state changes, so those rows stay
    // plain; at 12:00 Anna gives way to Bela, so that row is bold. The oldest row has nothing
    // below it and is bold too.
    QTest::newRow("card: the rows where the holder changed are bold")
        << card << cardId
        << QList<Record>{holder(annaId, "Anna", at(9), at(12)), state(1, at(9), at(10)), state(2, at(10), at(11)),
                         state(1, at(11)), holder(belaId, "Bela", at(12))}
        << QStringList{"2024.03.01. 12:00||Bela|Active||| *", "2024.03.01. 11:00||Anna|Active|||",
                       "2024.03.01. 10:00|2024.03.01. 11:00|Anna|Inactive|||",
                       "2024.03.01. 09:00|2024.03.01. 10:00|Anna|Active||| *"};
    // In user mode the third cell is the formatted card number instead of the holder, and bold
    // marks the active rows. The change to Bela at 10:00 leaves no row; Anna's second period opens
    // one at 11:00. From 12:00 the state is 2, so the top row is plain.
    QTest::newRow("user: the states while another user held the card are not shown")
        << user << annaId
        << QList<Record>{holder(annaId, "Anna", at(9), at(10)), holder(belaId, "Bela", at(10), at(11)),
                         holder(annaId, "Anna", at(11)), state(1, at(9), at(12)), state(2, at(12))}
        << QStringList{"2024.03.01. 12:00||00000291|Inactive|||", "2024.03.01. 11:00||00000291|Active||| *",
                       "2024.03.01. 09:00|2024.03.01. 12:00|00000291|Active||| *"};
    // The shorter record wins at the shared start; when the longer one ends
    // nothing shown changes any more.
    QTest::newRow("identical consecutive states collapse")
        << card << cardId << QList<Record>{state(1, at(9), at(12)), state(2, at(9), at(10))}
        << QStringList{"||||||", "2024.03.01. 09:00|2024.03.01. 10:00||Inactive||| *"};
}

void CardHistoryTableModelTest::timeline()
{
    QFETCH(int, type);
    QFETCH(int, id);
    QFETCH(QList<Record>, records);
    QFETCH(QStringList, rows);
    // Declared before the model, which is built from its settings and auth, so it is also
    // destroyed after it.
    const cardformat::Session session;
    CardHistoryTableModel model(EntityType(type), id, session.settings, session.auth);
    // Attached before the rows arrive, so that the signals sent by setData() are checked along
    // with the model's answers.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.setData(records);
    QCOMPARE(table(model), rows);
}

void CardHistoryTableModelTest::activeRowsOfAUserAreBoldInAnyLanguage()
{
    StateTranslator translator;
    QCoreApplication::installTranslator(&translator);
    const cardformat::Session session;
    CardHistoryTableModel model(EntityType::User, annaId, session.settings, session.auth);
    model.setData({holder(annaId, "Anna", at(9)), state(1, at(9), at(10)), state(2, at(10))});
    // The translator is gone before table() reads the cells, yet the Polish texts are expected.
    // The state texts therefore have to be made while setData() runs, and not at each read.
    QCoreApplication::removeTranslator(&translator);
    // Bold has to follow the state value: a rule looking for the English word "Active" in the
    // shown text would leave the "Aktywna" row plain.
    QCOMPARE(table(model),
             (QStringList{"2024.03.01. 10:00||00000291|Nieaktywna|||",
                          "2024.03.01. 09:00|2024.03.01. 10:00|00000291|Aktywna||| *"}));
}

void CardHistoryTableModelTest::headersAndModes()
{
    const cardformat::Session session;
    const auto headers = [](const CardHistoryTableModel& model) {
        QStringList texts;
        for (int section = 0; section < model.columnCount(); ++section)
            texts << model.headerData(section, Qt::Horizontal).toString();
        return texts;
    };
    // Neither model gets any records, so the headers and the column count must not depend on rows.
    const CardHistoryTableModel byCard(EntityType::Card, cardId, session.settings, session.auth);
    const CardHistoryTableModel byUser(EntityType::User, annaId, session.settings, session.auth);
    QCOMPARE(headers(byCard),
             (QStringList{"Issued on", "Abolished on", "User", "State", "Kind", "Function", "Issuer operator"}));
    QCOMPARE(headers(byUser).at(2), QStringLiteral("Card"));
    QVERIFY(!byCard.headerData(0, Qt::Vertical).isValid());
    // The sections run from 0 to 6, so 7 is the first one past the end.
    QVERIFY(!byCard.headerData(7, Qt::Horizontal).isValid());
    // The timeline exists for a card or a user; another entity type is refused in the constructor,
    // before a model exists.
    QVERIFY_EXCEPTION_THROWN(CardHistoryTableModel(EntityType::Department, 1, session.settings, session.auth),
                             std::runtime_error);
}

void CardHistoryTableModelTest::outsideTheRows()
{
    const cardformat::Session session;
    CardHistoryTableModel model(EntityType::Card, cardId, session.settings, session.auth);
    model.setData({holder(annaId, "Anna", at(9))});
    QCOMPARE(model.rowCount(), 1);
    // A row that does exist still answers an unsupported role with an invalid value.
    QVERIFY(!model.index(0, 0).data(Qt::DecorationRole).isValid());
    QVERIFY(!model.data(model.index(1, 0)).isValid());
    QVERIFY(!model.data(QModelIndex()).isValid());
    // A second list replaces the first.
    model.setData({});
    QCOMPARE(model.rowCount(), 0);
}

// The test class carries Q_OBJECT inside a .cpp file, so its moc output has to be included after
// the class, as the last line does.
QTEST_MAIN(CardHistoryTableModelTest)
#include "tst_CardHistoryTableModel.moc"
