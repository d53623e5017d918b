#include "users/DepartmentHistoryRow.h"

#include "selectors/DepartmentPath.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/DepartmentUserRelation.h"
#include "sarvik/db/IHistoric.h"

namespace sarvik::client {

const QString DepartmentHistoryRow::DayFormat = QStringLiteral("yyyy.MM.dd");

namespace {

constexpr int FromText = 2;
constexpr int ToText = 3;
constexpr int ColumnCount = 5;

bool isDeleted(const std::shared_ptr<db::Department>& department)
{
    const auto* historic = dynamic_cast<const db::IHistoric*>(department.get());
    return department->isRemoved() || (historic && historic->isHistoricEnded());
}

} // namespace

DepartmentHistoryRow DepartmentHistoryRow::recorded(std::shared_ptr<db::Department> department,
                                                    std::shared_ptr<db::DepartmentUserRelation> relation)
{
    DepartmentHistoryRow row;
    row.fromDay = relation ? relation->getValidFrom() : QDate();
    row.toDay = relation ? relation->getValidTo() : QDate();
    row.path = DepartmentPath::getDepartmentFullPath(department);
    row.owner = std::move(department);
    row.held = std::move(relation);
    return row;
}

DepartmentHistoryRow DepartmentHistoryRow::filler(QStringList texts)
{
    if (texts.size() == ColumnCount - 1)
        texts << QString();
    else if (texts.size() == ColumnCount)
        texts[ColumnCount - 1] = QString();
    DepartmentHistoryRow row;
    row.fromDay = texts.size() > FromText ? parseDay(texts.at(FromText)) : QDate();
    row.toDay = texts.size() > ToText ? parseDay(texts.at(ToText)) : QDate();
    row.texts = std::move(texts);
    row.synthesized = true;
    return row;
}

bool DepartmentHistoryRow::isValid() const
{
    return owner || !texts.isEmpty();
}

QDate DepartmentHistoryRow::from() const
{
    return isValid() ? fromDay : QDate();
}

QDate DepartmentHistoryRow::to() const
{
    return isValid() ? toDay : QDate();
}

void DepartmentHistoryRow::setFrom(const QDate& day)
{
    fromDay = day;
    if (synthesized && texts.size() > FromText)
        texts[FromText] = formatDay(day);
}

void DepartmentHistoryRow::setTo(const QDate& day)
{
    toDay = day;
    if (synthesized && texts.size() > ToText)
        texts[ToText] = formatDay(day);
}

QDateTime DepartmentHistoryRow::recordedTime() const
{
    return !synthesized && held ? held->getHistoricValidFrom() : QDateTime();
}

bool DepartmentHistoryRow::differsFromRelation() const
{
    return held && (held->getValidFrom() != fromDay || held->getValidTo() != toDay);
}

QStringList DepartmentHistoryRow::columnTexts() const
{
    if (!isValid())
        return {QStringLiteral(":(")};
    if (synthesized)
        return texts;
    const QString name = isDeleted(owner) ? tr("[Deleted] %1").arg(owner->getName()) : owner->getName();
    return {name, formatDay(recordedTime().date()), formatDay(fromDay),
            toDay.isValid() ? formatDay(toDay) : QStringLiteral("-"), QString()};
}

QString DepartmentHistoryRow::formatDay(const QDate& day)
{
    return day.isValid() ? day.toString(DayFormat) : QString();
}

QDate DepartmentHistoryRow::parseDay(const QString& text)
{
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 3)
        return {};
    return QDate(parts.at(0).toInt(), parts.at(1).toInt(), parts.at(2).toInt());
}

} // namespace sarvik::client
