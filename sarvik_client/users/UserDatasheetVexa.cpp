/*
 * Builds the base form first, then hides the photo and widens the data.
 */
#include "users/UserDatasheetVexa.h"

#include "ui_UserDatasheet.h"

namespace sarvik::client {

void UserDatasheetVexa::initUi()
{
    UserDatasheet::initUi();
    form()->photoWrapper->hide();
    form()->mainGrid->addWidget(form()->userDataWrapper, 1, 0, 2, 4);
}

} // namespace sarvik::client
