/*
 * Reads the legend's entries in their order, and gives an empty list while the overview has no
 * legend widget.
 */
#include "OverviewReading.h"

#include "accesscontrol/RulesOverviewBase.h"

#include "sarvik/widgets/LegendWidget.h"

QStringList legendOf(const sarvik::client::RulesOverviewBase& overview)
{
    QStringList texts;
    if (const sarvik::widgets::LegendWidget* legend = overview.legendWidget()) {
        for (int i = 0; i < legend->getEntryCount(); ++i)
            texts << legend->getEntryText(i);
    }
    return texts;
}
