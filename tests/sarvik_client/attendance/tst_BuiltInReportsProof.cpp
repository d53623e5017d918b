// The built-in worktime reports over a month that a simulated controller
// recorded (ReportProofSite): each report run in the program's report dialog as an
// operator runs it (type, period, subjects and options chosen in its
// widgets, Export clicked, the file dialog answered), exported through the
// program's attendance service in the task registry; the files read back
// (workbooks with the backend's reader, PDF text with pdftotext, CSV
// parsed) hold the figures worked out by hand for three users. An operator
// who reads one department gets its users only and is refused the others.
#include "FakeSettingsCache.h"
#include "MessageBoxAnswers.h"
#include "NextDialog.h"
#include "ReportProofSite.h"
#include "ScreenClicks.h"
#include "ScreenFixture.h"
#include "StoreSeeding.h"

#include "attendance/WorktimeReportDialog.h"
#include "entitymanager/EntityManager.h"
#include "injection/InjectorHelper.h"
#include "models/CheckableEntityModel.h"
#include "reports/AttendanceReportProvider.h"
#include "reports/BalanceReportProvider.h"
#include "reports/CalendarReportProvider.h"
#include "reports/DayOffReportProvider.h"
#include "reports/DayOffSummaryReportProvider.h"
#include "reports/MonthlyDetailsReportProvider.h"
#include "reports/MultipleUserDetailsReportProvider.h"
#include "reports/MultipleUsersDailyActivitiesReportProvider.h"
#include "reports/MultipleUsersSummaryReportProvider.h"
#include "reports/RawActivitiesReportProvider.h"
#include "reports/ReportDialog.h"
#include "reports/ReportFileDelivery.h"
#include "reports/UserDailyActivitiesReportProvider.h"
#include "reports/UserMonthlyActivitiesReportProvider.h"
#include "reports/UsersMonthlyActivitiesReportProvider.h"
#include "selectors/EntitySelector.h"
#include "session/FileDialogHandler.h"
#include "session/ITaskRegistry.h"
#include "session/SessionServiceBundle.h"
#include "ui/UIFactory.h"
#include "widgets/ReportTimeSelector.h"

#include "qorb/Any.h"
#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/files/XlsxDocument.h"
#include "sarvik/backend/store/files/XlsxReader.h"
#include "sarvik/backend/store/files/ZipEntryChecker.h"
#include "sarvik/backend/store/files/ZipEntryDevice.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/IAttendanceAPIService.h"
#include "sarvik/common/Privilege.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/FileResult.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/common/ui/IBasicReportsPage.h"
#include "sarvik/common/ui/ICalendarPage.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/DepartmentAdministratorsRelation.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeProfile.h"
#include "sarvik/db/WorktimeProfileWorktimeControlUnit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QWidget>
#include <QtTest>

#include <cmath>
#include <functional>

using namespace sarvik;
using client::IReportProvider;
using Context = common::IReportDialog::Context;
using Level = db::AdminPrivilegeAccessLevel;
using ReportTypes = common::ReportTypes;
using Site = fixtures::ReportProofSite;

namespace {

QString reportsKey()
{
    return common::Privilege::of<common::IBasicReportsPage>().getKey();
}

QString calendarKey()
{
    return common::Privilege::of<common::ICalendarPage>().getKey();
}

const QStringList Chosen{QStringLiteral("S01"), QStringLiteral("S02"), QStringLiteral("P01")};

// A task's export on a loaded machine.
constexpr int Patience = 30000;

// The program's file dialogs, each answered with the base name: the
// handler adds the extension of the file type the dialog asks for.
class SaveAs : public client::core::FileDialogHandler
{
public:
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return base;
    }
    using FileDialogHandler::getSaveFileName;

    QString base;
};

// The dialog's child shown now, of that object name unless empty.
template <typename Widget>
Widget* shown(QWidget& dialog, const QString& name = {})
{
    for (Widget* widget : dialog.findChildren<Widget*>(name)) {
        if (widget->isVisibleTo(&dialog))
            return widget;
    }
    return nullptr;
}

void chooseType(QWidget& dialog, const QString& name)
{
    auto* types = dialog.findChild<QComboBox*>(QStringLiteral("reportTypesComboBox"));
    QVERIFY(types);
    const int index = types->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    types->setCurrentIndex(index);
    // The parameters of the type shown before go, the type's own show.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// The balance report's period is its balance period's: it has no selector.
void choosePeriod(QWidget& dialog, const QDate& first, const QDate& last)
{
    auto* selector = shown<client::ReportTimeSelector>(dialog);
    if (!selector)
        return;
    auto* specific = selector->findChild<QRadioButton*>(QStringLiteral("specificRadioButton"));
    auto* start = selector->findChild<QDateEdit*>(QStringLiteral("startDate"));
    auto* end = selector->findChild<QDateEdit*>(QStringLiteral("endDate"));
    QVERIFY(specific && start && end);
    specific->click();
    // Each edit may pull the other end within the range limit: typed twice.
    for (int twice = 0; twice < 2; ++twice) {
        start->setDate(first);
        end->setDate(last);
    }
    QCOMPARE(selector->startDate(), first);
    QCOMPARE(selector->endDate(), last);
}

// The rows ticked in the subjects panel, departments when asked.
void chooseSubjects(QWidget& dialog, const QStringList& rows, bool departments)
{
    if (rows.isEmpty())
        return;
    if (departments) {
        auto* mode = shown<QRadioButton>(dialog, QStringLiteral("departmentRadioButton"));
        QVERIFY(mode);
        mode->click();
    }
    auto* selector = shown<client::core::EntitySelector>(dialog);
    QVERIFY(selector && selector->model());
    for (const QString& row : rows) {
        const QModelIndex index = fixtures::findRow(selector->model(), row);
        QVERIFY2(index.isValid(), qPrintable(row));
        QVERIFY(selector->model()->setData(index, Qt::Checked, Qt::CheckStateRole));
    }
}

// The sums included, one merged document, one PDF unless each user's own.
void chooseOptions(QWidget& dialog, bool singleDocument)
{
    for (QCheckBox* box : dialog.findChildren<QCheckBox*>()) {
        if (!box->isVisibleTo(&dialog))
            continue;
        bool wanted = box->isChecked();
        if (box->text() == QLatin1String("Include summary"))
            wanted = true;
        else if (box->text() == QLatin1String("Is single page"))
            wanted = singleDocument;
        if (box->isChecked() != wanted)
            box->click();
        QCOMPARE(box->isChecked(), wanted);
    }
    if (auto* count = shown<QComboBox>(dialog, QStringLiteral("documentComboBox")))
        count->setCurrentIndex(count->findData(int(common::ReportDocumentCount::SingleMerged)));
}

void chooseBalancePeriod(QWidget& dialog, const QString& profile, int period)
{
    auto* profiles = shown<QComboBox>(dialog, QStringLiteral("worktimeProfileCmbBox"));
    if (!profiles)
        return;
    QVERIFY2(profiles->findText(profile) >= 0, qPrintable(profiles->itemText(0)));
    profiles->setCurrentIndex(profiles->findText(profile));
    auto* periods = shown<QComboBox>(dialog, QStringLiteral("periodComboBox"));
    QVERIFY(periods && periods->findData(period) >= 0);
    periods->setCurrentIndex(periods->findData(period));
}

// The rows of one table of a file, its headers first.
using Table = QList<QStringList>;

// What a report run left in its folder, read back; the text of its failure
// when it failed.
struct Produced
{
    QStringList files; // names, sorted
    QList<Table> tables; // of workbooks and CSV texts
    QStringList lines; // of PDF documents, simplified
    QString failure;
};

// What the operator chooses for a report: the provider, its period and
// users; a raw type instead of a provider is asked of the service directly.
struct Choice
{
    QString provider;
    QDate first = Site::firstDay();
    QDate last = Site::lastDay();
    ReportTypes rawType = ReportTypes::None;
    QStringList users = Chosen;
    bool oneUser = false; // each user's report of his own
    bool singleDocument = true;
    bool departments = false; // the subjects are departments
};

// The program's dialog offers neither the raw export (a plug-in's to offer)
// nor these five, which only the editor of one saved report offers and
// whose save writes no file: their providers' files are saved directly.
const QStringList NotExported{"users' monthly", "daily", "users' daily", "calendar", "monthly", "raw"};

const QMap<QString, Choice>& choices()
{
    static const QMap<QString, Choice> all{
        {"attendance", {"attendance"}},
        {"attendance per user",
         {"attendance", Site::firstDay(), Site::lastDay(), ReportTypes::None, Chosen, false, false}},
        {"monthly details", {"monthly details"}},
        {"users' monthly", {"users' monthly"}},
        {"daily", {"daily", QDate(2026, 2, 2), QDate(2026, 2, 2), ReportTypes::None, {}, true}},
        {"users' daily", {"users' daily", QDate(2026, 2, 12), QDate(2026, 2, 12)}},
        {"calendar", {"calendar", Site::firstDay(), Site::lastDay(), ReportTypes::None, {}, true}},
        {"users' details", {"users' details"}},
        {"monthly", {"monthly", Site::firstDay(), Site::lastDay(), ReportTypes::None, {}, true}},
        {"summary", {"summary"}},
        // The Office profile's balance: its users only.
        {"balance", {"balance", Site::firstDay(), Site::lastDay(), ReportTypes::None, {"S01", "S02"}}},
        {"days off", {"days off"}},
        {"raw", {"raw"}},
        {"days off summary", {"days off summary"}},
        // The payroll programs' types carry the same figures in CSV and PDF;
        // no dialog offers them (a plug-in's), so the service is asked.
        {"payroll csv", {QString(), Site::firstDay(), Site::lastDay(), ReportTypes::NexonTime}},
        {"other payroll csv", {QString(), Site::firstDay(), Site::lastDay(), ReportTypes::Novitax}},
        {"payroll pdf", {QString(), Site::firstDay(), Site::lastDay(), ReportTypes::Fernquist}},
    };
    return all;
}

// The text's tables, an empty line between two.
void addCsvTables(const QString& text, QList<Table>& tables)
{
    Table table;
    for (const QString& line : text.split(QLatin1Char('\n'))) {
        if (line.trimmed().isEmpty()) {
            if (!table.isEmpty())
                tables << std::exchange(table, Table());
            continue;
        }
        QStringList fields;
        QString field;
        bool quoted = false;
        for (int i = 0; i < line.size(); ++i) {
            const QChar c = line.at(i);
            if (c == QLatin1Char('"') && quoted && i + 1 < line.size() && line.at(i + 1) == QLatin1Char('"'))
                field += line.at(++i);
            else if (c == QLatin1Char('"'))
                quoted = !quoted;
            else if (c == QLatin1Char(',') && !quoted)
                fields << std::exchange(field, QString());
            else if (c != QLatin1Char('\r'))
                field += c;
        }
        table << (fields << field);
    }
    if (!table.isEmpty())
        tables << table;
}

// Each sheet's rows, a day as its ISO date and a moment to the minute.
QList<Table> sheetTables(const QByteArray& bytes)
{
    QList<Table> tables;
    for (const auto& sheet : backend::XlsxReader(bytes).read().sheets) {
        Table table;
        for (const auto& cells : sheet.rows) {
            QStringList row;
            for (int column = 1; column <= cells.lastKey(); ++column) {
                const QVariant value = cells.value(column).value;
                if (value.userType() != QMetaType::Double) {
                    row << value.toString();
                    continue;
                }
                const double serial = value.toDouble();
                const QDateTime time = backend::XlsxDocument::dateTimeOf(serial);
                const qint64 minute = std::llround(time.toMSecsSinceEpoch() / 60000.0) * 60000;
                row << (serial < 10000 ? QString::number(serial)
                            : serial == std::floor(serial)
                            ? time.date().toString(Qt::ISODate)
                            : QDateTime::fromMSecsSinceEpoch(minute).toString(QStringLiteral("yyyy-MM-dd HH:mm")));
            }
            table << row;
        }
        tables << table;
    }
    return tables;
}

QStringList pdfLines(const QString& path)
{
    QProcess tool;
    tool.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
    if (!tool.waitForFinished(30000) || tool.exitCode() != 0)
        return {QStringLiteral("pdftotext failed")};
    QStringList lines;
    for (const QString& line : QString::fromUtf8(tool.readAllStandardOutput()).split(QLatin1Char('\n')))
        lines << line.simplified();
    return lines;
}

// The archive's files in the folder, checked as the backend checks archives.
QString unzipped(const QByteArray& archive, const QString& folder)
{
    QDir().mkpath(folder);
    for (const auto& entry : backend::ZipEntryChecker::entries(archive, {})) {
        backend::ZipEntryDevice device(archive, entry.dataOffset, entry.packedSize, entry.deflated);
        QFile file(QDir(folder).filePath(entry.name));
        if (file.open(QIODevice::WriteOnly))
            file.write(device.readAll());
    }
    return folder;
}

Produced readBack(const QString& folder)
{
    Produced produced;
    const QDir dir(folder);
    produced.files = dir.entryList(QDir::Files, QDir::Name);
    for (const QString& name : qAsConst(produced.files)) {
        QFile file(dir.filePath(name));
        if (name.endsWith(QLatin1String(".pdf"))) {
            produced.lines << pdfLines(file.fileName());
            continue;
        }
        if (!file.open(QIODevice::ReadOnly))
            continue;
        if (name.endsWith(QLatin1String(".zip"))) {
            const Produced unpacked = readBack(unzipped(file.readAll(), dir.filePath(name + QStringLiteral(".d"))));
            produced.tables << unpacked.tables;
            produced.lines << unpacked.lines;
            continue;
        }
        if (name.endsWith(QLatin1String(".xlsx")))
            produced.tables << sheetTables(file.readAll());
        else if (name.endsWith(QLatin1String(".csv")))
            addCsvTables(QString::fromUtf8(file.readAll()), produced.tables);
    }
    return produced;
}

const QString NoRow = QStringLiteral("<no row>");

// "Header=value" of the row of the user (and of the day, unless empty) in
// the tables; the cells asked for only. NoRow without a row.
QStringList cellsOf(const QList<Table>& tables, const QString& user, const QString& day, const QStringList& asked)
{
    for (const Table& table : tables) {
        if (table.isEmpty())
            continue;
        const QStringList& headers = table.first();
        const int dayColumn = headers.indexOf(QStringLiteral("Day"));
        for (const QStringList& row : table.mid(1)) {
            if (row.value(0) != user || (!day.isEmpty() && row.value(dayColumn) != day))
                continue;
            if (asked == QStringList{NoRow})
                return {row.join(QLatin1Char('|'))};
            QStringList found;
            for (const QString& cell : asked) {
                const QString header = cell.section(QLatin1Char('='), 0, 0);
                found << header + QLatin1Char('=') + row.value(headers.indexOf(header), QStringLiteral("<none>"));
            }
            return found;
        }
    }
    return {NoRow};
}

// The values of the calendar's cell of the day, its date line left out.
// The calendar shows the worked time and the balance change by default.
QStringList calendarValues(const QList<Table>& tables, const QString& day)
{
    for (const Table& table : tables) {
        for (const QStringList& row : table.mid(1)) {
            for (const QString& cell : row) {
                QStringList lines = cell.split(QLatin1Char('\n'));
                if (lines.takeFirst() != day)
                    continue;
                for (QString& line : lines)
                    line = line.section(QStringLiteral(": "), 1);
                return lines;
            }
        }
    }
    return {NoRow};
}

QString valueOf(const QStringList& cells, const QString& header)
{
    for (const QString& cell : cells) {
        if (cell.section(QLatin1Char('='), 0, 0) == header)
            return cell.section(QLatin1Char('='), 1);
    }
    return {};
}

// The PDF line of the user's day holds the asked values in their order;
// there is no such line when NoRow is asked.
bool pdfHolds(const QStringList& lines, const QString& user, const QString& day, const QStringList& asked)
{
    const QString start = user + QLatin1Char(' ') + day + QLatin1Char(' ');
    if (asked == QStringList{NoRow})
        return std::none_of(lines.cbegin(), lines.cend(), [&](const QString& line) { return line.startsWith(start); });
    QStringList values;
    for (const QString& cell : asked) {
        const QString value = cell.section(QLatin1Char('='), 1);
        if (!value.isEmpty())
            values << value;
    }
    for (const QString& line : lines) {
        if (line.startsWith(start) && line.contains(values.join(QLatin1Char(' '))))
            return true;
    }
    return false;
}

} // namespace

class BuiltInReportsProofTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void everyReportHoldsTheHandComputedFigures_data();
    void everyReportHoldsTheHandComputedFigures();
    void reportsShowNoOtherUser_data();
    void reportsShowNoOtherUser();
    void aDepartmentLimitedOperatorReportsOnItsUsersOnly();

private:
    std::shared_ptr<IReportProvider> providerOf(const QString& name,
                                                const std::shared_ptr<client::EntityManager>& manager,
                                                const std::shared_ptr<client::core::IAuthContext>& auth) const;
    // The operator's run in the report dialog opened through the UI
    // factory: the choice made in its widgets (over the saved choice in
    // args), Export clicked, the file dialog answered with a file in the
    // folder; the text of a failure, empty when the file was written.
    QString runReport(const Choice& choice, const QString& folder, const QVariantMap& args = {});
    // What the dialog does for a report it does not export: the choices
    // shown by the provider's parameter providers, the request built back
    // from them, the export and the save into the folder.
    QString saveDirectly(IReportProvider& provider, const common::WorktimeReportParams& chosen,
                         const common::ExportFormats& formats, const QString& folder);
    QString exportDirectly(ReportTypes type, const QList<int>& users, const QString& folder);
    // Each report once, as the warden chooses it for the three users.
    const Produced& produced(const QString& report, const QString& user);
    common::WorktimeReportParams chosenFor(const Choice& choice, const QList<int>& users) const;

    fixtures::ScreenFixture screens{{{reportsKey(), int(Level::FullAccess)}, {calendarKey(), int(Level::ReadAccess)}}};
    Site site{screens};
    std::shared_ptr<OperatorSession> warden;
    std::shared_ptr<client::EntityManager> wardensView;
    std::shared_ptr<common::IAttendanceAPIService> attendance;
    std::shared_ptr<SaveAs> saveAs = std::make_shared<SaveAs>();
    QMap<QString, Produced> made;
    QTemporaryDir folders;
    int runs = 0;
};

void BuiltInReportsProofTest::initTestCase()
{
    screens.start();
    if (!screens.isStarted())
        return;
    site.build();
    // The program's dialog, built as its row builds it, with the acting
    // operator's task registry and file dialogs answered in the folder.
    client::UIFactory::dialogBindings[typeid(common::IReportDialog)] = [files = saveAs](const qorb::any& pack) {
        const auto injector = client::InjectorHelper::getInstance();
        const auto bundle = injector->get<client::core::SessionServiceBundle>();
        return static_cast<common::IDialogBase*>(new client::WorktimeReportDialog(
            bundle, injector->get<qorb::common::AsyncTaskService>(),
            injector->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>(), bundle->taskRegistry(), files,
            std::get<0>(qorb::any_cast<common::IReportDialog::Arguments>(pack))));
    };
    attendance =
        client::InjectorHelper::getInstance()->get<common::IAttendanceAPIService, common::svctag::ServiceProxy>();
    screens.settings().values[db::SettingsDataKey::WorkingDays] = 31;
    screens.settings().values[db::SettingsDataKey::ReportReferenceDateTime] = QDateTime(QDate(2026, 3, 2), QTime(8, 0));
    screens.settings().values[db::SettingsDataKey::NameDisplayFormat] = QString();
    // The month took the sessions of the start past their time.
    warden = screens.openSession(fixtures::Warden);
    screens.actAs(warden);
    screens.serveFacades(warden->getCallerContext());
    wardensView = site.offeredTo(warden->getCallerContext());
    QVERIFY(wardensView);
}

void BuiltInReportsProofTest::cleanupTestCase()
{
    wardensView.reset();
    warden.reset();
    client::UIFactory::dialogBindings.erase(typeid(common::IReportDialog));
    screens.stop();
}

void BuiltInReportsProofTest::init()
{
    screens.actAs(warden);
    screens.serveFacades(warden->getCallerContext());
}

std::shared_ptr<IReportProvider>
BuiltInReportsProofTest::providerOf(const QString& name, const std::shared_ptr<client::EntityManager>& manager,
                                    const std::shared_ptr<client::core::IAuthContext>& auth) const
{
    const auto settings = screens.bundle()->settingsCache();
    const auto make = [&](auto* type) -> std::shared_ptr<IReportProvider> {
        using T = std::remove_pointer_t<decltype(type)>;
        return std::make_shared<T>(attendance, manager, auth, settings, Context::BatchExport);
    };
    using namespace client;
    const QMap<QString, std::function<std::shared_ptr<IReportProvider>()>> makers{
        {"attendance", [&] { return make((AttendanceReportProvider*)nullptr); }},
        {"monthly details", [&] { return make((MonthlyDetailsReportProvider*)nullptr); }},
        {"users' monthly", [&] { return make((UsersMonthlyActivitiesReportProvider*)nullptr); }},
        {"daily", [&] { return make((UserDailyActivitiesReportProvider*)nullptr); }},
        {"users' daily", [&] { return make((MultipleUsersDailyActivitiesReportProvider*)nullptr); }},
        {"calendar", [&] { return make((CalendarReportProvider*)nullptr); }},
        {"users' details", [&] { return make((MultipleUserDetailsReportProvider*)nullptr); }},
        {"monthly", [&] { return make((UserMonthlyActivitiesReportProvider*)nullptr); }},
        {"summary", [&] { return make((MultipleUsersSummaryReportProvider*)nullptr); }},
        {"balance", [&] { return make((BalanceReportProvider*)nullptr); }},
        {"days off", [&] { return make((DayOffReportProvider*)nullptr); }},
        {"raw", [&] { return make((RawActivitiesReportProvider*)nullptr); }},
        {"days off summary", [&] { return make((DayOffSummaryReportProvider*)nullptr); }},
    };
    return makers.value(name)();
}

common::WorktimeReportParams BuiltInReportsProofTest::chosenFor(const Choice& choice, const QList<int>& users) const
{
    common::WorktimeReportParams params;
    params.startDate_ = choice.first;
    params.endDate_ = choice.last;
    params.userIds_ = users;
    params.includeSummary_ = true;
    params.documentCount_ = common::ReportDocumentCount::SingleMerged;
    params.isSinglePage_ = true;
    return params;
}

QString BuiltInReportsProofTest::runReport(const Choice& choice, const QString& folder, const QVariantMap& args)
{
    const auto provider = providerOf(choice.provider, wardensView, warden);
    // The question whether to open the file written, or the failure's.
    fixtures::MessageBoxAnswers told(QMessageBox::Cancel);
    QString failure = QStringLiteral("the dialog did not run");
    bool ran = false;
    int balancePeriod = 0;
    for (const auto& period : wardensView->getAll<db::BalancePeriod>(common::EntityQueryMethod::Current)) {
        const auto profile = period->getWorktimeProfile(common::EntityQueryMethod::Current);
        if (profile && profile->getName() == QLatin1String("Office"))
            balancePeriod = period->getId();
    }
    inNextDialog<client::ReportDialog>(
        [&](client::ReportDialog& dialog) {
            chooseType(dialog, provider->name());
            choosePeriod(dialog, choice.first, choice.last);
            chooseBalancePeriod(dialog, QStringLiteral("Office"), balancePeriod);
            chooseSubjects(dialog, choice.users, choice.departments);
            chooseOptions(dialog, choice.singleDocument);
            if (QTest::currentTestFailed())
                return;
            saveAs->base = QDir(folder).filePath(QStringLiteral("report"));
            auto* exportButton = shown<QPushButton>(dialog, QStringLiteral("exportButton"));
            QVERIFY(exportButton);
            QTest::mouseClick(exportButton, Qt::LeftButton);
            if (!QTest::qWaitFor([&] { return !told.asked.isEmpty(); }, Patience))
                failure = QStringLiteral("no answer: ") + dialog.findChild<QLabel*>("validationLabel")->text();
            else if (told.asked.first().title != QLatin1String("Export"))
                failure = told.asked.first().title + QStringLiteral(": ") + told.asked.first().text;
            else
                failure.clear();
            ran = true;
            dialog.reject();
        },
        [](client::ReportDialog& dialog) { return dialog.isInitialized(); });
    client::UIFactory::openDialog<common::IReportDialog>(
        screens.mainWindow()->widget(), {args}, [](common::IReportDialog* dialog) { dialog->dialog()->exec(); });
    if (!QTest::qWaitFor([&] { return ran || QTest::currentTestFailed(); }, 2 * Patience))
        failure = QStringLiteral("the dialog did not open");
    return failure;
}

QString BuiltInReportsProofTest::saveDirectly(IReportProvider& provider, const common::WorktimeReportParams& chosen,
                                              const common::ExportFormats& formats, const QString& folder)
{
    QWidget dialogArea;
    provider.initParamProviders(&dialogArea, {});
    provider.updateParamProviders(chosen, formats);
    common::WorktimeReportParams params;
    common::ExportFormats built;
    const QString invalid = dynamic_cast<client::ReportProviderBase&>(provider).buildRequest(params, built);
    if (!invalid.isEmpty())
        return invalid;
    auto files = std::make_shared<QList<common::FileResult>>();
    const auto task = provider.getExportTask(params, built, screens.bundle()->authContext());
    task->onFinished([files](QList<common::FileResult> result) { *files = std::move(result); }, false);
    task->runSync(false);
    if (!task->isFinished()) {
        try {
            task->throwStoredException();
        } catch (const std::exception& error) {
            return QStringLiteral("%1: %2 (users %3, period %4-%5 #%6)")
                .arg(typeid(error).name(), error.what())
                .arg(params.userIds_.size())
                .arg(params.startDate_.toString(Qt::ISODate), params.endDate_.toString(Qt::ISODate))
                .arg(params.periodId_);
        }
        return QStringLiteral("the export did not finish");
    }
    const QString extension = provider.fileExtension().isEmpty() ? QStringLiteral(".xlsx") : provider.fileExtension();
    const QString path = QDir(folder).filePath(QStringLiteral("report") + extension);
    // Each file where the dialog proposes it; the question whether to open it: no.
    auto dialogs = std::make_shared<fixtures::FileDialogAnswers>();
    for (int index = 0; index < files->size(); ++index)
        dialogs->answers << client::ReportFileDelivery::numberedPath(path, index);
    fixtures::MessageBoxAnswers told(QMessageBox::Cancel);
    if (!provider.save(screens.mainWindow(), dialogs, params, built, *files, path)) {
        QStringList texts{QStringLiteral("not saved:")};
        for (const auto& box : qAsConst(told.asked))
            texts << box.title + QStringLiteral(": ") + box.text;
        for (const auto& file : qAsConst(*files))
            texts << file.name_;
        return texts.join(QLatin1Char(' '));
    }
    // What the dialog shows in a window of its own.
    if (QDir(folder).isEmpty()) {
        for (const auto& file : qAsConst(*files))
            file.saveFileResult(QDir(folder).filePath(file.name_));
    }
    return QString();
}

QString BuiltInReportsProofTest::exportDirectly(ReportTypes type, const QList<int>& users, const QString& folder)
{
    auto params = chosenFor(Choice{}, users);
    params.reportType_ = type;
    auto files = std::make_shared<QList<common::FileResult>>();
    const auto task = attendance->exportReport(params, common::ExportFormats{}, warden->getCallerContext());
    task->onFinished([files](QList<common::FileResult> result) { *files = std::move(result); }, false);
    task->runSync(false);
    for (const auto& file : qAsConst(*files))
        file.saveFileResult(QDir(folder).filePath(file.name_));
    return task->isFinished() ? QString() : QStringLiteral("the export failed");
}

const Produced& BuiltInReportsProofTest::produced(const QString& report, const QString& user)
{
    const Choice choice = choices().value(report);
    const QString key = choice.oneUser ? report + QLatin1Char(' ') + user : report;
    if (made.contains(key))
        return made[key];
    const QString folder = folders.filePath(QString::number(++runs));
    QDir().mkpath(folder);
    const QList<int> users = site.usersOf(choice.oneUser ? QStringList{user} : choice.users);
    QString failure;
    if (choice.provider.isEmpty()) {
        failure = exportDirectly(choice.rawType, users, folder);
    } else if (!NotExported.contains(report)) {
        Choice named = choice;
        named.users = choice.oneUser ? QStringList{user} : choice.users;
        failure = runReport(named, folder);
    } else {
        const auto provider = providerOf(choice.provider, wardensView, warden);
        auto chosen = chosenFor(choice, users);
        chosen.isSinglePage_ = choice.singleDocument;
        common::ExportFormats formats;
        formats.isSinglePage = choice.singleDocument;
        failure = saveDirectly(*provider, chosen, formats, folder);
    }
    Produced read = readBack(folder);
    read.failure = failure;
    return made[key] = read;
}

void BuiltInReportsProofTest::everyReportHoldsTheHandComputedFigures_data()
{
    QTest::addColumn<QString>("report");
    QTest::addColumn<QString>("format"); // of the file saved
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("day"); // the row's "Day" cell; empty: the user's only row
    QTest::addColumn<QStringList>("cells"); // "Header=value", in the columns' order

    const auto daily = [](const QString& shift, const QString& type, const QString& in, const QString& out,
                          const QString& figures) {
        QStringList cells{"Shift=" + shift, "Day type=" + type, "First in=" + in, "Last out=" + out};
        const QStringList names{"Time inside", "Expected", "Worked",  "Late arrival",
                                "Early leave", "Overtime", "Day off", "Balance"};
        const QStringList values = figures.split(QLatin1Char(' '));
        for (int i = 0; i < names.size(); ++i)
            cells << names.at(i) + "=" + values.value(i);
        return cells;
    };
    // In at 06:20 for the 06:00-14:00 shift, out at 14:05: 7:45 inside, 20 minutes late, 15 short.
    const QStringList late = daily("Early", "Work day", "2026-02-02 06:20", "2026-02-02 14:05",
                                   "07:45 08:00 07:45 00:20 00:00 00:00 00:00 -00:15");
    // 05:55 to 13:30: 7:35 inside, half an hour early, 25 minutes short.
    const QStringList early = daily("Early", "Work day", "2026-02-03 05:55", "2026-02-03 13:30",
                                    "07:35 08:00 07:35 00:00 00:30 00:00 00:00 -00:25");
    // The vacation's 8 hours stand for the day's.
    const QStringList dayOff = daily("Early", "Vacation", "", "", "00:00 08:00 00:00 00:00 00:00 00:00 08:00 00:00");
    // In without out: nothing inside, the whole day short.
    const QStringList inOnly =
        daily("Early", "Work day", "2026-02-05 05:55", "", "00:00 08:00 00:00 00:00 00:00 00:00 00:00 -08:00");
    // 21:55 to 06:05 the next morning, the 22:00-06:00 shift: 8:10, ten minutes over.
    const QStringList night = daily("Night", "Work day", "2026-02-09 21:55", "2026-02-10 06:05",
                                    "08:10 08:00 08:10 00:00 00:00 00:00 00:00 +00:10");
    // Out at 07:05: 9:10 inside, the scheduled hour is overtime, ten minutes over the rest.
    const QStringList overtime = daily("Night", "Work day", "2026-02-12 21:55", "2026-02-13 07:05",
                                       "09:10 08:00 09:10 00:00 00:00 01:00 00:00 +00:10");
    // The holiday is a rest day: no shift, nothing expected, 05:55-10:00 all over.
    const QStringList holiday = daily("", "Founders' day", "2026-02-18 05:55", "2026-02-18 10:00",
                                      "04:05 00:00 04:05 00:00 00:00 00:00 00:00 +04:05");
    // No passage on a working day.
    const QStringList absent = daily("Early", "Work day", "", "", "00:00 08:00 00:00 00:00 00:00 00:00 00:00 -08:00");
    // A sick leave without hours of its own takes the day's 8.
    const QStringList sick = daily("Early", "Sick leave", "", "", "00:00 08:00 00:00 00:00 00:00 00:00 08:00 00:00");
    // 19 working days of 8 hours; 15 of them at 8:10, then 7:45 and 7:35;
    // with the vacation's 8 hours 137:50 + 8:00 - 152:00.
    QStringList s01Total = daily("", "", "", "", "137:50 152:00 137:50 00:20 00:30 00:00 08:00 -06:10");
    s01Total = s01Total.mid(4);

    struct Case
    {
        const char* name;
        QString user;
        QString day;
        QStringList cells;
    };
    const QList<Case> days{
        {"late arrival", "S01", "2026-02-02", late},
        {"early leave", "S01", "2026-02-03", early},
        {"day off", "S01", "2026-02-04", dayOff},
        {"missing passage", "S01", "2026-02-05", inOnly},
        {"night across midnight", "P01", "2026-02-09", night},
        {"night with overtime", "P01", "2026-02-12", overtime},
        {"holiday", "S02", "2026-02-18", holiday},
        {"absent", "S02", "2026-02-20", absent},
        {"day off of the day's hours", "S02", "2026-02-23", sick},
        // The night before the month ends on its first morning: that day is left alone.
        {"the night before the month", "P01", "2026-02-01", {NoRow}},
        {"the month's sums", "S01", "Total", s01Total},
    };
    // Those whose parameters offer the summary add the sums.
    for (const auto& [report, format, summed] :
         {std::tuple{"monthly details", "xlsx", true}, std::tuple{"users' details", "xlsx", true},
          std::tuple{"monthly", "xlsx", false}, std::tuple{"calendar", "xlsx", false}, std::tuple{"raw", "xlsx", false},
          std::tuple{"attendance", "pdf", false}, std::tuple{"attendance per user", "zip", false},
          std::tuple{"payroll pdf", "pdf", true}, std::tuple{"payroll csv", "csv", true},
          std::tuple{"other payroll csv", "csv", true}}) {
        for (const Case& day : days.mid(0, summed ? days.size() : days.size() - 1))
            QTest::newRow(qPrintable(QStringLiteral("%1: %2").arg(report, day.name)))
                << report << format << day.user << day.day << day.cells;
    }
    QTest::newRow("daily: late arrival") << "daily"
                                         << "xlsx"
                                         << "S01"
                                         << "2026-02-02" << late;
    QTest::newRow("users' daily: night with overtime") << "users' daily"
                                                       << "xlsx"
                                                       << "P01"
                                                       << "2026-02-12" << overtime;

    const auto violation = [](const QString& shift, const QString& in, const QString& out, const QString& problems) {
        return QStringList{"Shift=" + shift, "First in=" + in, "Last out=" + out, "Problems=" + problems};
    };
    QTest::newRow("users' monthly: late arrival")
        << "users' monthly"
        << "xlsx"
        << "S01"
        << "2026-02-02" << violation("Early", "2026-02-02 06:20", "2026-02-02 14:05", "Late arrival");
    QTest::newRow("users' monthly: early leave")
        << "users' monthly"
        << "xlsx"
        << "S01"
        << "2026-02-03" << violation("Early", "2026-02-03 05:55", "2026-02-03 13:30", "Early leave");
    QTest::newRow("users' monthly: missing passage")
        << "users' monthly"
        << "xlsx"
        << "S01"
        << "2026-02-05" << violation("Early", "2026-02-05 05:55", "", "No valid leave");
    QTest::newRow("users' monthly: work on the holiday")
        << "users' monthly"
        << "xlsx"
        << "S02"
        << "2026-02-18" << violation("", "2026-02-18 05:55", "2026-02-18 10:00", "Unauthorized rest day work");
    QTest::newRow("users' monthly: the night before the month") << "users' monthly"
                                                                << "xlsx"
                                                                << "P01"
                                                                << "2026-02-01" << QStringList{NoRow};
    QTest::newRow("users' monthly: absent") << "users' monthly"
                                            << "xlsx"
                                            << "S02"
                                            << "2026-02-20" << violation("Early", "", "", "Absent");

    const auto sums = [](const QString& figures) {
        const QStringList names{"Profile",      "Work days",   "Expected", "Worked",  "Late arrivals", "Late arrival",
                                "Early leaves", "Early leave", "Overtime", "Day off", "Absent days",   "Balance"};
        const QStringList values = figures.split(QLatin1Char('|'));
        QStringList cells;
        for (int i = 0; i < names.size(); ++i)
            cells << names.at(i) + "=" + values.value(i);
        return cells;
    };
    // As the month's sums above: one late arrival, one early leave, the vacation.
    const QStringList s01 = sums("Office|19|152:00|137:50|1|00:20|1|00:30|00:00|08:00|0|-06:10");
    // 17 days at 8:10, 4:05 on the holiday, the sick leave's 8 hours, a day absent:
    // 138:50 + 4:05 + 8:00 - 152:00.
    const QStringList s02 = sums("Office|19|152:00|142:55|0|00:00|0|00:00|00:00|08:00|1|-01:05");
    // 18 days at 8:10 and the night of 9:10, its hour of overtime aside: 156:10 - 152:00 - 1:00.
    const QStringList p01 = sums("Plant|19|152:00|156:10|0|00:00|0|00:00|01:00|00:00|0|+03:10");
    for (const char* report : {"summary", "balance"}) {
        QTest::newRow(qPrintable(QStringLiteral("%1: S01").arg(report))) << report << "xlsx"
                                                                         << "S01" << QString() << s01;
        QTest::newRow(qPrintable(QStringLiteral("%1: S02").arg(report))) << report << "xlsx"
                                                                         << "S02" << QString() << s02;
    }
    QTest::newRow("summary: P01") << "summary"
                                  << "xlsx"
                                  << "P01" << QString() << p01;

    QTest::newRow("days off: vacation") << "days off"
                                        << "xlsx"
                                        << "S01"
                                        << "2026-02-04" << QStringList{"Day off type=Vacation", "Credit=08:00"};
    QTest::newRow("days off: sick leave") << "days off"
                                          << "xlsx"
                                          << "S02"
                                          << "2026-02-23" << QStringList{"Day off type=Sick leave", "Credit=08:00"};
    QTest::newRow("days off summary: vacation")
        << "days off summary"
        << "xlsx"
        << "S01" << QString() << QStringList{"Day off type=Vacation", "Days=1", "Credit=08:00"};
    QTest::newRow("days off summary: sick leave")
        << "days off summary"
        << "xlsx"
        << "S02" << QString() << QStringList{"Day off type=Sick leave", "Days=1", "Credit=08:00"};
}

void BuiltInReportsProofTest::everyReportHoldsTheHandComputedFigures()
{
    QFETCH(QString, report);
    QFETCH(QString, format);
    QFETCH(QString, user);
    QFETCH(QString, day);
    QFETCH(QStringList, cells);
    const Produced& files = produced(report, user);
    QCOMPARE(files.failure, QString());
    QVERIFY(!files.files.isEmpty());
    for (const QString& file : files.files)
        QVERIFY2(file.endsWith("." + format), qPrintable(file));
    if (format == QLatin1String("pdf") || format == QLatin1String("zip")) {
        QVERIFY2(pdfHolds(files.lines, user, day, cells), qPrintable(files.lines.join('\n').left(3000)));
        return;
    }
    if (report == QLatin1String("calendar")) {
        // A day outside the figures (the night before the month) shows nothing worked.
        const QStringList expected = cells == QStringList{NoRow}
            ? QStringList{"00:00", "00:00"}
            : QStringList{valueOf(cells, "Worked"), valueOf(cells, "Balance")};
        QCOMPARE(calendarValues(files.tables, day), expected);
        return;
    }
    QCOMPARE(cellsOf(files.tables, user, day, cells), cells);
}

void BuiltInReportsProofTest::reportsShowNoOtherUser_data()
{
    QTest::addColumn<QString>("report");
    for (const char* report : {"monthly details", "users' details", "summary", "payroll csv"})
        QTest::newRow(report) << report;
}

// Only the three users asked for are in the file.
void BuiltInReportsProofTest::reportsShowNoOtherUser()
{
    QFETCH(QString, report);
    QSet<QString> shown;
    for (const Table& table : produced(report, QString()).tables) {
        for (const QStringList& row : table.mid(1))
            shown << row.value(0);
    }
    QCOMPARE(shown, QSet<QString>(Chosen.cbegin(), Chosen.cend()));
}

// The clerk reads Sales: the report of his department holds its 25 users,
// the service refuses him a Plant user and nothing is written.
void BuiltInReportsProofTest::aDepartmentLimitedOperatorReportsOnItsUsersOnly()
{
    fixtures::StoreChanges administered(screens.store());
    auto relation = std::make_shared<db::DepartmentAdministratorsRelation>();
    relation->setAccessLevel(db::DepartmentAdministratorsRelationAccessLevel::Read);
    const int clerkId =
        screens.store()
            .getOne(db::EntityType::Administrator,
                    common::Predicate(common::Predicate::Equal, db::Administrator::Username, fixtures::Clerk),
                    common::EntityQueryMethod::Current)
            ->getId();
    administered.link(relation, clerkId, site.department(QStringLiteral("Sales")));
    administered.persist();
    const auto clerk = screens.openSession(fixtures::Clerk);
    screens.actAs(clerk);
    screens.serveFacades(clerk->getCallerContext());
    const auto offered = site.offeredTo(clerk->getCallerContext());
    QVERIFY(offered);
    const QStringList sales = Site::staffOf(QStringLiteral("Sales"));
    QSet<QString> offeredUsers;
    for (const auto& user : offered->getAll<db::User>(common::EntityQueryMethod::Current))
        offeredUsers << user->getDisplayName();
    QCOMPARE(offeredUsers, QSet<QString>(sales.cbegin(), sales.cend()));

    QTemporaryDir folder;
    Choice ofSales = choices().value("summary");
    ofSales.users = QStringList{QStringLiteral("Sales")};
    ofSales.departments = true;
    QCOMPARE(runReport(ofSales, folder.path()), QString());
    QSet<QString> shown;
    for (const Table& table : readBack(folder.path()).tables) {
        for (const QStringList& row : table.mid(1))
            shown << row.value(0);
    }
    QCOMPARE(shown, QSet<QString>(sales.cbegin(), sales.cend()));

    // A saved choice naming a Plant user shows and reports the Sales one only.
    QTemporaryDir narrowed;
    auto chosen = chosenFor(choices().value("summary"), site.usersOf({"S01", "P01"}));
    chosen.reportType_ = ReportTypes::MultipleUsersSummary;
    std::optional<db::SavedFilterFilter> saved = db::SavedFilterFilter(0);
    chosen.toFilter(saved);
    Choice restored = choices().value("summary");
    restored.users.clear();
    QCOMPARE(runReport(restored, narrowed.path(), {{QStringLiteral("initFilter"), QVariant::fromValue(*saved)}}),
             QString());
    const QList<Table> tables = readBack(narrowed.path()).tables;
    QCOMPARE(tables.size(), 1);
    QCOMPARE(tables.first().mid(1).size(), 1);
    QCOMPARE(tables.first().value(1).value(0), QStringLiteral("S01"));

    const auto task = attendance->exportReport(chosen, {}, clerk->getCallerContext());
    bool answered = false;
    task->onFinished([&answered](QList<common::FileResult>) { answered = true; }, false);
    task->runSync(false);
    QVERIFY(!answered);
    QVERIFY(!task->isFinished());
    QString refusal;
    try {
        task->throwStoredException();
    } catch (const common::AccessDeniedException& error) {
        refusal = QString::fromUtf8(error.what());
    } catch (...) {
        refusal = QStringLiteral("another failure");
    }
    QCOMPARE(refusal, QString::fromLatin1(common::AccessDeniedException::AccessDenied));
}

QTEST_MAIN(BuiltInReportsProofTest)
#include "tst_BuiltInReportsProof.moc"
