#include "textaddresscache.h"

#include <gtest/gtest.h>

#include <vector>

using platform::TextAddressCache;

TEST(TextAddressCache, OnlyTheSameStringFindsItsValue)
{
    TextAddressCache<int> cache;
    const QString text = QStringLiteral("select * from nm_contr where cod_empr = ?").repeated(2);
    cache.insert(text, 7);
    const QString copy = text; // shares the characters
    ASSERT_NE(cache.find(copy), nullptr);
    EXPECT_EQ(*cache.find(copy), 7);
    // Equal characters elsewhere, or the same place read shorter, are left to the caller.
    const QString equal = QString(text.constData(), text.size());
    EXPECT_EQ(cache.find(equal), nullptr);
    EXPECT_EQ(cache.find(QString::fromRawData(text.constData(), 6)), nullptr);
}

TEST(TextAddressCache, AFreedTextsPlaceIsNeverTakenForItWhileItsEntryLives)
{
    TextAddressCache<int> cache;
    {
        const QString gone = QStringLiteral("texto de una sola vez %1").arg(1);
        cache.insert(gone, 1);
    }
    // Strings of the same length are what the allocator would hand the freed place to.
    std::vector<QString> later;
    for (int i = 0; i < 64; ++i) {
        later.push_back(QStringLiteral("otro texto de la vez %1").arg(i + 10));
        EXPECT_EQ(cache.find(later.back()), nullptr) << i;
    }
}

TEST(TextAddressCache, StartsOverWhenFull)
{
    TextAddressCache<int> cache(2);
    const QString a = QStringLiteral("a").repeated(3), b = QStringLiteral("b").repeated(3),
                  c = QStringLiteral("c").repeated(3);
    cache.insert(a, 1);
    cache.insert(b, 2);
    cache.insert(c, 3);
    EXPECT_EQ(cache.find(a), nullptr);
    EXPECT_EQ(cache.find(b), nullptr);
    ASSERT_NE(cache.find(c), nullptr);
    EXPECT_EQ(*cache.find(c), 3);
}
