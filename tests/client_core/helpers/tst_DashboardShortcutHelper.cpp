// Dashboard shortcuts kept in the operator's dashboard settings: adding
// replaces in place, keys stored twice, what the dashboard lists, what is
// written, and the keys themselves.
#include "../widgets/TestServices.h"

#include "ui/DashboardShortcutHelper.h"
#include "ui/MenuRegistry.h"

#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IPageBase.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/SavedFilter.h"

#include <QtTest>

using namespace sarvik;
using client::DashboardShortcutHelper;
using client::core::MenuRegistry;

namespace probe {
// An empty tag: the registry takes the main menu by its type, so nothing is ever constructed from
// it.
struct ShortcutMenu
{
};
// Stays in a named namespace because its qualified name is data here: the text in ProbePage has to
// spell it exactly for a stored shortcut to be matched to this type.
class IShortcutPage : public virtual sarvik::common::IPageBase
{
};
} // namespace probe

namespace {

const QString ProbePage = QStringLiteral("probe::IShortcutPage");

// Counts the writes of the dashboard settings.
class CountingPreferences : public FakePreferenceCache
{
public:
    // Forwards to the base fake after counting, so a write through the helper is both counted and
    // kept for stored() to read back.
    void setDashboardSettings(const db::DashboardSettings& value) override
    {
        ++dashboardWrites;
        FakePreferenceCache::setDashboardSettings(value);
    }

    int dashboardWrites = 0;
};

// The type is fixed to the probe page while the page-type text comes from the caller, so the two
// halves of a shortcut are set separately.
common::PageShortcut shortcutTo(const QString& pageType, int currentTab = 0)
{
    db::SavedPage page(0);
    page.setPageType(pageType);
    page.setCurrentTab(currentTab);
    return common::PageShortcut(typeid(probe::IShortcutPage), page);
}

db::PageShortcuts_Items item(const QString& key, const QString& name, const QString& description,
                             const QString& pageType)
{
    // A null QString leaves the field unset, while an empty but non-null one would be stored as a
    // value. The listing rows rely on this: QString() as the name makes an item without a name.
    db::SavedPage page(0);
    if (!name.isNull())
        page.setName(name);
    if (!description.isNull())
        page.setDescription(description);
    if (!pageType.isNull())
        page.setPageType(pageType);
    db::PageShortcuts_Items made(0);
    made.setKey(key);
    made.setPage(page);
    return made;
}

// "key=name" for every stored item, in list order.
QStringList stored(const FakePreferenceCache& cache)
{
    // Returns an empty list both when no shortcuts object is stored and when its item list is
    // null. The key is dereferenced unchecked, so stored items must have one; a missing name is
    // shown as nothing after the equals sign.
    QStringList out;
    const auto shortcuts = cache.dashboard->getShortcuts();
    if (!shortcuts || shortcuts->getItems().isNull())
        return out;
    for (const auto& each : shortcuts->getItems().toList())
        out << *each.getKey() + QLatin1Char('=') + each.getPage()->getName().value_or(QString());
    return out;
}

std::shared_ptr<db::SavedFilter> savedFilter(db::SavedFilterFilterType type, const QString& name)
{
    auto filter = std::make_shared<db::SavedFilter>();
    filter->setFilterType(type);
    filter->setName(name);
    return filter;
}

} // namespace

// Drives the static helper against a counting fake of the preference cache. Tests either build the
// list through the helper or plant it with storeItems(), then compare the order of the stored
// items, the map that getShortcuts() returns and the number of writes.
class DashboardShortcutHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();
    void addingReplacesInPlace();
    void aKeyStoredTwice();
    void movingWritesOnce();
    void listingLeavesOutWhatItCannotOpen_data();
    void listingLeavesOutWhatItCannotOpen();
    void removingAnAbsentKeyWritesNothing();
    void keys_data();
    void keys();

private:
    void storeItems(const QList<db::PageShortcuts_Items>& items);

    std::shared_ptr<CountingPreferences> cache;
};

void DashboardShortcutHelperTest::initTestCase()
{
    // The helper resolves a stored page type through this registry, so the probe page has to be
    // known before a listing is asked for. The registration is made once for the whole run, unlike
    // the cache, which init() replaces.
    MenuRegistry::registerMainMenu<probe::ShortcutMenu>("Probe", ":/m/p.png", ":/m/p_d.png");
    MenuRegistry::registerSubMenu<probe::ShortcutMenu, probe::IShortcutPage>("Page", ":/p/p.png", ":/p/p_s.png");
}

void DashboardShortcutHelperTest::init()
{
    // Qt Test calls init() before each test function and each data row, so the write counter
    // starts at 0 and no shortcuts carry over. The provider's instance is set before the injector
    // is rebuilt; otherwise the new injector could hand out the cache of the row before.
    cache = std::make_shared<CountingPreferences>();
    fixtures::Given<client::core::IAdminPreferenceCache>::instance = cache;
    client::InjectorHelper::resetInstance();
    client::InjectorHelper::getInstance([] {
        sauce::InjectorBuilder builder;
        builder.apply([](sauce::Binder& binder) { fixtures::bindGiven<client::core::IAdminPreferenceCache>(binder); });
        return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
    });
}

void DashboardShortcutHelperTest::cleanupTestCase()
{
    // The injector goes first, then the static provider pointer, which would otherwise keep the
    // last cache alive until static destruction.
    client::InjectorHelper::resetInstance();
    fixtures::Given<client::core::IAdminPreferenceCache>::instance.reset();
}

void DashboardShortcutHelperTest::storeItems(const QList<db::PageShortcuts_Items>& items)
{
    // Replaces the whole list directly on the dashboard object and so goes round
    // setDashboardSettings(): planting items leaves dashboardWrites as it was, and a test can
    // count just the helper's own writes.
    db::PageShortcuts shortcuts(0);
    shortcuts.setItems(items);
    cache->dashboard->setShortcuts(shortcuts);
}

// From settings that hold no shortcuts yet; the replaced one keeps its place.
void DashboardShortcutHelperTest::addingReplacesInPlace()
{
    DashboardShortcutHelper::addShortcut(*cache, "K", "First", "About first", shortcutTo(ProbePage));
    DashboardShortcutHelper::addShortcut(*cache, "L", "Other", "About other", shortcutTo(ProbePage));
    // K sits at index 0 and is overwritten there, so the result is K, L and not L, K. The tab 2
    // given here is what the listing below has to bring back.
    DashboardShortcutHelper::addShortcut(*cache, "K", "Second", "About second", shortcutTo(ProbePage, 2));
    QCOMPARE(stored(*cache), (QStringList{"K=Second", "L=Other"}));
    QCOMPARE(cache->dashboardWrites, 3);

    const auto listed = DashboardShortcutHelper::getShortcuts(*cache);
    QCOMPARE(int(listed.size()), 2);
    // A reference into the returned map, valid as long as the local copy in listed lives.
    const auto& second = listed.at("K");
    QCOMPARE(second.name(), QString("Second"));
    QCOMPARE(second.description(), QString("About second"));
    QVERIFY(second.shortcut().pageType == typeid(probe::IShortcutPage));
    QCOMPARE(second.shortcut().savedPage.getCurrentTab(), std::optional<int>(2));
    QCOMPARE(second.shortcut().savedPage.getPageType(), std::optional<QString>(ProbePage));
}

void DashboardShortcutHelperTest::aKeyStoredTwice()
{
    storeItems({item("K", "A", "a", ProbePage), item("L", "B", "b", ProbePage), item("K", "C", "c", ProbePage)});
    // Reading and writing pick different duplicates. With K=A, L=B, K=C the listing gives the
    // first, A, while the add below overwrites the last, turning C into D and leaving A where it
    // is.
    QCOMPARE(DashboardShortcutHelper::getShortcuts(*cache).at("K").name(), QString("A"));
    DashboardShortcutHelper::addShortcut(*cache, "K", "D", "d", shortcutTo(ProbePage));
    QCOMPARE(stored(*cache), (QStringList{"K=A", "L=B", "K=D"}));
    // Removal takes out both entries for K. Removing just one would leave the key reported as
    // stored.
    DashboardShortcutHelper::removeShortcut(*cache, "K");
    QCOMPARE(stored(*cache), QStringList{"L=B"});
    QVERIFY(!DashboardShortcutHelper::hasShortcut(*cache, "K"));
}

// Two writes in a row may be stored out of order: a move is one.
void DashboardShortcutHelperTest::movingWritesOnce()
{
    storeItems({item("K", "A", "a", ProbePage), item("L", "B", "b", ProbePage), item("K", "C", "c", ProbePage)});
    DashboardShortcutHelper::moveShortcut(*cache, "K", "M", "D", "d", shortcutTo(ProbePage));
    // Both entries for K are dropped and M, a new key, goes to the end: K=A, L=B, K=C becomes L=B,
    // M=D.
    QCOMPARE(stored(*cache), (QStringList{"L=B", "M=D"}));
    DashboardShortcutHelper::moveShortcut(*cache, "M", "L", "E", "e", shortcutTo(ProbePage));
    // Here the target key exists already: M is removed and L is overwritten, so the move leaves
    // one L and not two.
    QCOMPARE(stored(*cache), QStringList{"L=E"});
    QCOMPARE(cache->dashboardWrites, 2);
}

void DashboardShortcutHelperTest::listingLeavesOutWhatItCannotOpen_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("description");
    QTest::addColumn<QString>("pageType");
    QTest::addColumn<bool>("listed");
    QTest::addColumn<bool>("warned");
    QTest::newRow("complete") << "A"
                              << "a" << ProbePage << true << false;
    // The first three incomplete rows leave a field unset and are skipped silently. A warning is
    // expected just where a page type is stored but matches no registered page, as in the last two
    // rows.
    QTest::newRow("no name") << QString() << "a" << ProbePage << false << false;
    QTest::newRow("no description") << "A" << QString() << ProbePage << false << false;
    QTest::newRow("no page type") << "A"
                                  << "a" << QString() << false << false;
    QTest::newRow("a page nobody registered") << "A"
                                              << "a"
                                              << "probe::IGonePage" << false << true;
    QTest::newRow("a type name with a compiler's prefix") << "A"
                                                          << "a"
                                                          << "class " + ProbePage << false << true;
}

// Left out of the list, and so never opened, but still reported as stored.
void DashboardShortcutHelperTest::listingLeavesOutWhatItCannotOpen()
{
    QFETCH(QString, name);
    QFETCH(QString, description);
    QFETCH(QString, pageType);
    QFETCH(bool, listed);
    QFETCH(bool, warned);
    // L is complete and comes after the doubtful item, so its presence in the result shows that
    // skipping K does not end the listing.
    storeItems({item("K", name, description, pageType), item("L", "B", "b", ProbePage)});
    // Has to be announced before the call that logs it. Qt Test also fails the row if the
    // announced message does not arrive, so this checks that the warning is given.
    if (warned)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Dashboard shortcut K skipped"));
    const auto shortcuts = DashboardShortcutHelper::getShortcuts(*cache);
    QCOMPARE(shortcuts.count("K"), std::size_t(listed ? 1 : 0));
    QCOMPARE(shortcuts.count("L"), std::size_t(1));
    QVERIFY(DashboardShortcutHelper::hasShortcut(*cache, "K"));
}

void DashboardShortcutHelperTest::removingAnAbsentKeyWritesNothing()
{
    // Three ways for a key to be absent: no list stored, a list without K, and a key differing
    // from L in case alone. None of them may cause a write.
    DashboardShortcutHelper::removeShortcut(*cache, "K");
    storeItems({item("L", "B", "b", ProbePage)});
    DashboardShortcutHelper::removeShortcut(*cache, "K");
    DashboardShortcutHelper::removeShortcut(*cache, "l");
    QCOMPARE(cache->dashboardWrites, 0);
    QCOMPARE(stored(*cache), QStringList{"L=B"});
}

void DashboardShortcutHelperTest::keys_data()
{
    using Type = db::SavedFilterFilterType;
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");
    // Without a filter the given name is ignored: "Doors" does not appear in the key.
    QTest::newRow("no filter") << DashboardShortcutHelper::createFilterShortcutKey(nullptr, "Doors") << "No-Filter";
    QTest::newRow("the filter's own name")
        << DashboardShortcutHelper::createFilterShortcutKey(savedFilter(Type::UsersAndDepartments, "Doors"), "")
        << "Filter-3-Doors";
    // The key is built from the filter type's number and a name. A name passed in wins over the
    // filter's own, so CardList, number 2, with "Gates" gives Filter-2-Gates; the row above passes
    // an empty name and falls back to "Doors".
    QTest::newRow("a name given") << DashboardShortcutHelper::createFilterShortcutKey(
        savedFilter(Type::CardList, "Doors"), "Gates")
                                  << "Filter-2-Gates";
    // Filling the name in with one QString::arg() call after another could replace the %1 inside
    // the name itself. The expected key keeps "50%1 %2" untouched.
    QTest::newRow("a name holding a place marker")
        << DashboardShortcutHelper::createFilterShortcutKey(savedFilter(Type::EventList, "50%1 %2"), "")
        << "Filter-0-50%1 %2";
    // Some compilers put "class " before the name that typeid gives. The key must not contain it,
    // or it would differ between builds.
    QTest::newRow("a page, without a compiler's prefix")
        << DashboardShortcutHelper::createPageShortcutKey(typeid(common::IEventListPage))
        << "PageShortcut-sarvik::common::IEventListPage";
}

// Keys compare exactly: names differing in case are two shortcuts.
void DashboardShortcutHelperTest::keys()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(key, expected);
    DashboardShortcutHelper::addShortcut(*cache, key, "A", "a", shortcutTo(ProbePage));
    // Every expected key has lower-case letters, so its upper-case form is a different text:
    // No-Filter and NO-FILTER must end up as two entries, with the first still named A.
    DashboardShortcutHelper::addShortcut(*cache, key.toUpper(), "B", "b", shortcutTo(ProbePage));
    QCOMPARE(int(DashboardShortcutHelper::getShortcuts(*cache).size()), 2);
    QCOMPARE(DashboardShortcutHelper::getShortcuts(*cache).at(key).name(), QString("A"));
}

// A core application is enough, as no widget is made. The moc output is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DashboardShortcutHelperTest)
#include "tst_DashboardShortcutHelper.moc"
