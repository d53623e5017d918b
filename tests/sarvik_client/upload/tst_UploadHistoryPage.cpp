// The upload history page as the operator meets it: opened from the Upload
// menu of the real main window over the in-process backend, its filters
// checked in the selectors' models, its header clicked, its pager turned, a
// transaction opened in its dialog; and the log's columns on rows of their own.
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ProgramScreens.h"
#include "ScreenPicture.h"

#include "upload/UploadHistoryPage.h"
#include "upload/UploadTransactionDialog.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "helpers/uihelper.h"
#include "models/CheckableEntityModel.h"
#include "models/ProjectionModel.h"
#include "selectors/EntitySelector.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"
#include "widgets/TablePager.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/common/IUploadAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IAboutPage.h"
#include "sarvik/common/ui/IUploadHistoryPage.h"
#include "sarvik/common/ui/IUploadTransactionDialog.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadLogAdministratorRelation.h"
#include "sarvik/db/UploadLogStatus.h"
#include "sarvik/db/UploadLogTransactionsRelation.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionACURelation.h"
#include "sarvik/db/UploadTransactionChangeLog.h"
#include "sarvik/db/User.h"

#include <QDateTimeEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QHeaderView>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QtTest>

#include <memory>
#include <optional>

using namespace sarvik;
using namespace ProgramHarness;
using client::ModalMessageBox;
using client::UploadHistoryPage;
using common::DataSet;
using common::RelationWithKeys;
using Level = db::AdminPrivilegeAccessLevel;
using Row = UploadHistoryPage::Row;

namespace {

// Bound as a reference, so this line does not read the string; the name is first used once the
// tests run.
const QString& Reader = fixtures::Clerk; // the page at level 1
const QString Stranger = QStringLiteral("stranger"); // no privilege
// Milliseconds, the upper bound of a wait. The waits poll and end as soon as their condition
// holds, so a large value costs time only when a test fails.
constexpr int Patience = 10000;
// Must stay a multiple of the three controllers: the tests expect exactly Transactions / 3 = 8
// rows for each. The dialog tests also name transactions 5, 18, 22 and 23 by index and rely on 23
// being the last, still running one.
constexpr int Transactions = 24;
// The log's columns run: started, finished, administrator, controller, method, status; counted
// from 0, the controller is the fourth.
constexpr int ControllerColumn = 3;
// Markup in a stored name must reach the operator as text.
const QStringList AcuNames{QStringLiteral("<b>North</b>"), QStringLiteral("South"), QStringLiteral("West")};
// Fixed and in UTC, so the stored times and the texts expected for them do not depend on the day
// or the time zone of the run.
const QDateTime Base(QDate(2026, 6, 1), QTime(8, 0), Qt::UTC);

// The key that openPage's operator needs; the screens fixture below grants it at read level.
QString pageKey()
{
    return common::Privilege::of<common::IUploadHistoryPage>().getKey();
}

// Formats with the program's own default format, so an expected text follows a change of that
// format instead of repeating it.
QString shownTime(const QDateTime& time)
{
    return time.toString(common::DateTimeFormats::defaultDateTimeFormat);
}

// Transaction i went to controller i % 3 at hour i; every fourth one from
// the second failed; the last one still runs.
QDateTime startOf(int i)
{
    // One hour apart, so that ordering by start is unambiguous: transaction 5 starts at 13:00 on
    // June 1, and 23 at 07:00 on June 2.
    return Base.addSecs(3600 * i);
}
QDateTime finishOf(int i)
{
    // A null time stands for "still running". Only index 23 gets it; an index past the end, such
    // as the 25 stored later, is finished five minutes after its start like the others.
    return i == Transactions - 1 ? QDateTime() : startOf(i).addSecs(300);
}
QString messageOf(int i)
{
    // Gives "Timeout" to 1, 5, 9, 13, 17 and 21. The others get a null text, which the dialog is
    // expected to show as a successful end once the transaction has finished.
    return i % 4 == 1 ? QStringLiteral("Timeout") : QString();
}

// Looks below the given page only, since the transaction dialog has a table of the same object
// name. The callers use the result without a null check, so renaming the view would crash them
// rather than fail a comparison.
QTableView* table(QWidget* page)
{
    return page->findChild<QTableView*>(QStringLiteral("tableView"));
}

QStringList repeated(int times, const QString& text)
{
    QStringList texts;
    for (int i = 0; i < times; ++i)
        texts << text;
    return texts;
}

// Reads the rows the model holds now, which is the current page of the pager and not the whole
// result. With ten rows to a page it returns at most ten texts.
QStringList column(QWidget* page, int c)
{
    QStringList texts;
    const QAbstractItemModel* model = table(page)->model();
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, c).data().toString();
    return texts;
}

// Takes as many cells as the model has columns, so comparing the result with a list of six texts
// also checks the number of columns.
QStringList cells(const UploadHistoryPage::Model& model, int row)
{
    QStringList texts;
    for (int c = 0; c < model.columnCount(); ++c)
        texts << model.index(row, c).data().toString();
    return texts;
}

// Null when either the wrapper frame or the selector inside it is missing. A test that uses the
// result directly does so after check() has succeeded on the same wrapper.
client::core::CheckableEntityModel* filterIn(QWidget* page, const QString& wrapper)
{
    auto* frame = page->findChild<QFrame*>(wrapper);
    auto* selector = frame ? frame->findChild<client::core::EntitySelector*>() : nullptr;
    return selector ? selector->model() : nullptr;
}

// Checks the entry through the model, without opening the selector. False means that the selector
// is missing or has no such entry at this moment; it does not wait for entries still to be loaded.
bool check(QWidget* page, const QString& wrapper, const QString& text)
{
    auto* model = filterIn(page, wrapper);
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const QModelIndex index = model->index(row, 0);
        if (index.data().toString() == text) {
            model->setChecked(index, true);
            return true;
        }
    }
    return false;
}

// Once the page takes clicks: not while it reloads.
bool clickHeader(QWidget* page, int section)
{
    // The header belongs to the view, and its clicks are received by its viewport. The point is
    // therefore in viewport coordinates, the middle of the section: its start plus half its width,
    // at half the header's height.
    QHeaderView* header = table(page)->horizontalHeader();
    if (!QTest::qWaitFor([header] { return header->isEnabled(); }, Patience))
        return false;
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
    return true;
}

// Finds the button by its key in the page's toolbar; null when the frame, the bar or the button is
// missing.
QToolButton* viewChanges(QWidget* page)
{
    auto* frame = page->findChild<QFrame*>(QStringLiteral("toolbarWrapper"));
    auto* bar = frame ? frame->findChild<client::SmartToolBar*>() : nullptr;
    return bar ? bar->getToolButton(client::uihelper::ResetAndUpload2) : nullptr;
}

// What the dialog showed before it was closed.
struct Shown
{
    // Plain copies, because the dialog may already be destroyed when the test compares them. The
    // -1 means that no table or model was found, which keeps that case apart from an empty table
    // with 0 rows.
    QString header;
    Qt::TextFormat format = Qt::AutoText;
    int rows = -1;
};

// Closes the next dialog with its Close button, noting what it showed.
// With a picture's name, pictures the dialog first.
std::shared_ptr<std::optional<Shown>> closeNextDialog(const QString& picture = QString())
{
    // Shared between the test and the callback, which runs later, while the dialog is open. The
    // optional stays empty until then, so has_value() tells the test that the dialog came up. Call
    // this before opening the dialog: exec() does not return until something closes it.
    auto seen = std::make_shared<std::optional<Shown>>();
    inNextDialog<QDialog>([seen, picture](QDialog& dialog) {
        if (!picture.isEmpty())
            takeScreenPicture(&dialog, picture);
        // Everything is noted before the button is clicked, as the labels and the table may not
        // outlive the closing.
        auto* header = dialog.findChild<QLabel*>(QStringLiteral("headerLabel"));
        auto* view = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
        *seen = Shown{header ? header->text() : QString(), header ? header->textFormat() : Qt::AutoText,
                      view && view->model() ? view->model()->rowCount() : -1};
        // Without a Close button the dialog is rejected instead, so that a changed button box
        // cannot leave exec() blocking the run.
        auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
        if (QPushButton* close = box ? box->button(QDialogButtonBox::Close) : nullptr)
            close->click();
        else
            dialog.reject();
    });
    return seen;
}

} // namespace

// Lets QTest::addColumn and QFETCH carry a Row. The macro has to stand outside any namespace,
// after the alias it names.
Q_DECLARE_METATYPE(Row)

class tst_UploadHistoryPage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    // Qt Test runs these in the order of declaration, and the store is kept between them.
    // opensNewestFirstAndFiltersSortsAndPages expects exactly 24 transactions, so it has to come
    // before anUploadElsewhereReloadsTheList, which adds one. Later tests count with
    // transactionIds.size() instead.
    void logColumnsShowTheirRows_data();
    void logColumnsShowTheirRows();
    void opensNewestFirstAndFiltersSortsAndPages();
    void anUploadElsewhereReloadsTheList();
    void onlyTheNewestReloadIsShown();
    void aSortKeptFromTheLastVisitOrdersTheFirstRows();
    void aSelectedTransactionOpensItsChanges();
    void theDialogHeadsWhatItFinds_data();
    void theDialogHeadsWhatItFinds();
    void theFacadeReadsOnlyWithThePage_data();
    void theFacadeReadsOnlyWithThePage();

private:
    // Null when the page does not load or its table stays empty within the wait; each test
    // verifies the result first.
    UploadHistoryPage* openPage();
    // One log with its transaction; the controller index may be absent.
    int storeTransaction(int i, std::optional<int> acu, int changes = 0);

    // About: somewhere to go and come back from.
    fixtures::ScreenFixture screens{{{pageKey(), int(Level::ReadAccess)},
                                     {common::Privilege::of<common::IAboutPage>().getKey(), int(Level::ReadAccess)}}};
    // Built from screens and so declared after it: members are constructed in this order and
    // destroyed in reverse.
    fixtures::ProgramScreens program{screens};
    // Stored ids. For the first 24, the position in transactionIds is the transaction's index i;
    // the one added later has i = 25 but stands at position 24.
    QList<int> acuIds, adminIds, transactionIds;
    int userId = 0;
    // Records the message boxes that were asked, for the tests to count.
    fixtures::AllMessageBoxAnswers boxes;
};

void tst_UploadHistoryPage::initTestCase()
{
    program.start();
    // Without a started backend there is no store to fill, and the id lists stay empty.
    if (!screens.isStarted())
        return;
    // An operator with an empty list of privileges, for the refused case of the facade test.
    screens.addOperator(Stranger, {});
    backend::StoreEntityService& store = screens.store();
    auto set = std::make_shared<DataSet>();
    QList<std::shared_ptr<db::Entity>> made;
    for (int i = 0; i < AcuNames.size(); ++i) {
        auto acu = std::static_pointer_cast<db::ACU>(store.create(db::EntityType::ACU));
        acu->setName(AcuNames[i]);
        // The serial carries the same index as the name, so the dialog's header for controller 1
        // reads "South (SER-1)".
        acu->setSerial(QStringLiteral("SER-%1").arg(i));
        set->addEntities({acu}, DataSet::createdTag + db::ACU::typeName);
        made << acu;
    }
    for (const QString& name : {QStringLiteral("ada"), QStringLiteral("bo")}) {
        auto admin = std::static_pointer_cast<db::Administrator>(store.create(db::EntityType::Administrator));
        admin->setUsername(name);
        set->addEntities({admin}, DataSet::createdTag + db::Administrator::typeName);
        made << admin;
    }
    auto user = std::static_pointer_cast<db::User>(store.create(db::EntityType::User));
    user->setDisplayName(QStringLiteral("Changed User"));
    set->addEntities({user}, DataSet::createdTag + db::User::typeName);
    // One call stores controllers, administrators and the user together. The result maps the id
    // that create() gave to the stored id, by entity type; an id that is not listed there is kept
    // as it is.
    const auto ids = store.persistDataSet(set);
    for (int i = 0; i < made.size(); ++i) {
        // Controllers were appended to made before the administrators, so the position alone tells
        // which list an id belongs to. Another kind of entity added to made would need a case of
        // its own.
        const int id = ids.value(made[i]->getType()).value(made[i]->getId(), made[i]->getId());
        (i < AcuNames.size() ? acuIds : adminIds) << id;
    }
    userId = ids.value(db::EntityType::User).value(user->getId(), user->getId());
    // Runs last because each transaction links to the stored controller and administrator ids
    // collected above. Only 22 gets change log entries, two of them, for the dialog tests to
    // count.
    for (int i = 0; i < Transactions; ++i)
        transactionIds << storeTransaction(i, i % 3, i == 22 ? 2 : 0);
}

void tst_UploadHistoryPage::cleanupTestCase()
{
    program.stop();
}

void tst_UploadHistoryPage::init()
{
    // Runs before each data row too, so a row counts only the message boxes it caused itself.
    boxes.asked.clear();
}

void tst_UploadHistoryPage::cleanup()
{
    // Also after a failed row, so the next openPage() does not meet a window left open by it.
    program.closeMainWindow();
}

int tst_UploadHistoryPage::storeTransaction(int i, std::optional<int> acu, int changes)
{
    backend::StoreEntityService& store = screens.store();
    auto log = std::static_pointer_cast<db::UploadLog>(store.create(db::EntityType::UploadLog));
    // Methods cycle through three values and administrators through two, so neighbouring rows
    // differ in more than their controller.
    log->setMethod(db::UploadLogMethod(i % 3));
    auto transaction = std::static_pointer_cast<db::UploadTransaction>(store.create(db::EntityType::UploadTransaction));
    transaction->setStarted(startOf(i));
    transaction->setFinished(finishOf(i));
    transaction->setMessage(messageOf(i));
    auto set = std::make_shared<DataSet>();
    set->addEntities({log}, DataSet::createdTag + db::UploadLog::typeName);
    set->addEntities({transaction}, DataSet::createdTag + db::UploadTransaction::typeName);
    // The links mix two kinds of id: log and transaction go by the ids from create(), since they
    // are stored in the same call, while administrators and controllers go by the ids they were
    // stored under.
    DataSet::RelationSet links{
        RelationWithKeys(std::make_shared<db::UploadLogTransactionsRelation>(), log->getId(), transaction->getId()),
        RelationWithKeys(std::make_shared<db::UploadLogAdministratorRelation>(), log->getId(), adminIds[i % 2])};
    // Without this link the transaction exists but has no controller, the case in which the dialog
    // shows its message.
    if (acu)
        links << RelationWithKeys(std::make_shared<db::UploadTransactionACURelation>(), transaction->getId(),
                                  acuIds[*acu]);
    set->addRelations(links, DataSet::createdTag);
    const auto ids = store.persistDataSet(set);
    const int id = ids.value(db::EntityType::UploadTransaction).value(transaction->getId(), transaction->getId());
    // Stored in a second step: a change log entry holds the transaction's id as a plain value, and
    // the stored id is known only after the first call.
    auto entries = std::make_shared<DataSet>();
    for (int c = 0; c < changes; ++c) {
        auto change = std::static_pointer_cast<db::UploadTransactionChangeLog>(
            store.create(db::EntityType::UploadTransactionChangeLog));
        change->setUploadTransactionId(id);
        change->setStatus(db::UploadTransactionChangeLogStatus(c == 0 ? 2 : 3));
        change->setChangeType(db::PendingChangeDataChangeType(1));
        change->setRelatedEntityType(db::PendingChangeDataRelatedEntityType::User);
        change->setRelatedEntityId(userId);
        entries->addEntities({change}, DataSet::createdTag + db::UploadTransactionChangeLog::typeName);
    }
    if (changes)
        store.persistDataSet(entries);
    return id;
}

UploadHistoryPage* tst_UploadHistoryPage::openPage()
{
    auto* page =
        program.openLoadedPage<UploadHistoryPage>(Reader, QStringLiteral("Upload"), QStringLiteral("Upload history"));
    // The page can count as loaded before its first rows are in, so the rows are awaited
    // separately.
    if (!page || !QTest::qWaitFor([page] { return table(page)->model()->rowCount() > 0; }, Patience))
        return nullptr;
    return page;
}

void tst_UploadHistoryPage::logColumnsShowTheirRows_data()
{
    QTest::addColumn<Row>("row");
    QTest::addColumn<QStringList>("shown");
    const QDateTime started = Base, finished = Base.addSecs(60);
    using Log = db::UploadLogStatus;
    // The changes of a transaction: how many, how many succeeded, how many failed.
    struct Changes
    {
        int all = 0, successful = 0, failed = 0;
    };
    // Defaults to a successful upload without changes, so a case names just the values it is
    // about. The start, the administrator and the method are the same in each case.
    const auto row = [&](std::optional<QDateTime> finish, std::optional<QString> message, std::optional<QString> acu,
                         Log log = Log::Successful, Changes changes = {}) {
        Row r;
        r.transactionStarted = started;
        r.transactionFinished = finish;
        r.transactionMessage = message;
        r.acuName = acu;
        r.adminUsername = QStringLiteral("ada");
        r.uploadLogMethod = 2;
        r.uploadLogStatus = int(log);
        r.changeCount = changes.all;
        r.successfulChangeCount = changes.successful;
        r.failedChangeCount = changes.failed;
        return r;
    };
    const QString start = shownTime(started), end = shownTime(finished);
    const QString north = QStringLiteral("North");
    // A null finish means "use the usual end time", while "" is empty but not null and expects a
    // blank cell. The running case depends on this difference.
    const auto shown = [&](const QString& status, const QString& finish = QString()) {
        return QStringList{start, finish.isNull() ? end : finish, "ada", "North", "Scheduled", status};
    };
    QTest::newRow("every value absent") << Row() << QStringList{"", "", "-", "", "Normal", "Planned"};
    // What the upload queue stores: a message for every end, success included.
    QTest::newRow("its changes uploaded")
        << row(finished, QStringLiteral("Upload finished"), north, Log::Successful, {2, 2, 0}) << shown("Successful");
    QTest::newRow("a change failed") << row(finished, QStringLiteral("Timeout"), north, Log::Failed, {2, 1, 1})
                                     << shown("Failed");
    QTest::newRow("its changes canceled")
        << row(finished, QStringLiteral("Upload canceled"), north, Log::Canceled, {2, 0, 0}) << shown("Canceled");
    // The transaction's own changes outweigh its upload: 1 of 1 succeeded, so it shows Successful
    // although the log says Failed. The next but one case is the opposite: no changes at all, so
    // the status comes from the log.
    QTest::newRow("uploaded within a failed upload")
        << row(finished, QStringLiteral("Upload finished"), north, Log::Failed, {1, 1, 0}) << shown("Successful");
    QTest::newRow("running") << row(std::nullopt, QStringLiteral("Upload started"), north, Log::InProgress, {2, 0, 0})
                             << shown("In progress", "");
    QTest::newRow("without changes: its upload's")
        << row(finished, QStringLiteral("The controller does not answer."), north, Log::Failed) << shown("Failed");
    // A removed controller's name is stored as #name#number. "#Gone#12" shows "[Deleted] Gone";
    // the three cases after it lack a leading #, a second # or a name between the two, and must be
    // shown unchanged.
    QTest::newRow("a removed controller")
        << row(finished, QString(), QStringLiteral("#Gone#12"))
        << QStringList{start, end, "ada", "[Deleted] Gone", "Scheduled", "Successful"};
    QTest::newRow("one # is a name") << row(finished, QString(), QStringLiteral("#Gone"))
                                     << QStringList{start, end, "ada", "#Gone", "Scheduled", "Successful"};
    QTest::newRow("## is a name") << row(finished, QString(), QStringLiteral("##12"))
                                  << QStringList{start, end, "ada", "##12", "Scheduled", "Successful"};
    QTest::newRow("markup is a name") << row(finished, QString(), QStringLiteral("<b>#x#</b>"))
                                      << QStringList{start, end, "ada", "<b>#x#</b>", "Scheduled", "Successful"};
}

// The model itself: six headed columns, and nothing beyond them.
void tst_UploadHistoryPage::logColumnsShowTheirRows()
{
    QFETCH(Row, row);
    QFETCH(QStringList, shown);
    UploadHistoryPage::Model model;
    UploadHistoryPage::addColumns(model);
    // Created after the columns are added, so it counts only what setRows() emits: nothing for an
    // empty list on an empty model, and a single signal for one row.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    model.setRows({});
    QCOMPARE(changed.count(), 0);
    model.setRows({row});
    QCOMPARE(changed.count(), 1);
    QCOMPARE(cells(model, 0), shown);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), QStringLiteral("Transaction started"));
    QCOMPARE(model.headerData(5, Qt::Horizontal, client::SorterRole).toString(), QStringLiteral("Status"));
    // Past the last column, for the vertical header and for a role without a value, the model has
    // to answer with an invalid QVariant, not with an empty text.
    QVERIFY(!model.headerData(6, Qt::Horizontal).isValid());
    QVERIFY(!model.headerData(0, Qt::Vertical).isValid());
    QVERIFY(!model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).isValid());
    QVERIFY(!model.data(model.index(0, 6)).isValid());
}

void tst_UploadHistoryPage::opensNewestFirstAndFiltersSortsAndPages()
{
    UploadHistoryPage* page = openPage();
    QVERIFY(page);
    // From 23 down to 0 the controllers read West, South, North and so on. All 24 are expected in
    // the table at once, so the initial page size has to hold them.
    QStringList newestFirst;
    for (int i = Transactions - 1; i >= 0; --i)
        newestFirst << AcuNames[i % 3];
    QTRY_COMPARE_WITH_TIMEOUT(column(page, ControllerColumn), newestFirst, Patience);
    QCOMPARE(column(page, 0).first(), shownTime(startOf(Transactions - 1)));
    auto* pager = page->findChild<client::TablePager*>();
    QCOMPARE(pager->getItemCount(), Transactions);
    takeScreenPicture(program.mainWindow()->widget(), QStringLiteral("upload-history"));

    // The bounds read as every time of the program does: this year's first moment to the next's.
    const int year = QDate::currentDate().year();
    // Built in local time from the current year, unlike the stored times, and compared as text
    // with what the edits show.
    const QMap<QString, QDateTime> bounds{{QStringLiteral("eventsFrom"), QDateTime(QDate(year, 1, 1), QTime(0, 0))},
                                          {QStringLiteral("eventsTo"), QDateTime(QDate(year + 1, 1, 1), QTime(0, 0))}};
    for (auto it = bounds.cbegin(); it != bounds.cend(); ++it) {
        auto* edit = page->findChild<QDateTimeEdit*>(it.key());
        QVERIFY(edit);
        QCOMPARE(edit->text(), shownTime(it.value()));
    }

    // A controller checked: its transactions only.
    QVERIFY(check(page, QStringLiteral("acuSelectorWrapper"), QStringLiteral("South")));
    QTRY_COMPARE_WITH_TIMEOUT(column(page, ControllerColumn), repeated(Transactions / 3, QStringLiteral("South")),
                              Patience);
    QTRY_COMPARE_WITH_TIMEOUT(pager->getItemCount(), Transactions / 3, Patience);
    // Clearing the filter and awaiting the full count keeps the sorting steps below from starting
    // on a filtered list.
    filterIn(page, QStringLiteral("acuSelectorWrapper"))->clearChecked();
    QTRY_COMPARE_WITH_TIMEOUT(pager->getItemCount(), Transactions, Patience);

    // The controller header: the store orders by the stored name.
    QVERIFY(clickHeader(page, ControllerColumn));
    // The direction is read from the header rather than assumed for a first click. Ascending gives
    // controllers 0, 1, 2, because "<" sorts before the letters. Rows of one controller share a
    // name, so their order among themselves does not affect the comparison.
    const bool ascending = table(page)->horizontalHeader()->sortIndicatorOrder() == Qt::AscendingOrder;
    QStringList byName;
    for (const int acu : ascending ? QList<int>{0, 1, 2} : QList<int>{2, 1, 0})
        byName << repeated(Transactions / 3, AcuNames[acu]);
    QTRY_COMPARE_WITH_TIMEOUT(column(page, ControllerColumn), byName, Patience);

    // Ten to a page, the second page: the rows after the first ten.
    auto* ten = pager->findChild<QPushButton*>(QStringLiteral("pageSizeButton10"));
    QVERIFY(ten);
    // Ascending, the first page holds eight of North and two of South, and the second the other
    // six of South and four of West. Both mix two controllers, so a wrong offset shows.
    ten->click();
    QTRY_COMPARE_WITH_TIMEOUT(column(page, ControllerColumn), byName.mid(0, 10), Patience);
    pager->setCurrentPage(2);
    QTRY_COMPARE_WITH_TIMEOUT(column(page, ControllerColumn), byName.mid(10, 10), Patience);
}

void tst_UploadHistoryPage::anUploadElsewhereReloadsTheList()
{
    UploadHistoryPage* page = openPage();
    QVERIFY(page);
    // The old count is awaited before anything is stored, so that the new count can only come from
    // a reload after that point.
    QTRY_COMPARE_WITH_TIMEOUT(page->findChild<client::TablePager*>()->getItemCount(), transactionIds.size(), Patience);
    // Hour 25 is later than any stored start, so the row has to appear at the top. Its id is
    // appended to keep the size of the list equal to the number of stored transactions.
    transactionIds << storeTransaction(Transactions + 1, 1);
    // Writing to the store directly is no upload, so the signal that announces a finished one is
    // emitted by hand.
    emit facade<common::IUploadAPIService>()->getMeta()->uploadFinished(db::UploadLogMethod::Normal, 1, false);
    QTRY_COMPARE_WITH_TIMEOUT(page->findChild<client::TablePager*>()->getItemCount(), transactionIds.size(), Patience);
    QCOMPARE(column(page, 0).first(), shownTime(startOf(Transactions + 1)));
}

void tst_UploadHistoryPage::onlyTheNewestReloadIsShown()
{
    UploadHistoryPage* page = openPage();
    QVERIFY(page);
    auto* pager = page->findChild<client::TablePager*>();
    QVERIFY(check(page, QStringLiteral("acuSelectorWrapper"), QStringLiteral("South")));
    // Two reloads overlap, the first filtered to South, the second not. If the older answer won,
    // the pager would count South's transactions alone: 9 of 25 when the earlier tests have run.
    const auto older = page->reloadData();
    filterIn(page, QStringLiteral("acuSelectorWrapper"))->clearChecked();
    const auto newer = page->reloadData();
    QCOMPARE(failureOf(newer), QString());
    QCOMPARE(failureOf(older), QString());
    // Gives a late answer of the older reload time to overwrite the list. Without the pause the
    // count could be compared before that happened.
    QTest::qWait(200);
    QCOMPARE(pager->getItemCount(), transactionIds.size());
}

void tst_UploadHistoryPage::aSortKeptFromTheLastVisitOrdersTheFirstRows()
{
    UploadHistoryPage* page = openPage();
    QVERIFY(page);
    // Newest first, the controllers take turns: not ordered by name.
    const auto byName = [](QStringList names, Qt::SortOrder order) {
        std::sort(names.begin(), names.end());
        if (order == Qt::DescendingOrder)
            std::reverse(names.begin(), names.end());
        return names;
    };
    QVERIFY(clickHeader(page, ControllerColumn));
    const Qt::SortOrder order = table(page)->horizontalHeader()->sortIndicatorOrder();
    QTRY_VERIFY_WITH_TIMEOUT(column(page, ControllerColumn) == byName(column(page, ControllerColumn), order), Patience);

    // The new page may take the old one's address: follow the old one itself.
    const QPointer<UploadHistoryPage> first(page);
    QVERIFY(program.openMenu(QStringLiteral("Help"), QStringLiteral("About")));
    QTRY_VERIFY_WITH_TIMEOUT(!first, Patience);
    QVERIFY(program.openMenu(QStringLiteral("Upload"), QStringLiteral("Upload history")));
    UploadHistoryPage* again = nullptr;
    QVERIFY(QTest::qWaitFor(
        [&] {
            // Polled afresh each time: while About is still shown, the cast gives null and the
            // wait goes on. The page also has to be initialized, idle and filled, or the order
            // would be checked on rows that are not there yet.
            auto current = program.mainWindow()->currentPage();
            again = current ? dynamic_cast<UploadHistoryPage*>(current.get()) : nullptr;
            return again && again->isInitialized() && !again->getHasPendingManagedTask()
                && table(again)->model()->rowCount() > 0;
        },
        Patience));
    QCOMPARE(table(again)->horizontalHeader()->sortIndicatorOrder(), order);
    QTRY_VERIFY_WITH_TIMEOUT(column(again, ControllerColumn) == byName(column(again, ControllerColumn), order),
                             Patience);
}

void tst_UploadHistoryPage::aSelectedTransactionOpensItsChanges()
{
    UploadHistoryPage* page = openPage();
    QVERIFY(page);
    QToolButton* button = viewChanges(page);
    QVERIFY(button);
    // Nothing is selected yet, so there is no transaction the button could open.
    QVERIFY(!button->isEnabled());
    // Newest first: transaction 22 is the second row.
    QTRY_VERIFY_WITH_TIMEOUT(table(page)->model()->rowCount() > 1, Patience);
    // Looked up by its start time instead of a fixed row, as a newer transaction stored by an
    // earlier test moves it down.
    const int row = column(page, 0).indexOf(shownTime(startOf(22)));
    QVERIFY(row >= 0);
    table(page)->selectRow(row);
    QTRY_VERIFY_WITH_TIMEOUT(button->isEnabled(), Patience);
    // Set up before the click, since the dialog may block until it is closed. The wait is doubled
    // to leave time for loading and for the picture.
    auto seen = closeNextDialog(QStringLiteral("upload-transaction"));
    button->click();
    QTRY_VERIFY_WITH_TIMEOUT(seen->has_value(), Patience * 2);
    QCOMPARE((*seen)->rows, 2);
    QVERIFY2((*seen)->header.startsWith(QStringLiteral("Controller: South (SER-1)\n")), qPrintable((*seen)->header));

    // A double click opens the same.
    auto again = closeNextDialog();
    const QModelIndex index = table(page)->model()->index(row, 0);
    // Emits the view's signal instead of playing mouse events; what is tested is that the page
    // answers it with the same dialog.
    emit table(page)->doubleClicked(index);
    QTRY_VERIFY_WITH_TIMEOUT(again->has_value(), Patience * 2);
    QCOMPARE((*again)->rows, 2);
}

void tst_UploadHistoryPage::theDialogHeadsWhatItFinds_data()
{
    QTest::addColumn<int>("which"); // a transaction index; -1 none stored, -2 one without a controller
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("rows");
    const QString started = QStringLiteral("Started at %1\n");
    // 22 % 3 = 1 gives South and SER-1; 22 % 4 = 2 gives no message, so the status reads
    // Successful. Its two change log entries are the two rows.
    QTest::newRow("finished, successful")
        << 22
        << QStringLiteral("Controller: South (SER-1)\n") + started.arg(shownTime(startOf(22)))
            + QStringLiteral("Finished at %1\nStatus: Successful").arg(shownTime(finishOf(22)))
        << 2;
    // 5 % 3 = 2 gives West, and 5 % 4 = 1 gives the message, which stands in place of a status.
    QTest::newRow("finished with its error")
        << 5
        << QStringLiteral("Controller: West (SER-2)\n") + started.arg(shownTime(startOf(5)))
            + QStringLiteral("Finished at %1\nStatus: Timeout").arg(shownTime(finishOf(5)))
        << 0;
    QTest::newRow("markup stays text") << 18
                                       << QStringLiteral("Controller: <b>North</b> (SER-0)\n")
            + started.arg(shownTime(startOf(18)))
            + QStringLiteral("Finished at %1\nStatus: Successful").arg(shownTime(finishOf(18)))
                                       << 0;
    // The last transaction has no finish, so the header ends after "Not yet finished" and its line
    // break, without a status.
    QTest::newRow("still running") << 23
                                   << QStringLiteral("Controller: West (SER-2)\n") + started.arg(shownTime(startOf(23)))
            + QStringLiteral("Not yet finished\n")
                                   << 0;
    QTest::newRow("no such transaction") << -1 << QString() << 0;
    QTest::newRow("no controller") << -2 << QString() << 0;
}

// The missing transaction or controller: an empty header and a message.
void tst_UploadHistoryPage::theDialogHeadsWhatItFinds()
{
    QFETCH(int, which);
    QFETCH(QString, header);
    QFETCH(int, rows);
    QVERIFY(openPage());
    // The id 999999 is far above those stored here. The transaction without a controller is stored
    // anew and left out of transactionIds, so the indexes of the other cases stay valid.
    const int id = which >= 0 ? transactionIds[which] : which == -1 ? 999999 : storeTransaction(30, std::nullopt);
    auto seen = closeNextDialog();
    // exec() blocks inside the callback, so the closing set up above is what lets this call
    // return.
    client::UIFactory::openDialog<common::IUploadTransactionDialog>(
        program.mainWindow()->widget(), {id},
        [](common::IUploadTransactionDialog* dialog) { dialog->dialog()->exec(); });
    QTRY_VERIFY_WITH_TIMEOUT(seen->has_value(), Patience * 2);
    QCOMPARE((*seen)->header, header);
    // The plain format has to be set even when the header is empty; it is what makes
    // "<b>North</b>" appear as typed.
    QCOMPARE((*seen)->format, Qt::PlainText);
    QCOMPARE((*seen)->rows, rows);
    // Exactly one message where the header is empty, and none where the dialog found its data.
    QCOMPARE(boxes.asked.size(), header.isEmpty() ? 1 : 0);
    if (header.isEmpty())
        QCOMPARE(boxes.asked.first().text,
                 QStringLiteral("The upload transaction or its controller could not be found."));
}

void tst_UploadHistoryPage::theFacadeReadsOnlyWithThePage_data()
{
    QTest::addColumn<QString>("operatorName");
    QTest::addColumn<bool>("allowed");
    // The same calls run for both operators; only the privilege differs.
    QTest::newRow("reading the page") << Reader << true;
    QTest::newRow("without the page") << Stranger << false;
}

void tst_UploadHistoryPage::theFacadeReadsOnlyWithThePage()
{
    QFETCH(QString, operatorName);
    QFETCH(bool, allowed);
    // Opens a session for the named operator and calls the facade without any page, so a refusal
    // has to come from the facade and not from a hidden menu.
    const common::CallerContext context = fixtures::ScreenFixture::openSession(operatorName)->getCallerContext();
    const auto uploads = facade<common::IUploadAPIService>();
    // The filters are left empty, since only success or failure counts here; the result itself is
    // not looked at.
    QCOMPARE(
        failureOf(uploads->getDataForUploadHistoryPage({}, {}, {}, {}, {}, context, QPair<int, int>(10, 0), {}, false))
            .isEmpty(),
        allowed);
    // The dialog's reading is tied to the same privilege as the list. A stored id is used, so a
    // failure cannot come from a missing transaction.
    QCOMPARE(failureOf(uploads->getDataForViewUploadChangesDialog(transactionIds.first(), context)).isEmpty(), allowed);
}

// Supplies main() with a QApplication, which the widgets need.
QTEST_MAIN(tst_UploadHistoryPage)
#include "tst_UploadHistoryPage.moc"
