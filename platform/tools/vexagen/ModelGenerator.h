/*
 * Declares a generator that takes its facts from a ModelIndex and hands its results to a
 * FileWriter, with run() as the entry point. The private functions are const and return text.
 */
#pragma once

#include "FileWriter.h"
#include "ModelIndex.h"

namespace vexagen {

// Writes the entity library's generated code: type enums, enumerations,
// entity, relation and complex classes, one source per schema domain, and
// the tables (factory, descriptors, enumeration registry).
class ModelGenerator
{
public:
    ModelGenerator(const ModelIndex& index, FileWriter& writer);

    bool run();

private:
    QString typeEnumHeader(const QString& name, const QList<QPair<qint64, QString>>& values,
                           const QString& extra) const;
    QString enumHeader(const EnumDef& def) const;
    QString enumSource(const EnumDef& def) const;
    QString entityHeader(const EntityDef& def) const;
    QString entitySource(const EntityDef& def) const;
    QString relationHeader(const RelationDef& def) const;
    QString relationSource(const RelationDef& def) const;
    QString complexHeader(const ComplexDef& def) const;
    QString complexSource(const ComplexDef& def) const;
    QString domainSource(const QString& domain) const;
    QString tablesSource() const;
    QString factoryHeader() const;
    QString allHeader(const QStringList& classes) const;

    // The slot list of an entity, as ModelIndex builds it, starts with the inherited slots.
    // Slot::owner tells which class declares a field, and Slot::index is its position in the whole
    // list.
    QString fieldConstants(const QList<Slot>& slots, const QString& owner, const QString& kind) const;
    QString fieldTable(const QString& cls, const QList<Slot>& slots, const QString& kind) const;
    QString accessorDecls(const QList<Slot>& slots, const QString& owner) const;
    QString accessorBodies(const QString& cls, const QList<Slot>& slots, const QString& setter) const;
    QString roleDecls(const EntityDef& def) const;
    QString roleSpecializations(const EntityDef& def) const;
    QString roleBodies(const EntityDef& def) const;
    QString defaultValue(const FieldDef& field) const;
    QStringList headerIncludes(const QList<FieldDef>& fields) const;
    QString descriptorFields(const QList<Slot>& slots, const QString& owner) const;

    // Both objects are held by reference and not owned. The index in turn refers to its Schema, so
    // schema, index and writer must all outlive the generator.
    const ModelIndex& _index;
    FileWriter& _writer;
};

} // namespace vexagen
