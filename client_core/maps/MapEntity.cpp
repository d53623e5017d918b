#include "maps/MapEntity.h"

#include "maps/MapPictureCache.h"
#include "maps/MapWidget.h"
#include "session/IAuthContext.h"
#include "ui/UIFactory.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/ui/IColorPickerDialog.h"
#include "sarvik/common/ui/IDoorsAndMapsPage.h"
#include "sarvik/common/ui/details/IColorPickerDialogMeta.h"
#include "sarvik/db/Map.h"

#include <QDialog>
#include <QMenu>
#include <QPointer>
#include <QFontInfo>
#include <QPainter>

namespace sarvik::client {

MapEntity::MapEntity(MapWidget* widget, std::shared_ptr<db::Map> map, QPixmap picture, int x, int y)
    : MapObject(std::move(map), x, y), entityPicture(std::move(picture)), widget(widget)
{
    setColorization(0);
}

MapEntity::~MapEntity() = default;

void MapEntity::setScale(double scale)
{
    MapObject::setScale(scale);
    updateSize();
}

void MapEntity::updateSize()
{
    const double factor = sizeFactor(sizeStep);
    objectWidth = int(entityPicture.width() * factor);
    objectHeight = int(entityPicture.height() * factor);
}

QRect MapEntity::boundingRect() const
{
    return {topLeft(), QSize(objectWidth, objectHeight)};
}

void MapEntity::paint(QPainter& painter)
{
    const QSize size(objectWidth, objectHeight);
    const QRect area(topLeft(), size);
    paintSelection(painter);
    painter.drawPixmap(area, MapPictureCache::scaled(tintedMask, size));
    painter.drawPixmap(area, MapPictureCache::scaled(entityPicture, size));
    paintLabel(painter, labelText);
}

bool MapEntity::contains(const QPoint& point) const
{
    return boundingRect().contains(point);
}

bool MapEntity::isSelectable() const
{
    return true;
}

void MapEntity::showContextMenu(MapWidget*, const QPoint&) {}

bool MapEntity::mayEditMaps() const
{
    return widget
        && widget->services().authContext->requirePrivilege(common::Privilege::of<common::IDoorsAndMapsPage>(),
                                                            db::AdminPrivilegeAccessLevel::FullAccess);
}

void MapEntity::addEditingEntries(QMenu& menu, MenuActions& actions, const QString& deleteText,
                                  const QString& colourTitle, std::function<void()> remove)
{
    if (!widget || !widget->isEditable() || !mayEditMaps())
        return;
    actions.insert(menu.addAction(deleteText), std::move(remove));
    QMenu* customization = menu.addMenu(tr("Customization"));
    actions.insert(customization->addAction(tr("(Default color)")), [this] { setColorization(0); });
    actions.insert(customization->addAction(tr("Pick color")), [this, colourTitle] { pickColor(colourTitle); });
}

void MapEntity::runMenu(QMenu& menu, const MenuActions& actions, const QPoint& globalPosition)
{
    // The widget may drop the object while the menu runs.
    const QPointer<MapEntity> self(this);
    QAction* chosen = menu.exec(globalPosition);
    if (!self)
        return;
    emit contextMenuExecuted(this);
    if (const auto action = actions.value(chosen))
        action();
}

void MapEntity::storeColorization(int) {}

// Sized in screen pixels: the painter is scaled by the zoom level. The laid
// out text is kept, so a repaint only draws it.
void MapEntity::paintLabel(QPainter& painter, QString text)
{
    const QFont kept = painter.font();
    const double zoom = mapEntity ? mapEntity->getZoomLevel() : 1.0;
    if (text != shownLabel.text() || kept != labelBaseFont || zoom != labelZoom) {
        labelBaseFont = kept;
        labelZoom = zoom;
        labelFont = kept;
        const int pixels = kept.pixelSize() > 0 ? kept.pixelSize() : QFontInfo(kept).pixelSize();
        if (zoom > 0)
            labelFont.setPixelSize(qMax(1, int(pixels / zoom)));
        shownLabel.setTextFormat(Qt::PlainText);
        shownLabel.setText(text);
        // Measured in the font drawn, so the box fits the text at every zoom.
        shownLabel.prepare(QTransform(), labelFont);
    }
    const QSizeF size = shownLabel.size();
    // Centred under the object, its top edge on the object's bottom edge.
    const QRectF area(x - size.width() * 0.5, y + int(objectHeight * 0.5), size.width(), size.height());
    painter.setFont(labelFont);
    painter.setBrush(QColor(255, 255, 255, 172));
    painter.setPen(QColor(255, 255, 255, 128));
    painter.drawRect(area);
    painter.setPen(QColor(0, 0, 0, 255));
    painter.drawStaticText(area.topLeft(), shownLabel);
    painter.setFont(kept);
}

void MapEntity::paintSelection(QPainter& painter)
{
    if (!selected)
        return;
    const QColor highlight(231, 185, 38, 128);
    painter.setBrush(QBrush(highlight, Qt::SolidPattern));
    painter.setPen(QPen(highlight));
    const QPoint corner = topLeft();
    painter.drawRect(corner.x() - 18, corner.y() - 18, objectWidth + 36, objectHeight + 54);
}

void MapEntity::refreshImage() {}

void MapEntity::setLabel(const QString& label)
{
    labelText = label;
}

QString MapEntity::label() const
{
    return labelText;
}

void MapEntity::setMask(const QImage& mask)
{
    maskImage = mask;
}

void MapEntity::setColorization(unsigned int value)
{
    storeColorization(int(value));
    followsDefault = value == 0;
    tint = QColor::fromRgb(followsDefault ? defaultColour() : QRgb(value));
    tint.setAlpha(255);
    recolorMask();
    announceUnsaved();
}

void MapEntity::reapplyColorization()
{
    if (followsDefault) {
        storeColorization(0);
        tint = QColor::fromRgb(defaultColour());
    } else {
        const QRgb value = tint.rgb() | 0xff000000u;
        storeColorization(int(value));
        tint = QColor::fromRgb(value);
    }
    tint.setAlpha(255);
    recolorMask();
    announceUnsaved();
}

QRgb MapEntity::defaultColour() const
{
    return mapEntity ? QRgb(mapEntity->getDefaultColorization()) : QRgb(0);
}

void MapEntity::pickColor(const QString& title)
{
    QMap<QString, QVariant> arguments;
    arguments.insert(QStringLiteral("initialColor"), tint);
    UIFactory::openDialog<common::IColorPickerDialog>(
        this, {arguments}, [this, title](common::IColorPickerDialog* picker) {
            QDialog* window = picker->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            if (auto* meta = dynamic_cast<common::details::IColorPickerDialogMeta*>(picker->signalObject()))
                connect(meta, &common::details::IColorPickerDialogMeta::colorPicked, this,
                        [this](uint colour) { setColorization(colour); });
            window->exec();
        });
}

QPixmap MapEntity::picture() const
{
    return entityPicture;
}

QPixmap MapEntity::colouredMask() const
{
    return tintedMask;
}

QColor MapEntity::colour() const
{
    return tint;
}

bool MapEntity::usesDefaultColor() const
{
    return followsDefault;
}

MapWidget* MapEntity::mapWidget() const
{
    return widget;
}

void MapEntity::setMapWidget(MapWidget* value)
{
    widget = value;
}

void MapEntity::setPicture(const QPixmap& picture)
{
    entityPicture = picture;
    updateSize();
}

void MapEntity::announceUnsaved()
{
    if (widget)
        emit widget->unsavedChanges(true);
}

void MapEntity::recolorMask()
{
    tintedMask = MapPictureCache::tinted(maskImage, tint);
}

} // namespace sarvik::client
