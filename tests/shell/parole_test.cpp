// The stored form of passwords: it marks itself, carries its salt, verifies
// the password it was made from and nothing else, and plain values of older
// installations are told apart and compared exactly.

#include <gtest/gtest.h>

#include "platform/data/database.h"
#include "platform/data/dataset.h"
#include "shell/parole.h"
#include "testutil.h"

namespace vel::test {

class Parole : public ::testing::Test {
protected:
    void SetUp() override { shell::setCostParola({1, 8192}); }
    void TearDown() override { shell::setCostParola(shell::costParolaImplicit()); }
};

TEST_F(Parole, StoredFormMarksItselfAndVerifiesOnlyItsPassword)
{
    for (const QString& p : {QString(), QStringLiteral("secret"), QStringLiteral("Parolă cu diacritice şi ţ")}) {
        SCOPED_TRACE(p.toStdString());
        const QString s = shell::formaStocata(p);
        EXPECT_TRUE(s.startsWith("$argon2id$")) << s.toStdString();
        EXPECT_LE(s.size(), 128);  // fits "pwd"
        EXPECT_TRUE(shell::esteFormaStocata(s));
        EXPECT_TRUE(shell::verificaParola(p, s));
        EXPECT_FALSE(shell::verificaParola(p + "x", s));
        EXPECT_FALSE(shell::verificaParola(s, s));  // the stored form is no password
        EXPECT_NE(shell::formaStocata(p), s);       // a new salt each time
    }
}

TEST_F(Parole, PlainValuesAreComparedExactly)
{
    struct Case {
        const char* stored;
        const char* typed;
        bool accepted;
    };
    const Case cases[] = {
        {"", "", true},
        {"vechi", "vechi", true},
        {"vechi", "Vechi", false},
        {"vechi", "vechi ", false},
        // Plain passwords of older installations had at most 20 characters:
        // one that starts like a stored form is still a plain value.
        {"$argon2id$v=19$m=8", "$argon2id$v=19$m=8", true},
        {"$argon2id$$$", "x", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.stored) + " / " + c.typed);
        EXPECT_FALSE(shell::esteFormaStocata(QString::fromUtf8(c.stored)));
        EXPECT_EQ(shell::verificaParola(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)), c.accepted);
    }
    // A damaged stored form admits nobody.
    QString damaged = shell::formaStocata("secret");
    damaged.chop(3);
    EXPECT_FALSE(shell::verificaParola("secret", damaged));
    EXPECT_FALSE(shell::verificaParola(damaged, damaged));
}

TEST_F(Parole, AFieldTooNarrowForTheStoredFormIsLeftAlone)
{
    TempDir dir;
    data::Database db("t");
    db.setFolder(dir.path());
    db.open(true);
    db.createTable(data::TableBuilder("User").str("old", 20).str("pwd", 128));
    data::Table t("t", &db);
    t.setTableName("User");
    t.open();
    t.append();
    t.fieldByName("old").setAsString("vechi");
    EXPECT_FALSE(shell::scrieFormaStocata(t.fieldByName("old"), "nou"));
    EXPECT_EQ(t.fieldByName("old").asString(), "vechi");
    EXPECT_TRUE(shell::scrieFormaStocata(t.fieldByName("pwd"), "nou"));
    t.post();
    EXPECT_TRUE(shell::verificaParola("nou", t.fieldByName("pwd").asString()));
}

}  // namespace vel::test
