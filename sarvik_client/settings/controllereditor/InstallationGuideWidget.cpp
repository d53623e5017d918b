/*
 * Draws a controller's wiring diagram from two sets of maps keyed by terminal number: anchors,
 * filled in the constructor from a per-model table, tell where a terminal sits, while labels,
 * notes and captions, filled by refresh(), tell what is connected there. drawGuide() joins the two
 * and serves both paintEvent() and exportToPdf(). A terminal missing from either set is left out
 * of the drawing. Drawing the left side also records the label rectangles that event() needs to
 * find the note for a tool tip. refresh() skips some terminals by their anchors, so the anchors
 * have to be in place first.
 */
#include "settings/controllereditor/InstallationGuideWidget.h"

#include "text/ModalMessageBox.h"
#include "helpers/ACUHelper.h"
#include "helpers/doorhelper.h"
#include "helpers/readerhelper.h"
#include "session/IFileDialogHandler.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Door.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/DoorReaderRelationDirection.h"
#include "sarvik/db/PowerSupplyUnit.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/ReaderACURelation.h"

#include <QDir>
#include <QHash>
#include <QHelpEvent>
#include <QPainter>
#include <QPdfWriter>
#include <QPushButton>
#include <QStyleOption>
#include <QToolTip>
#include <QVector>

#include <algorithm>
#include <utility>

namespace sarvik::client {

namespace {

using Anchor = InstallationGuideWidget::TerminalAnchor;
using Edge = InstallationGuideWidget::Edge;

// Terminals 1 to 8 (relay and sensor pairs) and 9 to 16 (reader and button pairs) have no
// constants here: refresh() computes them from the reader's number and port.
constexpr int PowerSupplyTerminal = 0;
constexpr int FireTerminal = 17;
constexpr int TamperTerminal = 18;
constexpr int NetworkTerminal = 19;
constexpr int DoNotDisturb1Terminal = 20;
constexpr int DoNotDisturb2Terminal = 21;
constexpr int AuxRelay1Terminal = 22;
constexpr int AuxRelay2Terminal = 23;
// Lies outside the NoteKind values 0 and 1, so it cannot be mistaken for a list kind; it is not
// stored in noteKinds.
constexpr int NoNoteList = 2;

// Qt alignment and wrap flags as the guide combines them.
constexpr int LeftTopWrap = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap;
constexpr int RightTopWrap = Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap;
constexpr int LeftBottomWrap = Qt::AlignLeft | Qt::AlignBottom | Qt::TextWordWrap;
constexpr int CentreWrap = Qt::AlignHCenter | Qt::AlignVCenter | Qt::TextWordWrap;
constexpr int CentreTopWrap = Qt::AlignHCenter | Qt::AlignTop | Qt::AlignVCenter | Qt::TextWordWrap;

// A row of an anchor table: terminal, edge, position, then drop (bottom) or shift (left), and whether it is plain.
struct AnchorRow
{
    int terminal;
    Edge edge;
    int position;
    int offset = 0;
    bool plain = false;
};

struct ControllerModel
{
    db::ACUAcuType type;
    const char* schematic;
    // Added to the middle of the viewport's height, so the negative values in the table raise the
    // board and leave more room for the labels below it.
    int imageOffsetY;
    // Measured from the picture's top-left corner; drawGuide() moves it along with the board.
    QRect titleRect;
    const char* lineColor;
    const char* textColor;
    const char* caption;
    QVector<AnchorRow> anchors;
};

// The terminals' places on each model's board; the board pictures are drawn to match
// (scripts/draw_controller_schematics.py). Reader buttons drop below their reader lines.
const ControllerModel* findModel(db::ACUAcuType type)
{
    constexpr Edge T = InstallationGuideWidget::Top;
    constexpr Edge R = InstallationGuideWidget::Right;
    constexpr Edge L = InstallationGuideWidget::Left;
    constexpr Edge B = InstallationGuideWidget::Bottom;
    // clang-format off
    static const ControllerModel table[] = {
        {db::ACUAcuType::Vx, ":/images/controllers/schematics_VX.png", -50, {80, 140, 75, 55}, "#67778a", "#555964",
         "Porvane ACU", {
            // power supply, door relays and opening sensors
            {0, L, 306}, {1, R, 46}, {2, R, 81}, {3, R, 110}, {4, R, 145}, {5, R, 173}, {6, R, 208}, {7, R, 236},
            {8, R, 271},
            // reader ports: reader line and button
            {9, B, 89}, {10, B, 134, 16}, {11, B, 187}, {12, B, 232, 16}, {13, B, 284}, {14, B, 329, 16},
            {15, B, 382}, {16, B, 427, 16},
            // fire, tamper, network, do-not-disturb inputs and the one AUX relay
            {17, R, 322}, {18, R, 300}, {19, L, 80}, {20, L, 145, 0, true}, {21, L, 170, 0, true},
            {22, L, 197, 0, true}}},
        {db::ACUAcuType::Tarnix, ":/images/controllers/schematics_TX.png", -46, {196, 48, 105, 52}, "#65798e",
         "#303740", "Sarvik Tarnix", {
            {0, R, 310}, {1, R, 51}, {2, R, 83}, {3, R, 115}, {4, R, 147}, {5, R, 178}, {6, R, 210}, {7, R, 241},
            {8, R, 274},
            {9, B, 120}, {10, B, 165, 16}, {11, B, 202}, {12, B, 247, 16}, {13, B, 283}, {14, B, 328, 16},
            {15, B, 365}, {16, B, 410, 16},
            {17, L, 305}, {18, L, 325}, {19, L, 198, 20}, {20, L, 145, -10}, {21, L, 165, 10}, {22, L, 63, -20},
            {23, L, 115, -20}}},
        {db::ACUAcuType::M2, ":/images/controllers/schematics_M2.png", -46, {151, 180, 105, 52}, "#67778a",
         "#555964", "Sarvik K. M2", {
            {0, T, 435}, {1, R, 47}, {2, R, 79}, {3, R, 112}, {4, R, 144}, {5, R, 176}, {6, R, 208}, {7, R, 240},
            {8, R, 273},
            {9, B, 75}, {10, B, 120, 16}, {11, B, 172}, {12, B, 217, 16}, {13, B, 268}, {14, B, 313, 16},
            {15, B, 365}, {16, B, 410, 16},
            {17, L, 271}, {18, L, 303}, {19, L, 230}, {20, L, 158}, {21, L, 191}, {22, L, 63}, {23, L, 115}}},
    };
    // clang-format on
    for (const ControllerModel& model : table)
        if (model.type == type)
            return &model;
    // A type without a row leaves the widget with a null picture and no anchors, so drawGuide()
    // shows the title alone.
    return nullptr;
}

// Turns the table rows into a map by terminal. The row's single offset means different things by
// edge: {10, B, 134, 16} becomes position 134 with labelDrop 16, while {22, L, 63, -20} becomes
// position 63 with labelShift -20.
QMap<int, Anchor> anchorsOf(const ControllerModel& model)
{
    QMap<int, Anchor> anchors;
    for (const AnchorRow& row : model.anchors) {
        Anchor anchor;
        anchor.edge = row.edge;
        anchor.position = row.position;
        if (row.edge == Edge::Bottom)
            anchor.labelDrop = row.offset;
        else
            anchor.labelShift = row.offset;
        anchor.plainLabel = row.plain;
        anchors.insert(row.terminal, anchor);
    }
    return anchors;
}

// Whose doors an AUX function's note lists: doors for the door sensor, relay, alert and interlock functions,
// doors with the reader's direction for the card functions, none for the others.
int noteKindOf(int function)
{
    // For example, 12 gives DoorList, 45 gives DoorDirectionList, and 25 falls in a gap and gives
    // NoNoteList.
    if ((function >= 11 && function <= 14) || (function >= 21 && function <= 24) || function == 30 || function == 31)
        return InstallationGuideWidget::DoorList;
    if (function >= 40 && function <= 48)
        return InstallationGuideWidget::DoorDirectionList;
    return NoNoteList;
}

// The controller's readers with their numbers, by number: the store hands them out in no fixed order, and the notes
// list doors in this order.
QList<std::pair<std::shared_ptr<db::Reader>, std::shared_ptr<db::ReaderACURelation>>>
readersInOrder(const std::shared_ptr<db::ACU>& acu)
{
    auto readers = acu->getReaders<1>(common::EntityQueryMethod::Current);
    // The id breaks ties between equal numbers, so that the order stays the same from one refresh
    // to the next.
    std::stable_sort(readers.begin(), readers.end(), [](const auto& a, const auto& b) {
        return std::make_pair(a.second->getNumber(), a.first->getId())
            < std::make_pair(b.second->getNumber(), b.first->getId());
    });
    return readers;
}

// Appends the number of doors in a note to its label. A note holds one door per line without a
// trailing line break, so two doors mean one break and "(2)"; the empty note needs its own case,
// as it would otherwise count as one.
QString withCounter(const QString& label, const QString& note)
{
    const int count = note.isEmpty() ? 0 : note.count(QLatin1Char('\n')) + 1;
    return label + QStringLiteral("\n(%1)").arg(count);
}

} // namespace

// The metrics in the initializer list read the fonts, which works because the class declares the
// fonts before the metrics.
InstallationGuideWidget::InstallationGuideWidget(std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                                 std::shared_ptr<common::IEntityService> entityService,
                                                 std::shared_ptr<db::ACU> acu, QWidget* parent)
    : QWidget(parent), fileDialogHandler(std::move(fileDialogHandler)), labelFont(QStringLiteral("Montserrat"), 9),
      captionFont(QStringLiteral("Montserrat"), 9, QFont::Bold),
      titleFont(QStringLiteral("Montserrat"), 7, QFont::Bold), lineColor(QStringLiteral("#67778a")),
      textColor(QStringLiteral("#555964")), labelMetrics(labelFont), captionMetrics(captionFont),
      entityService(std::move(entityService)), acu(std::move(acu))
{
    Q_ASSERT(this->acu);
    if (const ControllerModel* model = findModel(this->acu->getAcuType())) {
        schematic = QImage(QLatin1String(model->schematic));
        lineColor = QColor(QLatin1String(model->lineColor));
        textColor = QColor(QLatin1String(model->textColor));
        imageOffsetY = model->imageOffsetY;
        titleRect = model->titleRect;
        anchors = anchorsOf(*model);
    }
    setMouseTracking(true);
    captionFont.setCapitalization(QFont::AllUppercase);
    // QFontMetrics keeps the font as it was when the metrics were built. Without this new object
    // the captions would be measured in mixed case but painted in capitals, and their boxes would
    // come out too small.
    captionMetrics = QFontMetrics(captionFont);
    titleFont.setCapitalization(QFont::AllUppercase);
    // Comes after the anchors are filled, since labelDoNotDisturb() and labelAuxRelay() drop
    // terminals that have no anchor.
    refresh();

    // A child widget outside any layout, hence the explicit position. It does not appear in the
    // PDF, because the export runs drawGuide() and does not render the widget.
    auto* exportButton = new QPushButton(tr("Export to PDF"), this);
    exportButton->setObjectName(QStringLiteral("exportButton"));
    exportButton->move(10, 10);
    exportButton->show();
    connect(exportButton, &QPushButton::clicked, this, &InstallationGuideWidget::exportToPdf);
}

InstallationGuideWidget::~InstallationGuideWidget() = default;

// Collects the texts in terminal order of meaning: first what each reader and its door use, then
// the fixed inputs, then the AUX relays. Labels may be entered for terminals that the model does
// not have; the drawing methods filter them by anchor.
void InstallationGuideWidget::refresh()
{
    const ControllerModel* model = findModel(acu->getAcuType());
    // Three lines: controller name, model caption, serial number. The middle line stays empty for
    // an unknown model.
    title = acu->getName() + QLatin1Char('\n') + (model ? QLatin1String(model->caption) : QLatin1String())
        + QLatin1Char('\n') + acu->getSerial();
    // labelDoNotDisturb() appends to existing notes, so a refresh without this clearing would list
    // the same doors again and raise their counters.
    labels.clear();
    groupCaptions.clear();
    noteKinds.clear();
    notes.clear();

    const QString readerWord = tr("Reader");
    const QString buttonWord = tr("Button");
    const QString lockWord = tr("Lock");
    const QString mirrorWord = tr("Mirror");
    const QString inwardsWord = tr("Inwards");
    const QString outwardsWord = tr("Outwards");
    const QString sensorWord = tr("Opening sensor");

    const auto ports = common::ACUHelper::getReaderMapping(acu);
    // The first reader listed for each door. The loop below uses it to tell the door's lock relay
    // from the relay of a further reader.
    QHash<const db::Door*, std::shared_ptr<db::Reader>> firstReaders;
    for (const auto& entry : common::ACUHelper::getDoorsInOrder(acu))
        if (entry.door && !entry.readers.isEmpty())
            firstReaders.insert(entry.door.get(), entry.readers.first());

    for (const auto& [reader, acuRelation] : readersInOrder(acu)) {
        const auto [door, doorRelation] = reader->getDoor<1>(common::EntityQueryMethod::Current);
        const QString doorName = doorhelper::getDoorName(door);
        const QString readerName =
            common::Localizer::localize(readerhelper::getDerivedName(reader), QStringLiteral("Door name"), {});

        // Port 0 means that the reader sits on none of the ports 1 to 4 and gets no reader or
        // button label.
        int port = 0;
        for (int p = 1; p <= 4; ++p)
            if (ports.contains(p) && ports.value(p).reader == reader)
                port = p;
        if (port != 0) {
            // Each port owns two neighbouring terminals: port 1 gives 9 and 10, port 4 gives 15
            // and 16.
            labels.insert(2 * port + 7, readerWord);
            labels.insert(2 * port + 8, buttonWord);
            groupCaptions.insert({2 * port + 7, 2 * port + 8}, readerName);
        }
        // A reader without a door drives no relay and names no door on its inputs.
        if (!door)
            continue;

        const int number = acuRelation->getNumber();
        // Numbers 1 to 4 map to the relay and sensor pairs 1/2, 3/4, 5/6 and 7/8; a number outside
        // 2 to 4 uses the first pair. This goes by the reader's number, not by the port found
        // above.
        const int relay = number >= 2 && number <= 4 ? 2 * number - 1 : 1;
        const int sensor = relay + 1;
        // Compares pointers, not ids, so it relies on both lookups handing out the same reader and
        // door objects.
        const bool isFirst = firstReaders.value(door.get()) == reader;
        const bool isTripod = door->getKind() == db::DoorKind::Tripod;
        const bool inwards = isTripod && doorRelation && int(doorRelation->getDirection()) == 1;
        // At a tripod the relay of each reader releases one direction of passage, and a missing
        // door relation counts as outwards. At other doors the first reader's relay is the lock
        // and those of further readers mirror it.
        if (isTripod)
            labels.insert(relay, inwards ? inwardsWord : outwardsWord);
        else
            labels.insert(relay, isFirst ? lockWord : mirrorWord);
        // An ordinary door with two readers shows its opening sensor once, at the first reader's
        // pair; a tripod shows it at the pair of each reader.
        if (door->getHasSensor() && (isTripod || isFirst))
            labels.insert(sensor, sensorWord);
        // Entered even when the sensor has no label; drawRightSide() then draws only the relay's
        // half of the bracket.
        groupCaptions.insert({relay, sensor}, doorName);
        labelDoNotDisturb(int(reader->getDoNotDisturbConfig()), doorName);
    }

    labels.insert(NetworkTerminal, tr("Network"));
    labels.insert(FireTerminal, tr("Fire"));
    labels.insert(TamperTerminal, tr("Tamper"));
    const auto powerSupply = acu->getPowerSupply(common::EntityQueryMethod::Current);
    // Without a Sarvik unit the supply terminal gets no label and so no connector line.
    if (powerSupply && powerSupply->getIsSarvikPSU())
        labels.insert(PowerSupplyTerminal, tr("Sarvik Veltra power supply"));
    labelAuxRelay(AuxRelay1Terminal, acu->getAuxRelay1Config());
    labelAuxRelay(AuxRelay2Terminal, acu->getAuxRelay2Config());
}

// Called once per reader with a door, and builds up the note as it goes: with doors A and B both
// on value 1, the first call leaves the label with "(1)", and the second extends the note to two
// lines and rewrites the label with "(2)".
void InstallationGuideWidget::labelDoNotDisturb(int value, const QString& doorName)
{
    // Values other than 1 and 2 become -1, which has no anchor, so the check below also ends the
    // call for readers without this function.
    const int terminal = value == 1 ? DoNotDisturb1Terminal : value == 2 ? DoNotDisturb2Terminal : -1;
    if (!anchors.contains(terminal))
        return;
    const QString word = tr("Do not disturb");
    labels.insert(terminal, word);
    if (anchors.value(terminal).plainLabel)
        return;
    // Creates an empty entry on first use. It must stay below the plain-label check, since event()
    // takes the mere presence of a note as the sign to show a tool tip.
    QString& note = notes[terminal];
    if (!note.isEmpty())
        note += QLatin1Char('\n');
    note += doorName;
    labels.insert(terminal, withCounter(word, note));
    noteKinds.insert(terminal, DoorList);
}

// The configuration packs two things: the low 8 bits are the function, and the next 4 bits select
// readers by number. For example, 0x050B is function 11 with selection 5, that is readers 1 and 3.
// Function 0 leaves the relay unlabelled, as does a model without an anchor for it, such as Vx for
// the second relay.
void InstallationGuideWidget::labelAuxRelay(int terminal, int configuration)
{
    const int function = configuration & 0xFF;
    if (!anchors.contains(terminal) || function == 0)
        return;
    labels.insert(terminal, ACUHelper::auxOutputFunctionToString(static_cast<ACUHelper::AUXOutputFunction>(function)));
    const int kind = noteKindOf(function);
    if (anchors.value(terminal).plainLabel || kind == NoNoteList)
        return;
    noteKinds.insert(terminal, kind);
    notes.insert(terminal, auxDoorList(configuration, kind));
    // An empty selection still gets a counter, "(0)", because the note is stored even when it
    // names no door.
    labels.insert(terminal, withCounter(labels.value(terminal), notes.value(terminal)));
}

// Walks the selection bits from lowest to highest, so the doors come out by reader number. Bit 0
// stands for reader number 1, and a reader without a door adds no line.
QString InstallationGuideWidget::auxDoorList(int configuration, int kind) const
{
    const auto readers = readersInOrder(acu);
    QStringList entries;
    const int selected = (configuration >> 8) & 0xF;
    for (int bit = 0; bit < 4; ++bit) {
        if (!(selected & (1 << bit)))
            continue;
        for (const auto& [reader, acuRelation] : readers) {
            if (acuRelation->getNumber() != bit + 1)
                continue;
            const auto [door, doorRelation] = reader->getDoor<1>(common::EntityQueryMethod::Current);
            if (!door)
                continue;
            // Without a door relation there is no direction to print, so the name stands alone
            // even in a list with directions.
            if (kind == DoorList || !doorRelation)
                entries << door->getName();
            else
                entries << door->getName() + QStringLiteral(" [") + db::toString(doorRelation->getDirection())
                        + QLatin1Char(']');
        }
    }
    return entries.join(QLatin1Char('\n'));
}

void InstallationGuideWidget::drawGuide(QPainter& painter)
{
    // Rectangles of labels that have since disappeared would otherwise keep answering tool tips.
    hoverRects.clear();
    const QRect viewport = painter.viewport();
    const int vw = viewport.width();
    const int vh = viewport.height();
    const int iw = schematic.width();
    const int ih = schematic.height();
    // The board is centred, then moved by imageOffsetY. With a viewport of 1000 by 800, a picture
    // of 500 by 400 and an offset of -50, the edges are left 250, right 750, top 150 and bottom
    // 550.
    const int left = vw / 2 - iw / 2;
    const int right = vw / 2 + iw / 2;
    const int top = vh / 2 + imageOffsetY - ih / 2;
    const int bottom = vh / 2 + ih / 2 + imageOffsetY;

    painter.drawImage(QPoint(left, top), schematic);
    // Without a board the title stands alone in the middle.
    const QRect titleArea = schematic.isNull() ? QRect(0, 0, vw, vh) : titleRect.translated(left, top);
    drawText(painter, titleFont, titleArea, CentreWrap, title);
    drawRightSide(painter, right, top, vw);
    drawLeftSide(painter, left, top, vw);
    drawTopSide(painter, left, top);
    drawBottomSide(painter, left, bottom);
}

void InstallationGuideWidget::drawLine(QPainter& painter, int x1, int y1, int x2, int y2) const
{
    // Set for each line, because drawText() leaves its own colour in the painter's pen.
    painter.setPen(lineColor);
    painter.drawLine(x1, y1, x2, y2);
}

void InstallationGuideWidget::drawText(QPainter& painter, const QFont& font, const QRect& rect, int flags,
                                       const QString& text) const
{
    painter.setFont(font);
    painter.setPen(textColor);
    painter.drawText(rect, flags, text);
}

// Works in two passes: the first draws the labels and finds the widest, the second puts the
// brackets and captions beyond that width so that they line up in one column.
void InstallationGuideWidget::drawRightSide(QPainter& painter, int right, int top, int vw)
{
    const int iw = schematic.width();
    // Labels get about half of the space beside the board, which leaves the rest for the captions:
    // with a viewport of 1000 and a board of 500 this is 125 - 20 = 105.
    const int maxWidth = (vw - iw) / 4 - 2 * lineGap - lineLength;
    int rightWidth = 0;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (!anchors.contains(it.key()) || anchors.value(it.key()).edge != Right)
            continue;
        const int y = top + anchors.value(it.key()).position;
        drawLine(painter, right + 5, y, right + 15, y);
        QRect r = labelMetrics.boundingRect(QRect(0, 0, maxWidth, 1000), LeftTopWrap, it.value());
        rightWidth = qMax(rightWidth, r.width() + 2 * lineGap + lineLength);
        r.moveTopLeft({right + 20, y});
        // The box was placed with its top at the terminal's height; moving it up by half its own
        // height centres the text on the connector, however many lines it wraps to.
        r.adjust(0, -r.height() / 2, 0, -r.height() / 2);
        drawText(painter, labelFont, r, LeftTopWrap, it.value());
    }

    const int a = rightWidth;
    for (auto it = groupCaptions.cbegin(); it != groupCaptions.cend(); ++it) {
        const auto [p1, p2] = it.key();
        // Testing the first terminal's edge is enough, since the table keeps both terminals of a
        // pair on the same edge.
        if (!anchors.contains(p1) || !anchors.contains(p2) || anchors.value(p1).edge != Right)
            continue;
        const int position1 = anchors.value(p1).position;
        const int position2 = anchors.value(p2).position;
        const int f = top + position1;
        const int g = top + position2;
        // The bracket's two arms meet halfway between the terminals: for Tarnix terminals 1 and 2,
        // at 51 and 83, that is 67 below the board's top. Each arm is drawn only if its terminal
        // has a label.
        const int m = qRound((f + g) * 0.5);
        const int t = right + 5 + a;
        const int u = t + 10;
        if (labels.contains(p1)) {
            drawLine(painter, t, f, u, f);
            drawLine(painter, u, f, u, m);
        }
        if (labels.contains(p2)) {
            drawLine(painter, u, g, u, m);
            drawLine(painter, t, g, u, g);
        }
        if (labels.contains(p1) || labels.contains(p2))
            drawLine(painter, u, m, u + 10, m);
        // The width that remains up to the viewport's edge. With a viewport of 1000, a board of
        // 500 and a = 80, the caption starts at 860 and may be 140 wide, ending at 1000.
        QRect r = captionMetrics.boundingRect(QRect(0, 0, vw / 2 - 2 * (lineGap + lineLength) - iw / 2 - a, 1000),
                                              LeftTopWrap, it.value());
        r.moveTopLeft({right + a + 30, top + qRound((position1 + position2) * 0.5)});
        r.adjust(0, -r.height() / 2, 0, -r.height() / 2);
        drawText(painter, captionFont, r, LeftTopWrap, it.value());
    }
}

void InstallationGuideWidget::drawLeftSide(QPainter& painter, int left, int top, int vw)
{
    // There are no captions on this side, so a label may use the whole space: at the full width
    // its box starts at x = 0.
    const int maxWidth = (vw - schematic.width()) / 2 - 2 * lineGap - lineLength;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        const int terminal = it.key();
        if (!anchors.contains(terminal) || anchors.value(terminal).edge != Left)
            continue;
        const int y = top + anchors.value(terminal).position;
        const int s = anchors.value(terminal).labelShift;
        // A shifted label gets a stepped connector. On Tarnix, terminals 20 and 21 are 20 apart on
        // the board (145 and 165), but shifts of -10 and 10 put their labels 40 apart.
        if (s == 0) {
            drawLine(painter, left - 5, y, left - 15, y);
        } else {
            drawLine(painter, left - 5, y, left - 10, y);
            drawLine(painter, left - 10, y, left - 10, y + s);
            drawLine(painter, left - 10, y + s, left - 15, y + s);
        }
        QRect r = labelMetrics.boundingRect(QRect(0, 0, maxWidth, 1000), RightTopWrap, it.value());
        r.moveTopLeft({left - r.width() - 20, y + s});
        r.adjust(0, -r.height() / 2, 0, -r.height() / 2);
        // Recorded on this side only, which suffices because the terminals that can carry notes,
        // 20 to 23, are on the left edge in the table's models.
        hoverRects.insert(terminal, r);
        if (noteKinds.contains(terminal)) {
            const QString icon = noteKinds.value(terminal) == DoorList
                ? QStringLiteral(":/images/common-icons/grey-door.png")
                : QStringLiteral(":/images/common-icons/grey-reader-small.png");
            const QImage image = QImage(icon).scaled(17, 17, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
            // The icon's top is level with the middle of the label, which puts it beside the
            // counter in the second line of a two-line label.
            painter.drawImage(QPoint(left - lineLength - 17 - 2 * lineGap - image.width(), y + s), image);
        }
        drawText(painter, labelFont, r, RightTopWrap, it.value());
    }
}

// The connector goes up and then turns right, and the label stands beside its end. The box is
// measured 1000 wide, so ordinary labels stay on one line.
void InstallationGuideWidget::drawTopSide(QPainter& painter, int left, int top)
{
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (!anchors.contains(it.key()) || anchors.value(it.key()).edge != Top)
            continue;
        const int x = left + anchors.value(it.key()).position;
        drawLine(painter, x, top - 5, x, top - 15);
        drawLine(painter, x, top - 15, x + 10, top - 15);
        QRect r = labelMetrics.boundingRect(QRect(0, 0, 1000, 1000), LeftBottomWrap, it.value());
        r.moveTopLeft({x + 15, top - r.height() - 6});
        drawText(painter, labelFont, r, LeftBottomWrap, it.value());
    }
}

// Like the right side, this draws the labels first and then hangs the brackets below the deepest
// one. The drop staggers neighbours: on Vx, terminals 9 and 10 are 45 apart, and their labels
// start 20 and 36 below the board.
void InstallationGuideWidget::drawBottomSide(QPainter& painter, int left, int bottom)
{
    int bottomHeight = 0;
    for (auto it = labels.cbegin(); it != labels.cend(); ++it) {
        if (!anchors.contains(it.key()) || anchors.value(it.key()).edge != Bottom)
            continue;
        const int x = left + anchors.value(it.key()).position;
        const int d = anchors.value(it.key()).labelDrop;
        drawLine(painter, x, bottom + 5, x, bottom + d + 15);
        QRect r = labelMetrics.boundingRect(QRect(0, 0, 1000, 1000), LeftTopWrap, it.value());
        bottomHeight = qMax(bottomHeight, r.height() + d);
        r.moveTopLeft({x, bottom + d + 20});
        r.adjust(-r.width() / 2, 0, -r.width() / 2, 0);
        drawText(painter, labelFont, r, LeftTopWrap, it.value());
    }

    // One level for all brackets. With labels 15 high and a drop of 16, bottomHeight is 31 and o
    // is 51; the lowest label ends 51 below the board, and the brackets start at 56.
    const int o = lineLength + 2 * lineGap + bottomHeight;
    for (auto it = groupCaptions.cbegin(); it != groupCaptions.cend(); ++it) {
        const auto [p1, p2] = it.key();
        if (!anchors.contains(p1) || !anchors.contains(p2) || anchors.value(p1).edge != Bottom)
            continue;
        const int position1 = anchors.value(p1).position;
        const int position2 = anchors.value(p2).position;
        const int g = left + position1;
        const int h = left + position2;
        const int mid = qRound((g + h) * 0.5);
        const int y1 = bottom + 5 + o;
        const int v = bottom + 15 + o;
        if (labels.contains(p1)) {
            drawLine(painter, g, y1, g, v);
            drawLine(painter, g, v, mid, v);
        }
        if (labels.contains(p2)) {
            drawLine(painter, h, v, mid, v);
            drawLine(painter, h, y1, h, v);
        }
        if (labels.contains(p1) || labels.contains(p2))
            drawLine(painter, mid, v, mid, v + 10);
        // Captions wrap within 93 and grow downwards; the translation below centres the box under
        // the bracket.
        QRect r = captionMetrics.boundingRect(QRect(0, 0, 93, 1000), CentreTopWrap, it.value());
        r.moveTopLeft({left + qRound((position1 + position2) * 0.5), bottom + o + 30});
        r.translate(-r.width() / 2, 0);
        drawText(painter, captionFont, r, CentreTopWrap, it.value());
    }
}

// Handles tool tips and leaves other events to the base class. The rectangles come from painting
// this widget, so they share the coordinates of help->pos().
bool InstallationGuideWidget::event(QEvent* event)
{
    if (event->type() != QEvent::ToolTip)
        return QWidget::event(event);
    const auto* help = static_cast<QHelpEvent*>(event);
    bool shown = false;
    for (auto it = hoverRects.cbegin(); it != hoverRects.cend(); ++it) {
        if (it.value().contains(help->pos()) && notes.contains(it.key())) {
            QToolTip::showText(help->globalPos(), notes.value(it.key()));
            shown = true;
        }
    }
    if (!shown) {
        QToolTip::hideText();
        // Lets Qt pass the request on to the parent widget, although the method returns true.
        event->ignore();
    }
    return true;
}

void InstallationGuideWidget::paintEvent(QPaintEvent*)
{
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    drawGuide(painter);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

// Draws the same guide onto one PDF page and reports a failure to write it. An empty file name
// ends the export without a message.
void InstallationGuideWidget::exportToPdf()
{
    const QString fileName = fileDialogHandler->getSaveFileName(this, tr("Export installation guide"), QString(),
                                                                tr("PDF documents (*.pdf)"), nullptr, {});
    if (fileName.isEmpty())
        return;
    bool written = false;
    {
        // The inner block destroys the painter before the writer, and both before the message box
        // opens. The page settings must precede begin(), because drawGuide() lays everything out
        // by the viewport they produce.
        QPdfWriter writer(fileName);
        writer.setPageSize(QPageSize(QPageSize::A4));
        writer.setPageMargins(QMarginsF(30, 30, 30, 30));
        writer.setPageOrientation(QPageLayout::Landscape);
        // drawGuide() uses fixed pixel distances, so the resolution decides their size on paper;
        // at 92 dots per inch, landscape A4 is about 1076 by 761 before margins. The font metrics
        // were made without this device, so the text boxes fit only while the two resolutions are
        // close.
        writer.setResolution(92);
        QPainter painter;
        // The writer opens its file when painting begins.
        if (painter.begin(&writer)) {
            drawGuide(painter);
            // written stays false if painting could not begin or if end() reports a failure, so
            // both lead to the message below.
            written = painter.end();
        }
    }
    if (!written)
        ModalMessageBox::exec(
            {QMessageBox::Critical, this, tr("Export installation guide"),
             tr("The installation guide could not be written to %1.").arg(QDir::toNativeSeparators(fileName)),
             QMessageBox::Ok, QMessageBox::Ok});
}

} // namespace sarvik::client
