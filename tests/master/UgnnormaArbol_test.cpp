#include "DGnArbol.h"
#include "Ugnnorma.h"

#include <gtest/gtest.h>

#include <memory>

// The organisation tree's data module comes with the first master form and goes with the last.
TEST(FormaMaestroArbol, TheTreeModuleLivesFromTheFirstFormToTheLast)
{
    ASSERT_TRUE(master::DtmGnArbol.isNull()) << "a form of another test is still alive";
    auto primera = std::make_unique<master::TfrmFormaMaestro>();
    const QPointer<master::TDtmGnArbol> modulo = master::DtmGnArbol;
    ASSERT_FALSE(modulo.isNull());
    auto segunda = std::make_unique<master::TfrmFormaMaestro>();
    EXPECT_EQ(master::DtmGnArbol, modulo);
    primera.reset();
    EXPECT_FALSE(modulo.isNull());
    segunda.reset();
    EXPECT_TRUE(modulo.isNull());
    EXPECT_TRUE(master::DtmGnArbol.isNull());
}
