#pragma once

#include "ComponentTable.h"
#include "FileWriter.h"

namespace vexagen {

// Writes, per row of the component table, the interface (header and source
// with the destructor) and, where the row has one, its signal object, below
// sarvik/common/ui/ of the output folder.
class ComponentGenerator
{
public:
    ComponentGenerator(const QList<Component>& components, const QString& origin, FileWriter& writer);
    ComponentGenerator(const ComponentTable& table, const QString& origin, FileWriter& writer)
        : ComponentGenerator(table.components(), origin, writer)
    {
    }

    bool run();

    static QString interfaceHeaderText(const Component& c, const QString& origin);
    static QString interfaceSourceText(const Component& c, const QString& origin);
    static QString metaHeaderText(const Component& c, const QString& origin);
    static QString metaSourceText(const Component& c, const QString& origin);

private:
    const QList<Component>& _components;
    QString _origin;
    FileWriter& _writer;
};

} // namespace vexagen
