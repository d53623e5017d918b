// The operator editor as the operator meets it: a new operator created over
// the in-process backend on both databases, who then logs in and meets the
// menus of the group given; and, over a settings service whose answers the
// test sets, the form's rules, the groups offered and the operators the
// loaded data do not describe.
#include "MessageBoxAnswers.h"
#include "OperatorScreens.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "settings/EditOperatorDialog.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/ISettingsAPIService.h"
#include "sarvik/common/SpecialPrivilege.h"
#include "sarvik/common/ui/IEventListPage.h"
#include "sarvik/common/ui/IUsersAndDepartmentsPage.h"
#include "sarvik/db/AdminGroupsPrivilegesRelation.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QComboBox>
#include <QCryptographicHash>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardItemModel>
#include <QtTest>

using namespace sarvik;
using namespace operatorscreens;
using namespace ProgramHarness;
using client::ModalMessageBox;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// The fixture's password of every operator, so that the new one logs in as the others.
const QString Password = QStringLiteral("Operators-Secret-4");
// Typed into the editor, looked up in the store and used for the log-in, so that the three steps
// speak of one operator. Its six characters, a letter first, keep the form's rule of 3 to 20.
const QString NewLogin = QStringLiteral("clerk1");

QString usersKey()
{
    return common::Privilege::of<common::IUsersAndDepartmentsPage>().getKey();
}
QString eventsKey()
{
    return common::Privilege::of<common::IEventListPage>().getKey();
}
// A special privilege belongs to no page, so its key comes from the enumerator through to() and
// not from an interface type through of().
QString cardsKey()
{
    return common::Privilege::to(common::SpecialPrivilege::ViewCardNumbers).getKey();
}

// What group "Clerks" holds; the clerk holds as much, so may give it.
const QMap<QString, int>& clerksLevels()
{
    // Built on the first call, since the keys come from functions, and kept until the program
    // ends, so the reference returned stays valid.
    static const QMap<QString, int> levels{{usersKey(), int(Level::FullAccess)},
                                           {eventsKey(), int(Level::ReadAccess)},
                                           {cardsKey(), int(Level::FullAccess)}};
    return levels;
}

QMap<QString, int> clerkLevels()
{
    // A copy: the insert below must not add the page key to the static levels of the group, or the
    // clerk would no longer hold more than "Clerks".
    QMap<QString, int> levels = clerksLevels();
    levels.insert(pageKey(), int(Level::FullAccess));
    return levels;
}

// Starts the dialog's load and gives true only when the dialog still exists and has finished
// initializing within Patience.
template <typename Dialog>
bool loaded(Dialog* dialog)
{
    // A load that fails deletes the dialog, so the raw pointer must not be used once initialize()
    // has run; the QPointer turns null instead.
    const QPointer<Dialog> alive(dialog);
    dialog->initialize();
    if (alive)
        dialog->show();
    // The wait also ends as soon as the dialog is gone, which saves sitting out the whole timeout.
    // The last operand then turns that case into false.
    return QTest::qWaitFor([alive] { return !alive || alive->isInitialized(); }, Patience) && alive;
}

// Gives null when the dialog has no line edit of that object name. type() uses the result
// unchecked, so the names passed to it must exist.
QLineEdit* edit(QWidget* dialog, const char* name)
{
    return dialog->findChild<QLineEdit*>(QLatin1String(name));
}

// Replaces the text of a field as an operator at the keyboard would. "ábcd" fits Latin-1 but not
// ASCII, so the first condition holds, the second fails and the text goes in through insert(). An
// empty text sends no keys and leaves the field cleared, which is how a row empties it.
void type(QWidget* dialog, const char* name, const QString& text)
{
    QLineEdit* line = edit(dialog, name);
    line->setFocus();
    // A field of a stored operator already has a text; without this the new one would be mixed
    // into it.
    line->clear();
    // The test's key events know only ASCII.
    if (QString::fromLatin1(text.toLatin1()) == text
        && !text.contains(QRegularExpression(QStringLiteral("[^\\x00-\\x7f]"))))
        QTest::keyClicks(line, text);
    else
        line->insert(text);
    // Typed characters alone do not emit this signal, only Return or a lost focus would. Emitting
    // it here runs whatever the dialog does when a field is finished, the last field included.
    QMetaObject::invokeMethod(line, "editingFinished");
}

// The enabled texts of the group box.
QStringList offeredGroups(QComboBox* groups)
{
    QStringList texts;
    // The cast gives null for a model of another kind; each entry then counts as offered, as there
    // is no item to ask.
    auto* items = qobject_cast<QStandardItemModel*>(groups->model());
    for (int i = 0; i < groups->count(); ++i) {
        if (!items || items->item(i)->isEnabled())
            texts << groups->itemText(i);
    }
    return texts;
}

// The texts of the main menu buttons an operator could click now. The buttons are told from the
// window's others by the dynamic property "main-menu", so one that lacks it is passed over.
QStringList enabledMainMenus(QWidget* window)
{
    QStringList texts;
    for (QPushButton* button : window->findChildren<QPushButton*>()) {
        if (button->property("main-menu").toString() == QLatin1String("item") && button->isEnabled()
            && button->isVisible())
            texts << button->text();
    }
    // Sorted, so that a failure message lists them the same way whatever the order of the child
    // widgets.
    texts.sort();
    return texts;
}

} // namespace

// Qt Test runs the slots in the order declared, with init() and cleanup() around each data row.
// The screens and the program last for the whole run, while the dialog, the service double and the
// main window last for one row. What the first test stores therefore stays in the store for the
// later ones.
class tst_EditOperatorDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void aNewOperatorLogsInToTheMenusOfItsGroup();
    void rules_data();
    void rules();
    void theGroupBoxOffersOnlyGivableGroups_data();
    void theGroupBoxOffersOnlyGivableGroups();
    void anOperatorNotDescribedIsNotEdited_data();
    void anOperatorNotDescribedIsNotEdited();
    void aRecordASaveWouldRefuseIsToldSoOnOk();

private:
    // Joins the message boxes shown so far, one "title: text" to a line, so that a save that never
    // came is reported with what the dialog said instead.
    QString told() const
    {
        QStringList texts;
        for (const auto& request : questions.asked)
            texts << request.title + QStringLiteral(": ") + request.text;
        return texts.join(QLatin1Char('\n'));
    }
    int storeGroup(const QString& name, const QMap<QString, int>& levels);
    // Gives null when the main window cannot be opened or the dialog does not finish loading, so
    // callers check the result first.
    client::EditOperatorDialog* openOnDoubles(int operatorId);

    // Declared before the program, which is built on it: members are constructed in this order and
    // destroyed in reverse.
    fixtures::ScreenFixture screens{clerkLevels()};
    fixtures::ProgramScreens program{screens};
    // Shared with the dialog: the test fills its answers before the load and reads its count of
    // saves afterwards.
    std::shared_ptr<SettingsServiceDouble> service;
    // A dialog whose load fails deletes itself.
    QPointer<client::EditOperatorDialog> dialog;
    fixtures::AllMessageBoxAnswers questions;
};

void tst_EditOperatorDialog::initTestCase()
{
    program.start();
}

void tst_EditOperatorDialog::cleanupTestCase()
{
    program.stop();
}

void tst_EditOperatorDialog::init()
{
    questions.asked.clear();
}

void tst_EditOperatorDialog::cleanup()
{
    // The dialog goes before the service and the main window it was opened over. If it has deleted
    // itself, the pointer is null and the delete does nothing.
    delete dialog.data();
    service.reset();
    program.closeMainWindow();
}

int tst_EditOperatorDialog::storeGroup(const QString& name, const QMap<QString, int>& levels)
{
    // The qualification is needed: inside the class the plain name finds this member, which hides
    // the function of the same name.
    return operatorscreens::storeGroup(screens.store(), name, levels);
}

void tst_EditOperatorDialog::aNewOperatorLogsInToTheMenusOfItsGroup()
{
    // Stored before the dialog is made, as the dialog reads its list of groups while it loads.
    storeGroup(QStringLiteral("Clerks"), clerksLevels());
    QVERIFY(program.openMainWindow(fixtures::Clerk));
    // Operator id 0 asks for a new operator. The service here is the real facade, so the save goes
    // through the backend to the store.
    dialog =
        new client::EditOperatorDialog(screens.bundle(), screens.tasks(), facade<common::ISettingsAPIService>(), 0);
    QVERIFY(loaded(dialog.data()));
    auto* groups = dialog->findChild<QComboBox*>(QStringLiteral("groups"));
    QVERIFY(groups);
    // findText() gives -1 for a missing group; the check then fails with the groups that were
    // offered.
    const int clerks = groups->findText(QStringLiteral("Clerks"));
    QVERIFY2(clerks >= 0, qPrintable(offeredGroups(groups).join(", ")));
    groups->setCurrentIndex(clerks);
    // The blanks around and between the words are deliberate: the stored name is compared with
    // "Clerk One" further down.
    type(dialog.data(), "realName", QStringLiteral("  Clerk   One "));
    type(dialog.data(), "userName", NewLogin);
    type(dialog.data(), "password", Password);
    type(dialog.data(), "password2", Password);
    type(dialog.data(), "emailAddress", QStringLiteral("clerk1@example.com"));
    QPushButton* ok = boxButton(dialog.data(), QDialogButtonBox::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
    takeScreenPicture(dialog.data(), QStringLiteral("operator-editor"));
    ok->click();

    std::shared_ptr<db::Administrator> created;
    // The save runs on after the click, so each try reads the administrators from the store again
    // until one has the new login.
    QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                 for (const auto& admin : screens.stored<db::Administrator>()) {
                                     if (admin->getUsername() == NewLogin)
                                         created = admin;
                                 }
                                 return created != nullptr;
                             }()),
                             Patience);
    QCOMPARE(created->getFullName(), QStringLiteral("Clerk One"));
    QVERIFY(created->getIsActive());
    // Neither the password nor its wire digest is what the store keeps.
    const QString digest =
        QString::fromLatin1(QCryptographicHash::hash(Password.toUtf8(), QCryptographicHash::Md5).toHex());
    QVERIFY(!created->getPasswordHash().isEmpty());
    // The MD5 digest in hex is worked out above for this comparison alone; a store that kept it as
    // received would fail here.
    QVERIFY(created->getPasswordHash() != digest);
    QVERIFY(!created->getPasswordHash().contains(Password));
    // The session's dialog goes with it.
    delete dialog.data();
    program.closeMainWindow();

    // Logs in with the new name against the stored record, which shows that the password typed
    // into the editor is the one the backend accepts.
    const auto login = fixtures::ScreenFixture::logIn(NewLogin);
    QCOMPARE(login.groupName_, QStringLiteral("Clerks"));
    QVERIFY(program.openMainWindow(NewLogin));
    QWidget* window = program.mainWindow()->widget();
    // The menus are enabled some time after the window opens. Waiting for one the group grants
    // makes the list taken next a settled one, so that the menus missing from it are really
    // refused.
    QTRY_VERIFY_WITH_TIMEOUT(enabledMainMenus(window).contains(QStringLiteral("Users")), Patience);
    const QStringList menus = enabledMainMenus(window);
    QVERIFY2(menus.contains(QStringLiteral("Monitor")), qPrintable(menus.join(", ")));
    for (const QString& refused :
         {QStringLiteral("Settings"), QStringLiteral("Access control"), QStringLiteral("Upload")})
        QVERIFY2(!menus.contains(refused), qPrintable(menus.join(", ")));
    // The group has only read access to the event list, and that must be enough to open it.
    QVERIFY(program.openMenu(QStringLiteral("Monitor"), QStringLiteral("Event list")));
}

client::EditOperatorDialog* tst_EditOperatorDialog::openOnDoubles(int operatorId)
{
    // The dialog needs the clerk's session even over the double; a main window that is already
    // open is used as it is.
    if (!program.mainWindow() && !program.openMainWindow(fixtures::Clerk))
        return nullptr;
    service = std::make_shared<SettingsServiceDouble>(screens.tasks());
    OfferedOperators& offered = service->offered;
    auto clerks = offered.group(10, QStringLiteral("Clerks"));
    offered.privilege(100, 10, usersKey(), Level::FullAccess);
    auto auditors = offered.group(11, QStringLiteral("Auditors"));
    offered.privilege(101, 11, pageKey(), Level::FullAccess);
    // This is what puts "Auditors" out of the clerk's reach: he has full access to the page key as
    // they do, but only read access to the events.
    offered.privilege(102, 11, eventsKey(), Level::FullAccess);
    offered.group(12, QStringLiteral("[Administrators]"), true);
    offered.admin(2, fixtures::Clerk, clerks, QStringLiteral("clerk@example.com"), QStringLiteral("C-2"));
    // The e-mail address, external ID and login of this operator are what the duplicate rows of
    // rules_data() run into; row 3 edits the operator itself.
    offered.admin(3, QStringLiteral("temp"), clerks, QStringLiteral("temp@example.com"), QStringLiteral("T-3"));
    offered.admin(4, QStringLiteral("auditor"), auditors);
    // A null group makes the operator that the dialog cannot describe.
    offered.admin(5, QStringLiteral("loner"), nullptr);
    // As the first log-in leaves its operator: a login name and a password.
    auto bare = offered.admin(6, QStringLiteral("kate"), clerks);
    bare->setFullName(QString());
    // Drops the mark of a change that the setter left, so that the record looks loaded and not
    // edited.
    bare->clearDirty();
    dialog = new client::EditOperatorDialog(screens.bundle(), screens.tasks(), service, operatorId);
    return loaded(dialog.data()) ? dialog.data() : nullptr;
}

void tst_EditOperatorDialog::rules_data()
{
    QTest::addColumn<int>("operatorId");
    QTest::addColumn<QStringList>("typed"); // field name, text, ...
    QTest::addColumn<QString>("message"); // empty: saved
    const QString name = QStringLiteral(
        "Username must be between 3 and 20 characters long and can only contain alphanumeric characters of the "
        "english alphabet and can not start with a number.");
    const QString match = QStringLiteral("The password and its confirmation must be the same.");
    // Field names and texts in turn, a form that passes each rule. The rows for a new operator
    // start from it and spoil one thing, so that the message expected can only come from that.
    const QStringList valid{"realName", "New One",   "userName", "newone",       "password",
                            "secret",   "password2", "secret",   "emailAddress", "new@example.com"};
    // Replaces the text that follows a field's name: for {"userName", "ab"} the name is found at 2
    // and entry 3 becomes "ab". The field must be in the valid list: for another, indexOf() gives
    // -1 and entry 0 would be overwritten. That is why the external ID and phone number rows
    // append their pair.
    const auto with = [&valid](const QStringList& changes) {
        QStringList typed = valid;
        for (int i = 0; i + 1 < changes.size(); i += 2)
            typed[typed.indexOf(changes[i]) + 1] = changes[i + 1];
        return typed;
    };
    QTest::newRow("valid") << 0 << valid << QString();
    QTest::newRow("login too short") << 0 << with({"userName", "ab"}) << name;
    QTest::newRow("login starts with a digit") << 0 << with({"userName", "1abc"}) << name;
    QTest::newRow("login not English letters") << 0 << with({"userName", "ábcd"}) << name;
    QTest::newRow("login taken") << 0 << with({"userName", "temp"}) << "Username already exists.";
    // Both fields get the same three characters, so the confirmation agrees and only the length is
    // at fault.
    QTest::newRow("password too short") << 0 << with({"password", "abc", "password2", "abc"})
                                        << "Password must be 5-50 characters long.";
    QTest::newRow("no confirmation") << 0 << with({"password2", ""}) << match;
    QTest::newRow("confirmation differs") << 0 << with({"password2", "secret2"}) << match;
    QTest::newRow("full name too short") << 0 << with({"realName", "A"})
                                         << "Full name must be a name between 2 and 50 characters.";
    QTest::newRow("e-mail of another") << 0 << with({"emailAddress", "temp@example.com"})
                                       << "Duplicated e-mail address";
    QTest::newRow("no e-mail") << 0 << with({"emailAddress", ""})
                               << "E-mail address must be in the format 'name@example.com'.";
    QTest::newRow("external id of another")
        << 0 << (valid + QStringList{"externalId", "T-3"}) << "Duplicated external ID";
    QTest::newRow("phone number") << 0 << (valid + QStringList{"phoneNumber", "call me"})
                                  << "Phone number must be in format '+00 00 000 0000' (separator could be space, - "
                                     "or /).";
    // The operator's own values are no duplicates; the password stays untouched.
    QTest::newRow("own e-mail and id") << 3 << QStringList{"emailAddress", "temp@example.com", "externalId", "T-3"}
                                       << QString();
}

void tst_EditOperatorDialog::rules()
{
    QFETCH(int, operatorId);
    QFETCH(QStringList, typed);
    QFETCH(QString, message);
    client::EditOperatorDialog* shown = openOnDoubles(operatorId);
    QVERIFY(shown);
    // OK waits for the editing locks.
    QPushButton* ok = boxButton(shown, QDialogButtonBox::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
    // Types the pairs in the order of the row; a last entry without a partner would be left out.
    for (int i = 0; i + 1 < typed.size(); i += 2)
        type(shown, qPrintable(typed[i]), typed[i + 1]);
    ok->click();
    auto* label = shown->findChild<QLabel*>(QStringLiteral("validationLabel"));
    if (message.isEmpty()) {
        // Exactly one save is expected; on a timeout the label and the message boxes tell why none
        // came.
        QTRY_VERIFY2_WITH_TIMEOUT(service->saves == 1, qPrintable(label->text() + told()), Patience);
        return;
    }
    QTRY_VERIFY_WITH_TIMEOUT(label->text().contains(message), Patience);
    // Gives a save wrongly started beside the message the time to reach the service, as a count
    // read at once could still be 0.
    QTest::qWait(50);
    QCOMPARE(int(service->saves), 0);
}

void tst_EditOperatorDialog::theGroupBoxOffersOnlyGivableGroups_data()
{
    QTest::addColumn<int>("operatorId");
    QTest::addColumn<QStringList>("offered");
    QTest::addColumn<bool>("editable");
    // "Auditors" holds more than the clerk; "[Administrators]" is not the clerk's.
    QTest::newRow("new operator") << 0 << QStringList{"Clerks"} << true;
    QTest::newRow("a clerk") << 3 << QStringList{"Clerks"} << true;
    // The operator's own group is not among the enabled entries although he belongs to it, and the
    // form is locked.
    QTest::newRow("an operator holding more") << 4 << QStringList{"Clerks"} << false;
}

void tst_EditOperatorDialog::theGroupBoxOffersOnlyGivableGroups()
{
    QFETCH(int, operatorId);
    QFETCH(QStringList, offered);
    QFETCH(bool, editable);
    client::EditOperatorDialog* shown = openOnDoubles(operatorId);
    QVERIFY(shown);
    auto* groups = shown->findChild<QComboBox*>(QStringLiteral("groups"));
    // Compares whole lists, so a group too many fails as well as one too few.
    QCOMPARE(offeredGroups(groups), offered);
    QCOMPARE(edit(shown, "realName")->isEnabled(), editable);
    QCOMPARE(groups->isEnabled(), editable);
    // OK stays in view even when the fields are locked, unlike for an operator who cannot be
    // described at all.
    QVERIFY(!boxButton(shown, QDialogButtonBox::Ok)->isHidden());
}

void tst_EditOperatorDialog::anOperatorNotDescribedIsNotEdited_data()
{
    QTest::addColumn<int>("operatorId");
    QTest::addColumn<QString>("message");
    // No operator of the double has the id 99, while 5 exists but has a null group.
    QTest::newRow("unknown id") << 99 << "The operator no longer exists.";
    QTest::newRow("no group") << 5 << "The operator belongs to no operator group.";
}

void tst_EditOperatorDialog::anOperatorNotDescribedIsNotEdited()
{
    QFETCH(int, operatorId);
    QFETCH(QString, message);
    client::EditOperatorDialog* shown = openOnDoubles(operatorId);
    // These operators do not make the load fail: the dialog must stay open, locked, with the
    // reason in its label.
    QVERIFY(shown);
    QCOMPARE(shown->findChild<QLabel*>(QStringLiteral("validationLabel"))->text(), message);
    QVERIFY(!edit(shown, "realName")->isEnabled());
    QPushButton* ok = boxButton(shown, QDialogButtonBox::Ok);
    // A dialog without an OK button is as good as one that hides it.
    QVERIFY(!ok || ok->isHidden());
}

// The rules a save needs run on OK alone: opening a record that lacks an
// e-mail address and a full name, or finishing a field of it, says nothing;
// each OK refuses it naming the first it lacks, until it is complete.
void tst_EditOperatorDialog::aRecordASaveWouldRefuseIsToldSoOnOk()
{
    client::EditOperatorDialog* shown = openOnDoubles(6);
    QVERIFY(shown);
    QPushButton* ok = boxButton(shown, QDialogButtonBox::Ok);
    QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
    auto* label = shown->findChild<QLabel*>(QStringLiteral("validationLabel"));
    QCOMPARE(label->text(), QString());
    type(shown, "phoneNumber", QStringLiteral("+36 1 234 5678"));
    QCOMPARE(label->text(), QString());

    // The order matters: it is the order in which the dialog names what is missing, the e-mail
    // address before the full name.
    const struct
    {
        const char* field;
        QString completed;
        QString lack;
    } lacking[] = {
        {"emailAddress", QStringLiteral("kate@example.com"),
         QStringLiteral("E-mail address must be in the format 'name@example.com'.")},
        {"realName", QStringLiteral("Kate"), QStringLiteral("Full name must be a name between 2 and 50 characters.")}};
    for (const auto& field : lacking) {
        // Emptied before each OK, so that the size of 1 below counts the boxes of this click
        // alone.
        questions.asked.clear();
        ok->click();
        QTRY_COMPARE(label->text(), field.lack);
        QCOMPARE(questions.asked.size(), 1);
        QCOMPARE(questions.asked.first().title, QStringLiteral("Validation error"));
        QCOMPARE(int(service->saves), 0);
        // Filled in only after the refusal was checked, so the next OK gets past this field and
        // stops at the next one, or saves after the last.
        type(shown, field.field, field.completed);
    }
    ok->click();
    QTRY_VERIFY2_WITH_TIMEOUT(service->saves == 1, qPrintable(label->text() + told()), Patience);
}

// Makes the application object the widgets need and runs the slots. The .moc file is included
// below because the Q_OBJECT class is declared in this source file and not in a header.
QTEST_MAIN(tst_EditOperatorDialog)
#include "tst_EditOperatorDialog.moc"
