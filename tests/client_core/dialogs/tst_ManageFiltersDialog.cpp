// The filter-management dialog over the program's in-process backend, in the
// warden's session with the session's real preference cache: its buttons,
// list and tool bar are clicked offscreen, and what the backend stored (the
// saved filters and the dashboard shortcuts) is read back from it.
#include "ScreenFixture.h"
#include "ProgramHarness.h"

#include "MessageBoxAnswers.h"

#include "ui/DashboardShortcutHelper.h"
#include "setup/tablehelper.h"
#include "helpers/uihelper.h"
#include "injection/InjectorHelper.h"
#include "pages/AbstractFilterBoxBase.h"
#include "session/AdminPreferenceCache.h"
#include "ui/MenuRegistry.h"
#include "dialogs/ManageFiltersDialog.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/SettingsAPIServiceBase.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/changes/EntitySignalHub.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAuthenticationService.h"
#include "sarvik/common/IEntitySignalService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/ISettingsService.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/DashboardSettings.h"
#include "sarvik/db/PageShortcuts.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedPage.h"

#include "qorb/common/AsyncTaskService.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

using namespace sarvik;
using client::DashboardShortcutHelper;
using client::ManageFiltersDialog;
using common::ManageFilterDialogMode;
using fixtures::MessageBoxAnswers;
using ProgramHarness::facade;
using ProgramHarness::resultOf;
using FilterType = db::SavedFilterFilterType;

namespace probe {
// An empty tag: just its type is used, as the main menu under which initTestCase() registers the
// event list page.
struct FiltersMenu
{
};
} // namespace probe

namespace {

// Filters store their page as the type's full name, so this text has to match the type registered
// in initTestCase() to the letter.
const QString EventListPage = QStringLiteral("sarvik::common::IEventListPage");

// The program's service, which can be told to lose the operator's record on
// the way to the dialog or to refuse every save.
class SettingsInTheWay : public backend::SettingsAPIServiceBase
{
public:
    // The base class and the member "real" both take services from the running program, so an
    // object can be made only after the backend has started.
    SettingsInTheWay()
        : SettingsAPIServiceBase(client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>())
    {
    }

    // Loads through the program's service and, if told so, takes the operator's record out of the
    // result. The hook is attached before the load is returned, ahead of whatever the dialog
    // attaches to it.
    std::shared_ptr<qorb::common::AsyncFunction<std::shared_ptr<common::DataSet>>>
    getDataForManageFiltersDialog(std::optional<FilterType> type, common::CallerContext context) override
    {
        auto load = real->getDataForManageFiltersDialog(type, context);
        if (dropOperator) {
            load->onFinished(
                [](std::shared_ptr<common::DataSet> data) {
                    // The records are gathered first and removed in one call, so the data set
                    // isn't changed while its entities are being walked.
                    common::DataSet::EntitySet admins;
                    for (const auto& admin : data->getEntitiesOfType<db::Administrator>())
                        admins << admin;
                    data->removeEntities(admins);
                },
                false);
        }
        return load;
    }
    std::shared_ptr<qorb::common::AsyncTask> saveDataForManageFiltersDialog(std::shared_ptr<common::DataSet> changes,
                                                                            common::CallerContext context) override
    {
        // The base class answers instead of the program's service, so nothing reaches the store.
        // In deleting() the operator sees that answer as "Error during saving".
        if (refuseSaves)
            return SettingsAPIServiceBase::saveDataForManageFiltersDialog(changes, context);
        return real->saveDataForManageFiltersDialog(changes, context);
    }

    const std::shared_ptr<common::ISettingsAPIService> real = facade<common::ISettingsAPIService>();
    // Both switches are read when the dialog calls. This one has to be set before open(), which
    // loads the data; refuseSaves may be turned while the dialog is on screen, as deleting() does.
    bool dropOperator = false;
    bool refuseSaves = false;
};

// The relative date selection serves as a fingerprint: Gate A holds 1, Gate B 2, the filter of the
// current page 7. Reading the number back tells whose content was stored, loaded or pinned.
db::SavedFilterFilter content(int relative, const QString& pageType = EventListPage)
{
    db::SavedFilterFilter value(0);
    value.setPageType(pageType);
    value.initDateSelection()->setRelativeDateSelection(relative);
    return value;
}

// Gives -1 when there is no date selection or no relative one, a number none of the stored filters
// uses.
int relativeOf(const db::SavedFilterFilter& value)
{
    const auto dates = value.getDateSelection();
    return dates ? dates->getRelativeDateSelection().value_or(-1) : -1;
}

// What a shortcut holds: "name | description | page type | tab | relative".
QString shortcutText(const db::SavedPage& page)
{
    // Missing values become an empty text or -1, so there are five fields in any case. Tests pick
    // them by position with section(" | ", n), where field 4 is the relative selection, so the
    // order matters.
    return QStringList{page.getName().value_or(QString()), page.getDescription().value_or(QString()),
                       page.getPageType().value_or(QString()), QString::number(page.getCurrentTab().value_or(-1)),
                       QString::number(relativeOf(client::uihelper::getPageFilter(page, nullptr)))}
        .join(QStringLiteral(" | "));
}

// Builds names of an exact length for the limits of 3 and 50 characters.
QString longName(int length)
{
    return QString(length, QLatin1Char('n'));
}

} // namespace

// One backend and one preference cache serve all tests. init() brings the store back to the same
// five filters and no shortcuts, so the tests don't depend on their order.
class ManageFiltersDialogTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void savingStoresTheOperatorsNewFilter();
    void savingChecksTheName_data();
    void savingChecksTheName();
    void savingOverAnExistingName_data();
    void savingOverAnExistingName();
    void aNewFilterWithoutTheOperatorIsRefusedAndSaysSo();
    void theListHoldsTheOperatorsFiltersOfTheKind();
    void openingLoadsTheChosenFilter();
    void openingWithShortcutsIgnored();
    void openingNeedsALoadableFilter_data();
    void openingNeedsALoadableFilter();
    void pinningAddsAndRemovesTheShortcut();
    void renamingChecksTheName_data();
    void renamingChecksTheName();
    void aPinFollowsARename();
    void deleting_data();
    void deleting();

private:
    // The dialog as the filter box makes it, loaded and shown.
    ManageFiltersDialog* open(ManageFilterDialogMode mode, std::shared_ptr<common::ISettingsAPIService> service = {});
    void storeFilter(const QString& name, std::optional<db::SavedFilterFilter> value,
                     FilterType type = FilterType::EventList, const common::CallerContext& context = {});
    QList<std::shared_ptr<db::SavedFilter>> storedFilters(const common::CallerContext& context) const;
    std::shared_ptr<db::SavedFilter> stored(const QString& name) const;
    // The warden's stored shortcuts by key.
    QMap<QString, QString> storedShortcuts() const;
    void pin(const QString& filterName);
    void settled();

    QListView* list() const { return dialog->findChild<QListView*>("listView"); }
    QModelIndex row(const QString& name) const;
    void select(const QString& name);
    QToolButton* tool(int menu) const { return dialog->findChild<client::SmartToolBar*>()->getToolButton(menu); }
    QPushButton* button(QDialogButtonBox::StandardButton which) const
    {
        return dialog->findChild<QDialogButtonBox*>("buttonBox")->button(which);
    }
    QString validation() const { return dialog->findChild<QLabel*>("validationLabel")->text(); }
    void rename(const QString& from, const QString& to);
    // Clicks the button and waits until the dialog has finished or has
    // settled without finishing; true when it finished accepted.
    bool clickToFinish(QAbstractButton* clicked);

    fixtures::ScreenFixture backend;
    // The cache the dialog's pins go through. pin() asks it as well as the backend, since the two
    // learn of a change at different moments.
    std::shared_ptr<client::core::AdminPreferenceCache> wardenPreferences;
    QPointer<ManageFiltersDialog> dialog;
    // Filled only when a dialog ends accepted; empty after a test means that nothing was handed
    // over for loading.
    std::optional<common::PageShortcut> loaded;
    int loadedId = 0;
};

void ManageFiltersDialogTest::initTestCase()
{
    // Makes the event list a known page. The "Events" given below comes back in the description of
    // a pinned shortcut, and a filter for a page without such an entry can't be loaded.
    client::core::MenuRegistry::registerMainMenu<probe::FiltersMenu>("Probe", ":/m/p.png", ":/m/p_d.png");
    client::core::MenuRegistry::registerSubMenu<probe::FiltersMenu, common::IEventListPage>("Events", ":/p/e.png",
                                                                                            ":/p/e_s.png");
    backend.start();
    // Without a backend there are no services to build the cache from. init() checks the same
    // condition and fails, so the tests aren't run on a half-made fixture.
    if (!backend.isStarted())
        return;
    wardenPreferences = std::make_shared<client::core::AdminPreferenceCache>(
        facade<common::ISettingsService>(), facade<common::IAuthenticationService>(),
        facade<common::IEntitySignalService>(),
        client::InjectorHelper::getInstance()->get<qorb::common::AsyncTaskService>(), backend.warden);
    backend.usePreferences(wardenPreferences);
}

void ManageFiltersDialogTest::cleanupTestCase()
{
    // The fixture gives up the cache, then this class does, and only then is the backend stopped
    // whose services the cache was made from.
    backend.usePreferences(nullptr);
    wardenPreferences.reset();
    backend.stop();
}

void ManageFiltersDialogTest::init()
{
    QVERIFY(backend.isStarted());
    backend.actAs(backend.warden);
    // The clerk's filters are cleared too. One is stored for the clerk below, and without this
    // another would be added before every test.
    for (const auto& context : {backend.warden->getCallerContext(), backend.clerk->getCallerContext()}) {
        QList<int> ids;
        for (const auto& filter : storedFilters(context))
            ids << filter->getId();
        QCOMPARE(ProgramHarness::failureOf(facade<common::ISettingsService>()->removeSavedFilters(ids, context)),
                 QString());
    }
    wardenPreferences->setDashboardSettings(db::DashboardSettings());
    // Three steps in this order: the store has lost the shortcuts, the signals about it are
    // delivered, and then the cache must agree. A test begun earlier could still find the pin of
    // the one before.
    QTRY_VERIFY(storedShortcuts().isEmpty());
    settled();
    QVERIFY(DashboardShortcutHelper::getShortcuts(*wardenPreferences).empty());
    // Gate A and Gate B are ordinary filters, Bare has no content, Cards is of another kind and
    // Clerk's has another owner. The last two must stay out of the dialog's list.
    storeFilter("Gate A", content(1));
    storeFilter("Gate B", content(2));
    storeFilter("Bare", std::nullopt);
    storeFilter("Cards", content(3), FilterType::CardList);
    storeFilter("Clerk's", content(4), FilterType::EventList, backend.clerk->getCallerContext());
    loaded.reset();
    loadedId = 0;
}

void ManageFiltersDialogTest::cleanup()
{
    // Deleting null does nothing, so this also suits a test that failed before it opened a dialog.
    delete dialog.data();
}

ManageFiltersDialog* ManageFiltersDialogTest::open(ManageFilterDialogMode mode,
                                                   std::shared_ptr<common::ISettingsAPIService> service)
{
    if (!service)
        service = facade<common::ISettingsAPIService>();
    // The page the dialog is opened from: relative selection 7 on tab 2. Saving stores this 7, and
    // the tab turns up in pinned shortcuts.
    db::SavedPage current = client::uihelper::wrapPageFilter(content(7));
    current.setCurrentTab(2);
    // Uses the filter box's own tuple type, so a change to the arguments it passes breaks the
    // build here instead of leaving the test behind. std::apply() then spreads the tuple behind
    // the three services.
    const client::AbstractFilterBoxBase::ManageFiltersArguments arguments(
        FilterType::EventList, common::PageShortcut(typeid(common::IEventListPage), current), "Events", mode);
    dialog = std::apply(
        [&](const auto&... argument) {
            return new ManageFiltersDialog(backend.bundle(), backend.tasks(), service, argument...);
        },
        arguments);
    // As the filter box reads it, when the dialog ends.
    connect(dialog, &QDialog::finished, this, [this](int result) {
        // Read while the dialog still exists, and only on acceptance, so a cancelled or refused
        // dialog leaves loaded empty.
        if (result == QDialog::Accepted) {
            loaded = dialog->getFilterToLoad();
            loadedId = dialog->getFilterIdToLoad();
        }
    });
    // wait() counts signals that arrive after it has begun. The spy is created before
    // initialize(), and the loading has to finish through the event loop.
    QSignalSpy ready(dialog->signalObject(), &common::details::IDialogBaseMeta::initializationFinished);
    dialog->initialize();
    // A warning and not a QVERIFY, which can't return from a function with a pointer result. The
    // test carries on and fails at its own checks.
    if (!ready.wait(10000))
        qWarning("The dialog did not load.");
    // The tests click at positions inside the widgets and ask for isVisible(), both of which need
    // a shown dialog.
    dialog->show();
    // Saving is possible once the dialog holds its (empty set of) locks.
    QPushButton* save = button(QDialogButtonBox::Save);
    // The lookup gives null when the button box has no Save button, and then there is nothing to
    // wait for.
    if (save && !QTest::qWaitFor([save] { return save->isEnabled(); }, 5000))
        qWarning("The dialog stayed read-only.");
    return dialog;
}

void ManageFiltersDialogTest::storeFilter(const QString& name, std::optional<db::SavedFilterFilter> value,
                                          FilterType type, const common::CallerContext& context)
{
    auto filter = std::make_shared<db::SavedFilter>();
    filter->setName(name);
    filter->setFilterType(type);
    filter->setFilter(value);
    // The default argument is a context with an empty token, which stands for the warden; the
    // clerk's context is passed explicitly.
    const common::CallerContext& who = context.token.isEmpty() ? backend.warden->getCallerContext() : context;
    // A failed comparison returns from this helper only. The test is marked as failed but goes on
    // with the filter missing.
    QCOMPARE(ProgramHarness::failureOf(facade<common::ISettingsService>()->saveFilter(filter, who)), QString());
}

QList<std::shared_ptr<db::SavedFilter>>
ManageFiltersDialogTest::storedFilters(const common::CallerContext& context) const
{
    return resultOf(facade<common::ISettingsService>()->getSavedFilters(context, std::nullopt));
}

// Gives null both when no filter has the name and when several do. A found filter therefore proves
// there is exactly one, which is how overwriting is shown to make no duplicate.
std::shared_ptr<db::SavedFilter> ManageFiltersDialogTest::stored(const QString& name) const
{
    std::shared_ptr<db::SavedFilter> found;
    int count = 0;
    for (const auto& filter : storedFilters(backend.warden->getCallerContext())) {
        if (filter->getName() == name) {
            found = filter;
            ++count;
        }
    }
    return count == 1 ? found : nullptr;
}

QMap<QString, QString> ManageFiltersDialogTest::storedShortcuts() const
{
    // Asks the backend and not the cache, so it sees what was really stored.
    const auto preferences =
        resultOf(facade<common::ISettingsService>()->getAdminPreferences(backend.warden->getCallerContext()));
    QMap<QString, QString> found;
    const auto& dashboard = preferences.first.second;
    // An operator may have no dashboard settings, no shortcuts or a null list of items. All three
    // count as no shortcuts and give an empty map.
    const auto shortcuts = dashboard ? dashboard->getShortcuts() : db::ComplexTypeObserverHolder<db::PageShortcuts>();
    if (!shortcuts || shortcuts->getItems().isNull())
        return found;
    for (const auto& item : shortcuts->getItems().toList())
        found.insert(item.getKey().value_or(QString()), shortcutText(*item.getPage()));
    return found;
}

QModelIndex ManageFiltersDialogTest::row(const QString& name) const
{
    // Reads through the view's own model, so the rows are those the operator sees. An invalid
    // index means the name isn't listed.
    const auto* model = list()->model();
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->index(i, 0).data().toString() == name)
            return model->index(i, 0);
    }
    return {};
}

void ManageFiltersDialogTest::select(const QString& name)
{
    const QModelIndex index = row(name);
    QVERIFY2(index.isValid(), qPrintable(name));
    // Item views receive the mouse on their viewport, and visualRect() is in viewport coordinates,
    // so the click must go there and not to the list itself.
    QTest::mouseClick(list()->viewport(), Qt::LeftButton, Qt::NoModifier, list()->visualRect(index).center());
    QCOMPARE(list()->selectionModel()->selectedIndexes().value(0), index);
}

// The button toggles, so the filter must not be pinned yet: a second call for the same name would
// remove the shortcut. For Gate A the stored key is "Filter-0-Gate A".
void ManageFiltersDialogTest::pin(const QString& filterName)
{
    select(filterName);
    QTest::mouseClick(tool(client::uihelper::Pin), Qt::LeftButton);
    QTRY_VERIFY(storedShortcuts().contains("Filter-0-" + filterName));
    // The backend has the shortcut by now, but the cache hears of it by signal, so the check below
    // has to wait for the delivery.
    settled();
    QVERIFY(DashboardShortcutHelper::hasShortcut(*wardenPreferences, "Filter-0-" + filterName));
}

// Once the backend has told the preference cache of every stored change.
void ManageFiltersDialogTest::settled()
{
    QVERIFY(backend.store().hub()->waitUntilDelivered(5000));
    // Delivery alone isn't enough: running the event loop for a moment lets calls queued for this
    // thread be handled too.
    QTest::qWait(20);
}

// Renames in place, as an operator would: the tool button opens a line edit inside the list, the
// text is replaced, and Return commits it.
void ManageFiltersDialogTest::rename(const QString& from, const QString& to)
{
    select(from);
    QTest::mouseClick(tool(client::uihelper::Rename), Qt::LeftButton);
    // Looked up at once, without waiting, so the click itself has to open the editor.
    auto* editor = list()->viewport()->findChild<QLineEdit*>();
    QVERIFY(editor);
    QCOMPARE(editor->text(), from);
    editor->selectAll();
    QTest::keyClicks(editor, to);
    // Turns null when the view destroys the editor, which is the sign that the edit is over. The
    // name hides the open() method within this function.
    const QPointer<QLineEdit> open(editor);
    QTest::keyClick(editor, Qt::Key_Return);
    // The view commits and closes the editor later.
    QTRY_VERIFY(!open);
}

bool ManageFiltersDialogTest::clickToFinish(QAbstractButton* clicked)
{
    // Set up before the click. wait() counts only what arrives after the click has returned, so a
    // successful end has to come through the event loop; a refusal is known only after the full
    // second.
    QSignalSpy finished(dialog, &QDialog::finished);
    QTest::mouseClick(clicked, Qt::LeftButton);
    if (!finished.wait(1000))
        return false;
    return finished.at(0).at(0).toInt() == QDialog::Accepted;
}

void ManageFiltersDialogTest::savingStoresTheOperatorsNewFilter()
{
    open(ManageFilterDialogMode::Save);
    // Saving needs only a name, so the tools for existing filters are out of sight. Manage mode is
    // the reverse and hides the name field.
    QVERIFY(!dialog->findChild<QWidget*>("toolbarWrapper")->isVisible());
    QTest::keyClicks(dialog->findChild<QLineEdit*>("filterNameEdit"), "Night shift");
    QVERIFY(clickToFinish(button(QDialogButtonBox::Save)));

    const auto saved = stored("Night shift");
    QVERIFY(saved);
    QCOMPARE(int(saved->getFilterType()), int(FilterType::EventList));
    // The 7 of the page the dialog was opened from: the operator types a name, and the content
    // comes from the page.
    QCOMPARE(relativeOf(*saved->getFilter()), 7);
    QCOMPARE(saved->getFilter()->getPageType(), std::optional<QString>(EventListPage));
    // The clerk's list is read as well, so a filter stored for the wrong operator or for everybody
    // would be noticed.
    for (const auto& filter : storedFilters(backend.clerk->getCallerContext()))
        QVERIFY(filter->getName() != QLatin1String("Night shift"));
}

void ManageFiltersDialogTest::savingChecksTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("saved");
    // Both limits are tried on either side: 3 and 50 are still allowed, 2 and 51 are not.
    QTest::newRow("2 characters") << "ab" << false;
    QTest::newRow("3 characters") << "abc" << true;
    QTest::newRow("50 characters") << longName(50) << true;
    QTest::newRow("51 characters") << longName(51) << false;
}

void ManageFiltersDialogTest::savingChecksTheName()
{
    QFETCH(QString, name);
    QFETCH(bool, saved);
    open(ManageFilterDialogMode::Save);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("filterNameEdit"), name);
    QCOMPARE(clickToFinish(button(QDialogButtonBox::Save)), saved);
    // The dialog's answer and the store have to agree: a refused name may leave nothing behind,
    // and an accepted one exactly one filter.
    QCOMPARE(stored(name) != nullptr, saved);
    if (!saved) {
        QVERIFY(dialog->isVisible());
        QCOMPARE(validation(), QString("Filter must have a name between 3 and 50 characters."));
    }
}

void ManageFiltersDialogTest::savingOverAnExistingName_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("cancel") << int(QMessageBox::Cancel);
    QTest::newRow("overwrite") << int(QMessageBox::Ok);
}

// Overwritten, never duplicated; the pin is rebuilt from the new content.
void ManageFiltersDialogTest::savingOverAnExistingName()
{
    // A first dialog pins Gate A with its old content 1. A second one then saves the current page
    // under the same name, so both the filter and its shortcut have something to change.
    QFETCH(int, answer);
    const bool overwrite = answer == QMessageBox::Ok;
    open(ManageFilterDialogMode::Manage);
    pin("Gate A");
    delete dialog.data();
    open(ManageFilterDialogMode::Save);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("filterNameEdit"), "Gate A");
    // Has to exist before the click, because the question is asked and answered while the click is
    // being handled.
    MessageBoxAnswers boxes{QMessageBox::StandardButton(answer)};
    QCOMPARE(clickToFinish(button(QDialogButtonBox::Save)), overwrite);

    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].title, QString("Filter already exists"));
    QCOMPARE(boxes.asked[0].text, QString("Overwrite filter?"));
    QCOMPARE(boxes.asked[0].buttons, QMessageBox::Ok | QMessageBox::Cancel);
    const auto saved = stored("Gate A");
    QVERIFY(saved);
    // Overwriting turns the 1 of Gate A into the page's 7; Cancel leaves the 1.
    QCOMPARE(relativeOf(*saved->getFilter()), overwrite ? 7 : 1);
    // Field 4 is the relative selection. It is polled because the shortcut may reach the store
    // after the filter has.
    QTRY_COMPARE(storedShortcuts().value("Filter-0-Gate A").section(" | ", 4), QString::number(overwrite ? 7 : 1));
    if (!overwrite)
        QCOMPARE(validation(), QString("Filter with the same name already exists"));
}

void ManageFiltersDialogTest::aNewFilterWithoutTheOperatorIsRefusedAndSaysSo()
{
    const auto service = std::make_shared<SettingsInTheWay>();
    // Set before open(), since the record is taken out while the dialog loads. A new filter then
    // has no operator to belong to.
    service->dropOperator = true;
    open(ManageFilterDialogMode::Save, service);
    QTest::keyClicks(dialog->findChild<QLineEdit*>("filterNameEdit"), "Orphan");
    QVERIFY(!clickToFinish(button(QDialogButtonBox::Save)));
    QVERIFY(dialog->isVisible());
    // The text has to name the missing record. The general message about the name's length would
    // send the operator to the wrong place.
    QVERIFY2(validation().contains("operator record"), qPrintable(validation()));
    QVERIFY(!stored("Orphan"));
    // Asked again it does not make a second filter.
    QVERIFY(!clickToFinish(button(QDialogButtonBox::Save)));
    // Looks into the dialog's own data this time: neither refused attempt may leave a half-made
    // filter there.
    QVERIFY(!dialog->getExistingFilter("Orphan"));
}

void ManageFiltersDialogTest::theListHoldsTheOperatorsFiltersOfTheKind()
{
    open(ManageFilterDialogMode::Manage);
    QStringList names;
    for (int i = 0; i < list()->model()->rowCount(); ++i)
        names << list()->model()->index(i, 0).data().toString();
    // Sorted first, so the check is about which filters are listed and not about their order.
    // Cards (other kind) and Clerk's (other owner) are missing by intention.
    names.sort();
    QCOMPARE(names, (QStringList{"Bare", "Gate A", "Gate B"}));
    QVERIFY(!dialog->findChild<QLineEdit*>("filterNameEdit")->isVisible());
    QVERIFY(list()->selectionModel()->selectedIndexes().isEmpty());
    // With nothing selected the tools are disabled, and the tooltip gives the reason.
    for (const int menu : {client::uihelper::Rename, client::uihelper::Pin, client::uihelper::Delete}) {
        QVERIFY(!tool(menu)->isEnabled());
        QCOMPARE(tool(menu)->toolTip(), QString("No filter selected"));
    }
}

void ManageFiltersDialogTest::openingLoadsTheChosenFilter()
{
    open(ManageFilterDialogMode::Manage);
    select("Gate B");
    QVERIFY(clickToFinish(button(QDialogButtonBox::Open)));
    QVERIFY(loaded);
    QVERIFY(loaded->pageType == typeid(common::IEventListPage));
    // Gate B's own 2, not the 7 of the page the dialog was opened from.
    QCOMPARE(relativeOf(client::uihelper::getPageFilter(loaded->savedPage, nullptr)), 2);
    QCOMPARE(loadedId, stored("Gate B")->getId());
}

void ManageFiltersDialogTest::openingWithShortcutsIgnored()
{
    open(ManageFilterDialogMode::Manage);
    // Set before a row is selected, so that the state of the Pin button checked below is worked
    // out with the flag in place.
    dialog->setIgnoreShortcut(true);
    select("Gate B");
    QVERIFY(!tool(client::uihelper::Pin)->isEnabled());
    QCOMPARE(tool(client::uihelper::Pin)->toolTip(), QString("Pinning is not available for this kind of saved filter"));
    QVERIFY(tool(client::uihelper::Rename)->isEnabled());
    QVERIFY(clickToFinish(button(QDialogButtonBox::Open)));
    QVERIFY(loaded);
    // With shortcuts ignored the page handed back is still the caller's own, with its 7. The id
    // alone tells which filter was chosen, so a caller in this mode has to work from the id.
    QCOMPARE(relativeOf(client::uihelper::getPageFilter(loaded->savedPage, nullptr)), 7);
    QCOMPARE(loadedId, stored("Gate B")->getId());
}

void ManageFiltersDialogTest::openingNeedsALoadableFilter_data()
{
    QTest::addColumn<QString>("chosen");
    QTest::newRow("nothing chosen") << QString();
    QTest::newRow("a filter without content") << "Bare";
    QTest::newRow("a filter of a page nobody registered") << "Gone";
}

void ManageFiltersDialogTest::openingNeedsALoadableFilter()
{
    QFETCH(QString, chosen);
    // Stored before the dialog opens, since the list is filled when it loads. No page is
    // registered under this type name.
    storeFilter("Gone", content(5, "sarvik::common::IGonePage"));
    open(ManageFilterDialogMode::Manage);
    if (!chosen.isEmpty())
        select(chosen);
    // Must be announced before the click that causes it. It also works as a check, because Qt Test
    // fails the test if an announced message doesn't appear.
    if (chosen == QLatin1String("Gone"))
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Saved filter Gone skipped"));
    QVERIFY(!clickToFinish(button(QDialogButtonBox::Open)));
    QVERIFY(dialog->isVisible());
    QVERIFY(!loaded);
}

void ManageFiltersDialogTest::pinningAddsAndRemovesTheShortcut()
{
    open(ManageFilterDialogMode::Manage);
    QToolButton* pinButton = tool(client::uihelper::Pin);
    // The category names what a click would do next, so it reads "pin" as long as the filter has
    // no shortcut.
    QCOMPARE(pinButton->property("category").toString(), QString("pin"));
    pin("Gate B");
    // Key, name and description all carry the filter's name, and [Events] is the registered menu
    // label. The first 2 is the tab of the page the dialog was opened from, the second Gate B's
    // relative selection.
    QCOMPARE(storedShortcuts(),
             (QMap<QString, QString>{
                 {"Filter-0-Gate B", "Gate B [filter] | [Events] - Gate B [filter] | " + EventListPage + " | 2 | 2"}}));
    QCOMPARE(pinButton->text(), QString("unpin"));
    QCOMPARE(pinButton->toolTip(), QString("unpin"));
    QCOMPARE(pinButton->property("category").toString(), QString("unpin"));

    // The button follows the selection and not the last click: Gate A isn't pinned, so it offers
    // "pin", and returning to Gate B offers "unpin" again.
    select("Gate A");
    QCOMPARE(pinButton->text(), QString("pin"));
    select("Gate B");
    QCOMPARE(pinButton->text(), QString("unpin"));
    QTest::mouseClick(pinButton, Qt::LeftButton);
    QTRY_VERIFY(storedShortcuts().isEmpty());
    QCOMPARE(pinButton->property("category").toString(), QString("pin"));
}

void ManageFiltersDialogTest::renamingChecksTheName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    const QString length = QStringLiteral("Filter must have a name between 3 and 50 characters.");
    const QString taken = QStringLiteral("Filter with the same name already exists");
    QTest::newRow("3 characters") << "abc" << QString();
    QTest::newRow("50 characters") << longName(50) << QString();
    QTest::newRow("2 characters") << "ab" << length;
    QTest::newRow("51 characters") << longName(51) << length;
    // Taken names include the filter's own, so confirming an unchanged name is refused like a
    // duplicate.
    QTest::newRow("its own name again") << "Gate A" << taken;
    QTest::newRow("another filter's name") << "Gate B" << taken;
    // Names have to be unique for one operator only; the clerk's filter doesn't block the warden.
    QTest::newRow("another operator's name is free") << "Clerk's" << QString();
}

void ManageFiltersDialogTest::renamingChecksTheName()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    // Remembered before the rename, so that the check can tell a renamed filter from a new one
    // stored beside it.
    const int id = stored("Gate A")->getId();
    open(ManageFilterDialogMode::Manage);
    rename("Gate A", name);
    const QString expected = message.isEmpty() ? name : QStringLiteral("Gate A");
    // A refused rename leaves the id under the old name, an accepted one has it under the new. The
    // 0 stands for "not found" and keeps the polling going without touching a null pointer.
    QTRY_COMPARE(stored(expected) ? stored(expected)->getId() : 0, id);
    QVERIFY(row(expected).isValid());
    QCOMPARE(validation(), message);
}

void ManageFiltersDialogTest::aPinFollowsARename()
{
    open(ManageFilterDialogMode::Manage);
    pin("Gate A");
    rename("Gate A", "Gate C");
    // The key contains the filter's name, so a rename has to replace it. Comparing the whole list
    // of keys shows that the old one is gone as well.
    QTRY_COMPARE(storedShortcuts().keys(), QStringList{"Filter-0-Gate C"});
    QCOMPARE(storedShortcuts().value("Filter-0-Gate C").section(" | ", 0, 1),
             QString("Gate C [filter] | [Events] - Gate C [filter]"));
    QVERIFY(stored("Gate C"));
}

void ManageFiltersDialogTest::deleting_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("refused");
    QTest::newRow("yes") << int(QMessageBox::Yes) << false;
    QTest::newRow("no") << int(QMessageBox::No) << false;
    // A refusal must look to the operator like "no", with the filter and the pin still there, plus
    // an error message.
    QTest::newRow("yes, but the server refuses") << int(QMessageBox::Yes) << true;
}

// The filter and its pin go together, once the server has deleted it.
void ManageFiltersDialogTest::deleting()
{
    QFETCH(int, answer);
    QFETCH(bool, refused);
    const auto service = std::make_shared<SettingsInTheWay>();
    open(ManageFilterDialogMode::Manage, service);
    pin("Gate A");
    // Turned on only after the pin is in place, so the deletion is the first thing to be refused.
    service->refuseSaves = refused;
    // Two helpers for two kinds of box: this one collects the error that comes up later, the other
    // answers the question asked during the click.
    fixtures::AsyncMessageBoxAnswers errors;
    MessageBoxAnswers boxes{QMessageBox::StandardButton(answer)};
    select("Gate A");
    QTest::mouseClick(tool(client::uihelper::Delete), Qt::LeftButton);
    QCOMPARE(boxes.asked.size(), 1);
    QCOMPARE(boxes.asked[0].title, QString("Delete Filter?"));
    QCOMPARE(boxes.asked[0].text, QString("Do you really want to delete selected filter?"));
    QCOMPARE(boxes.asked[0].defaultButton, QMessageBox::Yes);

    // Only a confirmed deletion that the server accepts removes anything; the other two data rows
    // must end with everything in place.
    const bool gone = answer == QMessageBox::Yes && !refused;
    // The pin goes once the server's answer is back, after the row.
    if (gone)
        QTRY_VERIFY(!row("Gate A").isValid() && !storedShortcuts().contains("Filter-0-Gate A"));
    if (refused)
        QTRY_COMPARE(errors.titles(), QStringList{"Error during saving"});
    // Where nothing should go, there is no event to wait for. The pause gives a wrong late removal
    // time to show before the state is checked.
    QTest::qWait(50);
    QCOMPARE(row("Gate A").isValid(), !gone);
    QCOMPARE(stored("Gate A") != nullptr, !gone);
    QCOMPARE(storedShortcuts().contains("Filter-0-Gate A"), !gone);
    QVERIFY(stored("Gate B"));

    // A refused deletion is not sent again with the next change.
    service->refuseSaves = false;
    // Any later change makes the dialog save again. Had the refused deletion stayed among its
    // pending changes, it would go out now and Gate A would disappear from the store.
    rename("Gate B", "Gate D");
    QTRY_VERIFY(stored("Gate D"));
    QCOMPARE(stored("Gate A") != nullptr, !gone);
}

QTEST_MAIN(ManageFiltersDialogTest)
#include "tst_ManageFiltersDialog.moc"
