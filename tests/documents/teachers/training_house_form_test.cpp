// The training house's two forms on their one design, driven as its
// secretary would: "CCP" and "AFC" open them in their modes on their
// members, every page edits its fields, "Valori initiale" writes the
// design's sizes, the ">" buttons and the continuations in both display
// modes, the prints and menus closed for the whole of an edit, and the
// exports of the families' rows.

#include <QPushButton>
#include <QToolButton>

#include "datamodel/families.h"
#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/teachers/F_afc_ccd.h"
#include "documents/teachers/F_ccp_ccd.h"
#include "documents/teachers/R_adevccd.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"

namespace vel::test {

using teachers::Tafc_ccd;
using teachers::Tccp_ccd;
using ui::Answer;
using ui::NavButton;

// Six teachers in three classes: two classes for the certificate, so that a copy can be seen to
// stop at the class shown, and one for the attestation. The tests work through the main window's
// buttons and then read the rows back. A form has to be closed with Button1 and settled before the
// next one is opened.
class TrainingHouseForms : public EntryForms {
protected:
    void SetUp() override
    {
        // The base goes first: the data module the lines below add to is its own.
        EntryForms::SetUp();
        addClass("G1", "Sort1", "d", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "ccp_ccd");
        addClass("G2", "Sort1", "d", {"DOBRE EMA"}, "ccp_ccd");
        addClass("A1", "Sort3", "a", {"ENE FLORIN", "FARCAS GELU"}, "afc_ccd");
        // A second provider for the form's list, next to our own school.
        addRow(d->diverse, "scoli", {{"nume scoala", "CCD DOLJ"}});
    }
    template <class F>
    F* openBy(const char* button)
    {
        // The form is looked up by type after settle(), once the click has been worked off. The
        // callers check the pointer, since a form that did not open gives none.
        w->ToolBar1->buttonWidget(button)->click();
        settle();
        return child<F>();
    }
};

TEST_F(TrainingHouseForms, EachOpensInItsModeWithItsPagesOnItsMembers)
{
    // The codes, pages and print toolbar are what the two modes differ in. "openAtStart" goes page
    // by page with "pages": the editing pages are closed until an edit begins, while "Borderou"
    // and "Listare" are open from the start. The certificate has four members but shows three,
    // those of its first class.
    struct Case {
        const char *button, *code, *caption;
        QStringList pages;
        QList<bool> openAtStart;
        int students, toolBar;
    } cases[] = {
        {"b_ccp", "ccp", "Certificat de competente profesionale - Casa Corpului Didactic",
         {"Diplomă", "Poziţie text", "Fonturi", "Borderou", "Listare"}, {false, false, false, true, true}, 3, 3},
        {"b_afc", "afc", "Atestat de formare continua - Casa Corpului Didactic",
         {"Diplomă", "Decizie", "Poziţie text", "Fonturi", "Borderou", "Listare"},
         {false, false, false, false, true, true}, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The two forms are different types, so both branches are cast to their common base to let
        // one loop drive them.
        forms::EntryForm* f = c.toolBar == 3 ? static_cast<forms::EntryForm*>(openBy<Tccp_ccd>(c.button))
                                             : static_cast<forms::EntryForm*>(openBy<Tafc_ccd>(c.button));
        ASSERT_TRUE(f);
        EXPECT_EQ(cod_document, c.code);
        EXPECT_EQ(nivel_document, "CCD");
        EXPECT_EQ(f->caption(), QString::fromUtf8(c.caption));
        EXPECT_EQ(d->t_elevi.recordCount(), c.students);
        // Likewise the two toolbars, of which the certificate uses the third and the attestation
        // the second.
        QWidget* prints = c.toolBar == 3 ? static_cast<QWidget*>(w->ToolBar3) : static_cast<QWidget*>(w->ToolBar2);
        EXPECT_TRUE(prints->isVisible());
        for (int i = 0; i < c.pages.size(); ++i) {
            // The index check fixes the order of the pages, not just their presence.
            EXPECT_EQ(f->pages()->pageIndex(c.pages[i]), i) << c.pages[i].toStdString();
            EXPECT_EQ(f->pages()->isPageEnabled(c.pages[i]), c.openAtStart[i]) << c.pages[i].toStdString();
        }
        // The provider is our school or one of the schools.
        auto* provider = f->control<ui::DBComboBox>("DBComboBox3");
        ASSERT_TRUE(provider);
        // Our school comes first and the row added in SetUp second, at index 1.
        EXPECT_EQ(provider->count(), 2);
        EXPECT_EQ(provider->itemText(1), "CCD DOLJ");
        EXPECT_EQ(f->control("DBEdit41"), nullptr);  // no cancelled blanks

        // The prints and the three menus stay closed for the whole edit, also
        // when the data module's scroll of a document row runs.
        f->editNavigator()->click(NavButton::Edit);
        EXPECT_FALSE(prints->isEnabled());
        // Called by hand, as the scroll would do in the middle of an edit: it must leave the
        // prints closed.
        d->documentAfterScroll(model::documentCursor(*d, f->family()));
        EXPECT_FALSE(prints->isEnabled());
        for (QMenu* m : {w->Utilitare1, w->Vizualizare1, w->Imprimare1}) EXPECT_FALSE(ui::isMenuEnabled(m));
        f->button("Button3")->click();  // "Valori initiale"
        // The certificate's settings start with "ccd" although its code is "ccp"; the county's
        // field further down does use the code. Mixing the two up would address another field.
        const QString p = c.toolBar == 3 ? "ccd" : "afc";
        for (const char* item : {"functia", "spec", "unitate", "program", "perioada", "nume"}) {
            EXPECT_EQ(d->t_diverse.fieldByName(p + " " + item + " s").asInteger(), 10) << item;
            // The initial sizes are 10 throughout the stub and 12 in the body, except the body's
            // name at 13.
            EXPECT_EQ(d->t_diverse.fieldByName(p + " " + item + " d").asInteger(), QString(item) == "nume" ? 13 : 12)
                << item;
        }
        // Five clicks from 13 would give 18; the size stops at 15, its upper limit.
        for (int i = 0; i < 5; ++i) f->upDown("UpDown15")->click(ui::UpDown::Button::Up);  // the body's name
        EXPECT_EQ(d->t_diverse.fieldByName(p + " nume d").asInteger(), 15);
        // This single click is the half unit found in the top field after the post.
        f->upDown("UpDown1")->click(ui::UpDown::Button::Up);
        // One value in each of three places, the settings, their second table and the document
        // row, because a single Post has to save them together.
        d->t_diverse.fieldByName(p + " nr").setAsString("5");
        d->t_diversebis.fieldByName(QStringLiteral("judet_") + c.code).setAsString("DOLJ");
        model::documentCursor(*d, f->family()).fieldByName("furnizor").setAsString("CCD DOLJ");
        f->editNavigator()->click(NavButton::Post);
        EXPECT_TRUE(prints->isEnabled());
        for (QMenu* m : {w->Utilitare1, w->Vizualizare1, w->Imprimare1}) EXPECT_TRUE(ui::isMenuEnabled(m));
        // Read again from the store, so the checks below see what was saved and not what the edit
        // left in the buffers.
        d->t_diverse.refresh();
        d->t_diversebis.refresh();
        EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName(p + " top").asFloat(), 0.5);
        EXPECT_EQ(d->t_diverse.fieldByName(p + " nr").asString(), "5");
        EXPECT_EQ(d->t_diversebis.fieldByName(QStringLiteral("judet_") + c.code).asString(), "DOLJ");
        EXPECT_EQ(model::documentCursor(*d, f->family()).fieldByName("furnizor").asString(), "CCD DOLJ");
        // Back at the main window before the next case, whose toolbar button belongs to it.
        f->button("Button1")->click();
        settle();
        EXPECT_TRUE(home());
    }
}

// The certificate is tried by class and the attestation by name. In each, the current row is the
// source: a value is typed there and its button carries it to the others.
TEST_F(TrainingHouseForms, CopiesAndContinuationsInBothDisplayModes)
{
    auto* f = openBy<Tccp_ccd>("b_ccp");
    ASSERT_TRUE(f);
    // The source is the first of the class by name, so the continued numbers run on from it
    // through the other two.
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    data::DataSet& row = d->t_ccp_ccd;
    // Field, its ">" button and the value. The button numbers do not follow the order of the
    // fields.
    const char* copies[][3] = {{"functie", "Button9", "PROFESOR"}, {"specialitate", "Button10", "ISTORIE"},
                               {"unitate", "Button11", "LICEUL UNU"}, {"program", "Button12", "MENTORAT"},
                               {"perioada", "Button14", "2026"},   {"director", "Button16", "POP ION"},
                               {"serie diploma", "Button13", "CC"}};
    for (const auto& c : copies) {
        row.fieldByName(c[0]).setAsString(QString::fromUtf8(c[2]));
        f->button(c[1])->click();
    }
    row.fieldByName("nr_credite").setAsInteger(15);
    // The credits are a number and so stand outside the table of texts, but have a button of their
    // own.
    f->button("Button15")->click();
    row.fieldByName("zi elib").setAsString("3");
    row.fieldByName("an elib").setAsString("2026");
    row.fieldByName("data").setAsBoolean(true);
    // One button for the whole issue date: the year and the flag typed above are both found in the
    // other rows afterwards.
    f->button("Button7")->click();
    row.fieldByName("nr diploma").setAsString("0099");
    // A continuation and not a copy: the rows that follow get the next numbers, with the leading
    // zeros kept to the same width, 0099, 0100, 0101.
    f->button("Button52")->click();
    EXPECT_EQ(f->button("Button6"), nullptr);  // the certificate's registration number is typed
    // Posted before reading, since the values are then looked up in the stored rows.
    f->editNavigator()->click(NavButton::Post);
    const char* numbers[][2] = {{"ALBU ANA", "0099"}, {"BALAN ION", "0100"}, {"CRISAN DAN", "0101"}};
    for (const auto& n : numbers) {
        SCOPED_TRACE(n[0]);
        for (const auto& c : copies) EXPECT_EQ(valueOf("ccp_ccd", n[0], c[0]), QString::fromUtf8(c[2])) << c[0];
        EXPECT_EQ(valueOf("ccp_ccd", n[0], "nr_credite"), "15");
        EXPECT_EQ(valueOf("ccp_ccd", n[0], "an elib"), "2026");
        EXPECT_EQ(valueOf("ccp_ccd", n[0], "data"), "True");
        EXPECT_EQ(valueOf("ccp_ccd", n[0], "nr diploma"), n[1]);
    }
    // The teacher of the other class has the same kind of row but was not shown, so nothing may
    // have reached her.
    EXPECT_EQ(valueOf("ccp_ccd", "DOBRE EMA", "functie"), "");
    f->button("Button1")->click();
    settle();

    // The attestation: its decision on its own page, its registration
    // number continued, by name.
    auto* a = openBy<Tafc_ccd>("b_afc");
    ASSERT_TRUE(a);
    // Turns the display from classes to names; the check after it makes sure that the rest really
    // runs in that mode.
    a->button("Button2")->click();
    EXPECT_FALSE(afisare_pe_clase);
    goTo(*d, "ENE FLORIN");
    a->editNavigator()->click(NavButton::Edit);
    data::DataSet& afc = d->t_afc_ccd;
    const char* decision[][3] = {{"decizie", "Button20", "77"}, {"data decizie", "Button23", "01.02.2026"},
                                 {"CATEGORIE", "Button24", "A"}, {"durata", "Button25", "40"}};
    // One answer for each button pressed below, four copies and one continuation. A button added
    // to this part needs its answer here.
    boxes.answers({Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes, Answer::Yes});
    for (const auto& c : decision) {
        afc.fieldByName(c[0]).setAsString(QString::fromUtf8(c[2]));
        a->button(c[1])->click();
    }
    afc.fieldByName("nr inreg").setAsString("9");
    // Without leading zeros the number simply grows: 9 is followed by 10, and the source keeps its
    // own.
    a->button("Button6")->click();
    a->editNavigator()->click(NavButton::Post);
    for (const auto& c : decision) EXPECT_EQ(valueOf("afc_ccd", "FARCAS GELU", c[0]), QString::fromUtf8(c[2])) << c[0];
    EXPECT_EQ(valueOf("afc_ccd", "ENE FLORIN", "nr inreg"), "9");
    EXPECT_EQ(valueOf("afc_ccd", "FARCAS GELU", "nr inreg"), "10");
    a->button("Button1")->click();
    settle();
    // Closing the form puts the display back to classes, so the mode does not leak into the next
    // form opened.
    EXPECT_TRUE(afisare_pe_clase);
}

// The export takes the whole family and not the class on the screen: four certificate rows,
// although the form opens on three.
TEST_F(TrainingHouseForms, TheExportsListTheFamiliesRowsWithTheirColumns)
{
    setField("ccp_ccd", "BALAN ION", "functie", "PROFESOR");
    setField("afc_ccd", "ENE FLORIN", "decizie", "77");
    struct Case {
        const char* button;
        QStringList tail;
        const char *student, *field, *value;
        int rows;
    } cases[] = {
        {"b_ccp", {"Functia", "Specialitatea", "Unitate", "Perioada", "Program", "Nr. credite", "An", "Luna", "Zi"},
         "BALAN ION", "Functia", "PROFESOR", 4},
        {"b_afc",
         {"Functia", "Specialitatea", "Unitate", "Perioada", "Program", "Nr. credite", "Nr. decizie", "Data decizie",
          "Durata", "An", "Luna", "Zi"},
         "ENE FLORIN", "Nr. decizie", "77", 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        w->ToolBar1->buttonWidget(c.button)->click();
        settle();
        // Found by the common base, which is clear only as long as one entry form is open; hence
        // the closing at the end of each round.
        auto* f = child<forms::EntryForm>();
        ASSERT_TRUE(f);
        QStringList shown;
        QString written;
        // Stands in for the export window and runs inside the button's click, so the two locals it
        // fills are ready when the click returns.
        f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
            // Hidden columns are left out so that a caption's position in this list is also its
            // column in the sheet; the value check below relies on that.
            for (const workbook::ExportColumn& col : g.spec().columns)
                if (col.visible) shown << col.caption;
            written = g.exportToExcel();
        };
        TempDir out;
        // Made after the temporary directory and so undone before it; the workbook is read while
        // both are still there.
        ExportFolder place(out.path());
        f->button("Button17")->click();
        // The first six columns are not looked at here; the rest have to match in number and in
        // order.
        EXPECT_EQ(shown.mid(6), c.tail);
        const workbook::Workbook book = workbook::Workbook::load(written);
        const workbook::Sheet& s = book.sheet(0);
        int row = -1;
        // Row 0 holds the headings, so the search starts at 1. The student is found by the name in
        // column 4, without relying on the order of the rows.
        for (int r = 1; r <= c.rows; ++r)
            if (s.text(r, 4) == c.student) row = r;
        // Not found leaves -1, which must not be used as a row.
        ASSERT_GE(row, 1);
        EXPECT_EQ(s.text(row, int(shown.indexOf(c.field))), c.value);
        // The row after the last expected one is empty, so the export has no rows too many.
        EXPECT_TRUE(s.text(c.rows + 1, 4).isEmpty());
        f->button("Button1")->click();
        settle();
    }
}

// The sentence is checked in full once, for the woman, and then only where the wording turns on
// the sex or on the document.
TEST_F(TrainingHouseForms, AdeverintaPreviewsTheComposedSentenceForAManAndAWoman)
{
    setField("elevi", "ALBU ANA", "sex", "F");
    setField("elevi", "BALAN ION", "sex", "M");
    setField("elevi", "ALBU ANA", "data nastere", "05.03.1987");
    setField("ccp_ccd", "ALBU ANA", "program", "MENTORAT");
    setField("ccp_ccd", "ALBU ANA", "nr_credite", 15);
    setField("afc_ccd", "ENE FLORIN", "decizie", "77");
    auto* f = openBy<Tccp_ccd>("b_ccp");
    ASSERT_TRUE(f);
    QStringList titles;
    // Keeps the title in place of showing a preview, so the test can count how often one was asked
    // for.
    f->previewHook = [&](const report::PreparedReport&, const QString& title) { titles << title; };
    goTo(*d, "ALBU ANA");
    // Read from the row because the fixture made it up; the expected sentence has to carry the
    // same one.
    const QString cnp = valueOf("elevi", "ALBU ANA", "cnp");
    // Fields left empty keep their words around them, hence "în localitatea , judeţul ," and the
    // double space after "fiica lui". Trimming such gaps in the sentence would break this text.
    EXPECT_EQ(documents::teachers::adevCcdSentence(*d),
              "        Prin prezenta, se adevereşte că d-na/d-ra ALBU ANA, având C.N.P. " + cnp +
                  ", născută la data de 05.03.1987, în localitatea , judeţul , fiica lui  şi a , a urmat, în "
                  "perioada/perioadele , programul/programele de formare continuă MENTORAT, acreditat(e) de "
                  "C.N.F.P., obţinând un nr. de 15 credite.");
    f->button("Button5")->click();
    goTo(*d, "BALAN ION");
    // With sex M the title, the ending of "născut" and the parents' wording change together: "fiul
    // lui" and "al" in place of "fiica lui" and "a".
    EXPECT_TRUE(documents::teachers::adevCcdSentence(*d).contains("că domnul BALAN ION,"));
    EXPECT_TRUE(documents::teachers::adevCcdSentence(*d).contains(", născut la data de"));
    EXPECT_TRUE(documents::teachers::adevCcdSentence(*d).contains(", fiul lui  şi al ,"));
    // Pressed once, so one title: composing the sentences for the other checks opens no preview.
    EXPECT_EQ(titles, QStringList{"Adeverinţă"});
    // The school's name on the page is the one handed in, not one looked up.
    EXPECT_EQ(documents::teachers::CreareAdevCcd(*d, "CCD").layout->at("scoala").text, "CCD");
    // The two designs are told apart by this label, which the certificate's has and the
    // attestation's does not.
    EXPECT_TRUE(documents::teachers::TadevCcd().item("QRLabel6"));
    EXPECT_FALSE(documents::teachers::TadevAfc().item("QRLabel6"));
    f->button("Button1")->click();
    settle();

    auto* a = openBy<Tafc_ccd>("b_afc");
    ASSERT_TRUE(a);
    goTo(*d, "ENE FLORIN");
    // An empty sex is a woman's wording; the decision and its duration.
    EXPECT_TRUE(documents::teachers::adevAfcSentence(*d).contains("că d-na/d-ra ENE FLORIN,"));
    // Only the decision's number was set, so its date, the duration and the credits leave gaps:
    // "77, din , cu durata de  ore".
    EXPECT_TRUE(documents::teachers::adevAfcSentence(*d).endsWith(
        ", acreditat prin ordinul nr. 77, din , cu durata de  ore, obţinând un nr. de  credite."));
    a->button("Button1")->click();
    settle();
}

}  // namespace vel::test
