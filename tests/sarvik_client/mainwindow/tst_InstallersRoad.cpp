// The installer's road through the real main window, by clicks and typing:
// on an empty site discovery, a department, a user with a card, an access
// group, one privilege at one named door reader "Always" and an upload; the
// card and an unknown one presented through porvane_sim's socket and read in
// Monitoring and the Event list; the privilege taken away, uploaded, and the
// card refused. Then the same reads on the demonstration installation, whose
// people are there from its first start. Every step checks the store first.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenClicks.h"
#include "ScreenPicture.h"

#include "accesscontrol/AccessGroupsPage.h"
#include "accesscontrol/AccessPrivilegeTab.h"
#include "accesscontrol/AccessPrivilegesPage.h"
#include "accesscontrol/AddAccessGroupDialog.h"
#include "accesscontrol/ChangeAccessPrivileges.h"
#include "monitor/EventListPageVexa.h"
#include "monitor/MonitoringPageVexa.h"
#include "monitor/MonitoringWidgetVexa.h"
#include "settings/ControllersPage.h"
#include "settings/DiscoveryDialog.h"
#include "upload/UploadPage.h"
#include "users/AddUserDialogVexa.h"
#include "users/UsersAndDepartmentsPage.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "selectors/EntitySelector.h"
#include "session/IMainWindow.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/simulator/DeviceSimulator.h"
#include "sarvik/backend/simulator/SimControlServer.h"
#include "sarvik/common/dto/CardDisplayFormat.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AccessGroup.h"
#include "sarvik/db/AccessPrivilege.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/EventCode.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/User.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDialogButtonBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLocalSocket>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QScrollArea>
#include <QTableView>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeView>
#include <QtTest>

#include <memory>

using namespace sarvik;
using client::ModalMessageBox;
using H = db::HandleType;

namespace {

// Milliseconds, as an upper bound for one wait and not a delay: the waits below end as soon as
// their condition holds. A failing step can therefore take 30 seconds before it is reported.
constexpr int Patience = 30000;
// The installer: the site's first operator, with every privilege.
const QString& Installer = fixtures::Warden;
// Comes before DoorReader, which is built from it at start-up: constants of one file are
// initialised in the order they are written. The reader's name becomes "VX-00B2 - Door 1-[In]".
const QString Serial = QStringLiteral("VX-00B2");
const QString DoorReader = Serial + QStringLiteral(" - Door 1-[In]");
const QString DepartmentName = QStringLiteral("Installers");
const QString FirstName = QStringLiteral("Rhea");
const QString LastName = QStringLiteral("Roadway");
const QString UserName = FirstName + QLatin1Char(' ') + LastName;
const QString GroupName = QStringLiteral("Front staff");
// Typed as the card format "8h10d" reads it: the number itself. Below
// 2^24, so that the lists' default format shows its digits too.
constexpr quint64 CardNumber = 12345678;
// Must not be part of the registered card's digits, nor they of it, because shows() looks for a
// number anywhere within the card's cell. 12345678 does not contain 7654321.
constexpr quint64 UnknownCard = 7654321;
const QString Granted = QStringLiteral("Access granted");
const QString Unknown = QStringLiteral("Unknown card");
// The user's cell of a read that names nobody.
const QString NoOne = QStringLiteral("-");

// The demonstration's first user and the reader her group passes.
const QString DemoSerial = QStringLiteral("DM-1001");
const QString DemoReader = QStringLiteral("Main entrance-[In]");
const QString DemoUser = QStringLiteral("Anna Berg");
constexpr quint64 DemoCard = 200001;
constexpr quint64 DemoUnknownCard = 4242;

// Asks the injector on each call and keeps nothing, so this helper holds no reference from one
// site to the next.
backend::BackendRuntime& runtime()
{
    return *client::InjectorHelper::getInstance()->get<backend::BackendRuntime>();
}

// Null when the dialog has no such button box or the box lacks the button. Callers that wait for
// the button to be enabled test for null first.
QPushButton* dialogButton(QWidget& dialog, QDialogButtonBox::StandardButton which)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    return box ? box->button(which) : nullptr;
}

// Waits for the tool to be both visible and enabled, since a page may enable its tools only after
// loading. On failure it warns which tool was missing and returns false, so the caller's QVERIFY
// fails at the step concerned.
bool clickTool(QWidget* owner, const QString& wrapper, int id)
{
    client::SmartToolBar* bar = fixtures::toolBarIn(owner, wrapper);
    QToolButton* button = bar ? bar->getToolButton(id) : nullptr;
    if (!button || !QTest::qWaitFor([button] { return button->isVisible() && button->isEnabled(); }, Patience)) {
        qWarning() << "No enabled tool" << id << "in" << wrapper;
        return false;
    }
    QTest::mouseClick(button, Qt::LeftButton);
    return true;
}

// Deletes and types by key events instead of calling setText(), because only editing by the user
// makes QLineEdit emit textEdited. Whatever the field held before is replaced, not extended.
void retype(QLineEdit* field, const QString& text)
{
    field->setFocus();
    field->selectAll();
    QTest::keyClick(field, Qt::Key_Delete);
    QTest::keyClicks(field, text);
}

// Opens the combo box's list with a click and picks the row there with the
// keyboard.
void choose(QComboBox* combo, int row)
{
    // findText() and findData() give -1 for an entry that is not there; this stops before a row is
    // chosen and names the combo box. The check returns from choose() only, so the caller goes on
    // to its own next check.
    QVERIFY2(row >= 0, qPrintable(combo->objectName()));
    QTest::mouseClick(combo, Qt::LeftButton);
    QAbstractItemView* popup = combo->view();
    QTRY_VERIFY(popup->isVisible());
    // The list shows the combo box's model column, so the index is taken from that column. Setting
    // it only highlights the row; Return makes the choice.
    popup->setCurrentIndex(popup->model()->index(row, combo->modelColumn()));
    QTest::keyClick(popup, Qt::Key_Return);
    QTRY_VERIFY(!popup->isVisible());
    QCOMPARE(combo->currentIndex(), row);
}

// The road uploads from the Upload page: the save leaves what it changed
// waiting. The dialogs remember the choice.
void uploadLater(QWidget& dialog)
{
    auto* box = dialog.findChild<QCheckBox*>(QStringLiteral("cbxUploadImmediately"));
    QVERIFY(box);
    QVERIFY(box->isVisible());
    // A check box reacts only on its indicator and text, and a click on the middle of a wide one
    // can miss both. The point is 8 pixels from the left at half height, for example (8, 10) in a
    // box 20 pixels high. A box already cleared is left alone, since a click would tick it.
    if (box->isChecked())
        QTest::mouseClick(box, Qt::LeftButton, {}, QPoint(8, box->height() / 2));
    QVERIFY(!box->isChecked());
}

// Types into the selector's search field and clicks the offered row that
// starts with the text.
void pickOffered(client::core::EntitySelector* selector, const QString& typed, const QString& offered)
{
    auto* field = selector->findChild<QLineEdit*>(QStringLiteral("entitySelector"));
    QVERIFY(field);
    // The keys add to what the field holds, so it has to be empty before typing, also after an
    // earlier choice.
    QTRY_VERIFY(field->text().isEmpty());
    QTest::mouseClick(field, Qt::LeftButton);
    field->setFocus();
    QTest::keyClicks(field, typed);
    // The completer's popup is not a child of the selector, so it is reached through the field.
    // The offers need not be there at once after the last key, hence the long wait.
    QAbstractItemView* popup = field->completer()->popup();
    QTRY_VERIFY_WITH_TIMEOUT(popup->isVisible(), Patience);
    const QModelIndex row = fixtures::findRow(popup->model(), offered);
    QVERIFY2(row.isValid(), qPrintable(offered));
    fixtures::clickRow(popup, row);
}

// The rows of the view as it shows them: header text -> cell text.
QList<QMap<QString, QString>> shownRows(const QTableView* view)
{
    // Goes through the model's columns, hidden ones included. Cells are kept by header, so of two
    // columns with the same header only the later one would remain. An empty model gives an empty
    // list.
    QList<QMap<QString, QString>> rows;
    const QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        QMap<QString, QString> cells;
        for (int column = 0; column < model->columnCount(); ++column)
            cells.insert(model->headerData(column, Qt::Horizontal).toString(),
                         model->index(row, column).data().toString().trimmed());
        rows << cells;
    }
    return rows;
}

// A read as the lists show it; the card's digits are in its cell.
struct Read
{
    QString description;
    QString user;
    quint64 card = 0;
    QString location;
};

// Used for failure messages: one line for each row, its cells in header order, such as
// "Location=VX-00B2 - Door 1-[In], User=-".
QString describe(const QList<QMap<QString, QString>>& rows)
{
    QStringList lines;
    for (const auto& row : rows) {
        QStringList cells;
        for (auto it = row.cbegin(); it != row.cend(); ++it)
            cells << it.key() + '=' + it.value();
        lines << cells.join(QStringLiteral(", "));
    }
    return lines.join(QLatin1Char('\n'));
}

// The card is searched for within its cell, because the display format may put other characters
// around the digits; the other three cells must match exactly. The two pages head the card column
// differently, so its name is passed in. A missing column reads as empty text and matches no read.
bool shows(const QList<QMap<QString, QString>>& rows, const Read& read, const QString& cardColumn)
{
    return std::any_of(rows.cbegin(), rows.cend(), [&](const QMap<QString, QString>& row) {
        return row.value(QStringLiteral("Description")) == read.description
            && row.value(QStringLiteral("User")) == read.user
            && row.value(cardColumn).contains(QString::number(read.card))
            && row.value(QStringLiteral("Location")) == read.location;
    });
}

} // namespace

// Each test starts a site of its own and then walks through the helpers, which drive one page each
// and afterwards check the store. The steps build on one another: the group needs the user, the
// user needs the department, and the privilege needs the group and the reader that discovery
// stored. A failed check leaves only the helper it stands in, so the tests ask currentTestFailed()
// between steps and stop there.
class tst_InstallersRoad : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void anEmptySiteOpensTheDoorForItsNewCard();
    void theDemonstrationGrantsItsUsersCards();

private:
    // The program on a new site; with a scenario, the devices and people it describes.
    bool startSite(const QString& scenario = QString());
    template <typename Page>
    Page* open(const QString& menu, const QString& item);

    void discover();
    void addDepartment();
    void addUserWithCard();
    void addGroup();
    void grantAtTheReader();
    void revoke();
    void upload(const QString& serial, bool waiting);
    // Presents the card at the reader as porvane_sim does: its reply tells
    // the outcome, and the read is stored with the user (0: none).
    void present(const QString& reader, quint64 card, const QString& outcome, db::EventCode code, int user);
    // Monitoring and then the Event list, opened from the menu, show the reads.
    void readInMonitoring(const QList<Read>& reads);
    void readInEventList(const QList<Read>& reads, const QString& picture = {});

    // The reply's lines ("ok" last, or "error") to a request on the site's socket.
    QStringList ask(const QString& request);
    // Zero stands for a reader that the simulator does not list.
    int readerId(const QString& name);
    template <typename E>
    std::shared_ptr<E> storedNamed(const std::function<bool(const E&)>& matches);
    // The ids related to this one owner; an empty list when there are none.
    QList<int> related(H handle, int owner) { return screens->storedRelated(handle, {owner}).value(owner); }
    // "<code>:<user id>:<reader id>:<card>" of the stored card reads.
    QStringList storedReads();
    QString asked() const;

    // Declared before the program, which is constructed from it, so that by the reverse order of
    // destruction the program goes first. cleanup() keeps the same order.
    std::unique_ptr<fixtures::ScreenFixture> screens;
    std::unique_ptr<fixtures::ProgramScreens> program;
    QTemporaryDir scenarioDir;
    // Yes where it is offered.
    fixtures::MessageBoxAnswers questions{[](const ModalMessageBox::Request& request) {
        return request.buttons.testFlag(QMessageBox::Yes) ? QMessageBox::Yes : QMessageBox::Ok;
    }};
    // These answers are collected apart from the questions; discover() expects a note here and no
    // question at all.
    fixtures::AsyncMessageBoxAnswers notes;
};

void tst_InstallersRoad::initTestCase()
{
    QVERIFY(scenarioDir.isValid());
}

void tst_InstallersRoad::cleanup()
{
    // The order matters: the program is stopped while its fixture still exists, then destroyed,
    // and the fixture it was built on goes last. After a start that failed early there may be no
    // program to stop.
    if (program)
        program->stop();
    program.reset();
    screens.reset();
    // The environment belongs to the process, so a scenario left set would still be there for the
    // next test.
    qunsetenv("VEXA_SIM_SCENARIO");
    // Several steps require that no question has been asked, and a leftover from this test would
    // make them fail in the next one.
    questions.asked.clear();
    notes.asked.clear();
}

// A store that cannot be had here (no PostgreSQL server) has skipped the test
// already; any other start that fails fails it.
#define START_SITE(...)                                                                                                \
    do {                                                                                                               \
        if (!startSite(__VA_ARGS__)) {                                                                                 \
            if (!screens->isStarted() && !QTest::currentTestFailed())                                                  \
                return;                                                                                                \
            QFAIL("The site did not start");                                                                           \
        }                                                                                                              \
    } while (false)

bool tst_InstallersRoad::startSite(const QString& scenario)
{
    if (scenario.isEmpty()) {
        qunsetenv("VEXA_SIM_SCENARIO");
    } else {
        const QString copy = scenarioDir.filePath(QStringLiteral("scenario.json"));
        // QFile::copy() refuses to overwrite, so a copy from an earlier start has to go first.
        // When there is none, the failed removal does no harm.
        QFile::remove(copy);
        if (!QFile::copy(scenario, copy))
            return false;
        // Set before the fixture and the program are created, so that whatever they start finds
        // it. encodeName() gives the path in the form the file system uses.
        qputenv("VEXA_SIM_SCENARIO", QFile::encodeName(copy));
    }
    screens = std::make_unique<fixtures::ScreenFixture>();
    // A new site: the store makes its database, as on a first start.
    screens->databaseStart = StoreTestDatabase::Start::Empty;
    program = std::make_unique<fixtures::ProgramScreens>(*screens);
    program->start();
    // The window is not tried on a store that did not start. START_SITE then tells the two cases
    // apart: not started and nothing failed is a skip, anything else is a failure.
    if (!screens->isStarted() || !program->openMainWindow(Installer))
        return false;
    QWidget* frame = program->mainWindow()->widget();
    // Later steps click on real widgets, so the window has to be shown, and the fixed size keeps
    // the layout independent of its default one.
    frame->resize(1600, 900);
    frame->show();
    // The backend offers the simulated devices once it talks to them.
    return QTest::qWaitForWindowExposed(frame)
        && QTest::qWaitFor([] { return !runtime().simControl()->path().isEmpty(); }, Patience);
}

// Opens a page from the menu and returns it once it is current and initialised, or null if any of
// the waits runs out. The pointer shares no ownership: it holds only as long as the window keeps
// the page, so the steps fetch it anew with each visit.
template <typename Page>
Page* tst_InstallersRoad::open(const QString& menu, const QString& item)
{
    // The page left first ends what it still does (a reload after a save).
    if (auto previous = program->mainWindow()->currentPage()) {
        if (!QTest::qWaitFor([&previous] { return !previous->getHasPendingManagedTask(); }, Patience))
            return nullptr;
    }
    if (!program->openMenu(menu, item))
        return nullptr;
    // Asks the window each time, because the current page changes during the wait. Until a page of
    // the wanted type is there the cast gives null, which the condition below tests before it asks
    // for isInitialized().
    const auto current = [this] { return dynamic_cast<Page*>(program->mainWindow()->currentPage().get()); };
    if (!QTest::qWaitFor([&] { return current() && current()->isInitialized(); }, Patience))
        return nullptr;
    // A form built on a page already shown shows its children one queued call later.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::MetaCall);
    return current();
}

// Joins questions and notes for a failure message, as "title: text; title: text", so that an
// unexpected box is named in the test's output.
QString tst_InstallersRoad::asked() const
{
    QStringList texts;
    for (const auto& request : questions.asked + notes.asked)
        texts << request.title + QStringLiteral(": ") + request.text;
    return texts.join(QStringLiteral("; "));
}

// Gives the first match or null. It calls stored() anew each time, so it can be polled inside the
// QTRY macros until a save has arrived. The name is wider than its use: the predicate may look at
// any property, such as a serial or an id.
template <typename E>
std::shared_ptr<E> tst_InstallersRoad::storedNamed(const std::function<bool(const E&)>& matches)
{
    for (const auto& entity : screens->stored<E>()) {
        if (matches(*entity))
            return entity;
    }
    return nullptr;
}

QStringList tst_InstallersRoad::ask(const QString& request)
{
    QLocalSocket socket;
    QByteArray text;
    // Read as it comes: the answer is on this thread's event loop.
    connect(&socket, &QLocalSocket::readyRead, this, [&] { text += socket.readAll(); });
    socket.connectToServer(runtime().simControl()->path());
    // The newline ends the request. The answer is gathered by the lambda above during the wait
    // below, which runs the event loop.
    socket.write(request.toUtf8() + '\n');
    // The closing word must stand on a line of its own, so a line that merely ends in "ok" does
    // not end the answer. A bare "ok" has no line break before it and is therefore compared apart.
    const auto ended = [&text] { return text.endsWith("\nok\n") || text.endsWith("\nerror\n") || text == "ok\n"; };
    // A closed or refused connection ends the wait as well, since no more text can come. The lines
    // gathered so far are still returned, and the caller's comparison then fails on them.
    if (!QTest::qWaitFor([&] { return ended() || socket.state() == QLocalSocket::UnconnectedState; }, Patience))
        qWarning() << "No answer to" << request << "but" << text;
    QStringList lines;
    // The text ends in a line break, so the split gives an empty last part, which is left out. A
    // leading "> " is cut off, so callers compare plain lines.
    for (const QByteArray& line : text.split('\n')) {
        if (!line.isEmpty())
            lines << QString::fromUtf8(line.startsWith("> ") ? line.mid(2) : line);
    }
    return lines;
}

int tst_InstallersRoad::readerId(const QString& name)
{
    // The name must be escaped: unescaped, the "[In]" of a reader's name would be a set of two
    // letters and never match itself. A line such as: reader 3 "Main entrance-[In]" followed by a
    // blank gives 3.
    const QRegularExpression line(QStringLiteral("^reader (\\d+) \"%1\" ").arg(QRegularExpression::escape(name)));
    for (const QString& each : ask(QStringLiteral("list"))) {
        const auto match = line.match(each);
        if (match.hasMatch())
            return match.captured(1).toInt();
    }
    return 0;
}

void tst_InstallersRoad::present(const QString& reader, quint64 card, const QString& outcome, db::EventCode code,
                                 int user)
{
    const int id = readerId(reader);
    QVERIFY2(id, qPrintable(reader + QStringLiteral(" is not in porvane_sim's list")));
    // Written in the same form as storedReads() uses, so the two can be compared as text. An
    // unknown card 7654321 at reader 3 becomes the event code followed by ":0:3:7654321".
    const QString read = QStringLiteral("%1:%2:%3:%4").arg(int(code)).arg(user).arg(id).arg(card);
    // Counted beforehand, because an equal read may already be stored. The check at the end asks
    // for exactly one more, so neither an old read nor a doubled one passes.
    const int before = storedReads().count(read);
    // The whole reply is compared, so an additional line fails as well. The outcome in words and
    // the event code must both be right.
    QCOMPARE(ask(QStringLiteral("present %1 %2").arg(id).arg(card)),
             (QStringList{
                 QStringLiteral("Card %1 at reader %2: %3 (event %4).").arg(card).arg(id).arg(outcome).arg(int(code)),
                 QStringLiteral("ok")}));
    // The reply may come before the event is in the store, so the count is polled.
    QTRY_COMPARE_WITH_TIMEOUT(storedReads().count(read), before + 1, Patience);
}

QStringList tst_InstallersRoad::storedReads()
{
    QStringList reads;
    for (const auto& event : screens->stored<db::Event>()) {
        // Only card reads count; events that carry no card number are passed over.
        if (!event->getCardNumber())
            continue;
        // A missing user or reader is written as 0. That is why present() takes user 0 for a card
        // that belongs to nobody.
        reads << QStringLiteral("%1:%2:%3:%4")
                     .arg(int(event->getCode()))
                     .arg(event->getUserId().value_or(0))
                     .arg(event->getReaderId().value_or(0))
                     .arg(*event->getCardNumber());
    }
    // Sorted, so the result does not depend on the order in which the store returns events.
    reads.sort();
    return reads;
}

// Settings > Controllers: discovery, the found controller ticked and registered.
void tst_InstallersRoad::discover()
{
    auto* page = open<client::ControllersPage>(QStringLiteral("Settings"), QStringLiteral("Controllers"));
    QVERIFY(page);
    // Set as the last act of the dialog's handler. A failed check in there returns from the
    // handler alone, so this flag is how the step learns that it ran to its end.
    bool ticked = false;
    // Prepared before the search button is clicked, because the handler has to be waiting when the
    // dialog opens.
    inNextDialog<client::DiscoveryDialog>([&](client::DiscoveryDialog& dialog) {
        auto* view = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        QVERIFY(view);
        // Looks for the serial in column 2 and gives -1 while it is not there. Devices may be
        // listed some time after the dialog opens, so the row is searched for anew on each try and
        // again for the click.
        const auto row = [view] {
            for (int r = 0; r < view->model()->rowCount(); ++r)
                if (view->model()->index(r, 2).data().toString() == Serial)
                    return r;
            return -1;
        };
        QTRY_VERIFY_WITH_TIMEOUT(row() >= 0, Patience);
        // The tick box is not drawn by the view but sits in a widget placed on the cell in column
        // 0.
        auto* box = view->indexWidget(view->model()->index(row(), 0))->findChild<QCheckBox*>();
        QVERIFY(box);
        QTest::mouseClick(box, Qt::LeftButton);
        QVERIFY(box->isChecked());
        QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Ok), Qt::LeftButton);
        ticked = true;
    });
    QToolButton* search = page->getToolButton(client::uihelper::Operation29);
    QVERIFY(search);
    QTRY_VERIFY_WITH_TIMEOUT(search->isEnabled(), Patience);
    QTest::mouseClick(search, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ticked, Patience);
    // The next steps open pages in the main window, so the dialog must have gone before this one
    // ends.
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);

    // Stored with its four doors' readers named after it, and initialised.
    QTRY_VERIFY_WITH_TIMEOUT(storedNamed<db::ACU>([](const db::ACU& acu) { return acu.getSerial() == Serial; }),
                             Patience);
    QTRY_VERIFY_WITH_TIMEOUT(
        storedNamed<db::Reader>([](const db::Reader& r) { return r.getDerivedName() == DoorReader; }), Patience);
    QTRY_VERIFY2_WITH_TIMEOUT(!notes.asked.isEmpty(), "the initialisation was not told", Patience);
    QCOMPARE(notes.asked.last().title, QStringLiteral("Initialization"));
    // Cleared so that a later list of messages does not include this note.
    notes.asked.clear();
    // The page tells when the initialisation has ended: the controller answers.
    auto* table = page->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(table);
    // Keeps the last status seen, so that a timeout reports what the controller stood at and not
    // only that it was not "Reliable".
    QString state;
    const auto answers = [&] {
        for (const auto& row : shownRows(table)) {
            if (row.value(QStringLiteral("Serial")) == Serial)
                state = row.value(QStringLiteral("Comm. status"));
        }
        return state == QLatin1String("Reliable");
    };
    QTRY_VERIFY2_WITH_TIMEOUT(answers(), qPrintable(state + " / " + describe(shownRows(table))), Patience);
    QVERIFY2(questions.asked.isEmpty(), qPrintable(asked()));
}

// Users > Users and departments: a department named in the tree and saved.
void tst_InstallersRoad::addDepartment()
{
    auto* page =
        open<client::UsersAndDepartmentsPage>(QStringLiteral("Users"), QStringLiteral("Users and departments"));
    QVERIFY(page);
    auto* bar = page->findChild<QWidget*>(QStringLiteral("editorComponent"));
    QVERIFY(bar);
    auto* edit = bar->findChild<QPushButton*>(QStringLiteral("editButton"));
    auto* save = bar->findChild<QPushButton*>(QStringLiteral("saveButton"));
    QVERIFY(edit && save);
    // The edit button is visible only outside editing, and save takes its place. Waiting for one
    // or the other follows the page from viewing to editing and, at the end, back again.
    QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), Patience);
    QTest::mouseClick(edit, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(save->isVisible(), Patience);
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("departments"));
    QVERIFY(tree);
    QVERIFY(clickTool(page, QStringLiteral("departmentToolBarWrapper"), client::uihelper::Add2));
    QLineEdit* name = nullptr;
    // Naming happens in place: the tree puts a line edit on its viewport, and not necessarily at
    // once. The condition stores the pointer as it tests it, so the lines below use the editor
    // that was found.
    QTRY_VERIFY_WITH_TIMEOUT((name = tree->viewport()->findChild<QLineEdit*>()) && name->isVisible(), Patience);
    // Typing replaces a selected text, so a name already proposed in the editor does not remain in
    // front of the new one.
    name->selectAll();
    QTest::keyClicks(name, DepartmentName);
    QTest::keyClick(name, Qt::Key_Return);
    // Once the editor has gone the name has been handed to the model. Saving while it was still
    // open could miss the typed name.
    QTRY_VERIFY_WITH_TIMEOUT(!tree->viewport()->findChild<QLineEdit*>(), Patience);
    QTest::mouseClick(save, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(
        storedNamed<db::Department>([](const db::Department& d) { return d.getName() == DepartmentName; }), Patience);
    QTRY_VERIFY_WITH_TIMEOUT(edit->isVisible(), Patience);
    QVERIFY2(questions.asked.isEmpty(), qPrintable(asked()));
}

// The users page's "New user": names, the department and a typed card.
void tst_InstallersRoad::addUserWithCard()
{
    auto* page =
        open<client::UsersAndDepartmentsPage>(QStringLiteral("Users"), QStringLiteral("Users and departments"));
    QVERIFY(page);
    bool saved = false;
    inNextDialog<client::AddUserDialogVexa>(
        [&](client::AddUserDialogVexa& dialog) {
            retype(dialog.findChild<QLineEdit*>(QStringLiteral("firstName")), FirstName);
            retype(dialog.findChild<QLineEdit*>(QStringLiteral("lastName")), LastName);
            auto* department = dialog.findChild<QComboBox*>(QStringLiteral("department"));
            QVERIFY(department);
            // Relies on the department from the step before; without it the row is -1 and choose()
            // fails.
            choose(department, department->findText(DepartmentName));
            auto* scroll = dialog.findChild<QScrollArea*>(QStringLiteral("scrollArea"));
            auto* manual = dialog.findChild<QRadioButton*>(QStringLiteral("radioButtonManual"));
            auto* formats = dialog.findChild<QComboBox*>(QStringLiteral("inputFormatComboBox"));
            auto* input = dialog.findChild<QLineEdit*>(QStringLiteral("manualCardInput"));
            QVERIFY(scroll && manual && formats && input);
            // The form is longer than its view. Each control is scrolled into sight before it is
            // clicked, since one outside the visible part could not be clicked by a user either.
            scroll->ensureWidgetVisible(manual);
            QTest::mouseClick(manual, Qt::LeftButton);
            QTRY_VERIFY(manual->isChecked());
            // The card field shows only with manual entry chosen, so the keys have to wait for it.
            QTRY_VERIFY(input->isVisible());
            scroll->ensureWidgetVisible(formats);
            // Chosen by the format's value and not by its text. In this format the digits typed
            // are the card's number itself, which the check on the stored card at the end relies
            // on.
            choose(formats, formats->findData(int(common::CardDisplayFormat::F8h10d)));
            scroll->ensureWidgetVisible(input);
            QTest::mouseClick(input, Qt::LeftButton);
            QTest::keyClicks(input, QString::number(CardNumber));
            scroll->ensureWidgetVisible(dialog.findChild<QCheckBox*>(QStringLiteral("cbxUploadImmediately")));
            uploadLater(dialog);
            // Save asks to add the typed number first.
            QPushButton* ok = dialogButton(dialog, QDialogButtonBox::Save);
            QVERIFY(ok);
            QTest::mouseClick(ok, Qt::LeftButton);
            // The form may refuse the input, in which case it stays open; the text of its
            // validation label is then given as the reason for the failure.
            QTRY_VERIFY2_WITH_TIMEOUT(dialog.result() == QDialog::Accepted,
                                      qPrintable(dialog.findChild<QLabel*>(QStringLiteral("validationLabel"))->text()),
                                      Patience);
            saved = true;
        },
        [](client::AddUserDialogVexa& dialog) {
            // The dialog is left alone until it is initialised and its format list is filled.
            // Before that findData() would find no row and the choice of the format would fail.
            QPushButton* save = dialogButton(dialog, QDialogButtonBox::Save);
            auto* formats = dialog.findChild<QComboBox*>(QStringLiteral("inputFormatComboBox"));
            return dialog.isInitialized() && save && save->isEnabled() && formats && formats->count() > 0;
        });
    QVERIFY(clickTool(page, QStringLiteral("tableToolbarWrapper"), client::uihelper::Add));
    QTRY_VERIFY_WITH_TIMEOUT(saved, Patience);
    // value(0) gives an empty request when nothing was asked, so a missing question fails the
    // comparison instead of reading past the end of the list.
    QCOMPARE(questions.asked.value(0).text, QStringLiteral("Do you want to add the entered card number?"));
    questions.asked.clear();

    std::shared_ptr<db::User> user;
    QTRY_VERIFY_WITH_TIMEOUT(
        (user = storedNamed<db::User>([](const db::User& u) { return u.getDisplayName() == UserName; })), Patience);
    const auto department =
        storedNamed<db::Department>([](const db::Department& d) { return d.getName() == DepartmentName; });
    // The comparison with a list of one proves that the user is in this department and in no
    // other.
    QCOMPARE(related(H::DepartmentUserRelation_DepartmentHandle, user->getId()), QList<int>{department->getId()});
    QList<int> cards;
    // The card is polled separately from the user, so the step does not depend on both being
    // visible in the store at the same moment.
    QTRY_VERIFY_WITH_TIMEOUT((cards = related(H::CardUserRelation_CardsHandle, user->getId())).size() == 1, Patience);
    const auto card = storedNamed<db::Card>([&](const db::Card& c) { return c.getId() == cards.first(); });
    QVERIFY(card);
    QCOMPARE(card->getNumber(), QString::number(CardNumber));
}

// Access control > Access groups: the group with the new user in it.
void tst_InstallersRoad::addGroup()
{
    auto* page = open<client::AccessGroupsPage>(QStringLiteral("Access control"), QStringLiteral("Access groups"));
    QVERIFY(page);
    bool saved = false;
    inNextDialog<client::AddAccessGroupDialog>([&](client::AddAccessGroupDialog& dialog) {
        QPushButton* save = dialogButton(dialog, QDialogButtonBox::Save);
        // A disabled save button means the dialog is not ready yet, so typing waits for it. The
        // pointer is tested first because the button may be missing.
        QTRY_VERIFY_WITH_TIMEOUT(save && save->isEnabled(), Patience);
        auto* name = dialog.findChild<QLineEdit*>(QStringLiteral("accessGroupName"));
        QVERIFY(name);
        retype(name, GroupName);
        auto* selector = dialog.findChild<client::core::EntitySelector*>();
        QVERIFY(selector);
        // Types "Rhea" and takes the offered "Rhea Roadway", as one would pick a user by first
        // name.
        pickOffered(selector, FirstName, UserName);
        uploadLater(dialog);
        QTest::mouseClick(save, Qt::LeftButton);
        // Tells only that the button was clicked. Whether the group was saved is seen from the
        // store below.
        saved = true;
    });
    QVERIFY(clickTool(page, QStringLiteral("listMenuWrapper"), client::uihelper::Add));
    QTRY_VERIFY_WITH_TIMEOUT(saved, Patience);
    std::shared_ptr<db::AccessGroup> group;
    QTRY_VERIFY_WITH_TIMEOUT(
        (group = storedNamed<db::AccessGroup>([](const db::AccessGroup& g) { return g.getName() == GroupName; })),
        Patience);
    const auto user = storedNamed<db::User>([](const db::User& u) { return u.getDisplayName() == UserName; });
    // The relation is waited for on its own: finding the group does not yet prove that its member
    // is stored with it.
    QTRY_COMPARE_WITH_TIMEOUT(related(H::AccessGroupUserRelation_AccessGroupHandle, user->getId()),
                              QList<int>{group->getId()}, Patience);
    QVERIFY2(questions.asked.isEmpty(), qPrintable(asked()));
}

// Access control > Access privileges, "Add Privileges": the group, one named
// reader, "When?" as it starts.
void tst_InstallersRoad::grantAtTheReader()
{
    auto* page =
        open<client::AccessPrivilegesPage>(QStringLiteral("Access control"), QStringLiteral("Access privileges"));
    QVERIFY(page);
    // Filled inside the dialog but compared after it has ended, so a wrong value does not leave
    // the dialog open.
    QString when;
    QStringList locations;
    bool ran = false;
    inNextDialog<client::ChangeAccessPrivileges>(
        [&](client::ChangeAccessPrivileges& dialog) {
            const auto selectors = dialog.findChildren<client::core::EntitySelector*>();
            QCOMPARE(selectors.size(), 2);
            // The two selectors are told apart by their order alone: the first takes the group,
            // the second the place. "Front" is typed to find "Front staff".
            pickOffered(selectors[0], GroupName.left(5), GroupName);
            // Typed in small letters, while the offer reads "VX-00B2 - Door 1-[In] (Readers)". The
            // ending names the kind of place, so the row picked is the reader itself.
            pickOffered(selectors[1], QStringLiteral("door 1"), DoorReader + QStringLiteral(" (Readers)"));
            when = dialog.findChild<QComboBox*>(QStringLiteral("selectedTimeProfile"))->currentText();
            QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("addSelection")), Qt::LeftButton);
            uploadLater(dialog);
            auto* table = dialog.findChild<QTableView*>(QStringLiteral("privileges"));
            for (const auto& row : shownRows(table))
                locations << row.value(QStringLiteral("Location"));
            takeScreenPicture(&dialog, QStringLiteral("road-privilege-dialog"));
            QPushButton* ok = dialog.findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            QTRY_VERIFY_WITH_TIMEOUT(ok->isEnabled(), Patience);
            // The dialog may be deleted once it is accepted, and this pointer then turns null. The
            // wait ends when the dialog is deleted or hidden, or when a message box has been asked
            // instead; the last case fails after the dialog.
            const QPointer<QDialog> alive(&dialog);
            QTest::mouseClick(ok, Qt::LeftButton);
            QTRY_VERIFY2_WITH_TIMEOUT(!alive || !alive->isVisible() || !questions.asked.isEmpty(),
                                      "the save did not end", Patience);
            ran = true;
        },
        [](client::ChangeAccessPrivileges& dialog) { return dialog.findChild<QPushButton*>("addSelection"); });
    QToolButton* add = page->getToolButton(client::uihelper::Add2);
    QVERIFY(add);
    QTRY_VERIFY_WITH_TIMEOUT(add->isEnabled(), Patience);
    QTest::mouseClick(add, Qt::LeftButton);
    QTRY_VERIFY_WITH_TIMEOUT(ran, Patience);
    QCOMPARE(when, QStringLiteral("Always"));
    QCOMPARE(locations, QStringList{DoorReader});
    QVERIFY2(questions.asked.isEmpty(), qPrintable(asked()));

    // One privilege: the group's, at exactly that reader, "Always".
    QList<std::shared_ptr<db::AccessPrivilege>> privileges;
    // The site started empty, so the privilege granted here must be the only one.
    QTRY_VERIFY_WITH_TIMEOUT((privileges = screens->stored<db::AccessPrivilege>()).size() == 1, Patience);
    const int id = privileges.first()->getId();
    const auto group = storedNamed<db::AccessGroup>([](const db::AccessGroup& g) { return g.getName() == GroupName; });
    const auto reader = storedNamed<db::Reader>([](const db::Reader& r) { return r.getDerivedName() == DoorReader; });
    QCOMPARE(related(H::AccessGroupPrivilegesRelation_AccessGroupHandle, id), QList<int>{group->getId()});
    QCOMPARE(related(H::ReaderPrivilegesRelation_ReaderHandle, id), QList<int>{reader->getId()});
    // No zone may be attached, or the privilege would reach further than the one reader.
    QCOMPARE(related(H::ZonePrivilegesRelation_ZoneHandle, id), QList<int>{});
    const QList<int> profiles = related(H::PrivilegesTimeProfileRelation_TimeProfileHandle, id);
    QCOMPARE(profiles.size(), 1);
    const auto profile =
        storedNamed<db::TimeProfile>([&](const db::TimeProfile& p) { return p.getId() == profiles[0]; });
    QVERIFY(profile);
    QCOMPARE(profile->getName(), QStringLiteral("Always"));
}

// The privileges of the group on the page's first tab: its row revoked.
void tst_InstallersRoad::revoke()
{
    auto* page =
        open<client::AccessPrivilegesPage>(QStringLiteral("Access control"), QStringLiteral("Access privileges"));
    QVERIFY(page);
    // value(0) gives null for a page without tabs, and the cast keeps it null, so the check below
    // covers both that and a tab of another type.
    auto* subjects = dynamic_cast<client::AccessPrivilegeTab*>(page->getTabs().value(0));
    QVERIFY(subjects);
    auto* tree = subjects->findChild<QTreeView*>(QStringLiteral("entries"));
    QVERIFY(tree);
    QModelIndex group;
    QTRY_VERIFY_WITH_TIMEOUT((group = fixtures::findRow(tree->model(), GroupName)).isValid(), Patience);
    fixtures::clickRow(tree, group);
    auto* table = subjects->findChild<QTableView*>(QStringLiteral("details"));
    QVERIFY(table);
    // The details follow the group selected in the tree, so the row is clicked only once they show
    // the one privilege granted before.
    QTRY_COMPARE_WITH_TIMEOUT(table->model()->rowCount(), 1, Patience);
    fixtures::clickRow(table, table->model()->index(0, 0));
    QToolButton* revokeButton = nullptr;
    // The tab may have more than one tool bar. The first that has the button wins, and the later
    // ones are no longer asked.
    for (auto* bar : subjects->findChildren<client::SmartToolBar*>())
        revokeButton = revokeButton ? revokeButton : bar->getToolButton(client::uihelper::Revoke);
    QVERIFY(revokeButton);
    QTRY_VERIFY_WITH_TIMEOUT(revokeButton->isEnabled(), Patience);
    QTest::mouseClick(revokeButton, Qt::LeftButton);
    // The question that follows the click is answered with Yes by the fixture, so the privilege
    // goes without another click here. The wording of the question is checked afterwards.
    QTRY_COMPARE_WITH_TIMEOUT(screens->stored<db::AccessPrivilege>().size(), 0, Patience);
    QCOMPARE(questions.asked.value(0).text,
             QStringLiteral("The selected access privileges will be revoked. Continue?"));
    questions.asked.clear();
}

// Upload > Upload, the controller clicked in the list. With changes
// waiting they are listed under it and uploaded, the progress dialog closed
// once it reads "Upload finished"; without, the page ends with the
// controller's line alone (a revocation uploads by itself).
void tst_InstallersRoad::upload(const QString& serial, bool waiting)
{
    const auto acu = storedNamed<db::ACU>([&](const db::ACU& a) { return a.getSerial() == serial; });
    QVERIFY(acu);
    auto* page = open<client::UploadPage>(QStringLiteral("Upload"), QStringLiteral("Upload"));
    QVERIFY(page);
    auto* list = page->findChild<QAbstractItemView*>(QStringLiteral("leftListView"));
    auto* tree = page->findChild<QTreeView*>(QStringLiteral("rightTreeView"));
    QVERIFY(list && tree);
    // A controller named by its serial is named once.
    const QString heading = acu->getName() == serial ? serial : acu->getName() + QStringLiteral(" - ") + serial;
    // The list may still be loading, so the row is waited for before the click. It goes by the
    // controller's name, while the tree's heading can also carry the serial.
    const auto select = [&] {
        QModelIndex row;
        QTRY_VERIFY_WITH_TIMEOUT((row = fixtures::rowReading(list->model(), acu->getName())).isValid(), Patience);
        fixtures::clickRow(list, row);
    };
    // Flattens the tree to text, with entries below the top level indented by two blanks. For a
    // controller without changes this gives "VX-00B2" and "  Nothing to upload".
    const auto lines = [tree] {
        QStringList shown;
        for (int row = 0; row < tree->model()->rowCount(); ++row) {
            const QModelIndex top = tree->model()->index(row, 0);
            shown << top.data().toString();
            for (int inner = 0; inner < tree->model()->rowCount(top); ++inner)
                shown << QStringLiteral("  ") + tree->model()->index(inner, 0, top).data().toString();
        }
        return shown;
    };
    const QStringList nothingWaiting{heading, QStringLiteral("  Nothing to upload")};
    select();
    if (!waiting) {
        // The page reloads once an upload has ended; the row is clicked again then.
        QTRY_VERIFY2_WITH_TIMEOUT(
            [&] {
                // The macro evaluates this on each try, so the lambda runs again and again. It
                // clicks only when nothing is selected, which leaves a standing selection
                // undisturbed.
                if (list->selectionModel()->selectedRows().isEmpty())
                    select();
                return lines() == nothingWaiting;
            }(),
            qPrintable(lines().join(QStringLiteral("; "))), Patience);
        return;
    }
    // More than one line under the right heading means that this controller's changes have been
    // listed and not only its name.
    QTRY_VERIFY2_WITH_TIMEOUT(lines().size() > 1 && lines().first() == heading,
                              qPrintable(lines().join(QStringLiteral("; "))), Patience);
    auto* footer = page->findChild<QFrame*>(QStringLiteral("leftFooterMenu"));
    auto* bar = footer ? footer->findChild<client::SmartToolBar*>() : nullptr;
    QToolButton* button = bar ? bar->getToolButton(client::uihelper::Upload) : nullptr;
    QVERIFY(button);
    QTRY_VERIFY2_WITH_TIMEOUT(button->isEnabled(), qPrintable(button->toolTip()), Patience);
    // Kept outside the handler's inner check so that a timeout reports the last progress text
    // seen.
    QStringList statuses;
    bool closed = false;
    inNextDialog<QDialog>(
        [&](QDialog& dialog) {
            auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
            QVERIFY(table);
            const auto finished = [&] {
                statuses.clear();
                for (const auto& cells : shownRows(table))
                    statuses << cells.values().join(QLatin1Char('|'));
                // Exactly one row, since one controller was selected. The cells are joined, so the
                // text is found in whichever column it stands.
                return statuses.size() == 1 && statuses.first().contains(QStringLiteral("Upload finished"));
            };
            QTRY_VERIFY2_WITH_TIMEOUT(finished(), qPrintable(statuses.join("; ") + " / " + asked()), Patience);
            QTest::mouseClick(dialogButton(dialog, QDialogButtonBox::Close), Qt::LeftButton);
            closed = true;
        },
        [](QDialog& dialog) { return dialog.objectName() == QLatin1String("sarvik__client__UploadDialog"); });
    QTest::mouseClick(button, Qt::LeftButton);
    // A message box in place of the progress dialog ends the wait as well; the next check then
    // reports its text instead of letting the time run out.
    QTRY_VERIFY2_WITH_TIMEOUT(closed || !questions.asked.isEmpty(), "no upload dialog", Patience);
    QVERIFY2(questions.asked.isEmpty(), qPrintable(asked()));
    QTRY_VERIFY_WITH_TIMEOUT(client::UIFactory::openedDialogs.isEmpty(), Patience);
}

void tst_InstallersRoad::readInMonitoring(const QList<Read>& reads)
{
    auto* page = open<client::MonitoringPageVexa>(QStringLiteral("Monitor"), QStringLiteral("Monitoring"));
    QVERIFY(page);
    auto* dock = dynamic_cast<client::MonitoringWidgetVexa*>(page->dock());
    QVERIFY(dock);
    QTableView* table = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT((table = dock->findChild<QTableView*>(QStringLiteral("monitoringTableView"))), Patience);
    // Each read is waited for by itself, so neither the order of the rows nor other events in the
    // table matter.
    for (const Read& read : reads)
        QTRY_VERIFY2_WITH_TIMEOUT(shows(shownRows(table), read, QStringLiteral("Card")),
                                  qPrintable(describe(shownRows(table))), Patience);
}

void tst_InstallersRoad::readInEventList(const QList<Read>& reads, const QString& picture)
{
    auto* page = open<client::EventListPageVexa>(QStringLiteral("Monitor"), QStringLiteral("Event list"));
    QVERIFY(page);
    auto* table = page->findChild<QTableView*>(QStringLiteral("tableView"));
    QVERIFY(table);
    // The reads come from the presentation made before the page was opened, and the rows may still
    // be loading, so each is polled.
    for (const Read& read : reads)
        QTRY_VERIFY2_WITH_TIMEOUT(shows(shownRows(table), read, QStringLiteral("Card number")),
                                  qPrintable(describe(shownRows(table))), Patience);
    if (!picture.isEmpty())
        takeScreenPicture(program->mainWindow()->widget(), picture);
}

void tst_InstallersRoad::anEmptySiteOpensTheDoorForItsNewCard()
{
    START_SITE();
    QCOMPARE(screens->stored<db::ACU>().size(), 0);
    discover();
    // A failed check in discover() ends that helper only. Without this the next steps would run on
    // a site that lacks their data and report further failures that hide the first one.
    if (QTest::currentTestFailed())
        return;
    addDepartment();
    if (QTest::currentTestFailed())
        return;
    addUserWithCard();
    if (QTest::currentTestFailed())
        return;
    addGroup();
    if (QTest::currentTestFailed())
        return;
    grantAtTheReader();
    if (QTest::currentTestFailed())
        return;
    upload(Serial, true);
    if (QTest::currentTestFailed())
        return;
    // The controller holds the card now.
    QTRY_VERIFY_WITH_TIMEOUT(runtime().simulator()->configuration(Serial)
                                 && runtime().simulator()->configuration(Serial)->cards.contains(CardNumber),
                             Patience);

    // Read after the upload and without a null check, because addUserWithCard() has already proved
    // that the user is stored.
    const int user = storedNamed<db::User>([](const db::User& u) { return u.getDisplayName() == UserName; })->getId();
    present(DoorReader, CardNumber, QStringLiteral("granted"), db::EventCode::AccessGranted, user);
    // User 0: a card that nobody holds is stored without a user and shows "-" in the lists.
    present(DoorReader, UnknownCard, QStringLiteral("refused: unknown card"), db::EventCode::UnknownCard, 0);
    if (QTest::currentTestFailed())
        return;
    // The user named with the group, the reader named after its door.
    const QList<Read> reads{{Granted, UserName + QStringLiteral(" (") + GroupName + ')', CardNumber, DoorReader},
                            {Unknown, NoOne, UnknownCard, DoorReader}};
    readInMonitoring(reads);
    if (QTest::currentTestFailed())
        return;
    readInEventList(reads, QStringLiteral("road-event-list-granted"));
    if (QTest::currentTestFailed())
        return;

    // The privilege taken away and uploaded: the card is refused.
    revoke();
    if (QTest::currentTestFailed())
        return;
    upload(Serial, false);
    if (QTest::currentTestFailed())
        return;
    // A controller keeps only the cards that have a right at it.
    QTRY_VERIFY_WITH_TIMEOUT(!runtime().simulator()->configuration(Serial)->cards.contains(CardNumber), Patience);
    // The same card that was granted before is now unknown to the controller, so the read is
    // expected without the user although she still exists.
    present(DoorReader, CardNumber, QStringLiteral("refused: unknown card"), db::EventCode::UnknownCard, 0);
    if (QTest::currentTestFailed())
        return;
    // The earlier read of this card was granted and named its user, so it cannot satisfy this
    // check: description and user both differ.
    readInMonitoring({{Unknown, NoOne, CardNumber, DoorReader}});
}

void tst_InstallersRoad::theDemonstrationGrantsItsUsersCards()
{
    START_SITE(QStringLiteral(":/simulator/demo.json"));
    // Its people are there, and its controllers got them at the first start.
    QVERIFY(storedNamed<db::User>([](const db::User& u) { return u.getDisplayName() == DemoUser; }));
    QVERIFY(storedNamed<db::Reader>([](const db::Reader& r) { return r.getDerivedName() == DemoReader; }));
    // The simulator may not have a configuration for the controller yet, so that is tested before
    // its cards are looked at.
    QTRY_VERIFY_WITH_TIMEOUT(runtime().simulator()->configuration(DemoSerial)
                                 && runtime().simulator()->configuration(DemoSerial)->cards.contains(DemoCard),
                             Patience);
    const int anna = storedNamed<db::User>([](const db::User& u) { return u.getDisplayName() == DemoUser; })->getId();
    present(DemoReader, DemoCard, QStringLiteral("granted"), db::EventCode::AccessGranted, anna);
    present(DemoReader, DemoUnknownCard, QStringLiteral("refused: unknown card"), db::EventCode::UnknownCard, 0);
    if (QTest::currentTestFailed())
        return;
    // The group's name is part of the user's cell, which therefore reads "Anna Berg (Office
    // staff)" and is compared as a whole.
    const QList<Read> reads{{Granted, DemoUser + QStringLiteral(" (Office staff)"), DemoCard, DemoReader},
                            {Unknown, NoOne, DemoUnknownCard, DemoReader}};
    readInMonitoring(reads);
    if (QTest::currentTestFailed())
        return;
    readInEventList(reads);
}

QTEST_MAIN(tst_InstallersRoad)
#include "tst_InstallersRoad.moc"
