/*
 * Covers the login exchange step by step: the texts handed to the program, the company and user
 * type read from the permissions, the request sent to the server, and the answer read back. Most
 * of this data travels as lists in which position alone gives the meaning, so the tests fix order,
 * length and types. The answer then decides whether access is refused and gives the connection
 * line and its colour. Bad lengths and values are refused with platform::Exception before anything
 * is built from them.
 */
#include "MaestroLogin.h"
#include "MaestroTextos.h"
#include "exceptions.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using master::DatosLogin;
using master::PermisoIngreso;
using master::RespuestaLogin;
using platform::Variant;

namespace {

// Every text carries its own position, t1 to t16, so a field read from the wrong place shows which
// one it took.
QStringList dieciseisTextos()
{
    QStringList t;
    for (int i = 1; i <= DatosLogin::cantidad; ++i)
        t << QStringLiteral("t%1").arg(i);
    return t;
}

// A full answer as the server gives it, 16 items.
QList<Variant> respuestaCompleta(int hilos = 3)
{
    // Positions count from 0: the codes are item 7, the names item 8, the threads item 14 and the
    // trace flag item 15. The names are quoted because one of them has a comma inside, which must
    // not split it.
    return {
        Variant(QStringLiteral("PG")),
        Variant(QStringLiteral("nomina")),
        Variant(QStringLiteral("db1")),
        Variant(QStringLiteral("Programa bloqueado")),
        Variant(false),
        Variant(false),
        Variant(true),
        Variant(QStringLiteral("1,20")),
        Variant(QStringLiteral("\"EMPRESA UNO\",\"Dos, S.A.\"")),
        Variant(QStringLiteral("4.2")),
        Variant(QStringLiteral("04/01/2027 10:00:00")),
        Variant(QStringLiteral("1CSSSSSSSSS")),
        Variant(7),
        Variant(QStringLiteral("dd/mm/yyyy")),
        Variant(hilos),
        Variant(true),
    };
}

} // namespace

TEST(DatosLogin, TakesTheSixteenTextsInOrder)
{
    const DatosLogin d = DatosLogin::desdeTextos(dieciseisTextos());
    // The fields are listed in the order of the texts, so leidos[i] must be "t" followed by i + 1.
    const QString leidos[] = {
        d.programa,      d.usuario,        d.password,    d.permisos,
        d.filtroInicial, d.textoLogin,     d.protocolo,   d.servidor,
        d.servidorGuid,  d.servidorNombre, d.altGuid,     d.altNombre,
        d.altIdentidad,  d.acercaFecha,    d.acercaTexto, d.alias,
    };
    for (int i = 0; i < DatosLogin::cantidad; ++i)
        EXPECT_EQ(leidos[i], QStringLiteral("t%1").arg(i + 1)) << i;
}

// One text too few and one too many are both refused, as is an empty list. Accepting them would
// leave fields unset or ignore a text without notice.
TEST(DatosLogin, AnotherCountIsRefusedNamingIt)
{
    for (const qsizetype n : {qsizetype(0), qsizetype(15), qsizetype(17)}) {
        QStringList t = dieciseisTextos();
        while (t.size() > n)
            t.removeLast();
        while (t.size() < n)
            t << QString();
        try {
            DatosLogin::desdeTextos(t);
            ADD_FAILURE() << n << " texts accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), master::textos::cantidadDatosLogin(int(n), 16));
            EXPECT_TRUE(e.message().contains(QString::number(n)));
        }
    }
}

// A QString shares its buffer between copies until one of them is changed. The wipe must therefore
// clear this object's text without writing over the buffer that the copy still reads.
TEST(DatosLogin, WipingThePasswordLeavesTheOtherTexts)
{
    DatosLogin d = DatosLogin::desdeTextos(dieciseisTextos());
    const QString compartida = d.password; // another holder of the same text keeps it
    d.borrarPassword();
    EXPECT_TRUE(d.password.isEmpty());
    EXPECT_EQ(compartida, QStringLiteral("t3"));
    EXPECT_EQ(d.usuario, QStringLiteral("t2"));
}

// Digits before the first letter are the company and that letter is the type. The position counts
// from 1: in 12DSSSSSSSSS the D is at 3. Without a company the letter stands at 1, and an empty
// text gives position 0 and no error.
TEST(LeerPermisoIngreso, CompanyAndTypeLetterBeforeTheLogin)
{
    const struct
    {
        const char* permisos;
        const char* empresa;
        const char* tipo;
        int posicion;
    } cases[] = {
        {"12DSSSSSSSSS", "12", "D", 3},
        {"12CSSNSNNNSS", "12", "C", 3},
        {"7A", "7", "A", 2},
        {"C", "", "C", 1},
        // The first letter counts, not the first "C" anywhere.
        {"12DC", "12", "D", 3},
        {"", "", "", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permisos);
        const PermisoIngreso p = master::leerPermisoIngreso(QString::fromLatin1(c.permisos));
        EXPECT_EQ(p.empresa, QString::fromLatin1(c.empresa));
        EXPECT_EQ(p.tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(p.posicion, c.posicion);
    }
}

// The accepted cases use A, C and D in upper case. A lower-case c, digits with no letter after
// them, and a space or sign among the digits are all refused with the same message.
TEST(LeerPermisoIngreso, AnotherFirstLetterIsAnInvalidUserType)
{
    for (const char* permisos : {"12XSSSSSSSSS", "12cSSSSSSSSS", "123", "1 CSSS", "-1C"}) {
        SCOPED_TRACE(permisos);
        try {
            master::leerPermisoIngreso(QString::fromLatin1(permisos));
            ADD_FAILURE() << "accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), QStringLiteral("Tipo de Usuario Invalido"));
        }
    }
}

// The company 012 becomes the integer 12, so its leading zero is lost. The company and type come
// from the permission passed in, not from d.permisos, which still holds its placeholder t4.
TEST(SolicitudLogin, EightItemsWithTheCompanyAsAnInteger)
{
    DatosLogin d = DatosLogin::desdeTextos(dieciseisTextos());
    d.textoLogin = QStringLiteral("sesion");
    d.usuario = QStringLiteral("DEMO");
    d.password = QStringLiteral("clave");
    d.programa = QStringLiteral("BICARGO");
    d.protocolo = QStringLiteral("TCP");
    const QList<Variant> r = master::solicitudLogin(
        d, master::leerPermisoIngreso(QStringLiteral("012DSSSSSSSSS")), QStringLiteral("10.0.0.5"));
    const QList<Variant> esperada = {
        Variant(QStringLiteral("sesion")),
        Variant(QStringLiteral("DEMO")),
        Variant(QStringLiteral("clave")),
        Variant(QStringLiteral("D")),
        Variant(12),
        Variant(QStringLiteral("BICARGO")),
        Variant(QStringLiteral("10.0.0.5")),
        Variant(QStringLiteral("TCP")),
    };
    EXPECT_EQ(r, esperada);
}

TEST(SolicitudLogin, ACompanyThatIsNoNumberIsRefusedNamingIt)
{
    const DatosLogin d = DatosLogin::desdeTextos(dieciseisTextos());
    // The empty text is no number, and 99999999999 has digits only but exceeds 2147483647, the
    // largest 32-bit integer. Both must be refused instead of being sent as 0 or as a wrapped
    // value.
    for (const char* empresa : {"", "99999999999"}) {
        PermisoIngreso p;
        p.empresa = QString::fromLatin1(empresa);
        p.tipo = QStringLiteral("C");
        try {
            master::solicitudLogin(d, p, QString());
            ADD_FAILURE() << "accepted " << empresa;
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), master::textos::empresaNoNumerica(p.empresa));
        }
    }
}

// The codes and the names are split into lists of equal length, so code 20 belongs to "Dos, S.A.",
// whose comma survives the split.
TEST(RespuestaLogin, ReadsEveryItem)
{
    const RespuestaLogin r = RespuestaLogin::leer(respuestaCompleta());
    EXPECT_EQ(r.motor, QStringLiteral("PG"));
    EXPECT_EQ(r.baseDatos, QStringLiteral("nomina"));
    EXPECT_EQ(r.servidor, QStringLiteral("db1"));
    EXPECT_EQ(r.textoBloqueo, QStringLiteral("Programa bloqueado"));
    EXPECT_FALSE(r.bloqueado);
    EXPECT_TRUE(r.tieneEmpresas);
    EXPECT_EQ(r.codigos, (QStringList{QStringLiteral("1"), QStringLiteral("20")}));
    EXPECT_EQ(r.nombres, (QStringList{QStringLiteral("EMPRESA UNO"), QStringLiteral("Dos, S.A.")}));
    EXPECT_EQ(r.version, QStringLiteral("4.2"));
    EXPECT_EQ(r.fecha, QStringLiteral("04/01/2027 10:00:00"));
    EXPECT_EQ(r.permisos, QStringLiteral("1CSSSSSSSSS"));
    EXPECT_EQ(r.entero12, 7);
    EXPECT_EQ(r.formatoFecha, QStringLiteral("dd/mm/yyyy"));
    EXPECT_EQ(r.hilos, 3);
    EXPECT_TRUE(r.traza);
}

// An answer needs at least 14 items, positions 0 to 13. Without item 14 the thread count is 1, and
// a value of 0 or -2 is raised to 1. Without item 15 the trace is off.
TEST(RespuestaLogin, OptionalItemsAndTheLowerBound)
{
    const struct
    {
        int items;
        std::optional<int> hilos14; // the value put in item 14
        int hilos;
        bool traza;
    } cases[] = {
        {14, std::nullopt, 1, false}, // upper bound 13
        {15, 0, 1, false},
        {15, -2, 1, false},
        {15, 4, 4, false},
        {16, 0, 1, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.items);
        QList<Variant> a = respuestaCompleta(c.hilos14.value_or(3));
        // Cutting the full answer keeps the first items unchanged, so the missing tail is the only
        // difference from a complete one.
        a.resize(c.items);
        const RespuestaLogin r = RespuestaLogin::leer(a);
        EXPECT_EQ(r.hilos, c.hilos);
        EXPECT_EQ(r.traza, c.traza);
    }
    QList<Variant> corta = respuestaCompleta();
    corta.resize(13);
    try {
        RespuestaLogin::leer(corta);
        ADD_FAILURE() << "13 items accepted";
    } catch (const platform::Exception& e) {
        // The message gives the number received and the smallest number accepted.
        EXPECT_EQ(e.message(), master::textos::respuestaLoginIncompleta(13, 14));
    }
}

TEST(RechazoAcceso, NoUserOrABlockedProgramRefuse)
{
    RespuestaLogin libre = RespuestaLogin::leer(respuestaCompleta());
    // A copy of the free answer with one flag changed, so any difference in the outcome comes from
    // the block.
    RespuestaLogin bloqueada = libre;
    bloqueada.bloqueado = true;
    const struct
    {
        QString usuario;
        const RespuestaLogin* respuesta;
        std::optional<QString> mensaje;
    } cases[] = {
        {QStringLiteral("DEMO"), &libre, std::nullopt},
        {QString(), &libre, QStringLiteral("TalveX\rNo Existe Usuario de Conexión a TalveX!!")},
        {QStringLiteral("  "), &bloqueada,
         QStringLiteral("TalveX\rNo Existe Usuario de Conexión a TalveX!!")},
        {QStringLiteral("DEMO"), &bloqueada, QStringLiteral("TalveX\rPrograma bloqueado")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.usuario.toStdString());
        EXPECT_EQ(master::rechazoAcceso(c.usuario, *c.respuesta), c.mensaje);
    }
    EXPECT_EQ(master::mensajeSinEmpresas(QStringLiteral("DEMO")),
              QStringLiteral("El Usuario \"DEMO\" no tiene permisos para la(s) empresa(s) del "
                             "sistema."));
}

// The spacing is part of the expected text, since the whole line is compared.
TEST(LineaConexion, EngineDatabaseServerAndProtocol)
{
    const struct
    {
        QString motor, base, servidor, protocolo, linea;
    } cases[] = {
        {QStringLiteral("PG"), QStringLiteral("nomina"), QStringLiteral("db1"),
         QStringLiteral("TCP"),
         QStringLiteral("    Motor :PG  Base :nomina  Servidor : db1     Protocolo: TCP")},
        {QStringLiteral("SQLITE"), QStringLiteral("demo.db"), QStringLiteral("equipo"),
         QStringLiteral("LOCAL"),
         QStringLiteral(
             "    Motor :SQLITE  Base :demo.db  Servidor : equipo     Protocolo: LOCAL")},
        // With "ORA" the database stands as the server and the base is blank.
        {QStringLiteral("ORA"), QStringLiteral("ORCL"), QStringLiteral("ignorado"),
         QStringLiteral("DCOM"),
         QStringLiteral("    Motor :ORA  Base :  Servidor : ORCL     Protocolo: DCOM")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.motor.toStdString());
        // Starts from a default answer and fills in just the fields the line uses, so the other
        // fields have no say in the result.
        RespuestaLogin r;
        r.motor = c.motor;
        r.baseDatos = c.base;
        r.servidor = c.servidor;
        EXPECT_EQ(master::lineaConexion(r, c.protocolo), c.linea);
    }
}

// The trace colour replaces the engine's own, so PG gives green without the trace and yellow with
// it. An engine without a colour gives nullopt, which the caller can tell apart from a real
// colour, but the trace still colours it.
TEST(ColorMotor, ByEngineAndTraceOverAll)
{
    const struct
    {
        const char* motor;
        bool traza;
        std::optional<QColor> color;
    } cases[] = {
        {"ORA", false, QColor(255, 0, 0)}, {"MSSQL", false, QColor(0, 0, 255)},
        {"PG", false, QColor(0, 128, 0)},  {"SQLITE", false, std::nullopt},
        {"", false, std::nullopt},         {"SQLITE", true, QColor(255, 255, 6)},
        {"PG", true, QColor(255, 255, 6)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.motor);
        EXPECT_EQ(master::colorMotor(QString::fromLatin1(c.motor), c.traza), c.color);
    }
}
