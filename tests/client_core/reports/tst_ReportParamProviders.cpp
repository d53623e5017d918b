// The report parameter providers: each one shows a stored value and writes
// it back unchanged, announces its changes once, and keeps to its own
// members of the two records.

#include "DepartmentSite.h"
#include "FakeSettingsCache.h"

#include "reports/params/BalancePeriodProvider.h"
#include "reports/params/BalanceReportProfileProvider.h"
#include "reports/params/DayOffSummaryIntervalProvider.h"
#include "reports/params/ExportFormatsPlaceholderProvider.h"
#include "reports/params/HideEmptyRowsProvider.h"
#include "reports/params/IReportParamProviderMeta.h"
#include "reports/params/IncludeSummaryProvider.h"
#include "reports/params/NameFormatProvider.h"
#include "reports/params/ReportColumnsProviderAny.h"
#include "reports/params/ReportColumnsProviderCalendarCells.h"
#include "reports/params/ReportColumnsProviderCalendarDetails.h"
#include "reports/params/ReportDayOffStatusProvider.h"
#include "reports/params/ReportDayOffTypeProvider.h"
#include "reports/params/ReportDocumentCountProvider.h"
#include "reports/params/ReportLanguageProvider.h"
#include "reports/params/ReportSingleUserParamProvider.h"
#include "reports/params/ReportTimeDailyProvider.h"
#include "reports/params/ReportTimeMonthlyProvider.h"
#include "reports/ReportIcons.h"
#include "reports/params/ReportUserIdentifierProvider.h"
#include "reports/SaveReportWidget.h"
#include "reports/params/ReportUserParamProvider.h"
#include "reports/params/SinglePageFormatProvider.h"
#include "reports/params/ViolationFilterProvider.h"
#include "selectors/DepartmentUserSelectorModel.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/RelativeInterval.h"
#include "sarvik/common/dto/WorktimeReportParams.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/DayOffType.h"
#include "sarvik/db/SettingsDataKey.h"
#include "sarvik/db/WorktimeProfile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

#include <functional>

using namespace sarvik;
using client::IReportParamProvider;
using common::ExportFormats;
using common::WorktimeReportParams;

namespace {

// This fixed "now" is handed to the two time providers in the table, so those cases don't depend
// on the day the tests run. The dates they store, such as 3 November 2026, lie before it, as suits
// the PastOnly region they are given. The balance period and department tests work from the real
// current date instead.
const QDateTime Reference(QDate(2026, 12, 15), QTime(8, 0));

// The world one test runs in. Members are destroyed in reverse order, so area goes before
// settings, auth and site, and takes along the providers that were created with it as parent. Keep
// area below those three, or such a provider would outlive the objects it was built from.
// Providers declared as local variables after the fixture are destroyed first and leave area's
// child list by themselves.
struct Fixture
{
    selectortest::Site site;
    std::shared_ptr<FixedAuthContext> auth = std::make_shared<FixedAuthContext>();
    std::shared_ptr<FakeSettingsCache> settings = std::make_shared<FakeSettingsCache>();
    QWidget area;
    QList<std::shared_ptr<db::DayOffType>> dayOffTypes;

    Fixture()
    {
        // NameFormatProvider falls back on this setting when it is not visible.
        // comboBoxesWithoutAMatch expects exactly this text and later clears the values to see
        // what happens without it.
        settings->values[db::SettingsDataKey::NameDisplayFormat] = QStringLiteral("Lastname Firstname");
        // Two types are needed because the day-off type case stores the id of the second. With one
        // type, a provider that just took the first entry could not be told from one that follows
        // the stored id.
        dayOffTypes = {site.stored<db::DayOffType>(), site.stored<db::DayOffType>()};
    }
    // The looked-up entry is dereferenced without a check, so name must be one of the users that
    // site has set up.
    int user(const QString& name) const { return site.users.value(name)->getId(); }
    // The unit decides whether a balance report lists the profile: Weeks, Months and Years are
    // listed, Continuous is left out. Create profiles before the provider that is to show them.
    std::shared_ptr<db::WorktimeProfile> profile(const QString& name, db::WorktimeProfileWorktimeControlUnit unit)
    {
        auto profile = site.stored<db::WorktimeProfile>();
        profile->setName(name);
        profile->setWorktimeControlUnit(unit);
        return profile;
    }
    // Without a closing date the period stays open. BalancePeriodProvider then shows it as
    // "<start> - undefined" and writes today as the end of the report.
    std::shared_ptr<db::BalancePeriod> period(const std::shared_ptr<db::WorktimeProfile>& profile, const QDate& start,
                                              const QDate& closing = QDate())
    {
        auto period = site.stored<db::BalancePeriod>();
        period->setStartDate(start);
        period->setClosingDate(closing);
        period->setWorktimeProfile(profile);
        return period;
    }
};

// Texts come back in row order, so comparing them with a list checks the sorting as well as the
// content.
QStringList itemTexts(QComboBox* box)
{
    QStringList texts;
    for (int row = 0; row < box->count(); ++row)
        texts.append(box->itemText(row));
    return texts;
}

// One provider: how it is made, a stored value it must show, what of the
// records it writes, and a change of its widget.
struct Case
{
    // Returns a new provider on each call, with the fixture's area as parent, so the caller must
    // not delete it. changeIsAnnouncedOnce calls it twice on one fixture.
    std::function<IReportParamProvider*(Fixture&)> make;
    // Must set something that a new pair of records does not already hold, because the round trip
    // ends by requiring a difference from the defaults.
    std::function<void(Fixture&, WorktimeReportParams&, ExportFormats&)> store;
    // Reduces the members the provider writes to one comparable value. It is run on the stored,
    // the written and the default records, so it has to treat all three alike.
    std::function<QVariant(const WorktimeReportParams&, const ExportFormats&)> read;
    // Receives the provider's widget and must really alter its state. Setting a value that is
    // already there would send no signal, and the test would find nothing announced.
    std::function<void(QWidget*)> change;
};

// Reduces each column to its type and level, so a column of type 5 on level 1 becomes "5/1". The
// order is kept, so a provider that wrote the same columns in another order would fail.
QVariant columnTypes(const QList<common::ReportColumn>& columns)
{
    QStringList types;
    for (const auto& column : columns)
        types.append(QStringLiteral("%1/%2").arg(int(column.columnType_)).arg(int(column.reportLevel_)));
    return types;
}

// Joins the numbers in the order given, so {256, 512} becomes "256,512". Cases in which the order
// does not matter sort their list first.
QVariant ints(const QList<int>& values)
{
    QStringList texts;
    for (const int value : values)
        texts.append(QString::number(value));
    return texts.join(',');
}

// Gives null when the widget is not a T. Apart from toggle, the callers use the result without
// checking it, so a Case must pair its change with the provider class that its make returns.
template <typename T>
T* as(QWidget* widget)
{
    return dynamic_cast<T*>(widget);
}

// Handles both shapes of provider: one that is a check box itself, and one that merely contains a
// check box. In the second shape the first one found is flipped.
void toggle(QWidget* widget)
{
    QCheckBox* box = as<QCheckBox>(widget) ? as<QCheckBox>(widget) : widget->findChild<QCheckBox*>();
    box->toggle();
}

// Wraps round at the end: with 3 items, index 2 becomes (2 + 1) % 3 = 0, and index -1, no
// selection, also becomes 0. The box needs at least two items, since with one the index would stay
// at 0 and no change would be signalled.
void nextItem(QWidget* widget)
{
    auto* box = widget->findChild<QComboBox*>();
    box->setCurrentIndex((box->currentIndex() + 1) % box->count());
}

// The provider class is a template argument rather than a captured value, so an instance such as
// tickFirstAux<client::ViolationFilterProvider> can stand in the table as a plain function.
template <typename T>
void tickFirstAux(QWidget* widget)
{
    auto* model = as<T>(widget)->getFilterModel();
    model->setChecked(model->index(0, 0), true);
}

// Two columns of the any-column list, as stored parameters hold them.
QList<common::ReportColumn> someColumns(Fixture& fixture, bool calendar)
{
    // Asking a real provider for its columns means the stored ones are known to the list under
    // test. The calendar cells have a list of their own, hence the two sources.
    client::ReportColumnsProvider* source;
    if (calendar)
        source = new client::ReportColumnsProviderCalendarCells(fixture.site.manager, 31, &fixture.area);
    else
        source = new client::ReportColumnsProviderAny(
            fixture.site.manager, 31, client::core::WorktimeColumnSelectorModel::AllLevels, &fixture.area);
    source->getColumnModel()->setDefaultSelection();
    // Takes at most the first two columns of the default selection and keeps them in a list of its
    // own, so they remain after the source is deleted.
    const auto columns = source->getColumnModel()->getSelectedColumns().mid(0, 2);
    // Deleting a child widget also removes it from its parent, so this helper does not stay behind
    // in area beside the provider being tested.
    delete source;
    return columns;
}

// The table behind the two data-driven tests: rows() turns the keys into test rows, and each test
// looks its Case up again by that key. It is built once, on the first call, and the lambdas
// capture nothing, so whatever belongs to one test has to come in through the Fixture. Keys must
// be unique, or a case is lost. As QMap sorts its keys, rows run in alphabetical order, not in the
// order written here.
const QMap<QString, Case>& cases()
{
    static const QMap<QString, Case> all = {
        {"include summary",
         {[](Fixture& f) { return new client::IncludeSummaryProvider(&f.area); },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) { p.includeSummary_ = true; },
          [](const WorktimeReportParams& p, const ExportFormats&) { return QVariant(p.includeSummary_); }, toggle}},
        {"hide empty rows",
         {[](Fixture& f) { return new client::HideEmptyRowsProvider(&f.area); },
          [](Fixture&, WorktimeReportParams&, ExportFormats& e) { e.hideEmptyRows = true; },
          [](const WorktimeReportParams&, const ExportFormats& e) { return QVariant(e.hideEmptyRows); }, toggle}},
        {"single page, written into both records",
         {[](Fixture& f) { return new client::SinglePageFormatProvider(&f.area); },
          [](Fixture&, WorktimeReportParams&, ExportFormats& e) { e.isSinglePage = true; },
          [](const WorktimeReportParams& p, const ExportFormats& e) {
              // Reads the flag from both records. store sets just the one in ExportFormats, so the
              // stored pair can't serve as the expected result, and the round trip compares with
              // "1 1" instead.
              return QVariant(QStringLiteral("%1 %2").arg(e.isSinglePage).arg(p.isSinglePage_));
          },
          toggle}},
        {"unite day-off intervals",
         {[](Fixture& f) { return new client::DayOffSummaryIntervalProvider(&f.area); },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) { p.dayOffSummaryUniteLines_ = true; },
          [](const WorktimeReportParams& p, const ExportFormats&) { return QVariant(p.dayOffSummaryUniteLines_); },
          toggle}},
        {"language",
         {[](Fixture& f) { return new client::ReportLanguageProvider(&f.area); },
          [](Fixture&, WorktimeReportParams&, ExportFormats& e) { e.language = common::Localizer::hungarian; },
          [](const WorktimeReportParams&, const ExportFormats& e) { return QVariant(e.language); }, nextItem}},
        {"document count",
         {[](Fixture& f) { return new client::ReportDocumentCountProvider(&f.area); },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) {
              p.documentCount_ = common::ReportDocumentCount::SingleMerged;
          },
          [](const WorktimeReportParams& p, const ExportFormats&) { return QVariant(int(p.documentCount_)); },
          nextItem}},
        {"user identifier",
         {[](Fixture& f) { return new client::ReportUserIdentifierProvider(&f.area); },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) {
              p.userIdentifier_ = common::ReportUserIdentifier::TaxNumber;
          },
          [](const WorktimeReportParams& p, const ExportFormats&) { return QVariant(int(p.userIdentifier_)); },
          nextItem}},
        {"name format, shown",
         {[](Fixture& f) { return new client::NameFormatProvider(f.settings, &f.area); },
          [](Fixture&, WorktimeReportParams&, ExportFormats& e) { e.nameFormat = QStringLiteral("F. Lastname"); },
          [](const WorktimeReportParams&, const ExportFormats& e) { return QVariant(e.nameFormat); }, nextItem}},
        {"specific days",
         {[](Fixture& f) {
              return new client::ReportTimeDailyProvider(&f.area, Reference, common::DateFilterRegion::PastOnly,
                                                         std::nullopt, std::nullopt, true);
          },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) {
              p.startDate_ = QDate(2026, 11, 3);
              p.endDate_ = QDate(2026, 11, 3);
          },
          [](const WorktimeReportParams& p, const ExportFormats&) {
              // Includes the relative interval, so a fixed day that came back as a relative choice
              // would show up. With an interval of 0 the text is "0 2026-11-03..2026-11-03".
              return QVariant(QStringLiteral("%1 %2..%3")
                                  .arg(p.relativeTimeInterval_.toInt())
                                  .arg(p.startDate_.toString(Qt::ISODate), p.endDate_.toString(Qt::ISODate)));
          },
          [](QWidget* w) {
              auto* time = as<client::ReportTimeDailyProvider>(w);
              // The specific mode is chosen before the date is set. These are two steps, so one
              // change may be announced more than once, which is why the test compares two
              // providers rather than expecting a count of 1.
              time->selectSpecific();
              time->setSpecificDate(QDate(2026, 10, 1));
          }}},
        {"a month",
         {[](Fixture& f) {
              return new client::ReportTimeMonthlyProvider(
                  &f.area, Reference, false, common::DateFilterRegion::PastOnly, std::nullopt, std::nullopt, true);
          },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) {
              // A whole calendar month, first to last day, because this provider is changed by
              // picking an entry from a combo box and not by setting a single day.
              p.startDate_ = QDate(2026, 10, 1);
              p.endDate_ = QDate(2026, 10, 31);
          },
          [](const WorktimeReportParams& p, const ExportFormats&) {
              return QVariant(
                  QStringLiteral("%1..%2").arg(p.startDate_.toString(Qt::ISODate), p.endDate_.toString(Qt::ISODate)));
          },
          [](QWidget* w) { nextItem(w); }}},
        {"columns",
         {[](Fixture& f) {
              return new client::ReportColumnsProviderAny(
                  f.site.manager, 31, client::core::WorktimeColumnSelectorModel::AllLevels, &f.area);
          },
          [](Fixture& f, WorktimeReportParams& p, ExportFormats&) { p.reportColumns_ = someColumns(f, false); },
          [](const WorktimeReportParams& p, const ExportFormats&) { return columnTypes(p.reportColumns_); },
          [](QWidget* w) { as<client::ReportColumnsProvider>(w)->getColumnModel()->setDefaultSelection(); }}},
        {"calendar cell columns",
         {[](Fixture& f) { return new client::ReportColumnsProviderCalendarCells(f.site.manager, 31, &f.area); },
          [](Fixture& f, WorktimeReportParams& p, ExportFormats&) { p.calendarCellColumns_ = someColumns(f, true); },
          [](const WorktimeReportParams& p, const ExportFormats&) { return columnTypes(p.calendarCellColumns_); },
          [](QWidget* w) { as<client::ReportColumnsProvider>(w)->getColumnModel()->setDefaultSelection(); }}},
        {"day-off statuses",
         {[](Fixture& f) { return new client::ReportDayOffStatusProvider(f.site.manager, &f.area); },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) {
              // The value -1 is a status of its own, which the list shows as "Assigned". The
              // values are read back unsorted, so the provider has to return them in this order.
              p.dayOffStatuses_ = {db::AttendanceRequestStatus::Accepted, db::AttendanceRequestStatus(-1)};
          },
          [](const WorktimeReportParams& p, const ExportFormats&) {
              QStringList values;
              for (const auto status : p.dayOffStatuses_)
                  values.append(QString::number(int(status)));
              return QVariant(values);
          },
          tickFirstAux<client::ReportDayOffStatusProvider>}},
        {"day-off types",
         {[](Fixture& f) { return new client::ReportDayOffTypeProvider(f.site.manager, &f.area); },
          [](Fixture& f, WorktimeReportParams& p, ExportFormats&) { p.dayOffTypeIds_ = {f.dayOffTypes[1]->getId()}; },
          [](const WorktimeReportParams& p, const ExportFormats&) { return ints(p.dayOffTypeIds_); },
          tickFirstAux<client::ReportDayOffTypeProvider>}},
        {"violations",
         {[](Fixture& f) { return new client::ViolationFilterProvider(f.site.manager, &f.area); },
          [](Fixture&, WorktimeReportParams& p, ExportFormats&) {
              p.violationFilter_ = {256, 512};
          },
          [](const WorktimeReportParams& p, const ExportFormats&) {
              QList<int> sorted = p.violationFilter_;
              // read is applied to the stored and to the written record, so both are sorted and
              // the order in which the provider collects its ticks does not matter.
              std::sort(sorted.begin(), sorted.end());
              return ints(sorted);
          },
          tickFirstAux<client::ViolationFilterProvider>}},
        {"one user",
         {[](Fixture& f) { return new client::ReportSingleUserParamProvider(f.site.manager, f.auth, &f.area); },
          [](Fixture& f, WorktimeReportParams& p, ExportFormats&) { p.userIds_ = {f.user("bob")}; },
          [](const WorktimeReportParams& p, const ExportFormats&) { return ints(p.userIds_); },
          [](QWidget* w) {
              auto* model = as<client::ReportSingleUserParamProvider>(w)->model();
              model->setChecked(model->index(0, 0), true);
          }}},
        {"users",
         {[](Fixture& f) { return new client::ReportUserParamProvider(f.site.manager, f.auth, &f.area); },
          [](Fixture& f, WorktimeReportParams& p, ExportFormats&) {
              // The user provider takes its period from the record it writes to, so the case
              // stores a one-day period along with the two users.
              p.startDate_ = p.endDate_ = QDate(2026, 11, 2);
              p.userIds_ = {f.user("ann"), f.user("dan")};
          },
          [](const WorktimeReportParams& p, const ExportFormats&) {
              QList<int> sorted = p.userIds_;
              std::sort(sorted.begin(), sorted.end());
              // Adds the number of departments to the ids, so a department written by mistake
              // would show. Users 3 and 9 without a department give "3,9 / 0".
              return QVariant(QStringLiteral("%1 / %2").arg(ints(sorted).toString()).arg(p.departmentIds_.size()));
          },
          [](QWidget* w) {
              auto* model = as<client::ReportUserParamProvider>(w)->getDepartmentUserModel();
              model->setChecked(model->index(model->rowCount() - 1, 0), true);
          }}},
    };
    return all;
}

} // namespace

// Two tests run over the whole cases() table, and the others look at edge cases of single
// providers. Tests that need stored data build their own Fixture, so nothing they store reaches
// the next test.
class ReportParamProvidersTest : public QObject
{
    Q_OBJECT

private:
    // Stands outside the slots section, so QtTest does not run it as a test. Only the name travels
    // through the data table, which spares registering Case as a meta type.
    void rows()
    {
        QTest::addColumn<QString>("name");
        for (const QString& name : cases().keys())
            QTest::newRow(name.toUtf8().constData()) << name;
    }

private Q_SLOTS:
    // Profile names are ordered as an English reader orders them.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }

    void storedValueSurvivesTheWidget_data() { rows(); }
    // Takes one value round the full path: store fills two records, updateWidget shows them,
    // updateParams writes into fresh records, and read compares the two ends. For the language
    // case, Hungarian must be selected in the box and come back from there.
    void storedValueSurvivesTheWidget()
    {
        QFETCH(QString, name);
        const Case& c = cases()[name];
        Fixture fixture;
        fixture.area.show();
        IReportParamProvider* provider = c.make(fixture);
        // Visibility matters here, since NameFormatProvider writes its combo box choice when shown
        // and the stored setting when hidden. The area is shown as well, because a child widget is
        // visible only if its parents are.
        provider->asWidget()->show();
        WorktimeReportParams stored;
        ExportFormats storedFormats;
        c.store(fixture, stored, storedFormats);

        // Both records are passed whatever the provider. One that has no part in a record must
        // accept it and leave its own state alone.
        provider->updateWidget(stored);
        provider->updateWidget(storedFormats);
        WorktimeReportParams written;
        // The period is input for the user provider, which resolves its users for these dates, so
        // the new record needs them before updateParams is called.
        written.startDate_ = stored.startDate_;
        written.endDate_ = stored.endDate_;
        ExportFormats writtenFormats;
        provider->updateParams(written);
        provider->updateParams(writtenFormats);

        const QVariant expected = c.read(stored, storedFormats);
        if (name.startsWith("single page"))
            QCOMPARE(c.read(written, writtenFormats), QVariant("1 1"));
        else
            QCOMPARE(c.read(written, writtenFormats), expected);
        // Guards against an empty success: if the stored value equalled the default, a provider
        // that wrote nothing would pass the comparison above.
        QVERIFY(c.read(written, writtenFormats) != c.read(WorktimeReportParams(), ExportFormats()));
    }

    void changeIsAnnouncedOnce_data() { rows(); }
    // Calling initConnections() a second time must not connect the signals again. Both providers
    // get the same change, and their announcements are compared: if the second call doubled the
    // connections, one signal from the first would meet two from the second.
    void changeIsAnnouncedOnce()
    {
        QFETCH(QString, name);
        const Case& c = cases()[name];
        Fixture fixture;
        fixture.area.show();
        IReportParamProvider* once = c.make(fixture);
        IReportParamProvider* twice = c.make(fixture);
        once->initConnections();
        twice->initConnections();
        twice->initConnections();
        // The spies start after the connections are made, so anything sent during the set-up is
        // not counted.
        QSignalSpy onceUpdates(dynamic_cast<client::ReportParamProviderBase*>(once)->meta,
                               &client::IReportParamProviderMeta::filterUpdated);
        QSignalSpy twiceUpdates(dynamic_cast<client::ReportParamProviderBase*>(twice)->meta,
                                &client::IReportParamProviderMeta::filterUpdated);

        c.change(once->asWidget());
        c.change(twice->asWidget());

        // Without this check, two providers that announce nothing would agree at 0 and pass.
        QVERIFY(onceUpdates.count() >= 1);
        QCOMPARE(twiceUpdates.count(), onceUpdates.count());
    }

    // Both records are given values beforehand, because a placeholder that reset them to defaults
    // would go unnoticed on fresh ones.
    void placeholderTouchesNothing()
    {
        Fixture fixture;
        client::ExportFormatsPlaceholderProvider placeholder(&fixture.area);
        placeholder.initConnections();
        WorktimeReportParams params;
        params.includeSummary_ = true;
        ExportFormats formats;
        formats.language = "x";
        placeholder.updateParams(params);
        placeholder.updateParams(formats);
        QCOMPARE(params.includeSummary_, true);
        // Compares the entire record, so a write to any member that takes part in its comparison
        // is caught, not just one to the language.
        QCOMPARE(formats, [] {
            ExportFormats expected;
            expected.language = "x";
            return expected;
        }());
        QCOMPARE(placeholder.preferredColumn(), 1);
    }

    // An unknown value selects nothing; a hidden name format is the stored
    // one; a missing setting throws nowhere.
    void comboBoxesWithoutAMatch()
    {
        Fixture fixture;
        client::ReportLanguageProvider language(&fixture.area);
        ExportFormats formats;
        formats.language = "klingon";
        language.updateWidget(formats);
        QCOMPARE(language.comboBox()->currentIndex(), -1);
        // A marker that shows whether updateParams writes at all. With nothing selected it is
        // replaced by an empty string rather than kept.
        formats.language = "still";
        language.updateParams(formats);
        QCOMPARE(formats.language, QString());

        // The area is not shown in this test, so the provider counts as hidden. Selecting the
        // first entry therefore has no effect on what is written, which is the text from the
        // settings.
        client::NameFormatProvider hidden(fixture.settings, &fixture.area);
        hidden.comboBox()->setCurrentIndex(0);
        hidden.updateParams(formats);
        QCOMPARE(formats.nameFormat, QString("Lastname Firstname"));

        // The values are removed before the next provider is built. It must then write an empty
        // format over the one left in formats by the step above, without throwing.
        fixture.settings->values.clear();
        client::NameFormatProvider unset(fixture.settings, &fixture.area);
        unset.updateParams(formats);
        QCOMPARE(formats.nameFormat, QString());
    }

    void timeProviderWritesFixedDatesAsAbsolute()
    {
        Fixture fixture;
        client::ReportTimeMonthlyProvider months(&fixture.area, Reference, true, common::DateFilterRegion::PastOnly,
                                                 std::nullopt, std::nullopt, true);
        // Goes through the relative mode first, so a relative choice left over from it would show
        // in the result.
        months.selectRelative();
        months.selectSpecific();
        // Neither day is moved to a month boundary: the range ends on 20 September and must be
        // written that way, although the provider also deals in months.
        months.setRange(QDate(2026, 9, 1), QDate(2026, 9, 20));
        WorktimeReportParams params;
        // A relative interval from earlier use of the record. Writing fixed dates has to reset it
        // to 0, or the record would hold both a relative and an absolute period.
        params.relativeTimeInterval_ = common::RelativeInterval(3);
        months.updateParams(params);
        QCOMPARE(params.relativeTimeInterval_.toInt(), 0);
        QCOMPARE(params.startDate_, QDate(2026, 9, 1));
        QCOMPARE(params.endDate_, QDate(2026, 9, 20));
        QCOMPARE(client::ReportTimeMonthlyProvider::modeFor(true), common::RelativeDateFilters::DailyAndMonthly);
        QCOMPARE(client::ReportTimeMonthlyProvider::modeFor(false), common::RelativeDateFilters::Monthly);
    }

    void userPeriodMustBeValid_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("valid");
        QTest::newRow("no dates: today") << QDate() << QDate() << true;
        QTest::newRow("start without end") << QDate(2026, 11, 1) << QDate() << false;
        QTest::newRow("end without start") << QDate() << QDate(2026, 11, 1) << false;
        QTest::newRow("end before start") << QDate(2026, 11, 2) << QDate(2026, 11, 1) << false;
    }
    void userPeriodMustBeValid()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(bool, valid);
        Fixture fixture;
        client::ReportUserParamProvider users(fixture.site.manager, fixture.auth, &fixture.area);
        auto* model = users.getDepartmentUserModel();
        model->setChecked(model->indexOfEntity(fixture.site.users["ann"]), true);
        WorktimeReportParams params;
        params.startDate_ = start;
        params.endDate_ = end;
        // Old values that show what updateParams touches. On success both lists are replaced. On a
        // bad period the users stay at -5 while the department list is empty all the same, so the
        // departments are cleared before the exception is thrown.
        params.userIds_ = {-5};
        params.departmentIds_ = {7};
        if (valid) {
            users.updateParams(params);
            QCOMPARE(params.userIds_, QList<int>{fixture.user("ann")});
        } else {
            QVERIFY_EXCEPTION_THROWN(users.updateParams(params), std::runtime_error);
            QCOMPARE(params.userIds_, QList<int>{-5});
        }
        QCOMPARE(params.departmentIds_, QList<int>());
    }

    // A department counts its members on each day of the period; a user
    // ticked directly as well is listed once.
    void departmentMembersFollowThePeriod()
    {
        Fixture fixture;
        client::ReportUserParamProvider users(fixture.site.manager, fixture.auth, &fixture.area);
        // Switches the provider from single users to departments before its model is searched for
        // one. The button is found by object name, so renaming it in the provider breaks this
        // line.
        users.findChild<QRadioButton*>("departmentRadioButton")->setChecked(true);
        auto* model = users.getDepartmentUserModel();
        const QModelIndex core = model->indexOfEntity(fixture.site.departments["Core"], QModelIndex());
        QVERIFY(core.isValid());
        model->setChecked(core, true);
        WorktimeReportParams params;
        // Three whole days that end yesterday: run on 10 May, the period is 7 to 9 May. Membership
        // is therefore judged on past days, not on today.
        params.startDate_ = QDate::currentDate().addDays(-3);
        params.endDate_ = QDate::currentDate().addDays(-1);

        users.updateParams(params);

        QList<int> ids = params.userIds_;
        std::sort(ids.begin(), ids.end());
        QList<int> expected = {fixture.user("cy"), fixture.user("eve")};
        std::sort(expected.begin(), expected.end());
        QCOMPARE(ids, expected);
        // The ticked department is written in addition to the members it stands for, so the record
        // holds both the people and the choice that led to them.
        QCOMPARE(params.departmentIds_, QList<int>{fixture.site.departments["Core"]->getId()});
    }

    // For these providers an empty list in a blank record means "nothing stored", not "nothing
    // chosen", so what the user has already set must stay.
    void storedParametersWithoutAChoiceKeepTheWidget()
    {
        Fixture fixture;
        client::ReportSingleUserParamProvider single(fixture.site.manager, fixture.auth, &fixture.area);
        single.setSelectedUser(fixture.user("cy"));
        single.updateWidget(WorktimeReportParams());
        WorktimeReportParams params;
        single.updateParams(params);
        QCOMPARE(params.userIds_, QList<int>{fixture.user("cy")});

        client::ViolationFilterProvider violations(fixture.site.manager, &fixture.area);
        violations.getFilterModel()->setChecked(violations.getFilterModel()->index(0, 0), true);
        violations.updateWidget(WorktimeReportParams());
        QCOMPARE(violations.getFilterModel()->getCheckedAuxItems().size(), 1);

        client::ReportColumnsProviderCalendarDetails details(fixture.site.manager, 31, &fixture.area);
        details.getColumnModel()->setDefaultSelection();
        const int ticked = details.getColumnModel()->getSelectedColumns().size();
        // If the default selection were empty, the later comparison would hold at 0 = 0 and prove
        // nothing.
        QVERIFY(ticked > 0);
        details.updateWidget(WorktimeReportParams());
        QCOMPARE(details.getColumnModel()->getSelectedColumns().size(), ticked);
        WorktimeReportParams otherPart;
        // The contrast to the blank record: once another member is filled in, the record counts as
        // stored parameters, and its empty column list is taken at its word and clears the ticks.
        otherPart.violationFilter_ = {256};
        details.updateWidget(otherPart);
        QCOMPARE(details.getColumnModel()->getSelectedColumns().size(), 0);
    }

    void calendarListsOfferNoAttendanceColumns()
    {
        Fixture fixture;
        client::ReportColumnsProviderCalendarCells cells(fixture.site.manager, 31, &fixture.area);
        auto* model = cells.getColumnModel();
        // An index of -1 means the category is absent from the list, not just unticked.
        QCOMPARE(model->getCategoryIndex(common::ReportColumnCategories::Attendance), -1);
        for (int row = 0; row < model->rowCount(); ++row)
            for (int child = 0; child < model->rowCount(model->index(row, 0)); ++child)
                model->setChecked(model->index(child, 0, model->index(row, 0)), true);
        // Holds with each row of the second level ticked, so the limit of four columns does not
        // depend on what the user selects.
        QVERIFY(model->getSelectedColumns().size() <= 4);
    }

    void balanceProfilesAreThoseKeepingABalance()
    {
        Fixture fixture;
        using Unit = db::WorktimeProfileWorktimeControlUnit;
        // Built while no profile exists. The box then holds one line of explanation, and
        // currentProfile() has to return null although that line is an entry in the box.
        client::BalanceReportProfileProvider none(fixture.site.manager, &fixture.area);
        QCOMPARE(itemTexts(none.comboBox()), QStringList{"No profile handles balance"});
        QVERIFY(!none.currentProfile());
        fixture.profile("zeta", Unit::Weeks);
        fixture.profile("Alpha", Unit::Continuous);
        fixture.profile("beta", Unit::Months);
        const auto years = fixture.profile("Gamma", Unit::Years);

        // A second provider is made because the profiles were added after the first had filled its
        // box.
        client::BalanceReportProfileProvider profiles(fixture.site.manager, &fixture.area);

        // The order ignores case, which is why initTestCase fixes the locale: by character code
        // "Gamma" would come before "beta". "Alpha" is missing because its unit is Continuous.
        QCOMPARE(itemTexts(profiles.comboBox()), QStringList({"beta", "Gamma", "zeta"}));
        const auto stored = fixture.period(years, QDate(2026, 1, 1), QDate(2026, 6, 30));
        WorktimeReportParams params;
        params.periodId_ = stored->getId();
        // Matches no profile made here. The stored period decides instead: its profile is
        // selected, and its id then replaces this one on writing.
        params.profileId_ = 12345;
        profiles.updateWidget(params);
        QCOMPARE(profiles.currentProfile(), years);
        profiles.updateParams(params);
        QCOMPARE(params.profileId_, years->getId());
    }

    // Open periods lead, newest start first, then closed ones, latest
    // closing first; a relative choice is written as the period it stands for.
    void balancePeriodsOfTheProfile()
    {
        Fixture fixture;
        const auto profile = fixture.profile("p", db::WorktimeProfileWorktimeControlUnit::Months);
        // Taken once, so that the periods and the expected texts below are worked out from the
        // same day.
        const QDate today = QDate::currentDate();
        // The periods are created in a different order from the one expected in the list, so the
        // provider has to sort them itself.
        fixture.period(profile, today.addMonths(-24), today.addMonths(-13));
        // Closes the day before the current period starts, so the two meet without a gap or an
        // overlap.
        const auto previous = fixture.period(profile, today.addMonths(-12), today.addMonths(-1).addDays(-1));
        const auto current = fixture.period(profile, today.addMonths(-1));
        fixture.period(profile, today.addMonths(-2));
        client::BalancePeriodProvider periods(fixture.site.manager, &fixture.area);
        std::shared_ptr<db::BalancePeriod> selected;
        // Connected before the profile is chosen, because filling the box already selects an entry
        // and announces its period.
        QObject::connect(&periods, &client::BalancePeriodProvider::periodSelected,
                         [&selected](std::shared_ptr<db::BalancePeriod> period) { selected = period; });

        periods.onWorktimeProfileSelected(profile);

        const QString f = "yyyy.MM.dd";
        QCOMPARE(itemTexts(periods.comboBox()),
                 QStringList({"Current period", "Previous period", today.addMonths(-1).toString(f) + " - undefined",
                              today.addMonths(-2).toString(f) + " - undefined",
                              today.addMonths(-12).toString(f) + " - " + today.addMonths(-1).addDays(-1).toString(f),
                              today.addMonths(-24).toString(f) + " - " + today.addMonths(-13).toString(f)}));
        // The first entry, "Current period", is selected at once and stands for the open period
        // with the newest start, not for the one that began two months ago.
        QCOMPARE(selected, current);
        WorktimeReportParams params;
        periods.updateParams(params);
        QCOMPARE(params.periodId_, current->getId());
        QCOMPARE(params.startDate_, current->getStartDate());
        // An open period has no closing date, so the report runs up to today.
        QCOMPARE(params.endDate_, today);
        // Entry 1 is "Previous period", which resolves to the closed period with the latest
        // closing date. The signal carries the actual period, not the relative choice.
        periods.comboBox()->setCurrentIndex(1);
        QCOMPARE(selected, previous);
        QCOMPARE(selected->getClosingDate(), today.addMonths(-1).addDays(-1));

        periods.onWorktimeProfileSelected(nullptr);
        QCOMPARE(itemTexts(periods.comboBox()), QStringList{"No period available"});
        // With no profile there is no period to write, so the id already in the record must be
        // left as it is.
        params.periodId_ = 7;
        periods.updateParams(params);
        QCOMPARE(params.periodId_, 7);
    }

    // A plug-in's slot answers the document count, and the providers stand
    // without a parent.
    void documentCountAnswersItsSlot()
    {
        using Count = common::ReportDocumentCount;
        client::ReportDocumentCountProvider documents;
        client::ReportUserIdentifierProvider identifiers;
        client::DayOffSummaryIntervalProvider intervals;
        QVERIFY(!documents.parent() && !identifiers.parent() && !intervals.parent());
        // This signal returns a value. With nothing connected, the call gives a value-initialised
        // result, so Multiple has to be the enumerator with the value 0.
        QCOMPARE(documents.documentCountChanged(Count::SingleMerged), Count::Multiple);
        QList<Count> heard;
        connect(&documents, &client::ReportDocumentCountProvider::documentCountChanged, this, [&heard](Count count) {
            heard << count;
            return Count::SingleTabbed;
        });
        // With a slot connected, its return value becomes the result of the call, so a listener
        // can answer with a count other than the one proposed.
        QCOMPARE(documents.documentCountChanged(Count::SingleMerged), Count::SingleTabbed);
        // Choosing an entry in the box sends the signal too, without initConnections() having been
        // called. Entry 2 is SingleMerged, so heard holds that value twice: once from the direct
        // call and once from here.
        documents.comboBox()->setCurrentIndex(2);
        QCOMPARE(heard, (QList<Count>{Count::SingleMerged, Count::SingleMerged}));
        // The order plug-ins find the save widget's signals in.
        const QMetaObject& save = client::SaveReportWidget::staticMetaObject;
        // Signals are numbered in the order they are declared, and a missing one gives -1. Putting
        // a new signal between these two in SaveReportWidget would break the check that follows.
        const int popup = save.indexOfSignal("operatorPopup(bool)");
        QVERIFY(popup >= 0);
        QCOMPARE(save.indexOfSignal("reportUpdated()"), popup + 1);
    }

    // The paths plug-ins know, no slash after the colon.
    void reportIconPaths()
    {
        QCOMPARE(client::ReportIcons::Attendance, QStringLiteral(":images/common-icons/attendance.png"));
        QCOMPARE(client::ReportIcons::Shift, QStringLiteral(":images/common-icons/shift.png"));
        QCOMPARE(client::ReportIcons::Worktime, QStringLiteral(":images/common-icons/worktime.png"));
    }

    void dayOffStatusesLeaveOutWithdrawn()
    {
        Fixture fixture;
        client::ReportDayOffStatusProvider statuses(fixture.site.manager, &fixture.area);
        auto* model = statuses.getFilterModel();
        // Four statuses are offered. The value 4 must have no row, while -1 must have one, and the
        // round trip of the day-off statuses relies on that.
        QCOMPARE(model->rowCount(), 4);
        QVERIFY(!model->indexOfAuxItem(4).isValid());
        QCOMPARE(model->indexOfAuxItem(-1).data().toString(), QString("Assigned"));
    }
};

// Supplies main() with the application object that widgets need before they can be created. As the
// test class is declared in a .cpp file, its generated meta-object code has to be included below.
QTEST_MAIN(ReportParamProvidersTest)
#include "tst_ReportParamProviders.moc"
