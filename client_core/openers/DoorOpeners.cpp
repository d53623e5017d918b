#include "openers/DoorOpeners.h"

#include "helpers/doorhelper.h"
#include "session/IMainWindow.h"
#include "ui/UndockedWindow.h"

#include "sarvik/common/ui/IDoorDatasheet.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/db/SavedPage.h"
#include "sarvik/db/Door.h"

#include <QInputDialog>
#include <QLineEdit>
#include <QObject>

#include <tuple>

namespace sarvik::client::doorhelper {

void openDoorDatasheet(const std::shared_ptr<db::Door>& door, bool, QMap<QString, QVariant> arguments)
{
    if (!door)
        return;
    arguments.insert(QStringLiteral("doorId"), door->getId());
    const QString title = QObject::tr("%1 - Door datasheet").arg(getDoorName(door));
    QWidget* window =
        undockedwindow::create<common::IDoorDatasheet>(title, {arguments, true, static_cast<QWidget*>(nullptr)});
    window->show();
}

void renameDoor(core::IMainWindow& mainWindow, const std::shared_ptr<db::Door>& door)
{
    if (!door)
        return;
    QWidget* parent = mainWindow.mainWindowWidget();
    const QString title = QObject::tr("Rename door");
    const QString name = QInputDialog::getText(parent, title, title, QLineEdit::Normal, door->getName());
    if (!name.isEmpty())
        door->setName(name);
    door->update();
}

void showOnMap(core::IMainWindow& mainWindow, int doorId)
{
    if (doorId == 0)
        return;
    if (const auto page = std::dynamic_pointer_cast<common::IDoorsAndMapsPage>(mainWindow.currentPage())) {
        page->showDoorOnMap(doorId);
        return;
    }
    const core::IMainWindow::PageArguments arguments{{QStringLiteral("activemap"), 0},
                                                     {QStringLiteral("activedoor"), doorId}};
    mainWindow.changePage(typeid(common::IDoorsAndMapsPage), arguments, std::nullopt, true, std::nullopt);
}

void showOnMap(core::IMainWindow& mainWindow, const std::shared_ptr<db::Door>& door)
{
    showOnMap(mainWindow, door ? door->getId() : 0);
}

} // namespace sarvik::client::doorhelper
