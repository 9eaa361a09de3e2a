#include <gtest/gtest.h>

#include "platform/data/collation.h"

namespace vel::test {

TEST(RomanianCollation, OrdersAndEquatesAsRomanianDoes)
{
    struct Case {
        const char* a;
        const char* b;
        int expected;  // sign of compare(a, b)
    } cases[] = {
        {"Ştefan", "Ștefan", 0},  // cedilla and comma below are one letter
        {"ŢARĂ", "țară", 0},
        {"ana", "ANA", 0},
        {"Ana", "Ăna", -1},
        {"Ăna", "Âna", -1},
        {"Âna", "Bogdan", -1},
        {"Ina", "Îna", -1},
        {"Îna", "Jana", -1},
        {"Sara", "Șara", -1},
        {"Șara", "Tara", -1},
        {"Tudor", "Țugui", -1},
        {"Țugui", "Ursu", -1},
        {"Ana Maria", "Anabela", -1},  // a blank sorts before letters
        {"Ana", "Ana Maria", -1},
        {"clasa 9", "clasa 10", 1},    // text order, not numeric
        {"Éva", "Eva", 1},             // other diacritics only break ties
        {"Éva", "Ewa", -1},
        {"Ödön", "Otto", -1},
    };
    for (const Case& c : cases) {
        const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
        const int r = data::compareRo(a, b);
        EXPECT_EQ((r > 0) - (r < 0), c.expected) << c.a << " vs " << c.b;
        const QByteArray ua = a.toUtf8(), ub = b.toUtf8();
        const int r8 = data::compareRoUtf8(ua.constData(), int(ua.size()), ub.constData(), int(ub.size()));
        EXPECT_EQ((r8 > 0) - (r8 < 0), c.expected) << "utf-8: " << c.a << " vs " << c.b;
    }
}

}  // namespace vel::test
