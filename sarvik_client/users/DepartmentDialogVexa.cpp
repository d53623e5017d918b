/*
 * Rearranges the form that the base class builds so that the right frame joins the main layout,
 * then fixes the window's size and centres it.
 */
#include "users/DepartmentDialogVexa.h"

#include "ui_DepartmentDialogBase.h"

#include <QApplication>
#include <QScreen>

namespace sarvik::client {

DepartmentDialogVexa::DepartmentDialogVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                           std::shared_ptr<common::IUsersAPIService> usersService,
                                           QList<int> departmentIds)
    : DepartmentDialogBase(std::move(bundle), std::move(taskService), std::move(usersService), std::move(departmentIds))
{
}

DepartmentDialogVexa::~DepartmentDialogVexa() = default;

void DepartmentDialogVexa::initUi()
{
    DepartmentDialogBase::initUi();
    // Leaving the old layout first keeps the frame from being managed by two layouts.
    ui->horizontalLayout_2->removeWidget(ui->rightFrame);
    ui->mainLayout->insertWidget(2, ui->rightFrame);
    constexpr int width = 500;
    constexpr int height = 540;
    // On a 1920 by 1080 screen the corner lands at 710, 270; without a screen it falls to 0, 0.
    const QSize screen = QApplication::primaryScreen() ? QApplication::primaryScreen()->size() : QSize(width, height);
    setGeometry(screen.width() / 2 - width / 2, screen.height() / 2 - height / 2, width, height);
}

} // namespace sarvik::client
