// The tenure certificate's form on the entry-form base, driven as an
// inspectorate's secretary would: "DEF" opens it on the family's teachers
// by group, every tab edits its fields into "def" and "diversebis", the
// mark in figures gives its words when the edit is left, the sizes and
// offsets keep to their bounds and start from their defaults, the ">"
// buttons and the numbering in both display modes, the workbook import by
// CNP, the export read back, the close prompt, the back refused and the
// front printing the current teacher.

#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/import_book.h"
#include "documents/teachers/F_def.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/workbook/workbook.h"
#include "printing/dispatch.h"

namespace vel::test {

using teachers::Tdef;
using ui::Answer;
using ui::NavButton;

// A mark is expected to be rounded to two decimals before it is put into words, so 9.996 gives "10
// (zece)" and 4.999 gives "5 (cinci)", while 9.994 stays at 9,99. Whole marks from 5 to 10 drop
// their decimals, but below 5 they keep them: 4 is "4,00 (patru 00%)". Both ends of the range 0 to
// 10 are accepted; a value just outside, such as -0.01 or 10.01, has no words.
TEST(DefMark, TheMarkInFiguresAndWords)
{
    // The tables write the non-breaking space as "|" so that it can be seen in the source; the
    // comparison swaps it back, because an ordinary space there would not match.
    const QString nb = QString(QChar(0x00A0));
    struct Case {
        double mark;
        const char* words;  // null: refused
    } cases[] = {
        {10, "10 (zece)"},          {9.996, "10 (zece)"},         {9.994, "9,99 (nouă|99%)"},
        {9, "9 (nouă)"},            {8, "8 (opt)"},               {7, "7 (şapte)"},
        {6, "6 (şase)"},            {5, "5 (cinci)"},             {4.999, "5 (cinci)"},
        {4, "4,00 (patru|00%)"},    {1, "1,00 (unu|00%)"},        {0, "0,00 (zero|00%)"},
        {9.5, "9,50 (nouă|50%)"},   {7.25, "7,25 (şapte|25%)"},   {8.675, "8,68 (opt|68%)"},
        {5.01, "5,01 (cinci|01%)"}, {-1, nullptr},                {-0.01, nullptr},
        {10.5, nullptr},            {10.01, nullptr},             {100, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mark);
        const std::optional<QString> w = Tdef::nota1(c.mark);
        if (!c.words) {
            EXPECT_FALSE(w.has_value());
            // A refused mark is an empty optional, so the case ends here, before anything reads
            // its value.
            continue;
        }
        ASSERT_TRUE(w.has_value());
        EXPECT_EQ(*w, QString::fromUtf8(c.words).replace(QLatin1Char('|'), nb));
    }
}

// Two groups of the "def" family and one group of the "acl" family. The third is there so that
// each test can show that a list, a copy, an import or an export stops at the family's edge; the
// second shows whether an action stops at the group or covers the whole family.
class DefForm : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        a = addClass("DEF1", "Sort16", "df", {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, "def");
        b = addClass("DEF2", "Sort16", "df", {"DOBRE EMA", "ENE FLORIN"}, "def");
        addClass("XII C", "Sort15", "acl", {"FARCAS GELU"}, "acl");
    }
    // Opens the form through the toolbar button, so the document globals and the filtered tables
    // are set by the program's own path and not by the test. A missing button gives null, which is
    // why each caller asserts the result before using it.
    Tdef* openDef()
    {
        QToolButton* button = w->ToolBar1->buttonWidget("b_def");
        if (!button) return nullptr;
        button->click();
        settle();
        return child<Tdef>();
    }
    // Reads the CNP from the stored "elevi" row, so the import books and the printed digits are
    // checked against what the fixture really gave the teacher.
    QString cnpOf(const QString& name) { return valueOf("elevi", name, "cnp"); }
    qint64 a = 0, b = 0;
};

TEST_F(DefForm, DEFOpensTheFormOnItsTeachersWithItsPages)
{
    Tdef* f = openDef();
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "def");
    EXPECT_EQ(nivel_document, "DEF");
    EXPECT_EQ(f->caption(), "Certificat de acordare a definitivarii in invatamant");
    // Only the two "def" groups count, and the teachers are those of the first group, DEF1. The
    // total in the status bar spans the family, 3 + 2 = 5, and leaves out the "acl" student.
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Grupa  DEF1: 3 elevi");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 cursanti");
    EXPECT_EQ(f->classGrid()->model()->headerData(0, Qt::Horizontal).toString(), "Grupa");
    EXPECT_EQ(f->studentGrid()->model()->headerData(1, Qt::Horizontal).toString(), "Nume profesor");
    const QStringList pages = {"Diplomă", "Poziţie text", "Fonturi", "Borderou", "Listare"};
    for (int i = 0; i < pages.size(); ++i) {
        EXPECT_EQ(f->pages()->pageIndex(pages[i]), i) << pages[i].toStdString();
        // Before an edit the three data pages are closed, and only the last two, indexes 3 and 4,
        // can be opened.
        EXPECT_EQ(f->pages()->isPageEnabled(pages[i]), i >= 3) << pages[i].toStdString();
    }
    struct Button {
        const char *name, *caption;
    } buttons[] = {{"Button18", "!"},           {"Button19", "Caută profesor"}, {"Button17", "Import Excel"},
                   {"Button16", "Export Excel"}, {"Button1", "Ieşire"}};
    for (const Button& x : buttons) {
        ASSERT_TRUE(f->button(x.name)) << x.name;
        EXPECT_EQ(f->button(x.name)->text(), QString::fromUtf8(x.caption)) << x.name;
    }
    // The family counts no cancelled blanks.
    EXPECT_EQ(f->control("DBEdit41"), nullptr);

    // An edit opens the pages and closes the certificate's prints and the
    // three menus, also when the data module's scroll of another teacher's
    // row runs; Post gives them back.
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    for (const QString& p : pages) EXPECT_TRUE(f->pages()->isPageEnabled(p)) << p.toStdString();
    EXPECT_FALSE(w->ToolBar3->isEnabled());
    cod_document = "def";
    // The scroll handler is called by hand to imitate a row change while the edit is open; it must
    // not enable the toolbar again, since only ending the edit may do that.
    d->documentAfterScroll(d->t_def);
    EXPECT_FALSE(w->ToolBar3->isEnabled());
    for (QMenu* m : {w->Utilitare1, w->Vizualizare1, w->Imprimare1}) EXPECT_FALSE(ui::isMenuEnabled(m));
    f->editNavigator()->click(NavButton::Post);
    EXPECT_FALSE(f->pages()->isPageEnabled("Diplomă"));
    EXPECT_TRUE(w->ToolBar3->isEnabled());
    for (QMenu* m : {w->Utilitare1, w->Vizualizare1, w->Imprimare1}) EXPECT_TRUE(ui::isMenuEnabled(m));

    // The certificate has no back.
    for (const char* command : {"CertificatversoPreview", "CertificatversoPrint"}) {
        // Emptied for each command, so that the text read below comes from this command and not
        // from the one before it.
        boxes.clear();
        w->action(command)->trigger();
        settle();
        EXPECT_EQ(boxes.lastText(), "Certificatele de acordare a definitivatului in invatamant nu se imprima pe verso.")
            << command;
    }

    // Closing in an edit asks; Yes keeps the row's and the settings' changes.
    goTo(*d, "BALAN ION");
    // One click on Edit is enough for both the teacher's row and the settings row to take values,
    // and the single question on closing decides for both.
    f->editNavigator()->click(NavButton::Edit);
    d->t_def.fieldByName("functia").setAsString("PROFESOR");
    d->t_diversebis.fieldByName("nrdef").setAsString("12");
    boxes.clear();
    // The answer is queued before the click because the question comes up while the click is being
    // handled.
    boxes.answers({Answer::Yes});
    f->button("Button1")->click();
    settle();
    EXPECT_EQ(boxes.texts(), QStringList{"Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"});
    EXPECT_TRUE(home());
    EXPECT_EQ(valueOf("def", "BALAN ION", "functia"), "PROFESOR");
    // Reads the settings again from storage, so the check sees what was saved and not what is left
    // in the buffer.
    d->t_diversebis.refresh();
    EXPECT_EQ(d->t_diversebis.fieldByName("nrdef").asString(), "12");

    // No drops them.
    f = openDef();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_def.fieldByName("functia").setAsString("NU SE PĂSTREAZĂ");
    boxes.answers({Answer::No});
    f->button("Button1")->click();
    settle();
    EXPECT_TRUE(home());
    // The stored value is still the one saved by the Yes round above, which is what shows that No
    // dropped the second change.
    EXPECT_EQ(valueOf("def", "BALAN ION", "functia"), "PROFESOR");
}

// The typed values run in order on the same row, and each one starts from what the previous left.
// That is why the four refused texts all expect 7.25 and its words: they must leave the last
// accepted mark untouched, in figures as well as in words. Moving or removing a row changes what
// the rows after it have to expect.
TEST_F(DefForm, LeavingTheMarkWritesItInWordsAndRefusesWhatIsNoMark)
{
    Tdef* f = openDef();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    const QString nb = QString(QChar(0x00A0));
    struct Typed {
        const char* text;
        double mark;
        const char* words;  // after the edit is left
        bool refused;
    } typed[] = {
        {"9,50", 9.5, "9,50 (nouă|50%)", false}, {"7.25", 7.25, "7,25 (şapte|25%)", false},
        {"10,50", 7.25, "7,25 (şapte|25%)", true}, {"100", 7.25, "7,25 (şapte|25%)", true},
        {"-1", 7.25, "7,25 (şapte|25%)", true},    {"noua", 7.25, "7,25 (şapte|25%)", true},
        {"10", 10, "10 (zece)", false},            {"", 0, "0,00 (zero|00%)", false},
        {"6", 6, "6 (şase)", false},
    };
    for (const Typed& t : typed) {
        SCOPED_TRACE(t.text);
        boxes.clear();
        type(f, "DBEdit20", QString::fromUtf8(t.text));
        EXPECT_DOUBLE_EQ(d->t_def.fieldByName("nota_float").asFloat(), t.mark);
        EXPECT_EQ(d->t_def.fieldByName("nota").asString(), QString::fromUtf8(t.words).replace(QLatin1Char('|'), nb));
        EXPECT_EQ(boxes.texts(), t.refused ? QStringList{"Nota introdusa nu este un numar real."} : QStringList{});
    }
    // A "nota" written by hand is written again whenever the mark is left.
    type(f, "DBEdit19", "sase");
    EXPECT_EQ(d->t_def.fieldByName("nota").asString(), "sase");
    // The mark itself has not changed here; leaving its edit is enough to build the words again
    // from the stored 6, and so to overwrite what was typed in the words' own edit.
    leave(f->control("DBEdit20"));
    EXPECT_EQ(d->t_def.fieldByName("nota").asString(), "6 (şase)");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("def", "BALAN ION", "nota"), "6 (şase)");
    EXPECT_EQ(numberOf("def", "BALAN ION", "nota_float"), 6);
}

// Three kinds of values are followed through one edit: texts typed into the controls, fields set
// directly, and up-downs driven past their limits. All are then read back after a single Post,
// which has to store the teacher's row and the settings together.
TEST_F(DefForm, EveryPageStoresItsFieldsAndTheSizesAndOffsetsKeepToTheirBounds)
{
    Tdef* f = openDef();
    ASSERT_TRUE(f);
    goTo(*d, "CRISAN DAN");
    f->editNavigator()->click(NavButton::Edit);
    struct Typed {
        const char *edit, *field, *text;
    } typed[] = {
        {"DBEdit7", "functia", "PROFESOR"},       {"DBEdit8", "spec", "MATEMATICA"},
        {"DBEdit9", "data_start", "01.09.2026"},  {"DBEdit10", "ordin", "5123/2026"},
        {"DBEdit18", "sesiune", "IULIE 2026"},    {"DBEdit12", "serie diploma", "DF"},
        {"DBEdit13", "nr diploma", "0042"},       {"DBEdit11", "nr inreg", "311"},
        {"DBEdit6", "data", "20.07.2026"},        {"DBEdit30", "nrdef", "7"},
        {"DBEdit31", "datadef", "21.07.2026"},    {"DBEdit33", "judet_def", "DOLJ"},
    };
    for (const Typed& t : typed) type(f, t.edit, QString::fromUtf8(t.text));
    d->t_def.fieldByName("disciplina").setAsString("MATEMATICĂ\nŞI INFORMATICĂ");
    d->t_def.fieldByName("disciplina_cotor").setAsString("MATEMATICĂ");
    d->t_def.fieldByName("data_elib").setAsBoolean(true);
    d->t_def.fieldByName("zi elib").setAsString("22");
    d->t_def.fieldByName("luna elib").setAsString("IULIE");
    d->t_def.fieldByName("an elib").setAsString("2026");
    d->t_diversebis.fieldByName("boldf def").setAsBoolean(true);
    d->t_diversebis.fieldByName("unde").setAsString("2");

    // Must come before the size checks, as the table's initial values are the ones this button
    // writes.
    f->button("Button3")->click();  // "Valori iniţiale"
    struct Size {
        const char *upDown, *field;
        int initial, max;
    } sizes[] = {
        {"UpDown4", "def f isj s", 10, 14},   {"UpDown5", "def f nume s", 10, 14}, {"UpDown11", "def nota s", 10, 14},
        {"UpDown12", "def f data", 10, 14},   {"UpDown13", "def f data s", 10, 14}, {"UpDown14", "def f isj d", 12, 16},
        {"UpDown15", "def f nume d", 14, 16}, {"UpDown16", "def f loc d", 12, 14}, {"UpDown21", "def f data d", 12, 14},
    };
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.upDown);
        ui::UpDown* u = f->upDown(s.upDown);
        ASSERT_TRUE(u);
        EXPECT_EQ(d->t_diversebis.fieldByName(s.field).asFloat(), s.initial);
        EXPECT_EQ(u->position(), s.initial);
        // Ten clicks go past every upper bound in the table, the farthest being 4 steps away, from
        // 10 to 14 or from 12 to 16. Twenty clicks down are likewise more than the 12 steps from
        // 16 to the floor of 4, so both loops end by pushing against a bound.
        for (int i = 0; i < 10; ++i) u->click(ui::UpDown::Button::Up);
        EXPECT_EQ(d->t_diversebis.fieldByName(s.field).asFloat(), s.max);
        for (int i = 0; i < 20; ++i) u->click(ui::UpDown::Button::Down);
        EXPECT_EQ(d->t_diversebis.fieldByName(s.field).asFloat(), 4);
    }
    struct Offset {
        const char *upDown, *field;
        double limit;
    } offsets[] = {{"UpDown1", "def f top", 50}, {"UpDown2", "def f left", 50}, {"UpDown3", "def f cotor", 5}};
    for (const Offset& o : offsets) {
        ui::UpDown* u = f->upDown(o.upDown);
        ASSERT_TRUE(u) << o.upDown;
        // An offset moves by half a unit for each step of the up-down, so a limit of 50 is
        // position 100 and the whole range from -50 to 50 is 200 steps. 250 clicks therefore reach
        // the top from any start in the range, and 500 clicks reach the bottom from there.
        for (int i = 0; i < 250; ++i) u->click(ui::UpDown::Button::Up);
        EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName(o.field).asFloat(), o.limit) << o.field;
        for (int i = 0; i < 500; ++i) u->click(ui::UpDown::Button::Down);
        EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName(o.field).asFloat(), -o.limit) << o.field;
    }
    // Position 4 plus one click is 5, and at half a unit a step the field becomes 5 × 0.5 = 2.5.
    f->upDown("UpDown1")->setPosition(4);
    f->upDown("UpDown1")->click(ui::UpDown::Button::Up);  // 2,5 mm down
    f->editNavigator()->click(NavButton::Post);

    for (const Typed& t : typed) {
        // Sorts the typed fields by table from their names: those containing "def", such as
        // "nrdef" and "judet_def", are in "diversebis", the others in the "def" row. A new entry
        // whose name breaks this pattern would be looked up in the wrong table.
        const bool settings = QString(t.field).contains("def") && QString(t.field) != "def";
        // The comma operator refreshes the settings before the field is read, so the value
        // compared is the stored one.
        const QString stored = settings ? (d->t_diversebis.refresh(), d->t_diversebis.fieldByName(t.field).asString())
                                        : valueOf("def", "CRISAN DAN", t.field);
        EXPECT_EQ(stored, QString::fromUtf8(t.text)) << t.field;
    }
    EXPECT_EQ(valueOf("def", "CRISAN DAN", "disciplina"), "MATEMATICĂ\nŞI INFORMATICĂ");
    EXPECT_EQ(valueOf("def", "CRISAN DAN", "data_elib"), "True");
    d->t_diversebis.refresh();
    EXPECT_TRUE(d->t_diversebis.fieldByName("boldf def").asBoolean());
    EXPECT_EQ(d->t_diversebis.fieldByName("unde").asString(), "2");
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("def f top").asFloat(), 2.5);
    // The size loop above left each size at its floor, so 4 is what Post stored here, not the
    // initial 14.
    EXPECT_EQ(d->t_diversebis.fieldByName("def f nume d").asFloat(), 4);

    // Cancel puts the up-downs back on the stored values.
    f->editNavigator()->click(NavButton::Edit);
    // This click takes the position to 6, or 3.0 in the field. After Cancel both must agree again
    // on the stored 2.5, which is position 5.
    f->upDown("UpDown1")->click(ui::UpDown::Button::Up);
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(f->upDown("UpDown1")->position(), 5);
    d->t_diversebis.refresh();
    EXPECT_DOUBLE_EQ(d->t_diversebis.fieldByName("def f top").asFloat(), 2.5);
}

TEST_F(DefForm, CopiesAndTheNumberingInBothDisplayModes)
{
    Tdef* f = openDef();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    // Each field is paired with the button that copies it from the current row to the other rows
    // of the group. The buttons further down copy several fields at once: the mark with its words,
    // the subject with its stub form, and the three parts of the issue date.
    const char* texts[][3] = {{"functia", "Button21", "PROFESOR"},     {"spec", "Button4", "FIZICĂ"},
                              {"data_start", "Button5", "01.09.2026"}, {"ordin", "Button6", "5123/2026"},
                              {"sesiune", "Button7", "IULIE 2026"},    {"data", "Button13", "20.07.2026"}};
    for (const auto& t : texts) {
        d->t_def.fieldByName(t[0]).setAsString(QString::fromUtf8(t[2]));
        f->button(t[1])->click();
    }
    d->t_def.fieldByName("nota_float").setAsFloat(9.5);
    d->t_def.fieldByName("nota").setAsString("9,50 (nouă 50%)");
    f->button("Button8")->click();
    d->t_def.fieldByName("disciplina").setAsString("FIZICĂ\nAPLICATĂ");
    d->t_def.fieldByName("disciplina_cotor").setAsString("FIZICĂ");
    f->button("Button9")->click();
    // The date ticks the box that prints it on every row, also where the
    // current row's is clear.
    d->t_def.fieldByName("zi elib").setAsString("3");
    d->t_def.fieldByName("luna elib").setAsString("MAI");
    d->t_def.fieldByName("an elib").setAsString("2026");
    d->t_def.fieldByName("data_elib").setAsBoolean(false);
    f->button("Button15")->click();
    // Takes each teacher's registration number from his own "unic" in "elevi", so unlike the
    // copies it gives a different value on each row.
    f->button("Button12")->click();
    // Numbering starts from the current row's number and keeps its width: 0099 is followed by 0100
    // and 0101, with the leading zero still there.
    d->t_def.fieldByName("nr diploma").setAsString("0099");
    f->button("Button11")->click();
    f->editNavigator()->click(NavButton::Post);
    // The copies run over the whole group, yet the form must come back to the teacher it started
    // from.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    struct Row {
        const char *teacher, *number;
    } rows[] = {{"ALBU ANA", "0099"}, {"BALAN ION", "0100"}, {"CRISAN DAN", "0101"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.teacher);
        for (const auto& t : texts) EXPECT_EQ(valueOf("def", r.teacher, t[0]), QString::fromUtf8(t[2])) << t[0];
        EXPECT_EQ(numberOf("def", r.teacher, "nota_float"), 9.5);
        EXPECT_EQ(valueOf("def", r.teacher, "nota"), "9,50 (nouă 50%)");
        EXPECT_EQ(valueOf("def", r.teacher, "disciplina"), "FIZICĂ\nAPLICATĂ");
        EXPECT_EQ(valueOf("def", r.teacher, "disciplina_cotor"), "FIZICĂ");
        EXPECT_EQ(valueOf("def", r.teacher, "luna elib"), "MAI");
        EXPECT_EQ(valueOf("def", r.teacher, "data_elib"), "True");
        EXPECT_EQ(valueOf("def", r.teacher, "nr inreg"), valueOf("elevi", r.teacher, "unic"));
        EXPECT_EQ(valueOf("def", r.teacher, "nr diploma"), r.number);
    }
    // While the form shows one group, its buttons must not reach the family's other group.
    EXPECT_EQ(valueOf("def", "DOBRE EMA", "functia"), "");  // another group

    // By name: every teacher of the family.
    f->button("Button18")->click();
    EXPECT_FALSE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 5);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_def.fieldByName("serie diploma").setAsString("DF");
    // With the whole family listed, the series copy asks before it writes to all of it; the answer
    // has to be waiting before the button is clicked.
    boxes.answers({Answer::Yes});  // the whole family
    f->button("Button10")->click();
    d->t_def.fieldByName("nr diploma").setAsString("7");
    f->button("Button11")->click();
    f->editNavigator()->click(NavButton::Post);
    // The series reaches all five teachers, including the one before the current row, but the
    // numbering only goes forward from it. ALBU ANA, who comes before BALAN ION, keeps 0099, while
    // the rest run 7, 8, 9, 10 by name, across both groups.
    const char* alpha[][2] = {{"ALBU ANA", "0099"}, {"BALAN ION", "7"}, {"CRISAN DAN", "8"}, {"DOBRE EMA", "9"},
                              {"ENE FLORIN", "10"}};
    for (const auto& r : alpha) {
        EXPECT_EQ(valueOf("def", r[0], "serie diploma"), "DF") << r[0];
        EXPECT_EQ(valueOf("def", r[0], "nr diploma"), r[1]) << r[0];
    }
    EXPECT_EQ(valueOf("acl", "FARCAS GELU", "serie diploma"), "");
    f->button("Button1")->click();
    settle();
    // Closing the form puts the display by group back, so a switch made inside it does not outlast
    // it.
    EXPECT_TRUE(afisare_pe_clase);
    EXPECT_TRUE(home());
}

// Runs the import first with bad rows, then with a mixed sheet, then with a sheet without marks,
// and last in read-only mode. Each run works on what the earlier ones left in the tables, so their
// order matters.
TEST_F(DefForm, TheImportWritesTheMembersExamDataAndReportsTheRest)
{
    // A mark given beforehand, for a teacher whose imported row will stop short of the mark
    // column.
    setField("def", "CRISAN DAN", "nota", "8 (opt)");
    setField("def", "CRISAN DAN", "nota_float", 8);
    // A teacher of the family without a row: the import never makes one.
    addRow(d->datele2000, "elevi",
           {{"nume elev", "FARA RAND"}, {"cod clasa", a}, {"Sort16", "df"}, {"cnp", "2850101000002"}});
    const QString path = dir.file("def.xlsx");
    Tdef* f = openDef();
    ASSERT_TRUE(f);
    // Writes the sheet, then scripts the file choice and the two answers, Ok for the instructions
    // and Yes for the overwrite, before the click sets the import going. It returns the texts of
    // all the boxes shown, in order.
    auto run = [&](const QList<QStringList>& rows) {
        writeImportBook(path, rows, "Definitivat");
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button17")->click();
        return boxes.texts();
    };
    // A mark beyond 10 or a CNP too short: nothing is written.
    QStringList shown = run({{cnpOf("ALBU ANA"), "PROF", "", "", "", "", "9"},
                             {cnpOf("BALAN ION"), "PROF", "", "", "", "", "10,5"},
                             {"123", "PROF"}});
    ASSERT_EQ(shown.size(), 3);
    EXPECT_TRUE(shown[0].startsWith("Pentru a putea importa datele de examen parcurgeti urmatoarele etape:"));
    EXPECT_TRUE(shown[0].contains("   - DISCIPLINA (coloana H)\n"));
    EXPECT_TRUE(shown[1].endsWith(" vor fi copiate prin suprascriere in baza de date a programului Velmora.\n\nContinuati?"))
        << shown[1].toStdString();
    EXPECT_TRUE(shown[2].contains("Rândul 3, coloana G")) << shown[2].toStdString();
    EXPECT_TRUE(shown[2].contains("Rândul 4: CNP-ul")) << shown[2].toStdString();
    EXPECT_EQ(valueOf("def", "ALBU ANA", "functia"), "");

    // Expects three updates out of six rows. DOBRE EMA is written although the form shows the
    // other group, since the import goes by family. The "acl" student and the teacher without a
    // row are reported by row and CNP, apart from the one CNP that is in no record at all. The
    // spaces around " PROFESOR " are trimmed.
    shown = run({{cnpOf("ALBU ANA"), " PROFESOR ", "MATEMATICĂ", "01.09.2026", "5123", "IULIE 2026", "9,5",
                  "MATEMATICĂ"},
                 {cnpOf("DOBRE EMA"), "INVATATOR", "", "", "", "", "10", "INVATAMANT PRIMAR"},
                 {cnpOf("CRISAN DAN"), "EDUCATOARE"},
                 {cnpOf("FARCAS GELU"), "PROF"},  // another family's
                 {"2850101000002", "PROF"},
                 {"1234567890123", "PROF"}});
    const QString summary = shown.last();
    EXPECT_TRUE(summary.contains("Înregistrări actualizate: 3")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 5: " + cnpOf("FARCAS GELU"))) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 6: 2850101000002")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("CNP-uri negăsite (1):\nrândul 7: 1234567890123")) << summary.toStdString();
    const QString nb = QString(QChar(0x00A0));
    struct Value {
        const char *teacher, *field, *value;
    } values[] = {
        {"ALBU ANA", "functia", "PROFESOR"},         {"ALBU ANA", "spec", "MATEMATICĂ"},
        {"ALBU ANA", "data_start", "01.09.2026"},    {"ALBU ANA", "ordin", "5123"},
        {"ALBU ANA", "sesiune", "IULIE 2026"},       {"ALBU ANA", "nota", "9,50 (nouă|50%)"},
        {"ALBU ANA", "disciplina", "MATEMATICĂ"},    {"ALBU ANA", "disciplina_cotor", "MATEMATICĂ"},
        {"DOBRE EMA", "nota", "10 (zece)"},          {"DOBRE EMA", "disciplina_cotor", "INVATAMANT PRIMAR"},
        // An empty mark cell keeps the mark and its words as they were.
        {"CRISAN DAN", "functia", "EDUCATOARE"},     {"CRISAN DAN", "nota", "8 (opt)"},
        {"ENE FLORIN", "functia", ""},               {"FARA RAND", "functia", "<no row>"},
    };
    for (const Value& v : values)
        EXPECT_EQ(valueOf("def", v.teacher, v.field), QString::fromUtf8(v.value).replace(QLatin1Char('|'), nb))
            << v.teacher << " " << v.field;
    EXPECT_EQ(numberOf("def", "ALBU ANA", "nota_float"), 9.5);
    EXPECT_EQ(numberOf("def", "CRISAN DAN", "nota_float"), 8);
    EXPECT_EQ(valueOf("acl", "FARCAS GELU", "nr inreg"), "");

    // The same sheet again without its marks erases none of those entered.
    run({{cnpOf("ALBU ANA"), "PROFESOR", "MATEMATICĂ", "01.09.2026", "5123", "IULIE 2026", "", "MATEMATICĂ"},
         {cnpOf("DOBRE EMA"), "INVATATOR"}});
    EXPECT_EQ(numberOf("def", "ALBU ANA", "nota_float"), 9.5);
    EXPECT_EQ(valueOf("def", "ALBU ANA", "nota"), QStringLiteral("9,50 (nouă") + nb + "50%)");
    EXPECT_EQ(numberOf("def", "DOBRE EMA", "nota_float"), 10);
    EXPECT_EQ(valueOf("def", "DOBRE EMA", "nota"), "10 (zece)");

    // Read-only mode has to stop the import before its instructions, so the refusal is the only
    // box. The flag is global and is cleared right after the click, so that it does not reach
    // later tests.
    doar_citire = true;
    boxes.clear();
    f->button("Button17")->click();
    doar_citire = false;
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"});
}

// The numbers are given against the order of the names, 0002 to ALBU ANA and 0001 to BALAN ION, so
// a sheet sorted by name would fail the checks on rows 4 and 5.
TEST_F(DefForm, TheExportListsTheFamilysRowsAndReadsBack)
{
    setField("def", "ALBU ANA", "serie diploma", "DF");
    setField("def", "ALBU ANA", "nr diploma", "0002");
    setField("def", "BALAN ION", "serie diploma", "DF");
    setField("def", "BALAN ION", "nr diploma", "0001");
    setField("def", "BALAN ION", "functia", "PROFESOR");
    setField("def", "BALAN ION", "nota", "9 (nouă)");
    setField("def", "BALAN ION", "disciplina", "ISTORIE");
    Tdef* f = openDef();
    ASSERT_TRUE(f);
    QString written;
    QStringList captions;
    // Takes the place of the user in the export window: notes the captions of the visible columns
    // and starts the export, whose path is then used to read the file back.
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        for (const workbook::ExportColumn& c : g.spec().columns)
            if (c.visible) captions << c.caption;
        written = g.exportToExcel();
    };
    TempDir out;
    ExportFolder place(out.path());
    f->button("Button16")->click();
    EXPECT_EQ(captions, QStringList({"Nr. inreg", "Serie", "Nr.", "Clasa", "Nume", "CNP", "Functia", "Specializarea",
                                     "Data", "Ordin", "Nota", "Disciplina"}));
    ASSERT_FALSE(written.isEmpty());
    const workbook::Workbook book = workbook::Workbook::load(written);
    const workbook::Sheet& s = book.sheet(0);
    EXPECT_EQ(s.text(0, 6), "Functia");
    // By series and number (the three without a blank first); the family's
    // five teachers, no one else.
    EXPECT_EQ(s.text(4, 4), "BALAN ION");
    EXPECT_EQ(s.text(4, 6), "PROFESOR");
    EXPECT_EQ(s.text(4, 10), "9 (nouă)");
    EXPECT_EQ(s.text(4, 11), "ISTORIE");
    EXPECT_EQ(s.text(5, 4), "ALBU ANA");
    // The leading zeros survive the export, so the number is read back as the text that was
    // stored.
    EXPECT_EQ(s.text(5, 2), "0002");
    EXPECT_TRUE(s.text(6, 4).isEmpty());
    EXPECT_EQ(place.opened, QStringList{written});
}

TEST_F(DefForm, TheFrontRegisteredUnderDEFPrintsTheCurrentTeacher)
{
    setField("def", "ALBU ANA", "nota", "10 (zece)");
    setField("def", "BALAN ION", "nota", "7 (şapte)");
    for (const char* t : {"ALBU ANA", "BALAN ION"}) {
        setField("def", t, "disciplina", "ISTORIE");
        setField("def", t, "disciplina_cotor", "ISTORIE");
    }
    Tdef* f = openDef();
    ASSERT_TRUE(f);
    // The routine is taken from the print registry by document code and side, the way a print
    // command would find it, so a missing registration fails here too.
    const printing::FillRoutine front = printing::printRegistry().fill("def", printing::Side::Front);
    ASSERT_TRUE(front);
    // The second teacher is printed first, so a routine that read the first record instead of the
    // current one would fail at once; going back then shows that nothing of the previous
    // certificate stays in the next.
    for (const char* teacher : {"BALAN ION", "ALBU ANA"}) {
        SCOPED_TRACE(teacher);
        goTo(*d, teacher);
        const printing::FillResult r = front();
        EXPECT_EQ(r.layout->at("nume_d").text, teacher);
        EXPECT_EQ(r.layout->at("nota_s").text, valueOf("def", teacher, "nota"));
        // Checks that the printed CNP is split into single characters, the first of them in this
        // label.
        EXPECT_EQ(r.layout->at("c1d").text, cnpOf(teacher).left(1));
    }
}

}  // namespace vel::test
