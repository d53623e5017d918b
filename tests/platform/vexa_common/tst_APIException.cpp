/*
 * Checks that the number, code text and details put into an APIException come back out of an
 * exception pointer, both joined and split, and that other exceptions yield nothing. Both tests
 * are data driven: Qt Test runs the slot once for each row its _data slot adds, and QFETCH takes
 * the columns by name.
 */
#include "sarvik/common/APIException.h"
#include "sarvik/common/AccessDeniedException.h"

#include <QTest>

#include <stdexcept>

using sarvik::common::AccessDeniedException;
using sarvik::common::APIException;

// QVariant has to know the type before it can be a test data column.
Q_DECLARE_METATYPE(std::exception_ptr)

class tst_APIException : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip_data();
    void roundTrip();
    void otherExceptionsGiveNothing_data();
    void otherExceptionsGiveNothing();
};

void tst_APIException::roundTrip_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("codeText");
    QTest::addColumn<QString>("info");

    const QList<QPair<const char*, APIException::Code>> codes{
        {"InvalidOperation", APIException::InvalidOperation},
        {"InvalidData", APIException::InvalidData},
        {"NotSupported", APIException::NotSupported},
        {"ResourceNotAvailable", APIException::ResourceNotAvailable},
        {"DbConnectionError", APIException::DbConnectionError},
        {"InstallError", APIException::InstallError},
        {"UuidExpired", APIException::UuidExpired},
        {"CooldownActive", APIException::CooldownActive},
        {"NotUnique", APIException::NotUnique},
        {"NothingToExport", APIException::NothingToExport},
    };
    // Written out as literals and matched by index, so a changed constant fails here; the round
    // trip alone would compare it with itself. A new code needs an entry in both lists.
    const QList<int> expectedNumbers{100, 101, 102, 103, 200, 201, 300, 301, 302, 303};
    for (int i = 0; i < codes.size(); ++i) {
        QCOMPARE(codes.at(i).second.first, expectedNumbers.at(i));
        QTest::newRow(codes.at(i).first) << codes.at(i).second.first << codes.at(i).second.second
                                         << QStringLiteral("Replaced cards can not be removed, 12,34");
    }
    // The details keep everything after the first separator.
    QTest::newRow("info with separator") << 101 << APIException::InvalidData.second << QStringLiteral("left --- right");
    // Empty details still leave the separator at the end of the joined text.
    QTest::newRow("empty info") << 102 << APIException::NotSupported.second << QString();
    QTest::newRow("non-ASCII info") << 100 << APIException::InvalidOperation.second
                                    << QStringLiteral("Árvíztűrő tükörfúrógép");
}

void tst_APIException::roundTrip()
{
    QFETCH(int, number);
    QFETCH(QString, codeText);
    QFETCH(QString, info);

    const std::exception_ptr error = std::make_exception_ptr(APIException({number, codeText}, info));

    const auto plain = APIException::extractFromExceptionPtr(error);
    // Leaves the slot on an empty result, so the lines below can dereference it.
    QVERIFY(plain);
    QCOMPARE(plain->first, number);
    QCOMPARE(plain->second, codeText + QStringLiteral(" --- ") + info);

    const auto detailed = APIException::extractFromExceptionPtrWithDetails(error);
    QVERIFY(detailed);
    QCOMPARE(detailed->first, number);
    QCOMPARE(detailed->second.first, codeText);
    QCOMPARE(detailed->second.second, info);
}

void tst_APIException::otherExceptionsGiveNothing_data()
{
    QTest::addColumn<std::exception_ptr>("error");
    // Rethrowing a null exception pointer is undefined behaviour, so the extractors have to cope
    // with it before they look at any type.
    QTest::newRow("no exception") << std::exception_ptr();
    // Has the separator in its text, so an extractor that parsed what() without regard to the type
    // would wrongly give a result.
    QTest::newRow("runtime_error with the same text form")
        << std::make_exception_ptr(std::runtime_error("Invalid operation --- text"));
    QTest::newRow("access denied") << std::make_exception_ptr(AccessDeniedException(QStringLiteral("Access denied")));
    // An int slips past a handler for std::exception, so only a catch-all handler stops it.
    QTest::newRow("not derived from std::exception") << std::make_exception_ptr(42);
}

void tst_APIException::otherExceptionsGiveNothing()
{
    QFETCH(std::exception_ptr, error);
    QVERIFY(!APIException::extractFromExceptionPtr(error));
    QVERIFY(!APIException::extractFromExceptionPtrWithDetails(error));
}

QTEST_GUILESS_MAIN(tst_APIException)
#include "tst_APIException.moc"
