// Evacuations and disaster-plan executions side by side: what started them,
// how they ended, when, where and which kind they are.
#include "../../session/FixedAuthContext.h"
#include "../../widgets/TestServices.h"
#include "ColumnFixture.h"

#include "models/CustomRoles.h"
#include "models/columns/DisasterAreaPlanColumn.h"
#include "models/columns/DisasterHistoryDateTimeColumn.h"
#include "models/columns/DisasterReasonColumn.h"
#include "models/columns/DisasterResultColumn.h"
#include "models/columns/DisasterTypeColumn.h"

#include "sarvik/common/CardFormatHelper.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/DisasterPlan.h"
#include "sarvik/db/DisasterPlanExecution.h"
#include "sarvik/db/DisasterPlanExecutionTriggerACURelation.h"
#include "sarvik/db/Evacuation.h"
#include "sarvik/db/EvacuationArea.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QtTest>

using namespace sarvik;
using namespace sarvik::client::core;

namespace {

// One event as a row describes it; empty names mean "no such relation".
struct Event
{
    // Decides which entity Store::build creates, and with it how cause, ender and place are read.
    bool evacuation = true;
    int cause = 0; // reason of an evacuation, trigger of an execution
    QString starter;
    // Becomes the dismisser of an evacuation or the stopper of an execution.
    QString ender;
    bool finished = true;
    bool canceled = false;
    QString acu;
    // Has an effect only together with acu, because the input number is stored on the relation to
    // the controller.
    int input = 0;
    QString reader;
    // Null and empty differ here: a null text creates no card, while "" creates a card whose
    // number is empty.
    QString card; // null: no card
    QString place; // area of an evacuation, plan of an execution
    // Copied for evacuations only; Store::build ignores it for an execution.
    QString comment;
};

// The remaining defaults describe an event that is finished, not cancelled and ended by nobody,
// which the result column calls "Successful".
Event evacuation(int reason, const QString& starter = {})
{
    Event e;
    e.cause = reason;
    e.starter = starter;
    return e;
}

// Borrows the evacuation's setup and flips the kind, so the number given as reason is then read as
// a trigger. The value 1 means a fire alert for an evacuation but an emergency code for an
// execution.
Event execution(int trigger, const QString& starter = {})
{
    Event e = evacuation(trigger, starter);
    e.evacuation = false;
    return e;
}

// Takes the event by value, so a change made for one row cannot leak into another. The callback
// runs before the return, which lets callers capture their locals by reference.
Event with(Event e, const std::function<void(Event&)>& change)
{
    change(e);
    return e;
}

// Start and finish lie 45 minutes apart, so a column that reads the wrong one of the two shows a
// different text.
const QDateTime startedAt(QDate(2024, 4, 2), QTime(9, 30));
const QDateTime finishedAt(QDate(2024, 4, 2), QTime(10, 15));
const auto format = common::CardDisplayFormat::F8h10d;

class Store : public columntest::ColumnFixture
{
public:
    // Relations are linked through the entities, so they need their manager.
    Store() { manager->setAsOwnerOfEntities(true); }

    // Turns an Event into a stored entity with just the relations it names. Names left empty
    // create no object and leave the relation unset, which is how the tests reach the fallback
    // texts. Keep the Store in scope while the entity is read, since the relations depend on its
    // manager.
    std::shared_ptr<db::Entity> build(const Event& e)
    {
        const auto admin = [this](const QString& name) {
            // The lambda has no declared return type, so both returns must agree on one. That is
            // why an empty pointer is spelled out instead of nullptr.
            if (name.isEmpty())
                return std::shared_ptr<db::Administrator>();
            auto person = make<db::Administrator>();
            person->setFullName(name);
            return person;
        };
        if (e.evacuation) {
            auto event = make<db::Evacuation>();
            event->setReason(static_cast<db::EvacuationReason>(e.cause));
            event->setStarted(startedAt);
            // A null date-time marks an event that is still running; the result column then says
            // "In progress" and the finished column shows an empty text.
            event->setFinished(e.finished ? finishedAt : QDateTime());
            event->setIsCanceled(e.canceled);
            event->setComment(e.comment);
            if (const auto starter = admin(e.starter))
                event->setStarterAdmin(starter);
            if (const auto ender = admin(e.ender))
                event->setDismisserAdmin(ender);
            if (!e.place.isEmpty()) {
                auto area = make<db::EvacuationArea>();
                area->setName(e.place);
                event->setArea(area);
            }
            return event;
        }
        auto event = make<db::DisasterPlanExecution>();
        event->setTrigger(static_cast<db::DisasterPlanExecutionTrigger>(e.cause));
        event->setStarted(startedAt);
        event->setFinished(e.finished ? finishedAt : QDateTime());
        event->setIsCanceled(e.canceled);
        if (const auto starter = admin(e.starter))
            event->setStarterAdmin(starter);
        if (const auto ender = admin(e.ender))
            event->setStopperAdmin(ender);
        if (!e.acu.isEmpty()) {
            auto acu = make<db::ACU>();
            acu->setName(e.acu);
            // The input number belongs to the link between execution and controller, not to the
            // controller. For the row "aux input" the relation holds 3 and the controller holds
            // "Main", which together read "Aux input 3 on Main acu".
            auto relation = std::make_shared<db::DisasterPlanExecutionTriggerACURelation>();
            relation->setTriggerInput(e.input);
            event->setTriggerAcu(acu, relation);
        }
        if (!e.reader.isEmpty()) {
            auto reader = make<db::Reader>();
            // The reason text shows the derived name of a reader, so that is the one to fill.
            reader->setDerivedName(e.reader);
            event->setTriggerReader(reader);
        }
        // Tests for null and not for empty, so that the row "card empty" still gets a card, one
        // without a usable number.
        if (!e.card.isNull()) {
            auto card = make<db::Card>();
            card->setNumber(e.card);
            event->setTriggerCard(card);
        }
        if (!e.place.isEmpty()) {
            auto plan = make<db::DisasterPlan>();
            plan->setName(e.place);
            event->setPlan(plan);
        }
        return event;
    }
};

} // namespace

// Lets an Event be stored in a QVariant, which addColumn and QFETCH need. The macro specialises a
// Qt template and so has to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Event)

class tst_DisasterHistoryColumns : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void reason_data();
    void reason();
    void cardNeedsItsPrivilege();
    void result_data();
    void result();
    void timesAreaAndType_data();
    void timesAreaAndType();
    void rowsOfOtherKinds();
};

// Card numbers are shown to an operator who may see them.
void tst_DisasterHistoryColumns::initTestCase()
{
    // The columns below get this same shared object, so a privilege changed in one test is seen by
    // all later ones.
    fixtures::Given<client::core::IAuthContext>::instance = std::make_shared<FixedAuthContext>();
}

void tst_DisasterHistoryColumns::cleanupTestCase()
{
    fixtures::Given<client::core::IAuthContext>::instance.reset();
}

// Each cause has a preferred text built from its relations. Where a needed relation is missing,
// the text falls back to the starter's name and then to "None"; many rows name a starter to show
// which step was taken.
void tst_DisasterHistoryColumns::reason_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    const QString gate = QStringLiteral(" disaster card on Gate reader");
    // Ann is set as the starter on purpose: if a card with a bad number were treated as missing,
    // the text would be "Ann" and not the masked number.
    const auto byCard = [](const QString& number) {
        return with(execution(2, "Ann"), [&](Event& e) {
            e.reader = "Gate";
            e.card = number;
        });
    };
    QTest::newRow("fire alert") << evacuation(1, "Ann") << "Fire alert" << true;
    // Reason 0 is not a missing relation, so the known starter is not used as a fallback.
    QTest::newRow("no reason") << evacuation(0, "Ann") << "Not provided" << false;
    // For reason 100 the starter is the reason itself and comes with an icon. Without a starter,
    // as in the next row, the icon goes too.
    QTest::newRow("operator") << evacuation(100, "Ann") << "Ann" << true;
    QTest::newRow("operator unknown") << evacuation(100) << "None" << false;
    QTest::newRow("aux input") << with(execution(0, "Ann"),
                                       [](Event& e) {
                                           e.acu = "Main";
                                           e.input = 3;
                                       })
                               << "Aux input 3 on Main acu" << false;
    QTest::newRow("aux input, controller unknown") << execution(0, "Ann") << "Ann" << false;
    // Zero, an empty text and "12ab" give no usable number. All three are masked the same way, and
    // the reader is still named.
    QTest::newRow("card zero") << byCard("0") << QString("********" + gate) << false;
    QTest::newRow("card empty") << byCard("") << QString("********" + gate) << false;
    QTest::newRow("card unreadable") << byCard("12ab") << QString("********" + gate) << false;
    // The expected number comes from the same helper and format, so the row checks that the number
    // reaches the formatter, not how the digits are laid out.
    QTest::newRow("card number") << byCard("123456")
                                 << QString(common::CardFormatHelper::formattedFromNumber(123456, format) + gate)
                                 << false;
    // A card event needs both card and reader for its own text. This row lacks the reader and also
    // a starter, so nothing but "None" is left; the next one lacks the card and falls back to Ann.
    QTest::newRow("card, reader unknown") << with(execution(2), [](Event& e) { e.card = "77"; }) << "None" << false;
    QTest::newRow("card unknown") << with(execution(2, "Ann"), [](Event& e) { e.reader = "Gate"; }) << "Ann" << false;
    QTest::newRow("emergency code") << with(execution(1), [](Event& e) { e.reader = "Gate"; })
                                    << "Emergency code on Gate reader" << false;
    QTest::newRow("emergency code, reader unknown") << execution(1, "Bob") << "Bob" << false;
}

void tst_DisasterHistoryColumns::reason()
{
    QFETCH(Event, event);
    QFETCH(bool, icon);
    Store store;
    const auto entity = store.build(event);
    DisasterReasonColumn column(format, fixtures::Given<client::core::IAuthContext>::instance, nullptr);
    QCOMPARE(column.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Reason"));
    // QTEST fetches the expected value by its column name, which is why "text" has no QFETCH
    // above.
    QTEST(column.data(entity, Qt::DisplayRole).toString(), "text");
    const QVariant decoration = column.data(entity, Qt::DecorationRole);
    QCOMPARE(decoration.isValid(), icon);
    // A QVariant that holds a null icon is still valid, so the icon itself is checked as well.
    if (icon)
        QVERIFY(!decoration.value<QIcon>().isNull());
    QVERIFY(!column.data(entity, Qt::ToolTipRole).isValid());
}

void tst_DisasterHistoryColumns::cardNeedsItsPrivilege()
{
    auto* auth = static_cast<FixedAuthContext*>(fixtures::Given<client::core::IAuthContext>::instance.get());
    // Set up before the privilege is taken away. A failing QCOMPARE returns early, and without the
    // guard the later tests would run with the reduced rights.
    const auto restore = qScopeGuard([auth] { auth->privileges.hasAllPrivileges_ = true; });
    auth->privileges.hasAllPrivileges_ = false;
    Store store;
    const auto entity = store.build(with(execution(2, "Ann"), [](Event& e) {
        e.reader = "Gate";
        e.card = "123456";
    }));
    DisasterReasonColumn column(format, fixtures::Given<client::core::IAuthContext>::instance, nullptr);
    // The same event as in the row "card number", where the digits are shown. Without the
    // privilege only the number is masked; the reader stays readable.
    QCOMPARE(column.data(entity, Qt::DisplayRole).toString(), QStringLiteral("******** disaster card on Gate reader"));
}

void tst_DisasterHistoryColumns::result_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("icon");
    QTest::addColumn<QVariant>("info");
    // Mind the order of the two flags: canceled comes first, finished second.
    const auto ended = [](Event e, const QString& ender, bool canceled, bool finished) {
        e.ender = ender;
        e.canceled = canceled;
        e.finished = finished;
        return e;
    };
    const QVariant none;
    // The missing finish time outranks everything else: neither the cancel flag nor the known
    // administrator changes "In progress".
    QTest::newRow("running, cancel flag set")
        << ended(evacuation(1), "Ann", true, false) << "In progress" << true << none;
    // The cancel flag counts only with an administrator who ended the event. Without one the
    // result is "Successful" and there is no icon.
    QTest::newRow("cancelled, nobody ended it")
        << ended(evacuation(1), "", true, true) << "Successful" << false << none;
    QTest::newRow("cancelled") << ended(evacuation(1), "Ann", true, true) << "Cancelled by Ann" << true << none;
    QTest::newRow("acknowledged") << ended(evacuation(1), "Ann", false, true) << "Acknowledged by Ann" << true << none;
    // Executions share the wording with evacuations but get no icon, neither when stopped nor when
    // running.
    QTest::newRow("execution stopped") << ended(execution(1), "Bob", false, true) << "Acknowledged by Bob" << false
                                       << none;
    QTest::newRow("execution running") << ended(execution(1), "", false, false) << "In progress" << false << none;
    // A comment does not alter the result text. It is handed out under the info role, where the
    // other rows expect no value.
    QTest::newRow("comment") << with(evacuation(1), [](Event& e) { e.comment = "Smoke on 2"; }) << "Successful" << false
                             << QVariant("Smoke on 2");
}

void tst_DisasterHistoryColumns::result()
{
    QFETCH(Event, event);
    QFETCH(bool, icon);
    Store store;
    const auto entity = store.build(event);
    DisasterResultColumn column;
    QCOMPARE(column.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Result"));
    QTEST(column.data(entity, Qt::DisplayRole).toString(), "text");
    QCOMPARE(column.data(entity, Qt::DecorationRole).isValid(), icon);
    QTEST(column.data(entity, client::CustomRoles::InfoTextRole), "info");
}

void tst_DisasterHistoryColumns::timesAreaAndType_data()
{
    QTest::addColumn<Event>("event");
    QTest::addColumn<QString>("finished");
    // Held as a QVariant because the two kinds differ when the place is missing: an evacuation
    // without area says "None", an execution without plan gives no value.
    QTest::addColumn<QVariant>("place");
    QTest::addColumn<QString>("type");
    // Formatted with the application's own default, so the expectation follows if that format
    // changes.
    const QString end = finishedAt.toString(common::DateTimeFormats::defaultDateTimeFormat);
    const auto at = [](Event e, const QString& place, bool finished) {
        e.place = place;
        e.finished = finished;
        return e;
    };
    QTest::newRow("evacuation in an area")
        << at(evacuation(1), "North wing", true) << end << QVariant("North wing") << "Evacuation";
    QTest::newRow("evacuation without area, running")
        << at(evacuation(1), "", false) << "" << QVariant("None") << "Evacuation";
    QTest::newRow("execution of a plan") << at(execution(1), "Flood", true) << end << QVariant("Flood")
                                         << "Disaster plan";
    QTest::newRow("execution without plan") << at(execution(1), "", true) << end << QVariant() << "Disaster plan";
}

void tst_DisasterHistoryColumns::timesAreaAndType()
{
    QFETCH(Event, event);
    Store store;
    const auto entity = store.build(event);
    DisasterHistoryDateTimeColumn started(QStringLiteral("Started"), DisasterHistoryDateTimeColumn::Started, nullptr);
    DisasterHistoryDateTimeColumn finished(QStringLiteral("Finished"), DisasterHistoryDateTimeColumn::Finished,
                                           nullptr);
    DisasterAreaPlanColumn place(QStringLiteral("Area"), nullptr);
    DisasterTypeColumn type(QStringLiteral("Type"), nullptr);
    QCOMPARE(started.data(entity, Qt::DisplayRole).toString(),
             startedAt.toString(common::DateTimeFormats::defaultDateTimeFormat));
    const QVariant finish = finished.data(entity, Qt::DisplayRole);
    // An event that is still running has a valid but empty finish text. The comparison of strings
    // below could not tell that from a missing value.
    QVERIFY(finish.isValid());
    QTEST(finish.toString(), "finished");
    QTEST(place.data(entity, Qt::DisplayRole), "place");
    QTEST(type.data(entity, Qt::DisplayRole).toString(), "type");
    // The four pointers have different types, so the list must name the base class; it cannot be
    // deduced.
    for (EntityModelColumn* column : std::initializer_list<EntityModelColumn*>{&started, &finished, &place, &type})
        QVERIFY(!column->data(entity, Qt::DecorationRole).isValid());
}

// Feeds the columns a user and a null entity. Reason and result answer with their last fallback
// text, while time, place and type give no value.
void tst_DisasterHistoryColumns::rowsOfOtherKinds()
{
    Store store;
    const auto user = store.make<db::User>();
    DisasterReasonColumn reason(format, fixtures::Given<client::core::IAuthContext>::instance, nullptr);
    DisasterResultColumn result;
    DisasterHistoryDateTimeColumn when(QString(), DisasterHistoryDateTimeColumn::Started, nullptr);
    DisasterAreaPlanColumn place(QString(), nullptr);
    DisasterTypeColumn type(QString(), nullptr);
    // Both elements are converted to the base pointer by hand, because the braced list needs a
    // single type.
    for (const std::shared_ptr<db::Entity>& entity :
         {std::shared_ptr<db::Entity>(user), std::shared_ptr<db::Entity>()}) {
        QCOMPARE(reason.data(entity, Qt::DisplayRole).toString(), QStringLiteral("None"));
        QCOMPARE(result.data(entity, Qt::DisplayRole).toString(), QStringLiteral("Successful"));
        QVERIFY(!reason.data(entity, Qt::DecorationRole).isValid());
        QVERIFY(!result.data(entity, Qt::DecorationRole).isValid());
        QVERIFY(!when.data(entity, Qt::DisplayRole).isValid());
        QVERIFY(!place.data(entity, Qt::DisplayRole).isValid());
        QVERIFY(!type.data(entity, Qt::DisplayRole).isValid());
    }
}

// The reason and result columns hand out icons, and pixmaps need a GUI application, so the guiless
// variant will not do here.
QTEST_MAIN(tst_DisasterHistoryColumns)
#include "tst_DisasterHistoryColumns.moc"
