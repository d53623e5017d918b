#pragma once

#include "vexa_common_export.h"

#include <QPair>
#include <QString>

#include <exception>
#include <optional>
#include <string>

namespace sarvik::common {

// A failure the services report to their callers: a numbered code with its
// text, and free information. what() reads "<code text> --- <info>"; callers
// take the code and the two texts back from a stored exception.
class VEXA_COMMON_EXPORT APIException : public std::exception
{
public:
    using Code = QPair<int, QString>;
    // (message, details): the two halves of what().
    using Details = QPair<QString, QString>;

    // Named codes start at 100, clear of the raw codes that dialogs compare.
    static const Code InvalidOperation;
    static const Code InvalidData;
    static const Code NotSupported;
    static const Code ResourceNotAvailable;
    static const Code DbConnectionError;
    static const Code InstallError;
    static const Code UuidExpired;
    static const Code CooldownActive;
    static const Code NotUnique;
    static const Code NothingToExport;

    APIException(const Code& code, const QString& info);

    const char* what() const noexcept override;
    const Code& getCode() const { return code; }
    const QString& getInfo() const { return info; }

    // (code, what()) when the pointer holds an APIException, otherwise empty.
    static std::optional<QPair<int, QString>> extractFromExceptionPtr(const std::exception_ptr& error);
    // (code, (text before " --- ", text after it)), otherwise empty.
    static std::optional<QPair<int, Details>> extractFromExceptionPtrWithDetails(const std::exception_ptr& error);

private:
    Code code;
    QString info;
    std::string text;
};

} // namespace sarvik::common
