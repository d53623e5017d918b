// Accent folding for searches.
#include "helpers/TranslatorHelper.h"

#include <QtTest>

using sarvik::client::TranslatorHelper;

class TranslatorHelperTest : public QObject
{
    Q_OBJECT

private slots:
    void folding_data();
    void folding();
};

void TranslatorHelperTest::folding_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("folded");
    QTest::newRow("plain text keeps its length") << "Main gate, 2nd floor!"
                                                 << "Main gate, 2nd floor!";
    QTest::newRow("ligatures become two letters") << "ÆæŒœ"
                                                  << "AEaeOEoe";
    QTest::newRow("capitals") << "ŠŽŸ¥ÀÁÂÃÄÅÇÈÉÊËÌÍÎÏÐÑÒÓÔÕÖØÙÚÛÜÝ"
                              << "SZYYAAAAAACEEEEIIIIDNOOOOOOUUUUY";
    QTest::newRow("small letters") << "šžµßàáâãäåçèéêëìíîïðñòóôõöøùúûüýÿ"
                                   << "szusaaaaaaceeeeiiiionoooooouuuuyy";
    QTest::newRow("in a word") << "Café Müller"
                               << "Cafe Muller";
    QTest::newRow("Central European letters stay") << "őűŐŰłŁąęśźżćńĄĘŚŹŻĆŃčřČŘ"
                                                   << "őűŐŰłŁąęśźżćńĄĘŚŹŻĆŃčřČŘ";
    QTest::newRow("signs next to the letters stay") << "×÷¿¡°"
                                                    << "×÷¿¡°";
    QTest::newRow("empty") << ""
                           << "";
}

void TranslatorHelperTest::folding()
{
    QFETCH(QString, text);
    QFETCH(QString, folded);
    QCOMPARE(TranslatorHelper::removeAccents(text), folded);
}

QTEST_APPLESS_MAIN(TranslatorHelperTest)
#include "tst_TranslatorHelper.moc"
