#pragma once

#include "porvane_client_core_export.h"
#include "widgets/ForwardingAccessible.h"

#include <QTextBoundaryFinder>

namespace sarvik::client {

// What a screen reader finds for every text field (line edits, text edits,
// spin boxes and date edits): Qt's own interface, whose text methods are
// asked with the offsets checked first. Qt's walk for the word or sentence at
// the end of a field never ends, and a reader asks it for the word at the
// caret after every typed character; here the end gives the last word or
// sentence, and an offset outside the text gives none.
class PORVANE_CLIENT_CORE_EXPORT TextFieldAccessible : public ForwardingAccessible,
                                                       public QAccessibleTextInterface,
                                                       public QAccessibleEditableTextInterface,
                                                       public QAccessibleValueInterface
{
public:
    // The factory: the interface of a text field of Qt's kinds, else none.
    static QAccessibleInterface* create(const QString& className, QObject* object);

    void* interface_cast(QAccessible::InterfaceType type) override;

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override;
    int selectionCount() const override;
    void addSelection(int startOffset, int endOffset) override;
    void removeSelection(int selectionIndex) override;
    void setSelection(int selectionIndex, int startOffset, int endOffset) override;
    int cursorPosition() const override;
    void setCursorPosition(int position) override;
    QString text(int startOffset, int endOffset) const override;
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                             int* endOffset) const override;
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                            int* endOffset) const override;
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundaryType, int* startOffset,
                         int* endOffset) const override;
    int characterCount() const override;
    QRect characterRect(int offset) const override;
    int offsetAtPoint(const QPoint& point) const override;
    void scrollToSubstring(int startIndex, int endIndex) override;
    QString attributes(int offset, int* startOffset, int* endOffset) const override;

    void deleteText(int startOffset, int endOffset) override;
    void insertText(int offset, const QString& text) override;
    void replaceText(int startOffset, int endOffset, const QString& text) override;

    QVariant currentValue() const override;
    void setCurrentValue(const QVariant& value) override;
    QVariant maximumValue() const override;
    QVariant minimumValue() const override;
    QVariant minimumStepSize() const override;

    using ForwardingAccessible::text;

private:
    explicit TextFieldAccessible(QAccessibleInterface* qtFace);
    QAccessibleTextInterface* qtText() const;
    // The offset meant (-1 the end, -2 the caret), or -1 outside the text.
    int offsetIn(int offset) const;
    // The word or sentence at the offset, inside the text.
    QString itemAt(int at, QTextBoundaryFinder::BoundaryType type, int* startOffset, int* endOffset) const;
    // True for a range inside the text, from its start to its end.
    bool holds(int startOffset, int endOffset) const;
};

} // namespace sarvik::client
