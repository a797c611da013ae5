#include <gtest/gtest.h>

TEST(Pendiente, SeEscribe)
{
    SUCCEED();
}
