// The weekday mask: conversions, the configured week order, day names and
// the compact notation of day sets.
#include "../session/FakeSettingsCache.h"
#include "../widgets/TestServices.h"

#include "entitymanager/EntityManager.h"
#include "helpers/WeekdayHelper.h"
#include "session/ISettingsCache.h"

#include "sarvik/db/DayType.h"

#include <QtTest>

#include <stdexcept>

using namespace sarvik;
using client::EntityManager;
using client::WeekdayHelper;
using db::WeekdayType;
using Days = QList<WeekdayType>;

namespace {

// Each day is one bit: Monday is 1, Sunday is 64, and the custom days follow from 128 to 2048. All
// twelve together give 4095, the mask used below.
constexpr WeekdayType Mon = WeekdayType::Monday;
constexpr WeekdayType Tue = WeekdayType::Tuesday;
constexpr WeekdayType Wed = WeekdayType::Wednesday;
constexpr WeekdayType Thu = WeekdayType::Thursday;
constexpr WeekdayType Fri = WeekdayType::Friday;
constexpr WeekdayType Sat = WeekdayType::Saturday;
constexpr WeekdayType Sun = WeekdayType::Sunday;
constexpr WeekdayType C1 = WeekdayType::CustomDay1;
constexpr WeekdayType C2 = WeekdayType::CustomDay2;
constexpr WeekdayType C3 = WeekdayType::CustomDay3;
constexpr WeekdayType C4 = WeekdayType::CustomDay4;
constexpr WeekdayType C5 = WeekdayType::CustomDay5;
const Days customs = {C1, C2, C3, C4, C5};

// Day types for the third and the first custom day, made in that order.
std::shared_ptr<EntityManager> managerWithDayTypes()
{
    auto manager = std::make_shared<EntityManager>();
    int id = 1;
    // The third custom day goes in before the first on purpose, so a result in insertion order can
    // be told from one in day order.
    for (auto [day, name, shortName] : {std::tuple{C3, "Holiday", "Hol"}, std::tuple{C1, "Bridge day", "Bri"}}) {
        auto dayType = std::make_shared<db::DayType>(true, nullptr, id++);
        dayType->setCustomWeekday(day);
        dayType->setName(QString::fromLatin1(name));
        dayType->setShortName(QString::fromLatin1(shortName));
        manager->add(int(db::EntityType::DayType), dayType);
    }
    return manager;
}

// Day lists compared as numbers (QtTest would print them through the
// enumeration's own toString).
QList<int> values(const Days& days)
{
    QList<int> out;
    for (WeekdayType day : days)
        out << int(day);
    return out;
}

// Returns the message of a std::runtime_error, or an empty string when the call returns normally.
// Exceptions of other types pass through and fail the test.
template <typename Call>
QString errorOf(Call call)
{
    try {
        call();
    } catch (const std::runtime_error& error) {
        return QString::fromUtf8(error.what());
    }
    return QString();
}

} // namespace

class WeekdayHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void dayInWeekConversions();
    void weekdaysFromMask_data();
    void weekdaysFromMask();
    void maskRoundTrips();
    void bitArrays();
    void customDaysComeFromTheManager();
    void firstDayMustBeAWeekday_data();
    void firstDayMustBeAWeekday();
    void names_data();
    void names();
    void notation_data();
    void notation();

private:
    // Writes into the fake that the injector hands out, so the helper sees the change on its next
    // read. The object is shared by all slots, so a test that changes the value sets it back to 1,
    // Monday, at its end.
    void setFirstDay(int stored) { settings->values[db::SettingsDataKey::FirstDayOfWeek] = stored; }

    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
};

// The fake has to be in place before anything asks the injector for settings. The holder is reset
// first because getInstance ignores its factory when a holder already exists.
void WeekdayHelperTest::initTestCase()
{
    fixtures::Given<client::core::ISettingsCache>::instance = settings;
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) { fixtures::bindGiven<client::core::ISettingsCache>(binder); });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
    setFirstDay(1);
}

// The injector goes before the fixture's reference to the fake, in the reverse order of the
// set-up.
void WeekdayHelperTest::cleanupTestCase()
{
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::ISettingsCache>::instance.reset();
}

void WeekdayHelperTest::dayInWeekConversions()
{
    for (int n = 1; n <= 7; ++n) {
        const WeekdayType day = WeekdayHelper::dayInWeekToWeekdayType(n);
        // Day n is bit n - 1: day 1 gives 1, day 3 gives 4 and day 7 gives 64.
        QCOMPARE(int(day), 1 << (n - 1));
        QCOMPARE(WeekdayHelper::weekdayToDayInWeek(day), n);
        QVERIFY(WeekdayHelper::isNormalDay(day));
        QVERIFY(!WeekdayHelper::isCustomDay(day));
    }
    for (int n : {0, 8, -1})
        QCOMPARE(errorOf([n] { WeekdayHelper::dayInWeekToWeekdayType(n); }), QStringLiteral("Not weekday index!"));
    // The reverse conversion accepts exactly one of the seven low bits. 0 has none, 3 has two, 127
    // has all seven, and 128 is the first custom day.
    for (int value : {0, 3, 127, 128})
        QCOMPARE(errorOf([value] { WeekdayHelper::weekdayToDayInWeek(WeekdayType(value)); }),
                 QStringLiteral("Not normal weekday!"));
    for (WeekdayType day : customs)
        QVERIFY(WeekdayHelper::isCustomDay(day) && !WeekdayHelper::isNormalDay(day));
    // 384 is 128 + 256, two custom days at once, which is a mask and not a day.
    QVERIFY(!WeekdayHelper::isCustomDay(WeekdayType(384)));
}

void WeekdayHelperTest::weekdaysFromMask_data()
{
    QTest::addColumn<int>("storedFirstDay");
    QTest::addColumn<uint>("mask");
    QTest::addColumn<Days>("days");
    QTest::newRow("empty") << 1 << 0u << Days{};
    // The first day turns only the seven weekdays round; custom days stay behind them in bit
    // order.
    QTest::newRow("all from Wednesday") << 3 << 4095u << (Days{Wed, Thu, Fri, Sat, Sun, Mon, Tue} + customs);
    QTest::newRow("bits beyond the twelve are ignored") << 1 << (0x1000u | 0x80000000u | 1u) << Days{Mon};
    // A stored first day outside 1 to 7 is moved to the nearer end: 0 becomes 1 and 9 becomes 7.
    // The mask 65 is 1 + 64, Monday and Sunday, so the order of the two shows which day came
    // first.
    QTest::newRow("stored 0 counts as Monday") << 0 << 65u << Days{Mon, Sun};
    QTest::newRow("stored 9 counts as Sunday") << 9 << 65u << Days{Sun, Mon};
}

void WeekdayHelperTest::weekdaysFromMask()
{
    QFETCH(int, storedFirstDay);
    QFETCH(uint, mask);
    QFETCH(Days, days);
    setFirstDay(storedFirstDay);
    QCOMPARE(values(WeekdayHelper::weekdaysFromMask(mask)), values(days));
    setFirstDay(1);
}

// The week starts on Wednesday here to show that the order of the list does not affect the mask
// built from it. The masks run past the twelve day bits, up to 0x4000, and the surplus bits must
// be gone afterwards.
void WeekdayHelperTest::maskRoundTrips()
{
    setFirstDay(3);
    for (unsigned mask = 0; mask < 0x4000; mask += 37)
        QCOMPARE(WeekdayHelper::weekdaysToMask(WeekdayHelper::weekdaysFromMask(mask)), mask & 4095u);
    setFirstDay(1);
}

void WeekdayHelperTest::bitArrays()
{
    // 5 is binary 101, so bits 0 and 2 are set: Monday and Wednesday.
    const QBitArray five = WeekdayHelper::maskToBitArray(5);
    QCOMPARE(five.size(), 12);
    QCOMPARE(five.count(true), 2);
    QVERIFY(five.testBit(0) && five.testBit(2));

    // Arrays need not have twelve bits. Positions absent from a shorter one count as unset, and
    // bit 15 of the longer one is dropped because no day belongs to it.
    QBitArray short3(3);
    short3.setBit(1);
    QCOMPARE(WeekdayHelper::maskFromBitArray(short3), 2u);
    QBitArray long20(20);
    long20.setBit(15);
    QCOMPARE(WeekdayHelper::maskFromBitArray(long20), 0u);
    QCOMPARE(values(WeekdayHelper::weekdaysFromBitArray(WeekdayHelper::weekdaysToBitArray({Fri, C2}))),
             values({Fri, C2}));
}

void WeekdayHelperTest::customDaysComeFromTheManager()
{
    const auto manager = managerWithDayTypes();
    // Custom days are listed only if the manager has a day type for them, after the weekdays and
    // in bit order, although C3 was added first. Without a manager just the seven weekdays remain.
    QCOMPARE(values(WeekdayHelper::getWeekdaysInOrder(manager, Sun)),
             values({Sun, Mon, Tue, Wed, Thu, Fri, Sat, C1, C3}));
    QCOMPARE(WeekdayHelper::getWeekdaysInOrder(nullptr, Sun).size(), 7);
    QCOMPARE(values(WeekdayHelper::getAllPossibleWeekdaysInOrder(Sat)),
             values(Days{Sat, Sun, Mon, Tue, Wed, Thu, Fri} + customs));
    // Of the custom bits only C1 and C3 survive: 127 + 128 + 512 = 767. With no manager every
    // custom bit is removed, which leaves 127.
    QCOMPARE(WeekdayHelper::sanitizeMask(4095, manager), 767u);
    QCOMPARE(WeekdayHelper::sanitizeMask(4095, nullptr), 127u);
    QCOMPARE(int(WeekdayHelper::getWeekdaysAsMask(manager)), 127 + 128 + 512);

    QVERIFY(WeekdayHelper::isValidWeekday(C3, manager));
    QVERIFY(!WeekdayHelper::isValidWeekday(C2, manager));
    QVERIFY(!WeekdayHelper::isValidWeekday(C3, nullptr));
    QVERIFY(WeekdayHelper::isValidWeekday(Sat, nullptr));
    QCOMPARE(WeekdayHelper::getDayTypeForWeekday(C1, manager)->getName(), QStringLiteral("Bridge day"));
    // Two different outcomes: a custom day without a day type gives a null pointer, while a null
    // manager raises an error.
    QVERIFY(!WeekdayHelper::getDayTypeForWeekday(C5, manager));
    QCOMPARE(errorOf([] { WeekdayHelper::getDayTypeForWeekday(C1, nullptr); }),
             QStringLiteral("Can't get DayType without entityManager!"));
}

// A first day must be a single weekday bit. 128 is one bit but a custom day, so it has its own
// message; 3 combines two days and 0 has none.
void WeekdayHelperTest::firstDayMustBeAWeekday_data()
{
    QTest::addColumn<int>("firstDay");
    QTest::addColumn<QString>("error");
    QTest::newRow("custom day") << 128 << "A custom day cannot be the first day of the week";
    QTest::newRow("a mask") << 3 << "Invalid weekday (use -1 for autoresolve to SettingsCache)";
    QTest::newRow("zero") << 0 << "Invalid weekday (use -1 for autoresolve to SettingsCache)";
}

void WeekdayHelperTest::firstDayMustBeAWeekday()
{
    QFETCH(int, firstDay);
    QFETCH(QString, error);
    QCOMPARE(errorOf([firstDay] { WeekdayHelper::getWeekdaysInOrder(nullptr, WeekdayType(firstDay)); }), error);
}

void WeekdayHelperTest::names_data()
{
    QTest::addColumn<WeekdayType>("day");
    QTest::addColumn<bool>("withManager");
    // The ultra-short name is the first two characters of the short one in each row, so "Hol"
    // gives "Ho" and the placeholder "?!?" gives "?!".
    QTest::addColumn<QStringList>("names"); // full, short, ultra-short
    QTest::newRow("weekday") << Wed << false << QStringList{"Wednesday", "Wed", "We"};
    QTest::newRow("custom day with its day type") << C3 << true << QStringList{"Holiday", "Hol", "Ho"};
    QTest::newRow("custom day without day type") << C2 << true << QStringList{"?!? Not day", "?!?", "?!"};
    QTest::newRow("custom day without manager") << C1 << false << QStringList{"?!? Not day", "?!?", "?!"};
    QTest::newRow("not a day") << WeekdayType(3) << true << QStringList{"?!? Not day", "?!?", "?!"};
}

void WeekdayHelperTest::names()
{
    QFETCH(WeekdayType, day);
    QFETCH(bool, withManager);
    QFETCH(QStringList, names);
    const auto manager = withManager ? managerWithDayTypes() : nullptr;
    QCOMPARE(WeekdayHelper::weekdayToString(day, manager), names[0]);
    QCOMPARE(WeekdayHelper::weekdayToShortString(day, manager), names[1]);
    QCOMPARE(WeekdayHelper::weekdayToUltraShortString(day, manager), names[2]);
    // The list form converts day by day, so an unknown day yields its placeholder without spoiling
    // the "Mon" before it.
    QCOMPARE(WeekdayHelper::weekdayToShortString(Days{Mon, day}, manager), (QStringList{"Mon", names[1]}));
}

// Neighbouring weekdays are joined with a dash, and two are enough, as "Mon-Tue" shows. Custom
// days never join a run. Whether days are neighbours depends on the first day of the week:
// Saturday to Monday is one run in a week starting on Saturday.
void WeekdayHelperTest::notation_data()
{
    QTest::addColumn<Days>("days");
    QTest::addColumn<WeekdayType>("firstDay");
    QTest::addColumn<QString>("text");
    QTest::newRow("none") << Days{} << Mon << "-";
    QTest::newRow("one day") << Days{Wed} << Mon << "Wed";
    QTest::newRow("run") << Days{Mon, Tue, Wed, Thu, Fri} << Mon << "Mon-Fri";
    QTest::newRow("gaps") << Days{Mon, Wed, Fri} << Mon << "Mon, Wed, Fri";
    QTest::newRow("run then custom days") << Days{Mon, Tue, Wed, C3} << Mon << "Mon-Wed, Hol";
    QTest::newRow("single day then custom") << Days{Mon, C3} << Mon << "Mon, Hol";
    // With Monday as first day, the Monday after Sunday steps backwards in the week, and then no
    // run is formed at all, not even for Friday to Sunday. A custom day ahead of weekdays has the
    // same effect in the next row.
    QTest::newRow("weekday after the week's end") << Days{Fri, Sat, Sun, Mon} << Mon << "Fri, Sat, Sun, Mon";
    QTest::newRow("custom day first") << Days{C3, Mon, Tue} << Mon << "Hol, Mon, Tue";
    QTest::newRow("run across Sunday") << Days{Sat, Sun, Mon} << Sat << "Sat-Mon";
    // -1 asks for the first day from the settings, which is Monday as long as the earlier tests
    // have put it back.
    QTest::newRow("first day from the settings") << Days{Mon, Tue} << WeekdayType(-1) << "Mon-Tue";
}

void WeekdayHelperTest::notation()
{
    QFETCH(Days, days);
    QFETCH(WeekdayType, firstDay);
    QFETCH(QString, text);
    QCOMPARE(WeekdayHelper::weekdaysToNotation(days, managerWithDayTypes(), firstDay), text);
}

QTEST_MAIN(WeekdayHelperTest)
#include "tst_WeekdayHelper.moc"
