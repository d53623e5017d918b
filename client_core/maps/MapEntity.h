#pragma once

#include "maps/MapObject.h"

#include <QColor>
#include <QFont>
#include <QMap>
#include <QImage>
#include <QPixmap>
#include <QStaticText>
#include <QString>

#include <functional>

class QAction;
class QMenu;

namespace sarvik::client {

// A map object standing for an entity of the installation (door, controller,
// camera): its picture over a tinted mask, a name label and a highlight while
// selected. Colourisation 0 follows the map's default colour; any other value
// is an opaque RGB value.
class PORVANE_CLIENT_CORE_EXPORT MapEntity : public MapObject
{
    Q_OBJECT

public:
    MapEntity(MapWidget* widget, std::shared_ptr<db::Map> map, QPixmap picture, int x, int y);
    ~MapEntity() override;

    void setScale(double scale) override;
    QRect boundingRect() const override;
    void paint(QPainter& painter) override;
    bool contains(const QPoint& point) const override;
    bool isSelectable() const override;
    void showContextMenu(MapWidget* widget, const QPoint& globalPosition) override;

    virtual void storeColorization(int value);
    virtual void paintLabel(QPainter& painter, QString text);
    virtual void paintSelection(QPainter& painter);
    virtual int entityType() const = 0;
    virtual void refreshImage();

    void setLabel(const QString& label);
    QString label() const;
    void setMask(const QImage& mask);
    void setColorization(unsigned int value);
    void reapplyColorization();
    void pickColor(const QString& title);

    QPixmap picture() const;
    QPixmap colouredMask() const;
    QColor colour() const;
    bool usesDefaultColor() const;
    MapWidget* mapWidget() const;
    void setMapWidget(MapWidget* widget);

protected:
    using MenuActions = QMap<QAction*, std::function<void()>>;
    // Full access to the doors and maps page: what editing a map needs.
    bool mayEditMaps() const;
    // The entries of an edited map's object for an operator who may edit:
    // taking it off the map (remove), the map's default colour, its own.
    void addEditingEntries(QMenu& menu, MenuActions& actions, const QString& deleteText, const QString& colourTitle,
                           std::function<void()> remove);
    // Shows the menu; runs the chosen entry unless the object went meanwhile.
    void runMenu(QMenu& menu, const MenuActions& actions, const QPoint& globalPosition);
    void setPicture(const QPixmap& picture);
    void announceUnsaved();
    // Tints the current mask in the current colour; no change of the map.
    void recolorMask();

private:
    void updateSize();
    QRgb defaultColour() const;

    QPixmap entityPicture;
    QPixmap tintedMask;
    bool followsDefault = true;
    QImage maskImage;
    QColor tint;
    QString labelText;
    QStaticText shownLabel;
    QFont labelBaseFont;
    QFont labelFont;
    double labelZoom = 0;
    MapWidget* widget = nullptr;
};

} // namespace sarvik::client
