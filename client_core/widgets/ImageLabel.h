#pragma once

#include "porvane_client_core_export.h"

#include <QLabel>
#include <QPixmap>

namespace sarvik::client {

// Paints a picture scaled into the label, top-aligned and centred, with its
// text as a caption over it while hovered (or always); reports clicks.
class PORVANE_CLIENT_CORE_EXPORT ImageLabel : public QLabel
{
    Q_OBJECT

public:
    explicit ImageLabel(QWidget* parent = nullptr);

    void setImage(const QPixmap& image);
    QPixmap getImage() const { return image; }
    void setShowText(bool show);
    bool getShowText() const { return showText; }
    void setShowTextAlways(bool always);
    bool getShowTextAlways() const { return showTextAlways; }
    void setFontSize(int pixels);
    int getFontSize() const { return fontSize; }

Q_SIGNALS:
    // A release that follows a press on the label.
    void clicked();
    void resized(QSize size);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setHovered();

    bool showText = false;
    bool showTextAlways = false;
    bool pressed = false;
    bool hovered = false;
    int fontSize = 11;
    QPixmap image;
};

} // namespace sarvik::client
