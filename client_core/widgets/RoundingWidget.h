#pragma once

#include "porvane_client_core_export.h"

#include <QWidget>

class QComboBox;
class QLabel;

namespace sarvik::client {

// Chooses how worktime is rounded: a unit, and for every unit but the
// smallest the minutes from which a partial unit rounds up. It only offers
// and reports the choice; whoever stores it does the rounding.
class PORVANE_CLIENT_CORE_EXPORT RoundingWidget : public QWidget
{
    Q_OBJECT

public:
    // Order of the threshold list: "Always round down" first, or last.
    enum RoundingDirection { RoundDownFirst = 0, RoundUpFirst = 1 };
    Q_ENUM(RoundingDirection)

    explicit RoundingWidget(QWidget* parent = nullptr);
    RoundingWidget(RoundingDirection direction, QWidget* parent);

    // 0 while its list has no current entry.
    int unit() const;
    int threshold() const;

    // A unit of 0 or less, or one not offered, takes the first; a
    // threshold of -1 means "Always round down"; one not offered leaves
    // the threshold unselected.
    void init(int unit, int threshold);

    void setDirection(const RoundingDirection& direction);
    RoundingDirection getDirection() const { return direction; }
    // Whether the unit of 1 minute (no rounding) is offered.
    void setIncludeNoRounding(bool include);
    bool getIncludeNoRounding() const { return includeNoRounding; }

Q_SIGNALS:
    void unitChanged(int unit);
    void thresholdChanged(int threshold);
    void changed(int unit, int threshold);

private:
    void buildForm();
    void fillUnits();
    void fillThresholds();
    void onUnitChanged();
    void onThresholdChanged();

    RoundingDirection direction = RoundDownFirst;
    bool includeNoRounding = true;
    QComboBox* unitComboBox = nullptr;
    QLabel* roundFromLabel = nullptr;
    QComboBox* thresholdComboBox = nullptr;
};

} // namespace sarvik::client
