// Included first by every compiled unit of a folder's tests: the file-scope
// form of Q_DECLARE_METATYPE for a test inside its own namespace. The type is
// named through an alias in that namespace, so the test's own types and the
// libraries' are both found, and registered by the name the test wrote.
#pragma once
#include <QtCore/qmetatype.h>

#define PORVANE_TEST_CAT_(a, b) a##b
#define PORVANE_TEST_CAT(a, b) PORVANE_TEST_CAT_(a, b)
#define PORVANE_TEST_METATYPE(UNIT, TYPE, LINE)                                                                        \
    PORVANE_TEST_METATYPE_(UNIT, TYPE, #TYPE, PORVANE_TEST_CAT(porvane_metatype_, LINE))
#define PORVANE_TEST_METATYPE_(UNIT, TYPE, NAME, ALIAS)                                                                \
    using ALIAS = TYPE;                                                                                                \
    }                                                                                                                  \
    template <>                                                                                                        \
    struct QMetaTypeId<UNIT::ALIAS>                                                                                    \
    {                                                                                                                  \
        enum { Defined = 1 };                                                                                          \
        static int qt_metatype_id()                                                                                    \
        {                                                                                                              \
            static QBasicAtomicInt metatype_id = Q_BASIC_ATOMIC_INITIALIZER(0);                                        \
            if (const int id = metatype_id.loadAcquire())                                                              \
                return id;                                                                                             \
            const int newId = qRegisterMetaType<UNIT::ALIAS>(NAME, reinterpret_cast<UNIT::ALIAS*>(quintptr(-1)));      \
            metatype_id.storeRelease(newId);                                                                           \
            return newId;                                                                                              \
        }                                                                                                              \
    };                                                                                                                 \
    namespace UNIT {
