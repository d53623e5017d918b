/*
 * Exercises the UIFactory: which arguments its openers take, decided by static_assert at compile
 * time, and how the dialogs, pages, tabs and dockable windows it makes are initialised, focused,
 * counted and destroyed. A test binds a creator in one of the factory's static tables, keyed by
 * interface type, asks for that interface and watches the fake it gets. The tables outlive a test,
 * so init() empties them, and cleanup() sends the deferred deletions and expects no dialog to be
 * left. The fake main window and the other services come from an injector built once in
 * initTestCase().
 */
#include "../../support/ContainerWindowServices.h"
#include "FakeAlertsManager.h"
#include "MessageBoxAnswers.h"
#include "TestComponents.h"

#include "ui/PageContainerWidget.h"

#include "injection/InjectorHelper.h"
#include "sarvik/common/ui/IAddUserDialog.h"
#include "sauce/InjectorBuilder.h"
#include "sauce/Scopes.h"
#include "sauce/internal/NullLockFactory.h"
#include "text/ModalMessageBox.h"
#include "text/TypeNameOf.h"
#include "ui/UIFactory.h"

#include <QSignalSpy>
#include <QtTest>

#include <tuple>
#include <type_traits>
#include <utility>

using namespace fixtures;
using sarvik::client::InjectorHelper;
using sarvik::client::ModalMessageBox;
using sarvik::client::PageContainerWidget;
using sarvik::client::UIFactory;
using sarvik::client::core::IMainWindow;

namespace probe {
// Gives typeNames() a struct in a named namespace, whose printed name can be foretold.
struct TestStruct
{
};
} // namespace probe

namespace {

// A dialog whose interface brings a signal class of its own.
class AddUserDialog
    : public QDialog,
      public Tracked<
          sarvik::common::ITypedDialogBase<sarvik::common::IAddUserDialog, sarvik::common::details::IAddUserDialogMeta>>
{
public:
    void initialize() override {}
    QDialog* dialog() override { return this; }
    void setWindowFocus() override {}
    std::shared_ptr<sarvik::db::User> getEditedUser() const override { return {}; }
    bool isNextSet() const override { return false; }
};

// A dialog interface that names no arguments: no opener takes it.
class IBareDialog : public virtual sarvik::common::IDialogBase
{
};

// Whether the openers take Pack as I's arguments. A call that does not match
// I's row must not compile, so each of these is decided by the compiler.
template <typename I, typename Pack, typename = void>
struct OpensDialog : std::false_type
{
};
// Chosen when the call in decltype is well-formed; otherwise the substitution fails quietly and
// the false case above stands. Only the declaration of openDialog is looked at, so a wrong pack
// has to be refused there and not by an error inside its body.
template <typename I, typename Pack>
struct OpensDialog<I, Pack, std::void_t<decltype(UIFactory::openDialog<I>(nullptr, std::declval<Pack>(), {}))>>
    : std::true_type
{
};
template <typename I, typename Pack, typename = void>
struct OpensDialogAfterSave : std::false_type
{
};
// The owner is a plain QObject pointer, which has no save-or-discard step; that does not matter,
// since the call is examined but never made.
template <typename I, typename Pack>
struct OpensDialogAfterSave<I, Pack,
                            std::void_t<decltype(UIFactory::openDialogAfterSaveOrDiscard<I>(
                                std::declval<QObject*>(), std::declval<Pack>(), {}))>> : std::true_type
{
};
template <typename I, typename Pack, typename = void>
struct MakesTab : std::false_type
{
};
template <typename I, typename Pack>
struct MakesTab<
    I, Pack,
    std::void_t<decltype(UIFactory::createTab<I>(std::declval<sarvik::common::ITabPageBase*>(), std::declval<Pack>()))>>
    : std::true_type
{
};
template <typename I, typename Pack, typename = void>
struct MakesDock : std::false_type
{
};
// Both calls have to compile, docked and undocked, so a pack that one of them refuses counts as
// refused.
template <typename I, typename Pack>
struct MakesDock<I, Pack,
                 std::void_t<decltype(UIFactory::createDockedWidget<I>(nullptr, std::declval<Pack>())),
                             decltype(UIFactory::createUndockedWidget<I>(QString(), std::declval<Pack>()))>>
    : std::true_type
{
};
template <typename I, typename Pack, typename = void>
struct MakesPage : std::false_type
{
};
template <typename I, typename Pack>
struct MakesPage<I, Pack,
                 std::void_t<decltype(UIFactory::createPage<I>(sarvik::db::SavedPage(), std::declval<Pack>()))>>
    : std::true_type
{
};

using PageArguments = QMap<QString, QVariant>;

// A probe that is always false would satisfy every negated check, so each probe also has an
// assertion that must hold.
static_assert(OpensDialog<ITestDialog, std::tuple<int, QString>>::value);
// The types are right but their places are not: neither does a QString become an int, nor an int a
// QString.
static_assert(!OpensDialog<ITestDialog, std::tuple<QString, int>>::value, "elements swapped");
static_assert(!OpensDialog<ITestDialog, std::tuple<int>>::value, "an element missing");
// ITestDialog takes two elements, so a single value cannot stand in for its tuple.
static_assert(!OpensDialog<ITestDialog, QString>::value, "a bare element");
// Inside a qorb::any the element types are hidden from the compiler, so the row could not be
// checked at the call.
static_assert(!OpensDialog<ITestDialog, qorb::any>::value, "an erased pack");
static_assert(!OpensDialog<IBareDialog, std::tuple<>>::value, "no Arguments");
static_assert(OpensDialog<sarvik::common::IAddUserDialog, std::tuple<PageArguments>>::value);
static_assert(!OpensDialog<sarvik::common::IAddUserDialog, std::tuple<int>>::value, "another dialog's row");
static_assert(OpensDialogAfterSave<ITestDialog, std::tuple<int, QString>>::value);
static_assert(!OpensDialogAfterSave<ITestDialog, std::tuple<QString>>::value, "an element missing");
static_assert(!OpensDialogAfterSave<ITestDialog, qorb::any>::value, "an erased pack");
static_assert(MakesTab<ITestTab, std::tuple<int>>::value);
static_assert(!MakesTab<ITestTab, std::tuple<QString>>::value, "another element type");
// The table entry for dockables gets a tuple with one QString; undockedWindows() reads it back as
// the widget's name.
static_assert(MakesDock<ITestDockable, std::tuple<QString>>::value);
static_assert(!MakesDock<ITestDockable, std::tuple<QString, bool>>::value, "an element too many");
static_assert(MakesPage<ITestPage, std::tuple<PageArguments>>::value);
static_assert(!MakesPage<ITestPage, std::tuple<QString>>::value, "no page arguments");

} // namespace

namespace {

// The factory's tables are keyed by the interface that is asked for, not by the class the creator
// makes.
const std::type_index dialogType = typeid(ITestDialog);

// The last dialog the creator made.
TestDialog* lastDialog = nullptr;

// Makes a binding that counts the dialogs made and can have their initialisation fail. It keeps
// the caller's pointer, so the counter has to live as long as the binding is used.
UIFactory::DialogCreator dialogCreator(int* created, bool failInitialize = false)
{
    return [created, failInitialize](const qorb::any&) -> sarvik::common::IDialogBase* {
        ++*created;
        lastDialog = new TestDialog;
        lastDialog->failInitialize = failInitialize;
        return lastDialog;
    };
}

// Lets the dialog announce itself and the queued callback run.
void settle()
{
    // Several turns, because work that is queued may itself queue more. Deferred deletions are not
    // left to this: the tests send them when they want them.
    for (int turn = 0; turn < 3; ++turn)
        QCoreApplication::processEvents();
}

} // namespace

class UIFactoryTest : public QObject
{
    Q_OBJECT

private:
    // The injector holds the main window as a singleton, so this is the very object the factory
    // uses, and its signals reach the factory.
    std::shared_ptr<FakeMainWindow> mainWindow()
    {
        return std::dynamic_pointer_cast<FakeMainWindow>(InjectorHelper::getInstance()->get<IMainWindow>());
    }

    // Opens a test dialog and returns how often the callback ran once the
    // event loop has turned.
    int openAndCount(QObject* context)
    {
        int calls = 0;
        // A null dialog makes QVERIFY leave the callback before the count, so it shows up as 0
        // calls as well.
        UIFactory::openDialog<ITestDialog>(context, {}, [&calls](ITestDialog* dialog) {
            QVERIFY(dialog);
            ++calls;
        });
        // Has to come before the return: the callback runs from the event loop and writes to the
        // local counter.
        settle();
        return calls;
    }

private slots:
    void initTestCase()
    {
        // Drops any injector made earlier, so that the one built here with the fakes is what
        // getInstance() hands out from now on.
        InjectorHelper::resetInstance();
        InjectorHelper::getInstance([] {
            sauce::InjectorBuilder builder;
            builder.apply([](sauce::Binder& binder) {
                binder.bind<IMainWindow>().in<sauce::SingletonScope>().to<FakeMainWindow()>();
                // What an undocked widget's window takes.
                binder.bind<qorb::common::AsyncTaskService>()
                    .in<sauce::SingletonScope>()
                    .to<qorb::common::AsyncTaskService()>();
                binder.bind<sarvik::client::core::IAlertsManager>()
                    .in<sauce::SingletonScope>()
                    .to<FakeAlertsManager()>();
            });
            // The null lock factory gives the injector no real locking, which is enough for one
            // thread.
            return builder.build(std::make_unique<sauce::internal::NullLockFactory>());
        });
        useContainerWindowServices();
    }

    void cleanupTestCase()
    {
        // Undoes initTestCase() in reverse: the window services first, then the injector.
        dropWindowServices();
        InjectorHelper::resetInstance();
    }

    void init()
    {
        // A binding left by an earlier test would answer the tests of unbound types, and may hold
        // pointers to that test's locals.
        UIFactory::pageBindings.clear();
        UIFactory::tabBindings.clear();
        UIFactory::dockableWidgetBindings.clear();
        UIFactory::dialogBindings.clear();
        UIFactory::openedDialogs.clear();
    }

    void cleanup()
    {
        // No event loop is running, so widgets given to deleteLater() wait until this call; only
        // then is the count of living dialogs meaningful.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(TestDialog::alive, 0);
    }

    // The second request of an open dialog type only warns; the dialog is
    // deleted after its callback, and the type opens again.
    void dialogOpensOncePerType()
    {
        // The second request comes while the first dialog is open but its callback has not run
        // yet. So created is 1 before the event loop turns, and calls, which both callbacks raise,
        // is still 1 afterwards.
        int created = 0;
        UIFactory::dialogBindings[dialogType] = dialogCreator(&created);
        QObject context;

        int calls = 0;
        bool heldWhileOpen = false;
        int focused = 0;
        UIFactory::openDialog<ITestDialog>(&context, {}, [&](ITestDialog* dialog) {
            ++calls;
            // Looked at inside the callback, since the type is given up once the dialog is gone.
            heldWhileOpen = UIFactory::openedDialogs.contains(dialogType);
            focused = dynamic_cast<TestDialog*>(dialog)->focused;
        });
        // Must precede the request. It also makes the warning compulsory: Qt Test fails the test
        // if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, "Tried to open same type of dialog twice");
        UIFactory::openDialog<ITestDialog>(&context, {}, [&calls](ITestDialog*) { ++calls; });
        QCOMPARE(created, 1);

        settle();
        QCOMPARE(calls, 1);
        QVERIFY(heldWhileOpen);
        QCOMPARE(focused, 1);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCOMPARE(TestDialog::alive, 0);
        QVERIFY(UIFactory::openedDialogs.isEmpty());

        // With the first dialog deleted the type is free: a new request makes a second dialog and
        // calls back.
        QCOMPARE(openAndCount(&context), 1);
        QCOMPARE(created, 2);
    }

    // Whatever fails while a dialog is made, the type stays free.
    void failedOpeningLeavesTypeFree_data()
    {
        QTest::addColumn<int>("failure");
        QTest::newRow("unbound") << 0;
        QTest::newRow("creator throws") << 1;
        QTest::newRow("initialisation throws") << 2;
        QTest::newRow("no window services") << 3;
    }
    void failedOpeningLeavesTypeFree()
    {
        QFETCH(int, failure);
        int created = 0;
        if (failure == 1)
            UIFactory::dialogBindings[dialogType] = [](const qorb::any&) -> sarvik::common::IDialogBase* {
                throw std::runtime_error("no services");
            };
        // Here the dialog exists when the exception comes, so the factory has to dispose of it as
        // well as free the type.
        if (failure == 2)
            UIFactory::dialogBindings[dialogType] = dialogCreator(&created, true);
        // The binding is good but the window services are missing, which must fail in the same
        // way.
        if (failure == 3) {
            UIFactory::dialogBindings[dialogType] = dialogCreator(&created);
            dropWindowServices();
        }

        QObject context;
        QVERIFY_EXCEPTION_THROWN(UIFactory::openDialog<ITestDialog>(&context, {}, [](ITestDialog*) {}),
                                 std::runtime_error);
        // Gives back what the last row took away, so that the final opening can succeed in every
        // row.
        useContainerWindowServices();
        QVERIFY(UIFactory::openedDialogs.isEmpty());
        // Checked without sending deferred deletions: a dialog whose opening failed must be gone
        // by the time the exception arrives.
        QCOMPARE(TestDialog::alive, 0);

        // The cause is removed and the same type asked for again; if it were still held as open,
        // the count would be 0.
        UIFactory::dialogBindings[dialogType] = dialogCreator(&created);
        QCOMPARE(openAndCount(&context), 1);
    }

    void unboundTypesNameTheirTable()
    {
        // Returns the message of the exception, or a null string when nothing was thrown, which
        // matches none of the expected texts.
        const auto textOf = [](const std::function<void()>& call) {
            try {
                call();
            } catch (const std::runtime_error& error) {
                return QString::fromUtf8(error.what());
            }
            return QString();
        };
        TestPage tabPage;
        QCOMPARE(textOf([] { UIFactory::createPage<ITestPage>(sarvik::db::SavedPage()); }),
                 QStringLiteral("Unbound Page requested"));
        QCOMPARE(textOf([&] { UIFactory::createTab<ITestTab>(&tabPage); }), QStringLiteral("Unbound Tab requested"));
        QCOMPARE(textOf([&] { UIFactory::createDockedWidget<ITestDockable>(&tabPage.tasks); }),
                 QStringLiteral("Unbound DockableWidget requested"));
        QCOMPARE(textOf([&] { UIFactory::createUndockedWidget<ITestDockable>(QStringLiteral("Datasheet")); }),
                 QStringLiteral("Unbound DockableWidget requested"));
        // The undocked request fails after naming a window title; no container window may be left
        // behind by it.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY(!qobject_cast<PageContainerWidget*>(window));
        QCOMPARE(textOf([] { UIFactory::openDialog<ITestDialog>(nullptr, {}, [](ITestDialog*) {}); }),
                 QStringLiteral("Unbound Dialog requested"));
    }

    // A close request of the main window rejects the open dialog.
    void closingMainWindowRejectsDialog()
    {
        int created = 0;
        UIFactory::dialogBindings[dialogType] = dialogCreator(&created);
        QObject context;
        // Tells a callback that never ran from a rejection, whose value is 0.
        int result = -1;
        UIFactory::openDialog<ITestDialog>(&context, {}, [this, &result](ITestDialog* dialog) {
            dialog->dialog()->open();
            // Sent from within the callback, while the dialog still exists, and the result is read
            // there too: the dialog is deleted after its callback.
            emit mainWindow()->signalObject()->closeWindowRequested();
            result = dialog->dialog()->result();
        });
        settle();
        QCOMPARE(result, int(QDialog::Rejected));
    }

    // An owner's save-or-discard step stands between the request and the
    // dialog: the type counts as open from the request on, and is free
    // again when the owner refuses or drops the step unrun.
    void dialogAfterSaveOrDiscard_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::newRow("runs at once") << "run";
        QTest::newRow("refuses") << "refuse";
        QTest::newRow("runs later") << "defer, run";
        QTest::newRow("never runs") << "defer, drop";
        QTest::newRow("runs after the owner is gone") << "defer, gone";
    }
    void dialogAfterSaveOrDiscard()
    {
        QFETCH(QString, answer);
        struct Owner : QObject
        {
            // Plays the owner's part. It returns true when the step was run or kept for later, and
            // false for a refusal, in which case the step is destroyed unrun.
            bool doAfterSaveOrDiscard(std::function<void()> action)
            {
                if (answer == "run")
                    action();
                else if (answer.startsWith("defer"))
                    deferred = std::move(action);
                return answer != "refuse";
            }
            QString answer;
            std::function<void()> deferred;
        };
        // Held by pointer, so that the last row can destroy the owner while its step is still
        // waiting.
        auto owner = std::make_unique<Owner>();
        owner->answer = answer;
        int created = 0;
        UIFactory::dialogBindings[dialogType] = dialogCreator(&created);
        int calls = 0;
        const bool accepted =
            UIFactory::openDialogAfterSaveOrDiscard<ITestDialog>(owner.get(), {}, [&calls](ITestDialog*) { ++calls; });
        QCOMPARE(accepted, answer != "refuse");
        // For "run" the dialog has been made by now, for "defer" nothing exists yet; the type is
        // held in both cases.
        QCOMPARE(UIFactory::openedDialogs.contains(dialogType), answer != "refuse");

        // Taken out of the owner, so the step survives the owner's end. If it is not called it is
        // destroyed at the end of this block, and that is what frees the type in the "drop" row.
        if (auto action = std::move(owner->deferred)) {
            QTest::ignoreMessage(QtWarningMsg, "Tried to open same type of dialog twice");
            // While the step waits, a direct request for the same type is turned away with the
            // warning and gets no callback.
            QCOMPARE(openAndCount(owner.get()), 0);
            if (answer.endsWith("gone"))
                owner.reset();
            // In the "gone" row the step does run, but with its owner destroyed it must open
            // nothing.
            if (!answer.endsWith("drop"))
                action();
        }
        settle();
        // "run" and "defer, run" end in an opened dialog; "refuse", "defer, drop" and "defer,
        // gone" do not.
        const int opened = answer.endsWith("run") ? 1 : 0;
        QCOMPARE(created, opened);
        QCOMPARE(calls, opened);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(UIFactory::openedDialogs.isEmpty());
        // A context of its own, since the owner may be gone; the opening shows that the type is
        // free after every row.
        QObject context;
        QCOMPARE(openAndCount(&context), 1);
    }

    // Undocked windows count per type until their widget goes, and close
    // with the main window's log-out, close request or destruction.
    void undockedWindows_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::newRow("log-out") << "logout";
        QTest::newRow("close request") << "close";
        QTest::newRow("main window destroyed") << "destroyed";
    }
    void undockedWindows()
    {
        QFETCH(QString, ending);
        // The creator is handed the task manager that is to own the widget's tasks, and the
        // arguments as an erased tuple, which must be cast back to exactly
        // ITestDockable::Arguments.
        UIFactory::dockableWidgetBindings[typeid(ITestDockable)] = [](UIFactory::WidgetTaskManager* owner,
                                                                      const qorb::any& args) {
            auto* widget = new TestDockable(owner);
            widget->setObjectName(std::get<0>(qorb::any_cast<ITestDockable::Arguments>(args)));
            return widget;
        };
        QCOMPARE(UIFactory::getExternalWindowCount<ITestDockable>(), 0);
        // The second string is the argument: a single QString converts to the tuple of one
        // element.
        QPointer<PageContainerWidget> first =
            UIFactory::createUndockedWidget<ITestDockable>(QStringLiteral("Datasheet"), QStringLiteral("first"));
        QPointer<PageContainerWidget> second =
            UIFactory::createUndockedWidget<ITestDockable>(QStringLiteral("Datasheet"), QStringLiteral("second"));
        QCOMPARE(UIFactory::getExternalWindowCount<ITestDockable>(), 2);
        // The count is kept per interface, so windows of dockables do not show up under another
        // type.
        QCOMPARE(UIFactory::getExternalWindowCount<ITestPage>(), 0);

        // Hidden until the caller shows it; the window owns the widget's tasks.
        auto* widget = dynamic_cast<TestDockable*>(first->page());
        QVERIFY(widget);
        QVERIFY(!first->isVisible());
        QCOMPARE(first->windowTitle(), QStringLiteral("Datasheet"));
        QCOMPARE(widget->objectName(), QStringLiteral("first"));
        // The container window passed itself as the task manager. The cast turns the window
        // pointer into that base, so the two compare as the same type.
        QCOMPARE(widget->owner, static_cast<TestDockable::TaskManager*>(first.data()));
        QCOMPARE(widget->initialized, 1);

        // Closing one window by hand deletes it, though not at once, and leaves the other one
        // counted.
        QVERIFY(first->close());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!first);
        QCOMPARE(UIFactory::getExternalWindowCount<ITestDockable>(), 1);

        // Each ending has to close the remaining window by itself. The last one gives the fake
        // main window a new widget, which destroys the old one.
        if (ending == "logout")
            emit mainWindow()->signalObject()->logoutRequested();
        else if (ending == "close")
            emit mainWindow()->signalObject()->closeWindowRequested();
        else
            mainWindow()->window = std::make_unique<QWidget>();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!second);
        QCOMPARE(UIFactory::getExternalWindowCount<ITestDockable>(), 0);
    }

    void externalWindowsCloseWhenAllAgree()
    {
        // With no window open there is nobody to object.
        QVERIFY(UIFactory::canExternalWindowsClose());
        UIFactory::dockableWidgetBindings[typeid(ITestDockable)] =
            [](UIFactory::WidgetTaskManager* owner, const qorb::any&) { return new TestDockable(owner); };
        // The test owns both windows and destroys them itself.
        std::unique_ptr<PageContainerWidget> agreeing(UIFactory::createUndockedWidget<ITestDockable>(QString()));
        std::unique_ptr<PageContainerWidget> refusing(UIFactory::createUndockedWidget<ITestDockable>(QString()));
        QVERIFY(UIFactory::canExternalWindowsClose());
        // One widget that refuses is enough to turn the answer for all, and it also keeps its own
        // window from closing.
        dynamic_cast<TestDockable*>(refusing->page())->closable = false;
        QVERIFY(!UIFactory::canExternalWindowsClose());
        QVERIFY(!refusing->close());
        // A destroyed window no longer has a say, so the one that agrees decides again.
        refusing.reset();
        QVERIFY(UIFactory::canExternalWindowsClose());
    }

    void pageIsInitialisedOwnedAndFocused()
    {
        QPointer<TestPage> made;
        UIFactory::pageBindings[typeid(ITestPage)] = [&made](const qorb::any& args) {
            made = new TestPage;
            // The arguments are a tuple holding one map; the name taken from it shows that they
            // reached the creator.
            made->setObjectName(std::get<0>(qorb::any_cast<ITestPage::Arguments>(args)).value("name").toString());
            return made.data();
        };
        sarvik::db::SavedPage saved;
        saved.setName(QStringLiteral("saved"));

        // The outer braces make the tuple, the next ones the map, the inner ones its single entry.
        auto page = UIFactory::createPage<ITestPage>(saved, {{{QStringLiteral("name"), QStringLiteral("argument")}}});
        QVERIFY(page);
        QCOMPARE(made->objectName(), QStringLiteral("argument"));
        QCOMPARE(made->initializedWith, std::optional<QString>(QStringLiteral("saved")));
        // The spy is attached after createPage() has returned, so it catches the signal only
        // because the focus is asked for later, from the event loop.
        QSignalSpy focus(page->signalObject(), &sarvik::common::details::IPageBaseMeta::setWindowFocus);
        QVERIFY(focus.wait(1000));

        page.reset();
        // Dropping the handle schedules the deletion: the page is still there until the deferred
        // deletions are sent.
        QVERIFY(made);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!made);
    }

    // The page left while a question of its own is open (a second road to
    // another page, answered inside the first question's loop) goes once the
    // question has returned: the code that asked goes on in the page.
    void pageWithAnOpenQuestionGoesOnceItIsAnswered()
    {
        QPointer<TestPage> made;
        UIFactory::pageBindings[typeid(ITestPage)] = [&made](const qorb::any&) {
            made = new TestPage;
            return made.data();
        };
        auto page = UIFactory::createPage<ITestPage>(sarvik::db::SavedPage());
        // The question is asked by a widget inside the page, so the page has to be recognised as
        // its surroundings.
        auto* field = new QWidget(made);
        bool keptWhileAsked = false;
        // Runs in place of the user while the question is open. The page is dropped here and the
        // deferred deletions are even sent, yet the page must survive, merely hidden, because
        // ask() has still to return into it.
        const fixtures::MessageBoxAnswers answers([&](const ModalMessageBox::Request&) {
            page.reset();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            keptWhileAsked = made && made->isHidden();
            return QMessageBox::Discard;
        });
        ModalMessageBox::ask(field, QMessageBox::Question, QStringLiteral("Unsaved changes"), QString(),
                             QMessageBox::Discard | QMessageBox::Cancel);

        QVERIFY(keptWhileAsked);
        // The question has returned, and the page stays until the next round of deferred deletions
        // rather than vanishing under the caller.
        QVERIFY(made);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!made);
    }

    // Qt destroyed the page with its window; dropping the handle later
    // must not touch it again.
    void pageDestroyedByQtIsLeftAlone()
    {
        QWidget window;
        UIFactory::pageBindings[typeid(ITestPage)] = [&window](const qorb::any&) {
            auto* page = new TestPage;
            // Given a parent, the page belongs to Qt as well as to the handle that createPage()
            // returns.
            page->setParent(&window);
            return page;
        };
        auto page = UIFactory::createPage<ITestPage>(sarvik::db::SavedPage());
        // Stands for Qt deleting the page with its window; the handle dropped next has to notice
        // that its page is gone instead of deleting it twice.
        delete page->widget();
        page.reset();
        QVERIFY(window.findChildren<TestPage*>().isEmpty());
    }

    void pageOfAnotherInterfaceIsEmpty()
    {
        // The page is bound under an interface it does not implement, so the cast to that
        // interface fails and the caller gets an empty handle, not an exception.
        UIFactory::pageBindings[typeid(IOtherPage)] = [](const qorb::any&) { return new TestPage; };
        QVERIFY(!UIFactory::createPage<IOtherPage>(sarvik::db::SavedPage()));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A tab is initialised at once only when its tab page already is.
    void tabInitialisedWithItsPage_data()
    {
        QTest::addColumn<bool>("pageInitialized");
        QTest::newRow("page loading") << false;
        QTest::newRow("page ready") << true;
    }
    void tabInitialisedWithItsPage()
    {
        QFETCH(bool, pageInitialized);
        UIFactory::tabBindings[typeid(ITestTab)] = [](sarvik::common::ITabPageBase* page, const qorb::any&) {
            auto* tab = new TestTab;
            // The tab becomes a child of the page and is deleted with it.
            tab->setParent(dynamic_cast<QWidget*>(page));
            return tab;
        };
        TestPage page;
        page.initialized = pageInitialized;

        ITestTab* tab = UIFactory::createTab<ITestTab>(&page);
        QVERIFY(tab);
        // The tab is added to its page in both rows; while the page is still loading, createTab()
        // goes no further and leaves the tab uninitialised.
        QCOMPARE(page.added, QList<sarvik::common::ITabBase*>{tab});
        QCOMPARE(tab->isInitialized(), pageInitialized);
        // The page's set-up of the tab goes along with the initialisation: one call when the page
        // is ready, none while it loads.
        QCOMPARE(page.setUp.size(), pageInitialized ? 1 : 0);
    }

    void dockedWidgetIsFocusedLater()
    {
        TestPage owner;
        UIFactory::dockableWidgetBindings[typeid(ITestDockable)] = [](UIFactory::WidgetTaskManager*, const qorb::any&) {
            return new TestDockable;
        };
        std::unique_ptr<ITestDockable> widget(UIFactory::createDockedWidget<ITestDockable>(&owner.tasks));
        QVERIFY(widget);
        // As with pages, the spy comes after the creation and can see the signal only if it is
        // sent later.
        QSignalSpy focus(widget->signalObject(), &sarvik::common::details::IDockableWidgetBaseMeta::setWindowFocus);
        QVERIFY(focus.wait(1000));
        QCOMPARE(widget->interfaceType(), std::type_index(typeid(ITestDockable)));
    }

    // A typed interface answers its own type and signal class, also
    // through the plain interfaces.
    void typedInterfaces()
    {
        AddUserDialog dialog;
        // Asked through the plain base, so the answers must come from the typed interface's
        // overrides and not from the static type.
        sarvik::common::IDialogBase& plain = dialog;
        QCOMPARE(plain.interfaceType(), std::type_index(typeid(sarvik::common::IAddUserDialog)));
        QVERIFY(qobject_cast<sarvik::common::details::IAddUserDialogMeta*>(plain.signalObject()));
        // The change tracker's signals and the dialog's own come from one object, so a listener
        // may connect through either interface.
        QCOMPARE(static_cast<sarvik::common::IUIComponentBase&>(dialog).changeTrackerSignalObject(),
                 static_cast<QObject*>(plain.signalObject()));
    }

    void typeNames_data()
    {
        // The names are worked out while the rows are made, because the type is a template
        // argument and cannot be a table value.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("namespaced class")
            << QString::fromStdString(sarvik::client::typeNameOf<ITestPage>()) << "fixtures::ITestPage";
        QTest::newRow("struct") << QString::fromStdString(sarvik::client::typeNameOf<probe::TestStruct>())
                                << "probe::TestStruct";
        // Template arguments are expected without a space after the comma.
        QTest::newRow("template") << QString::fromStdString(sarvik::client::typeNameOf<std::pair<int, long>>())
                                  << "std::pair<int,long>";
    }
    void typeNames()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(name, expected);
    }
};

QTEST_MAIN(UIFactoryTest)
#include "tst_UIFactory.moc"
