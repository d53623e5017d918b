/*
 * Collects each user's days off into detail rows and, in the same pass, into counts and credit per
 * type. Both results are built whatever was asked; _summed only picks the one returned.
 */
#include "sarvik/backend/DayOffReport.h"

#include <QCoreApplication>
#include <QMap>

namespace sarvik::backend {

QList<ReportFileWriter::Table> DayOffReport::tables(const Input& input) const
{
    const auto& tr = input.tr;
    const auto& types = input.params.dayOffTypeIds_;
    const auto days = byUser(input.days);
    const QString user = tr(QT_TRANSLATE_NOOP("WorktimeReport", "User"));
    const QString type = tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day off type"));
    const QString credit = tr(QT_TRANSLATE_NOOP("WorktimeReport", "Credit"));
    ReportFileWriter::Table summary{tr(QT_TRANSLATE_NOOP("WorktimeReport", "Days off")),
                                    {user, type, tr(QT_TRANSLATE_NOOP("WorktimeReport", "Days")), credit},
                                    {}};
    QList<ReportFileWriter::Table> tables;
    for (const int id : input.users) {
        ReportFileWriter::Table table{
            input.names.value(id), {user, tr(QT_TRANSLATE_NOOP("WorktimeReport", "Day")), type, credit}, {}};
        QMap<QString, std::pair<int, int>> sums; // days and credit by type
        for (const auto& day : days.value(id)) {
            // An empty choice of types lets every day off through; otherwise the type's id must be
            // among those chosen.
            if (!day.dayOff || (!types.isEmpty() && !types.contains(day.dayOffTypeId)))
                continue;
            table.rows << QVariantList{table.name, day.date, day.dayOffType, duration(day.dayOffCredit)};
            // A type seen for the first time starts at 0 days and 0 credit; days off of 480 and
            // 240 then give 2 and 720. The key is the type's name, so types of the same name share
            // a sum.
            auto& [count, minutes] = sums[day.dayOffType];
            ++count;
            minutes += day.dayOffCredit;
        }
        for (auto it = sums.begin(); it != sums.end(); ++it)
            summary.rows << QVariantList{table.name, it.key(), it.value().first, duration(it.value().second)};
        if (!table.rows.isEmpty())
            tables << table;
    }
    // Without days off both forms return an empty list, never a table with headers alone.
    if (_summed)
        return summary.rows.isEmpty() ? QList<ReportFileWriter::Table>() : QList<ReportFileWriter::Table>{summary};
    return tables;
}

} // namespace sarvik::backend
