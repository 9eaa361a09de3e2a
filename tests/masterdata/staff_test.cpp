// The staff editor: the CNP check when its field is left (the full rules of
// the one CNP module, a refused code leaving no derived birth date), the
// full name, the categories, the photo and closing.

#include <QImage>
#include <QPushButton>

#include "masterdata/F_pers.h"
#include "masterdata/staff_rules.h"
#include "md_fixture.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dialogs.h"

namespace vel::test {

using masterdata::Tpers;
using ui::Answer;
using ui::NavButton;

namespace {
// The staff editor's own texts, unlike the students' ones.
const QString kDigits = "CNP trebuie sa contina doar cifre.";
const QString kLength = "Lungimea CNP trebuie sa fie de 13 caractere.\n";
// Also given for a day its month lacks: 30 February gets this text although 30 lies between 01 and
// 31.
const QString kDay = "Ziua naşterii (caracterele 6-7 din CNP) nu este corectă.\n(Trebuie să fie între 01 şi 31.)\n";
// Ends in a line break because refusals are joined into one message: a code that breaks this rule
// and the control digit gets both texts, this one first.
const QString kFirst =
    "Primul caracter din CNP trebuie să fie între '1' şi '8'.\n(2, 4, 6 reprezinta sexul F; 1, 3, 5 reprezinta sexul B.)\n";
// The digit named is the one the first twelve call for, not the one typed: a final 0 where 1 is
// due gives the text with 1.
QString control(int digit)
{
    return QString("Cifra de control (caracterul 13 din CNP) nu este corectă.\n(Pentru cifrele introduse de dvs. pe "
                   "poziţiile 1-12, cifra de control trebuie să fie %1.)\n")
        .arg(digit);
}
}  // namespace

// Calls the rules directly, with no window. The birth date in an outcome has three states: absent
// leaves the field as it is, an empty text clears it, a date replaces it. In these cases only
// codes of thirteen digits get as far as clearing or setting it.
TEST(StaffCnp, FullRulesAndNoBirthDateFromARefusedCode)
{
    // The control digit is the weighted sum of the first twelve digits modulo 11. 1850215123451
    // gives 232, remainder 1; a leading 9 makes it 248, remainder 6, so that case breaks two
    // rules. 1850230123459 ends in the right digit, 229 leaving 9, so only its day is refused. For
    // 5050614123451 the sum 197 leaves 10, which is written as 1.
    struct Case {
        const char* cnp;
        bool accepted;
        QString message;
        const char* sex;
        const char* birth;  // nullptr: the birth date is left as it is
    } cases[] = {
        {"1850215123451", true, "", "M", "15.02.1985"},
        {"5050614123451", true, "", "M", "14.06.2005"},  // born from 2000 on
        {"6000229401231", true, "", "F", "29.02.2000"},  // a real 29 February
        {"1850230123459", false, kDay, "", ""},          // 30 February: no such day
        {"9850215123451", false, kFirst + control(6), "", ""},
        {"1850215123450", false, control(1), "", ""},
        {"185021512345", false, kLength, "", nullptr},
        {"18502151X3451", false, kDigits, "", nullptr},
        {"1850215X", false, kDigits, "", nullptr},  // digits are checked before the length
        {"1850215123451\n", false, kDigits, "", nullptr},
        {"", false, kDigits, "", nullptr},
    };
    for (const Case& c : cases) {
        const masterdata::StaffCnpOutcome r = masterdata::checkStaffCnp(c.cnp);
        EXPECT_EQ(r.accepted, c.accepted) << c.cnp;
        EXPECT_EQ(r.sex, c.sex) << c.cnp;
        EXPECT_EQ(r.birthDate.has_value(), c.birth != nullptr) << c.cnp;
        // Both sides are tested to keep the dereference off an absent date, since a failed EXPECT
        // above does not stop the loop.
        if (c.birth && r.birthDate) {
            EXPECT_EQ(*r.birthDate, c.birth) << c.cnp;
        }
        EXPECT_EQ(r.message, c.message) << c.cnp;
    }
}

class Staff : public MasterData {
protected:
    // ASSERT cannot be used in a function that returns a value, so a missing window is only
    // recorded here and the callers repeat the null check with ASSERT before they use the pointer.
    Tpers* open()
    {
        w->b_personalClick();
        settle();
        Tpers* p = child<Tpers>();
        EXPECT_NE(p, nullptr);
        return p;
    }
    QString field(const char* name) { return d->t_pers.fieldByName(QString::fromLatin1(name)).asString(); }

    // Replaces the code and leaves the box, which sets off the check. The row must already be open
    // for writing, since the field is set directly too; emptying it keeps the code of one case out
    // of the next.
    void typeCnp(Tpers* p, const char* cnp)
    {
        p->DBEdit2->selectAll();
        p->DBEdit2->del();
        d->t_pers.fieldByName("cnp").setAsString(QString());
        typeText(p->DBEdit2, QString::fromLatin1(cnp));
        leave(p->DBEdit2);
    }
};

TEST_F(Staff, LeavingTheCnpFieldChecksItAndDerivesSexAndBirthDate)
{
    Tpers* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->caption(), "Date generale personal");
    EXPECT_EQ(status(), "Total angajati: 0");
    p->DBNavigator1->click(NavButton::Insert);
    ASSERT_EQ(d->t_pers.state(), data::State::Insert);
    EXPECT_EQ(field("cod statut"), "A");  // the category that is current
    EXPECT_TRUE(p->DBEdit2->isEnabled());

    // One inserted row takes these codes in turn, so their order matters: a refusal that derives
    // nothing keeps the birth date of the case before, 15.02.1985 for the short code and
    // 29.02.2000 for the one with a letter. Code and sex are emptied by each refusal here.
    struct Case {
        const char* cnp;
        QString message;
        const char* cnpAfter;
        const char* sex;
        const char* birth;
    } cases[] = {
        {"1850215123451", "", "1850215123451", "M", "15.02.1985"},
        {"185021512345", kLength, "", "", "15.02.1985"},  // nothing derived: the date stays
        {"6000229401231", "", "6000229401231", "F", "29.02.2000"},
        {"18502151X3451", kDigits, "", "", "29.02.2000"},
        {"5050614123451", "", "5050614123451", "M", "14.06.2005"},
        {"1850230123459", kDay, "", "", ""},  // a refused code leaves no birth date of its own
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cnp);
        boxes.clear();
        typeCnp(p, c.cnp);
        EXPECT_EQ(boxes.texts(), c.message.isEmpty() ? QStringList{} : QStringList{c.message});
        EXPECT_EQ(field("cnp"), c.cnpAfter);
        EXPECT_EQ(field("sex"), c.sex);
        EXPECT_EQ(field("data nastere"), c.birth);
        EXPECT_EQ(p->DBEdit2->text(), c.cnpAfter);
    }

    // Leaving it empty gives the digits message.
    typeText(p->DBEdit1, "POP");
    boxes.clear();
    typeCnp(p, "");
    EXPECT_EQ(boxes.texts(), QStringList{kDigits});

    // The row posts without the refused code.
    typeCnp(p, "1850230123459");
    p->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(d->t_pers.state(), data::State::Browse);
    EXPECT_EQ(rows(d->datele2000, "pers"), 1);
    EXPECT_TRUE(field("cnp").isEmpty());
}

TEST_F(Staff, AcceptFromTheCnpFieldStillChecksIt)
{
    Tpers* p = open();
    ASSERT_NE(p, nullptr);
    w->activateWindow();
    p->DBNavigator1->click(NavButton::Insert);
    typeText(p->DBEdit1, "POP");
    typeText(p->DBEdit2, "2850215123453");
    // There is no leave() in this test: the box holds the real focus when Accept is pressed, and
    // the derived sex and date show that the check still ran.
    p->DBEdit2->setFocus();
    if (QApplication::focusWidget() != p->DBEdit2) GTEST_SKIP() << "no focus on this platform";
    p->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(field("sex"), "F");
    EXPECT_EQ(field("data nastere"), "15.02.1985");
    EXPECT_EQ(d->t_pers.state(), data::State::Browse);
}

// Leaving a box rebuilds the full name as its three parts joined by single blanks. With the other
// two still empty, POP ION therefore ends in two blanks.
TEST_F(Staff, FullNameFromItsThreePartsAsTheyAreLeft)
{
    Tpers* p = open();
    ASSERT_NE(p, nullptr);
    p->DBNavigator1->click(NavButton::Insert);
    typeText(p->DBEdit1, "  pop   ion");
    leave(p->DBEdit1);
    EXPECT_EQ(field("name"), "POP ION");
    EXPECT_EQ(field("nume"), "POP ION  ");
    typeText(p->DBEdit11, "ana");
    leave(p->DBEdit11);
    EXPECT_EQ(field("nume"), "POP ION  ANA");  // an empty initial leaves two blanks
    typeText(p->DBEdit10, "v.");
    leave(p->DBEdit10);
    EXPECT_EQ(field("nume"), "POP ION V. ANA");
    p->DBNavigator2->click(NavButton::Post);
    settle();
    EXPECT_EQ(p->DBGrid1->cellText(0, 1), "POP ION V. ANA");
    EXPECT_EQ(status(), "Total angajati: 1");
}

TEST_F(Staff, EachCategoryListsItsOwnPeople)
{
    // The table holds two people, yet the window opens with a total of 1: list and count follow
    // the current category, A at first.
    addRow(d->datele2000, "pers", {{"cod statut", "A"}, {"nume", "DIDACTIC UNU"}});
    addRow(d->datele2000, "pers", {{"cod statut", "C"}, {"nume", "PAZNIC DOI"}});
    Tpers* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(status(), "Total angajati: 1");
    p->DBGrid2->clickRow(2);  // "Nedidactic"
    EXPECT_EQ(p->DBGrid1->dataModel()->rowCount(), 1);
    EXPECT_EQ(p->DBGrid1->cellText(0, 1), "PAZNIC DOI");
    p->DBNavigator1->click(NavButton::Insert);
    // While the new row is open, both lists and the first navigator are shut, so the current
    // person and category cannot be changed from them.
    EXPECT_FALSE(p->DBGrid1->isEnabled());
    EXPECT_FALSE(p->DBGrid2->isEnabled());
    EXPECT_FALSE(p->DBNavigator1->isEnabled());
    typeText(p->DBEdit1, "FOCHIST");
    leave(p->DBEdit1);
    p->DBNavigator2->click(NavButton::Post);
    EXPECT_EQ(field("cod statut"), "C");
    EXPECT_EQ(status(), "Total angajati: 2");
    EXPECT_TRUE(p->DBGrid2->isEnabled());
    EXPECT_FALSE(p->DBEdit1->isEnabled());

    // Deleting asks through the data module.
    boxes.answer(Answer::No);
    p->DBNavigator1->click(NavButton::Delete);
    EXPECT_EQ(boxes.lastText().left(10), "Angajatul ");
    // Still three, the two written straight and the one typed, because the answer was No.
    EXPECT_EQ(rows(d->datele2000, "pers"), 3);
}

TEST_F(Staff, PhotoFromAPictureFileOnly)
{
    Tpers* p = open();
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->Button3->isEnabled());  // browsing
    p->DBNavigator1->click(NavButton::Insert);
    typeText(p->DBEdit1, "POP");
    const QString text = dir.file("nota.txt");
    {
        // The inner block closes the file, so its text is on disk before the button reads it.
        QFile f(text);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("nu este o imagine");
    }
    const QString png = dir.file("poza.png");
    QImage img(8, 10, QImage::Format_RGB32);
    img.fill(Qt::red);
    ASSERT_TRUE(img.save(png));

    ui::DialogScript files;
    // The choices are used up one per click: the text file first, then the picture.
    files.choose(text).choose(png);
    p->Button3->click();
    ASSERT_EQ(boxes.count(), 1);
    EXPECT_EQ(boxes.shown()[0].kind, ui::MsgKind::Error);
    EXPECT_TRUE(d->t_pers.fieldByName("poza").isNull());
    p->Button3->click();
    EXPECT_FALSE(d->t_pers.fieldByName("poza").isNull());
    EXPECT_TRUE(p->DBImage1->hasPicture());
    p->Button1->click();
    EXPECT_TRUE(d->t_pers.fieldByName("poza").isNull());
    p->DBNavigator2->click(NavButton::Cancel);
}

TEST_F(Staff, ClosingAsksAboutAnEditAndStoresOnlyATypedNewPerson)
{
    addRow(d->datele2000, "pers", {{"cod statut", "A"}, {"name", "POP"}, {"nume", "POP  "}});
    Tpers* p = open();
    ASSERT_NE(p, nullptr);
    p->DBNavigator1->click(NavButton::Edit);
    typeText(p->DBEdit4, "ion");
    boxes.answer(Answer::No);
    p->Button2->click();
    settle();
    EXPECT_EQ(boxes.texts(), QStringList{"Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"});
    EXPECT_TRUE(home());
    EXPECT_TRUE(status().isEmpty());
    EXPECT_FALSE(d->t_pers.active());
    EXPECT_FALSE(d->t_statut.active());

    // A new person with nothing typed is dropped; with a name, stored.
    for (const char* typed : {"", "IONESCU"}) {
        boxes.clear();
        p = open();
        ASSERT_NE(p, nullptr);
        p->DBNavigator1->click(NavButton::Insert);
        typeText(p->DBEdit1, QString::fromLatin1(typed));
        p->close();
        settle();
        EXPECT_TRUE(boxes.shown().isEmpty());
        EXPECT_TRUE(home());
    }
    // The person written at the start and IONESCU; the insert with nothing typed left no row.
    EXPECT_EQ(rows(d->datele2000, "pers"), 2);
}

}  // namespace vel::test
