#pragma once

#include "ApiModel.h"

namespace vexagen {

class TypeCatalog;

// Reads service description files (*.api), one service per file. Errors
// carry "file:line: " and never stop the reading, so one run reports every
// broken line.
class ApiParser
{
public:
    bool parseFile(const QString& path);
    void parseText(const QString& text, const QString& fileName);
    // Derives the tags and checks names, overloads and types once every
    // file is read; the services come out ordered by name.
    bool resolve(const TypeCatalog& types);

    const QList<ApiService>& services() const { return _services; }
    const QStringList& errors() const { return _errors; }

    // One type as written, e.g. "QMap<int, std::shared_ptr<User>>".
    static bool parseType(const QString& text, ApiType* type, QString* error);

private:
    void parseLine(const QString& line, const QString& comment, const SourcePos& pos);
    void parseService(const QString& rest, const SourcePos& pos);
    void parseSignal(const QString& rest, const SourcePos& pos);
    void parseMethod(ApiMethod::Kind kind, const QString& rest, const QString& comment, const SourcePos& pos);
    bool parseTail(QString tail, ApiMethod* method, const SourcePos& pos);
    bool checkReason(const ApiMethod& method, const SourcePos& pos);
    bool parseParams(const QString& text, QList<ApiParam>* params, const SourcePos& pos);
    bool parseAuth(const QString& text, ApiAuth* auth, const SourcePos& pos);

    void resolveService(ApiService& service, const TypeCatalog& types);
    void checkMethods(const ApiService& service);
    void checkType(const ApiType& type, const TypeCatalog& types, const SourcePos& pos, bool inPointer, bool mayBeVoid);
    void error(const SourcePos& pos, const QString& message);

    QList<ApiService> _services;
    QStringList _errors;
    ApiService* _current = nullptr;
    QString _expectedName;
};

} // namespace vexagen
