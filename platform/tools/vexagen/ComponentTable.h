#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

namespace vexagen {

// One row of the component table: an interface of a page, tab, dialog or
// dock widget, with its signal object when it has one.
struct Component
{
    QString name;
    QString kind; // page, tab, dialog or dock
    QString base; // the interface it derives from
    bool meta = false;
    int line = 0;
    QStringList comment;
    QStringList argumentsComment;
    QString arguments; // the tuple's element types
    bool hasArguments = false;
    QStringList includes;
    QList<QPair<QString, QString>> declarations; // namespace ("::" for none), declaration
    QStringList before; // namespace-level lines before the class
    QString part; // hand-written part of the class body
    QStringList body; // class body lines after the destructor
    QString interfaceId; // Q_DECLARE_INTERFACE's id
    QStringList metaComment;
    QStringList signalIncludes;
    QList<QPair<QString, QString>> signalDeclarations;
    QStringList signalLines; // "name(params)" or a comment line
};

// Reads the component table: "component" lines open a row, keyword lines
// fill it, "base" lines name the hand-written bases rows may derive from.
// Errors carry "file:line: " and never stop the reading.
class ComponentTable
{
public:
    bool parseFile(const QString& path);
    void parseText(const QString& text, const QString& fileName);

    const QList<Component>& components() const { return _components; }
    const QStringList& errors() const { return _errors; }
    // The kind's own base, e.g. IDialogBase for "dialog"; empty for an unknown kind.
    static QString kindBase(const QString& kind);
    // Whether the base has a signal object the row's one derives from.
    bool baseHasMeta(const QString& base) const;

private:
    void parseLine(const QString& keyword, const QString& rest, int line);
    void parseComponent(const QString& rest, int line);
    void parseBase(const QString& rest, int line);
    void check();
    void error(int line, const QString& message);

    QList<Component> _components;
    QList<QPair<QString, QString>> _bases; // name, kind
    QStringList _errors;
    QString _fileName;
};

// Whether the text is a list of C++ types separated by top-level commas,
// brackets balanced; an empty text is the empty list.
bool isTypeList(const QString& text, QString* problem);

} // namespace vexagen
