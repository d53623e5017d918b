/*
 * Flattens the nested map of pending changes into table rows and turns them into text. setRows
 * walks controller, entity type and item name, makes one heap Row for each item and sorts before
 * the reset ends. The model owns these rows and deletes them in setRows and in the destructor.
 * Both cellText and the sort comparison go through textOf, so rows sort by the text the user sees,
 * not by the stored numbers.
 */
#include "monitor/UploadDashboardWidgetModel.h"

#include "monitor/DashboardTileHelpers.h"

#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"

#include <QCoreApplication>
#include <QStringList>

#include <array>

namespace sarvik::client {

namespace {

constexpr int UploadColumns = 3;

QString textOf(const UploadDashboardWidgetModel::Row& row, int column)
{
    switch (column) {
    case 0:
        return row.controller;
    case 1:
        return UploadDashboardWidgetModel::itemText(row.entityType, row.name);
    default:
        return UploadDashboardWidgetModel::changeText(row.changes);
    }
}

bool lessUploadRow(const UploadDashboardWidgetModel::Row& a, const UploadDashboardWidgetModel::Row& b, int column)
{
    switch (column) {
    case 0:
    case 1:
    case 2:
        return textOf(a, column) < textOf(b, column);
    // For an unknown column no row is less than another, which is still a valid ordering: all rows
    // count as equal.
    default:
        return false;
    }
}

QString parameterText(db::PendingChangeDataChangedParameter parameter)
{
    // Value 0 gives an empty text, but changeText still counts it as an entry, so the group's
    // label is shown.
    if (int(parameter) == 0)
        return {};
    // The description is the lookup key; without a translation, translate returns it unchanged.
    return QCoreApplication::translate("Enum: PendingChangeDataChangedParameter",
                                       db::getDescription(parameter).toUtf8().constData());
}

QString displayName(const QString& name)
{
    return common::Localizer::localize(name, QStringLiteral("Display name"));
}

} // namespace

UploadDashboardWidgetModel::UploadDashboardWidgetModel(QObject* parent) : DashboardTileTableModel(UploadColumns, parent)
{
}

UploadDashboardWidgetModel::~UploadDashboardWidgetModel()
{
    qDeleteAll(rows);
}

QString UploadDashboardWidgetModel::itemText(int entityType, const QString& name)
{
    switch (entityType) {
    case 0:
        return tr("Controller: %1").arg(name);
    case 1:
        return tr("Access group: %1").arg(name);
    case 19:
        return tr("Card: %1").arg(displayName(name));
    case 25:
        return tr("Door profile: %1").arg(name);
    case 57:
        return tr("Time profile: %1").arg(name);
    case 63:
        return tr("User: %1").arg(displayName(name));
    case 70:
        return tr("Masterlock configuration");
    case 71:
        return tr("Parking configuration");
    case 122:
        return tr("Anti-passback configuration");
    case 126:
        return tr("Headcount limit configuration");
    default:
        return tr("Other");
    }
}

QString UploadDashboardWidgetModel::changeText(const QList<Change>& changes)
{
    // The groups in their order of display, with the change type each takes.
    static const std::array<std::pair<int, const char*>, 5> groups{{
        {2, QT_TR_NOOP("Updated")},
        {1, QT_TR_NOOP("Created")},
        {3, QT_TR_NOOP("Removed")},
        {4, QT_TR_NOOP("Restored")},
        {0, QT_TR_NOOP("Other")},
    }};
    QStringList texts;
    // Looping over the groups first fixes their order, whatever order the changes have. Changes
    // (1, a), (2, b), (2, c) give "Updated: b, c Created: a". A type outside 0 to 4 matches no
    // group and is left out.
    for (const auto& [type, label] : groups) {
        QStringList parameters;
        for (const auto& change : changes) {
            if (int(change.first) == type)
                parameters.append(parameterText(change.second));
        }
        // The array keeps the untranslated labels and tr runs on each call, so the text follows
        // the current language.
        if (!parameters.isEmpty())
            texts.append(tr(label) + QStringLiteral(": ") + parameters.join(QStringLiteral(", ")));
    }
    return texts.join(QLatin1Char(' '));
}

int UploadDashboardWidgetModel::rowTotal() const
{
    return rows.size();
}

QString UploadDashboardWidgetModel::cellText(int row, int column) const
{
    return textOf(*rows.at(row), column);
}

QString UploadDashboardWidgetModel::headerText(int section) const
{
    switch (section) {
    case 0:
        return tr("Controller");
    case 1:
        return tr("Uploaded type");
    case 2:
        return tr("Change type");
    default:
        return {};
    }
}

void UploadDashboardWidgetModel::sortRows()
{
    dashboardtile::sortRows(rows, sortColumn, sortOrder, lessUploadRow);
}

// A reset rather than a layout change: the number of rows changes.
void UploadDashboardWidgetModel::setRows(const PendingChanges& pending)
{
    // The reset must begin before the old rows are deleted, so that views stop relying on them.
    beginResetModel();
    qDeleteAll(rows);
    rows.clear();
    for (auto controller = pending.cbegin(); controller != pending.cend(); ++controller) {
        // A null controller key gives rows with an empty controller text.
        const QString name = controller.key() ? controller.key()->getName() : QString();
        for (auto type = controller->cbegin(); type != controller->cend(); ++type) {
            for (auto item = type->cbegin(); item != type->cend(); ++item)
                rows.append(new Row{name, int(type.key()), item.key(), item.value()});
        }
    }
    // The map orders controllers by pointer, so the rows have no meaningful order until this call.
    sortRows();
    endResetModel();
}

} // namespace sarvik::client
