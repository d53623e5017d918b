#include "accesscontrol/DoorProfileRulesOverview.h"

#include "ui_DoorProfileRulesOverview.h"

#include "helpers/DoorConfigurationHelper.h"
#include "helpers/uihelper.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/DoorTimeline.h"
#include "sarvik/db/TimelineGroup.h"

#include <QException>
#include <QSet>

namespace sarvik::client {

namespace {

constexpr int RowHeight = 42;
const QColor ControlledColor(255, 255, 64);

// A timeline whose operation is no door mode shows as not covered.
std::optional<QColor> modeColor(db::DoorTimelineOperation operation)
{
    try {
        return DoorConfigurationHelper::getModeByCode(common::ACUHelper::doorOperationToMode(operation)).getColor();
    } catch (const QException&) {
        return std::nullopt;
    }
}

} // namespace

DoorProfileRulesOverview::DoorProfileRulesOverview(std::shared_ptr<EntityManager> entities, QWidget* parent,
                                                   int legendColumns)
    : RulesOverviewBase(std::move(entities), parent), ui(new Ui::DoorProfileRulesOverview), legendColumns(legendColumns)
{
    ui->setupUi(this);
    uihelper::setStyleProperty(ui->rulesHeader, "dialog-header", QStringLiteral("h3"), false);
    buildRows(ui->gridLayout, RowHeight, ControlledColor);
}

DoorProfileRulesOverview::~DoorProfileRulesOverview()
{
    delete ui;
}

void DoorProfileRulesOverview::setDoorProfile(std::shared_ptr<db::DoorProfile> doorProfile)
{
    profile = std::move(doorProfile);
    update();
}

void DoorProfileRulesOverview::setHeaderVisible(bool visible)
{
    ui->rulesHeader->setVisible(visible);
}

void DoorProfileRulesOverview::update()
{
    const auto groups = profile ? profile->getTimelineGroups() : QList<std::shared_ptr<db::TimelineGroup>>();
    QSet<int> used;
    // Only door timelines belong to a door profile; anything else is not painted.
    paintGroups(groups, [&used](const std::shared_ptr<db::Timeline>& timeline) -> std::optional<QColor> {
        const auto door = std::dynamic_pointer_cast<db::DoorTimeline>(timeline);
        if (!door)
            return std::nullopt;
        used << int(door->getOperation());
        return modeColor(door->getOperation());
    });
    QList<LegendEntry> entries;
    for (const auto& mode : DoorConfigurationHelper::DoorModes) {
        const int operation = int(mode.getOperation());
        if (operation == 0 || used.contains(operation))
            entries << LegendEntry{mode.getName(), mode.getColor()};
    }
    showLegend(ui->verticalLayout_2, entries, legendColumns);
}

} // namespace sarvik::client
