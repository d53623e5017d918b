#pragma once

#include "FileWriter.h"
#include "ModelIndex.h"

namespace vexagen {

// Writes the JSON library's generated code: serialize functions of every
// class, enumeration texts for cereal and the polymorphic registrations,
// spread over a fixed number of sources.
class JsonGenerator
{
public:
    JsonGenerator(const ModelIndex& index, FileWriter& writer, int chunks);

    bool run();

private:
    struct Item
    {
        enum class Kind { Enum, Complex, Entity, Relation } kind;
        QString name;
    };

    QString declarations() const;
    QString internalHeader() const;
    QString chunk(int number, const QList<Item>& items) const;
    QString slotTable(const QString& name, const QList<Slot>& slots) const;

    const ModelIndex& _index;
    FileWriter& _writer;
    int _chunks;
};

} // namespace vexagen
