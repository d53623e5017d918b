/*
 * Stands in front of Qt's own accessible face of a text widget and checks offsets before passing
 * calls on. Single offsets go through offsetIn, ranges and cursor moves through holds; what fails
 * the check yields an empty result or no action. interface_cast decides which of the text, editing
 * and value interfaces a client can reach. Words and sentences at an offset are found by itemAt
 * instead of Qt's face.
 */
#include "widgets/TextFieldAccessible.h"

#include <QRect>
#include <QTextBoundaryFinder>
#include <QVariant>

namespace sarvik::client {

namespace {

// The classes Qt's factory gives a text interface.
bool isTextClass(const QString& className)
{
    static const QStringList names{QStringLiteral("QLineEdit"),        QStringLiteral("QTextEdit"),
                                   QStringLiteral("QPlainTextEdit"),   QStringLiteral("QTextBrowser"),
                                   QStringLiteral("QAbstractSpinBox"), QStringLiteral("QSpinBox"),
                                   QStringLiteral("QDoubleSpinBox")};
    // Names are compared exactly. Qt asks a factory for the object's class first and then for its
    // base classes, so subclasses are matched by the name of their base.
    return names.contains(className);
}

} // namespace

TextFieldAccessible::TextFieldAccessible(QAccessibleInterface* qtFace) : ForwardingAccessible(qtFace) {}

QAccessibleInterface* TextFieldAccessible::create(const QString& className, QObject* object)
{
    // A spin box's own edit has no face: the spin box speaks for it.
    if (!isTextClass(className) || declines(object) || object->objectName() == QLatin1String("qt_spinbox_lineedit"))
        return nullptr;
    QAccessibleInterface* face = qtFaceOf(object);
    return face ? new TextFieldAccessible(face) : nullptr;
}

// An interface is given out only where Qt's face has it. The methods below rely on this and call
// through Qt's pointers without a null test.
void* TextFieldAccessible::interface_cast(QAccessible::InterfaceType type)
{
    switch (type) {
    case QAccessible::TextInterface:
        // Cast to the interface before it becomes a void*: the base may lie at another address
        // than this object, and the caller casts the void* straight back to the interface.
        return qtText() ? static_cast<QAccessibleTextInterface*>(this) : nullptr;
    case QAccessible::EditableTextInterface:
        return qtFace()->editableTextInterface() ? static_cast<QAccessibleEditableTextInterface*>(this) : nullptr;
    case QAccessible::ValueInterface:
        return qtFace()->valueInterface() ? static_cast<QAccessibleValueInterface*>(this) : nullptr;
    default:
        return ForwardingAccessible::interface_cast(type);
    }
}

QAccessibleTextInterface* TextFieldAccessible::qtText() const
{
    return qtFace()->textInterface();
}

// Turns a client's offset into a real position: -1 means the end and -2 the cursor. In a text of 5
// characters, 5 is still valid, while 6 and -3 give -1. As a result, -1 means invalid, so a result
// must not be passed in again.
int TextFieldAccessible::offsetIn(int offset) const
{
    const int length = characterCount();
    if (offset == -1)
        return length;
    if (offset == -2)
        return cursorPosition();
    return offset >= 0 && offset <= length ? offset : -1;
}

// The end is exclusive and may equal the length, and an empty range is allowed: with 5 characters,
// 0 to 5 and 2 to 2 pass, 3 to 2 does not. The special offsets -1 and -2 are not resolved here and
// fail.
bool TextFieldAccessible::holds(int startOffset, int endOffset) const
{
    return startOffset >= 0 && startOffset <= endOffset && endOffset <= characterCount();
}

void TextFieldAccessible::selection(int selectionIndex, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = 0;
    if (selectionIndex >= 0 && selectionIndex < selectionCount())
        qtText()->selection(selectionIndex, startOffset, endOffset);
}

int TextFieldAccessible::selectionCount() const
{
    return qtText()->selectionCount();
}

void TextFieldAccessible::addSelection(int startOffset, int endOffset)
{
    if (holds(startOffset, endOffset))
        qtText()->addSelection(startOffset, endOffset);
}

void TextFieldAccessible::removeSelection(int selectionIndex)
{
    if (selectionIndex >= 0 && selectionIndex < selectionCount())
        qtText()->removeSelection(selectionIndex);
}

void TextFieldAccessible::setSelection(int selectionIndex, int startOffset, int endOffset)
{
    // Index 0 is accepted even when nothing is selected, so that a first selection can be made
    // this way.
    if (selectionIndex >= 0 && selectionIndex < qMax(1, selectionCount()) && holds(startOffset, endOffset))
        qtText()->setSelection(selectionIndex, startOffset, endOffset);
}

int TextFieldAccessible::cursorPosition() const
{
    return qtText()->cursorPosition();
}

void TextFieldAccessible::setCursorPosition(int position)
{
    // The position after the last character is valid for the cursor.
    if (holds(position, position))
        qtText()->setCursorPosition(position);
}

QString TextFieldAccessible::text(int startOffset, int endOffset) const
{
    // Only the end may be given as -1; a start of -1 fails the check and gives an empty text.
    if (endOffset == -1)
        endOffset = characterCount();
    return holds(startOffset, endOffset) ? qtText()->text(startOffset, endOffset) : QString();
}

QString TextFieldAccessible::textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                              int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const int at = offsetIn(offset);
    // Nothing comes before the start.
    return at <= 0 ? QString() : qtText()->textBeforeOffset(at, boundaryType, startOffset, endOffset);
}

QString TextFieldAccessible::textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                             int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const int at = offsetIn(offset);
    // Nothing comes after the end.
    if (at < 0 || at == characterCount())
        return QString();
    return qtText()->textAfterOffset(at, boundaryType, startOffset, endOffset);
}

QString TextFieldAccessible::textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                                          int* endOffset) const
{
    *startOffset = *endOffset = -1;
    int at = offsetIn(offset);
    if (at < 0)
        return QString();
    // Only words and sentences are searched by itemAt; the other boundary types go to Qt's face.
    const bool item = boundaryType == QAccessible::WordBoundary || boundaryType == QAccessible::SentenceBoundary;
    if (at == characterCount()) {
        // No character stands at the end (Qt's text edits look past it).
        if (at == 0 || boundaryType == QAccessible::CharBoundary)
            return QString();
        // The last word or sentence.
        if (item)
            --at;
    }
    if (!item)
        return qtText()->textAtOffset(at, boundaryType, startOffset, endOffset);
    return itemAt(at,
                  boundaryType == QAccessible::WordBoundary ? QTextBoundaryFinder::Word : QTextBoundaryFinder::Sentence,
                  startOffset, endOffset);
}

// Qt's walk for the item (Qt 5.15) looks for a boundary past the end for
// ever, and from a text's start that begins no item (a space, a sign) it
// starts outside the text and never comes back; this one stops at the ends.
QString TextFieldAccessible::itemAt(int at, QTextBoundaryFinder::BoundaryType type, int* startOffset,
                                    int* endOffset) const
{
    const QString all = qtText()->text(0, characterCount());
    if (at >= all.size())
        return QString();
    const auto bounds = [](const QTextBoundaryFinder& finder) {
        return finder.boundaryReasons() & (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem);
    };
    QTextBoundaryFinder finder(type, all);
    finder.setPosition(at);
    // The offset itself is tested first, so a position on an item's first character is already its
    // start.
    int start = at;
    while (start > 0 && !bounds(finder))
        start = finder.toPreviousBoundary();
    finder.setPosition(at);
    // Moves once before testing, as a boundary at the offset itself is the start and not the end.
    // At offset 2 of "ab cd", this returns the space alone, 2 to 3.
    int end = finder.toNextBoundary();
    // The finder gives -1 when no boundary is left; the loop stops on it and the text's end is
    // used instead.
    while (end > 0 && end < all.size() && !bounds(finder))
        end = finder.toNextBoundary();
    *startOffset = qMax(0, start);
    *endOffset = end < 0 ? all.size() : end;
    return all.mid(*startOffset, *endOffset - *startOffset);
}

int TextFieldAccessible::characterCount() const
{
    return qtText()->characterCount();
}

QRect TextFieldAccessible::characterRect(int offset) const
{
    const int at = offsetIn(offset);
    // The end position holds no character and therefore has an empty rectangle.
    return at < 0 || at == characterCount() ? QRect() : qtText()->characterRect(at);
}

int TextFieldAccessible::offsetAtPoint(const QPoint& point) const
{
    return qtText()->offsetAtPoint(point);
}

void TextFieldAccessible::scrollToSubstring(int startIndex, int endIndex)
{
    if (holds(startIndex, endIndex))
        qtText()->scrollToSubstring(startIndex, endIndex);
}

QString TextFieldAccessible::attributes(int offset, int* startOffset, int* endOffset) const
{
    *startOffset = *endOffset = -1;
    const int at = offsetIn(offset);
    // The end position is accepted here as long as the text is not empty.
    return at < 0 || characterCount() == 0 ? QString() : qtText()->attributes(at, startOffset, endOffset);
}

void TextFieldAccessible::deleteText(int startOffset, int endOffset)
{
    if (holds(startOffset, endOffset))
        qtFace()->editableTextInterface()->deleteText(startOffset, endOffset);
}

void TextFieldAccessible::insertText(int offset, const QString& text)
{
    // Unlike deleting and replacing, inserting takes the special offsets: -1 appends and -2
    // inserts at the cursor.
    const int at = offsetIn(offset);
    if (at >= 0)
        qtFace()->editableTextInterface()->insertText(at, text);
}

void TextFieldAccessible::replaceText(int startOffset, int endOffset, const QString& text)
{
    if (holds(startOffset, endOffset))
        qtFace()->editableTextInterface()->replaceText(startOffset, endOffset, text);
}

QVariant TextFieldAccessible::currentValue() const
{
    // The value calls need no check of their own, since interface_cast gives this interface out
    // only when Qt's face has one.
    return qtFace()->valueInterface()->currentValue();
}

void TextFieldAccessible::setCurrentValue(const QVariant& value)
{
    qtFace()->valueInterface()->setCurrentValue(value);
}

QVariant TextFieldAccessible::maximumValue() const
{
    return qtFace()->valueInterface()->maximumValue();
}

QVariant TextFieldAccessible::minimumValue() const
{
    return qtFace()->valueInterface()->minimumValue();
}

QVariant TextFieldAccessible::minimumStepSize() const
{
    return qtFace()->valueInterface()->minimumStepSize();
}

} // namespace sarvik::client
