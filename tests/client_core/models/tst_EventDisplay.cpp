// Translating event records once and showing their cells: which text a code
// gets, what the localizer sees, and what each cell shows for a role, in
// the event list and the monitoring table.
#include "models/EventCellDisplay.h"
#include "models/EventTranslator.h"

#include "../session/FakeSettingsCache.h"
#include "../session/FixedAuthContext.h"

#include "models/CustomRoles.h"

#include <QColor>
#include <QStandardItemModel>
#include <QTranslator>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::EventCellDisplay;
using client::EventTranslator;
using common::EventProjection;
using Edit = std::function<void(EventProjection&)>;

namespace {

// Marks every text it knows with its context, so the test sees which
// context a translation used.
class MarkingTranslator : public QTranslator
{
public:
    // No translation file is loaded here, so the base class would report an empty translator.
    // QCoreApplication::installTranslator() looks at this answer, hence the override.
    bool isEmpty() const override { return false; }
    // A null string means "not known here", and Qt then falls back to the source text. This is how
    // "Untranslated" comes out without a marker, while a text translated twice collects two.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        const QString text = QString::fromUtf8(source);
        if (text == QLatin1String("Untranslated"))
            return {};
        // Both places are filled in one pass, so a %1 inside the text survives for the caller:
        // "User: %1" becomes "[context]User: %1" and can still take a name.
        return QStringLiteral("[%1]%2").arg(QString::fromUtf8(context), text);
    }
};

// Builds a plain record that belongs to no user, door or card. The edit runs last, so it can also
// replace the values set here, as the progress rows do with eventId.
EventProjection sample(int code, const QString& description, const Edit& edit = {})
{
    EventProjection e;
    e.eventId = 7;
    e.eventCode = code;
    e.description = description;
    // Single-digit month, day, hour, minute and second, so that the time cell has to show its zero
    // padding.
    e.time = QDateTime(QDate(2026, 5, 4), QTime(3, 2, 1));
    // An empty std::function throws when called, and most rows pass no edit.
    if (edit)
        edit(e);
    return e;
}

} // namespace

// The two Table enums are separate types, and both travel through QTest data columns, which store
// values by metatype. The macro has to stand outside any namespace.
Q_DECLARE_METATYPE(EventTranslator::Table)
Q_DECLARE_METATYPE(EventCellDisplay::Table)

class EventDisplayTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void descriptionByCode_data();
    void descriptionByCode();
    void onlyPresentFieldsAreLocalized();
    void cells_data();
    void cells();

private:
    // The application keeps just a pointer to it, so it has to live until cleanupTestCase() has
    // removed it.
    MarkingTranslator translator;
    // Shared by the displays that cells() builds, one per data row; the rows rely on the card
    // format stored in initTestCase().
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    std::shared_ptr<FixedAuthContext> auth = std::make_shared<FixedAuthContext>();
    // Supplies indexes and header texts only. Its cells stay empty, since the shown values come
    // from the record.
    QStandardItemModel table{1, 9};
};

void EventDisplayTest::initTestCase()
{
    QCoreApplication::installTranslator(&translator);
    // The expected text of the formatted card number depends on this value; another format would
    // call for another expectation.
    settings->values.insert(db::SettingsDataKey::DefaultCardDisplayFormat, 0);
    // Headers H0 to H8 tell the columns apart, so a warning that quotes its header shows which
    // column it took it from.
    for (int column = 0; column < 9; ++column)
        table.setHeaderData(column, Qt::Horizontal, QStringLiteral("H%1").arg(column));
}

void EventDisplayTest::cleanupTestCase()
{
    QCoreApplication::removeTranslator(&translator);
}

void EventDisplayTest::descriptionByCode_data()
{
    using Table = EventTranslator::Table;
    // The column names and types have to match the QFETCH calls in descriptionByCode().
    QTest::addColumn<EventProjection>("record");
    QTest::addColumn<Table>("table");
    QTest::addColumn<QString>("expected");
    // Code 0 shows the raw code after the text, and 0 if the record has none. The next row has "x"
    // as its description and gets the same text, so the description plays no part.
    QTest::newRow("undefined without raw code")
        << sample(0, "Undefined event") << Table::EventList << "[System events]Undefined event: 0";
    QTest::newRow("undefined with raw code")
        << sample(0, "x", [](auto& e) { e.rawCode = 42; }) << Table::EventList << "[System events]Undefined event: 42";
    // Codes 290 and 20 also replace the description by a fixed text, here followed by
    // numericValue.
    QTest::newRow("controller error") << sample(290, "x", [](auto& e) { e.numericValue = 9; }) << Table::EventList
                                      << "[System events]Internal controller error: 9";
    QTest::newRow("missing events") << sample(20, "x", [](auto& e) { e.numericValue = 12; }) << Table::Monitoring
                                    << "[System events]Missing events: 12";
    // For code 708 the text comes from the code, and just the bracketed part of the description is
    // kept, as the plate.
    QTest::newRow("inspection, one plate") << sample(708, "Inspection (ABC-123)") << Table::EventList
                                           << "[Enum: EventCode]Vehicle inspection failed (ABC-123)";
    // "(2)" comes first but "(XY-9)" is taken, and the " done" after the closing bracket is
    // dropped.
    QTest::newRow("inspection, last brackets win") << sample(708, "Gate (2) plate (XY-9) done") << Table::EventList
                                                   << "[Enum: EventCode]Vehicle inspection failed (XY-9)";
    QTest::newRow("inspection, no bracket")
        << sample(708, "Inspection") << Table::EventList << "[Enum: EventCode]Vehicle inspection failed";
    // Without a closing bracket there is no plate to cut out, so the whole description goes into
    // the brackets: "Plate (AB" becomes "(Plate (AB)".
    QTest::newRow("inspection, bracket never closed")
        << sample(708, "Plate (AB") << Table::EventList << "[Enum: EventCode]Vehicle inspection failed (Plate (AB)";
    QTest::newRow("system event") << sample(95, "Event 95") << Table::EventList << "[System events]Event 95";
    // The translator answers null for this text, so the source itself has to appear, without a
    // context marker.
    QTest::newRow("system event without translation")
        << sample(95, "Untranslated") << Table::EventList << "Untranslated";
    // The same record goes to both tables. The list's text carries no translator marker, whereas
    // monitoring looks it up in the "Alerts" context.
    QTest::newRow("plug-in alert in the list is localized")
        << sample(5001, "Plug-in", [](auto& e) { e.isAlert = true; }) << Table::EventList << "Plug-in";
    QTest::newRow("plug-in alert in monitoring is an alert")
        << sample(5001, "Plug-in", [](auto& e) { e.isAlert = true; }) << Table::Monitoring << "[Alerts]Plug-in";
    QTest::newRow("ordinary") << sample(33, "Event 33") << Table::Monitoring << "[Enum: EventCode]Event 33";
}

void EventDisplayTest::descriptionByCode()
{
    QFETCH(EventProjection, record);
    QFETCH(EventTranslator::Table, table);
    QFETCH(QString, expected);
    // translate() hands back a new record. The comparison with this copy shows that the one passed
    // in keeps its fields.
    const EventProjection before = record;
    QCOMPARE(EventTranslator::translate(record, table).description, expected);
    QVERIFY(record == before);
}

void EventDisplayTest::onlyPresentFieldsAreLocalized()
{
    // Sets two of the optional names and leaves the others unset, so that both outcomes are
    // checked on one record.
    const EventProjection record = sample(33, "Event 33", [](auto& e) {
        e.doorName = QStringLiteral("Main door");
        e.guestTypeName = QStringLiteral("Visitor");
    });
    const EventProjection out = EventTranslator::translate(record, EventTranslator::Table::EventList);
    QCOMPARE(out.doorName, std::make_optional(QStringLiteral("Main door")));
    QCOMPARE(out.guestTypeName, std::make_optional(QStringLiteral("Visitor")));
    // Tests for absence, not for empty text: an optional holding an empty string would fail here.
    QVERIFY(!out.locationName && !out.displayName && !out.cardType && !out.zoneName && !out.operatorName);
}

void EventDisplayTest::cells_data()
{
    using Table = EventCellDisplay::Table;
    QTest::addColumn<EventProjection>("record");
    QTest::addColumn<Table>("table");
    QTest::addColumn<int>("column");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");
    // An eventId of -1 makes a progress row; the same record with eventId 7 is an ordinary event.
    const auto progress = [](auto& e) { e.eventId = -1; };
    const int display = Qt::DisplayRole;
    // Lookups made for the event list carry this context, and those for monitoring the other one
    // that cells() chooses.
    const QString list = QStringLiteral("[sarvik::client::EventListTableModel]");
    // The record does have a time, yet a progress row hides it. Time and user are blank in such a
    // row, but the plate cell keeps its dash.
    QTest::newRow("progress row: empty time")
        << sample(1, "d", progress) << Table::Monitoring << 1 << display << QVariant(QString());
    QTest::newRow("progress row: empty user")
        << sample(1, "d", progress) << Table::Monitoring << 2 << display << QVariant(QString());
    QTest::newRow("progress row: plate dash")
        << sample(1, "d", progress) << Table::Monitoring << 5 << display << QVariant(QStringLiteral("-"));
    QTest::newRow("progress row: background") << sample(1, "d", progress) << Table::Monitoring << 0
                                              << int(Qt::BackgroundRole) << QVariant(QColor(231, 185, 38));
    // The counterpart of the empty user above: without a user, an ordinary row shows a dash.
    QTest::newRow("other row: missing user is a dash")
        << sample(1, "d") << Table::EventList << 2 << display << QVariant(QStringLiteral("-"));
    QTest::newRow("time") << sample(1, "d") << Table::EventList << 1 << display
                          << QVariant(QStringLiteral("2026.05.04. 03:02:01"));
    // A number with letters can't be padded as digits, so it passes through as it is.
    QTest::newRow("card with letters unchanged")
        << sample(1, "d", [](auto& e) { e.cardNumber = QStringLiteral("12AB"); }) << Table::EventList << 3 << display
        << QVariant(QStringLiteral("12AB"));
    // With card format 0 the number is widened to ten digits, "000123" to "0000000123", and the
    // card type goes before it in brackets.
    QTest::newRow("card with leading zeros formatted") << sample(1, "d", [](auto& e) {
        e.cardNumber = QStringLiteral("000123");
        e.cardType = QStringLiteral("Mifare");
    }) << Table::EventList << 3 << display << QVariant(QStringLiteral("(Mifare) 0000000123"));
    // Both names are set and the operator wins the cell. The displaced user name moves to the
    // details, which the next row reads through CommentRole.
    QTest::newRow("operator in the user cell") << sample(1, "d", [](auto& e) {
        e.operatorName = QStringLiteral("op");
        e.displayName = QStringLiteral("Ann");
    }) << Table::EventList << 2 << display << QVariant(list + "(Operator) op");
    QTest::newRow("operator: user only in the details")
        << sample(1, "d",
                  [](auto& e) {
                      e.operatorName = QStringLiteral("op");
                      e.displayName = QStringLiteral("Ann");
                  })
        << Table::Monitoring << 0 << int(client::CustomRoles::CommentRole)
        << QVariant(QStringLiteral("[sarvik::client::MonitoringTableModel]User: %1").arg("Ann"));
    // The record has userId 4, but the cell names an operator, so it must not offer that user's
    // id.
    QTest::newRow("operator: no user id")
        << sample(1, "d",
                  [](auto& e) {
                      e.operatorName = QStringLiteral("op");
                      e.userId = 4;
                  })
        << Table::EventList << 2 << int(client::CustomRoles::UserCardUserIdRole) << QVariant();
    // An invalid QVariant stands for "no value for this role", which differs from an empty text.
    QTest::newRow("no details") << sample(1, "d") << Table::EventList << 0 << int(client::CustomRoles::CommentRole)
                                << QVariant();
    // Activities 0 and 100 leave the record's description untouched, so no marker appears. With 5
    // the text is built anew from translated parts, and both contexts show.
    QTest::newRow("activity 0 not shown") << sample(41, "Event 41", [](auto& e) { e.activityCode = 0; })
                                          << Table::EventList << 0 << display << QVariant(QStringLiteral("Event 41"));
    QTest::newRow("activity 100 not shown") << sample(41, "Event 41", [](auto& e) { e.activityCode = 100; })
                                            << Table::EventList << 0 << display << QVariant(QStringLiteral("Event 41"));
    QTest::newRow("unknown activity") << sample(41, "Event 41", [](auto& e) { e.activityCode = 5; }) << Table::EventList
                                      << 0 << display
                                      << QVariant(
                                             QStringLiteral("[Enum: EventCode]Event 41 ([Activity]Unknown activity)"));
    // A recognized "-" means that no plate was read, so it gets no "(recognized)" suffix.
    QTest::newRow("recognized dash") << sample(1, "d", [](auto& e) { e.recognizedPlate = QStringLiteral("-"); })
                                     << Table::EventList << 5 << display << QVariant(QStringLiteral("-"));
    QTest::newRow("recognized plate upper case")
        << sample(1, "d", [](auto& e) { e.recognizedPlate = QStringLiteral("abc12"); }) << Table::EventList << 5
        << display << QVariant(list + "ABC12 (recognized)");
    // A second state of 0 counts as absent, so the role reads recordingState instead: 8 | 2 is 10,
    // of which the snapshot part 8 is returned.
    QTest::newRow("second recording state 0 falls back")
        << sample(1, "d",
                  [](auto& e) {
                      e.secondRecordingState = 0;
                      e.recordingState = 8 | 2;
                  })
        << Table::EventList << 0 << int(EventCellDisplay::SnapshotStateRole) << QVariant(8);
    QTest::newRow("snapshot state only in the list")
        << sample(1, "d", [](auto& e) { e.recordingState = 8; }) << Table::Monitoring << 0
        << int(EventCellDisplay::SnapshotStateRole) << QVariant();
    // The plates differ in their last digit. The warning starts with the header of the cell's
    // column, read from the model behind the index.
    QTest::newRow("plate warning with the header")
        << sample(1, "d",
                  [](auto& e) {
                      e.vehiclePlate = QStringLiteral("AB-12");
                      e.recognizedPlate = QStringLiteral("AB 13");
                  })
        << Table::Monitoring << 5 << int(client::CustomRoles::WarningTextRole)
        << QVariant(QStringLiteral("H5 - [LPR]Recognized: AB 13"));
    // Letter case is ignored, and a dash and a space count alike, so "ab-12" and "AB 12" are the
    // same plate.
    QTest::newRow("same plate apart from dashes: no warning")
        << sample(1, "d",
                  [](auto& e) {
                      e.vehiclePlate = QStringLiteral("ab-12");
                      e.recognizedPlate = QStringLiteral("AB 12");
                  })
        << Table::EventList << 0 << int(client::CustomRoles::WarningTextRole) << QVariant();
    QTest::newRow("row marker of an alert, column 0")
        << sample(1, "d", [](auto& e) { e.isAlert = true; }) << Table::EventList << 0
        << int(client::CustomRoles::RowMarkerColorRole) << QVariant(QColor(235, 90, 88));
    QTest::newRow("row marker only in column 0")
        << sample(1, "d") << Table::EventList << 2 << int(client::CustomRoles::RowMarkerColorRole) << QVariant();
    QTest::newRow("sortable columns") << sample(1, "d") << Table::EventList << 3
                                      << int(EventCellDisplay::SortableColumnRole) << QVariant(true);
    // The operation is translated twice, first in the enum's context and then in "Door profiles",
    // so the later marker stands in front.
    QTest::newRow("location with door operation")
        << sample(1, "d",
                  [](auto& e) {
                      e.doorName = QStringLiteral("Gate");
                      e.doorOperation = QStringLiteral("Open");
                  })
        << Table::EventList << 4 << display
        << QVariant(QStringLiteral("Gate ([Door profiles][Enum: DoorTimelineOperation]Open)"));
    // The record has a zone but no door. The list shows a dash rather than the zone.
    QTest::newRow("zone alone only in monitoring") << sample(1, "d", [](auto& e) { e.zoneName = QStringLiteral("Z"); })
                                                   << Table::EventList << 4 << display << QVariant(QStringLiteral("-"));
}

void EventDisplayTest::cells()
{
    QFETCH(EventProjection, record);
    QFETCH(EventCellDisplay::Table, table);
    QFETCH(int, column);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    // The context has to fit the table, because the translator writes it into the expected texts.
    const char* context = table == EventCellDisplay::Table::EventList ? "sarvik::client::EventListTableModel"
                                                                      : "sarvik::client::MonitoringTableModel";
    const EventCellDisplay display(table, context, settings, auth);
    // The fetched enum hides the member of the same name, hence this->table for the model.
    QCOMPARE(display.data(record, this->table.index(0, column), column, role), expected);
}

// Creates the application object before the test runs; initTestCase() needs it to install the
// translator.
QTEST_MAIN(EventDisplayTest)
#include "tst_EventDisplay.moc"
