/*
 * Checks how amounts are written out in Spanish words and where the five texts around them come
 * from: a company record, a section of the settings file, or built-in defaults. A TMontoEscrito
 * keeps the texts it loaded last and MontoEnLetras tries to load them again on each call, so the
 * order of loads, file changes and amounts is part of what is tested. The plain fixture works with
 * the settings file alone, while MontoEscritoEmpresa adds two company records read through the
 * application server and through a direct query. The environment variable for the suite folder,
 * gSmSeccionMonto and the texts behind the free functions are state shared by the whole process.
 */
#include "MontoEscrito.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "sqlquery.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace general {
// Failed comparisons show the five texts.
void PrintTo(const TTextosMonto& t, std::ostream* os)
{
    *os << '{' << t.unidad.toStdString() << '|' << t.unidades.toStdString() << '|'
        << t.centavos.toStdString() << '|' << t.terminal.toStdString() << '|'
        << t.formatoCentavo.toStdString() << '}';
}
} // namespace general

using general::TMontoEscrito;
using general::TTextosMonto;
using platform::Extended;
using platform::dataset::FieldDef;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using platform::dataset::SDatabase;
using platform::dataset::SQuery;

namespace {

// The texts that stand in when nothing else supplies them, in the order unit, plural, cents,
// ending, cents format. The format `$U` writes the cents in words.
const TTextosMonto kDefecto{QStringLiteral("PESO"), QStringLiteral("PESOS"),
                            QStringLiteral("CENTAVOS"), QStringLiteral("MCTE"),
                            QStringLiteral("$U")};

// A suite folder of the test's own, so the shared settings file is the test's alone.
class SuiteFolder
{
public:
    // Hands the temporary folder's path to TALVEX_ROOT, encoded the way the platform encodes file
    // names.
    SuiteFolder() : m_env("TALVEX_ROOT", QFile::encodeName(m_root.path())) {}

    // Written as Version/Textos.ini: the readers ask for c:\Talvex\Version\textos.ini.
    void escribirTextos(const QByteArray& contenido) const
    {
        // An ASSERT leaves just this function, so after a failure here the calling test carries on
        // with whatever file was there.
        ASSERT_TRUE(QDir(m_root.path()).mkpath(QStringLiteral("Version")));
        QFile f(archivo());
        // Truncate lets a test call this repeatedly, with each call replacing the whole file. The
        // QFile closes when the function ends, so the content is written out before anything reads
        // it.
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(contenido);
    }
    // The file has to exist: a second call without a new escribirTextos in between fails the
    // assertion.
    void borrarTextos() const { ASSERT_TRUE(QFile::remove(archivo())); }

private:
    QString archivo() const { return m_root.path() + QStringLiteral("/Version/Textos.ini"); }

    // Must stay before m_env, whose initializer takes the path of this folder; members are built
    // in the order of their declaration. On destruction m_env goes first, while the folder still
    // exists.
    QTemporaryDir m_root;
    testsupport::ScopedEnv m_env;
};

// Sets the shared section number and puts 0 back after.
class SeccionMonto
{
public:
    explicit SeccionMonto(std::int16_t seccion) { general::gSmSeccionMonto = seccion; }
    ~SeccionMonto() { general::gSmSeccionMonto = 0; }
    // Not copyable, since the destructor of a copy would set the section back to 0 while the first
    // object is still in use.
    SeccionMonto(const SeccionMonto&) = delete;
    SeccionMonto& operator=(const SeccionMonto&) = delete;
};

// Appends what follows the words under the default texts. The words end in a blank and two blanks
// precede the ending, so `UN ` becomes `UN PESOS  MCTE *****`.
QString conPesos(const QString& palabras)
{
    return palabras + QStringLiteral("PESOS  MCTE *****");
}

class MontoEscrito : public ::testing::Test
{
protected:
    // Uses section 0, which is [MONTO0] in the settings file; as long as a test writes no file,
    // the defaults apply.
    QString letras(Extended monto) { return unidad.MontoEnLetras(monto, 0); }

    // Declared before `unidad`, so the test's own folder is in place before the unit is built and
    // remains until after it is destroyed.
    SuiteFolder suite;
    TMontoEscrito unidad;
};

struct Caso
{
    // A literal with the suffix L keeps its long double digits, whereas one such as 7.05 has been
    // rounded to double before it gets here. The tables contain both kinds.
    Extended monto;
    const char* texto;
};

// Whole parts with the default texts (no settings file): the words, then the plural word.
TEST_F(MontoEscrito, WholePartsInWords)
{
    // `DE` ends the words when the amount is a whole number of millions: 2000003000000 has it,
    // 1000001 and 1000000500000 do not. One is written UN throughout, also before MIL, as in UN
    // MIL for 1000. CIEN is used for exactly one hundred in a group and CIENTO when something
    // follows, so 100100 gives CIEN MIL CIEN and 101 gives CIENTO UN.
    const Caso casos[] = {
        // units and teens
        {1, "UN "},
        {2, "DOS "},
        {9, "NUEVE "},
        {10, "DIEZ "},
        {11, "ONCE "},
        {12, "DOCE "},
        {15, "QUINCE "},
        {16, "DIECISEIS "},
        {19, "DIECINUEVE "},
        // tens
        {20, "VEINTE "},
        {21, "VEINTIUN "},
        {22, "VEINTIDOS "},
        {29, "VEINTINUEVE "},
        {30, "TREINTA "},
        {31, "TREINTA Y UN "},
        {45, "CUARENTA Y CINCO "},
        {90, "NOVENTA "},
        {99, "NOVENTA Y NUEVE "},
        // hundreds
        {100, "CIEN "},
        {101, "CIENTO UN "},
        {110, "CIENTO DIEZ "},
        {115, "CIENTO QUINCE "},
        {120, "CIENTO VEINTE "},
        {200, "DOSCIENTOS "},
        {500, "QUINIENTOS "},
        {777, "SETECIENTOS SETENTA Y SIETE "},
        {999, "NOVECIENTOS NOVENTA Y NUEVE "},
        // thousands
        {1000, "UN MIL "},
        {1001, "UN MIL UN "},
        {1234, "UN MIL DOSCIENTOS TREINTA Y CUATRO "},
        {21000, "VEINTIUN MIL "},
        {100000, "CIEN MIL "},
        {100100, "CIEN MIL CIEN "},
        {999999, "NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE "},
        // millions
        {1000000, "UN MILLON DE "},
        {1000001, "UN MILLON UN "},
        {1500000, "UN MILLON QUINIENTOS MIL "},
        {2500000, "DOS MILLONES QUINIENTOS MIL "},
        {5000100, "CINCO MILLONES CIEN "},
        {10000000, "DIEZ MILLONES DE "},
        {21000000, "VEINTIUN MILLONES DE "},
        {100000000, "CIEN MILLONES DE "},
        {101001001, "CIENTO UN MILLONES UN MIL UN "},
        {999999999, "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL "
                    "NOVECIENTOS NOVENTA Y NUEVE "},
        // thousands of millions and billions
        {1000000000.0L, "UN MIL MILLONES DE "},
        {1000000001.0L, "UN MIL MILLONES UN "},
        {1001000000.0L, "UN MIL UN MILLONES DE "},
        {5200000000.0L, "CINCO MIL DOSCIENTOS MILLONES DE "},
        {21000000000.0L, "VEINTIUN MIL MILLONES DE "},
        {100000000000.0L, "CIEN MIL MILLONES DE "},
        {1000000000000.0L, "UN BILLON DE "},
        {1000000500000.0L, "UN BILLON QUINIENTOS MIL "},
        {1000000000001.0L, "UN BILLON UN "},
        {2000003000000.0L, "DOS BILLONES TRES MILLONES DE "},
        {2000001000000.0L, "DOS BILLONES UN MILLON DE "},
        {3004000000000.0L, "TRES BILLONES CUATRO MIL MILLONES DE "},
        {10000000000000.0L, "DIEZ BILLONES DE "},
        {100000000000000.0L, "CIEN BILLONES DE "},
        {999999999999999.0L, "NOVECIENTOS NOVENTA Y NUEVE BILLONES NOVECIENTOS NOVENTA Y NUEVE MIL "
                             "NOVECIENTOS NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL "
                             "NOVECIENTOS NOVENTA Y NUEVE "},
    };
    // The amount is cast to double just for the failure message; the conversion itself gets the
    // full Extended value.
    for (const Caso& c : casos)
        EXPECT_EQ(letras(c.monto), conPesos(QString::fromLatin1(c.texto)))
            << static_cast<double>(c.monto);
}

// Whole amounts, cents in words, signs and the boundary amounts, with the default texts.
TEST_F(MontoEscrito, AmountsWithCentsAndSign)
{
    // Zero has a form of its own, without the stars and with a single blank. Otherwise a whole
    // part of 0 gives no words, and the sign follows the amount given: -0.004 rounds to no cents
    // and still says MENOS. Cents are rounded apart from the whole part: 1.999 leaves 99.9, which
    // becomes CIEN while the whole part stays UN. Halves go to the even cent, so 2.125 leaves 12.5
    // and gives 12, and 2.375 leaves 37.5 and gives 38.
    const Caso casos[] = {
        {1234.25L, "UN MIL DOSCIENTOS TREINTA Y CUATRO PESOS CON VEINTICINCO CENTAVOS  MCTE *****"},
        {2500000, "DOS MILLONES QUINIENTOS MIL PESOS  MCTE *****"},
        {1000000, "UN MILLON DE PESOS  MCTE *****"},
        {-12.30L, "MENOS DOCE PESOS CON TREINTA CENTAVOS  MCTE *****"},
        {-12.3, "MENOS DOCE PESOS CON TREINTA CENTAVOS  MCTE *****"},
        {-1000000, "MENOS UN MILLON DE PESOS  MCTE *****"},
        {0, "CERO PESOS MCTE"},
        {-0.0L, "CERO PESOS MCTE"},
        {1, "UN PESOS  MCTE *****"},
        {0.50L, "PESOS CON CINCUENTA CENTAVOS  MCTE *****"},
        {-0.50L, "MENOS PESOS CON CINCUENTA CENTAVOS  MCTE *****"},
        {0.01, "PESOS CON UN CENTAVOS  MCTE *****"},
        {0.21, "PESOS CON VEINTIUN CENTAVOS  MCTE *****"},
        {0.99, "PESOS CON NOVENTA Y NUEVE CENTAVOS  MCTE *****"},
        {10.16, "DIEZ PESOS CON DIECISEIS CENTAVOS  MCTE *****"},
        // below half a cent: no cents at all
        {0.004, "PESOS  MCTE *****"},
        {-0.004, "MENOS PESOS  MCTE *****"},
        // cents round to 100 without raising the whole part
        {1.999, "UN PESOS CON CIEN CENTAVOS  MCTE *****"},
        // halves go to the even cent
        {2.125L, "DOS PESOS CON DOCE CENTAVOS  MCTE *****"},
        {2.375L, "DOS PESOS CON TREINTA Y OCHO CENTAVOS  MCTE *****"},
        {999999999999999.99L,
         "NOVECIENTOS NOVENTA Y NUEVE BILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS "
         "NOVENTA Y NUEVE MILLONES NOVECIENTOS NOVENTA Y NUEVE MIL NOVECIENTOS NOVENTA Y NUEVE "
         "PESOS CON NOVENTA Y NUEVE CENTAVOS  MCTE *****"},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(letras(c.monto), QString::fromLatin1(c.texto)) << static_cast<double>(c.monto);
}

TEST_F(MontoEscrito, AmountsOutOfRangeAndNonNumbersAreRefused)
{
    // The limit is exclusive on both sides: 999999999999999.99 is still written out in the test
    // above, while 1e15 and -1e15 are refused.
    const Extended fuera[] = {1e15L, -1e15L, 1e300L, std::numeric_limits<Extended>::max()};
    for (Extended m : fuera) {
        try {
            // The result is not needed. Reaching the next line means that no exception was thrown,
            // and an exception of another type would leave the test through the catch and fail it.
            letras(m);
            ADD_FAILURE() << "no error for " << static_cast<double>(m);
        } catch (const platform::ERangeError& e) {
            EXPECT_TRUE(e.message().contains(QStringLiteral("999.999.999.999.999"))) << e.what();
        }
    }
    try {
        letras(1e15L);
        ADD_FAILURE() << "no error";
    } catch (const platform::ERangeError& e) {
        // The message quotes the refused amount in exponent form, 1E15 for 1e15.
        EXPECT_EQ(e.message(), general::msg::montoFueraDeRango(QStringLiteral("1E15")));
    }
    // Infinity also exceeds the range but must raise EInvalidOp and not ERangeError, so the test
    // for a proper number has to come before the range check.
    const Extended noNumeros[] = {std::numeric_limits<Extended>::quiet_NaN(),
                                  std::numeric_limits<Extended>::infinity(),
                                  -std::numeric_limits<Extended>::infinity()};
    for (Extended m : noNumeros) {
        try {
            letras(m);
            ADD_FAILURE() << "no error for " << static_cast<double>(m);
        } catch (const platform::EInvalidOp& e) {
            EXPECT_EQ(e.message(), general::msg::montoNoNumerico());
        }
    }
}

// A cents format as it stands in the settings file, an amount, and the complete text expected for
// the two.
struct CasoFormato
{
    const char* formato;
    Extended monto;
    const char* texto;
};

// The cents as the settings file's format writes them.
TEST_F(MontoEscrito, CentsFormats)
{
    // The number of cents replaces the first capital U without a leading zero, so 7.05 with
    // `U/100` gives 5/100. A format without a U is not filled at all, which is why `100%` and `%s`
    // give the bare figures and raise no error. An amount without cents does not touch the format
    // either, so even `U%d` passes with 7.
    const CasoFormato casos[] = {
        {"U/100", 7.05, "SIETE PESOS CON 5/100 CENTAVOS  MCTE *****"},
        {"U/100", 7.5, "SIETE PESOS CON 50/100 CENTAVOS  MCTE *****"},
        {"U/100", 7, "SIETE PESOS  MCTE *****"},
        {"U/100", 1.999, "UN PESOS CON 100/100 CENTAVOS  MCTE *****"},
        {"(U)", 0.09, "PESOS CON (9) CENTAVOS  MCTE *****"},
        {"UU", 0.09, "PESOS CON 9U CENTAVOS  MCTE *****"},      // only the first U
        {"U%%", 0.09, "PESOS CON 9% CENTAVOS  MCTE *****"},     // "%%" is one "%"
        {"%%%%U", 0.09, "PESOS CON %%9 CENTAVOS  MCTE *****"},  // two of them
        {"100%", 0.09, "PESOS CON 9 CENTAVOS  MCTE *****"},     // no U: the figures alone
        {"$u", 0.09, "PESOS CON 9 CENTAVOS  MCTE *****"},       // only a capital U counts
        {"", 0.09, "PESOS CON 9 CENTAVOS  MCTE *****"},         // empty: the figures alone
        {"$U", 0.09, "PESOS CON NUEVE CENTAVOS  MCTE *****"},   // words
        {" $U ", 0.09, "PESOS CON NUEVE CENTAVOS  MCTE *****"}, // blanks around are dropped
        {"$U$", 0.09, "PESOS CON $9$ CENTAVOS  MCTE *****"},    // not exactly $U
        {"%s", 0.09, "PESOS CON 9 CENTAVOS  MCTE *****"},       // no U, never filled
        {"U%d", 7, "SIETE PESOS  MCTE *****"},                  // no cents, never filled
    };
    for (const CasoFormato& c : casos) {
        // Each pass rewrites the file and the same `unidad` picks it up, as MontoEnLetras reads
        // the settings again on each call. The keys not written here take their defaults.
        suite.escribirTextos(QByteArray("[MONTO0]\nformato_centavo=") + c.formato + '\n');
        EXPECT_EQ(letras(c.monto), QString::fromLatin1(c.texto)) << c.formato;
    }
}

// A "%" that is not "%%" in a format that is filled fails, and the texts stay usable.
TEST_F(MontoEscrito, PercentSignsOtherThanDoubledAreRefused)
{
    // Percent signs are paired from the left: in `%%%U` the first two make one sign and the third
    // is left alone before the U, which is refused.
    const char* malos[] = {"U%", "U%s", "%U", "%d U", "U %5", "%%%U"};
    for (const char* formato : malos) {
        suite.escribirTextos(QByteArray("[MONTO0]\nformato_centavo=") + formato + '\n');
        try {
            // The amount needs cents, because the format is filled, and so checked, just when
            // there are some.
            letras(0.25);
            ADD_FAILURE() << "no error for " << formato;
        } catch (const platform::EConvertError& e) {
            // The message quotes the format as it stands in the file.
            EXPECT_EQ(e.message(),
                      general::msg::formatoCentavosInvalido(QString::fromLatin1(formato)));
        }
    }
    // The same `unidad` has failed once per format by now, and a good format must work on it
    // straight away.
    suite.escribirTextos("[MONTO0]\nformato_centavo=U/100\n");
    EXPECT_EQ(letras(0.25), QStringLiteral("PESOS CON 25/100 CENTAVOS  MCTE *****"));
}

// Filling the format leaves the loaded format as it was, so a second amount that finds no
// settings file reads it the same way.
TEST_F(MontoEscrito, FillingTheFormatKeepsTheLoadedFormat)
{
    suite.escribirTextos("[MONTO0]\nformato_centavo=U/100\n");
    EXPECT_EQ(letras(7.05), QStringLiteral("SIETE PESOS CON 5/100 CENTAVOS  MCTE *****"));
    suite.borrarTextos();
    // The loaded text must still be `U/100` and not the filled `5/100`; otherwise the second
    // amount, which no longer finds a file, would have no U left to replace.
    EXPECT_EQ(unidad.textos().formatoCentavo, QStringLiteral("U/100"));
    EXPECT_EQ(letras(7.05), QStringLiteral("SIETE PESOS CON 5/100 CENTAVOS  MCTE *****"));
}

// The section read: 1 gives MONTO, any other number MONTO followed by it; names match without
// regard to case, and each missing key gives its default.
TEST_F(MontoEscrito, SettingsFileSections)
{
    // The section names and keys mix upper and lower case on purpose of the comparison below, and
    // [MONTO2] has `terminal` with nothing after it: a key that is present but empty gives an
    // empty text, whereas a missing key gives its default.
    suite.escribirTextos("[Monto]\nunidades=DOLARES\n"
                         "[monto0]\nUNIDAD=EURO\nUnidades=EUROS\ncentavos=CENTIMOS\n"
                         "TERMINAL=EUR\nFORMATO_CENTAVO=U/100\n"
                         "[MONTO2]\nunidades=SOLES\nterminal=\n");
    struct
    {
        std::int16_t seccion;
        TTextosMonto textos;
        const char* texto;
    } const casos[] = {
        {0,
         {QStringLiteral("EURO"), QStringLiteral("EUROS"), QStringLiteral("CENTIMOS"),
          QStringLiteral("EUR"), QStringLiteral("U/100")},
         "TRES EUROS CON 10/100 CENTIMOS  EUR *****"},
        {1,
         {QStringLiteral("PESO"), QStringLiteral("DOLARES"), QStringLiteral("CENTAVOS"),
          QStringLiteral("MCTE"), QStringLiteral("$U")},
         "TRES DOLARES CON DIEZ CENTAVOS  MCTE *****"},
        {2,
         {QStringLiteral("PESO"), QStringLiteral("SOLES"), QStringLiteral("CENTAVOS"), QString(),
          QStringLiteral("$U")},
         "TRES SOLES CON DIEZ CENTAVOS   *****"},
        {3, kDefecto, "TRES PESOS CON DIEZ CENTAVOS  MCTE *****"}, // no such section
    };
    // One `unidad` goes through all four sections, so a load must replace each of the five texts.
    // For section 3, which the file does not have, the defaults must appear and not the words of
    // section 2.
    for (const auto& c : casos) {
        EXPECT_EQ(unidad.MontoEnLetras(3.10, c.seccion), QString::fromLatin1(c.texto)) << c.seccion;
        // Read after the amount, since it is MontoEnLetras that loads the section.
        EXPECT_EQ(unidad.textos(), c.textos) << c.seccion;
        // The routines every caller shares read the section from gSmSeccionMonto.
        const SeccionMonto seccion(c.seccion);
        // This form takes no section argument. The guard object sets the number for this pass and
        // puts 0 back at its end.
        EXPECT_EQ(general::MontoEnLetras(3.10), QString::fromLatin1(c.texto)) << c.seccion;
    }
}

// Without a company record the texts come from the settings file; without the file they keep
// what was loaded last, and the defaults stand in only for texts that were never loaded.
TEST_F(MontoEscrito, LoadingWithoutACompanyRecord)
{
    // A new unit starts with five empty texts and loads nothing on its own.
    EXPECT_EQ(unidad.textos(), TTextosMonto{});
    // With neither a dataset nor a file there is nothing to read, and as this unit has not loaded
    // anything yet, it takes the defaults.
    unidad.CargarTextosMonto(1, nullptr, 0);
    EXPECT_EQ(unidad.textos(), kDefecto);

    suite.escribirTextos("[MONTO0]\nunidad=DOLAR\nunidades=DOLARES\nterminal=USD\n");
    const TTextosMonto archivo{QStringLiteral("DOLAR"), QStringLiteral("DOLARES"),
                               QStringLiteral("CENTAVOS"), QStringLiteral("USD"),
                               QStringLiteral("$U")};
    // The file now replaces the defaults. It names neither `centavos` nor `formato_centavo`, so
    // those two keep their default values.
    unidad.CargarTextosMonto(1, nullptr, 0);
    EXPECT_EQ(unidad.textos(), archivo);
    suite.borrarTextos();
    unidad.CargarTextosMonto(1, nullptr, 0);
    EXPECT_EQ(unidad.textos(), archivo);
    // MontoEnLetras tries to load again, finds no file and goes on with the texts it has, so the
    // words are still those of the deleted file.
    EXPECT_EQ(unidad.MontoEnLetras(2, 0), QStringLiteral("DOS DOLARES  USD *****"));

    // A file that sets every text empty is taken as it is.
    TMontoEscrito otra;
    suite.escribirTextos("[MONTO0]\nunidad=\nunidades=\ncentavos=\nterminal=\nformato_centavo=\n");
    // The blanks around the texts stay when the texts are empty, which accounts for the runs of
    // blanks. The empty cents format gives the figures 50.
    EXPECT_EQ(otra.MontoEnLetras(2.5, 0), QStringLiteral("DOS  CON 50    *****"));
    EXPECT_EQ(otra.textos(), TTextosMonto{});
    suite.borrarTextos();
    otra.CargarTextosMonto(1, nullptr, 0);
    // These texts look just like those of a unit that has not loaded yet, so the unit must
    // remember the load separately and cannot tell by the texts being empty.
    EXPECT_EQ(otra.textos(), TTextosMonto{}); // loaded before: kept, not the defaults
}

TEST(MontoEscritoPiezas, TextoOnceDiecinueve)
{
    const char* palabras[] = {"ONCE",      "DOCE",       "TRECE",     "CATORCE",   "QUINCE",
                              "DIECISEIS", "DIECISIETE", "DIECIOCHO", "DIECINUEVE"};
    // The words are listed from 11 on, so n - 11 is the index: 11 reads the first and 19 the
    // ninth.
    for (int n = 11; n <= 19; ++n)
        EXPECT_EQ(general::TextoOnceDiecinueve(QString::number(n)),
                  QString::fromLatin1(palabras[n - 11]));
    // Anything that is not exactly a two-digit number from 11 to 19 gives an empty text and no
    // error, including longer numbers that contain one, such as 111.
    for (const char* otro : {"10", "20", "1", "111", "1a", ""})
        EXPECT_EQ(general::TextoOnceDiecinueve(QString::fromLatin1(otro)), QString()) << otro;
}

TEST(MontoEscritoPiezas, ValorCampoDef)
{
    SClientDataSet ds(nullptr, QStringLiteral("CdsPrueba"));
    ds.addFieldDef(FieldDef{QStringLiteral("UNI_DADE"), FieldType::String, 30, {}, false});
    ds.addFieldDef(FieldDef{QStringLiteral("UNI_DADS"), FieldType::String, 30, {}, false});
    ds.createDataSet();
    // UNI_DADS is left unset in this row, which makes it null; the second check below uses it to
    // get the default.
    ds.append();
    ds.fieldByName(QStringLiteral("UNI_DADE")).setAsString(QStringLiteral("DOLAR"));
    ds.post();
    // The field is found although its name is given in lower case, and its value wins over the
    // default X.
    EXPECT_EQ(general::ValorCampoDef(&ds, QStringLiteral("uni_dade"), QStringLiteral("X")),
              QStringLiteral("DOLAR"));
    EXPECT_EQ(general::ValorCampoDef(&ds, QStringLiteral("UNI_DADS"), QStringLiteral("X")),
              QStringLiteral("X"));
    // The two errors carry different messages: one for a null dataset, the other for a dataset
    // that lacks the field. CEN_TAVO was not defined above, so the second case reaches the field
    // lookup.
    const struct
    {
        SClientDataSet* ds;
        QString mensaje;
    } fallos[] = {{nullptr, QStringLiteral("DataSet No Asignado")},
                  {&ds, QStringLiteral("Campo No Asignado")}};
    for (const auto& f : fallos) {
        try {
            general::ValorCampoDef(f.ds, QStringLiteral("CEN_TAVO"), QString());
            ADD_FAILURE() << "no error";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), f.mensaje);
        }
    }
}

TEST(MontoEscritoPiezas, AsignarPropiedadStrings)
{
    SQuery q(nullptr, QStringLiteral("QryPrueba"));
    // The text is split at the line break into two lines, and the carriage return does not remain
    // in them.
    EXPECT_TRUE(general::AsignarPropiedadStrings(&q, QStringLiteral("SQL"),
                                                 QStringLiteral("select 1\r\nfrom x")));
    EXPECT_EQ(q.SQL(), QStringList({QStringLiteral("select 1"), QStringLiteral("from x")}));
    EXPECT_TRUE(
        general::AsignarPropiedadStrings(&q, QStringLiteral("sql"), QStringLiteral("select :a")));
    // The new text replaces the earlier lines, and setting it also finds the parameter `:a`, as it
    // would if SQL were assigned directly.
    EXPECT_EQ(q.commandText(), QStringLiteral("select :a"));
    EXPECT_EQ(q.Params().count(), 1);

    // A property the object does not have gives false and leaves the query's text as it was.
    EXPECT_FALSE(
        general::AsignarPropiedadStrings(&q, QStringLiteral("Lines"), QStringLiteral("select 2")));
    EXPECT_EQ(q.commandText(), QStringLiteral("select :a"));
    // A plain client dataset has no SQL property, so the answer is false even though SQuery, which
    // does have one, can be used as an SClientDataSet.
    SClientDataSet cds(nullptr, QStringLiteral("CdsPrueba"));
    EXPECT_FALSE(
        general::AsignarPropiedadStrings(&cds, QStringLiteral("SQL"), QStringLiteral("select 2")));
    EXPECT_TRUE(cds.commandText().isEmpty());
    // A null object gives false as well, unlike ValorCampoDef, which throws for a null dataset.
    EXPECT_FALSE(general::AsignarPropiedadStrings(nullptr, QStringLiteral("SQL"),
                                                  QStringLiteral("select 2")));
}

// The company record read through the application server (a client dataset) and through a direct
// query, on each engine.
class MontoEscritoEmpresa : public ServerTest
{
protected:
    void SetUp() override
    {
        ServerTest::SetUp();
        // A skip or a fatal failure inside the base SetUp returns from that function alone, so it
        // has to be checked here before its server is used.
        if (IsSkipped() || HasFatalFailure())
            return;
        // Company 1 fills all five text columns, so none of its texts can come from a default.
        exec({QStringLiteral("insert into GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR, "
                             "UNI_DADE, UNI_DADS, CEN_TAVO, TER_MINA, FOR_CTVO) values "
                             "(1, 'E1', 'Empresa 1', 900, :a, :b, :c, :d, :e)"),
              empresa1.unidad, empresa1.unidades, empresa1.centavos, empresa1.terminal,
              empresa1.formatoCentavo});
        // Company 2 leaves unit, cents and cents format null and sets just the plural and the
        // ending.
        exec({QStringLiteral("insert into GN_EMPRE (COD_EMPR, INI_EMPR, NOM_EMPR, NIT_EMPR, "
                             "UNI_DADS, TER_MINA) values (2, 'E2', 'Empresa 2', 901, 'SOLES', "
                             "'S/')")});
        // `cds` reaches the record through the application server's provider, whereas `qry` goes
        // straight to the same database through `db`.
        cds.setRemoteServer(dcom.get());
        cds.setProviderName(QStringLiteral("DtsPTemporal"));
        db.setSettings(settings());
        qry.setDatabase(&db);
    }

    // Both kinds of dataset, the direct query with its connection open.
    std::vector<SClientDataSet*> datasets()
    {
        // Opened here and not in SetUp, so that a test can still use `db` closed before it calls
        // this. The pointers returned refer to members of the fixture.
        db.open();
        return {&cds, &qry};
    }

    const TTextosMonto empresa1{QStringLiteral("DOLAR"), QStringLiteral("DOLARES"),
                                QStringLiteral("CVOS"), QStringLiteral("USD"),
                                QStringLiteral("U/100")};
    // What textosArchivo gives once loaded. That file sets no formato_centavo, so the format here
    // is the default one.
    const TTextosMonto archivo{QStringLiteral("EURO"), QStringLiteral("EUROS"),
                               QStringLiteral("CENTIMOS"), QStringLiteral("EUR"),
                               QStringLiteral("$U")};
    const QByteArray textosArchivo = "[MONTO0]\nunidad=EURO\nunidades=EUROS\n"
                                     "centavos=CENTIMOS\nterminal=EUR\n";
    SuiteFolder suite;
    SClientDataSet cds{nullptr, QStringLiteral("QryGnEmpre")};
    SDatabase db{nullptr, QStringLiteral("DBPrueba")};
    // Declared after `db` and therefore destroyed before the database it points to.
    SQuery qry{nullptr, QStringLiteral("QryGnEmpre")};
};

// The company's words win over the settings file; null columns give their defaults, and so does
// a company without a record.
TEST_P(MontoEscritoEmpresa, CompanyWordsComeFirst)
{
    suite.escribirTextos(textosArchivo);
    const TTextosMonto empresa2{QStringLiteral("PESO"), QStringLiteral("SOLES"),
                                QStringLiteral("CENTAVOS"), QStringLiteral("S/"),
                                QStringLiteral("$U")};
    for (SClientDataSet* ds : datasets()) {
        SCOPED_TRACE(ds == &qry ? "direct query" : "client dataset");
        // A new unit for each dataset, so that texts read through the first cannot pass for those
        // of the second.
        TMontoEscrito unidad;
        unidad.CargarTextosMonto(1, ds, 0);
        EXPECT_EQ(unidad.textos(), empresa1);
        // Loading writes its own query into the dataset it is given, so a caller's previous
        // command text is lost.
        EXPECT_TRUE(ds->commandText().contains(QStringLiteral("from GN_EMPRE")));
        unidad.CargarTextosMonto(2, ds, 0);
        // The null columns must give PESO, CENTAVOS and `$U`: neither the file's words nor those
        // of company 1, which the unit held until now.
        EXPECT_EQ(unidad.textos(), empresa2);
        unidad.CargarTextosMonto(7, ds, 0);
        // Company 7 has no row. A read that succeeds and finds nothing gives the defaults, even
        // though the settings file exists; the file is used when the read itself fails.
        EXPECT_EQ(unidad.textos(), kDefecto);
    }
}

// An amount after loading a company's words, with no settings file: MontoEnLetras finds no
// company and no file, so the company's words stay.
TEST_P(MontoEscritoEmpresa, AmountsKeepTheCompanyWordsWithoutASettingsFile)
{
    for (SClientDataSet* ds : datasets()) {
        SCOPED_TRACE(ds == &qry ? "direct query" : "client dataset");
        TMontoEscrito unidad;
        unidad.CargarTextosMonto(1, ds, 0);
        // The text combines company 1's words with its `U/100` format: 7.05 leaves 5 cents, hence
        // 5/100 CVOS.
        EXPECT_EQ(unidad.MontoEnLetras(7.05, 0),
                  QStringLiteral("SIETE DOLARES CON 5/100 CVOS  USD *****"));
        // The same through the routines every caller shares.
        general::CargarTextosMonto(1, ds);
        // The free functions share one set of texts, so the company loaded just before decides the
        // words here. A whole million brings in the DE.
        EXPECT_EQ(general::MontoEnLetras(1000000),
                  QStringLiteral("UN MILLON DE DOLARES  USD *****"));
    }
}

// A company read that fails falls back to section MONTO0 of the settings file, or, without the
// file, leaves the texts as they were.
TEST_P(MontoEscritoEmpresa, FailedCompanyReadFallsBack)
{
    // A direct query whose connection was never opened, and a database error: the table is gone.
    SQuery sinConexion(nullptr, QStringLiteral("QryGnEmpre"));
    // `db` is still closed at this point, because datasets() has not been called yet. This part
    // must therefore stay ahead of the loop further down.
    sinConexion.setDatabase(&db);
    SClientDataSet sinProveedor(nullptr, QStringLiteral("QryGnEmpre"));
    sinProveedor.setRemoteServer(dcom.get());
    // A provider name meant not to exist on the server, so the read fails there and not in the
    // dataset's own setup.
    sinProveedor.setProviderName(QStringLiteral("DtsPNoExiste"));
    // The cast gives both list elements the same pointer type, without which the list's type could
    // not be deduced.
    for (SClientDataSet* ds : {static_cast<SClientDataSet*>(&sinConexion), &sinProveedor}) {
        suite.escribirTextos(textosArchivo);
        TMontoEscrito unidad;
        unidad.CargarTextosMonto(1, ds, 0);
        EXPECT_EQ(unidad.textos(), archivo) << ds->objectName().toStdString();
    }

    suite.escribirTextos(textosArchivo);
    // Renaming the table through the server's connection makes the company query fail on both
    // paths, as both read the same database.
    server->connection().exec(QStringLiteral("alter table GN_EMPRE rename to GN_EMPRE_OTRA"));
    for (SClientDataSet* ds : datasets()) {
        SCOPED_TRACE(ds == &qry ? "direct query" : "client dataset");
        TMontoEscrito unidad;
        unidad.CargarTextosMonto(1, ds, 0);
        EXPECT_EQ(unidad.textos(), archivo);
        suite.borrarTextos();
        unidad.CargarTextosMonto(1, ds, 0);
        // With neither the table nor the file to read, the unit keeps the file's words from the
        // load before.
        EXPECT_EQ(unidad.textos(), archivo); // kept
        TMontoEscrito nueva;
        nueva.CargarTextosMonto(1, ds, 0);
        EXPECT_EQ(nueva.textos(), kDefecto); // never loaded: the defaults
        // Puts the file back, because the next pass begins by expecting its words.
        suite.escribirTextos(textosArchivo);
    }
}

// Runs the company tests once per engine; the tests of the plain fixture need no database and stay
// outside this.
ZN_INSTANTIATE_ENGINES(MontoEscritoEmpresa);

} // namespace
