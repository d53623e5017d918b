// Work timeline groups show the times their attendance report settings fix,
// and the values fixed per report column, else a fallback.
#include "ColumnFixture.h"

#include "models/columns/AttendanceReportSettingsColumn.h"
#include "models/columns/FixedValueOptionalColumn.h"

#include "sarvik/common/WorktimeHelper.h"
#include "sarvik/db/AttendanceReportSettings.h"
#include "sarvik/db/User.h"
#include "sarvik/db/WorkTimelineGroup.h"
#include "sarvik/db/WorkTimelineGroupAttendanceReportSettingsRelation.h"

#include <QtTest>

using namespace sarvik;
using namespace sarvik::client::core;
using common::ReportColumn;

namespace {

// With no header given, the custom header stays empty. Only the header test passes one; the other
// tests use the result as a key.
ReportColumn reportColumn(common::ReportColumnTypes type, const QString& header = {})
{
    ReportColumn column;
    column.columnType_ = type;
    column.customHeader_ = header;
    return column;
}

// Expected texts go through the same formatter with the same flag, so these tests check which
// minutes are shown and not how they are written.
QString minutesText(int minutes)
{
    return common::WorktimeHelper::minutesToString(minutes, true);
}

// Groups with and without settings, and a row of another kind.
struct Groups : columntest::ColumnFixture
{
    // Before any member below: relations are linked through the entities.
    bool owning = (manager->setAsOwnerOfEntities(true), true);
    // -1 means that no time is fixed. This group fixes 450 minutes of work and no break, the next
    // one a break of 30 and no work time, so each column meets both a value and a fallback. The
    // members stand after the owning flag because group() already links relations.
    std::shared_ptr<db::WorkTimelineGroup> fixed = group(450, -1);
    std::shared_ptr<db::WorkTimelineGroup> open = group(-1, 30);
    std::shared_ptr<db::WorkTimelineGroup> bare = make<db::WorkTimelineGroup>();
    std::shared_ptr<db::User> user = make<db::User>();

    // The times belong to the relation between group and settings, not to the settings entity,
    // which is left as made. A group made without this call has no settings at all, which is not
    // the same as having -1 in both times.
    std::shared_ptr<db::WorkTimelineGroup> group(int worktime, int breakTime)
    {
        auto entity = make<db::WorkTimelineGroup>();
        auto relation = std::make_shared<db::WorkTimelineGroupAttendanceReportSettingsRelation>();
        relation->setWorktimeTime(worktime);
        relation->setBreakTime(breakTime);
        entity->setAttendanceReportSettings(make<db::AttendanceReportSettings>(), relation);
        return entity;
    }
};

// These two serve both as keys in the maps and as the column a FixedValueOptionalColumn is asked
// for, so the lookup rests on equal report columns comparing as the same key.
const auto worktimeColumn = reportColumn(common::ReportColumnTypes::Worktime);
const auto breaksColumn = reportColumn(common::ReportColumnTypes::Breaks);

} // namespace

class tst_AttendanceReportSettingsColumns : public QObject
{
    Q_OBJECT

private slots:
    void fixedTimesOrFallback();
    void fixedMinutesPerReportColumn();
    void fixedTextsWhenUneditable();
    void minutesStayReadableAfterTheCallerLetsGo();
    void headersAndSorting();
};

// Three outcomes are kept apart: a fixed time is formatted, a group with settings but without this
// time gets the fallback, and a row without settings gets nothing.
void tst_AttendanceReportSettingsColumns::fixedTimesOrFallback()
{
    Groups g;
    using C = AttendanceReportSettingsColumn;
    C worktime(QStringLiteral("Worktime"), QStringLiteral("flexible"), C::Worktime, nullptr);
    C breaks(QStringLiteral("Break"), QStringLiteral("flexible"), C::Break, nullptr);
    // The fallback may also be a function of the row. Putting the id in its text shows that it
    // receives the entity being read.
    C computed(
        QStringLiteral("Break"), [](std::shared_ptr<db::Entity> e) { return QStringLiteral("#%1").arg(e->getId()); },
        C::Break, nullptr);
    // A mode that is neither Worktime nor Break. Although the group fixes 450 minutes, the column
    // must fall back and not pick one of the times.
    C otherMode(QStringLiteral("?"), QStringLiteral("flexible"), static_cast<C::Modes>(2), nullptr);

    QCOMPARE(worktime.data(g.fixed, Qt::DisplayRole).toString(), minutesText(450));
    QCOMPARE(breaks.data(g.fixed, Qt::DisplayRole).toString(), QStringLiteral("flexible"));
    QCOMPARE(computed.data(g.fixed, Qt::DisplayRole).toString(), QStringLiteral("#%1").arg(g.fixed->getId()));
    QCOMPARE(breaks.data(g.open, Qt::DisplayRole).toString(), minutesText(30));
    QCOMPARE(worktime.data(g.open, Qt::DisplayRole).toString(), QStringLiteral("flexible"));
    QCOMPARE(otherMode.data(g.fixed, Qt::DisplayRole).toString(), QStringLiteral("flexible"));
    // The fallback must not appear here: a group without settings, a user and a null row all give
    // an invalid value.
    for (const auto& row :
         {std::shared_ptr<db::Entity>(g.bare), std::shared_ptr<db::Entity>(g.user), std::shared_ptr<db::Entity>()})
        QVERIFY(!worktime.data(row, Qt::DisplayRole).isValid());
    // This column offers nothing to edit, unlike FixedValueOptionalColumn, which answers the edit
    // role with the raw minutes.
    QVERIFY(!worktime.data(g.fixed, Qt::EditRole).isValid());
}

void tst_AttendanceReportSettingsColumns::fixedMinutesPerReportColumn()
{
    Groups g;
    // The map goes from group to report column to minutes. The second group has an entry, but only
    // for breaks, so a column asked for work time must not take its 20.
    auto minutes = std::make_shared<FixedValueOptionalColumn::MinutesMap>();
    (*minutes)[g.fixed][worktimeColumn] = 480;
    (*minutes)[g.open][breaksColumn] = 20;
    FixedValueOptionalColumn column(QStringLiteral("Worktime"), QStringLiteral("-"), minutes, {}, worktimeColumn,
                                    nullptr);
    FixedValueOptionalColumn computed(
        QStringLiteral("Worktime"), [](std::shared_ptr<db::Entity>) { return QStringLiteral("computed"); }, minutes, {},
        worktimeColumn, nullptr);

    QCOMPARE(column.data(g.fixed, Qt::DisplayRole).toString(), minutesText(480));
    // The edit role gives the number 480 itself, where the display role gives it formatted.
    QCOMPARE(column.data(g.fixed, Qt::EditRole), QVariant(480));
    // A group outside the map, or without this report column, falls back.
    QCOMPARE(column.data(g.open, Qt::DisplayRole).toString(), QStringLiteral("-"));
    // For editing, a missing value is -1 and not the fallback text, so an editor has a number to
    // start from.
    QCOMPARE(column.data(g.open, Qt::EditRole), QVariant(-1));
    QCOMPARE(computed.data(g.open, Qt::DisplayRole).toString(), QStringLiteral("computed"));
    // A group without settings gets no fallback, just as in the settings column.
    QVERIFY(!column.data(g.bare, Qt::DisplayRole).isValid());
    QVERIFY(!column.data(g.user, Qt::EditRole).isValid());
    QVERIFY(!column.data(g.fixed, Qt::ToolTipRole).isValid());

    // The caller's changes show on the next read.
    (*minutes)[g.open][worktimeColumn] = 15;
    // The column was built before this entry was written and still shows it, so the minutes are
    // read from the shared map on each call and must not be copied.
    QCOMPARE(column.data(g.open, Qt::DisplayRole).toString(), minutesText(15));
}

void tst_AttendanceReportSettingsColumns::fixedTextsWhenUneditable()
{
    Groups g;
    const QString uneditable = QStringLiteral("Uneditable");
    auto minutes = std::make_shared<FixedValueOptionalColumn::MinutesMap>();
    (*minutes)[g.fixed][worktimeColumn] = 480;
    FixedValueOptionalColumn::TextsMap texts;
    texts[g.fixed][worktimeColumn] = QStringLiteral("by contract");
    // An empty text counts as no text: the cell shows the general "Uneditable" instead of staying
    // blank.
    texts[g.open][worktimeColumn] = QString();
    FixedValueOptionalColumn column(QString(), uneditable, minutes, texts, worktimeColumn, nullptr);
    // Changed after the column was built, and it must not show. Texts are taken over at
    // construction, the opposite of the minutes, which stay shared with the caller.
    texts[g.fixed][worktimeColumn] = QStringLiteral("changed later");

    QCOMPARE(column.data(g.fixed, Qt::DisplayRole).toString(), QStringLiteral("by contract"));
    // Minutes are not read in this mode.
    QCOMPARE(column.data(g.fixed, Qt::EditRole), QVariant(-1));
    QCOMPARE(column.data(g.open, Qt::DisplayRole).toString(), uneditable);
}

void tst_AttendanceReportSettingsColumns::minutesStayReadableAfterTheCallerLetsGo()
{
    Groups g;
    auto minutes = std::make_shared<FixedValueOptionalColumn::MinutesMap>();
    (*minutes)[g.fixed][worktimeColumn] = 480;
    // The weak pointer watches the map without keeping it alive. Once the test resets its own
    // pointer, the map can only survive if the column holds a share of it.
    const std::weak_ptr<const FixedValueOptionalColumn::MinutesMap> watch = minutes;
    FixedValueOptionalColumn column(QString(), QStringLiteral("-"), minutes, {}, worktimeColumn, nullptr);
    minutes.reset();
    QVERIFY(!watch.expired());
    QCOMPARE(column.data(g.fixed, Qt::EditRole), QVariant(480));
}

void tst_AttendanceReportSettingsColumns::headersAndSorting()
{
    const auto named = reportColumn(common::ReportColumnTypes::Worktime, QStringLiteral("Hours worked"));
    // A header given to the column wins over the one in the report column; an empty one gives way
    // to it. The minutes map may be null here because this test never reads a cell of these two
    // columns.
    FixedValueOptionalColumn ownHeader(QStringLiteral("Mine"), QStringLiteral("-"), nullptr, {}, named, nullptr);
    FixedValueOptionalColumn reportHeader(QString(), QStringLiteral("-"), nullptr, {}, named, nullptr);
    // The header is the same for both orientations and for display and tool tip; the decoration
    // role has none.
    for (const auto orientation : {Qt::Horizontal, Qt::Vertical}) {
        for (const int role : {int(Qt::DisplayRole), int(Qt::ToolTipRole)}) {
            QCOMPARE(ownHeader.headerData(orientation, role).toString(), QStringLiteral("Mine"));
            QCOMPARE(reportHeader.headerData(orientation, role).toString(),
                     named.getHeaderName(ReportColumn::HeaderStyle::Normal, false));
        }
        QVERIFY(!reportHeader.headerData(orientation, Qt::DecorationRole).isValid());
    }
    AttendanceReportSettingsColumn settings(QStringLiteral("Break"), QString(), AttendanceReportSettingsColumn::Break,
                                            nullptr);
    QVERIFY(!ownHeader.isSortable());
    QVERIFY(!settings.isSortable());
    QCOMPARE(settings.headerData(Qt::Horizontal, Qt::DisplayRole).toString(), QStringLiteral("Break"));
}

QTEST_MAIN(tst_AttendanceReportSettingsColumns)
#include "tst_AttendanceReportSettingsColumns.moc"
