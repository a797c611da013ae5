#include "MaestroConsultasGuardadas.h"
#include "MaestroConsultasGuardadasTextos.h"
#include "exceptions.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using master::LeerSeccionConsulta;
using master::ListarConsultasGuardadas;

namespace {

class ConsultasGuardadas : public ::testing::Test
{
protected:
    QString crear(const QString& nombre, const QByteArray& bytes) const
    {
        QFile file(dir.filePath(nombre));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
        return file.fileName();
    }

    QTemporaryDir dir;
};

} // namespace

TEST_F(ConsultasGuardadas, OnlyQueryFilesInAnyCaseSortedByName)
{
    crear(QStringLiteral("b.zqb"), "[SQL]\n");
    crear(QStringLiteral("A.ZQB"), "[SQL]\n");
    crear(QStringLiteral("c.Zqb"), "[SQL]\n");
    crear(QStringLiteral("nota.txt"), "x");
    crear(QStringLiteral("zqb"), "x");
    ASSERT_TRUE(QDir(dir.path()).mkdir(QStringLiteral("d.zqb")));

    EXPECT_EQ(
        ListarConsultasGuardadas(dir.path()),
        (QStringList{QStringLiteral("A.ZQB"), QStringLiteral("b.zqb"), QStringLiteral("c.Zqb")}));
    EXPECT_EQ(ListarConsultasGuardadas(dir.filePath(QStringLiteral("falta"))), QStringList());
}

TEST_F(ConsultasGuardadas, SectionLinesInFileOrderWithTheirLettersDecoded)
{
    const struct
    {
        const char* caso;
        QByteArray bytes;
        QStringList sql, order;
    } cases[] = {
        {"utf-8",
         "[SQL]\nE.NOM_EMPL=PE\xc3\x91"
         "A%\n[ORDER]\n1=COD_EMPL   ASC\n2=NOM_EMPL   DESC\n",
         {QStringLiteral("E.NOM_EMPL=PEÑA%")},
         {QStringLiteral("1=COD_EMPL   ASC"), QStringLiteral("2=NOM_EMPL   DESC")}},
        // 0xD1 is "Ñ" and 0x80 the euro sign in Windows-1252.
        {"windows-1252",
         "[SQL]\nE.NOM_EMPL=PE\xd1"
         "A \x80\n[ORDER]\n",
         {QString::fromUtf8("E.NOM_EMPL=PEÑA €")},
         {}},
        // Repeated keys are separate lines, none hides another.
        {"duplicados",
         "[ORDER]\nX=COD_EMPL\nX=NOM_EMPL\n[SQL]\nCOD_EMPL=>1\nCOD_EMPL=<9\n",
         {QStringLiteral("COD_EMPL=>1"), QStringLiteral("COD_EMPL=<9")},
         {QStringLiteral("X=COD_EMPL"), QStringLiteral("X=NOM_EMPL")}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.caso);
        const QString archivo = crear(QStringLiteral("q.zqb"), c.bytes);
        EXPECT_EQ(LeerSeccionConsulta(archivo, QStringLiteral("SQL")), c.sql);
        EXPECT_EQ(LeerSeccionConsulta(archivo, QStringLiteral("ORDER")), c.order);
    }
}

TEST_F(ConsultasGuardadas, AnOversizedOrUnreadableFileIsRefusedByName)
{
    QByteArray justo = "[SQL]\nA=1\n";
    justo.append(master::TamanoMaximoConsulta - justo.size(), ' ');
    const QString limite = crear(QStringLiteral("limite.zqb"), justo);
    EXPECT_EQ(LeerSeccionConsulta(limite, QStringLiteral("SQL")),
              QStringList{QStringLiteral("A=1")});

    const QString grande = crear(QStringLiteral("grande.zqb"), justo + " ");
    try {
        LeerSeccionConsulta(grande, QStringLiteral("SQL"));
        FAIL() << "an oversized file was read";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(grande)) << e.message().toStdString();
    }
    const QString falta = dir.filePath(QStringLiteral("falta.zqb"));
    try {
        LeerSeccionConsulta(falta, QStringLiteral("SQL"));
        FAIL() << "a missing file was read";
    } catch (const platform::Exception& e) {
        EXPECT_TRUE(e.message().contains(falta)) << e.message().toStdString();
    }
}

TEST(OrdenConsulta, KnownFieldsAndDirectionsOnly)
{
    const QStringList campos = {QStringLiteral("COD_EMPL"), QStringLiteral("NOM_EMPL"),
                                QStringLiteral("SAL_BASI")};
    const QString archivo = QStringLiteral("/c/Consultas/TfrmEmpl/nombre.zqb");
    const struct
    {
        QStringList lineas;
        QString orden;
    } aceptadas[] = {
        {{QStringLiteral("1=NOM_EMPL   DESC")}, QStringLiteral("ORDER BY NOM_EMPL DESC")},
        // The key is not used, so a repeated one still gives a column each.
        {{QStringLiteral("X=cod_empl   asc"), QStringLiteral("X=SAL_BASI")},
         QStringLiteral("ORDER BY COD_EMPL ASC,SAL_BASI")},
        {{}, QString()},
    };
    for (const auto& c : aceptadas) {
        SCOPED_TRACE(c.lineas.join(QLatin1Char('|')).toStdString());
        EXPECT_EQ(master::ConstruirOrdenConsulta(c.lineas, campos, archivo), c.orden);
    }

    const struct
    {
        QStringList lineas;
        int linea;
    } rechazadas[] = {
        {{QStringLiteral("1=NOM_EMPL   DESC; DROP TABLE X")}, 1},
        {{QStringLiteral("1=COD_EMPL"), QStringLiteral("2=FEC_INGR   ASC")}, 2},
        {{QStringLiteral("1=NOM_EMPLEADO")}, 1},
        {{QStringLiteral("1=1          DESC")}, 1},
        {{QStringLiteral("1=           ASC")}, 1},
        {{QStringLiteral("1=(SELECT 1)")}, 1},
    };
    for (const auto& c : rechazadas) {
        SCOPED_TRACE(c.lineas.join(QLatin1Char('|')).toStdString());
        try {
            master::ConstruirOrdenConsulta(c.lineas, campos, archivo);
            ADD_FAILURE() << "line accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(),
                      master::textos::ConsultaLineaNoValida(archivo, QStringLiteral("ORDER"),
                                                            c.linea, c.lineas.at(c.linea - 1)));
        }
    }
}

TEST(CabezaConsulta, TheCompanyConditionIsReplacedOnlyWhole)
{
    const struct
    {
        QString base, alias;
        int empresa;
        QString cabeza;
        bool sinWhere;
    } aceptadas[] = {
        {QStringLiteral("SELECT * FROM BI_EMPL"), QString(), 3,
         QStringLiteral("SELECT * FROM BI_EMPL"), false},
        {QStringLiteral("SELECT * FROM BI_EMPL WHERE COD_EMPR = 3 ORDER BY COD_EMPL"), QString(), 3,
         QStringLiteral("SELECT * FROM BI_EMPL "), false},
        {QStringLiteral("select * from bi_empl e where e.cod_empr =3"), QStringLiteral("E"), 3,
         QStringLiteral("select * from bi_empl e "), false},
        {QStringLiteral("SELECT * FROM BI_EMPL WHERE EST_EMPL = 'A' AND COD_EMPR = 3"), QString(),
         3, QStringLiteral("SELECT * FROM BI_EMPL WHERE EST_EMPL = 'A' AND "), true},
        // The first "= 3" is part of "= 31"; the company's comes after it.
        {QStringLiteral("SELECT * FROM T WHERE COD_EMPR = 31 OR COD_EMPR = 3"), QString(), 3,
         QStringLiteral("SELECT * FROM T WHERE COD_EMPR = 31 OR "), true},
    };
    for (const auto& c : aceptadas) {
        SCOPED_TRACE(c.base.toStdString());
        const master::CabezaConsulta cabeza =
            master::ConstruirCabezaConsulta(c.base, c.alias, c.empresa);
        EXPECT_EQ(cabeza.cabeza, c.cabeza);
        EXPECT_EQ(cabeza.sinWhere, c.sinWhere);
    }

    const struct
    {
        QString base, alias;
        int empresa;
    } rechazadas[] = {
        {QStringLiteral("SELECT * FROM T WHERE COD_EMPR = 31"), QString(), 3},
        {QStringLiteral("SELECT * FROM T WHERE EST_EMPL = 'A'"), QString(), 3},
        {QStringLiteral("SELECT * FROM T E WHERE X = 1 AND E.COD_EMPR = 3"), QString(), 3},
        {QStringLiteral("SELECT * FROM T WHERE X = 1 AND XCOD_EMPR = 3"), QString(), 3},
    };
    for (const auto& c : rechazadas) {
        SCOPED_TRACE(c.base.toStdString());
        try {
            master::ConstruirCabezaConsulta(c.base, c.alias, c.empresa);
            ADD_FAILURE() << "a head without the company condition was accepted";
        } catch (const platform::Exception& e) {
            EXPECT_EQ(e.message(), master::textos::ConsultaSinCondicionEmpresa());
        }
    }
}
