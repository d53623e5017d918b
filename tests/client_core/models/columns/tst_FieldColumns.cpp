/*
 * Tests the columns that show one value of a row, from the bare formatting up to sorting in a
 * model. Most tests pass a fixed value through ValueColumn with a null entity, so that only the
 * display kind decides the outcome; the later ones read real entities, their related entities and
 * relations. The settings and the operator's rights are shared by the whole run: initTestCase
 * places them in static holders and builds the injector that binds them, and cleanupTestCase takes
 * both down. A test that changes shared state, such as privileges, the translator or the default
 * locale, has to put it back before the next one starts.
 */
#include "../../session/FakeSettingsCache.h"
#include "../../session/FixedAuthContext.h"
#include "../../widgets/TestServices.h"
#include "ColumnFixture.h"

#include "models/CustomRoles.h"
#include "models/EntityModel.h"
#include "models/columns/UserCardCountColumn.h"
#include "models/columns/AbstractFieldColumn.h"
#include "models/columns/EmptyColumn.h"
#include "models/columns/EntityFieldColumn.h"
#include "models/columns/RelatedEntityCountColumn.h"
#include "models/columns/RelatedEntityDefaultColumn.h"
#include "models/columns/RelatedEntityFieldColumn.h"
#include "models/columns/RelationFieldColumn.h"
#include "session/ISettingsCache.h"

#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/CardTypeKind.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"

#include <QColor>
#include <QCollator>
#include <QTranslator>
#include <QtTest>

using namespace sarvik;
using namespace columntest;
using client::core::AbstractFieldColumn;

namespace {

using Column = AbstractFieldColumn;

// A field column whose raw value is given, to reach every display kind directly.
class ValueColumn : public AbstractFieldColumn
{
public:
    // A template, so that any display kind can be handed on to the base class unchanged. In the
    // initialiser, value outside the parentheses is the member and inside them the parameter.
    template <typename Display>
    ValueColumn(const Display& display, QVariant value, const QIcon& icon = QIcon())
        : AbstractFieldColumn(QStringLiteral("Value"), display, icon), value(std::move(value))
    {
    }
    // Ignores the entity, which is why the tests can call data with a null one and still get a
    // formatted value.
    QVariant displayRoleData(std::shared_ptr<db::Entity>) override { return value; }

    QVariant value;
};

using MakeColumn = std::function<std::shared_ptr<AbstractFieldColumn>()>;

// Returns a recipe instead of a column, so a table row can carry it and each run builds a fresh
// column. Display and value are captured by copy because the locals of the data slot are gone when
// the test calls the recipe.
template <typename Display>
MakeColumn valueColumn(Display display, QVariant value)
{
    return [display, value] { return std::make_shared<ValueColumn>(display, value); };
}

// Shows the context a text was translated in.
class ContextEcho : public QTranslator
{
public:
    // QTranslator calls itself empty while no translation file is loaded. This one answers without
    // a file, so it has to say otherwise.
    bool isEmpty() const override { return false; }
    QString translate(const char* context, const char* sourceText, const char*, int) const override
    {
        // Both parts are filled in by a single arg call, so a percent sign with a digit inside the
        // first text is not replaced by the second.
        return QStringLiteral("%1|%2").arg(QLatin1String(context), QLatin1String(sourceText));
    }
};

// One solid colour at 16 by 16 pixels, the size at which the icons are compared later, so no
// scaling blurs the comparison.
const QIcon someIcon(const QColor& color)
{
    QPixmap pixmap(16, 16);
    pixmap.fill(color);
    return QIcon(pixmap);
}

QDate march(int day)
{
    return QDate(2026, 3, day);
}

} // namespace

// The table stores the factory in a QVariant, which requires a declared type. It stands outside
// the unnamed namespace because the macro specialises a Qt template.
Q_DECLARE_METATYPE(MakeColumn)

class FieldColumnsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void displayKinds_data();
    void displayKinds();
    void cardNumbersNeedTheirPrivilege();
    void enumTextsAreTranslatedInTheEnumerationsContext();
    void emptyDatesSortAfterRealDates();
    void iconsByDisplayKind();
    void onlyNumericDisplaysCompareNumerically();
    void relatedEntityColumnsUseThePlaceholderWithoutARelatedEntity();
    void relationFieldPassesTheNotFoundTextThroughTheDisplay();
    void emptyAndCountColumns();
    void sortingThroughTheModel();
};

// Weekday masks are read in the week order of the settings.
void FieldColumnsTest::initTestCase()
{
    auto settings = std::make_shared<FakeSettingsCache>();
    // The expected text "Mon-Fri" further down depends on this setting.
    settings->values[db::SettingsDataKey::FirstDayOfWeek] = 1;
    fixtures::Given<client::core::ISettingsCache>::instance = settings;
    // Card numbers are shown to an operator who may see them.
    fixtures::Given<client::core::IAuthContext>::instance = std::make_shared<FixedAuthContext>();
    // Any injector left over is dropped first, so that the one used from here on has the bindings
    // below. The two holders are already filled at this point.
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) {
            fixtures::bindGiven<client::core::ISettingsCache>(binder);
            fixtures::bindGiven<client::core::IAuthContext>(binder);
        });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

void FieldColumnsTest::cleanupTestCase()
{
    // Runs in the opposite order to the setup: the injector goes first, then the objects it was
    // bound to.
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::ISettingsCache>::instance.reset();
    fixtures::Given<client::core::IAuthContext>::instance.reset();
}

// Each row names a display kind with its raw value, the role asked for and the expected answer. An
// expected QVariant() means that the kind has nothing to say for that role, which differs from a
// valid empty text.
void FieldColumnsTest::displayKinds_data()
{
    QTest::addColumn<MakeColumn>("makeColumn");
    QTest::addColumn<int>("role");
    QTest::addColumn<QVariant>("expected");

    const Column::BooleanDisplay yesNo("Yes", "No", QString(), QString());
    QTest::newRow("boolean text") << valueColumn(yesNo, true) << int(Qt::DisplayRole) << QVariant("Yes");
    // The numbers are Qt::Checked (2) and Qt::Unchecked (0).
    QTest::newRow("boolean checked") << valueColumn(yesNo, true) << int(Qt::CheckStateRole) << QVariant(2);
    QTest::newRow("boolean unchecked") << valueColumn(yesNo, false) << int(Qt::CheckStateRole) << QVariant(0);
    QTest::newRow("boolean sorts by value, not text")
        << valueColumn(yesNo, false) << int(client::SorterRole) << QVariant(false);
    QTest::newRow("no check state elsewhere")
        << valueColumn(Column::StringDisplay(), true) << int(Qt::CheckStateRole) << QVariant();

    // The suffix is appended as it stands, so a space between number and unit must be part of it:
    // 15 and " min" give "15 min", 15 and "%" give "15%".
    QTest::newRow("suffix with its space")
        << valueColumn(Column::NumericWithSuffixDisplay(" min"), 15) << int(Qt::DisplayRole) << QVariant("15 min");
    QTest::newRow("suffix glued") << valueColumn(Column::NumericWithSuffixDisplay("%"), 15) << int(Qt::DisplayRole)
                                  << QVariant("15%");

    const Column::CardNumberDisplay card(common::CardDisplayFormat(0));
    QTest::newRow("card number 0") << valueColumn(card, 0) << int(Qt::DisplayRole) << QVariant("********");
    QTest::newRow("card number not a number")
        << valueColumn(card, "abc") << int(Qt::DisplayRole) << QVariant("********");

    QTest::newRow("colour text") << valueColumn(Column::ColorDisplay(), 0x0012AB34) << int(Qt::DisplayRole)
                                 << QVariant("#12AB34");
    // Only the low 24 bits are the colour. 0x7F12AB34 loses its 7F and reads the same as
    // 0x0012AB34 in the row before.
    QTest::newRow("colour drops the top byte")
        << valueColumn(Column::ColorDisplay(), int(0x7F12AB34u)) << int(Qt::DisplayRole) << QVariant("#12AB34");
    // QColor made from three parts has full opacity, so the 7F must not turn up as transparency.
    QTest::newRow("colour background is opaque") << valueColumn(Column::ColorDisplay(), int(0x7F12AB34u))
                                                 << int(Qt::BackgroundRole) << QVariant(QColor(0x12, 0xAB, 0x34));
    QTest::newRow("background of other kinds")
        << valueColumn(Column::StringDisplay(), 5) << int(Qt::BackgroundRole) << QVariant();

    using Range = Column::RangeNameOrNumberDisplay;
    // Both bounds are exclusive: 0 and 10 are shown as numbers, and 5 gets the name. Outside the
    // range the value stays an int and is not turned into text.
    const Range between(Range::Between{0, 10}, "within");
    QTest::newRow("between: lower bound excluded") << valueColumn(between, 0) << int(Qt::DisplayRole) << QVariant(0);
    QTest::newRow("between: upper bound excluded") << valueColumn(between, 10) << int(Qt::DisplayRole) << QVariant(10);
    QTest::newRow("between: inside") << valueColumn(between, 5) << int(Qt::DisplayRole) << QVariant("within");
    QTest::newRow("less than") << valueColumn(Range(Range::LessThan{0}, "never"), -1) << int(Qt::DisplayRole)
                               << QVariant("never");
    // The comparison is strict here too, so 99 does not exceed 99 and keeps its number.
    QTest::newRow("greater than, not reached")
        << valueColumn(Range(Range::GreaterThan{99}, "many"), 99) << int(Qt::DisplayRole) << QVariant(99);

    const Column::TimeDisplay time;
    // An integer counts minutes since midnight: 90 is 1:30. The expected text uses the display's
    // own format, so it follows a change of that format.
    QTest::newRow("time from minutes") << valueColumn(time, 90) << int(Qt::DisplayRole)
                                       << QVariant(QTime(1, 30).toString(time.format));
    QTest::newRow("time from a time") << valueColumn(time, QTime(7, 5)) << int(Qt::DisplayRole)
                                      << QVariant(QTime(7, 5).toString(time.format));
    QTest::newRow("time of an empty value")
        << valueColumn(time, QVariant()) << int(Qt::DisplayRole) << QVariant(QString());
    // 1500 minutes would be 25:00, which is no time of day. The result is a valid empty text and
    // not a time wrapped to the next day.
    QTest::newRow("minutes past the day") << valueColumn(time, 1500) << int(Qt::DisplayRole) << QVariant(QString());
    // The raw value is invalid on purpose: with a text function given, its result "open" is shown
    // and the value is not needed.
    QTest::newRow("time from the text function") << valueColumn(
        Column::TimeDisplay([](std::shared_ptr<db::Entity>) { return QStringLiteral("open"); }), QVariant())
                                                 << int(Qt::DisplayRole) << QVariant("open");

    // Addresses are kept in a signed int, so this one is negative. Read as unsigned, C0 A8 00 01
    // gives 192, 168, 0 and 1.
    QTest::newRow("ip address") << valueColumn(Column::IpAddressDisplay(), int(0xC0A80001u)) << int(Qt::DisplayRole)
                                << QVariant("192.168.0.1");
    QTest::newRow("placeholder for empty text")
        << valueColumn(Column::StringDisplayWithPlacholder("none"), "") << int(Qt::DisplayRole) << QVariant("none");
    QTest::newRow("placeholder not needed")
        << valueColumn(Column::StringDisplayWithPlacholder("none"), "x") << int(Qt::DisplayRole) << QVariant("x");

    const Column::WeekdaysDisplay weekdays(nullptr, db::WeekdayType::Monday);
    // 31 is 11111 in binary, five neighbouring days, which are joined into one span from Monday to
    // Friday.
    QTest::newRow("weekdays") << valueColumn(weekdays, 31) << int(Qt::DisplayRole) << QVariant("Mon-Fri");
    QTest::newRow("weekdays without a mask")
        << valueColumn(weekdays, QVariant()) << int(Qt::DisplayRole) << QVariant(QString());

    const Column::DateDisplay date("yyyy.MM.dd", "(unlimited)");
    QTest::newRow("empty date") << valueColumn(date, QDate()) << int(Qt::DisplayRole) << QVariant("(unlimited)");
    QTest::newRow("real date key is its text")
        << valueColumn(date, march(5)) << int(client::SorterRole) << QVariant("2026.03.05");
    QTest::newRow("empty date-time") << valueColumn(Column::DateTimeDisplay("yyyy.MM.dd hh:mm", "-"), QDateTime())
                                     << int(Qt::DisplayRole) << QVariant("-");
    // The key of an empty date is the placeholder with a Greek capital omega in front. Letters
    // collate after digits, and so such rows end up behind the real dates.
    QTest::newRow("empty date-time key") << valueColumn(Column::DateTimeDisplay("yyyy.MM.dd hh:mm", "-"), QDateTime())
                                         << int(client::SorterRole) << QVariant(QStringLiteral("\u03A9-"));

    // Returns ten times the role it is asked for, which proves that the role reaches the function.
    // Qt's display role is 0 and its tool tip role 3, giving 0 and 30; 2670 fixes ValueIdRole at
    // 267, so renumbering the custom roles breaks that row.
    const Column::CustomDisplay custom([](std::shared_ptr<db::Entity>, int role) { return QVariant(role * 10); });
    QTest::newRow("custom display") << valueColumn(custom, 1) << int(Qt::DisplayRole) << QVariant(0);
    QTest::newRow("custom tool tip") << valueColumn(custom, 1) << int(Qt::ToolTipRole) << QVariant(30);
    QTest::newRow("custom value id") << valueColumn(custom, 1) << int(client::ValueIdRole) << QVariant(2670);
    QTest::newRow("value id of other kinds")
        << valueColumn(Column::StringDisplay(), 1) << int(client::ValueIdRole) << QVariant();
    QTest::newRow("tool tip of other kinds")
        << valueColumn(Column::StringDisplay(), 1) << int(Qt::ToolTipRole) << QVariant();
}

void FieldColumnsTest::displayKinds()
{
    QFETCH(MakeColumn, makeColumn);
    QFETCH(int, role);
    QFETCH(QVariant, expected);
    const auto column = makeColumn();
    const QVariant actual = column->data(nullptr, role);
    // Compared separately so that a missing value and an empty one cannot pass for each other.
    QCOMPARE(actual.isValid(), expected.isValid());
    QCOMPARE(actual, expected);
}

void FieldColumnsTest::cardNumbersNeedTheirPrivilege()
{
    auto* auth = static_cast<FixedAuthContext*>(fixtures::Given<client::core::IAuthContext>::instance.get());
    // Restores the shared rights even if a QCOMPARE below fails and leaves the test early.
    const auto restore = qScopeGuard([auth] { auth->privileges.hasAllPrivileges_ = true; });
    // The number is given as text and has nine digits; this format pads it to ten with a leading
    // zero.
    ValueColumn column(Column::CardNumberDisplay(common::CardDisplayFormat::F8h10d), QStringLiteral("305419896"));
    QCOMPARE(column.data(nullptr, Qt::DisplayRole), QVariant("********")); // no operator given yet
    column.setAuthContext(fixtures::Given<client::core::IAuthContext>::instance);
    QCOMPARE(column.data(nullptr, Qt::DisplayRole), QVariant("0305419896"));
    // The column is not told about the change, yet its next answer is masked. The right must
    // therefore be asked for on each call and not remembered from the moment the context was set.
    auth->privileges.hasAllPrivileges_ = false;
    QCOMPARE(column.data(nullptr, Qt::DisplayRole), QVariant("********"));
}

void FieldColumnsTest::enumTextsAreTranslatedInTheEnumerationsContext()
{
    ContextEcho echo;
    // The translator is in place for a single read and removed before the first comparison, so a
    // failing one cannot leave it installed for other tests.
    QCoreApplication::installTranslator(&echo);
    ValueColumn column(Column::EnumDisplay<db::CardTypeKind>(), int(db::CardTypeKind::Pin));
    const QString text = column.data(nullptr, Qt::DisplayRole).toString();
    QCoreApplication::removeTranslator(&echo);
    // The context is the enumeration's name behind "Enum: ", so translations must be filed under
    // that. The second read, by the same column without the translator, shows that the text is
    // looked up on each call.
    QCOMPARE(text, QStringLiteral("Enum: CardTypeKind|PIN code"));
    QCOMPARE(column.data(nullptr, Qt::DisplayRole).toString(), QStringLiteral("PIN code"));
}

void FieldColumnsTest::emptyDatesSortAfterRealDates()
{
    // With an empty placeholder, the key of the missing date is the omega alone, the weakest case
    // for sorting it last.
    const Column::DateDisplay date("dd.MM.yyyy", QString());
    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    QStringList keys;
    // The empty date is placed in the middle, so it can reach the end only by being sorted there.
    for (const QDate& value : {march(20), QDate(), march(3), QDate(2025, 12, 31)})
        keys << ValueColumn(date, value).data(nullptr, client::SorterRole).toString();
    std::stable_sort(keys.begin(), keys.end(),
                     [&](const QString& a, const QString& b) { return collator.compare(a, b) < 0; });
    QCOMPARE(keys.last(), QStringLiteral("\u03A9"));
}

void FieldColumnsTest::iconsByDisplayKind()
{
    const QIcon red = someIcon(Qt::red);
    const QIcon blue = someIcon(Qt::blue);
    ValueColumn withIcon(Column::StringDisplay(), "x", red);
    QCOMPARE(drawn(withIcon.data(nullptr, Qt::DecorationRole)), red.pixmap(16, 16).toImage());
    // Without an icon the column returns no value, not an empty icon.
    QVERIFY(!ValueColumn(Column::StringDisplay(), "x").data(nullptr, Qt::DecorationRole).isValid());

    // A boolean display draws its own icons, not the column's.
    const Column::BooleanDisplay flags("on", "off", ":/images/common-icons/blue-user.png",
                                       ":/images/common-icons/blue-guest.png");
    // The blue icon is handed in only to show that it is not used.
    ValueColumn on(flags, true, blue);
    ValueColumn off(flags, false, blue);
    QCOMPARE(drawn(on.data(nullptr, Qt::DecorationRole)), drawn(QStringLiteral("blue-user.png")));
    QCOMPARE(drawn(off.data(nullptr, Qt::DecorationRole)), drawn(QStringLiteral("blue-guest.png")));
}

void FieldColumnsTest::onlyNumericDisplaysCompareNumerically()
{
    // A suffix turns the value into text, so such a column is not numeric although its raw value
    // is a number.
    QVERIFY(ValueColumn(Column::NumericDisplay(), 1).isNumeric());
    QVERIFY(!ValueColumn(Column::NumericWithSuffixDisplay(" h"), 1).isNumeric());
    QVERIFY(!ValueColumn(Column::StringDisplay(), 1).isNumeric());
    QVERIFY(ValueColumn(Column::NumericDisplay(), 1).isSortable());
}

void FieldColumnsTest::relatedEntityColumnsUseThePlaceholderWithoutARelatedEntity()
{
    ColumnFixture f;
    // Three rows cover the cases: a privilege without relations, one with time profile and reader,
    // and further down a user, which is no privilege at all.
    const auto bare = f.make<db::AccessPrivilege>();
    const auto profile = f.make<db::TimeProfile>();
    profile->setName("Office hours");
    const auto reader = f.make<db::Reader>();
    reader->setRole(db::ReaderRole::Entrance);
    const auto full = f.make<db::AccessPrivilege>();
    full->setTimeProfile(profile);
    full->setReader(reader);
    const auto notAPrivilege = f.make<db::User>();

    client::core::RelatedEntityFieldColumn profileName("Time profile", db::TimeProfile::Name,
                                                       Column::LocalizedStringDisplay("Time profiles"),
                                                       &db::AccessPrivilege::getTimeProfile<0>, "None");
    client::core::RelatedEntityDefaultColumn profileDefault("Time profile", &db::AccessPrivilege::getTimeProfile<0>,
                                                            "None");
    client::core::RelatedEntityDefaultColumn readerDefault("Reader", &db::AccessPrivilege::getReader<0>, "-");

    QCOMPARE(profileName.data(bare, Qt::DisplayRole).toString(), "None");
    // The getter is a member of AccessPrivilege, so an entity of another kind must not reach it.
    // Such a row gets the placeholder, the same as a missing profile.
    QCOMPARE(profileName.data(notAPrivilege, Qt::DisplayRole).toString(), "None");
    QCOMPARE(profileName.data(full, Qt::DisplayRole).toString(), "Office hours");
    QCOMPARE(profileDefault.data(bare, Qt::DisplayRole).toString(), "None");
    QCOMPARE(profileDefault.data(full, Qt::DisplayRole).toString(), "Office hours");
    QCOMPARE(profileDefault.data(full, client::SorterRole).toString(), "Office hours");

    // The decoration is the related entity's, and there is none without one.
    QCOMPARE(drawn(readerDefault.data(full, Qt::DecorationRole)), drawn(QStringLiteral("blue-reader-entrance.png")));
    QVERIFY(!readerDefault.data(bare, Qt::DecorationRole).isValid());
    // The placeholder is for display; it is not used as a sort key. Without a related entity this
    // column gives no key.
    QVERIFY(!readerDefault.data(bare, client::SorterRole).isValid());
}

void FieldColumnsTest::relationFieldPassesTheNotFoundTextThroughTheDisplay()
{
    ColumnFixture f;
    const auto member = f.make<db::User>();
    const auto department = f.make<db::Department>();
    const auto relation = std::make_shared<db::DepartmentUserRelation>();
    // The date belongs to the membership, not to the user or the department, so it can be read
    // only through the relation.
    relation->setValidFrom(march(2));
    member->setDepartment(department, relation);
    const auto loner = f.make<db::User>();

    // Returns the related entity along with the relation that holds the field. The cast is
    // unchecked, so columns with this getter may be given users only.
    const auto getter = [](std::shared_ptr<db::Entity> entity) {
        const auto pair = std::static_pointer_cast<db::User>(entity)->getDepartment<1>();
        // qMakePair takes its types from the arguments, hence the explicit conversion to the base
        // pointers.
        return qMakePair(std::shared_ptr<db::Entity>(pair.first), std::shared_ptr<db::Relation>(pair.second));
    };
    client::core::RelationFieldColumn asDate("From", db::DepartmentUserRelation::ValidFrom,
                                             Column::DateDisplay("yyyy.MM.dd", "(unlimited)"), getter, "(unlimited)");
    client::core::RelationFieldColumn asText("From", db::DepartmentUserRelation::ValidFrom, Column::StringDisplay(),
                                             getter, "nowhere");
    QCOMPARE(asDate.data(member, Qt::DisplayRole).toString(), "2026.03.02");
    // Here the not-found text and the display's own text for an empty date are the same. The plain
    // text column below uses "nowhere" to show that the text comes through unchanged.
    QCOMPARE(asDate.data(loner, Qt::DisplayRole).toString(), "(unlimited)");
    QCOMPARE(asText.data(loner, Qt::DisplayRole).toString(), "nowhere");

    client::core::EntityFieldColumn name("Name", db::User::DisplayName, Column::StringDisplay());
    // The name is set after the column was built, which shows that the field is read when data is
    // called.
    member->setDisplayName("Anna");
    QCOMPARE(name.data(member, Qt::DisplayRole).toString(), "Anna");
    QVERIFY(!name.data(nullptr, Qt::DisplayRole).isValid());
}

void FieldColumnsTest::emptyAndCountColumns()
{
    ColumnFixture f;
    const auto user = f.make<db::User>();
    client::core::EmptyColumn empty("Nothing");
    QVERIFY(!empty.isSortable());
    for (int role : {int(Qt::DisplayRole), int(Qt::DecorationRole), int(client::SorterRole)})
        QVERIFY(!empty.data(user, role).isValid());

    // The function stands in for a real count. Doubling the id gives a number that differs from
    // row to row and could not be the id shown by mistake.
    client::core::RelatedEntityCountColumn count("Id", [](std::shared_ptr<db::Entity> e) { return e->getId() * 2; });
    QCOMPARE(count.data(user, Qt::DisplayRole), QVariant(user->getId() * 2));
    QVERIFY(!count.data(user, Qt::ToolTipRole).isValid());
}

void FieldColumnsTest::sortingThroughTheModel()
{
    // The program runs in a real language; the C locale's collator has no numeric mode.
    const QLocale before;
    // Switched before the columns and the model are created, as a QCollator takes over the default
    // locale when it is constructed.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    ColumnFixture f;
    // The map is shared with the column and not copied into it, so a count added later for a new
    // user is seen at once.
    const auto counts = std::make_shared<QMap<int, int>>();
    QList<std::shared_ptr<db::User>> users;
    // Each pair is a birthday and a card count. The counts 2, 9, 10 and 100 are chosen because
    // text order would give 10, 100, 2, 9.
    const QList<QPair<QDate, int>> rows = {{march(9), 10}, {QDate(), 9}, {march(1), 100}, {QDate(2025, 7, 4), 2}};
    for (const auto& [birthDay, cards] : rows) {
        auto user = f.make<db::User>();
        user->setBirthDay(birthDay);
        counts->insert(user->getId(), cards);
        users << user;
    }
    client::core::EntityFieldColumn birthDay("Born", db::User::BirthDay, Column::DateDisplay("dd.MM.yyyy", "-"));
    client::core::UserCardCountColumn cardCount(counts);
    client::core::EmptyColumn empty("Nothing");
    // The model gets plain pointers to the columns. They are declared before it, so they are
    // destroyed after it.
    client::core::EntityModel model(f.manager, {&birthDay, &cardCount, &empty});
    model.addEntities(users);
    // Collects the display texts of one section from the top row down, so comparing the list also
    // checks the row order.
    const auto column = [&](int section) {
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            texts << model.index(row, section).data().toString();
        return texts;
    };

    model.sort(0, Qt::AscendingOrder);
    // The row without a birthday stays last because of its sort key; the shown "-" has no part in
    // that.
    QCOMPARE(column(0).last(), "-");
    model.sort(1, Qt::AscendingOrder);
    QCOMPARE(column(1), (QStringList{"2", "9", "10", "100"}));
    // Refused: the card count still places a new row.
    model.sort(2, Qt::DescendingOrder);
    const auto late = f.make<db::User>();
    // The count has to be in the map before the entity is added, since the row is placed as it
    // enters the model. With 5 it belongs between 2 and 9.
    counts->insert(late->getId(), 5);
    model.addEntity(late);
    // The order is still ascending, so the refused sort changed neither the column nor the
    // direction.
    QCOMPARE(column(1), (QStringList{"2", "5", "9", "10", "100"}));
}

// The icon tests draw pixmaps, which need a GUI application.
QTEST_MAIN(FieldColumnsTest)
#include "tst_FieldColumns.moc"
