/*
 * Turns a set of report parameters into finished report files. The two entry points resolve the
 * users first and part ways only over those the reader may not see; make then does the rest for
 * both. It settles the report family and the period before the engine computes anything, so a
 * request that cannot be served fails early. The engine's user-days pass through the balance
 * profile limit, become the family's tables and are written as one document or as one per table.
 * Nothing is kept between calls.
 */
#include "sarvik/backend/attendance/private/WorktimeReportExport.h"

#include "sarvik/backend/attendance/private/BalanceProfileScope.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/attendance/WorktimeReadScope.h"
#include "sarvik/backend/attendance/private/WorktimeReportFamily.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/BalancePeriod.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace sarvik::backend {

using common::APIException;
using common::ReportTypes;
using Format = ReportFileWriter::Format;

namespace {

// The localizer looks up the texts of the report families in this context. The type names below
// are looked up in "common::ReportTypes" instead, and their macro only marks them: the translation
// itself takes place in make.
const char* const ReportContext = "WorktimeReport";

// The display names of the report types, by value.
const char* const TypeNames[] = {
    QT_TRANSLATE_NOOP("common::ReportTypes", "Test"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Attendance"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Monthly details"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Users' monthly activities"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Daily activities"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Users' daily activities"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Calendar report"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Patrol report"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Users' daily details"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Assignments report"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "NexonTime export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Monthly activities"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Users' summary"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Renvola export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Kulcs export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Novitax export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Kolvane export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Balance report"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Days off report"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "ProHuman export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "NexonBer export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "EmployeeList export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "QualitySoft export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "ArmadaBer export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Kolvane event export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Abacus Ber export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Raw activities export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Fernquist PDF export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Truck event export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Loga events export"),
    QT_TRANSLATE_NOOP("common::ReportTypes", "Days off summary"),
};

// Daily reports without an end date cover their start day.
bool isDaily(ReportTypes type)
{
    // Read by periodOf when a period has a start but no end. A daily type that is not listed here
    // would run on to the end of the month.
    switch (type) {
    case ReportTypes::UserDailyActivities:
    case ReportTypes::MultipleUsersDailyActivities:
    case ReportTypes::MultipleUsersDetails:
        return true;
    default:
        return false;
    }
}

// A name that is safe as a file name on every system.
QString fileNameOf(QString name)
{
    // Path separators, wildcards, quotes and control characters each become one underscore, so
    // "a/b: c" turns into "a_b_ c".
    static const QRegularExpression unsafe(QStringLiteral("[\\\\/:*?\"<>|\\x00-\\x1f]"));
    name.replace(unsafe, QStringLiteral("_"));
    name = name.trimmed();
    // A name made of dots alone, such as "..", is emptied here and ends as the underscore below.
    while (name.startsWith(QLatin1Char('.')))
        name.remove(0, 1);
    return name.isEmpty() ? QStringLiteral("_") : name.left(120);
}

// Whether the parameters ask for one document.
bool singleDocument(const common::WorktimeReportParams& params)
{
    // The registry goes by its single page flag alone and its document count is not looked at
    // here. For the other types anything but Multiple means one document, SingleMerged included.
    if (params.reportType_ == ReportTypes::AttendanceRegistry)
        return params.isSinglePage_;
    return params.documentCount_ != common::ReportDocumentCount::Multiple;
}

} // namespace

// Goes by the report type alone. A type that is not listed becomes a workbook, so a new CSV or PDF
// type needs its case here.
Format WorktimeReportExport::formatOf(ReportTypes type)
{
    switch (type) {
    case ReportTypes::AttendanceRegistry:
    case ReportTypes::Fernquist:
        return Format::Pdf;
    case ReportTypes::NexonTime:
    case ReportTypes::Novitax:
    case ReportTypes::Kolvane:
    case ReportTypes::ProHuman:
    case ReportTypes::NexonBer:
    case ReportTypes::EmployeeList:
    case ReportTypes::QualitySoft:
    case ReportTypes::ArmadaBer:
    case ReportTypes::KolvaneEvent:
    case ReportTypes::LogaEventsExport:
        return Format::Csv;
    default:
        return Format::Xlsx;
    }
}

QPair<QDate, QDate> WorktimeReportExport::periodOf(StoreEntityService& store,
                                                   const common::WorktimeReportParams& params)
{
    QDate first = params.startDate_;
    QDate last = params.endDate_;
    // The sources are tried in rising priority: a relative interval replaces both explicit dates,
    // and a balance period below replaces both again.
    if (params.relativeTimeInterval_.getInterval() != common::RelativeIntervals::Absolute) {
        const QDate today = store.now().date();
        first = params.relativeTimeInterval_.getRelativeStartDate(today);
        last = params.relativeTimeInterval_.getRelativeEndDate(today);
    }
    if (params.periodId_ > 0) {
        const auto period = std::dynamic_pointer_cast<db::BalancePeriod>(
            store.getById(db::EntityType::BalancePeriod, params.periodId_, common::EntityQueryMethod::Current));
        // An id without a current balance period is an error; falling back to the dates found so
        // far would report on a period nobody asked for.
        if (!period)
            throw APIException(APIException::InvalidData, QStringLiteral("The balance period does not exist."));
        first = period->getStartDate();
        last = period->getClosingDate();
    }
    // Fills in the end whichever source gave the start. A start of 10 February 2024 gives 10
    // February for a daily report and 29 February for the others.
    if (first.isValid() && !last.isValid())
        last = isDaily(params.reportType_) ? first : QDate(first.year(), first.month(), first.daysInMonth());
    // A missing start is refused even when an end is given. Equal dates pass, as a period of one
    // day.
    if (!first.isValid() || last < first)
        throw APIException(APIException::InvalidData, QStringLiteral("The period of the report is not valid."));
    return {first, last};
}

QList<int> WorktimeReportExport::usersOf(StoreEntityService& store, const common::WorktimeReportParams& params)
{
    QList<int> asked = params.userIds_;
    // One call fetches the members of all the departments, grouped by department id.
    const auto members = store.getRelationsOf(db::DepartmentUserRelation::UsersHandle, params.departmentIds_,
                                              common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (const int department : params.departmentIds_) {
        for (const auto& link : members.value(department))
            asked << link.first->getId();
    }
    QList<int> users;
    QSet<int> seen;
    // Keeps the first occurrence of each id, so the users asked by name come before the department
    // members, and drops ids that are not positive: 7, 0, 3, 7 becomes 7, 3.
    for (const int id : asked) {
        if (id > 0 && !seen.contains(id))
            users << id;
        seen << id;
    }
    return users;
}

QList<common::FileResult> WorktimeReportExport::run(StoreEntityService& store,
                                                    const common::WorktimeReportParams& params,
                                                    const common::ExportFormats& formats)
{
    const QList<int> users = usersOf(store, params);
    const auto readable = WorktimeReadScope::readableUsers(store);
    // The department members are checked as well, so a single unreadable member refuses the whole
    // report. When readable holds no value there is no restriction and nobody is checked.
    for (const int id : users) {
        if (readable && !readable->contains(id))
            throw common::AccessDeniedException(QString::fromLatin1(common::AccessDeniedException::AccessDenied));
    }
    return make(store, params, users, formats);
}

QList<common::FileResult> WorktimeReportExport::runFor(StoreEntityService& store,
                                                       const std::shared_ptr<db::Administrator>& owner,
                                                       const common::WorktimeReportParams& params,
                                                       const common::ExportFormats& formats)
{
    QList<int> users = usersOf(store, params);
    // Keeps the order of the remaining users. The list may end up empty, and make is called with
    // it all the same.
    if (const auto readable = WorktimeReadScope::readableUsersOf(store, owner))
        users.erase(std::remove_if(users.begin(), users.end(), [&](int id) { return !readable->contains(id); }),
                    users.end());
    return make(store, params, users, formats);
}

QList<common::FileResult> WorktimeReportExport::make(StoreEntityService& store,
                                                     const common::WorktimeReportParams& params,
                                                     const QList<int>& users, const common::ExportFormats& formats)
{
    const auto family = WorktimeReportFamily::of(params.reportType_);
    if (!family)
        throw APIException(APIException::NotSupported, QStringLiteral("No worktime report serves the report type."));
    const auto [first, last] = periodOf(store, params);
    WorktimeReportEngine engine(store, users, first, last);

    // The language comes from the export formats and serves both the family's texts and the report
    // title.
    const auto translators = common::Localizer::getTranslatorsForLanguage(
        common::Localizer::getLocaleForLanguageKey(UserSheetColumns::exportLanguage(formats)));
    WorktimeReportFamily::Input input;
    input.params = params;
    // Captures the translators by value, so the function does not depend on this local variable.
    input.tr = [translators](const char* text) {
        return common::Localizer::tran(QString::fromLatin1(text), QString::fromLatin1(ReportContext), translators);
    };
    // Taken from the engine rather than from the ids passed in, because the engine leaves out ids
    // of no user; this way every id in the input has a name.
    for (const auto& user : engine.users()) {
        input.users << user->getId();
        input.names.insert(user->getId(), user->getDisplayName());
    }
    input.days = engine.days();
    // Has to run before the tables are built, since the family reads the days as this call leaves
    // them. The requested days off are not passed to it.
    BalanceProfileScope::limit(store, params, input.days);
    input.requestedDaysOff = engine.requestedDaysOff();
    const QList<ReportFileWriter::Table> tables = family->tables(input);
    // Tests for tables, not rows: a table without rows still counts as a report. The merge below
    // also relies on there being a first table.
    if (tables.isEmpty())
        throw APIException(APIException::NothingToExport, QStringLiteral("The report has no data."));

    const int type = int(params.reportType_);
    // The index is not checked here. The family lookup has already refused values outside 0 to
    // DayOffSummary, so TypeNames needs a name for each value of that range, in the enum's order.
    const QString title = common::Localizer::tran(QString::fromLatin1(TypeNames[type]),
                                                  QStringLiteral("common::ReportTypes"), translators);
    const Format format = formatOf(params.reportType_);
    // A family that is not per user gets one document whatever the parameters ask for.
    if (!family->perUser() || singleDocument(params)) {
        QList<ReportFileWriter::Table> document = tables;
        if (family->perUser() && params.documentCount_ == common::ReportDocumentCount::SingleMerged) {
            // The merged table takes the headers of the first one, which presumes that the family
            // gives all its tables the same columns. Tables of 3 and 5 rows become one of 8, named
            // after the report.
            ReportFileWriter::Table merged{title, tables.first().headers, {}};
            for (const auto& table : tables)
                merged.rows += table.rows;
            document = {merged};
        }
        return {ReportFileWriter::write(format, fileNameOf(title), title, document, formats)};
    }
    QList<common::FileResult> files;
    QSet<QString> names;
    for (const auto& table : tables) {
        QString name = fileNameOf(title + QStringLiteral(" - ") + table.name);
        for (int n = 2; names.contains(name); ++n)
            name = fileNameOf(QStringLiteral("%1 - %2 (%3)").arg(title, table.name).arg(n));
        names << name;
        // Only the file name is cleaned; the title inside the document keeps the table's name as
        // it is.
        files << ReportFileWriter::write(format, name, title + QStringLiteral(" - ") + table.name, {table}, formats);
    }
    return files;
}

} // namespace sarvik::backend
