#pragma once

#include "accesscontrol/RulesOverviewBase.h"

#include "sarvik/db/AccessTimelineCondition.h"
#include "sarvik/db/AccessTimelineFallbackOperation.h"

namespace sarvik::db {
class TimeProfile;
}

namespace sarvik::client {

namespace Ui {
class TimeProfileRulesOverview;
}

// A time profile's week at a glance: access rules by their kind on red bars
// (no access), with a legend of the kinds used.
class TimeProfileRulesOverview : public RulesOverviewBase
{
    Q_OBJECT

public:
    struct RuleLegendEntry
    {
        QColor color;
        QString text;
    };

    TimeProfileRulesOverview(std::shared_ptr<EntityManager> entities, QWidget* parent, int rowHeight,
                             bool legendBeside);
    ~TimeProfileRulesOverview() override;

    // An empty profile clears the bars.
    void setTimeProfile(std::shared_ptr<db::TimeProfile> profile);
    static RuleLegendEntry ruleLegendEntry(db::AccessTimelineCondition condition,
                                           db::AccessTimelineFallbackOperation fallback);

private:
    void update();

    Ui::TimeProfileRulesOverview* ui;
    std::shared_ptr<db::TimeProfile> profile;
    bool legendBeside;
};

} // namespace sarvik::client
