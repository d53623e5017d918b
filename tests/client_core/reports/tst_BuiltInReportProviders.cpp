// The system's own report providers: which parameter providers each one
// pairs with which category, how they are reused from one report type to the
// next, the report level each asks for, and which files each one writes.

#include "MessageBoxAnswers.h"
#include "ReportTestDoubles.h"

#include "DepartmentSite.h"
#include "FakeSettingsCache.h"

#include "reports/AttendanceReportProvider.h"
#include "reports/BalanceReportProvider.h"
#include "reports/params/BalanceReportUserProvider.h"
#include "reports/CalendarReportProvider.h"
#include "reports/DayOffReportProvider.h"
#include "reports/DayOffSummaryReportProvider.h"
#include "reports/MonthlyDetailsReportProvider.h"
#include "reports/MultipleUserDetailsReportProvider.h"
#include "reports/MultipleUsersDailyActivitiesReportProvider.h"
#include "reports/MultipleUsersSummaryReportProvider.h"
#include "reports/RawActivitiesReportProvider.h"
#include "reports/params/ReportDocumentCountProvider.h"
#include "reports/params/SinglePageFormatProvider.h"
#include "reports/UserDailyActivitiesReportProvider.h"
#include "reports/UserMonthlyActivitiesReportProvider.h"
#include "reports/UsersMonthlyActivitiesReportProvider.h"

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/UserWorktimeProfileRelation.h"
#include "sarvik/db/WorktimeProfile.h"
#include "selectors/DepartmentUserSelectorModel.h"

#include <QComboBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace sarvik;
using client::IReportProvider;
using Context = common::IReportDialog::Context;
using Categories = QList<int>;
using FileType = common::FileResult::FileType;

namespace {

// Each test function, or each data row of one, builds its own instance, so users, settings and
// export answers set in one row are not carried into the next. All providers made from one
// instance share the same attendance service, site, login and settings.
struct Services
{
    selectortest::Site site;
    std::shared_ptr<reporttest::ExportingAttendance> attendance = std::make_shared<reporttest::ExportingAttendance>();
    std::shared_ptr<FixedAuthContext> auth = std::make_shared<FixedAuthContext>();
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();

    Services()
    {
        // The settings are filled in the constructor because make() passes this same cache to
        // every provider's constructor. The reference time is a fixed moment, so what depends on
        // it doesn't change with the day the tests run.
        settings->values[db::SettingsDataKey::ReportReferenceDateTime] = QDateTime(QDate(2026, 12, 15), QTime(8, 0));
        settings->values[db::SettingsDataKey::WorkingDays] = 31;
        settings->values[db::SettingsDataKey::NameDisplayFormat] = QString();
    }

    // Works for any provider whose constructor takes these five arguments in this order. The
    // result is held as the interface, so the tests reach a provider only through what
    // IReportProvider declares.
    template <typename T>
    std::shared_ptr<IReportProvider> make(Context context)
    {
        return std::make_shared<T>(attendance, site.manager, auth, settings, context);
    }
    // Data rows can carry a name but not a type, so this maps the name to a provider class. An
    // unknown name gets an empty std::function from value(), and calling that throws
    // std::bad_function_call; a new report therefore needs an entry here as well as its row.
    std::shared_ptr<IReportProvider> make(const QString& name, Context context)
    {
        // The table is built anew on each call, and only the chosen lambda runs, so no other
        // provider is constructed. The lambdas capture this, but they don't outlive the call.
        const QMap<QString, std::function<std::shared_ptr<IReportProvider>(Context)>> makers = {
            {"attendance", [this](Context c) { return make<client::AttendanceReportProvider>(c); }},
            {"monthly details", [this](Context c) { return make<client::MonthlyDetailsReportProvider>(c); }},
            {"users' monthly", [this](Context c) { return make<client::UsersMonthlyActivitiesReportProvider>(c); }},
            {"daily", [this](Context c) { return make<client::UserDailyActivitiesReportProvider>(c); }},
            {"users' daily", [this](Context c) { return make<client::MultipleUsersDailyActivitiesReportProvider>(c); }},
            {"calendar", [this](Context c) { return make<client::CalendarReportProvider>(c); }},
            {"users' details", [this](Context c) { return make<client::MultipleUserDetailsReportProvider>(c); }},
            {"monthly", [this](Context c) { return make<client::UserMonthlyActivitiesReportProvider>(c); }},
            {"summary", [this](Context c) { return make<client::MultipleUsersSummaryReportProvider>(c); }},
            {"days off", [this](Context c) { return make<client::DayOffReportProvider>(c); }},
            {"raw", [this](Context c) { return make<client::RawActivitiesReportProvider>(c); }},
            {"days off summary", [this](Context c) { return make<client::DayOffSummaryReportProvider>(c); }},
            {"balance", [this](Context c) { return make<client::BalanceReportProvider>(c); }},
        };
        return makers.value(name)(context);
    }
};

// Flattens the pairs in the order the provider returned them, so comparing the result checks the
// order of the parameters as well as their presence.
Categories categoriesOf(const IReportProvider::ParamProviders& providers)
{
    Categories categories;
    for (const auto& [category, provider] : providers) {
        categories.append(int(category));
        // A missing parameter provider, or one that handles another category than it is listed
        // under, adds a -1 behind its category. With a wrong second entry, {8, 2} becomes {8, 2,
        // -1} and no longer equals the expected list. The null test comes first so that the call
        // is never made on a null pointer.
        if (!provider || provider->handledParamCategories() != category)
            categories.append(-1);
    }
    return categories;
}

// Turns the returned pairs into the lookup form, which is also what initParamProviders takes as
// the providers that already exist.
IReportProvider::ExistingProviders mapOf(const IReportProvider::ParamProviders& providers)
{
    IReportProvider::ExistingProviders map;
    for (const auto& [category, provider] : providers)
        map.insert(category, provider);
    return map;
}

} // namespace

// QtTest runs each private slot as a test; a slot whose name ends in _data isn't run by itself but
// fills the rows for the slot of the same name.
class BuiltInReportProvidersTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The categories, types and filter types are written as plain numbers, so the test also fails
    // when an enum value is renumbered. Context 1 is the batch export and 0 the editor, as the row
    // names tell.
    void providersPairTheirParameters_data()
    {
        QTest::addColumn<QString>("report");
        QTest::addColumn<int>("context");
        QTest::addColumn<Categories>("categories");
        QTest::addColumn<common::ReportLevel>("level");
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("filterType");
        // The level asked for by all rows but the two attendance ones and the raw one.
        const auto accepted = common::ReportLevel::Accepted;
        // The two attendance rows show how the context changes the parameters: the batch export
        // has 8, 45 and 1, while the editor drops 45 and has 2 in place of 1. The level, type and
        // filter type stay the same.
        QTest::newRow("attendance, batch")
            << "attendance" << 1 << Categories{8, 45, 1} << common::ReportLevel::Attendance << 1 << 50;
        QTest::newRow("attendance, editor")
            << "attendance" << 0 << Categories{8, 2} << common::ReportLevel::Attendance << 1 << 50;
        QTest::newRow("monthly details, batch")
            << "monthly details" << 1 << Categories{8, 1, 4, 43, 44, 20, 18, 46} << accepted << 2 << 53;
        QTest::newRow("monthly details, editor")
            << "monthly details" << 0 << Categories{8, 2, 4, 43, 44, 20, 18, 46} << accepted << 2 << 53;
        QTest::newRow("users' monthly") << "users' monthly" << 0 << Categories{9, 1, 14, 46} << accepted << 3 << 55;
        QTest::newRow("daily") << "daily" << 0 << Categories{11, 2} << accepted << 4 << 65;
        QTest::newRow("users' daily") << "users' daily" << 0 << Categories{11, 1} << accepted << 5 << 54;
        QTest::newRow("calendar") << "calendar" << 0 << Categories{8, 2, 7, 6} << accepted << 6 << 61;
        // Here the context changes the first category instead, 9 for the batch export and 11 for
        // the editor, while category 1 stays in both.
        QTest::newRow("users' details, batch")
            << "users' details" << 1 << Categories{9, 1, 4, 43, 44, 20, 18, 46} << accepted << 8 << 56;
        QTest::newRow("users' details, editor")
            << "users' details" << 0 << Categories{11, 1, 4, 43, 44, 20, 18, 46} << accepted << 8 << 56;
        QTest::newRow("monthly") << "monthly" << 0 << Categories{8, 2} << accepted << 11 << 52;
        QTest::newRow("summary") << "summary" << 1 << Categories{9, 1, 5, 43, 44, 46} << accepted << 12 << 56;
        QTest::newRow("days off, batch") << "days off" << 1 << Categories{10, 1, 24, 25, 43, 44, 20} << accepted << 18
                                         << 65;
        QTest::newRow("days off, editor")
            << "days off" << 0 << Categories{10, 2, 24, 25, 43, 44, 20} << accepted << 18 << 65;
        QTest::newRow("raw") << "raw" << 1 << Categories{8, 1, 43, 44} << common::ReportLevel::Raw << 26 << 68;
        QTest::newRow("days off summary")
            << "days off summary" << 1 << Categories{10, 1, 24, 43, 44, 46, 26} << accepted << 30 << 69;
    }
    void providersPairTheirParameters()
    {
        QFETCH(QString, report);
        QFETCH(int, context);
        QFETCH(Categories, categories);
        QFETCH(common::ReportLevel, level);
        QFETCH(int, type);
        QFETCH(int, filterType);
        Services services;
        // Declared before the provider, so it is destroyed after it and remains a valid parent for
        // as long as the provider exists.
        QWidget area;
        const auto provider = services.make(report, Context(context));

        // With no existing providers passed in, the report has to create each of its parameters
        // itself, so the list shows its full set.
        QCOMPARE(categoriesOf(provider->initParamProviders(&area, {})), categories);

        QCOMPARE(int(provider->reportType()), type);
        QCOMPARE(int(provider->filterType()), filterType);
        // The row's own name decides the expected answer: days off summary is the one report here
        // that must be limited to batch export. Renaming that report means changing this line too.
        QCOMPARE(provider->batchExportOnly(), report == "days off summary");
        // buildReportParams adds to the object it is given, so the dates are set beforehand and
        // the level is read back from the same object.
        common::WorktimeReportParams params;
        params.startDate_ = params.endDate_ = QDate(2026, 11, 2);
        provider->buildReportParams(params);
        QCOMPARE(params.requiredReportLevel_, level);
    }

    // The operator's choices survive a change of report type.
    void sharedCategoriesAreReused()
    {
        Services services;
        QWidget area;
        const auto details = services.make("monthly details", Context(1));
        // The lists hold plain pointers and keep nothing alive. The first report and the area stay
        // in scope to the end of the test, so the parameters handed on to the second report are
        // still valid when they are compared.
        const auto first = details->initParamProviders(&area, {});
        const auto summary = services.make("summary", Context(1));

        const auto second = summary->initParamProviders(&area, mapOf(first));

        const auto before = mapOf(first);
        const auto after = mapOf(second);
        // These are the categories that both batch rows of the table have in common: monthly
        // details lists 8, 1, 4, 43, 44, 20, 18, 46 and summary lists 9, 1, 5, 43, 44, 46.
        // Comparing pointers shows that the very same object is passed on, with whatever was
        // entered in it, and not a new one of the same kind.
        for (const int shared : {1, 43, 44, 46})
            QCOMPARE(after.value(client::ReportParamCategories(shared)),
                     before.value(client::ReportParamCategories(shared)));
        // What the first report didn't have must be created by the second, even though it was
        // given a filled map.
        QVERIFY(after.value(client::TimeDailyAndMonthly));
        QVERIFY(!before.contains(client::TimeDailyAndMonthly));
        QVERIFY(after.value(client::ColumnsSummableOnly));
    }

    void attendanceFollowsTheSinglePageBox()
    {
        Services services;
        QWidget area;
        const auto provider = services.make("attendance", Context(1));
        // The map is a temporary that is gone after this statement; the pointer stays usable
        // because the map doesn't own what it points to.
        auto* singlePage = dynamic_cast<client::SinglePageFormatProvider*>(
            mapOf(provider->initParamProviders(&area, {})).value(client::SinglePageFormat));
        QVERIFY(singlePage);
        QCOMPARE(provider->fileType(), FileType::Zip);
        QCOMPARE(provider->fileExtension(), QString(".zip"));

        // File type and extension must follow the box each time it changes, in both directions:
        // unchecked gives a zip, checked a pdf, and unchecked again a zip. A value taken once
        // during initialisation would fail here.
        singlePage->setChecked(true);

        QCOMPARE(provider->fileType(), FileType::Pdf);
        QCOMPARE(provider->fileExtension(), QString(".pdf"));
        singlePage->setChecked(false);
        QCOMPARE(provider->fileType(), FileType::Zip);
        // In the editor context the answer has to be a zip as well, without any box being set.
        const auto editor = services.make("attendance", Context(0));
        editor->initParamProviders(&area, {});
        QCOMPARE(editor->fileExtension(), QString(".zip"));
    }

    // The count is the index in the combo box. The names in the last column derive from the chosen
    // path, not from the files' own names: for a.xlsx and b.xlsx saved as report.zip, the first
    // takes report.zip and the second report_2.zip, with the number placed before the suffix.
    void documentCountChoosesTheDelivery_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<QStringList>("written");
        QTest::newRow("multiple documents: one archive") << 0 << ".zip" << QStringList{"report.zip"};
        QTest::newRow("single tabbed: each file directly") << 1 << ".xlsx" << QStringList{"report.zip", "report_2.zip"};
        QTest::newRow("single merged: each file directly") << 2 << ".xlsx" << QStringList{"report.zip", "report_2.zip"};
    }
    void documentCountChoosesTheDelivery()
    {
        QFETCH(int, count);
        QFETCH(QString, extension);
        QFETCH(QStringList, written);
        // Not used by name, but it has to stay in scope over save(), because delivering files
        // brings up message boxes.
        const fixtures::MessageBoxAnswers boxes;
        Services services;
        QWidget area;
        QTemporaryDir folder;
        const auto provider = services.make("days off", Context(1));
        auto* documents = dynamic_cast<client::ReportDocumentCountProvider*>(
            mapOf(provider->initParamProviders(&area, {})).value(client::DocumentCount));
        QVERIFY(documents);

        // Qt emits no change signal when the index is already the current one. If the box starts
        // at 0, the first row therefore checks the provider's initial state.
        documents->comboBox()->setCurrentIndex(count);

        QCOMPARE(provider->fileExtension(), extension);
        // The extension comes from the provider, while save() is also given the params, so the
        // chosen count has to be written into them first.
        common::WorktimeReportParams params;
        documents->updateParams(params);
        auto dialogs = std::make_shared<reporttest::FileDialogs>();
        QVERIFY(provider->save(std::make_shared<reporttest::MainWindow>(), dialogs, params, {},
                               {reporttest::file("a.xlsx", "1"), reporttest::file("b.xlsx", "2")},
                               folder.filePath("report.zip")));
        // The whole folder is compared, so a stray a.xlsx next to the expected files would fail
        // the test too.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), written);
        // The archive goes straight to the given path without asking again, whereas direct
        // delivery asks for a target once per file, hence 2 for two files.
        QCOMPARE(dialogs->asked.size(), count ? 2 : 0);
    }

    // A count reused from another report is read once; only its creator
    // follows it later.
    void reusedDocumentCountIsReadOnce()
    {
        Services services;
        QWidget area;
        const auto creator = services.make("days off", Context(1));
        const auto created = creator->initParamProviders(&area, {});
        auto* documents =
            dynamic_cast<client::ReportDocumentCountProvider*>(mapOf(created).value(client::DocumentCount));
        // The index has to change before the second report is initialised, as that is the moment
        // the reused count is read.
        documents->comboBox()->setCurrentIndex(1);
        const auto reuser = services.make("monthly details", Context(1));

        reuser->initParamProviders(&area, mapOf(created));
        QCOMPARE(reuser->fileExtension(), QString(".xlsx"));
        documents->comboBox()->setCurrentIndex(0);

        // One box now stands behind two different answers: at index 0 its creator has gone back to
        // .zip, while the other report keeps the .xlsx it read at index 1.
        QCOMPARE(reuser->fileExtension(), QString(".xlsx"));
        QCOMPARE(creator->fileExtension(), QString(".zip"));
    }

    // The profile's first period is chosen at once and narrows the users.
    void balanceUsersAreThoseOfThePeriodsProfile()
    {
        Services services;
        QWidget area;
        // Profile, period and user relation must all be in place before the provider is
        // initialised, because the period is chosen during that call and the user list is filtered
        // by it.
        auto profile = services.site.stored<db::WorktimeProfile>();
        profile->setName("monthly");
        profile->setWorktimeControlUnit(db::WorktimeProfileWorktimeControlUnit::Months);
        auto period = services.site.stored<db::BalancePeriod>();
        // Relative to today, so the period has already begun on whatever day the test runs. It is
        // given no end date, and the report is expected to end today.
        period->setStartDate(QDate::currentDate().addMonths(-1));
        period->setWorktimeProfile(profile);
        auto relation = std::make_shared<db::UserWorktimeProfileRelation>();
        // Early enough to cover the whole period, so bob counts as a member of the profile
        // throughout. The user dan gets no relation and must be missing from the list.
        relation->setValidFrom(QDate(2000, 1, 1));
        profile->addUser(services.site.users["bob"], relation);
        const auto provider = services.make("balance", Context(1));

        auto* users = dynamic_cast<client::BalanceReportUserProvider*>(
            mapOf(provider->initParamProviders(&area, {})).value(client::BalanceReportUser));

        QVERIFY(users);
        auto* model = users->getDepartmentUserModel();
        QVERIFY(model->indexOfEntity(services.site.users["bob"]).isValid());
        QVERIFY(!model->indexOfEntity(services.site.users["dan"]).isValid());
        common::WorktimeReportParams params;
        provider->buildReportParams(params);
        QCOMPARE(params.periodId_, period->getId());
        QCOMPARE(params.profileId_, profile->getId());
        QCOMPARE(params.endDate_, QDate::currentDate());
    }

    // Neither window nor dialogs are passed and the parameters are never initialised, so save()
    // has to succeed without using any of them. The folder must still be empty after all five
    // reports.
    void reportsShownInTheDialogWriteNoFile()
    {
        Services services;
        QTemporaryDir folder;
        for (const QString& report : QStringList{"users' monthly", "daily", "users' daily", "calendar", "monthly"}) {
            const auto provider = services.make(report, Context(0));
            QVERIFY(provider->save(nullptr, nullptr, {}, {}, {reporttest::file("a", "1")}, folder.filePath("x")));
        }
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList());
    }
};

// Provides the QApplication that the widgets in these tests need. The moc file is included below
// because the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(BuiltInReportProvidersTest)
#include "tst_BuiltInReportProviders.moc"
