// The level-5 certificate form ("c5", with the post-secondary "pl" and the
// foremen "sm") on the entry-form base, driven as a secretary would: "CAL5"
// and the two menu items open it on the classes and students of the three
// codes, one Edit/Post/Cancel over its six records and the save prompt, the
// average of the three marks, the offsets and font sizes, the delivery
// lists' row height, the ">" buttons and the continuation in both display
// modes, the exam-result import and the two exports read back.

#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/import_book.h"
#include "documents/level5/F_excel_spl.h"
#include "documents/level5/F_spl.h"
#include "export_place.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/menus.h"
#include "platform/workbook/workbook.h"

namespace vel::test {

using level5::Tspl;
using ui::Answer;
using ui::NavButton;

// Every test starts from seven students in four classes. Six are of level 5 (three "pl", two "sm",
// one "c5"); the seventh belongs to the attestation and has to stay out of each list, copy, import
// and export. The counts in the tests rest on these numbers.
class SplForm : public EntryForms {
protected:
    void SetUp() override
    {
        // An override replaces the base's SetUp, so it has to be called by hand, and before the
        // rows are added.
        EntryForms::SetUp();
        // Classes are read by name: "PL1" (post-secondary), "SM1" (foremen),
        // "X5" (level 5 undistinguished); "XII AT" is the professional
        // attestation's, whose rows share "form".
        pl = addLevel5Class("PL1", "SPL", "pl", {"ALBU ANA", "BALAN ION", "CRISAN DAN"});
        addLevel5Class("SM1", "SM", "sm", {"DOBRE EMA", "ENE FLORIN"});
        addLevel5Class("X5", "SPL", "c5", {"FARCAS GELU"});
        addClass("XII AT", "Sort2", "at", {"GHEORGHE ION"}, "form");
        // This row and the next feed the form's drop-down lists. They are added here because the
        // form reads its lists once, at its opening.
        addRow(d->diverse, "probe", {{"nume proba", "PROBĂ ORALĂ"}});
        addRow(d->diverse, "ses", {{"luna", "IULIE"}});
    }
    // Adds a class, its students and an otherwise empty "form" row for each of them, and returns
    // the class's id. The marks therefore start as null, not as 0, until a test sets them.
    qint64 addLevel5Class(const QString& name, const QString& level, const QString& code, const QStringList& students)
    {
        const qint64 cls = addRow(d->datele2000, QStringLiteral("clase"),
                                  {{"clasa", name}, {"nivel", level}, {"forma inv", "ZI"}, {"Sort2", code}});
        for (const QString& s : students) {
            // The counter runs on across the classes, so no two students share a CNP or a "unic":
            // the first gets 1800101100001 and "41", the sixth 1800101100006 and "46".
            ++k;
            const qint64 id = addRow(d->datele2000, QStringLiteral("elevi"),
                                     {{"nume elev", s}, {"cod clasa", cls}, {"Sort2", code},
                                      {"cnp", QStringLiteral("1800101%1").arg(100000 + k)},
                                      {"unic", QString::number(40 + k)}});
            // The certificate's data are tied to the student by this id alone; the tests reach
            // them by the student's name.
            addRow(d->datele2000, QStringLiteral("form"), {{"cod elev", id}});
        }
        return cls;
    }
    // Gives null when the toolbar has no such button, so each test asserts the result before using
    // the form.
    Tspl* openCal5()
    {
        QToolButton* b = w->ToolBar1->buttonWidget("b_cal5");
        if (!b) return nullptr;
        b->click();
        settle();
        return child<Tspl>();
    }
    // True only when all three menus are enabled. A false answer therefore proves that at least
    // one is locked, not that all are.
    bool menusEnabled() const
    {
        return ui::isMenuEnabled(w->Utilitare1) && ui::isMenuEnabled(w->Vizualizare1) &&
               ui::isMenuEnabled(w->Imprimare1);
    }
    // Values come back as text in the local form: a stored 6.08 reads "6,08" and a null reads as
    // an empty text.
    QString form(const QString& student, const char* field) { return valueOf("form", student, field); }
    // The table is reread first, so that the answer is the stored setting and not what the dataset
    // held from before.
    double setting(data::Table& t, const char* field)
    {
        t.refresh();
        return t.fieldByName(field).asFloat();
    }
    qint64 pl = 0;
    // Starts again from 0 in each test, since GoogleTest builds a new fixture object for every
    // one.
    int k = 0;
};

TEST_F(SplForm, CAL5AndBothMenuItemsOpenTheFormOnTheThreeCodes)
{
    for (const char* item : {"b_cal5", "Acte_c5_spl", "Acte_c5_sm"}) {
        SCOPED_TRACE(item);
        // Names starting with "b_" are toolbar buttons, the others are menu actions; the two are
        // found and set off in different ways.
        if (QString(item).startsWith("b_")) w->ToolBar1->buttonWidget(item)->click();
        else w->action(item)->trigger();
        settle();
        Tspl* f = child<Tspl>();
        ASSERT_TRUE(f);
        EXPECT_EQ(nivel_document, "CAL5");
        EXPECT_EQ(f->caption(),
                  "Scoala postliceala/Scoala de maistri - Certificat de calificare profesionala nivel 5");
        // The attestation's class and its student are left out: three classes of the four and six
        // students of the seven.
        EXPECT_EQ(d->t_clase.recordCount(), 3);
        EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 6 elevi");
        EXPECT_TRUE(d->t_clase_supliment.filtered());
        f->close();
        settle();
        EXPECT_TRUE(home());
        // The filters belong to the open form. If one outlived it, the next form on the same
        // shared tables would miss rows.
        EXPECT_FALSE(d->t_elevi.filtered());
        EXPECT_FALSE(d->t_clase_supliment.filtered());
    }
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    const QStringList tabs{"Generale", "Examen",  "Diplomă", "Poziţie text", "Font faţă", "Font verso",
                           "Adev. 1",  "Adev. 2", "Taxe",    "Supliment",    "Borderou",  "Listare"};
    // Asserted because the loop below takes the pages by index.
    ASSERT_EQ(f->pages()->count(), tabs.size());
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(f->pages()->tabText(i), tabs[i]);
        // Seven pages open only in an edit: the first five and the two "Adev." ones. "Font verso",
        // "Taxe", "Supliment", "Borderou" and "Listare" can be used without one.
        const bool locked = i <= 4 || tabs[i].startsWith("Adev.");
        EXPECT_EQ(f->pages()->isPageEnabled(tabs[i]), !locked) << tabs[i].toStdString();
    }
    // The lists read once at the opening.
    EXPECT_GE(f->control<QComboBox>("DBComboBox8")->findText("PROBĂ ORALĂ"), 0);
    EXPECT_GE(f->control<QComboBox>("DBComboBox12")->findText("IULIE"), 0);
    EXPECT_GE(f->control<QComboBox>("sesiune_borderou")->findText("IULIE"), 0);
    EXPECT_EQ(f->control<QComboBox>("ComboBox3")->itemText(0), scoala_noastra);
    // Every control and up-down names a field of its record.
    for (const forms::TabSpec& t : f->spec().tabs) {
        // Walks the form's own description, so a field name that its dataset does not have shows
        // up here, even for controls that no test touches.
        for (const forms::FieldSpec& s : t.fields) {
            // A plain control is bound to no field, so there is nothing to look up.
            if (s.kind == forms::FieldKind::Plain) continue;
            EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
        }
        for (const forms::UpDownSpec& u : t.upDowns)
            EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
    }
    // The code follows the class: a foremen class is "sm", a new row "c5" again.
    d->t_clase.locate("clasa", "SM1");
    // Moving to another class is enough to change the code; no button is pressed in between.
    EXPECT_EQ(cod_document, "sm");
}

TEST_F(SplForm, TheAverageIsTheSumOverThreeCutToHundredths)
{
    // A missing mark adds nothing, but the divisor stays three: 9 and 9 alone give 18 / 3 = 6.00.
    // Cutting shows in 10, 10 and 9.99, where 9.9966 stays 9.99. Three marks of 8.29 must give
    // exactly 829, which a careless cut of a binary fraction could turn into 828.
    struct Case {
        std::optional<double> m1, m2, m3;
        qint64 hundredths;
    } cases[] = {
        {9.50, 8.75, 10, 941}, {9, 9, 9, 900},          {10, 10, 9.99, 999}, {9, 9, std::nullopt, 600},
        {8.29, 8.29, 8.29, 829}, {10, 10, 10, 1000},    {std::nullopt, std::nullopt, std::nullopt, 0},
        {9.95, 9.95, 9.95, 995}, {9.99, 9.99, 9.98, 998},
    };
    for (const Case& c : cases)
        EXPECT_EQ(level5::splAverageHundredths(c.m1, c.m2, c.m3), c.hundredths)
            << c.m1.value_or(-1) << " " << c.m2.value_or(-1) << " " << c.m3.value_or(-1);

    // Typed: an emptied mark is 0 when left; a mark beyond 10 is refused.
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    // The marks are typed once with a comma and once with a point; both are taken as the decimal
    // sign.
    type(f, "DBEdit85", "9,50");
    type(f, "DBEdit84", "8.75");
    type(f, "DBEdit83", "10");
    // 28.25 / 3 is 9.4166, cut to 9.41. The average is already in the record before the Post, as
    // each mark is left.
    EXPECT_DOUBLE_EQ(d->t_form.fieldByName("media").asFloat(), 9.41);
    type(f, "DBEdit83", "");
    EXPECT_DOUBLE_EQ(d->t_form.fieldByName("nota proba3").asFloat(), 0);
    // Checked apart from the value, because an emptied mark has to be stored as a real 0.
    EXPECT_FALSE(d->t_form.fieldByName("nota proba3").isNull());
    EXPECT_DOUBLE_EQ(d->t_form.fieldByName("media").asFloat(), 6.08);
    // Cleared so that the message found below can only come from the refused 11.
    boxes.clear();
    type(f, "DBEdit83", "11");
    EXPECT_DOUBLE_EQ(d->t_form.fieldByName("nota proba3").asFloat(), 0);
    EXPECT_FALSE(boxes.texts().isEmpty());
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(form("BALAN ION", "media"), "6,08");

    // "Recalculează mediile": every student of the list from his own marks.
    setField("form", "ALBU ANA", "nota proba1", 10);
    setField("form", "ALBU ANA", "nota proba2", 10);
    setField("form", "ALBU ANA", "nota proba3", 9.99);
    // A wrong average is planted, so that the 9,99 found later can only come from the
    // recalculation.
    setField("form", "ALBU ANA", "media", 1);
    // The marks were written past the form, so its table is reread before the button works on it.
    d->t_form.refresh();
    f->button("Button67")->click();
    EXPECT_EQ(form("ALBU ANA", "media"), "9,99");
    // A student without marks gets an average of 0, while one outside the class shown keeps his
    // null.
    EXPECT_EQ(form("CRISAN DAN", "media"), "0");
    EXPECT_EQ(form("DOBRE EMA", "media"), "");  // another class
}

TEST_F(SplForm, PostCancelAndTheClosePromptKeepTheSixRecordsTogether)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    EXPECT_FALSE(menusEnabled());
    EXPECT_FALSE(w->ToolBar3->isEnabled());
    for (const char* t : {"Generale", "Examen", "Diplomă", "Poziţie text", "Font faţă", "Adev. 1", "Adev. 2"})
        EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t;
    // Writes the same text into one field of each of the six records, so that a record left out of
    // a Post or a Cancel stands out in the joined text.
    auto change = [&](const char* n) {
        d->t_form.fieldByName("nr inreg").setAsString(n);
        d->t_diverse.fieldByName("plnr").setAsString(n);
        d->t_diversebis.fieldByName("sesiune_cal5").setAsString(n);
        d->t_clase.fieldByName("domeniu").setAsString(n);
        d->t_elevi.fieldByName("an abs").setAsString(n);
        d->t_cal5_supliment.fieldByName("titlu").setAsString(n);
    };
    // Joins the six stored values in a fixed order: the two of the student, then the four of the
    // other tables, which are reread first. The supplement may have no row yet, and then counts as
    // an empty text.
    auto stored = [&] {
        QStringList l{form("ALBU ANA", "nr inreg"), valueOf("elevi", "ALBU ANA", "an abs")};
        for (data::Table* t : {&d->t_diverse, &d->t_diversebis, &d->t_clase, &d->t_cal5_supliment}) t->refresh();
        l << d->t_diverse.fieldByName("plnr").asString() << d->t_diversebis.fieldByName("sesiune_cal5").asString()
          << d->t_clase.fieldByName("domeniu").asString()
          << (d->t_cal5_supliment.isEmpty() ? QString() : d->t_cal5_supliment.fieldByName("titlu").asString());
        return l.join("|");
    };
    change("11");
    f->editNavigator()->click(NavButton::Cancel);
    // Five bars with nothing between them are six empty values.
    EXPECT_EQ(stored(), "|||||");
    EXPECT_TRUE(menusEnabled());
    f->editNavigator()->click(NavButton::Edit);
    change("12");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(stored(), "12|12|12|12|12|12");
    // Closing in an edit: No drops every record's change, Yes keeps them.
    f->editNavigator()->click(NavButton::Edit);
    change("13");
    // The answer is queued before the close, because the prompt appears while close() is running.
    boxes.answers({Answer::No});
    f->close();
    settle();
    EXPECT_TRUE(boxes.texts().contains("Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"));
    EXPECT_TRUE(home());
    // The form has been closed, so the pointer is taken anew from a second opening.
    f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    EXPECT_EQ(stored(), "12|12|12|12|12|12");
    f->editNavigator()->click(NavButton::Edit);
    change("14");
    boxes.answers({Answer::Yes});
    f->close();
    settle();
    EXPECT_EQ(form("ALBU ANA", "nr inreg"), "14");
    d->t_diverse.refresh();
    EXPECT_EQ(d->t_diverse.fieldByName("plnr").asString(), "14");
}

// The offsets are stored in millimetres, while the up-downs count half millimetres: 2.5 mm is
// position 5, one click up makes it 6, and 3 mm is stored.
TEST_F(SplForm, OffsetsAndSizesStayInTheirRangesAndTakeTheirInitialValues)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    d->t_diverse.fieldByName("spl f top").setAsFloat(2.5);
    d->t_diverse.fieldByName("spl v cotor").setAsFloat(0.75);
    f->editNavigator()->click(NavButton::Post);
    // The offsets were written straight into the record, so the up-downs have to be set from it
    // again before their positions mean anything.
    f->initializare_margini_tiparire();
    EXPECT_EQ(f->upDown("UpDown1")->position(), 5);
    EXPECT_EQ(f->upDown("UpDown6")->position(), 1);  // the integer part of 1,5
    f->editNavigator()->click(NavButton::Edit);
    f->upDown("UpDown1")->click(ui::UpDown::Button::Up);
    // Thirty clicks are more than the twenty steps between -10 and 10, so the position ends at the
    // limit wherever it began; 10 half millimetres are the 5 mm checked below.
    for (int i = 0; i < 30; ++i) f->upDown("UpDown5")->click(ui::UpDown::Button::Up);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_DOUBLE_EQ(setting(d->t_diverse, "spl f top"), 3);
    EXPECT_DOUBLE_EQ(setting(d->t_diverse, "spl f cotor"), 5);  // a stub goes no further than 5 mm
    struct Range {
        const char* upDown;
        int min, max;
    } ranges[] = {{"UpDown1", -100, 100}, {"UpDown5", -10, 10}, {"UpDown13", 4, 16},
                  {"UpDown16", 4, 12},    {"UpDown12", 4, 12},  {"UpDown55", 4, 12}};
    for (const Range& r : ranges) {
        EXPECT_EQ(f->upDown(r.upDown)->minimum(), r.min) << r.upDown;
        EXPECT_EQ(f->upDown(r.upDown)->maximum(), r.max) << r.upDown;
    }
    // "Valori iniţiale" of each side.
    f->editNavigator()->click(NavButton::Edit);
    // One button for each side, both within one edit, so that a single Post stores the initial
    // values of the two.
    f->button("Button2")->click();
    f->button("Button69")->click();
    f->editNavigator()->click(NavButton::Post);
    struct Size {
        const char* field;
        double value;
    } sizes[] = {{"spl nume s", 10}, {"spl nume d", 12}, {"spl sc abs s", 9}, {"spl forma d", 11},
                 {"cal5f pres s", 9}, {"spl c s", 11},  {"jud v d", 9},        {"cal5v secr d", 9}};
    for (const Size& s : sizes) {
        // The settings are split between two tables: the fields whose names begin with "cal5" are
        // in the second.
        data::Table& t = QString(s.field).startsWith("cal5") ? d->t_diversebis : d->t_diverse;
        EXPECT_DOUBLE_EQ(setting(t, s.field), s.value) << s.field;
    }
    // "Font verso" outside an edit: a click is shown, not stored, and the
    // next Edit shows the stored value again.
    ASSERT_TRUE(f->pages()->isPageEnabled("Font verso"));
    auto* shown = f->control<QLineEdit>("UpDown35_valoare");
    ASSERT_TRUE(shown);
    f->upDown("UpDown35")->click(ui::UpDown::Button::Up);
    EXPECT_EQ(shown->text(), "12");
    EXPECT_DOUBLE_EQ(setting(d->t_diverse, "spl c s"), 11);
    f->editNavigator()->click(NavButton::Edit);
    // Entering the edit has to bring the position back as well as the text. Otherwise the next
    // click would count from the 12 that was only shown.
    EXPECT_EQ(f->upDown("UpDown35")->position(), 11);
    EXPECT_EQ(shown->text(), "11");
    // Posting right away shows that the click made outside the edit does not slip into the record
    // after all.
    f->editNavigator()->click(NavButton::Post);
    EXPECT_DOUBLE_EQ(setting(d->t_diverse, "spl c s"), 11);
}

TEST_F(SplForm, TheRowHeightAnswersItsBadInputs)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    // The page is brought to the front first, since a control on a hidden page cannot take the
    // keyboard focus.
    f->pages()->setActivePage("Borderou");
    auto* e = f->control<QLineEdit>("Edit2");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->text(), "20");
    const QString number = "Valoare incorecta. Reintroduceti numarul.",
                  range = "Introduceti o valoare intre 10 si 30 puncte";
    // The message column holds a short key, "range" or "number", which the loop turns into the
    // full text. Both limits are accepted. The 12,5 stands just before the bad inputs, so the 20
    // that follows is the default height and not the last good value.
    struct Case {
        const char* typed;
        const char* message;  // nullptr: accepted
        double height;
    } cases[] = {{"10", nullptr, 10}, {"30", nullptr, 30},     {"12,5", nullptr, 12.5},
                 {"9,5", "range", 20}, {"31", "range", 20},      {"abc", "number", 20}, {"", "number", 20}};
    for (const Case& c : cases) {
        boxes.clear();
        // Typed over the whole text, as the user does; nothing typed empties it.
        e->setFocus();
        e->selectAll();
        // Typing an empty text would send no key and leave the old number in place, so the
        // selected text is deleted instead.
        if (*c.typed) QTest::keyClicks(e, c.typed);
        else QTest::keyClick(e, Qt::Key_Delete);
        // The input is judged when the field is left, not while it is being typed.
        leave(e);
        if (c.message) {
            EXPECT_TRUE(boxes.texts().contains(QString(c.message) == "range" ? range : number)) << c.typed;
            EXPECT_EQ(e->text(), "20") << c.typed;
        } else {
            EXPECT_TRUE(boxes.texts().isEmpty()) << c.typed;
        }
        EXPECT_DOUBLE_EQ(f->deliveryRowHeight(), c.height) << c.typed;
    }
}

TEST_F(SplForm, TheCopiesAndTheContinuationInBothDisplayModes)
{
    // Added before the form opens, so that the list of exam schools already holds it.
    const qint64 other = addRow(d->diverse, "scoli", {{"nume scoala", "SCOALA VECINA"}});
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    // The points of test 3 follow the "IŞJ GORJ" model.
    EXPECT_FALSE(f->control("DBEdit6")->isEnabled());
    d->t_diversebis.fieldByName("verso_cal5_probe").setAsString("4");
    // The field was set in code and not by a click on the radio group, so its handler is called by
    // hand.
    f->DBRadioGroup3Change();
    EXPECT_TRUE(f->control("DBEdit6")->isEnabled());
    auto* exam = f->control<QComboBox>("ComboBox2");
    const int place = exam->findData(other);
    ASSERT_GT(place, 0);
    exam->setCurrentIndex(place);
    // Qt sends activated() only for a choice made by the user, not for setCurrentIndex(), so the
    // signal is sent here as a click would send it.
    emit exam->activated(place);
    f->button("Button9")->click();
    // This name must be gone at the end: the three tests get their fixed names, for the current
    // student as for the others.
    d->t_form.fieldByName("nume proba1").setAsString("ALTA");
    f->button("Button12")->click();
    d->t_form.fieldByName("serie diploma").setAsString("C5");
    f->button("Button3")->click();
    d->t_elevi.fieldByName("an abs").setAsString("2026");
    f->button("Button6")->click();
    f->button("Button5")->click();
    // The numbering starts at the current student and keeps the width of the number typed: 0099 is
    // followed by 0100 and 0101.
    d->t_form.fieldByName("nr diploma").setAsString("0099");
    f->button("Button68")->click();
    f->editNavigator()->click(NavButton::Post);
    // The copies pass through the whole class, and the list has to return to the student from whom
    // they started.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");  // the current student stays
    struct Row {
        const char *student, *number, *unic;
    } rows[] = {{"ALBU ANA", "0099", "41"}, {"BALAN ION", "0100", "42"}, {"CRISAN DAN", "0101", "43"}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.student);
        EXPECT_EQ(form(r.student, "cod scoala examen"), QString::number(other));
        EXPECT_EQ(form(r.student, "nume proba1"), "PROBĂ PRACTICĂ");
        EXPECT_EQ(form(r.student, "nume proba2"), "PROBĂ SCRISĂ");
        EXPECT_EQ(form(r.student, "nume proba3"), "REALIZARE ŞI SUSŢINERE PROIECT");
        EXPECT_EQ(form(r.student, "serie diploma"), "C5");
        EXPECT_EQ(form(r.student, "nr diploma"), r.number);
        // The registration number comes from each student's own "unic", not from a count that
        // starts at the current one.
        EXPECT_EQ(form(r.student, "nr inreg"), r.unic);
        EXPECT_EQ(valueOf("elevi", r.student, "an abs"), "2026");
    }
    EXPECT_EQ(form("DOBRE EMA", "serie diploma"), "");  // another class

    // Every level-5 student by name: the professional attestation's stays out.
    f->button("Button57")->click();
    EXPECT_FALSE(afisare_pe_clase);
    EXPECT_EQ(d->t_elevi.recordCount(), 6);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_form.fieldByName("serie diploma").setAsString("SP");
    // Across all the classes copying the series asks first, so a Yes is queued before the click.
    boxes.answers({Answer::Yes});
    f->button("Button3")->click();
    d->t_form.fieldByName("nr diploma").setAsString("9");
    f->button("Button68")->click();
    f->editNavigator()->click(NavButton::Post);
    // The series reaches all six students, also the one before the current. The numbers only go
    // forward from BALAN ION: ALBU ANA keeps 0099, and a start of 9 runs on as 10 to 13, over the
    // class borders and without added zeros.
    struct Alpha {
        const char *student, *number;
    } alpha[] = {{"ALBU ANA", "0099"}, {"BALAN ION", "9"}, {"CRISAN DAN", "10"},
                 {"DOBRE EMA", "11"},  {"ENE FLORIN", "12"}, {"FARCAS GELU", "13"}};
    for (const Alpha& r : alpha) {
        EXPECT_EQ(form(r.student, "serie diploma"), "SP") << r.student;
        EXPECT_EQ(form(r.student, "nr diploma"), r.number) << r.student;
    }
    EXPECT_EQ(form("GHEORGHE ION", "serie diploma"), "");
    // A start that is no whole number numbers nothing.
    goTo(*d, "DOBRE EMA");
    f->editNavigator()->click(NavButton::Edit);
    d->t_form.fieldByName("nr diploma").setAsString("A12");
    boxes.clear();
    f->button("Button68")->click();
    f->editNavigator()->click(NavButton::Post);
    // ENE FLORIN keeps the 12 from the earlier numbering, and the user gets a message.
    EXPECT_EQ(form("ENE FLORIN", "nr diploma"), "12");
    EXPECT_FALSE(boxes.texts().isEmpty());
    f->close();
    settle();
    // Closing puts the display by class back, so the choice does not carry over to the next form
    // opened.
    EXPECT_TRUE(afisare_pe_clase);
}

TEST_F(SplForm, TheImportUpdatesTheMembersAndABadMarkChangesNothing)
{
    // The attestation's row is given a text of its own, which must still be there after the
    // import.
    setField("form", "GHEORGHE ION", "nume proba1", "ATESTAT");
    const QString path = dir.file("cal5.xlsx");
    const QString ana = valueOf("elevi", "ALBU ANA", "cnp"), ema = valueOf("elevi", "DOBRE EMA", "cnp"),
                  gelu = valueOf("elevi", "FARCAS GELU", "cnp"), at = valueOf("elevi", "GHEORGHE ION", "cnp");
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    // One whole import: the file is chosen by script, Ok and Yes are queued for the boxes, and the
    // last box shown is returned as the summary.
    auto run = [&] {
        ui::DialogScript dialogs;
        dialogs.choose(path);
        boxes.clear();
        boxes.answers({Answer::Ok, Answer::Yes});
        f->button("Button71")->click();
        return boxes.lastText();
    };
    // Row 1 of the book is the header, so the second student stands in row 3, and his first mark,
    // 10,5, in column C. It is over 10, and that refuses the whole book: ALBU ANA's good row above
    // it is not written either.
    writeImportBook(path, {{ana, "PRACTICA", "9,50", "SCRISA", "8", "PROIECT", "10", "ADMIS", "9,16"},
                           {ema, "PRACTICA", "10,5"}});
    QString summary = run();
    EXPECT_TRUE(summary.contains("Rândul 3, coloana C")) << summary.toStdString();
    EXPECT_EQ(form("ALBU ANA", "nume proba1"), "");

    // The columns are the CNP, three pairs of test name and mark, the final result and the
    // average. Three students are updated; the attestation's CNP and the unknown one are reported
    // by their rows, 5 and 6. The empty last row is counted nowhere.
    writeImportBook(path, {{ana, "PRACTICA", "9,50", "SCRISA", "8", "PROIECT", "10", "ADMIS", "3"},
                           {ema, "PRACTICA", "", "", "7.25"},
                           {gelu, "ORALA"},
                           {at, "PRACTICA"},          // the attestation's row in the same table
                           {"1234567890123", "X"},    // nobody
                           {}});
    summary = run();
    EXPECT_TRUE(summary.contains("Înregistrări actualizate: 3")) << summary.toStdString();
    EXPECT_TRUE(summary.contains("rândul 5: " + at)) << summary.toStdString();
    EXPECT_TRUE(summary.contains("CNP-uri negăsite (1):\nrândul 6: 1234567890123")) << summary.toStdString();
    // The marks 9,5, 8 and 10 would give an average of 9,16, but the book says 3 and 3 is stored:
    // the import does not work it out again. An empty mark stays null and does not become 0.
    struct Value {
        const char *student, *field, *value;
    } values[] = {
        {"ALBU ANA", "nume proba1", "PRACTICA"}, {"ALBU ANA", "nota proba1", "9,5"}, {"ALBU ANA", "nume proba2", "SCRISA"},
        {"ALBU ANA", "nota proba2", "8"},        {"ALBU ANA", "nume proba3", "PROIECT"}, {"ALBU ANA", "nota proba3", "10"},
        {"ALBU ANA", "media cal", "ADMIS"},      {"ALBU ANA", "media", "3"},  // as written, not computed
        {"DOBRE EMA", "nota proba1", ""},        {"DOBRE EMA", "nota proba2", "7,25"},
        {"FARCAS GELU", "nume proba1", "ORALA"}, {"GHEORGHE ION", "nume proba1", "ATESTAT"},
    };
    for (const Value& v : values) EXPECT_EQ(form(v.student, v.field), v.value) << v.student << " " << v.field;

    doar_citire = true;
    boxes.clear();
    f->button("Button71")->click();
    // The flag is global, so it is put back right after the click, before a check can fail.
    doar_citire = false;
    EXPECT_EQ(boxes.texts(), QStringList{"Nu aveţi dreptul să utilizaţi această opţiune!"});
}

TEST_F(SplForm, TheExportsFollowTheCodeAndReadBackWithTheirColumns)
{
    setField("form", "ALBU ANA", "nr diploma", "0002");
    setField("form", "DOBRE EMA", "nr diploma", "0001");
    setField("form", "DOBRE EMA", "media", 9.25);
    // Both tables have a field called "media". With 5 here and 9.25 on the certificate, an export
    // that took the wrong one would show in the file.
    setField("elevi", "DOBRE EMA", "media", 5.0);  // the student's own average is not the certificate's
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    QStringList names;
    QString written, window;
    // The hook is handed the export grid. It notes which grid came and which students it lists,
    // then writes the file and keeps its path for the checks.
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        names.clear();
        window = g.objectName();
        data::DataSet* q = g.source()->dataSet();
        for (q->first(); !q->eof(); q->next()) names << q->fieldByName("nume elev").asString();
        written = g.exportToExcel();
    };
    TempDir out;
    // Declared after the temporary folder it points to, and so destroyed before it.
    ExportFolder place(out.path());
    // "c5" and "pl" share one window with all six students and the qualifier columns. "sm" has its
    // own, with only the two foremen and without those columns.
    struct Case {
        const char* code;
        const char* window;
        int students;
        bool qualifiers;
    } cases[] = {{"c5", "excel_spl", 6, true}, {"pl", "excel_spl", 6, true}, {"sm", "excel_sm", 2, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        // The code is set directly, without moving to another class, since the button goes by its
        // value at the click.
        cod_document = c.code;
        // Emptied so that a click that exports nothing cannot pass on the file of the case before.
        written.clear();
        f->button("Button13")->click();
        EXPECT_EQ(window, c.window);
        EXPECT_EQ(names.size(), c.students) << names.join(",").toStdString();
        EXPECT_FALSE(names.contains("GHEORGHE ION"));
        ASSERT_TRUE(QFileInfo(written).exists()) << written.toStdString();
        const workbook::Workbook wb = workbook::Workbook::load(written);
        const workbook::Sheet& s = wb.sheet(0);
        QStringList header;
        // The columns are found by their headings and not by position, because the two windows do
        // not have the same ones.
        for (int col = 0; col < s.columnCount(); ++col) header << s.text(0, col);
        for (const char* h : {"Nr. inreg", "Serie", "Nr.", "Clasa", "Nume", "CNP", "Sesiune", "Proba 1", "Nota 1",
                              "Proba 3", "Nota 3", "Media"})
            EXPECT_TRUE(header.contains(h)) << h;
        EXPECT_EQ(header.contains("Calif. final"), c.qualifiers);
        EXPECT_EQ(header.contains("Calif. 1"), c.qualifiers);
        EXPECT_FALSE(header.contains("Mama"));  // hidden at the start
        const int name = int(header.indexOf("Nume")), media = int(header.indexOf("Media"));
        ASSERT_GE(name, 0);
        ASSERT_GE(media, 0);
        // Stays -1 if the student is missing. The search starts under the header, so a row that
        // was found is greater than 0.
        int ema = -1;
        for (int r = 1; r < s.rowCount(); ++r)
            if (s.text(r, name) == "DOBRE EMA") ema = r;
        ASSERT_GT(ema, 0);
        EXPECT_TRUE(s.text(ema, media).startsWith("9,25")) << s.text(ema, media).toStdString();
    }
    // A code that is none of the three opens no window: the name, emptied first, stays empty.
    cod_document = "at";
    window.clear();
    f->button("Button13")->click();
    EXPECT_TRUE(window.isEmpty());
    f->close();
    settle();
}

}  // namespace vel::test
