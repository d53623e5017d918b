#include "models/columns/DayOffLimitInfoColumn.h"

#include "models/CustomRoles.h"

#include "sarvik/common/DateTimeFormats.h"
#include "sarvik/db/Entity.h"

namespace sarvik::client::core {

namespace {

QString twoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// hh:mm of a number of minutes; hours grow past two digits.
QString timeText(int hours, int minutes)
{
    return twoDigits(hours) + QLatin1Char(':') + twoDigits(minutes);
}

QString timeText(int minutes)
{
    return timeText(minutes / 60, minutes % 60);
}

} // namespace

DayOffLimitInfoColumn::DayOffLimitInfoColumn(const QString& header, Mode mode, std::shared_ptr<Infos> infos,
                                             QObject* parent)
    : EntityModelColumn(header, parent), mode_(mode), infos_(std::move(infos))
{
}

bool DayOffLimitInfoColumn::isSortable() const
{
    return true;
}

QVariant DayOffLimitInfoColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (!entity || !infos_)
        return {};
    const auto found = infos_->constFind(entity->getId());
    if (found == infos_->constEnd())
        return {};
    const common::DayOffLimitInfo info = *found;
    switch (role) {
    case CustomRoles::WarningTextRole:
        return info.exceedsLimit_ ? QVariant(tr("The limit will be exceeded after the operation.")) : QVariant();
    case CustomRoles::InfoTextRole:
        return affectedDaysList(info);
    case Qt::DisplayRole:
        return displayText(info);
    default:
        return {};
    }
}

QVariant DayOffLimitInfoColumn::displayText(const common::DayOffLimitInfo& info) const
{
    const auto days = [this](int count, bool singular) -> QString {
        return QString::number(count) + QLatin1Char(' ') + dayWord(singular);
    };
    const QString separator = QStringLiteral(", ");
    switch (mode_) {
    case Used:
        if (info.isHourBased_)
            return QString(days(info.daysUsed_, info.daysUsed_ <= 1) + separator + timeText(info.used_));
        return days(info.daysUsed_, info.daysUsed_ <= 1);
    case Limit:
        if (info.isUnlimited_)
            return tr("Unlimited");
        return info.isHourBased_ ? timeText(info.limit_) : days(info.limit_, info.limit_ <= 1);
    case Available:
        if (info.isUnlimited_)
            return tr("Unlimited");
        if (info.isHourBased_)
            return timeText(qMax(info.available_ / 60, 0), qMax(info.available_ % 60, 0));
        return days(qMax(info.available_, 0), info.available_ == 1);
    case Registering: {
        if (!info.isHourBased_)
            return days(info.registering_, info.registering_ <= 1);
        const int count = info.affectedDays_.size();
        return QString(days(count, count <= 1) + separator + timeText(info.registering_));
    }
    }
    return {};
}

QString DayOffLimitInfoColumn::affectedDaysList(const common::DayOffLimitInfo& info) const
{
    const QString format = common::DateTimeFormats::defaultDateFormat;
    QString list = tr("Selected dates: <ul>");
    for (auto it = info.affectedDays_.constBegin(); it != info.affectedDays_.constEnd(); ++it) {
        const QString date = it.key().toString(format);
        const int minutes = it.value();
        if (minutes < 1)
            list += QStringLiteral("<li>%1</li>").arg(date);
        else
            list +=
                QStringLiteral("<li>%1 (%2:%3)</li>").arg(date, QString::number(minutes / 60), twoDigits(minutes % 60));
    }
    return list + QStringLiteral("</ul>");
}

QString DayOffLimitInfoColumn::dayWord(bool singular) const
{
    return singular ? tr("day") : tr("days");
}

} // namespace sarvik::client::core
