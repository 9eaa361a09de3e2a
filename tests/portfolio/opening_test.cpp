// Opening a portfolio: a new student's four chapters made with their blank
// rows and "po" set, an existing one left as it is, one of the older naming
// carried over once, the refusals, a failing chapter that stops the opening,
// and chapters IV and V kept at their template's layout.

#include <gtest/gtest.h>

#include "portfolio_fixture.h"
#include "students/F_elevi.h"

namespace vel::test {

namespace {

using PortfolioOpening = PortfolioFixture;

// Sets up tables and flags, opens the portfolio of the current student, and checks what the
// opening made, kept or refused. Chapter cursors are read inside the callback given to openWith,
// while the window is up; the tables themselves are read back afterwards. Chapters are looked up
// under the student's CNP first, then under the older name built from "cod", and are made blank
// when neither exists. The array holds the blank rows of chapters II to V, so chapter n is found
// at n - 2: chapter IV gives 20.
const int kBlank[] = {4, 4, 20, 8};

}  // namespace

TEST_F(PortfolioOpening, ANewStudentGetsFourChaptersWithTheirBlankRowsAndPo)
{
    QString caption, during;
    QList<int> rows;
    // A value set beforehand, to show that the opening leaves this global alone both during and
    // after the window.
    cod_document = "elv";
    openWith([&](port::Tportofoliu& p) {
        caption = p.caption();
        during = cod_document;
        // Has to be read here: once the window has closed the cursors are inactive, as checked
        // below.
        for (int n = 2; n <= 5; ++n) rows << port::chapterCursor(*d, n).recordCount();
        EXPECT_EQ(p.activationTally(), 1);
    });
    EXPECT_EQ(windows, 1);
    EXPECT_EQ(caption, "Portofoliu >>> ALBU ANA");
    EXPECT_EQ(during, "elv");
    EXPECT_EQ(rows, (QList<int>{4, 4, 20, 8}));
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(count(kPortCnp, n), kBlank[n - 2]) << n;
        // A blank row holds an empty string in each field, so chapter V with its four fields reads
        // "|||".
        EXPECT_EQ(rowsOf(chapter(kPortCnp, n), n).first(), QStringList(port::capitol(n).campuri.size(), "").join('|'));
        EXPECT_FALSE(port::chapterCursor(*d, n).active());
    }
    EXPECT_TRUE(po(albu));
    // These globals still name the student after the window has closed.
    EXPECT_EQ(port::cnp_port, kPortCnp);
    EXPECT_EQ(port::tipap_port, "CU");
    EXPECT_EQ(cod_document, "elv");
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PortfolioOpening, TheMainMenuAndTheStudentsFormBothOpenIt)
{
    w->runCommand("Portofoliu1Click", "Portofoliu");
    settle();
    EXPECT_EQ(windows, 1);
    EXPECT_TRUE(d->portofoliu.tableExists(chapter(kPortCnp, 2)));

    // The students form, by class: the second class's student.
    shell::installStudents(*w);
    w->b_eleviClick();
    settle();
    auto* f = qobject_cast<students::Televi*>(w->activeMdiChild());
    ASSERT_TRUE(f);
    // Moved after the form is open, so its button must act on the student current at the click and
    // not on the one it opened with.
    goTo(cls2, costea);
    QString caption;
    onWindow = [&](port::Tportofoliu& p) { caption = p.caption(); };
    f->Button7Click();
    settle();
    // The count runs on from the menu's opening, hence two.
    EXPECT_EQ(windows, 2);
    EXPECT_EQ(caption, "Portofoliu >>> COSTEA DAN");
    EXPECT_EQ(port::tipap_port, "FARA");
    EXPECT_EQ(count(kPortCnp3, 4), 20);
}

TEST_F(PortfolioOpening, AnExistingPortfolioOpensUnchangedAndPoIsWrittenOnlyWhenFalse)
{
    makePortfolio(kPortCnp, 3);
    setPo(albu, true);
    // Taken after setPo, whose own write would otherwise be counted.
    const quint64 writes = d->datele2000.writesTo("elevi");
    QStringList seen;
    openWith([&](port::Tportofoliu&) { seen = firsts(kPortCnp, 4); });
    // Three rows stay three: blank rows are not added to bring a filled chapter up to 4 or 20.
    for (int n = 2; n <= 5; ++n) EXPECT_EQ(count(kPortCnp, n), 3) << n;
    EXPECT_EQ(seen, (QStringList{"1850-4-0", "1850-4-1", "1850-4-2"}));
    EXPECT_EQ(d->datele2000.writesTo("elevi"), writes);  // "po" was already set

    // Tables there but the flag lost: it is set again.
    setPo(albu, false);
    openWith({});
    EXPECT_TRUE(po(albu));
}

TEST_F(PortfolioOpening, TheOlderNamingIsCarriedOverOnceAndLeftAsItWas)
{
    // A migrated installation: plain tables named by the student's "cod".
    for (int n = 2; n <= 5; ++n) {
        data::TableDef def = port::chapterTemplate(n);
        // Only the first field is filled, which is enough for firsts to tell the rows apart.
        def.seedRows = {QVariantMap{{port::capitol(n).campuri[0], QString("vechi %1 a").arg(n)}},
                        QVariantMap{{port::capitol(n).campuri[0], QString("vechi %1 b").arg(n)}}};
        d->portofoliu.createTable(def, port::oldChapterName(albu, n));
    }
    openWith({});
    for (int n = 2; n <= 5; ++n) {
        EXPECT_EQ(firsts(kPortCnp, n), (QStringList{QString("vechi %1 a").arg(n), QString("vechi %1 b").arg(n)})) << n;
        EXPECT_EQ(rowsOf(port::oldChapterName(albu, n), n).size(), 2) << n;
    }
    EXPECT_TRUE(po(albu));

    // A second opening finds the CNP's tables: nothing is copied again.
    appendRow(d->portofoliu, port::oldChapterName(albu, 2), {{"niveduc", "mai tarziu"}});
    openWith({});
    EXPECT_EQ(count(kPortCnp, 2), 2);
}

TEST_F(PortfolioOpening, BothNamingsUseTheCnpTables)
{
    makePortfolio(kPortCnp, 1);
    // Chapter II now exists under both names with different contents, so the row that is read back
    // tells which table was used.
    data::TableDef def = port::chapterTemplate(2);
    def.seedRows = {QVariantMap{{"niveduc", "vechi"}}};
    d->portofoliu.createTable(def, port::oldChapterName(albu, 2));
    openWith({});
    EXPECT_EQ(firsts(kPortCnp, 2), QStringList{"1850-2-0"});
}

TEST_F(PortfolioOpening, TheRefusalsSayWhyAndWriteNothing)
{
    const qint64 noCnp = addRow(d->datele2000, "elevi", {{"nume elev", "DOBRE ION"}, {"cod clasa", cls}});
    // Eleven digits: present, so not the case of a missing CNP, yet too short to name a chapter
    // table.
    const qint64 shortCnp =
        addRow(d->datele2000, "elevi", {{"nume elev", "ENE ION"}, {"cod clasa", cls}, {"cnp", "18502301234"}});
    const qint64 emptyClass = addRow(d->datele2000, "clase", {{"clasa", "11C"}, {"nivel", "LIC"}, {"sort", 511}});
    // The rows were added straight to the tables, so the cursors must be refreshed before goTo can
    // find them.
    d->t_clase.refresh();
    d->t_elevi.refresh();
    struct Case {
        qint64 cls, student;
        port::DeschiderePortofoliu result;
        QString text;
    } cases[] = {
        {emptyClass, 0, port::DeschiderePortofoliu::FaraElev, "Nu ati selectat nici un elev."},
        {cls, noCnp, port::DeschiderePortofoliu::FaraCnp, "CNP-ul acestui elev nu este introdus."},
        {cls, shortCnp, port::DeschiderePortofoliu::FaraCnp,
         "CNP-ul elevului selectat („18502301234”) nu are 13 cifre: portofoliul nu poate fi găsit sau creat. "
         "Corectaţi CNP-ul elevului."},
    };
    for (const Case& c : cases) {
        boxes.clear();
        goTo(c.cls, c.student);
        cod_document = "elv";
        EXPECT_EQ(open(), c.result) << c.text.toStdString();
        EXPECT_EQ(boxes.texts(), QStringList{c.text});
        EXPECT_EQ(cod_document, "elv");
    }
    EXPECT_EQ(windows, 0);
    // Two digits are enough to match, so a table made under the 11-digit CNP would be caught as
    // well.
    EXPECT_TRUE(d->portofoliu.tableNames().filter(QRegularExpression("^[0-9]{2,}cap")).isEmpty());
}

TEST_F(PortfolioOpening, AViewOnlyUserIsRefusedANewPortfolioAndOpensAnExistingOneWithoutWriting)
{
    makeChapter(kPortCnp2, 2, {{"de vazut"}});
    makeChapter(kPortCnp2, 3, {});  // empty: no blank rows for a viewer
    makeChapter(kPortCnp2, 4, {{"c4"}});
    makeChapter(kPortCnp2, 5, {{"c5"}});
    doar_citire = true;
    // Closed and reopened so that the chapters above can still be made while the database is
    // writable, and the openings below run on a read-only one.
    d->portofoliu.close();
    d->portofoliu.setReadOnly(true);
    d->portofoliu.open();
    const quint64 writes = d->datele2000.writesTo("elevi");

    EXPECT_EQ(open(), port::DeschiderePortofoliu::Refuzat);
    EXPECT_EQ(boxes.texts(),
              QStringList{"Elevul selectat nu are portofoliu. Nu aveţi dreptul să creaţi un portofoliu."});
    EXPECT_EQ(windows, 0);
    EXPECT_FALSE(d->portofoliu.tableExists(chapter(kPortCnp, 2)));

    boxes.clear();
    goTo(cls, balan);
    bool readOnly = false;
    QList<int> rows;
    openWith([&](port::Tportofoliu& p) {
        readOnly = p.isViewOnly();
        for (int n = 2; n <= 5; ++n) rows << port::chapterCursor(*d, n).recordCount();
        p.TabSheetHide(3);  // leaving the empty tab gives no blank rows either
        rows << port::chapterCursor(*d, 3).recordCount();
    });
    EXPECT_TRUE(readOnly);
    // The first four counts are chapters II to V as opened; the last is chapter III again after
    // its tab was left, still without rows.
    EXPECT_EQ(rows, (QList<int>{1, 0, 1, 1, 0}));
    EXPECT_EQ(d->datele2000.writesTo("elevi"), writes);
    // For a user who may write, opening an existing portfolio sets a lost flag; here it stays
    // false.
    EXPECT_FALSE(po(balan));
    EXPECT_EQ(boxes.count(), 0);
}

TEST_F(PortfolioOpening, AChapterThatCannotBeMadeIsNamedAndTheWindowStaysShut)
{
    // Making chapter IV fails inside the database.
    d->portofoliu.exec("CREATE TRIGGER no_cap4 BEFORE INSERT ON \"__keyed\" WHEN NEW.name LIKE '%cap4' "
                       "BEGIN SELECT RAISE(ABORT, 'disc plin'); END");
    EXPECT_EQ(open(), port::DeschiderePortofoliu::Esuat);
    EXPECT_EQ(windows, 0);
    ASSERT_EQ(boxes.count(), 1);
    // Only the beginning is fixed, since the database's own message follows it.
    EXPECT_TRUE(boxes.lastText().startsWith("Capitolul IV al portofoliului nu a putut fi pregătit: "));
    EXPECT_TRUE(boxes.lastText().contains("disc plin"));
    // Chapters are made in order and the opening stops at the first failure: III was made before
    // it and stays, V was never reached.
    EXPECT_TRUE(d->portofoliu.tableExists(chapter(kPortCnp, 3)));
    EXPECT_FALSE(d->portofoliu.tableExists(chapter(kPortCnp, 4)));
    EXPECT_FALSE(d->portofoliu.tableExists(chapter(kPortCnp, 5)));
}

TEST_F(PortfolioOpening, ChaptersFourAndFiveFollowTheirTemplateOnlyWhenTheyDiffer)
{
    makePortfolio(kPortCnp, 1);
    // The update takes only the chapter's number and finds the student through this global, which
    // no opening has set yet in this test.
    port::cnp_port = kPortCnp;
    // False means that nothing had to change: the table was just made from the current template.
    EXPECT_FALSE(port::actualizare_capitol(*d, 4));
    EXPECT_FALSE(port::actualizare_capitol(*d, 5));
    EXPECT_FALSE(port::actualizare_capitol(*d, 2));  // never II or III

    // An installation whose chapter V still has the older, narrower "pers".
    data::TableDef older = port::chapterTemplate(5);
    for (data::FieldDef& f : older.fields)
        if (f.name == "pers") f.size = 200;
    // Redefining the kind also changes the tables already made under a matching name, as the next
    // check shows for this student's chapter V.
    d->portofoliu.defineKind("cap5", "[0-9]{13}cap5", older);
    ASSERT_EQ(d->portofoliu.tableDef(chapter(kPortCnp, 5)).fields[3].size, 200);
    const QString long220 = QString(220, 'p');
    appendRow(d->portofoliu, chapter(kPortCnp, 5), {{"comp", "cu referinte"}, {"pers", long220}});

    openWith({});
    // Opening the window was enough to bring "pers", the fourth field, from 200 back to 250, and
    // the check after it shows both rows kept in their order.
    EXPECT_EQ(d->portofoliu.tableDef(chapter(kPortCnp, 5)).fields[3].size, 250);
    EXPECT_EQ(firsts(kPortCnp, 5), (QStringList{"1850-5-0", "cu referinte"}));
    // Typed into the wider field now, 250 characters are kept.
    appendRow(d->portofoliu, chapter(kPortCnp, 5), {{"pers", QString(260, 'x')}});
    // Section 3 is the fourth field, counted from 0; of the 260 characters given, the field keeps
    // 250.
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 5), 5).last().section('|', 3).size(), 250);
}

TEST_F(PortfolioOpening, TheDatabaseUpdateWidensChapterFiveCarryingItsRows)
{
    makeChapter(kPortCnp, 5, {{"a", "b", "c", "d"}, {"e", "f", "g", "h"}});
    data::TableDef older = port::chapterTemplate(5);
    for (data::FieldDef& f : older.fields)
        if (f.name == "pers") f.size = 200;
    d->portofoliu.defineKind("cap5", "[0-9]{13}cap5", older);
    // Makes sure the table really is narrow at this point, or the widening below would prove
    // nothing.
    ASSERT_EQ(d->portofoliu.tableDef(chapter(kPortCnp, 5)).fields[3].size, 200);
    // Called directly, with no window opened: the definitions alone must widen the table.
    model::defineStudentKinds(d->portofoliu, model::DbKind::Portfolio);
    EXPECT_EQ(d->portofoliu.tableDef(chapter(kPortCnp, 5)).fields[3].size, 250);
    // All four fields of both rows are compared, so a column lost or shifted while the table is
    // rebuilt would show.
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 5), 5), (QStringList{"a|b|c|d", "e|f|g|h"}));
}

}  // namespace vel::test
