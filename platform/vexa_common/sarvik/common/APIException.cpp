/*
 * Joins a code's text and the free information into one message, and takes them back out of a
 * stored exception. The constructor builds the text once, and both extract functions work from it:
 * the detailed one calls the plain one and splits its result at the separator. The separator
 * constant therefore has to serve both building and splitting.
 */
#include "sarvik/common/APIException.h"

namespace sarvik::common {

namespace {

constexpr char separator[] = " --- ";

} // namespace

const APIException::Code APIException::InvalidOperation{100, QStringLiteral("Invalid operation")};
const APIException::Code APIException::InvalidData{101, QStringLiteral("Argument or data is invalid")};
const APIException::Code APIException::NotSupported{102, QStringLiteral("Operation is not supported")};
const APIException::Code APIException::ResourceNotAvailable{103, QStringLiteral("Resource is not available")};
const APIException::Code APIException::DbConnectionError{200, QStringLiteral("Database connection error")};
const APIException::Code APIException::InstallError{201, QStringLiteral("Installation error")};
const APIException::Code APIException::UuidExpired{300, QStringLiteral("Uuid expired")};
const APIException::Code APIException::CooldownActive{301, QStringLiteral("Cooldown is active")};
const APIException::Code APIException::NotUnique{302, QStringLiteral("Value is not unique")};
const APIException::Code APIException::NothingToExport{303, QStringLiteral("Nothing to export")};

APIException::APIException(const Code& code, const QString& info)
    : code(code), info(info), text(QString(code.second + QLatin1String(separator) + info).toStdString())
{
}

const char* APIException::what() const noexcept
{
    // The text already exists, so nothing can throw here; the pointer is valid as long as the
    // exception lives.
    return text.c_str();
}

std::optional<QPair<int, QString>> APIException::extractFromExceptionPtr(const std::exception_ptr& error)
{
    if (!error)
        return std::nullopt;
    try {
        // An exception_ptr does not reveal its type, so it is rethrown and sorted by the handlers;
        // any other exception ends as an empty result.
        std::rethrow_exception(error);
    } catch (const APIException& e) {
        return qMakePair(e.code.first, QString::fromStdString(e.text));
    } catch (...) {
        return std::nullopt;
    }
}

std::optional<QPair<int, APIException::Details>>
APIException::extractFromExceptionPtrWithDetails(const std::exception_ptr& error)
{
    const auto plain = extractFromExceptionPtr(error);
    if (!plain)
        return std::nullopt;
    const QString& text = plain->second;
    // The first separator counts, so information that itself contains " --- " stays whole, while a
    // code text must not contain it.
    const int at = text.indexOf(QLatin1String(separator));
    if (at < 0)
        return qMakePair(plain->first, qMakePair(text, QString()));
    // sizeof includes the terminating null, so 6 - 1 skips the five separator characters.
    return qMakePair(plain->first, qMakePair(text.left(at), text.mid(at + int(sizeof(separator)) - 1)));
}

} // namespace sarvik::common
