#include "MaestroPermisos.h"
#include "testsupport.h"

#include <gtest/gtest.h>

using master::leerPermisos;
using master::Permisos;

namespace {

// The nine flags in their order: edit, insert, delete, browse, reports, then the group update's
// and the group delete's row and general logs.
QString banderas(const Permisos& p)
{
    return p.editar + p.insertar + p.borrar + p.consultar + p.reportes + p.actRegistro +
           p.actGeneral + p.borRegistro + p.borGeneral;
}

} // namespace

TEST(LeerPermisos, ReadsTheServersStringByTypeLetter)
{
    const struct
    {
        const char* permiso;
        const char* tipo;
        const char* banderas;
        bool auditor;
    } cases[] = {
        {"12CSSNSNNNSS", "C", "SSNSNNNSS", false},
        // A company of another length than the login's: the letter is found in this string.
        {"123DNNNNNNNNN", "D", "SSSSSNNNN", false},
        {"5DSSSSSSSSSC", "D", "SSSSSSSSS", false},
        {"1DSNSNSSNSN", "D", "SSSSSSNSN", false},
        // Missing flags refuse.
        {"1CSSSSSSSS", "C", "SSSSSSSSN", false},
        {"1DSSSSSSSS", "D", "SSSSSSSSN", false},
        {"1C", "C", "NNNNNNNNN", false},
        // Who may not browse may neither edit nor print.
        {"1CSSSNSSSSS", "C", "NSSNNSSSS", false},
        // A flag that is not "S" refuses, and so does a browse flag that is not.
        {"1CSSSxSSSSs", "C", "NSSNNSSSN", false},
        {"1ASSSSSSSSS", "A", "NNNSSNNNN", true},
        {"1ANNNNNNNNN", "A", "NNNSSNNNN", true},
        {"1XSSSSSSSSS", "X", "NNNNNNNNN", false},
        // The server's answer for a user without rights on the program.
        {"1NNNNNNNNNN", "N", "NNNNNNNNN", false},
        // May insert and browse, nothing else.
        {"1CNSNSNNNNN", "C", "NSNSNNNNN", false},
        {"1cSSSSSSSSS", "c", "NNNNNNNNN", false},
        {"123", "", "NNNNNNNNN", false},
        {"", "", "NNNNNNNNN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permiso);
        const Permisos p = leerPermisos(QString::fromLatin1(c.permiso));
        EXPECT_EQ(p.tipo, QString::fromLatin1(c.tipo));
        EXPECT_EQ(banderas(p), QString::fromLatin1(c.banderas));
        EXPECT_EQ(p.auditor, c.auditor);
        EXPECT_TRUE(p.aplicados);
    }
}

TEST(LeerPermisos, ReadOnlyWhenEditInsertAndDeleteAreAllRefused)
{
    const struct
    {
        const char* permiso;
        bool soloLectura;
    } cases[] = {
        {"1ASSSSSSSSS", true},  {"1CNNNSSSSSS", true}, {"1CSSSNSSSSS", false},
        {"1CNNSSSSSSS", false}, {"1XSSSSSSSSS", true}, {"1DNNNNNNNNN", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.permiso);
        EXPECT_EQ(leerPermisos(QString::fromLatin1(c.permiso)).soloLectura(), c.soloLectura);
    }
}

TEST(LeerPermisos, RightsNotReadYetAreNotApplied)
{
    const Permisos p;
    EXPECT_FALSE(p.aplicados);
    EXPECT_TRUE(p.editar.isEmpty());
    EXPECT_FALSE(p.soloLectura());
}
