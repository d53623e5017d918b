// The JSON of the worktime records: the calculated and the aggregated day,
// intervals and activities, balances, day-off limits, pending calendar edits
// and report parameters. Keys in their order and spelling, reading in any
// order, optional members, maps and nested records, each through the
// registry's functions as the records' users reach them.
#include "JsonTestSupport.h"
#include "RegistrySupport.h"
#include "SampleValues.h"

#include "sarvik/common/dto/ActivityIntervalsBase.h"
#include "sarvik/common/dto/AggregatedWorktimeBase.h"
#include "sarvik/common/dto/DayOffLimitInfo.h"
#include "sarvik/common/dto/PendingCalendarEntryBase.h"
#include "sarvik/common/dto/WorktimeReportParamsBase.h"
#include "sarvik/db/ActivityCategory.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/ShiftDetectionMethods.h"
#include "sarvik/db/WorktimeProblems.h"

#include <QtTest>

using namespace jsontest;
namespace common = sarvik::common;
namespace db = sarvik::db;

namespace {

// The records' keys in the order they are written, and which of them are
// optional (left out while empty).
struct RecordKeys
{
    // The name under which the registry knows the record. It also serves as the row name in the
    // tests.
    const char* typeName;
    QStringList keys;
    // Must be a subset of keys with the same spelling, because the tests remove these names from
    // the full list.
    QStringList optional;
};

// The long lists below are made of adjacent literals, which the compiler joins without a gap. Each
// piece therefore needs its trailing space, or two keys would melt into one. A doubled space does
// no harm, as empty parts are dropped.
QStringList split(const char* keys)
{
    return QString::fromLatin1(keys).split(QLatin1Char(' '), Qt::SkipEmptyParts);
}

// The expected side of the table-driven tests, written out by hand and independent of the
// serializers. A key is listed exactly as it stands in the document, even where two records spell
// a similar one differently. A new member must be entered at the position where it is written.
// Whether a key is optional depends on the record: "balance" is optional in the aggregated day but
// not in the balance record.
QList<RecordKeys> recordKeys()
{
    QStringList reportParams = split(
        "reportType skipCacheUpdate userIds departmentIds reportColumns startDate startTime endDate endTime "
        "requiredReportLevel pendingDataSet relativeTimeInterval includeSummary ignoreUnclosedDayRestrictions "
        "documentCount debugLevel pipelineDebugLevel validationLevel nexonHandling nexonQuotationMarks "
        "nexonGenerateFutureData dayOffTypeIds dayOffStatuses dayOffSummaryUniteLines periodId profileId "
        "violationFilter calendarCellColumns calendarDetailColumns logaDeleteEvents logaSimplified userIdentifier "
        "kulcsDaysOffOnly kulcsFilesToExport isSinglePage");
    return {
        {"sarvik::common::ActivityIntervalBase",
         split("start end category customColor activityCode activityCodeId isDefaultActivityCode "
               "originalActivityCode originalActivityCodeId invalidCode overtimeId customActivityId readerId "
               "readerName terminalId terminalName isPaid isHidden isCustomActivity message"),
         split("invalidCode")},
        {"sarvik::common::ActivityIntervalsBase",
         split("userName date profileId shiftId shiftDetection lastDayShiftId nextDayShiftId arrival leave icon "
               "profileName shiftName shiftCode normalTime isRestDay dayTypeId dayOffTypeId shouldAcceptRestDay "
               "isAbsent worktime attendance arrivalLeaveDifference overtimeStart warnings intervals dailyLastEvent "
               "isDayUnclosed highestSeverityProblem problems meta"),
         split("dailyLastEvent")},
        {"sarvik::common::DetailedActivityBase",
         split("timestamp activityCode activityCodeId isDefaultActivityCode originalActivityCode "
               "originalActivityCodeId activityCategory activityColor readerName readerId terminalName terminalId "
               "overtimeId activityMessage customActivityId isHidden invalidCode isPaid"),
         split("invalidCode")},
        {"sarvik::common::DetailedActivitiesBase", split("activities hiddenActivities"), {}},
        {"sarvik::common::DailyLastEvent", split("activityCode activityName timestamp location"), {}},
        {"sarvik::common::BreaktimeData",
         split("breaktimeId breaktime isPaidBreak paidBreaktime unauthorizedBreaktime authorizedBreaktime"),
         {}},
        {"sarvik::common::AggregatedWorktimeBase",
         split("userName date arrival leave firstActivity lastActivity attendance arrivalLeaveDifference profileId "
               "shiftId shiftDetection lastDayShiftId nextDayShiftId profileName shiftName shiftCode normalTime "
               "worktime restoreWorktime overtime breaktime fixBreaktime paidBreaktime otherBreaktimes lateArrival "
               "earlyLeave unaccountedActivities unaccountedOvertime unauthorizedBreaktime "
               "paidUnauthorizedBreaktime mandatoryViolation overtimeViolation notEnoughWork overtimeStart "
               "overtimeByType restoreOvertimeByType allowanceByType breaktimeByType activityByType isAbsent "
               "isRestDay dayTypeId dayOffTypeId restTime dayOffTime shouldAcceptRestDay warnings balance "
               "balanceDelta allocatedTime performedTime remainingTime rollingUnaccountedTime "
               "totalWorktimeInInterval totalUnaccountedInInterval balanceDeltaInInterval expectedWork "
               "highestSeverityProblem problems icon periodicControlIntervalStart periodicControlIntervalEnd "
               "correctionRestoreMap dailyLastEvent isDayUnclosed meta timeSpentOutside activityCountByType "
               "balanceStatus userId brenoaWorktimeByLines brenoaWorktimeByCostCenters brenoaWage violationInfo "
               "zentopWorktimeByProjectIds"),
         split("balance allocatedTime performedTime remainingTime rollingUnaccountedTime totalWorktimeInInterval "
               "totalUnaccountedInInterval balanceDeltaInInterval dailyLastEvent")},
        {"sarvik::common::BalanceDataBase",
         split("balance allocatedTime performedTime remainingTime startingBalance rollOverBalance "
               "startingUnaccountedTime rollingUnaccountedTime rollOverUnaccountedTime totalWorktimeInInterval "
               "totalUnaccountedTimeInInterval balanceDeltaInInterval periodStart periodEnd balanceStatus overtime "
               "overtimeByType restoreOvertimeByType"),
         split("overtime")},
        {"sarvik::common::DayOffLimitInfo",
         split("userId dayOffTypeId year isHourBased isUnlimited exceedsLimit limit used registering available "
               "daysUsed affectedDays"),
         {}},
        {"sarvik::common::PendingActivityIntervalBase",
         split("editType date start end kind activityCodeId overtimeTypeId category lastModified customActivityId "
               "deletedId"),
         {}},
        {"sarvik::common::PendingCalendarEntryBase",
         split("editType entryType date userId shiftId dayOffId entryId deletedId"),
         {}},
        {"sarvik::common::PendingCorrectionBase",
         split("editType date kind correctionValue lastModified overimeTypeId activityCodeId correctionId deletedId"),
         {}},
        {"sarvik::common::RelativeIntervalBase", split("interval"), {}},
        {"sarvik::common::RelativeBalancePeriodIntervalBase", split("interval"), {}},
        {"sarvik::common::ReportColumnBase",
         split("columnType additionalData reportLevel customHeader workdayMask"),
         {}},
        {"sarvik::common::WorktimeReportParamsBase", reportParams, {}},
        {"sarvik::common::WorkShiftExportFormat", split("shiftFormat exportIncludes includeGuessedShifts"), {}},
    };
}

// The one-line form of a document, to compare documents by content and order.
std::string normalized(const std::string& json)
{
    // Parsing and writing again drops the differences in white space but keeps the order of
    // members, so comparing two results as strings also compares their order.
    return text(parse(json));
}

// Gives the expected text after a read that emptied the optionals. Keys the record does not have
// are passed over. EraseMember moves the later members up, whereas RapidJSON's RemoveMember would
// put the last one into the gap and spoil the comparison of order.
std::string withoutMembers(const std::string& json, const QStringList& keys)
{
    rapidjson::Document document = parse(json);
    rapidjson::Value& record = document["value"];
    for (const QString& key : keys) {
        if (const auto it = record.FindMember(key.toUtf8().constData()); it != record.MemberEnd())
            record.EraseMember(it); // keeps the others in their order
    }
    return text(document);
}

// For callers that need the filled value but not the comparison function that comes with it in the
// sample.
QVariant sampleOf(const char* typeName)
{
    return sampleFor(typeName).value;
}

// T must be the type that typeName stands for. The compiler cannot check this, and value<T>()
// answers a mismatch with a default T instead of an error.
template <class T>
T sampleAs(const char* typeName)
{
    return sampleOf(typeName).value<T>();
}

// What a fresh record of the type reads from the document.
QVariant readFresh(const char* typeName, const std::string& json)
{
    // The variant must hold the right type before the read, since readTyped fills it in place.
    // Starting from the default means that the values in the result come from the document or are
    // defaults, and not from a sample.
    QVariant value = defaultVariant(typeName);
    readTyped(typeName, json, value);
    return value;
}

} // namespace

// Runs the table of recordKeys against the registry's functions, which take a type by name and its
// value as a QVariant. Three tests go through all records of the table; the others look at single
// rules such as key spelling, enumeration texts, map order and nested records. Samples are the
// filled values; a default variant is the empty counterpart.
class WorktimeRecordsJsonTest : public QObject
{
    Q_OBJECT

private slots:
    // Shared rows and no test of its own: Qt Test does not run slots ending in _data as tests. It
    // looks for rows under the test's own name, so the three tests that use these rows each have a
    // _data slot that calls this one.
    void records_data();
    void keysInTheirOrder_data() { records_data(); }
    void keysInTheirOrder();
    void readsMembersInAnyOrder_data() { records_data(); }
    void readsMembersInAnyOrder();
    void emptyObjectKeepsValuesAndEmptiesOptionals_data() { records_data(); }
    void emptyObjectKeepsValuesAndEmptiesOptionals();
    void misspeltKeysAreSkipped_data();
    void misspeltKeysAreSkipped();
    void entityEnumerationsTravelAsText_data();
    void entityEnumerationsTravelAsText();
    void mapsInKeyOrder();
    void nestedRecordsReadFresh();
    void reportParametersNestTheirParts();
};

// A test may leave columns unfetched; reading members in any order, for example, needs the type
// name alone. A record added to recordKeys gets its row in all three tests without further
// changes.
void WorktimeRecordsJsonTest::records_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("optional");
    for (const RecordKeys& record : recordKeys())
        QTest::newRow(record.typeName) << QString::fromLatin1(record.typeName) << record.keys << record.optional;
}

// A full record writes every key in order; a default one leaves out exactly
// its empty optionals (66 of the aggregated day's 75 members remain).
void WorktimeRecordsJsonTest::keysInTheirOrder()
{
    QFETCH(QString, typeName);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, optional);
    const std::string name = typeName.toStdString();
    // This holds the sample to account as well: an optional left empty in it would be missing from
    // the text, and the key lists would differ.
    QCOMPARE(keysOf(writeTyped(name, sampleOf(name.c_str()))), keys);

    // removeOne keeps the order of the remaining keys, so the second comparison is as strict about
    // order as the first.
    QStringList present = keys;
    for (const QString& key : optional)
        present.removeOne(key);
    QCOMPARE(keysOf(writeTyped(name, defaultVariant(name))), present);
    if (name == "sarvik::common::AggregatedWorktimeBase")
        QCOMPARE(present.size(), 66);
}

// Reads the document with its members turned around, so a reader that relied on the written order
// would lose values. The record is then compared twice: by the sample's own comparison, and by
// writing it again, which also shows members that the comparison passes over.
void WorktimeRecordsJsonTest::readsMembersInAnyOrder()
{
    QFETCH(QString, typeName);
    const std::string name = typeName.toStdString();
    const Sample sample = sampleFor(name);
    const std::string written = writeTyped(name, sample.value);
    // The target is a fresh default; a member that was not found would show its default and not
    // the sample's value.
    const QVariant back = readFresh(name.c_str(), reversed(written));
    QVERIFY2(sample.equal(sample.value, back), reversed(written).c_str());
    QCOMPARE(q(writeTyped(name, back)), q(written));
}

// {} read into a full record changes nothing but its optionals, which every
// read empties first.
void WorktimeRecordsJsonTest::emptyObjectKeepsValuesAndEmptiesOptionals()
{
    // The read starts from a full sample, since in a default record a member that was wrongly
    // reset would look the same as one that was kept.
    QFETCH(QString, typeName);
    QFETCH(QStringList, optional);
    const std::string name = typeName.toStdString();
    QVariant value = sampleOf(name.c_str());
    // Taken before the read, because readTyped changes value in place.
    const std::string full = writeTyped(name, value);
    readTyped(name, "{\"value\": {}}", value);
    // Both sides go through the same one-line form. For BalanceDataBase, for instance, the
    // expected text is the full one without "overtime"; for a record with no optionals it is the
    // full one unchanged.
    QCOMPARE(q(normalized(writeTyped(name, value))), q(withoutMembers(full, optional)));
}

// Each row holds one complete member, key and value, which the test places inside the braces of
// the record.
void WorktimeRecordsJsonTest::misspeltKeysAreSkipped_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("member");
    const auto row = [](const char* typeName, const char* member) {
        // "sarvik::common::" has 16 characters, so adding 16 leaves the bare type name for the
        // row's label. Names given to this helper must start with that prefix. The member goes in
        // through %s, so its text is not taken as a format.
        QTest::addRow("%s %s", typeName + 16, member) << QString::fromLatin1(typeName) << QString::fromLatin1(member);
    };
    // The two records carry the overtime type under different keys.
    row("sarvik::common::PendingCorrectionBase", "\"overtimeTypeId\": 5");
    row("sarvik::common::PendingActivityIntervalBase", "\"overimeTypeId\": 5");
    // The aggregated day's key lacks the "Time" of the balance's.
    row("sarvik::common::AggregatedWorktimeBase", "\"totalUnaccountedTimeInInterval\": 5");
    // The reverse of the row above: each of the two records is given the key that belongs to the
    // other one.
    row("sarvik::common::BalanceDataBase", "\"totalUnaccountedInInterval\": 5");
    // From here on the wrong keys differ by a trailing underscore, as the C++ members have it, or
    // by a capital first letter. Keys are matched exactly, with no allowance for either.
    row("sarvik::common::PendingCorrectionBase", "\"lastModified_\": \"2024-03-04 10:00:00.000\"");
    row("sarvik::common::PendingActivityIntervalBase", "\"LastModified\": \"2024-03-04 10:00:00.000\"");
    row("sarvik::common::ActivityIntervalBase", "\"start_\": \"2024-03-04 10:00:00.000\"");
    row("sarvik::common::ActivityIntervalBase", "\"Start\": \"2024-03-04 10:00:00.000\"");
    row("sarvik::common::DayOffLimitInfo", "\"userId_\": 3");
    row("sarvik::common::WorktimeReportParamsBase", "\"ReportColumns\": []");
}

// A key in another spelling is not the member's and is skipped; the member
// keeps its value.
void WorktimeRecordsJsonTest::misspeltKeysAreSkipped()
{
    // An unknown key has the same effect as {}: members keep their values, but the optionals are
    // emptied, because that happens at the start of a read whatever the document holds. The
    // expected text is therefore the earlier one without the optionals.
    QFETCH(QString, typeName);
    QFETCH(QString, member);
    const std::string name = typeName.toStdString();
    QVariant value = sampleOf(name.c_str());
    const std::string before = writeTyped(name, value);
    readTyped(name, "{\"value\": {" + member.toStdString() + "}}", value);
    // The rows do not carry the optional keys, so they are looked up in the table by type name. A
    // type missing from the table would count as having none.
    const QStringList optional = [&] {
        for (const RecordKeys& record : recordKeys()) {
            if (name == record.typeName)
                return record.optional;
        }
        return QStringList();
    }();
    QCOMPARE(q(normalized(writeTyped(name, value))), q(withoutMembers(before, optional)));
}

// The expected texts are derived from the samples through the model's toString, so a sample can
// change its values without breaking these rows. The two rows for the export format spell out
// their texts and depend on what that sample holds.
void WorktimeRecordsJsonTest::entityEnumerationsTravelAsText_data()
{
    QTest::addColumn<QString>("typeName");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("text");
    const auto day = sampleAs<common::AggregatedWorktimeBase>("sarvik::common::AggregatedWorktimeBase");
    const auto interval = sampleAs<common::ActivityIntervalBase>("sarvik::common::ActivityIntervalBase");
    const auto entry = sampleAs<common::PendingCalendarEntryBase>("sarvik::common::PendingCalendarEntryBase");
    QTest::newRow("shift detection") << "sarvik::common::AggregatedWorktimeBase"
                                     << "shiftDetection" << db::toString(day.shiftDetection_);
    QTest::newRow("problems") << "sarvik::common::AggregatedWorktimeBase"
                              << "problems" << db::toString(day.problems_);
    QTest::newRow("category") << "sarvik::common::ActivityIntervalBase"
                              << "category" << db::toString(interval.category_);
    QTest::newRow("entry type") << "sarvik::common::PendingCalendarEntryBase"
                                << "entryType" << db::toString(entry.entryType_);
    QTest::newRow("shift format") << "sarvik::common::WorkShiftExportFormat"
                                  << "shiftFormat"
                                  << "NormalTimeLine";
    // Holds two flags at once, written as one string with | between their names.
    QTest::newRow("shift export includes") << "sarvik::common::WorkShiftExportFormat"
                                           << "exportIncludes"
                                           << "Shift|Restday";
}

// The entity model's enumerations are strings, its own texts, never numbers.
void WorktimeRecordsJsonTest::entityEnumerationsTravelAsText()
{
    QFETCH(QString, typeName);
    QFETCH(QString, key);
    QFETCH(QString, text);
    // An empty expected text would let a value without any text pass unnoticed, so it is ruled out
    // before the comparison.
    QVERIFY(!text.isEmpty());
    const std::string name = typeName.toStdString();
    const rapidjson::Document document = parse(writeTyped(name, sampleOf(name.c_str())));
    const rapidjson::Value& member = document["value"][key.toUtf8().constData()];
    // Must come before GetString, which RapidJSON allows on strings alone. It also fails with a
    // clear message when an enumeration is written as a number.
    QVERIFY(member.IsString());
    QCOMPARE(QString::fromUtf8(member.GetString()), text);
}

// Integer keys in numeric order ("3" before "12"), dates in "yyyy-MM-dd" in
// date order, and a map value that is a record as its own object.
void WorktimeRecordsJsonTest::mapsInKeyOrder()
{
    // The searched texts have no spaces, so the document is brought into its one-line form first.
    // As strings "12" would sort before "3"; finding 3 first proves that the keys are ordered as
    // numbers.
    const std::string day = normalized(
        writeTyped("sarvik::common::AggregatedWorktimeBase", sampleOf("sarvik::common::AggregatedWorktimeBase")));
    QVERIFY2(day.find("\"overtimeByType\":{\"3\":45,\"12\":30}") != std::string::npos, day.c_str());
    // The first entry is checked in full, and the second just by its key. The "10" directly behind
    // the entry for "1" shows that nothing was written between them.
    QVERIFY2(day.find("\"breaktimeByType\":{\"1\":{\"breaktimeId\":1,\"breaktime\":31,\"isPaidBreak\":true,"
                      "\"paidBreaktime\":15,\"unauthorizedBreaktime\":5,\"authorizedBreaktime\":25},\"10\":{")
                 != std::string::npos,
             day.c_str());
    // A map with dates as keys. The leap day 2024-02-29 comes before 2024-03-05, and the year,
    // month and day are padded with zeros.
    const std::string limit =
        normalized(writeTyped("sarvik::common::DayOffLimitInfo", sampleOf("sarvik::common::DayOffLimitInfo")));
    QVERIFY2(limit.find("\"affectedDays\":{\"2024-02-29\":240,\"2024-03-05\":480}") != std::string::npos,
             limit.c_str());
}

// An optional record or a map value that is read is made afresh: what its
// object lacks is the default, never a leftover of the value before.
void WorktimeRecordsJsonTest::nestedRecordsReadFresh()
{
    // Starts from a full sample so that leftovers would show. The document names three members,
    // two of them with nested objects that are incomplete on purpose.
    QVariant value = sampleOf("sarvik::common::AggregatedWorktimeBase");
    readTyped("sarvik::common::AggregatedWorktimeBase",
              "{\"value\": {\"dailyLastEvent\": {}, \"breaktimeByType\": {\"4\": {\"breaktime\": 9}},"
              " \"balance\": 12}}",
              value);
    const auto day = value.value<common::AggregatedWorktimeBase>();
    // Checked before the optional is dereferenced; a failing check leaves the test, so the next
    // line is not reached with an empty one.
    QVERIFY(day.dailyLastEvent_.has_value());
    QVERIFY(*day.dailyLastEvent_ == common::DailyLastEvent());
    // The sample's own entries, such as those for 1 and 10, are gone: a map in the document
    // replaces the old one as a whole.
    QCOMPARE(day.breaktimeByType_.keys(), QList<int>{4});
    // A default with just the breaktime set. Any other member carried over from an earlier entry
    // would make the two differ.
    common::BreaktimeData expected;
    expected.breaktime_ = 9;
    QVERIFY(day.breaktimeByType_.value(4) == expected);
    // "balance" is emptied at the start like the other optionals and then set by the document,
    // while "allocatedTime" is not in the document and stays empty.
    QCOMPARE(day.balance_, std::optional<int>(12));
    QCOMPARE(day.allocatedTime_, std::optional<int>()); // it held 29
    QCOMPARE(day.worktime_, 7); // absent: kept

    // Lists behave differently from maps and optionals: an element that already exists is read
    // over, not made anew. The interval takes activityCode 5 from the document and keeps the
    // reader name it had in the sample.
    QVariant intervals = sampleOf("sarvik::common::ActivityIntervalsBase");
    readTyped("sarvik::common::ActivityIntervalsBase",
              "{\"value\": {\"intervals\": [{\"activityCode\": 5}], \"dailyLastEvent\": {\"location\": \"Gate\"}}}",
              intervals);
    const auto read = intervals.value<common::ActivityIntervalsBase>();
    QCOMPARE(read.intervals_.size(), 1);
    QCOMPARE(read.intervals_.first().activityCode_, 5);
    QCOMPARE(read.intervals_.first().readerName_, QStringLiteral("Main door")); // read in place
    QCOMPARE(read.dailyLastEvent_->location_, QStringLiteral("Gate"));
    // The optional event was made afresh, so the code that the document leaves out is the default
    // 0.
    QCOMPARE(read.dailyLastEvent_->activityCode_, 0);
}

// Columns travel as their five base members, the relative period as an object
// of its own, the data set pointer in its pointer frame.
void WorktimeRecordsJsonTest::reportParametersNestTheirParts()
{
    // Looks at the written document first and at the record read back from it second, then repeats
    // the check of the pointer for a default record.
    const char* name = "sarvik::common::WorktimeReportParamsBase";
    const auto sample = sampleAs<common::WorktimeReportParamsBase>(name);
    const std::string written = writeTyped(name, sampleOf(name));
    const QStringList columnKeys = split("columnType additionalData reportLevel customHeader workdayMask");
    const rapidjson::Document document = parse(written);
    // The three lists hold the same kind of object, so one expected key list serves them all. Keys
    // are collected in document order, which makes the comparison one of order too.
    for (const char* list : {"reportColumns", "calendarCellColumns", "calendarDetailColumns"}) {
        const rapidjson::Value& columns = document["value"][list];
        QVERIFY(columns.IsArray());
        for (const auto& column : columns.GetArray()) {
            QStringList keys;
            for (auto it = column.MemberBegin(); it != column.MemberEnd(); ++it)
                keys << QString::fromUtf8(it->name.GetString());
            QCOMPARE(keys, columnKeys);
        }
    }
    QCOMPARE(keysOf(written, "relativeTimeInterval"), QStringList{QStringLiteral("interval")});

    // A column compares by what it shows; its header must travel all the same.
    const auto back = readFresh(name, written).value<common::WorktimeReportParamsBase>();
    // Comes before the loop below, which indexes both lists up to 1.
    QCOMPARE(back.reportColumns_.size(), 2);
    // Both columns are converted to ReportColumnBase first, so the comparison is the one of the
    // base members, which are the part that travels.
    for (int i = 0; i < 2; ++i)
        QVERIFY(common::ReportColumnBase(back.reportColumns_[i]) == common::ReportColumnBase(sample.reportColumns_[i]));
    // Compared by itself because the comparison of columns does not vouch for the header.
    QCOMPARE(back.calendarCellColumns_.first().customHeader_, sample.calendarCellColumns_.first().customHeader_);

    // A record without a data set still writes the member, as a frame with the id 0. Reading that
    // frame must give a null pointer again and not an empty data set.
    const std::string fresh = writeTyped(name, defaultVariant(name));
    QVERIFY2(normalized(fresh).find("\"pendingDataSet\":{\"polymorphic_id\":0}") != std::string::npos, fresh.c_str());
    QVERIFY(!readFresh(name, fresh).value<common::WorktimeReportParamsBase>().pendingDataSet_);
}

// Needs no window system, just a QCoreApplication. The .moc include below has to come after the
// class, which is declared in this source file.
QTEST_GUILESS_MAIN(WorktimeRecordsJsonTest)

#include "tst_WorktimeRecordsJson.moc"
