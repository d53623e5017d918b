/*
 * Links two combo boxes: the list of thresholds depends on the current unit and is rebuilt at each
 * unit change. Both lists hold minutes as item data, and entries are read and selected by that
 * number, not by their text. Refilling a list passes through an empty state and ends on its first
 * entry, and the signals report those steps as well as an operator's choice. A caller therefore
 * sets the direction and the offered units first and calls init last.
 */
#include "widgets/RoundingWidget.h"

#include "helpers/ClientWorktimeHelper.h"
#include "helpers/uihelper.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>

#include <algorithm>

namespace sarvik::client {

namespace {

constexpr int NoRounding = 1;

// 0 stands for no entry; fillThresholds relies on it to tell an empty unit list from a real unit.
int currentData(const QComboBox* comboBox)
{
    return comboBox->currentIndex() < 0 ? 0 : comboBox->currentData().toInt();
}

// The entry holding the value; the first when none does, unless orNone.
void selectData(QComboBox* comboBox, int value, bool orNone)
{
    const int index = comboBox->findData(value);
    comboBox->setCurrentIndex(index >= 0 ? index : (orNone ? -1 : 0));
}

} // namespace

RoundingWidget::RoundingWidget(QWidget* parent) : RoundingWidget(RoundDownFirst, parent) {}

RoundingWidget::RoundingWidget(RoundingDirection direction, QWidget* parent) : QWidget(parent), direction(direction)
{
    buildForm();
    // Connected right after the first filling, so the initial selection
    // below already runs through the handlers.
    fillUnits();
    connect(unitComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this, &RoundingWidget::onUnitChanged);
    fillThresholds();
    connect(thresholdComboBox, qOverload<int>(&QComboBox::currentIndexChanged), this,
            &RoundingWidget::onThresholdChanged);
    selectData(unitComboBox, NoRounding, false);
    selectData(thresholdComboBox, NoRounding, false);
}

// Creates the controls the fill methods dereference, so it runs before them; each belongs to this
// widget as its Qt parent.
void RoundingWidget::buildForm()
{
    setObjectName(QStringLiteral("sarvik__client__RoundingWidget"));
    resize(434, 28);
    auto* layout = new QHBoxLayout(this);
    layout->setObjectName(QStringLiteral("horizontalLayout"));
    layout->setContentsMargins(0, 0, 0, 0);

    unitComboBox = new QComboBox(this);
    unitComboBox->setObjectName(QStringLiteral("roundingUnitComboBox"));
    unitComboBox->setAccessibleName(tr("Rounding unit"));
    layout->addWidget(unitComboBox);

    roundFromLabel = new QLabel(tr("rounding"), this);
    roundFromLabel->setObjectName(QStringLiteral("roundFromLabel"));
    uihelper::setStyleProperty(roundFromLabel, "context", QStringLiteral("compact"), true);
    layout->addWidget(roundFromLabel);

    thresholdComboBox = new QComboBox(this);
    thresholdComboBox->setObjectName(QStringLiteral("roundFromCombobox"));
    thresholdComboBox->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    thresholdComboBox->setAccessibleName(tr("Rounding"));
    layout->addWidget(thresholdComboBox);

    layout->addSpacerItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
}

int RoundingWidget::unit() const
{
    return currentData(unitComboBox);
}

int RoundingWidget::threshold() const
{
    return currentData(thresholdComboBox);
}

void RoundingWidget::init(int newUnit, int newThreshold)
{
    // The unit goes first, since changing it refills the thresholds and would discard one selected
    // before.
    if (newUnit > 0)
        selectData(unitComboBox, newUnit, false);
    else
        unitComboBox->setCurrentIndex(0);
    // Rounding down always is the entry whose value equals the unit: with 15 current, -1 looks up
    // 15.
    if (newThreshold == -1)
        selectData(thresholdComboBox, unit(), false);
    else
        selectData(thresholdComboBox, newThreshold, true);
}

void RoundingWidget::setDirection(const RoundingDirection& newDirection)
{
    direction = newDirection;
    // Reordering rebuilds the list, so the chosen threshold falls back to the first entry of the
    // new order.
    fillThresholds();
}

void RoundingWidget::setIncludeNoRounding(bool include)
{
    includeNoRounding = include;
    // The refill drops the current unit too, even when it is still offered.
    fillUnits();
}

void RoundingWidget::fillUnits()
{
    unitComboBox->clear();
    for (const auto& [text, minutes] : ClientWorktimeHelper::getWorktimeRoundingChoices()) {
        if (minutes != NoRounding || includeNoRounding)
            unitComboBox->addItem(text, minutes);
    }
    unitComboBox->setCurrentIndex(0);
}

void RoundingWidget::fillThresholds()
{
    thresholdComboBox->clear();
    const int current = unit();
    roundFromLabel->setVisible(current != NoRounding);
    thresholdComboBox->setVisible(current != NoRounding);
    // Without a current unit (while the units refill) there is nothing to offer.
    auto choices = current > 0 ? ClientWorktimeHelper::getRoundUpChoices(current) : QList<QPair<QString, int>>();
    if (direction == RoundUpFirst)
        std::reverse(choices.begin(), choices.end());
    for (const auto& [text, minutes] : choices)
        thresholdComboBox->addItem(text, minutes);
}

void RoundingWidget::onUnitChanged()
{
    // Refilled before the signals, so that changed pairs the new unit with a threshold from its
    // own list.
    fillThresholds();
    emit unitChanged(unit());
    emit changed(unit(), threshold());
}

void RoundingWidget::onThresholdChanged()
{
    emit thresholdChanged(threshold());
    emit changed(unit(), threshold());
}

} // namespace sarvik::client
