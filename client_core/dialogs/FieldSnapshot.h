#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QPointer>
#include <QVariant>

#include <functional>
#include <memory>

class QObject;
class QWidget;

namespace sarvik::client {

// What the fields within a form hold, taken at once, and whether the operator has changed one since: the input
// typed or picked there that no store holds yet. A field counts once the operator has edited it (typed, picked,
// ticked, stepped) and it holds another value than was taken; what the program itself fills in later does not.
// Fields are the line, text, spin and date edits, the combo and check boxes, the radio buttons and the entity
// pickers (whose picks count however they were made); the form's child windows, its button box and what leftOut
// names are not looked into, nor is a field made later. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT FieldSnapshot
{
public:
    using LeftOut = std::function<bool(const QWidget&)>;

    FieldSnapshot();
    ~FieldSnapshot();
    FieldSnapshot(const FieldSnapshot&) = delete;
    FieldSnapshot& operator=(const FieldSnapshot&) = delete;

    // Forgets what was taken before, and the edits of then.
    void take(const QWidget& form, const LeftOut& leftOut);
    // A field gone since holds nothing.
    bool differs() const;

private:
    struct Field
    {
        QPointer<const QWidget> widget;
        QVariant value;
        bool edited = false;
    };

    void takeWithin(const QWidget& widget, const LeftOut& leftOut);
    // Marks the field edited on the signals only the operator's input raises.
    void followEdits(int index, const QWidget& field);

    QList<Field> fields;
    // The context of the edits' connections: they go with the fields taken.
    std::unique_ptr<QObject> edits;
};

} // namespace sarvik::client
