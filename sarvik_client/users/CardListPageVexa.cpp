/*
 * Builds the six filters this page offers, hides the two visitor wrappers that come with the
 * shared form, and lines up state, function and card number in grid row 1 so that no gaps remain.
 */
#include "users/CardListPageVexa.h"

#include "ui_CardListPageBase.h"

#include <QGridLayout>

namespace sarvik::client {

void CardListPageVexa::initFilterSelectors()
{
    initUserSelector();
    initAccessGroupSelector();
    initDepartmentSelector();
    initCardNumberFilter();
    initCardFunctionSelector();
    initCardStateSelector();
    ui->visitorSelectorWrapper->hide();
    ui->visitorTypeSelectorWrapper->hide();
    ui->filterGrid->addWidget(ui->stateSelectorWrapper, 1, 0);
    ui->filterGrid->addWidget(ui->functionSelectorWrapper, 1, 1);
    ui->filterGrid->addWidget(ui->cardFilterWrapper, 1, 2);
}

QList<int> CardListPageVexa::cardFunctionFilterValues()
{
    return {0, 10};
}

} // namespace sarvik::client
