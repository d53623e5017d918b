#pragma once

#include <QColor>
#include <QFont>
#include <QFontMetrics>
#include <QImage>
#include <QMap>
#include <QPair>
#include <QRect>
#include <QString>
#include <QWidget>

#include <memory>

class QPainter;

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class ACU;
}

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
}

// The controller editor's wiring guide: the model's board with a label at every terminal the controller's current
// doors, readers and settings use, and brackets naming the door or reader wired to each pair. The same drawing goes
// to the screen and, through "Export to PDF", to one landscape A4 page. The model is fixed at construction.
class InstallationGuideWidget : public QWidget
{
    Q_OBJECT

public:
    // Where a terminal leaves the board.
    enum Edge { Top = 0, Right = 1, Left = 2, Bottom = 3 };
    // What a terminal's note lists, shown by the icon beside its label.
    enum NoteKind { DoorList = 0, DoorDirectionList = 1 };

    struct TerminalAnchor
    {
        int edge = Left;
        // Along the edge from the board's top-left corner: x on the top and bottom, y on the left and right.
        int position = 0;
        // Bottom only: a longer connector, so that neighbouring labels are staggered.
        int labelDrop = 0;
        // Left only: a vertical jog of the connector.
        int labelShift = 0;
        // The label gets no note list and no counter.
        bool plainLabel = false;
    };

    InstallationGuideWidget(std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                            std::shared_ptr<common::IEntityService> entityService, std::shared_ptr<db::ACU> acu,
                            QWidget* parent = nullptr);
    ~InstallationGuideWidget() override;

    // Rebuilds the title, labels, notes and captions from the controller as it is now; does not repaint.
    void refresh();
    // Paints the whole guide into the painter's viewport, centred.
    void drawGuide(QPainter& painter);

    const QString& getTitle() const { return title; }
    const QMap<int, QString>& getLabels() const { return labels; }
    const QMap<int, int>& getNoteKinds() const { return noteKinds; }
    const QMap<int, QString>& getNotes() const { return notes; }
    const QMap<QPair<int, int>, QString>& getGroupCaptions() const { return groupCaptions; }
    // The left-side label rectangles of the latest drawing, which tool tips test against.
    const QMap<int, QRect>& getHoverRects() const { return hoverRects; }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void labelDoNotDisturb(int value, const QString& doorName);
    void labelAuxRelay(int terminal, int configuration);
    QString auxDoorList(int configuration, int kind) const;
    void exportToPdf();

    void drawRightSide(QPainter& painter, int right, int top, int viewportWidth);
    void drawLeftSide(QPainter& painter, int left, int top, int viewportWidth);
    void drawTopSide(QPainter& painter, int left, int top);
    void drawBottomSide(QPainter& painter, int left, int bottom);
    void drawLine(QPainter& painter, int x1, int y1, int x2, int y2) const;
    void drawText(QPainter& painter, const QFont& font, const QRect& rect, int flags, const QString& text) const;

    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    QImage schematic;
    QFont labelFont;
    QFont captionFont;
    QFont titleFont;
    QColor lineColor;
    QColor textColor;
    int lineLength = 10;
    int lineGap = 5;
    int imageOffsetY = 0;
    QRect titleRect;
    QFontMetrics labelMetrics;
    QFontMetrics captionMetrics;
    QMap<int, TerminalAnchor> anchors;
    QMap<int, QString> labels;
    QMap<int, int> noteKinds;
    QMap<int, QString> notes;
    QMap<QPair<int, int>, QString> groupCaptions;
    QString title;
    QMap<int, QRect> hoverRects;
    // The editor's store, kept alive with the controller it holds.
    std::shared_ptr<common::IEntityService> entityService;
    std::shared_ptr<db::ACU> acu;
};

} // namespace sarvik::client
