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
    void SetUp() override { shell::setPasswordCost({1, 8192}); }
    void TearDown() override { shell::setPasswordCost(shell::defaultPasswordCost()); }
};

TEST_F(Parole, StoredFormMarksItselfAndVerifiesOnlyItsPassword)
{
    for (const QString& p : {QString(), QStringLiteral("secret"), QStringLiteral("Parolă cu diacritice şi ţ")}) {
        SCOPED_TRACE(p.toStdString());
        const QString s = shell::storedForm(p);
        EXPECT_TRUE(s.startsWith("$argon2id$")) << s.toStdString();
        EXPECT_LE(s.size(), 128);  // fits "pwd"
        EXPECT_TRUE(shell::isStoredForm(s));
        EXPECT_TRUE(shell::checkPassword(p, s));
        EXPECT_FALSE(shell::checkPassword(p + "x", s));
        EXPECT_FALSE(shell::checkPassword(s, s));  // the stored form is no password
        EXPECT_NE(shell::storedForm(p), s);       // a new salt each time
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
        EXPECT_FALSE(shell::isStoredForm(QString::fromUtf8(c.stored)));
        EXPECT_EQ(shell::checkPassword(QString::fromUtf8(c.typed), QString::fromUtf8(c.stored)), c.accepted);
    }
    // A damaged stored form admits nobody.
    QString damaged = shell::storedForm("secret");
    damaged.chop(3);
    EXPECT_FALSE(shell::checkPassword("secret", damaged));
    EXPECT_FALSE(shell::checkPassword(damaged, damaged));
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
    EXPECT_FALSE(shell::writeStoredForm(t.fieldByName("old"), "nou"));
    EXPECT_EQ(t.fieldByName("old").asString(), "vechi");
    EXPECT_TRUE(shell::writeStoredForm(t.fieldByName("pwd"), "nou"));
    t.post();
    EXPECT_TRUE(shell::checkPassword("nou", t.fieldByName("pwd").asString()));
}

}  // namespace vel::test
