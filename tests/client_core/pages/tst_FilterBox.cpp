// A view's filter box: folding with its button texts and style states,
// reset, and loading or saving filters through the filter-management
// dialog, which opens only after the view's save-or-discard step.
#include "../../support/ContainerWindowServices.h"
#include "../ui/TestComponents.h"

#include "setup/tablehelper.h"
#include "injection/InjectorHelper.h"
#include "pages/FilterBoxBaseImpl.h"

#include "sarvik/common/ui/PageShortcut.h"
#include "sarvik/db/SavedFilterFilter.h"
#include "sarvik/db/SavedFilterFilterType.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/Scopes.h"
#include "sauce/internal/NullLockFactory.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>

using namespace sarvik;
using client::AbstractFilterBoxBase;
using client::UIFactory;
using common::ManageFilterDialogMode;

namespace {

db::SavedFilterFilter filterOfPage(const QString& pageType)
{
    // The page type serves as a marker: tests tell filters apart by it as they pass through the
    // dialog and the view.
    db::SavedFilterFilter filter(0);
    filter.setPageType(pageType);
    return filter;
}

common::PageShortcut shortcutTo(const QString& pageType)
{
    return common::PageShortcut(typeid(void), client::uihelper::wrapPageFilter(filterOfPage(pageType)));
}

// What the last filter-management dialog was made with and how it was run.
struct DialogRecord
{
    int made = 0;
    std::optional<AbstractFilterBoxBase::ManageFiltersArguments> arguments;
    QString title;
    bool modal = false;
};
// Global because the factory makes the dialog and the tests hold no pointer to it; the values can
// still be read after the dialog has closed. init resets it before each test.
DialogRecord record;

// Closes itself with the set result as soon as it is shown; offers the
// filter of page type "chosen" for loading.
class FiltersDialog : public QDialog, public fixtures::Tracked<common::ITypedDialogBase<common::IManageFiltersDialog>>
{
public:
    explicit FiltersDialog(const qorb::any& args)
        : arguments(qorb::any_cast<AbstractFilterBoxBase::ManageFiltersArguments>(args)),
          toLoad(shortcutTo(QStringLiteral("chosen")))
    {
        ++record.made;
        record.arguments = arguments;
    }

    // The mode is the fourth element of the arguments, the same one that filterDialog unpacks
    // last.
    bool isSave() override { return std::get<3>(arguments) == ManageFilterDialogMode::Save; }
    const common::PageShortcut& getFilterToLoad() override { return toLoad; }
    int getFilterIdToLoad() override { return 0; }
    void setIgnoreShortcut(bool) override {}
    void initialize() override
    {
        auto* meta = signalObject();
        // The queued call emits the signal from the event loop, after initialize has returned.
        // With the signal object as context, the call is dropped if that object is destroyed
        // first.
        QMetaObject::invokeMethod(
            meta, [meta] { emit meta->initializationFinished(); }, Qt::QueuedConnection);
    }
    QDialog* dialog() override { return this; }
    void setWindowFocus() override {}

    // Static because a test must choose the answer before its click makes the dialog.
    static inline int answer = QDialog::Accepted;
    // Runs while the dialog is shown, before it closes.
    static inline std::function<void()> whileShown;

protected:
    void showEvent(QShowEvent* event) override
    {
        QDialog::showEvent(event);
        // Title and modality are read at show time, when the opener has already set them. Closing
        // is put off to the event loop, so the dialog is not finished from inside its own show
        // event and whileShown runs while it is still open.
        record.title = windowTitle();
        record.modal = isModal();
        QTimer::singleShot(0, this, [this] {
            if (whileShown)
                whileShown();
            done(answer);
        });
    }

private:
    AbstractFilterBoxBase::ManageFiltersArguments arguments;
    common::PageShortcut toLoad;
};

// Filter buttons above a filter frame; records the filters it is shown.
class EventsView : public QWidget, public client::FilterBoxBase<EventsView>
{
public:
    EventsView()
        : FilterBoxBase(
            nullptr, db::SavedFilterFilterType::Visitors, [] { return shortcutTo(QStringLiteral("current")); },
            QStringLiteral("Visitors"))
    {
        auto* layout = new QVBoxLayout(this);
        layout->addWidget(management = new QFrame(this));
        auto* buttons = new QHBoxLayout(management);
        // The loop goes over the addresses of the four members, so each new button is stored in
        // its member as it is added to the row.
        for (QPushButton** button : {&load, &save, &reset, &hide})
            buttons->addWidget(*button = new QPushButton(management));
        layout->addWidget(filters = new QFrame(this));
        // The frame has no content, so the minimum height gives it something to fold away.
        filters->setMinimumHeight(30);
        // Comes last because the getters for the buttons and frames return null until the widgets
        // above have been made.
        initFilterBox();
    }

    EventsView* getContext() override { return this; }
    QPushButton* getLoadFilterButton() override { return load; }
    QPushButton* getSaveFilterButton() override { return save; }
    QPushButton* getResetFiltersButton() override { return reset; }
    QPushButton* getHideFiltersButton() override { return hide; }
    QFrame* getFilterManagementWrapper() override { return management; }
    QFrame* getFilterWrapper() override { return filters; }
    void resetFilters(const db::SavedFilterFilter& filter) override
    {
        // A filter without a page type is noted as "<empty>", which tells a reset apart from a
        // loaded filter such as "chosen".
        shown << filter.getPageType().value_or(QStringLiteral("<empty>"));
    }
    void onFilterLoaded() override { ++loaded; }

    bool doAfterSaveOrDiscard(std::function<void()> action)
    {
        // A refusal drops the action and returns false; otherwise the action runs before this
        // returns, so a click on load or save has made its dialog by the time the click ends.
        if (refuse)
            return false;
        action();
        return true;
    }

    QPushButton* load = nullptr;
    QPushButton* save = nullptr;
    QPushButton* reset = nullptr;
    QPushButton* hide = nullptr;
    QFrame* management = nullptr;
    QFrame* filters = nullptr;
    QStringList shown;
    int loaded = 0;
    bool refuse = false;
};

} // namespace

// What the source of a view with a filter box does.
template class sarvik::client::FilterBoxBase<EventsView>;

class FilterBoxTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        client::InjectorHelper::resetInstance();
        client::InjectorHelper::getInstance([] {
            sauce::InjectorBuilder builder;
            builder.apply([](sauce::Binder& binder) {
                binder.bind<client::core::IMainWindow>().in<sauce::SingletonScope>().to<fixtures::FakeMainWindow()>();
            });
            return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
        });
        // A request for the filter-management dialog now makes a FiltersDialog, which receives the
        // request's arguments.
        UIFactory::dialogBindings[typeid(common::IManageFiltersDialog)] = [](const qorb::any& args) {
            return new FiltersDialog(args);
        };
        fixtures::useContainerWindowServices(false);
    }

    void cleanupTestCase()
    {
        fixtures::dropWindowServices();
        client::InjectorHelper::resetInstance();
    }

    void init()
    {
        // The dialog's settings are static and would carry over between tests. A leftover
        // whileShown would be the worst case, since it can refer to local variables of a test that
        // has ended, even one that stopped at a failed check.
        record = DialogRecord();
        FiltersDialog::answer = QDialog::Accepted;
        FiltersDialog::whileShown = nullptr;
    }

    void foldsAndResets()
    {
        EventsView view;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QCOMPARE(view.load->property("iconButton").toString(), QStringLiteral("loadButton"));
        QCOMPARE(view.save->property("iconButton").toString(), QStringLiteral("saveButton"));
        QCOMPARE(view.reset->property("iconButton").toString(), QStringLiteral("resetButton"));
        QCOMPARE(view.hide->property("collapse-button").toString(), QStringLiteral("horizontal"));
        QCOMPARE(view.hide->property("filterbutton").toString(), QStringLiteral("true"));
        QCOMPARE(view.management->property("collapse-button").toString(), QStringLiteral("horizontal"));
        QCOMPARE(view.management->property("border").toString(), QStringLiteral("filterWrapper"));

        // The view starts unfolded, so the first click folds it and the second unfolds it. The
        // text names what the next click will do: a collapsed view offers "Show filters". The
        // button and the frame around it must carry the same state.
        for (const auto& [state, text] :
             {std::pair{"collapsed", "Show filters"}, std::pair{"expanded", "Hide filters"}}) {
            QTest::mouseClick(view.hide, Qt::LeftButton);
            QCOMPARE(view.getCollapsed(), QString(state) == "collapsed");
            QCOMPARE(view.hide->text(), QString(text));
            QCOMPARE(view.hide->property("state").toString(), QString(state));
            QCOMPARE(view.management->property("state").toString(), QString(state));
        }
        QTRY_VERIFY(view.filters->isVisible());

        // Only the two states mean anything to the button.
        view.hide->setProperty("state", QStringLiteral("folding"));
        // The click goes by the button's state property. With a value it does not know, the view
        // stays unfolded and the text remains the one from the second round.
        QTest::mouseClick(view.hide, Qt::LeftButton);
        QVERIFY(!view.getCollapsed());
        QCOMPARE(view.hide->text(), QStringLiteral("Hide filters"));

        // A reset reaches the view as a filter with no page type.
        QTest::mouseClick(view.reset, Qt::LeftButton);
        QCOMPARE(view.shown, QStringList{QStringLiteral("<empty>")});
    }

    void filterDialog_data()
    {
        QTest::addColumn<bool>("saving");
        QTest::addColumn<int>("answer");
        QTest::addColumn<bool>("refuse");
        // This column lists the page types the view should be given. Only an accepted load yields
        // "chosen"; a save, a cancelled load or a refusal yields nothing.
        QTest::addColumn<QStringList>("shown");
        QTest::newRow("load") << false << int(QDialog::Accepted) << false << QStringList{"chosen"};
        QTest::newRow("load cancelled") << false << int(QDialog::Rejected) << false << QStringList();
        QTest::newRow("save") << true << int(QDialog::Accepted) << false << QStringList();
        QTest::newRow("view refuses") << false << int(QDialog::Accepted) << true << QStringList();
    }
    void filterDialog()
    {
        QFETCH(bool, saving);
        QFETCH(int, answer);
        QFETCH(bool, refuse);
        QFETCH(QStringList, shown);
        FiltersDialog::answer = answer;
        EventsView view;
        view.refuse = refuse;
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));

        QTest::mouseClick(saving ? view.save : view.load, Qt::LeftButton);
        if (refuse) {
            // The wait gives a dialog that opens late time to appear. A refused request must also
            // leave no entry among the opened dialogs, or later requests for that type would be
            // turned away.
            QTest::qWait(20);
            QCOMPARE(record.made, 0);
            QVERIFY(UIFactory::openedDialogs.isEmpty());
            return;
        }
        // The dialog is made during the click, so this is checked at once. It closes from the
        // event loop, so the loss of its entry is polled.
        QCOMPARE(record.made, 1);
        QTRY_VERIFY(UIFactory::openedDialogs.isEmpty());
        QCOMPARE(record.title, QStringLiteral("Manage filter"));
        QVERIFY(record.modal);
        // Reads the recorded copy, as the dialog has closed by now. The record holds arguments
        // whenever made is 1, because the dialog's constructor sets both.
        const auto& [type, shortcut, name, mode] = *record.arguments;
        QCOMPARE(int(type), int(db::SavedFilterFilterType::Visitors));
        QCOMPARE(client::uihelper::getPageFilter(shortcut.savedPage, nullptr).getPageType(),
                 std::optional<QString>(QStringLiteral("current")));
        QCOMPARE(name, QStringLiteral("Visitors"));
        QCOMPARE(int(mode), int(saving ? ManageFilterDialogMode::Save : ManageFilterDialogMode::Manage));
        QCOMPARE(view.shown, shown);
        // The loaded hook must run once for each filter shown: 1 for the accepted load, 0 for the
        // cancelled load and the save.
        QCOMPARE(view.loaded, shown.size());
    }

    // While one view's dialog is open, another view's request that its
    // owner would cancel must leave the open dialog's entry alone: a third
    // request is still refused, and the type is free once the dialog closes.
    void cancelledRequestKeepsTheOpenDialogsEntry()
    {
        EventsView open;
        EventsView cancelling;
        cancelling.refuse = true;
        for (EventsView* view : {&open, &cancelling}) {
            view->show();
            QVERIFY(QTest::qWaitForWindowExposed(view));
        }
        const std::type_index type = typeid(common::IManageFiltersDialog);
        // The values are stored in the hook and compared afterwards, because a failed check inside
        // the lambda would leave only the lambda. Starting at -1, they also fail the comparison if
        // the hook never ran.
        int entriesAfterCancel = -1;
        int madeByThirdRequest = -1;
        FiltersDialog::whileShown = [&] {
            // Each ignoreMessage call covers one message, and the test fails if that message does
            // not come. So both clicks must produce the warning, the one on the refusing view
            // included.
            QTest::ignoreMessage(QtWarningMsg, "Tried to open same type of dialog twice");
            QTest::mouseClick(cancelling.load, Qt::LeftButton);
            entriesAfterCancel = UIFactory::openedDialogs.count(type);
            QTest::ignoreMessage(QtWarningMsg, "Tried to open same type of dialog twice");
            QTest::mouseClick(open.save, Qt::LeftButton);
            // The open dialog already counts as 1, so a refused third request gives 1 - 1 = 0.
            madeByThirdRequest = record.made - 1;
        };

        QTest::mouseClick(open.load, Qt::LeftButton);
        QCOMPARE(record.made, 1);
        QTRY_VERIFY(UIFactory::openedDialogs.isEmpty());
        QCOMPARE(entriesAfterCancel, 1);
        QCOMPARE(madeByThirdRequest, 0);
        // The two turned-away requests must not disturb the open dialog: its own view still
        // receives the chosen filter, once.
        QCOMPARE(open.shown, QStringList{QStringLiteral("chosen")});

        // Without this the next dialog would run the hook again and click while it is shown. The
        // second dialog, made 2, proves that the type is free again.
        FiltersDialog::whileShown = nullptr;
        QTest::mouseClick(open.save, Qt::LeftButton);
        QCOMPARE(record.made, 2);
        QTRY_VERIFY(UIFactory::openedDialogs.isEmpty());
    }
};

QTEST_MAIN(FilterBoxTest)
#include "tst_FilterBox.moc"
