/*
 * Builds one table that gives a registry name a filled value and the function that compares two
 * such values. Small builders make the nested records that several rows share, and record() wraps
 * a value in a variant together with the comparison for its type. The row with a data set brings
 * its own comparison, since its pointers differ after a round trip. makeSamples enters the rows of
 * the services' records, then passes the same map to addEntityValueSamples, and samples() keeps
 * the result for the life of the program. The values are fixed, so runs do not depend on the
 * current date.
 */
#include "SampleValues.h"

#include "EntityValueSamples.h"

#include "serialization/SerializerRegistration.h"

#include "sarvik/common/DataSet.h"
#include "sarvik/common/dto/ACUUploadStatus.h"
#include "sarvik/common/dto/ActivityIntervalsBase.h"
#include "sarvik/common/dto/AggregatedWorktimeBase.h"
#include "sarvik/common/dto/RelativeBalancePeriodIntervalBase.h"
#include "sarvik/common/dto/AutomatedReportTask.h"
#include "sarvik/common/dto/BalanceDataBase.h"
#include "sarvik/common/dto/DataHandlingResult.h"
#include "sarvik/common/dto/DayOffLimitInfo.h"
#include "sarvik/common/dto/DetailedActivitiesBase.h"
#include "sarvik/common/dto/FileResultBase.h"
#include "sarvik/common/dto/FilterEntityChanges.h"
#include "sarvik/common/dto/FingerprintData.h"
#include "sarvik/common/dto/FingerprintDto.h"
#include "sarvik/common/dto/FirmwareInfo.h"
#include "sarvik/common/dto/ImportErrorErrors.h"
#include "sarvik/common/dto/LPRResult.h"
#include "sarvik/common/dto/LPRStatus.h"
#include "sarvik/common/dto/LoadedPlugin.h"
#include "sarvik/common/dto/LoginProvider.h"
#include "sarvik/common/dto/WorkShiftExportFormat.h"
#include "sarvik/common/dto/PatrolTraversalData.h"
#include "sarvik/common/dto/PendingActivityIntervalBase.h"
#include "sarvik/common/dto/PendingCalendarEntryBase.h"
#include "sarvik/common/dto/PendingCorrectionBase.h"
#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/common/dto/SMTPConnection.h"
#include "sarvik/common/dto/TerminalFirmwareBundle.h"
#include "sarvik/common/dto/TerminalFirmwareCatalog.h"
#include "sarvik/common/dto/TerminalFirmwareInfo.h"
#include "sarvik/common/dto/TerminalFirmwareSlice.h"
#include "sarvik/common/dto/TerminalHeartbeatResponse.h"
#include "sarvik/common/dto/TerminalInitializationData.h"
#include "sarvik/common/dto/WorktimeMeta.h"
#include "sarvik/common/dto/WorktimeReportParamsBase.h"
#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/db/ActivityCategory.h"
#include "sarvik/db/AttendanceRequestStatus.h"
#include "sarvik/db/CustomActivityKind.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/ShiftDetectionMethods.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorktimeCorrectionKind.h"
#include "sarvik/db/WorktimeProblemSeverities.h"
#include "sarvik/db/WorktimeProblems.h"

#include <algorithm>

namespace jsontest {

namespace {

namespace common = sarvik::common;
namespace db = sarvik::db;

// The type ids are compared first, so variants of different types are unequal and are not cast.
// That check proves the two variants alike, not that they hold T; record() ensures this by taking
// the variant's type and the comparison from the same T.
template <class T>
bool equalAs(const QVariant& a, const QVariant& b)
{
    return a.userType() == b.userType()
        && *static_cast<const T*>(a.constData()) == *static_cast<const T*>(b.constData());
}

// A record of the services, held under its declared metatype.
template <class T>
Sample record(const T& value)
{
    // T is deduced from the argument, so the static type at the call decides which metatype the
    // variant holds. The value is copied into the variant, which lets callers pass temporaries. T
    // needs a declared metatype and an operator==.
    return {QVariant::fromValue(value), &equalAs<T>};
}

// Worktime samples: a local and a UTC moment of one day.
QDateTime at(int hour, int minute, Qt::TimeSpec spec = Qt::LocalTime)
{
    // The seconds and milliseconds are fixed and not zero, so a format that drops them changes the
    // value: at(17, 2) is 17:02:07.250. With the default spec the instant depends on the machine's
    // time zone, with Qt::UTC it does not.
    return QDateTime(QDate(2024, 3, 4), QTime(hour, minute, 7, 250), spec);
}

common::DailyLastEvent lastEventSample()
{
    // The letter ő lies outside Latin-1, so a text passed through Latin-1 on the way would come
    // back changed.
    return {4, QStringLiteral("Leave"), at(17, 2), QString::fromUtf8("Főbejárat")};
}

common::BreaktimeData breaktimeSample(int id)
{
    // The second number follows the id: 2 gives 32 and 10 gives 40, so samples with different ids
    // differ in two members.
    return {id, 30 + id, true, 15, 5, 25};
}

// The code spreads over four members that must stay distinguishable: 21 gives code 21 with id 121,
// and original code 22 with id 221. Two intervals with different codes are therefore unequal,
// which shows when a list changes its order.
common::ActivityInterval intervalSample(int code)
{
    common::ActivityInterval v;
    v.start_ = at(8, 1);
    // The start is local and the end is UTC, so both time specs pass through one record; losing
    // the spec would move one of them wherever local time is not UTC.
    v.end_ = at(12, 30, Qt::UTC);
    v.category_ = db::ActivityCategory::Breaktime;
    v.customColor_ = 0x336699;
    v.activityCode_ = code;
    v.activityCodeId_ = 100 + code;
    v.isDefaultActivityCode_ = true;
    v.originalActivityCode_ = code + 1;
    v.originalActivityCodeId_ = 200 + code;
    v.invalidCode_ = 7;
    v.overtimeId_ = 3;
    v.customActivityId_ = 9;
    v.readerId_ = 11;
    v.readerName_ = QStringLiteral("Main door");
    v.terminalId_ = 12;
    v.terminalName_ = QStringLiteral("Desk terminal");
    v.isPaid_ = true;
    v.isHidden_ = true;
    v.isCustomActivity_ = true;
    v.message_ = QStringLiteral("Late arrival");
    return v;
}

// Derives codes and ids as intervalSample does, but also uses the code as a minute.
common::DetailedActivity activitySample(int code)
{
    common::DetailedActivity v;
    // The code has to stay between 0 and 59 here: 22 gives 09:22:07.250, while 60 would give an
    // invalid time.
    v.timestamp_ = at(9, code);
    v.activityCode_ = code;
    v.activityCodeId_ = 100 + code;
    v.isDefaultActivityCode_ = true;
    v.originalActivityCode_ = code + 1;
    v.originalActivityCodeId_ = 200 + code;
    v.activityCategory_ = db::ActivityCategory::Overtime;
    v.activityColor_ = 0xff0000;
    v.readerName_ = QStringLiteral("Side door");
    v.readerId_ = 5;
    v.terminalName_ = QStringLiteral("Gate terminal");
    v.terminalId_ = 6;
    v.overtimeId_ = 2;
    v.activityMessage_ = QStringLiteral("Overtime");
    v.customActivityId_ = 8;
    v.isHidden_ = true;
    v.invalidCode_ = 101;
    v.isPaid_ = true;
    return v;
}

// The data number goes into the header as well, so data 4 comes with "Column 4" and columns of the
// same type can be told apart in two members.
common::ReportColumn columnSample(common::ReportColumnTypes type, int data)
{
    common::ReportColumn v;
    v.columnType_ = type;
    v.additionalData_ = data;
    v.reportLevel_ = common::ReportLevel::Attendance;
    v.customHeader_ = QStringLiteral("Column %1").arg(data);
    // 31 sets the five lowest bits, so the mask is a combination and not a single bit.
    v.workdayMask_ = 31;
    return v;
}

// A data set is compared by what travels of it: token, entity ids by type and relation changes.
bool sameDataSet(const std::shared_ptr<common::DataSet>& a, const std::shared_ptr<common::DataSet>& b)
{
    // Two null pointers are equal, and a null one differs from a data set. The lines below
    // dereference both, so this has to come first.
    if (!a || !b)
        return a == b;
    // Reduces a data set to ids grouped by type. Other contents of an entity, such as the display
    // name set in the sample, do not affect the result.
    const auto ids = [](const common::DataSet& set) {
        QMap<db::EntityType, QList<int>> byType;
        for (auto it = set.getEntities().begin(); it != set.getEntities().end(); ++it) {
            for (const auto& entity : it.value())
                byType[it.key()] << entity->getId();
            // Sorting makes the order of entities irrelevant: 5, 3 and 3, 5 match. Repeated ids
            // stay in the list, so 7, 7 does not match a single 7. The indexing also enters a type
            // that has no entities, with an empty list, which keeps it distinct from an absent
            // type.
            std::sort(byType[it.key()].begin(), byType[it.key()].end());
        }
        return byType;
    };
    // Entities are compared through the sorted ids, while token and relations go through their own
    // operator== as they stand.
    return a->getToken() == b->getToken() && ids(*a) == ids(*b) && a->getRelations() == b->getRelations();
}

// Used in place of equalAs because reading creates a new data set, and two shared pointers to
// different objects are unequal even when the contents match. The data set goes through
// sameDataSet, the other two members through their own comparison.
bool sameChanges(const QVariant& a, const QVariant& b)
{
    // Guards the casts below, which are valid only for a FilterEntityChanges.
    if (a.userType() != b.userType())
        return false;
    const auto& x = *static_cast<const common::FilterEntityChanges*>(a.constData());
    const auto& y = *static_cast<const common::FilterEntityChanges*>(b.constData());
    return sameDataSet(x.dataset_, y.dataset_) && x.deletedEntities_ == y.deletedEntities_
        && x.relationChanges_ == y.relationChanges_;
}

// In UTC, unlike the default of at(), so the instant is the same on any machine. The argument must
// be a valid second, 0 to 59; 15 gives 06:30:15.250.
QDateTime sampleTime(int second)
{
    return QDateTime(QDate(2024, 3, 1), QTime(6, 30, second, 250), Qt::UTC);
}

common::TerminalFirmware firmware(const char* version, bool deleteData)
{
    common::TerminalFirmware v;
    // The literal is split because a hex escape takes in every hex digit that follows, and the E
    // of "ELF" is one. The size is passed because the data holds a zero byte, at which a plain C
    // string would end.
    v.data_ = QByteArray("\x7f"
                         "ELF\x00\x01",
                         6);
    // Has to match the bytes above: one escape, three letters and two more escapes make 6.
    v.length_ = 6;
    // Read as Latin-1, so a version with other characters would need a different conversion.
    v.version_ = QString::fromLatin1(version);
    v.deleteData_ = deleteData;
    return v;
}

common::PatrolCheckpointData checkpoint(int readerId, common::PatrolCheckpointState state)
{
    // The reader id feeds four members: 14 gives second 14, id 14, "Gate 14" and 420 + 14 = 434.
    // Since it serves as a second too, it has to stay below 60.
    return {sampleTime(readerId), readerId, QStringLiteral("Gate %1").arg(readerId), state, 300, 420 + readerId};
}

// The keys have to match the registry names letter for letter, because sampleFor finds a row by
// that text; a misspelt key leaves the type without its row and raises no error. Indexing creates
// or overwrites, so entering a name twice keeps the later value silently. Most rows list members
// by position and so depend on their declared order; the larger ones set them by name in a lambda
// that is called at once.
std::map<std::string, Sample> makeSamples()
{
    std::map<std::string, Sample> t;

    // The services' records, one statement each.
    t["sarvik::common::ACUUploadStatus"] =
        record(common::ACUUploadStatus{QStringLiteral("Uploading doors"),
                                       true,
                                       true,
                                       {QStringLiteral("Reader 2 is offline"), QString::fromUtf8("Kapu ü")}});
    // Nine different numbers, so two results swapped on the way would make the records unequal.
    t["sarvik::common::DataHandlingResult"] = record(common::DataHandlingResult{1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The size 5 keeps the final zero byte, which would be lost if the literal were taken as a C
    // string. The map holds a number beside a text, so its values are not all of one kind.
    t["sarvik::common::FileResultBase"] = record(common::FileResultBase{
        QStringLiteral("report.xlsx"),
        QStringLiteral("hu"),
        QByteArray("PK\x03\x04\x00", 5),
        {{QStringLiteral("pages"), 3}, {QStringLiteral("title"), QString::fromUtf8("Havi összesítő")}}});
    // Built without record(), because this row needs sameChanges and not the typed comparison.
    t["sarvik::common::FilterEntityChanges"] = {
        QVariant::fromValue([] {
            common::FilterEntityChanges v;
            // The data set has to exist before the calls that add to it through this pointer.
            v.dataset_ = std::make_shared<common::DataSet>();
            auto user = std::make_shared<db::User>(true, nullptr, 7);
            user->setDisplayName(QStringLiteral("Anna"));
            v.dataset_->addEntities({user});
            // The second date is QDate(), which is null, so the row also covers a date without a
            // value. The same relation is used again in the changes below.
            const common::RelationWithKeys moved(
                std::make_shared<db::DepartmentUserRelation>(QDate(2024, 3, 1), QDate()), 7, 3);
            v.dataset_->addRelations({moved});
            // Two types with lists of different length, so ids filed under the wrong type show up.
            v.deletedEntities_ = {{db::EntityType::User, {3, 5}}, {db::EntityType::Department, {9}}};
            v.relationChanges_ = {{common::RelationChange::Linked, {moved}},
                                  {common::RelationChange::Any, {moved, moved}}};
            return v;
        }()),
        &sameChanges};
    // The data begins with a zero byte and would be empty without its size. The escape \x01 ends
    // before the t, which is no hex digit, so the bytes number 6.
    t["sarvik::common::FingerprintData"] =
        record(common::FingerprintData{common::FingerprintResult::ScanSuccess, QByteArray("\x00\x01tmpl", 6), 12, 3});
    t["sarvik::common::FingerprintDto"] = record(common::FingerprintDto{5, 12, 2, 7, QStringLiteral("AAECAw==")});
    t["sarvik::common::FirmwareInfo"] =
        record(common::FirmwareInfo{db::ACUAcuType::Vx,
                                    2,
                                    QStringLiteral("4.1.7"),
                                    {{common::FirmwareTarget::MainCPU, QStringLiteral("main.bin")},
                                     {common::FirmwareTarget::CoCPU, QStringLiteral("co.bin")}},
                                    {QStringLiteral("osdp"), QStringLiteral("ble")}});
    // Month 13 does not exist, but the member takes a text, so it has to come back exactly as
    // written and must not be turned into a date.
    t["sarvik::common::ImportErrorErrors"] = record(
        common::ImportErrorErrors{3, 4, common::ImportExportErrorCodes::InvalidDate, QStringLiteral("2024-13-01")});
    // 65535 is the largest unsigned 16-bit number; a path through a signed 16-bit type would turn
    // it into -1.
    t["sarvik::common::LPRResult"] =
        record(common::LPRResult{3, 1, QStringLiteral("ABC-123"), QStringLiteral("plate.jpg"), sampleTime(15), 65535});
    t["sarvik::common::LPRStatus"] = record(common::LPRStatus{true, true});
    t["sarvik::common::LoadedPlugin"] = record(common::LoadedPlugin{
        QStringLiteral("vexa.reports"), QStringLiteral("Reports"), QStringLiteral("1.4.0"),
        QStringLiteral("2024.03.01"), QStringLiteral("Report pack"), QStringLiteral("vexa_reports")});
    t["sarvik::common::PatrolCheckpointData"] = record(checkpoint(14, common::PatrolCheckpointState::Late));
    // The two checkpoints differ in reader, time and state, so a changed order makes the lists
    // unequal. Their last numbers are 421 and 422.
    t["sarvik::common::PatrolTraversalData"] = record(common::PatrolTraversalData{
        9,
        4,
        {checkpoint(1, common::PatrolCheckpointState::Checked), checkpoint(2, common::PatrolCheckpointState::Missed)}});
    // One map is keyed by text and the other by number, so both kinds of key are covered in one
    // record.
    t["sarvik::common::PrivilegeSet"] = record(common::PrivilegeSet{
        false, {{QStringLiteral("ICalendarPage"), 1}, {QStringLiteral("IOperatorsPage"), 2}}, {{12, 1}, {40, 2}}});
    t["sarvik::common::SMTPConnection"] = record(common::SMTPConnection{
        QStringLiteral("smtp.example"), 587, common::SMTPEncryptionType::TLS, common::SMTPSSLTolerance::AllowSelfSigned,
        QStringLiteral("mailer"), QStringLiteral("s3cret"), QStringLiteral("noreply@example"), QStringLiteral("Vexa")});
    t["sarvik::common::TerminalFirmware"] = record(firmware("2.0.1", true));
    // The two parts have the same bytes but differ in version and delete flag, which is what
    // reveals a swap.
    t["sarvik::common::TerminalFirmwareBundle"] =
        record(common::TerminalFirmwareBundle{firmware("2.0.1", true), firmware("2.0.2", false)});
    t["sarvik::common::TerminalFirmwareCatalog"] = record(common::TerminalFirmwareCatalog{
        QStringLiteral("2.0.1"), {QStringLiteral("a1"), QStringLiteral("b2")}, 1024, {QStringLiteral("c3")}, 512});
    t["sarvik::common::TerminalFirmwareInfo"] =
        record(common::TerminalFirmwareInfo{db::WorktimeTerminalTerminalType::AttendanceFingerprint,
                                            3,
                                            QStringLiteral("1.2"),
                                            {{common::TerminalFirmwareTarget::Application, QStringLiteral("app.bin")},
                                             {common::TerminalFirmwareTarget::Extension, QStringLiteral("ext.bin")}},
                                            {QStringLiteral("face")}});
    // A zero byte in the middle needs the explicit size, and 0xff cannot occur in UTF-8, so these
    // bytes do not survive being handled as text.
    t["sarvik::common::TerminalFirmwareSlice"] =
        record(common::TerminalFirmwareSlice{4, QByteArray("\xff\x00\x10", 3)});
    // 4294967295 is the largest unsigned 32-bit number; read as a signed 32-bit value it would be
    // -1.
    t["sarvik::common::TerminalHeartbeatResponse"] = record(
        common::TerminalHeartbeatResponse{true, true, true, true, true, true, true, 4294967295u, 17, sampleTime(40)});
    t["sarvik::common::TerminalInitializationData"] = record(common::TerminalInitializationData{
        QStringLiteral("pbkdf2-sha256$1000$c2FsdA==$a2V5"), sampleTime(50), QStringLiteral("0f3c9a")});
    t["sarvik::common::WorktimeMeta"] =
        record(common::WorktimeMeta{true, QStringLiteral("No shift"), QStringLiteral("balance")});
    t["sarvik::common::LoginProvider"] = record([] {
        common::LoginProvider v;
        v.key_ = QStringLiteral("openid");
        v.supportsAdmins_ = true;
        v.supportsUsers_ = true;
        // A text that is itself JSON. Its quotes must be escaped when it is placed in the outer
        // document, and it must come back as a text, not as a nested object.
        v.data_ = QStringLiteral("{\"issuer\": \"https://id.example\"}");
        return v;
    }());
    t["sarvik::common::AutomatedReportTask"] = record(common::AutomatedReportTask{
        QStringLiteral("Monthly attendance"), QString::fromUtf8("Havi jelenléti ív, 3 részleg")});
    // The en dash is outside Latin-1 and takes three bytes in UTF-8.
    t["sarvik::common::XlsxExportTheme"] = record(common::XlsxExportTheme{
        QStringLiteral("Vexa"), QStringLiteral("#1f3b57"), QString::fromUtf8("Quessel Kft. – Szeged")});

    // Worktime records.
    t["sarvik::common::DailyLastEvent"] = record(lastEventSample());
    t["sarvik::common::BreaktimeData"] = record(breaktimeSample(2));
    // The conversion matters: record() would otherwise deduce ActivityInterval, and the variant
    // would hold a different type from the one this name stands for.
    t["sarvik::common::ActivityIntervalBase"] = record(common::ActivityIntervalBase(intervalSample(21)));
    t["sarvik::common::DetailedActivityBase"] = record(common::DetailedActivityBase(activitySample(22)));
    // Codes 1 and 2 go to one list and 3 to the other, so activities that end up in the wrong list
    // are noticed.
    t["sarvik::common::DetailedActivitiesBase"] = record([] {
        common::DetailedActivitiesBase v;
        v.activities_ = {activitySample(1), activitySample(2)};
        v.hiddenActivities_ = {activitySample(3)};
        return v;
    }());
    // The members are filled without regard to each other: the day is a rest day and absent, yet
    // has a worktime of 480. Do not read it as a plausible day or feed it to code that expects
    // one.
    t["sarvik::common::ActivityIntervalsBase"] = record([] {
        common::ActivityIntervalsBase v;
        v.userName_ = QStringLiteral("Kiss Anna");
        v.date_ = QDate(2024, 3, 4);
        v.profileId_ = 3;
        v.shiftId_ = 4;
        v.shiftDetection_ = db::ShiftDetectionMethods::DetectedAutomatically;
        v.lastDayShiftId_ = 5;
        v.nextDayShiftId_ = 6;
        v.arrival_ = at(7, 55);
        v.leave_ = at(16, 5, Qt::UTC);
        v.icon_ = QStringLiteral("ok");
        v.profileName_ = QStringLiteral("Office");
        v.shiftName_ = QStringLiteral("Morning");
        v.shiftCode_ = QStringLiteral("M");
        v.normalTime_ = QStringLiteral("08:00");
        v.isRestDay_ = true;
        v.dayTypeId_ = 7;
        v.dayOffTypeId_ = 8;
        v.shouldAcceptRestDay_ = true;
        v.isAbsent_ = true;
        v.worktime_ = 480;
        v.attendance_ = 490;
        v.arrivalLeaveDifference_ = 500;
        v.overtimeStart_ = at(16, 0);
        v.warnings_ = QStringLiteral("Unclosed day");
        v.intervals_ = {intervalSample(1), intervalSample(2)};
        v.dailyLastEvent_ = lastEventSample();
        v.isDayUnclosed_ = true;
        v.highestSeverityProblem_ = db::WorktimeProblemSeverities::Warning;
        // Two values are joined as ints and cast back, so the member holds a combination for which
        // neither name alone is enough.
        v.problems_ = db::WorktimeProblems(int(db::WorktimeProblems::LateArrival) | int(db::WorktimeProblems::NoShift));
        v.meta_ = {true, QStringLiteral("none"), QStringLiteral("aggregate")};
        return v;
    }());
    // The plain integer members count from 1 to 38 without a repeat, with the balance as -27, so
    // any two exchanged on the way give an unequal record. A further integer member can go on with
    // 39.
    t["sarvik::common::AggregatedWorktimeBase"] = record([] {
        common::AggregatedWorktimeBase v;
        v.userName_ = QStringLiteral("Kiss Anna");
        v.date_ = QDate(2024, 3, 4);
        v.arrival_ = at(7, 55);
        v.leave_ = at(16, 5, Qt::UTC);
        v.firstActivity_ = at(7, 50);
        v.lastActivity_ = at(16, 10);
        v.attendance_ = 1;
        v.arrivalLeaveDifference_ = 2;
        v.profileId_ = 3;
        v.shiftId_ = 4;
        v.shiftDetection_ = db::ShiftDetectionMethods::OnlyOneShiftHandlesDay;
        v.lastDayShiftId_ = 5;
        v.nextDayShiftId_ = 6;
        v.profileName_ = QStringLiteral("Office");
        v.shiftName_ = QStringLiteral("Morning");
        v.shiftCode_ = QStringLiteral("M");
        v.normalTime_ = QStringLiteral("08:00");
        v.worktime_ = 7;
        v.restoreWorktime_ = 8;
        v.overtime_ = 9;
        v.breaktime_ = 10;
        v.fixBreaktime_ = 11;
        v.paidBreaktime_ = 12;
        v.otherBreaktimes_ = 13;
        v.lateArrival_ = 14;
        v.earlyLeave_ = 15;
        v.unaccountedActivities_ = 16;
        v.unaccountedOvertime_ = 17;
        v.unauthorizedBreaktime_ = 18;
        v.paidUnauthorizedBreaktime_ = 19;
        v.mandatoryViolation_ = 20;
        v.overtimeViolation_ = 21;
        v.notEnoughWork_ = 22;
        v.overtimeStart_ = at(16, 0);
        // Keys 12 and 3 sort differently as numbers, where 3 comes first, and as texts, where "12"
        // does. Comparing the maps shows whether keys and values stayed together.
        v.overtimeByType_ = {{12, 30}, {3, 45}};
        // A negative value inside a map, beside the negative balance in a plain member.
        v.restoreOvertimeByType_ = {{1, -5}};
        v.allowanceByType_ = {{2, 60}};
        // The keys equal the ids inside the records, so the entry for 10 holds id 10 and second
        // number 40.
        v.breaktimeByType_ = {{1, breaktimeSample(1)}, {10, breaktimeSample(10)}};
        v.activityByType_ = {{4, 120}};
        v.isAbsent_ = true;
        v.isRestDay_ = true;
        v.dayTypeId_ = 23;
        v.dayOffTypeId_ = 24;
        v.restTime_ = 25;
        v.dayOffTime_ = 26;
        v.shouldAcceptRestDay_ = true;
        v.warnings_ = QStringLiteral("Check");
        v.balance_ = -27;
        v.balanceDelta_ = 28;
        v.allocatedTime_ = 29;
        v.performedTime_ = 30;
        v.remainingTime_ = 31;
        v.rollingUnaccountedTime_ = 32;
        v.totalWorktimeInInterval_ = 33;
        v.totalUnaccountedInInterval_ = 34;
        v.balanceDeltaInInterval_ = 35;
        v.expectedWork_ = 36;
        v.highestSeverityProblem_ = db::WorktimeProblemSeverities::Error;
        // A single flag here; the row for ActivityIntervalsBase covers a combination.
        v.problems_ = db::WorktimeProblems::Absent;
        v.icon_ = QStringLiteral("warning");
        v.periodicControlIntervalStart_ = QDate(2024, 3, 1);
        v.periodicControlIntervalEnd_ = QDate(2024, 3, 31);
        v.correctionRestoreMap_ = {{5, 6}};
        v.dailyLastEvent_ = lastEventSample();
        v.isDayUnclosed_ = true;
        v.meta_ = {true, QStringLiteral("none"), QStringLiteral("balance")};
        v.timeSpentOutside_ = 37;
        v.activityCountByType_ = {{4, 2}};
        v.balanceStatus_ = common::BalanceStatus::VerificationFailed;
        v.userId_ = 38;
        v.brenoaWorktimeByLines_ = {{1, 100}};
        v.brenoaWorktimeByCostCenters_ = {{2, 200}};
        v.brenoaWage_ = {{3, 300}};
        v.violationInfo_ = QStringLiteral("Core time");
        v.zentopWorktimeByProjectIds_ = {{4, 400}};
        return v;
    }());
    // Numbers run from 1 to 15, the first one negative and the last two inside the maps, so a
    // misplaced value is noticed.
    t["sarvik::common::BalanceDataBase"] = record([] {
        common::BalanceDataBase v;
        v.balance_ = -1;
        v.allocatedTime_ = 2;
        v.performedTime_ = 3;
        v.remainingTime_ = 4;
        v.startingBalance_ = 5;
        v.rollOverBalance_ = 6;
        v.startingUnaccountedTime_ = 7;
        v.rollingUnaccountedTime_ = 8;
        v.rollOverUnaccountedTime_ = 9;
        v.totalWorktimeInInterval_ = 10;
        v.totalUnaccountedTimeInInterval_ = 11;
        v.balanceDeltaInInterval_ = 12;
        v.periodStart_ = QDate(2024, 3, 1);
        v.periodEnd_ = QDate(2024, 3, 31);
        v.balanceStatus_ = common::BalanceStatus::Successful;
        v.overtime_ = 13;
        v.overtimeByType_ = {{1, 14}};
        v.restoreOvertimeByType_ = {{2, 15}};
        return v;
    }());
    // Flags and amounts are independent here as well: the limit is 3 although the record is marked
    // unlimited, and the available amount is -6.
    t["sarvik::common::DayOffLimitInfo"] = record([] {
        common::DayOffLimitInfo v;
        v.userId_ = 1;
        v.dayOffTypeId_ = 2;
        v.year_ = 2024;
        v.isHourBased_ = true;
        v.isUnlimited_ = true;
        v.exceedsLimit_ = true;
        v.limit_ = 3;
        v.used_ = 4;
        v.registering_ = 5;
        v.available_ = -6;
        v.daysUsed_ = 7;
        // The later date is entered first. 29 February is valid because 2024 is a leap year;
        // moving the samples to 2023 would make it an invalid date.
        v.affectedDays_ = {{QDate(2024, 3, 5), 480}, {QDate(2024, 2, 29), 240}};
        return v;
    }());
    t["sarvik::common::PendingActivityIntervalBase"] = record([] {
        common::PendingActivityIntervalBase v;
        v.editType_ = common::PendingEditType::New;
        v.date_ = QDate(2024, 3, 4);
        v.start_ = at(10, 0);
        // In UTC while the start is local, so the hour and a half between the clock readings is
        // not necessarily the time between the instants.
        v.end_ = at(11, 30, Qt::UTC);
        v.kind_ = db::CustomActivityKind::Absence;
        v.activityCodeId_ = 1;
        v.overtimeTypeId_ = 2;
        v.category_ = db::ActivityCategory::LateArrival;
        v.lastModified = at(12, 0, Qt::UTC);
        v.customActivityId_ = 3;
        v.deletedId_ = 4;
        return v;
    }());
    t["sarvik::common::PendingCalendarEntryBase"] = record(common::PendingCalendarEntryBase{
        common::PendingEditType::New, db::EntityType::WorktimeShift, QDate(2024, 3, 4), 1, 2, 3, 4, 5});
    // The amount is negative, so a lost sign is noticed, and the four trailing numbers differ from
    // one another.
    t["sarvik::common::PendingCorrectionBase"] = record(
        common::PendingCorrectionBase{common::PendingEditType::New, QDate(2024, 3, 4),
                                      db::WorktimeCorrectionKind::Overtime, -90, at(13, 0, Qt::UTC), 6, 7, 8, 9});
    // The flags are joined with the type's own operator, without the casts that the problems of a
    // day go through above.
    t["sarvik::common::WorkShiftExportFormat"] = record(common::WorkShiftExportFormat{
        common::WorkShiftFormat::NormalTimeLine,
        common::WorkShiftExportInclude::Shift | common::WorkShiftExportInclude::Restday, true});
    t["sarvik::common::RelativeIntervalBase"] =
        record(common::RelativeIntervalBase{common::RelativeIntervals::Last7Days});
    t["sarvik::common::RelativeBalancePeriodIntervalBase"] =
        record(common::RelativeBalancePeriodIntervalBase{common::RelativeBalancePeriodIntervals::PreviousPeriod});
    // Its values are negative, out of reach of the search for an enumeration's sample.
    t["sarvik::common::RelativeBalancePeriodIntervals"] =
        record(common::RelativeBalancePeriodIntervals::PreviousPeriod);
    // Converted to the base for the same reason as ActivityIntervalBase: the variant has to hold
    // the type named by the key.
    t["sarvik::common::ReportColumnBase"] =
        record(common::ReportColumnBase(columnSample(common::ReportColumnTypes::LateArrival, 4)));
    t["sarvik::common::WorktimeReportParamsBase"] = record([] {
        common::WorktimeReportParamsBase v;
        v.reportType_ = common::ReportTypes::UserDailyActivities;
        v.skipCacheUpdate_ = true;
        // Neither ascending nor descending, so a list that was sorted on the way would no longer
        // match.
        v.userIds_ = {3, 1, 2};
        v.departmentIds_ = {7};
        // The four column lists of this record use data 1, 2, 3 and 5, so a column that lands in
        // another list can be recognised.
        v.reportColumns_ = {columnSample(common::ReportColumnTypes::Worktime, 1),
                            columnSample(common::ReportColumnTypes::Overtime, 2)};
        v.startDate_ = QDate(2024, 3, 1);
        v.startTime_ = QTime(6, 0);
        v.endDate_ = QDate(2024, 3, 31);
        // Five milliseconds need their leading zeros: the time is 22:00:00.005, and a fraction
        // written as .5 would be read as 500 milliseconds.
        v.endTime_ = QTime(22, 0, 0, 5);
        v.requiredReportLevel_ = common::ReportLevel::Raw;
        // The data set pointer stays null: variants compare it by address.
        v.relativeTimeInterval_ = common::RelativeInterval(common::RelativeIntervals::LastMonth);
        v.includeSummary_ = true;
        v.ignoreUnclosedDayRestrictions_ = true;
        v.documentCount_ = common::ReportDocumentCount::SingleMerged;
        v.debugLevel_ = common::ReportDebugLevel::AtFinalization;
        v.pipelineDebugLevel_ = common::ReportDebugLevel::StepByStep;
        v.validationLevel_ = common::ReportDebugLevel::AtFinalization;
        v.nexonHandling_ = common::NexonBerWorktimeHandling::Mixed;
        v.nexonQuotationMarks_ = true;
        v.nexonGenerateFutureData_ = true;
        v.dayOffTypeIds_ = {4, 5};
        v.dayOffStatuses_ = {db::AttendanceRequestStatus::Accepted, db::AttendanceRequestStatus::Pending};
        v.dayOffSummaryUniteLines_ = true;
        v.periodId_ = 8;
        v.profileId_ = 9;
        // Both values are above 255, so storing them in one byte would lose them.
        v.violationFilter_ = {256, 512};
        v.calendarCellColumns_ = {columnSample(common::ReportColumnTypes::Date, 3)};
        v.calendarDetailColumns_ = {columnSample(common::ReportColumnTypes::Shift, 5)};
        v.logaDeleteEvents_ = true;
        v.logaSimplified_ = true;
        v.userIdentifier_ = common::ReportUserIdentifier::TaxNumber;
        v.kulcsDaysOffOnly_ = true;
        // Joined through int like the problems of a day, so the value is a set of two files and
        // not one named choice.
        v.kulcsFilesToExport_ = common::KulcsIncludedFiles(int(common::KulcsIncludedFiles::Assignments)
                                                           | int(common::KulcsIncludedFiles::Overtimes));
        v.isSinglePage_ = true;
        return v;
    }());

    // Works on the map filled above, so its names should not repeat any of them: an assignment
    // would replace the earlier row, while an insert would be ignored.
    addEntityValueSamples(t);
    return t;
}

} // namespace

// Callers may combine iterators from separate calls, as sampleFor does with find() and end(),
// because each call returns the same map.
const std::map<std::string, Sample>& samples()
{
    // Built at the first call and not at program start; C++ makes this initialisation happen once
    // even when threads race for it. The table is const, so references to its rows stay valid
    // afterwards.
    static const std::map<std::string, Sample> table = makeSamples();
    return table;
}

} // namespace jsontest
