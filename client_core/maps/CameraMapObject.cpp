#include "maps/CameraMapObject.h"

#include "CoreLogging.h"
#include "text/ModalMessageBox.h"
#include "maps/MapPictureCache.h"
#include "maps/MapWidget.h"
#include "session/IMainWindow.h"
#include "ui/UndockedWindow.h"

#include "sarvik/common/ui/ICameraDockWidget.h"
#include "sarvik/db/Camera.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/MapCameraRelation.h"

#include <QGuiApplication>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QRadialGradient>
#include <QtDebug>

#include <cmath>

namespace sarvik::client {

namespace {

constexpr int MaximumViews = 3;

double toRadians(int sixteenths)
{
    return sixteenths / 16.0 * M_PI / 180.0;
}

} // namespace

CameraMapObject::CameraMapObject(MapWidget* widget, std::shared_ptr<db::Map> map, const CameraAndRelation& camera,
                                 int x, int y)
    : MapEntity(widget, std::move(map), MapPictureCache::pixmap(QStringLiteral(":/images/doors/camera.png")), x, y),
      cameraEntity(camera.first), cameraRelation(std::make_shared<db::MapCameraRelation>(camera.second))
{
    reloadFromRelation();
}

CameraMapObject::~CameraMapObject()
{
    releaseCursor();
    qCDebug(lcPorvaneCore) << "Camera map object destructor";
}

void CameraMapObject::reloadFromRelation()
{
    setLabel(cameraEntity ? cameraEntity->getName() : QString());
    setPosition(cameraRelation->getPosX(), cameraRelation->getPosY());
    setMask(MapPictureCache::image(QStringLiteral(":/images/doors/camera_mask.png")));
    setColorization(unsigned(cameraRelation->getColorization()));
}

bool CameraMapObject::writeToMap(std::shared_ptr<db::Map> map)
{
    cameraEntity->setOrReplaceMap(map, std::make_shared<db::MapCameraRelation>(*cameraRelation));
    return true;
}

void CameraMapObject::setPosition(int newX, int newY)
{
    MapEntity::setPosition(newX, newY);
    cameraRelation->setPosX(newX);
    cameraRelation->setPosY(newY);
}

int CameraMapObject::entityId() const
{
    return cameraEntity ? cameraEntity->getId() : -1;
}

// The pie comes last and fades toward its rim.
void CameraMapObject::paint(QPainter& painter)
{
    MapEntity::paint(painter);
    if (selected && editing()) {
        painter.setBrush(QBrush(QColor(224, 123, 23, 255), Qt::SolidPattern));
        painter.setPen(QPen(Qt::black));
        painter.drawEllipse(QPointF(handlePoint()), handleRadius, handleRadius);
    }
    const double r = fovRadius * sizeFactor(sizeStep);
    QRadialGradient gradient(QPointF(x, y), r);
    gradient.setColorAt(0, QColor(64, 128, 0, 255));
    gradient.setColorAt(1, QColor(64, 128, 0, 0));
    painter.setBrush(gradient);
    painter.setPen(QPen(QColor(0, 0, 0, 0)));
    painter.drawPie(QRect(int(x - r), int(y - r), int(2 * r), int(2 * r)), cameraRelation->getOrientation(),
                    cameraRelation->getFieldOfView());
}

bool CameraMapObject::mousePressed(QMouseEvent* event)
{
    if (!editing() || !isOnHandle(toImagePoint(event->pos())))
        return false;
    rotating = true;
    return true;
}

// One override cursor at most: open hand over the handle, closed hand while
// turning, none elsewhere.
bool CameraMapObject::mouseMoved(QMouseEvent* event)
{
    if (!selected) {
        releaseCursor();
        return false;
    }
    const QPoint p = toImagePoint(event->pos());
    if (rotating && editing()) {
        showCursor(Qt::ClosedHandCursor);
        const double phi = std::atan2(double(p.x() - x), double(p.y() - y));
        const int fieldOfView = cameraRelation->getFieldOfView();
        cameraRelation->setOrientation(int(phi * 180.0 / M_PI * 16.0 + 4320 - fieldOfView / 2));
        return true;
    }
    if (editing() && isOnHandle(p))
        showCursor(Qt::OpenHandCursor);
    else
        releaseCursor();
    return false;
}

bool CameraMapObject::mouseReleased(QMouseEvent*)
{
    releaseCursor();
    if (!rotating)
        return false;
    rotating = false;
    return true;
}

void CameraMapObject::showCursor(Qt::CursorShape shape)
{
    if (!pushedCursor)
        QGuiApplication::setOverrideCursor(QCursor(shape));
    else if (*pushedCursor != shape)
        QGuiApplication::changeOverrideCursor(QCursor(shape));
    pushedCursor = shape;
}

void CameraMapObject::releaseCursor()
{
    if (!pushedCursor)
        return;
    QGuiApplication::restoreOverrideCursor();
    pushedCursor.reset();
}

void CameraMapObject::showContextMenu(MapWidget* widget, const QPoint& globalPosition)
{
    setMapWidget(widget);
    QMenu menu;
    MenuActions actions;
    addEditingEntries(menu, actions, tr("Delete camera from map"), tr("ACU color"), [this, widget] {
        widget->removeMapObject(this);
        emit widget->unsavedChanges(true);
    });
    actions.insert(menu.addAction(tr("View")), [this] { openView(); });
    runMenu(menu, actions, globalPosition);
}

void CameraMapObject::openView()
{
    if (UIFactory::getExternalWindowCount<common::ICameraDockWidget>() < MaximumViews) {
        undockedwindow::create<common::ICameraDockWidget>(cameraEntity->getName(),
                                                          {cameraEntity, static_cast<QWidget*>(nullptr)})
            ->show();
        return;
    }
    const auto mainWindow = mapWidget() ? mapWidget()->services().mainWindow : nullptr;
    ModalMessageBox::ask(mainWindow ? mainWindow->widget() : nullptr, QMessageBox::Warning, tr("Too many windows"),
                         tr("There can only be at most three camera views open at the same time"), QMessageBox::Ok);
}

void CameraMapObject::storeColorization(int value)
{
    cameraRelation->setColorization(value);
}

int CameraMapObject::entityType() const
{
    return 117;
}

std::shared_ptr<db::Camera> CameraMapObject::camera() const
{
    return cameraEntity;
}

db::MapCameraRelation CameraMapObject::relation() const
{
    return *cameraRelation;
}

QPoint CameraMapObject::handlePoint() const
{
    const double distance = (2 * (fovRadius / 3)) * sizeFactor(sizeStep);
    const double angle = toRadians(cameraRelation->getFieldOfView() / 2 + cameraRelation->getOrientation());
    return {x + int(std::cos(angle) * distance), y - int(std::sin(angle) * distance)};
}

bool CameraMapObject::isOnHandle(const QPoint& imagePoint) const
{
    if (!selected)
        return false;
    const QPoint handle = handlePoint();
    return std::abs(handle.x() - imagePoint.x()) < handleRadius && std::abs(handle.y() - imagePoint.y()) < handleRadius;
}

QPoint CameraMapObject::toImagePoint(const QPoint& widgetPoint) const
{
    const double zoom = mapWidget() ? mapWidget()->zoomLevel() : 1.0;
    return {int(std::lround(widgetPoint.x() / zoom)), int(std::lround(widgetPoint.y() / zoom))};
}

bool CameraMapObject::isRotating() const
{
    return rotating;
}

bool CameraMapObject::editing() const
{
    return mapWidget() && mapWidget()->isEditable();
}

} // namespace sarvik::client
