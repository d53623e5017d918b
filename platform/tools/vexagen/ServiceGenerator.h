#pragma once

#include "ApiModel.h"
#include "FileWriter.h"
#include "TypeCatalog.h"

#include <QMap>
#include <QSet>

namespace vexagen {

// Writes the common library's service code from resolved descriptions: per
// service the interface, its signal object, the method tags with their
// traits, the authorizator interface and its default, the dispatch that
// serves each method through one generic body, and the backend's base; then
// the chunked sources, the slot table, the table of every method's rule as
// data and the meta-type registration.
class ServiceGenerator
{
public:
    ServiceGenerator(const QList<ApiService>& services, const TypeCatalog& types, FileWriter& writer, int chunks);

    bool run();

    // Header paths below the output folder.
    static QString interfaceHeader(const ApiService& service);
    static QString metaHeader(const ApiService& service);

private:
    // What generated code needs declared before it.
    struct Needs
    {
        QSet<QString> includes;
        QSet<QString> systemIncludes;
        QMap<QString, QSet<QString>> declarations; // namespace -> declarations

        void merge(const Needs& other);
        QString render() const;
    };

    QString cpp(const ApiType& type) const;
    QString returnType(const ApiMethod& method) const;
    QString params(const QList<ApiParam>& params, bool names) const;
    // The caller's context, then the other arguments, named or not.
    QString checkParams(const ApiMethod& method, bool names) const;
    QString signalParams(const ApiSignal& signal) const;
    void need(const ApiType& type, Needs& needs, bool declarationSuffices) const;
    Needs methodNeeds(const ApiService& service) const;
    TypeInfo info(const ApiType& type) const;

    QString metaHeaderText(const ApiService& service) const;
    QString interfaceHeaderText(const ApiService& service) const;
    QString authorizatorHeaderText(const ApiService& service) const;
    QString defaultAuthorizatorHeaderText(const ApiService& service) const;
    QString tagsHeaderText(const ApiService& service) const;
    QString dispatchHeaderText(const ApiService& service) const;
    // The override's declaration in the dispatch class and its definition
    // after it: out of the class, so that an extern instantiation of the
    // dispatch keeps every other unit from instantiating the bodies.
    QString dispatchDeclaration(const ApiMethod& method) const;
    QString dispatchDefinition(const ApiService& service, const ApiMethod& method) const;
    QString signalForwarding(const ApiService& service, const ApiSignal& signal) const;
    bool holdsEntity(const ApiType& type) const;
    QString traitsText(const ApiService& service, const ApiMethod& method, int index) const;
    QString baseHeaderText(const ApiService& service) const;
    QString serviceCode(const ApiService& service, QStringList& includes) const;
    QString tagsCode(const ApiService& service) const;
    QString authorizatorCode(const ApiService& service) const;
    QString baseCode(const ApiService& service) const;
    QString ruleExpression(const ApiAuth& auth) const;
    QString tablesSource() const;
    QString methodTablesSource() const;
    QString methodEntry(const ApiService& service, const ApiMethod& method) const;
    static QString ruleData(const ApiAuth& auth);
    QString allHeaderText(bool bases) const;
    QList<QList<const ApiService*>> chunkedServices() const;

    const QList<ApiService>& _services;
    const TypeCatalog& _types;
    FileWriter& _writer;
    int _chunks;
};

} // namespace vexagen
