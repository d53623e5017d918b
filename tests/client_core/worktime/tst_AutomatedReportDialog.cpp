// The automated report dialog as a page opens it: through the program's UI
// factory row with the page arguments and its saved-report kinds, over the
// real attendance service on both databases. A rule is added over a saved
// report, given a schedule, recipients and a save path, and saved; what OK
// refuses stays out of the store; an operator who may only read the reports
// page is refused by the service; another workstation reads what was saved.
#include "ContainerWindowServices.h"
#include "ForwardingAttendance.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "OperatorSession.h"
#include "OtherWorkstation.h"
#include "ProgramScreens.h"
#include "StoreSeeding.h"

#include "helpers/uihelper.h"
#include "settings/SMTPSettingsDialog.h"
#include "models/CheckableEntityModel.h"
#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"
#include "ui/UIFactory.h"
#include "widgets/SmartToolBar.h"
#include "reports/AutomatedReportDialog.h"
#include "reports/ReportType.h"

#include "sarvik/backend/BackendRuntime.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/RelativeIntervals.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/IAutomatedReportDialog.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ISettingsPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/AutomatedReportRule.h"
#include "sarvik/db/SavedFilter.h"
#include "sarvik/db/SavedFilterAdminRelation.h"
#include "sarvik/db/ScheduledTask.h"
#include "sarvik/db/User.h"

#include "qorb/common/AsyncFunction.h"

#include <QComboBox>
#include <QDateTimeEdit>
#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QtTest>

#include <functional>
#include <optional>

using namespace sarvik;
using client::AutomatedReportDialog;
using client::ModalMessageBox;
using db::EntityType;
using Level = db::AdminPrivilegeAccessLevel;

namespace {

// In milliseconds, and an upper bound only: qWaitFor returns as soon as its condition holds, so a
// passing test does not wait the full 30 seconds.
constexpr int Patience = 30000;
const QString Reader = QStringLiteral("reader");
// The names of the four stored reports are also what choose() looks for in the combo box, by exact
// text, so they have to stay distinct.
const QString Relative = QStringLiteral("Monthly balance");
const QString Fixed = QStringLiteral("Balance of March");
const QString Unreadable = QStringLiteral("Old balance");
const QString OfAda = QStringLiteral("Ada's balance");
const QString WardenName = QStringLiteral("Wanda Warden");
// All four stored reports are of this kind, so a dialog opened with this list offers every one of
// them. A dialog opened for another kind offers none.
const QList<db::SavedFilterFilterType> Kinds{db::SavedFilterFilterType::BalanceReport};

QString reportsKey()
{
    return common::Privilege::of<common::IBasicReportsPage>().getKey();
}

// The rule as the store holds it, in one line.
QString describe(const std::shared_ptr<db::AutomatedReportRule>& rule)
{
    const auto task = rule->getScheduledTask();
    const auto report = rule->getOneSavedFilter(common::ConstantPredicate::All);
    QStringList admins;
    for (const auto& admin : rule->getAdministrators())
        admins << admin->getUsername();
    // A rule without a schedule or a report shows "-" in those places, so a wrong rule fails the
    // comparison with a readable line instead of a null access. All nine values go into one arg()
    // call, which replaces the markers in a single pass: a percent sign inside a name or path is
    // left as it is.
    return QStringLiteral("%1|%2|%3|%4|%5|%6 x%7|%8|packed %9")
        .arg(rule->getName(), report ? report->getName() : QStringLiteral("-"), admins.join(QLatin1Char(',')),
             rule->getCustomEmailAddresses(), rule->getLanguage(),
             task ? QString::number(int(task->getUnit())) : QStringLiteral("-"),
             task ? QString::number(task->getFrequency()) : QStringLiteral("-"), rule->getSavePath(),
             rule->getSaveSinglePackage() ? QStringLiteral("yes") : QStringLiteral("no"));
}

// The dialog's data with users beside it, whose read access the operators
// of a rule are checked for; the service itself sends none.
class UsersAlongside : public fixtures::ForwardingAttendance
{
public:
    UsersAlongside(std::shared_ptr<common::IAttendanceAPIService> real, common::DataSet::EntitySet users)
        : ForwardingAttendance(std::move(real)), users(std::move(users))
    {
    }
    // The handler is registered before the task is handed back, so ahead of any the dialog adds.
    // It captures the users by value and puts them into the data set the real service delivered,
    // which leaves everything else in that set as the service sent it.
    Result<DataSetPtr> getDataForAutomatedReportDialog(Types types, Context context) override
    {
        auto task = real->getDataForAutomatedReportDialog(types, context);
        task->onFinished(&context_, [users = users](DataSetPtr data) { data->addEntities(users); });
        return task;
    }

private:
    common::DataSet::EntitySet users;
    QObject context_;
};

// What a row of the refusals changes in the new rule.
using Step = std::function<void(AutomatedReportDialog&)>;

} // namespace

// QFETCH and addColumn need the type to be known to Qt's meta type system. The macro specialises a
// Qt template, so it has to stand outside the unnamed namespace that holds the alias.
Q_DECLARE_METATYPE(Step)

class tst_AutomatedReportDialog : public QObject
{
    Q_OBJECT

private slots:
    // The reports, the user and the operators are stored once here and shared by all tests, which
    // must leave them unchanged. Rules and their schedules belong to a single test: cleanup()
    // removes them after each one, so that every test starts with an empty rule list.
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void aRuleOverASavedReportIsSavedAndSeenElsewhere();
    void okRefusesWhatTheChecksFind_data();
    void okRefusesWhatTheChecksFind();
    void aReaderOfTheReportsPageIsRefused();
    void aConfirmedStartIsNotAskedAgain();
    void fixedPeriodsAreListedByName_data();
    void fixedPeriodsAreListedByName();
    void aPreselectedRuleIsDeletedOnlyWhenConfirmed();
    void theSmtpSettingsOpenFromTheDialog();
    void withoutBatchExportsNothingCanBeAdded();
    void operatorsWithoutReadAccessAreNamed_data();
    void operatorsWithoutReadAccessAreNamed();

private:
    int storeReport(const QString& name, std::optional<common::RelativeIntervals> period, int userId = 0);
    QList<std::shared_ptr<db::AutomatedReportRule>> storedRules();
    // Opens the dialog as a page does and runs the steps once it may be
    // edited; true when it ran and closed.
    bool runDialog(const std::function<void(AutomatedReportDialog&)>& steps,
                   const QMap<QString, QVariant>& pageArgs = {}, const QList<db::SavedFilterFilterType>& kinds = Kinds);
    // Answers the questions by title (No for the others) and keeps them.
    void answer(const QMap<QString, QMessageBox::StandardButton>& answers);

    // The SMTP settings are only looked at from here.
    fixtures::ScreenFixture screens{
        {{reportsKey(), int(Level::FullAccess)},
         {common::Privilege::of<common::ISettingsPage>().getKey(), int(Level::ReadAccess)}}};
    // Set only by the test that logs in as the reader. Being a member, it is still there for
    // cleanup() when a check fails halfway through that test, and a non-null value tells cleanup()
    // that the clerk has to be logged in again.
    std::shared_ptr<OperatorSession> reader;
    int adaId = 0;
    // Answers message boxes while it holds a value. A test calls answer() before it opens a
    // dialog, and cleanup() empties this again, so titles collected in one test are not counted in
    // the next.
    std::optional<fixtures::AllMessageBoxAnswers> boxes;
};

void tst_AutomatedReportDialog::initTestCase()
{
    screens.start();
    // Nothing below can work without a running fixture; cleanup() asks the same before it touches
    // the store.
    if (!screens.isStarted())
        return;
    fixtures::ProgramScreens::registerRows();
    fixtures::useContainerWindowServices(false);
    // The facades serve the clerk's session: his dialogs' locks are the saver's.
    screens.actAs(screens.clerk);
    screens.addOperator(Reader, {{reportsKey(), int(Level::ReadAccess)}});
    storeReport(Relative, common::RelativeIntervals::LastMonth);
    storeReport(Fixed, common::RelativeIntervals::Absolute);
    storeReport(Unreadable, std::nullopt);
    // Ada has to be stored before the report over her, because storeReport() writes her id into
    // the report's filter.
    adaId = screens.storeUser(QStringLiteral("Ada"));
    // checkAdmin() finds an operator by the full name shown in the dialog, so the warden gets one
    // here. The change is put into the set under the updated tag with the type's name, which marks
    // him as a changed entity and not a new one.
    auto named = std::make_shared<common::DataSet>();
    for (const auto& entity : screens.store().getAll(EntityType::Administrator, common::EntityQueryMethod::Current)) {
        const auto admin = std::static_pointer_cast<db::Administrator>(entity);
        if (admin->getUsername() == fixtures::Warden) {
            admin->setFullName(WardenName);
            named->addEntities({admin}, common::DataSet::updatedTag + db::Administrator::typeName);
        }
    }
    screens.store().persistDataSet(named);
    storeReport(OfAda, common::RelativeIntervals::Absolute, adaId);
}

void tst_AutomatedReportDialog::cleanupTestCase()
{
    fixtures::ProgramScreens::clearRows();
    screens.stop();
}

void tst_AutomatedReportDialog::cleanup()
{
    boxes.reset();
    client::UIFactory::openedDialogs.clear();
    // The saved reports are not in this list: they come from initTestCase(), and later tests
    // choose them by name.
    if (screens.isStarted())
        screens.removeStored({EntityType::AutomatedReportRule, EntityType::ScheduledTask});
    // The facades serve the last log-in: the clerk's again.
    if (reader) {
        reader.reset();
        screens.clerk = screens.openSession(fixtures::Clerk);
        screens.actAs(screens.clerk);
    }
}

// A batch export of the clerk's; without a period, one stored without any
// settings, as a report of an older version may be.
int tst_AutomatedReportDialog::storeReport(const QString& name, std::optional<common::RelativeIntervals> period,
                                           int userId)
{
    fixtures::StoreChanges changes(screens.store());
    auto report = changes.create<db::SavedFilter>();
    report->setName(name);
    report->setFilterType(db::SavedFilterFilterType::BalanceReport);
    // Without a period no filter is set at all. The dialog still lists such a report, as the count
    // of four in the first test shows, and the gap only comes up when OK reads the report.
    if (period) {
        auto filter = client::ReportType::getReportParams(common::ReportTypes::BalanceReport);
        filter.initReportGeneral()->setIsBatchExport(true);
        // Absolute is stored in the same field as the relative periods, so Fixed and Relative
        // differ in this one value. It is what the question about absolute dates depends on.
        filter.initDateSelection()->setRelativeDateSelection(int(*period));
        if (userId) {
            common::WorktimeReportParams params;
            params.reportType_ = common::ReportTypes::BalanceReport;
            params.userIds_ = {userId};
            params.startDate_ = QDate(2026, 3, 1);
            params.endDate_ = QDate(2026, 3, 31);
            // toFilter() writes into an optional, so the filter goes through a copy and comes back
            // from it. The copy starts with the batch export flag and the date selection already
            // set, and the user and the dates of March are added to them.
            std::optional<db::SavedFilterFilter> written = filter;
            params.toFilter(written);
            filter = *written;
        }
        report->setFilter(filter);
    }
    // The administrators are searched by user name because the clerk's id is given by the store.
    // The link makes the report his, and both are written by the same persist().
    int clerkId = 0;
    for (const auto& admin : screens.stored<db::Administrator>()) {
        if (admin->getUsername() == fixtures::Clerk)
            clerkId = admin->getId();
    }
    changes.link(std::make_shared<db::SavedFilterAdminRelation>(), report->getId(), clerkId);
    changes.persist();
    return changes.stored(report);
}

// Reads the store directly and not through the dialog or its service, so the tests see what was
// really persisted. The cast holds because only entities of the rule type are asked for.
QList<std::shared_ptr<db::AutomatedReportRule>> tst_AutomatedReportDialog::storedRules()
{
    QList<std::shared_ptr<db::AutomatedReportRule>> rules;
    for (const auto& entity :
         screens.store().getAll(EntityType::AutomatedReportRule, common::EntityQueryMethod::Current))
        rules << std::static_pointer_cast<db::AutomatedReportRule>(entity);
    return rules;
}

void tst_AutomatedReportDialog::answer(const QMap<QString, QMessageBox::StandardButton>& answers)
{
    // Replaces the answers and the titles kept from an earlier call. The map is copied into the
    // handler, so callers can pass a temporary, and an empty map answers every question with No.
    boxes.emplace(
        [answers](const ModalMessageBox::Request& request) { return answers.value(request.title, QMessageBox::No); });
}

bool tst_AutomatedReportDialog::runDialog(const std::function<void(AutomatedReportDialog&)>& steps,
                                          const QMap<QString, QVariant>& pageArgs,
                                          const QList<db::SavedFilterFilterType>& kinds)
{
    bool ran = false;
    // The steps have to be registered before the dialog is opened: runModal() does not return
    // until the dialog is closed, so nothing after it could operate the dialog.
    inNextDialog<AutomatedReportDialog>(
        [&ran, steps](AutomatedReportDialog& dialog) {
            // Set before the steps run, since a failed check in them returns early. The flag says
            // that the dialog was reached, not that its checks passed; Qt Test records those
            // failures itself.
            ran = true;
            steps(dialog);
        },
        [](AutomatedReportDialog& dialog) {
            // An enabled OK button is part of being ready: click() does nothing on a disabled
            // button, so a step that presses OK too early would have no effect and the dialog
            // would stay open.
            auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
            return dialog.isInitialized() && box && box->button(QDialogButtonBox::Ok)->isEnabled();
        });
    bool closed = false;
    QWidget page;
    // The arguments are the report kinds, the page's own arguments and the parent widget. The
    // replacement row in operatorsWithoutReadAccessAreNamed() unpacks them by position, so the
    // order matters there too.
    client::UIFactory::openDialog<common::IAutomatedReportDialog>(
        &page, {kinds, pageArgs, &page}, [&closed](common::IAutomatedReportDialog* dialog) {
            client::uihelper::runModal(dialog->dialog(), QStringLiteral("Automated reports"));
            closed = true;
        });
    // The dialog may open after openDialog() has returned, hence the wait for its closing. Only
    // then is ran read, so a dialog that closed without running the steps counts as a failure.
    // Steps that neither save successfully nor call reject() run into this limit.
    return QTest::qWaitFor([&closed] { return closed; }, Patience) && ran;
}

namespace {

// Adds a rule with the tool bar's first button, as an operator clicks it.
void addRule(AutomatedReportDialog& dialog)
{
    // QVERIFY returns from the function it stands in, which is why these helpers return void.
    // After a failure the calling step goes on with its next line, while the test is already
    // marked as failed.
    auto* bar = dialog.findChild<client::SmartToolBar*>();
    QVERIFY(bar);
    QToolButton* add = bar->getToolButton(client::uihelper::Add2);
    QVERIFY(add && add->isEnabled());
    add->click();
}

// Goes through key events instead of setText(), because QLineEdit emits textEdited only for input
// by the user. The old text is deleted first, so an empty new text would leave the field empty.
void retype(QLineEdit* edit, const QString& text)
{
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Delete);
    QTest::keyClicks(edit, text);
}

void choose(QComboBox* box, const QString& text)
{
    // findText() gives -1 for an unknown text, and setting that index would quietly clear the
    // choice. The check stops this and names the text that was not found.
    const int index = box->findText(text);
    QVERIFY2(index >= 0, qPrintable(text));
    box->setCurrentIndex(index);
}

void checkAdmin(AutomatedReportDialog& dialog, const QString& fullName)
{
    // The dialog may hold several checkable lists, so each is searched until one has the operator.
    // The search starts at the first row and wants one hit. It compares beginnings only, so a row
    // may show more after the full name.
    for (auto* model : dialog.findChildren<client::core::CheckableEntityModel*>()) {
        const auto found = model->match(model->index(0, 0), Qt::DisplayRole, fullName, 1, Qt::MatchStartsWith);
        if (!found.isEmpty()) {
            model->setData(found.first(), Qt::Checked, Qt::CheckStateRole);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no operator %1").arg(fullName)));
}

void pressOk(AutomatedReportDialog& dialog)
{
    auto* box = dialog.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(box);
    box->button(QDialogButtonBox::Ok)->click();
}

} // namespace

// Everything typed and chosen reaches the store; the save path, which the
// service finds no folder for here, is kept when the operator says so.
void tst_AutomatedReportDialog::aRuleOverASavedReportIsSavedAndSeenElsewhere()
{
    // Only this title is answered with Yes. Any other question would get No and show up in the
    // comparison of titles after the dialog has closed.
    answer({{QStringLiteral("Invalid save path"), QMessageBox::Yes}});
    QVERIFY(runDialog([](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QListView, list, &dialog, "reportList");
        SCREEN_CHILD(QLineEdit, name, &dialog, "reportNameEdit");
        SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
        SCREEN_CHILD(QLineEdit, emails, &dialog, "otherEmailEdit");
        SCREEN_CHILD(QComboBox, language, &dialog, "languageComboBox");
        SCREEN_CHILD(QSpinBox, frequency, &dialog, "frequencySpinBox");
        SCREEN_CHILD(QComboBox, unit, &dialog, "frequencyComboBox");
        SCREEN_CHILD(QLineEdit, path, &dialog, "pathEdit");
        // All four stored reports are offered, including the one without settings.
        QCOMPARE(reports->count(), 4);
        addRule(dialog);
        QCOMPARE(list->model()->rowCount(), 1);
        QCOMPARE(name->text(), QStringLiteral("Automated report 1"));
        retype(name, QStringLiteral("Balance to HR"));
        // The row shows the name at once, then room for the disabled mark.
        QCOMPARE(list->model()->index(0, 0).data().toString().trimmed(), QStringLiteral("Balance to HR"));
        choose(reports, Relative);
        frequency->setValue(2);
        // Found by the enum value kept as item data, so the test does not depend on the unit's
        // label. With the frequency of 2 the schedule is every two weeks.
        unit->setCurrentIndex(unit->findData(int(db::ScheduledTaskUnit::Weeks)));
        checkAdmin(dialog, WardenName);
        // The doubled semicolon leaves an empty part between the two addresses. It is accepted,
        // and the text is expected in the store exactly as typed.
        QTest::keyClicks(emails, QStringLiteral("boss@example.com;; hr@example.com"));
        QTest::qWait(0); // the new rule's language is chosen in the next turn
        choose(language, QStringLiteral("Hungarian"));
        path->setFocus();
        QTest::keyClicks(path, QStringLiteral("hr/balance"));
        pressOk(dialog);
    }));
    QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Invalid save path")});
    const auto rules = storedRules();
    QCOMPARE(rules.size(), 1);
    // The typed path "hr/balance" comes back as "hr/balance.zip", with the rule marked as packed
    // although the test never touches that setting. The operator was checked by his full name but
    // is described by his user name. The first arg() call fills the markers 1 to 3, and the second
    // fills the lowest one left, 4, with the unit.
    QCOMPARE(describe(rules.first()),
             QStringLiteral("Balance to HR|%1|%2|boss@example.com;; hr@example.com|%3|%4 x2|"
                            "hr/balance.zip|packed yes")
                 .arg(Relative, fixtures::Warden, common::Localizer::hungarian)
                 .arg(int(db::ScheduledTaskUnit::Weeks)));

    // A separate runtime with its own log-in reads through the service, so the rule has to come
    // from the shared store and cannot be a leftover of this dialog's entities.
    OtherWorkstation other(screens);
    const auto context = other.logIn(fixtures::Clerk);
    auto read = other.runtime().get<common::IAttendanceAPIService>()->getDataForAutomatedReportDialog(Kinds, context);
    OtherWorkstation::run(read);
    const auto seen = read->result->getEntitiesOfType<db::AutomatedReportRule>();
    QCOMPARE(seen.size(), 1);
    QCOMPARE(seen.first()->getName(), QStringLiteral("Balance to HR"));
    QCOMPARE(seen.first()->getSavePath(), QStringLiteral("hr/balance.zip"));
}

void tst_AutomatedReportDialog::okRefusesWhatTheChecksFind_data()
{
    // Each row fills exactly one of the two texts: message is what the dialog's validation label
    // shows, question is the title of the message box. The empty one is compared as well, so a
    // refusal of the wrong sort fails.
    QTest::addColumn<Step>("change");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("question");
    // The step runs later, inside the dialog, so it keeps copies: the text by value, and the
    // pointer to the widget's name, which stays valid because the rows pass string literals.
    const auto field = [](const char* name, const QString& text) {
        return Step([name, text](AutomatedReportDialog& dialog) {
            SCREEN_CHILD(QLineEdit, edit, &dialog, name);
            retype(edit, text);
        });
    };
    const auto report = [](const QString& name) {
        return Step([name](AutomatedReportDialog& dialog) {
            SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
            choose(reports, name);
        });
    };
    // Five characters as typed but one without the spaces, so the name is measured after trimming.
    QTest::newRow("a name of one letter")
        << field("reportNameEdit", QStringLiteral("  a  "))
        << QStringLiteral("Reports must have a name between 2 and 50 characters.") << QString();
    // One letter above the upper limit of 50.
    QTest::newRow("a name of 51 letters")
        << field("reportNameEdit", QString(51, QLatin1Char('n')))
        << QStringLiteral("Reports must have a name between 2 and 50 characters.") << QString();
    // A comma separates addresses just as a semicolon does, and the message names only the part
    // that is not an address.
    QTest::newRow("an invalid address") << field("otherEmailEdit", QStringLiteral("boss@example.com, nobody"))
                                        << QStringLiteral("Invalid custom e-mail address: nobody") << QString();
    // The separators replace the address typed before, and with no operator checked and no path
    // given the rule has nowhere to go. A field that is merely not empty must not count as a
    // recipient.
    QTest::newRow("separators only") << field("otherEmailEdit", QStringLiteral(", ;;"))
                                     << QStringLiteral(
                                            "Please provide at least one administrator, e-mail address or save path!")
                                     << QString();
    QTest::newRow("a start in the past") << Step([](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QDateTimeEdit, start, &dialog, "startDateTimeEdit");
        start->setDateTime(QDateTime::currentDateTime().addDays(-3));
    }) << QString() << QStringLiteral("Missed reports");
    // The same title as for the path whose folder is not found in the first test; there Yes keeps
    // the path, here No leaves the rule unsaved.
    QTest::newRow("a path leading out") << field("pathEdit", QStringLiteral("../outside/balance")) << QString()
                                        << QStringLiteral("Invalid save path");
    QTest::newRow("a fixed period") << report(Fixed) << QString()
                                    << QStringLiteral("Automated report with absolute date.");
    // The message quotes the name 'Rule', which the test gives the new rule before it runs this
    // step.
    QTest::newRow("a report without settings")
        << report(Unreadable)
        << QStringLiteral("The saved report of 'Rule' cannot be read: ComplexTypeObserver is null.") << QString();
}

// Each refusal leaves the dialog open with its message, or asks and is
// answered No; nothing is stored.
void tst_AutomatedReportDialog::okRefusesWhatTheChecksFind()
{
    QFETCH(Step, change);
    QFETCH(QString, message);
    QFETCH(QString, question);
    answer({});
    QString shown;
    QVERIFY(runDialog([&](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QLineEdit, name, &dialog, "reportNameEdit");
        SCREEN_CHILD(QLineEdit, emails, &dialog, "otherEmailEdit");
        SCREEN_CHILD(QLabel, validation, &dialog, "validationLabel");
        SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
        addRule(dialog);
        // The rule is made complete first, with a report, a name and a recipient, and then the row
        // changes one thing. A refusal can so be put down to that change alone.
        choose(reports, Relative);
        retype(name, QStringLiteral("Rule"));
        QTest::keyClicks(emails, QStringLiteral("boss@example.com"));
        change(dialog);
        pressOk(dialog);
        // The refusal may come after the click has returned, and as a label or as a question
        // depending on the row, so either of them ends the wait.
        QVERIFY(QTest::qWaitFor([&] { return !boxes->asked.isEmpty() || validation->isVisible(); }, Patience));
        // Lets a little more time pass, so a second message or question is still caught by the
        // comparisons below, and a dialog that closes after the answer fails the visibility check.
        QTest::qWait(50);
        shown = validation->isVisible() ? validation->text() : QString();
        QVERIFY(dialog.isVisible());
        // The dialog is still open after a refusal, and runDialog() waits for it to close.
        dialog.reject();
    }));
    QCOMPARE(shown, message);
    QCOMPARE(boxes->titles(), question.isEmpty() ? QStringList() : QStringList{question});
    QCOMPARE(storedRules().size(), 0);
}

// The dialog has no read-only mode of its own: the service refuses the
// reader's save, which is shown, and the dialog stays open.
void tst_AutomatedReportDialog::aReaderOfTheReportsPageIsRefused()
{
    // The session is switched before the dialog opens, so loading and saving both run as the
    // reader. runDialog() waits for an enabled OK button, which means that the reader gets one as
    // well.
    reader = screens.openSession(Reader);
    screens.actAs(reader);
    answer({});
    QVERIFY(runDialog([this](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QLineEdit, emails, &dialog, "otherEmailEdit");
        SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
        addRule(dialog);
        choose(reports, Relative);
        QTest::keyClicks(emails, QStringLiteral("boss@example.com"));
        pressOk(dialog);
        QVERIFY(QTest::qWaitFor([this] { return !boxes->asked.isEmpty(); }, Patience));
        // The message box is the only sign of the refusal here. It is checked while the dialog is
        // open, since it has to appear without closing it.
        QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Error during saving")});
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    QCOMPARE(storedRules().size(), 0);
}

// Yes keeps the start and sends the missed report; a later OK of the same
// dialog, after another refusal, does not ask again.
void tst_AutomatedReportDialog::aConfirmedStartIsNotAskedAgain()
{
    answer({{QStringLiteral("Missed reports"), QMessageBox::Yes}});
    // Taken once, so the date typed into the dialog and the one compared with the store at the end
    // are the same moment.
    const QDateTime start = QDateTime::currentDateTime().addDays(-3);
    QVERIFY(runDialog([this, start](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
        SCREEN_CHILD(QLineEdit, emails, &dialog, "otherEmailEdit");
        SCREEN_CHILD(QDateTimeEdit, startEdit, &dialog, "startDateTimeEdit");
        addRule(dialog);
        choose(reports, Fixed);
        QTest::keyClicks(emails, QStringLiteral("boss@example.com"));
        startEdit->setDateTime(start);
        pressOk(dialog);
        // The first OK asks twice: the missed report is confirmed with Yes, then the fixed period
        // of the report is declined with No, which keeps the dialog open.
        QVERIFY(QTest::qWaitFor([this] { return boxes->asked.size() == 2; }, Patience));
        QCOMPARE(boxes->titles().last(), QStringLiteral("Automated report with absolute date."));
        QVERIFY(dialog.isVisible());
        choose(reports, Relative);
        // There is no reject() after this one: the second OK has to save and close the dialog by
        // itself, or runDialog() fails. If the start were asked about again, a third title would
        // appear in the list below.
        pressOk(dialog);
    }));
    QCOMPARE(boxes->titles(),
             (QStringList{QStringLiteral("Missed reports"), QStringLiteral("Automated report with absolute date.")}));
    const auto rules = storedRules();
    QCOMPARE(rules.size(), 1);
    const auto task = rules.first()->getScheduledTask();
    QVERIFY(task);
    // The backend's scheduler may have sent the missed report by now, which
    // moves the next sending on.
    QVERIFY(qAbs(task->getBaseDateTime().secsTo(start)) < 60);
    QVERIFY(task->getTargetDateTime() >= task->getBaseDateTime());
}

void tst_AutomatedReportDialog::fixedPeriodsAreListedByName_data()
{
    // The two rows stand on both sides of the limit: four rules are all named, while with five
    // only three are, and the rest is counted, 5 - 3 = 2.
    QTest::addColumn<int>("rules");
    QTest::addColumn<QString>("listed");
    // New rules come from the entity manager newest first.
    QTest::newRow("four, all named") << 4 << "R4,\nR3,\nR2,\nR1";
    QTest::newRow("five, three named") << 5 << "R5,\nR4,\nR3,\nand 2 other reports";
}

// Every rule is checked, not only the selected one.
void tst_AutomatedReportDialog::fixedPeriodsAreListedByName()
{
    QFETCH(int, rules);
    QFETCH(QString, listed);
    listed.replace(QStringLiteral("\\n"), QStringLiteral("\n"));
    answer({});
    QVERIFY(runDialog([rules](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
        SCREEN_CHILD(QLineEdit, name, &dialog, "reportNameEdit");
        SCREEN_CHILD(QLineEdit, emails, &dialog, "otherEmailEdit");
        // Each added rule becomes the one being edited, so the fields below belong to it and the
        // earlier rules keep their values. The rules are named R1 upwards, which makes their order
        // visible in the message.
        for (int i = 1; i <= rules; ++i) {
            addRule(dialog);
            choose(reports, Fixed);
            retype(name, QStringLiteral("R%1").arg(i));
            QTest::keyClicks(emails, QStringLiteral("boss@example.com"));
        }
        pressOk(dialog);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    }));
    // One question covers all the rules instead of one for each.
    QCOMPARE(boxes->asked.size(), 1);
    // Only the text before the first ";\n" is compared, which drops the rest of the question. The
    // names are joined with a comma and a line break, so the cut cannot fall inside the list.
    QCOMPARE(boxes->asked.first().text.section(QStringLiteral(";\n"), 0, 0),
             QStringLiteral("The following automated reports set with fixed date:\n") + listed);
    QCOMPARE(storedRules().size(), 0);
}

// A page names the rule to show with "idParam"; deleting it asks first.
void tst_AutomatedReportDialog::aPreselectedRuleIsDeletedOnlyWhenConfirmed()
{
    // The handler holds a reference to this variable, so the answer can change while the dialog is
    // open. That is why the test has its own answers instead of calling answer(), whose map is
    // fixed.
    QMessageBox::StandardButton deleting = QMessageBox::No;
    const fixtures::AllMessageBoxAnswers answers([&deleting](const ModalMessageBox::Request&) { return deleting; });
    QVERIFY(runDialog([](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
        SCREEN_CHILD(QLineEdit, emails, &dialog, "otherEmailEdit");
        addRule(dialog);
        choose(reports, Relative);
        QTest::keyClicks(emails, QStringLiteral("boss@example.com"));
        pressOk(dialog);
    }));
    QCOMPARE(storedRules().size(), 1);
    const int id = storedRules().first()->getId();
    QVERIFY(runDialog(
        [&deleting](AutomatedReportDialog& dialog) {
            SCREEN_CHILD(QListView, list, &dialog, "reportList");
            SCREEN_CHILD(QLineEdit, name, &dialog, "reportNameEdit");
            // The rule is selected without a click, by the id passed at the end of this call.
            QCOMPARE(list->selectionModel()->selectedIndexes().size(), 1);
            QCOMPARE(name->text(), QStringLiteral("Automated report 1"));
            QToolButton* remove = dialog.findChild<client::SmartToolBar*>()->getToolButton(client::uihelper::Delete);
            remove->click();
            // After No the row is still there, so the same button can be pressed again for the
            // answer Yes.
            QCOMPARE(list->model()->rowCount(), 1);
            deleting = QMessageBox::Yes;
            remove->click();
            QCOMPARE(list->model()->rowCount(), 0);
            pressOk(dialog);
        },
        {{QStringLiteral("idParam"), id}}));
    // Two questions in all, one for each press of the button. Saving the rule in the first dialog
    // and closing the second with OK asked nothing.
    QCOMPARE(answers.titles(),
             (QStringList{QStringLiteral("Deleting automated report rule"),
                          QStringLiteral("Deleting automated report rule")}));
    QCOMPARE(storedRules().size(), 0);
    // The schedule is an entity of its own, so it has to be looked for separately: deleting the
    // rule must not leave it behind.
    QVERIFY(screens.store().getAll(EntityType::ScheduledTask, common::EntityQueryMethod::Current).isEmpty());
}

void tst_AutomatedReportDialog::theSmtpSettingsOpenFromTheDialog()
{
    answer({});
    QString title;
    QVERIFY(runDialog([&title](AutomatedReportDialog& dialog) {
        // Registered before the click, since the settings dialog has to be handled as soon as it
        // opens. Its title is copied out because the dialog is gone by the time of the comparison,
        // and a title that is no longer empty also ends the wait below.
        inNextDialog<client::SMTPSettingsDialog>([&title](client::SMTPSettingsDialog& smtp) {
            title = smtp.windowTitle();
            smtp.reject();
        });
        SCREEN_CHILD(QPushButton, smtp, &dialog, "sendTestEmailButton");
        smtp->click();
        QVERIFY(QTest::qWaitFor([&title] { return !title.isEmpty(); }, Patience));
        dialog.reject();
    }));
    // The clerk has only read access to the settings page, and that is enough to open the dialog
    // without any message.
    QCOMPARE(boxes->titles(), QStringList());
    QCOMPARE(title, QStringLiteral("SMTP Settings"));
}

// A page whose kind of saved report has none stored.
void tst_AutomatedReportDialog::withoutBatchExportsNothingCanBeAdded()
{
    QStringList reasons;
    QString placeholder;
    // The stored reports are all of the balance kind, so a dialog asked for truck activities finds
    // none of them.
    QVERIFY(runDialog(
        [&reasons, &placeholder](AutomatedReportDialog& dialog) {
            SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
            SCREEN_CHILD(QLabel, hint, &dialog, "infoText");
            QCOMPARE(reports->count(), 0);
            placeholder = hint->text();
            auto* bar = dialog.findChild<client::SmartToolBar*>();
            QVERIFY(bar);
            // Every button is disabled and gives its reason in the tool tip. The tips are
            // collected here and compared after the dialog has closed.
            for (const int id : {client::uihelper::Add2, client::uihelper::Delete, client::uihelper::Deactivate}) {
                QToolButton* button = bar->getToolButton(id);
                QVERIFY(button && !button->isEnabled());
                reasons << button->toolTip();
            }
            dialog.reject();
        },
        {}, {db::SavedFilterFilterType::TruckActivity}));
    QCOMPARE(placeholder,
             QStringLiteral("There are no available batch exports to use in a report. Please make sure a "
                            "batch export is saved before setting up automated reports"));
    const QString none = QStringLiteral("No available batch export");
    QCOMPARE(reasons, (QStringList{none, none, none}));
}

void tst_AutomatedReportDialog::operatorsWithoutReadAccessAreNamed_data()
{
    // The marker in the expected text stands for the operator's full name, which the test fills in
    // at each place it occurs. With seven rules three are listed and 7 - 3 = 4 are counted.
    QTest::addColumn<int>("rules");
    QTest::addColumn<QString>("entries");
    // The operators' groups and departments are not in the dialog's data:
    // none of them reads Ada there.
    QTest::newRow("one rule") << 1 << "R1:\n\t%1";
    QTest::newRow("seven rules, three shown") << 7 << "R7:\n\t%1\nR6:\n\t%1\nR5:\n\t%1\nand 4 more automated reports";
}

// Every rule over Ada's report names its operator; No keeps the dialog open.
void tst_AutomatedReportDialog::operatorsWithoutReadAccessAreNamed()
{
    QFETCH(int, rules);
    QFETCH(QString, entries);
    const auto users = common::DataSet::EntitySet{
        screens.store().getById(EntityType::User, adaId, common::EntityQueryMethod::Current)};
    // Wraps the service the program itself uses, so loading and saving still reach the real one,
    // and only the dialog's data gets Ada added.
    const auto service =
        std::make_shared<UsersAlongside>(ProgramHarness::facade<common::IAttendanceAPIService>(), users);
    // The row is taken by reference so that it can be replaced, and the program's own is copied
    // first to be put back later.
    auto& row = client::UIFactory::dialogBindings[typeid(common::IAutomatedReportDialog)];
    const auto programRow = row;
    row = [this, service](const qorb::any& pack) -> common::IDialogBase* {
        const auto arguments = qorb::any_cast<common::IAutomatedReportDialog::Arguments>(pack);
        return new AutomatedReportDialog(screens.bundle(), screens.tasks(), service,
                                         std::shared_ptr<client::core::IFileDialogHandler>(), std::get<0>(arguments),
                                         std::get<1>(arguments), std::get<2>(arguments));
    };
    answer({});
    // The result is kept instead of being checked at once: a failing QVERIFY would leave the test
    // before the program's row is restored, and later tests would open their dialogs with this
    // test's service.
    const bool ran = runDialog([rules](AutomatedReportDialog& dialog) {
        SCREEN_CHILD(QComboBox, reports, &dialog, "savedFilterComboBox");
        SCREEN_CHILD(QLineEdit, name, &dialog, "reportNameEdit");
        for (int i = 1; i <= rules; ++i) {
            addRule(dialog);
            choose(reports, OfAda);
            retype(name, QStringLiteral("R%1").arg(i));
            // No address or path is given, so the checked operator is the rule's only recipient,
            // which is enough to pass that check.
            checkAdmin(dialog, WardenName);
        }
        pressOk(dialog);
        QVERIFY(dialog.isVisible());
        dialog.reject();
    });
    client::UIFactory::dialogBindings[typeid(common::IAutomatedReportDialog)] = programRow;
    QVERIFY(ran);
    // Ada's report has a fixed period too, yet no question about it appears: missing access is
    // asked about first, and No ends the checks.
    QCOMPARE(boxes->titles(), QStringList{QStringLiteral("Missing access levels")});
    QCOMPARE(boxes->asked.first().text,
             QStringLiteral("The following report rules have operators without read access to the full interval of the "
                            "selected report. These operator will receive the report, but will not see the worktime "
                            "data in the time intervals without access.\n%1\nDo you wish to continue?")
                 .arg(entries.arg(WardenName)));
    QCOMPARE(storedRules().size(), 0);
}

// The class with Q_OBJECT is defined in this source file and not in a header, so the generated moc
// code has to be included after it.
QTEST_MAIN(tst_AutomatedReportDialog)
#include "tst_AutomatedReportDialog.moc"
