#pragma once

#include "accesscontrol/RulesOverviewBase.h"

namespace sarvik::db {
class DoorProfile;
}

namespace sarvik::client {

namespace Ui {
class DoorProfileRulesOverview;
}

// A door profile's week at a glance: the door modes of its ranges on bars in
// the controlled mode's colour, with a legend of the modes used.
class DoorProfileRulesOverview : public RulesOverviewBase
{
    Q_OBJECT

public:
    DoorProfileRulesOverview(std::shared_ptr<EntityManager> entities, QWidget* parent, int legendColumns);
    ~DoorProfileRulesOverview() override;

    // An empty profile clears the bars.
    void setDoorProfile(std::shared_ptr<db::DoorProfile> profile);
    void setHeaderVisible(bool visible);

private:
    void update();

    Ui::DoorProfileRulesOverview* ui;
    std::shared_ptr<db::DoorProfile> profile;
    int legendColumns;
};

} // namespace sarvik::client
