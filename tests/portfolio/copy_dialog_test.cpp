// The copy dialogs: each copies its chapters from the chosen student in the
// source's order, says which the source lacks, refuses the portfolio's own
// student, leaves a chapter as it was when the copy fails, and puts the class
// and the student current before it back, without the dialog's filter.

#include <gtest/gtest.h>

#include <QPushButton>

#include "portfolio_fixture.h"

namespace vel::test {

namespace {

// Prepares three students with different sets of chapters, then runs the copy buttons of an open
// portfolio window against them. copyFrom installs the dialog's script first and presses the
// button afterwards, because the script runs while the click is still being handled. The script
// chooses the source by moving the shared class and student cursors, then presses OK. The tests
// compare the chapter tables and the recorded message boxes with what they held before.
struct PortfolioCopy : PortfolioFixture {
    void SetUp() override
    {
        PortfolioFixture::SetUp();
        // BALAN has chapters II and IV only; COSTEA, of the other class, all four.
        makeChapter(kPortCnp2, 2, {{"b2 unu"}, {"b2 doi"}, {"b2 trei"}});
        makeChapter(kPortCnp2, 4, {{"b4 unu", "competente", "certificat"}});
        // The dialog filters its students on PO=true, so a source needs the flag to be found
        // there.
        setPo(balan, true);
        makePortfolio(kPortCnp3, 6);
        setPo(costea, true);
        // ALBU's own portfolio, whose chapters are replaced.
        makePortfolio(kPortCnp, 2);
        setPo(albu, true);
    }

    // The dialog of the button picks that student and presses OK.
    void copyFrom(void (port::Tportofoliu::*button)(), qint64 classCode, const QString& cnp)
    {
        onDialog = [=, this](port::Timportcap& c) {
            // The class goes first: the student list follows the current class, and the student is
            // looked up in that list.
            d->t_clase.locate("cod", classCode);
            d->t_elevi.locate("cnp", cnp);
            c.OKBtn->click();
        };
        openWith([&](port::Tportofoliu& p) { (p.*button)(); });
        // Cleared so that a later dialog does not run this script with an old choice.
        onDialog = {};
    }
    QString lacks(const char* roman) { return QString("Elevul selectat nu are cap. %1 de la Portofoliu.").arg(roman); }
};

TEST_F(PortfolioCopy, EachDialogCopiesItsChaptersAndNamesTheOnesTheSourceLacks)
{
    struct Case {
        void (port::Tportofoliu::*button)();
        QList<int> chapters;
    } cases[] = {
        {&port::Tportofoliu::Button11Click, {2, 3, 4, 5}}, {&port::Tportofoliu::Button7Click, {2}},
        {&port::Tportofoliu::Button6Click, {3}},           {&port::Tportofoliu::Button9Click, {4}},
        {&port::Tportofoliu::Button10Click, {5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chapters.size() == 4 ? "all" : QString::number(c.chapters[0]).toStdString());
        // Every case starts from the same two rows per chapter, whatever the case before it
        // copied.
        for (int n = 2; n <= 5; ++n) d->portofoliu.dropTable(chapter(kPortCnp, n));
        makePortfolio(kPortCnp, 2);
        boxes.clear();
        copyFrom(c.button, cls, kPortCnp2);
        QStringList expected;
        // BALAN lacks III and V, so copying all four gives two messages in that order, copying III
        // or V alone gives one, and II or IV none.
        for (int n : c.chapters)
            if (n == 3 || n == 5) expected << lacks(n == 3 ? "III" : "V");
        EXPECT_EQ(boxes.texts(), expected);
        for (int n = 2; n <= 5; ++n) {
            // A chapter changes only when the button covers it and BALAN has it. With
            // Button11Click, II and IV take his rows, while III keeps "1850-3-0" and "1850-3-1".
            const bool copied = c.chapters.contains(n) && (n == 2 || n == 4);
            QStringList want = {QString("1850-%1-0").arg(n), QString("1850-%1-1").arg(n)};
            if (copied) want = n == 2 ? QStringList{"b2 unu", "b2 doi", "b2 trei"} : QStringList{"b4 unu"};
            EXPECT_EQ(firsts(kPortCnp, n), want) << n;
        }
        // The check above compares first fields; this one shows that the other columns come across
        // as well.
        if (c.chapters.contains(4)) {
            EXPECT_EQ(rowsOf(chapter(kPortCnp, 4), 4), QStringList{"b4 unu|competente|certificat"});
        }
    }
    // The source is only read.
    EXPECT_EQ(count(kPortCnp2, 2), 3);
}

TEST_F(PortfolioCopy, SixRowsReplaceTwentyBlankOnesInTheSourceOrder)
{
    // Without its tables the portfolio is opened with blank rows, 20 of them in chapter IV, before
    // the button is pressed. Exactly six rows afterwards mean the copy replaced them and did not
    // append.
    for (int n = 2; n <= 5; ++n) d->portofoliu.dropTable(chapter(kPortCnp, n));
    copyFrom(&port::Tportofoliu::Button9Click, cls2, kPortCnp3);
    EXPECT_EQ(firsts(kPortCnp, 4),
              (QStringList{"1870-4-0", "1870-4-1", "1870-4-2", "1870-4-3", "1870-4-4", "1870-4-5"}));
}

TEST_F(PortfolioCopy, TheClassAndTheStudentComeBackWithoutTheFilter)
{
    struct Case {
        const char* name;
        std::function<void(port::Timportcap&)> script;
    } cases[] = {
        {"OK on another class",
         [this](port::Timportcap& c) {
             d->t_clase.locate("cod", cls2);
             d->t_elevi.locate("cnp", kPortCnp3);
             c.OKBtn->click();
         }},
        {"Cancel",
         [this](port::Timportcap& c) {
             d->t_clase.locate("cod", cls2);
             c.CancelBtn->click();
         }},
        {"closed", [this](port::Timportcap& c) { d->t_clase.locate("cod", cls2); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        goTo(cls, albu);
        QString during, cls_, student;
        // Starts as true so that the check fails if the window's script never runs.
        bool filtered = true;
        onDialog = [&](port::Timportcap& dlg) {
            // Read before the script, which may close the dialog and with it end the filter.
            during = d->t_elevi.filter();
            c.script(dlg);
        };
        openWith([&](port::Tportofoliu& p) {
            p.Button10Click();
            // Read as soon as the click returns, with the portfolio still open: the restoring
            // belongs to the button and does not wait for the window to close.
            cls_ = d->t_clase.fieldByName("clasa").asString();
            student = d->t_elevi.fieldByName("nume elev").asString();
            filtered = d->t_elevi.filtered();
        });
        EXPECT_EQ(during, "PO=true");
        EXPECT_EQ(cls_, "9A");
        EXPECT_EQ(student, "ALBU ANA");
        EXPECT_FALSE(filtered);
        EXPECT_EQ(d->t_elevi.recordCount(), 2);
    }
}

TEST_F(PortfolioCopy, ThePortfoliosOwnStudentAndAnEmptyListCopyNothing)
{
    const QStringList before = firsts(kPortCnp, 2);
    copyFrom(&port::Tportofoliu::Button11Click, cls, kPortCnp);
    EXPECT_EQ(boxes.texts(), QStringList{"Elevul selectat este chiar elevul acestui portofoliu: nu s-a copiat nimic."});
    EXPECT_EQ(firsts(kPortCnp, 2), before);

    boxes.clear();
    // With its flag off COSTEA falls outside the filter, so the locate finds nobody and OK is
    // pressed with no student current.
    setPo(costea, false);
    copyFrom(&port::Tportofoliu::Button7Click, cls2, kPortCnp3);
    EXPECT_EQ(boxes.texts(), QStringList{"Nu ati selectat nici un elev."});
    EXPECT_EQ(firsts(kPortCnp, 2), before);
}

TEST_F(PortfolioCopy, ACopyThatFailsLeavesTheChapterAsItWas)
{
    const QStringList before = rowsOf(chapter(kPortCnp, 2), 2);
    int posts = 0;
    const auto saved = d->t_cap2.afterPost;
    d->t_cap2.afterPost = [&](data::DataSet&) {
        // The source has six rows, so the third post fails with two already written, and those
        // must be undone too. The counter moves on past 3, so the error is thrown once.
        if (++posts == 3) throw data::DataError("scriere refuzată");
    };
    copyFrom(&port::Tportofoliu::Button11Click, cls2, kPortCnp3);
    // The cursor outlives this test's script, so its own handler is put back before anything else
    // is checked.
    d->t_cap2.afterPost = saved;
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 2), 2), before);
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_EQ(boxes.texts().first(), "Capitolul II nu a putut fi copiat şi a rămas cum era: scriere refuzată");
    // The other chapters were copied all the same.
    EXPECT_EQ(count(kPortCnp, 3), 6);
    EXPECT_EQ(count(kPortCnp, 5), 6);
}

}  // namespace
}  // namespace vel::test
