#include "adjbutton.h"
#include "clientdataset.h"
#include "zpfield.h"
#include "zpquery.h"

#include <gtest/gtest.h>

#include <memory>

using platform::dataset::SDCOMConnection;
using platform::forms::TAdjButton;
using platform::forms::TZPField;
using platform::forms::TZPQuery;

// The buttons keep the connection they are wired to only while it lives: a form that closes its
// connection first leaves none of them pointing at it.
TEST(ZpComponentes, TheConnectionIsForgottenWhenItGoes)
{
    TZPField field(nullptr, QStringLiteral("ZPField1"));
    TZPQuery query(nullptr, QStringLiteral("ZPQuery1"));
    TAdjButton adj(nullptr, QStringLiteral("AdjButton1"));
    EXPECT_EQ(field.objectName(), QStringLiteral("ZPField1"));
    auto conexion = std::make_unique<SDCOMConnection>();
    field.SetServidor(conexion.get());
    query.SetServidor(conexion.get());
    adj.SetRemoteServer(conexion.get());
    EXPECT_EQ(field.servidor(), conexion.get());
    EXPECT_EQ(query.servidor(), conexion.get());
    EXPECT_EQ(adj.remoteServer(), conexion.get());
    conexion.reset();
    EXPECT_EQ(field.servidor(), nullptr);
    EXPECT_EQ(query.servidor(), nullptr);
    EXPECT_EQ(adj.remoteServer(), nullptr);
}

// Until the form wires it, an attachment button allows nothing.
TEST(ZpComponentes, AnAttachmentButtonAllowsNothingUntilWired)
{
    TAdjButton adj;
    EXPECT_FALSE(adj.PuedeModificar());
    EXPECT_FALSE(adj.PuedeAdicionar());
    EXPECT_FALSE(adj.PuedeBorrar());
    EXPECT_EQ(adj.Empresa(), 0);
    adj.setPuedeAdicionar(true);
    adj.setEmpresa(12);
    EXPECT_TRUE(adj.PuedeAdicionar());
    EXPECT_FALSE(adj.PuedeBorrar());
    EXPECT_EQ(adj.Empresa(), 12);
}
