/*
 * Paints a time profile's access rules on the bars of its week and names the rule kinds it uses in
 * a legend. setTimeProfile stores the profile and calls update, which hands the timeline groups to
 * the base class for painting and then walks the same groups to collect the legend. Both steps
 * take their colours from ruleLegendEntry, so a bar and its legend entry agree.
 */
#include "accesscontrol/TimeProfileRulesOverview.h"

#include "ui_TimeProfileRulesOverview.h"

#include "helpers/uihelper.h"

#include "sarvik/db/AccessTimeline.h"
#include "sarvik/db/TimeProfile.h"
#include "sarvik/db/TimelineGroup.h"

#include <QSet>

namespace sarvik::client {

namespace {

// Used both for the rows built in the constructor and for the first legend entry, so the two stay
// alike.
const QColor DeniedColor(255, 64, 64);
constexpr int LegendColumns = 3;

} // namespace

TimeProfileRulesOverview::TimeProfileRulesOverview(std::shared_ptr<EntityManager> entities, QWidget* parent,
                                                   int rowHeight, bool legendBeside)
    : RulesOverviewBase(std::move(entities), parent), ui(new Ui::TimeProfileRulesOverview), legendBeside(legendBeside)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->rulesHeader, "dialog-header", QStringLiteral("h2"), false);
    buildRows(ui->gridLayout, rowHeight, DeniedColor);
}

TimeProfileRulesOverview::~TimeProfileRulesOverview()
{
    delete ui;
}

// The fallback matters for conditions 1 and 2 only: condition 1 with fallback 0 gives cyan and an
// "allow" text, with fallback 2 blue and a "deny" text. The enums are compared by number, so
// renumbering them changes the result here without a compile error.
TimeProfileRulesOverview::RuleLegendEntry
TimeProfileRulesOverview::ruleLegendEntry(db::AccessTimelineCondition condition,
                                          db::AccessTimelineFallbackOperation fallback)
{
    const bool allow = int(fallback) == 0;
    switch (int(condition)) {
    case 0:
        return {QColor(64, 255, 64), tr("Access always granted")};
    case 1:
        return allow ? RuleLegendEntry{QColor(64, 255, 255), tr("Granted if assigned to work / allow")}
                     : RuleLegendEntry{QColor(64, 64, 255), tr("Granted if assigned to work / deny")};
    case 2:
        return allow ? RuleLegendEntry{QColor(255, 255, 64), tr("Granted if not assigned to work / allow")}
                     : RuleLegendEntry{QColor(255, 64, 255), tr("Granted if not assigned to work / deny")};
    default:
        return {QColor(64, 255, 64), QString()};
    }
}

void TimeProfileRulesOverview::setTimeProfile(std::shared_ptr<db::TimeProfile> timeProfile)
{
    profile = std::move(timeProfile);
    update();
}

void TimeProfileRulesOverview::update()
{
    const auto groups = profile ? profile->getTimelineGroups() : QList<std::shared_ptr<db::TimelineGroup>>();
    // Only access timelines belong to a time profile; anything else is not painted.
    paintGroups(groups, [](const std::shared_ptr<db::Timeline>& timeline) -> std::optional<QColor> {
        const auto access = std::dynamic_pointer_cast<db::AccessTimeline>(timeline);
        if (!access)
            return std::nullopt;
        return ruleLegendEntry(access->getCondition(), access->getFallbackOperation()).color;
    });
    // Present even without a profile, so the legend is never empty.
    QList<LegendEntry> entries{{tr("Access denied"), DeniedColor}};
    // One entry per rule kind used; fallbacks other than 0 all deny.
    QSet<QString> kinds;
    for (const auto& group : groups) {
        for (const auto& timeline : group->getTimelines()) {
            const auto access = std::dynamic_pointer_cast<db::AccessTimeline>(timeline);
            if (!access)
                continue;
            const RuleLegendEntry entry = ruleLegendEntry(access->getCondition(), access->getFallbackOperation());
            // The text is part of the key because condition 0 and the default case share one
            // green.
            const QString kind = entry.color.name() + entry.text;
            if (!kinds.contains(kind)) {
                kinds << kind;
                entries << LegendEntry{entry.text, entry.color};
            }
        }
    }
    // The cast gives both branches the common type QLayout*, which the conditional needs when the
    // layouts are of different classes.
    showLegend(legendBeside ? static_cast<QLayout*>(ui->legendLayout) : ui->horizontalLayout, entries, LegendColumns);
}

} // namespace sarvik::client
