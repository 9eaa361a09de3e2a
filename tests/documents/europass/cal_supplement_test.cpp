// The tab "Supliment" of the level-3 and level-4 forms driven as a
// secretary would: its nine sub-tabs and the level's captions, its row
// stored, cancelled and made for a student without one with the form's
// edit, the ">" buttons over the list (a view-only user refused), the
// series and number taken from the certificates, the size up-downs, and the
// two prints, in any mode.

#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/entry_fixture.h"
#include "documents/europass/europass_fill.h"
#include "documents/spl_supplement_rows.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"

namespace vel::test {

using ui::NavButton;

namespace {

// Holds what differs between the two forms under test, so the test bodies run for either level
// without asking which one it is. The document table holds the certificate's series and number,
// and the supplement table holds the rows edited in the tab.
struct Level {
    const char *code, *document, *supplement, *sort8;
    bool diacritics;
    const char* sizes[3];  // the up-downs of "dim aptitudini", "dim ocupatii", "dim baza"
    const char* printWord;
};
// The same control name can stand for different fields: UpDown40 is the size of "dim baza" on c3
// but of "dim aptitudini" on c4. Tests must therefore reach the up-downs through the index in
// sizes, not by a fixed name.
const Level kLevels[] = {
    {"c3", "Cal3", "cal3_supliment", "3", true, {"UpDown24", "UpDown25", "UpDown40"}, "Listare"},
    {"c4", "cal4", "cal4_supliment", "4", false, {"UpDown40", "UpDown41", "UpDown42"}, "Imprimare"},
};

// Each test starts with a class of three students, of whom only ALBU ANA has a supplement row. The
// row counts in the tests build on this: 1 at the start, 2 after an edit of BALAN ION, 3 after a
// copy to the class.
class CalSupplement : public EntryForms, public ::testing::WithParamInterface<Level> {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        // The print test writes a template into this folder, and opening a file for writing does
        // not create missing directories.
        QDir().mkpath(model::defaultInstallationRoot());
        // The program's own template, whatever an earlier case left there.
        QFile::remove(QDir(model::defaultInstallationRoot()).filePath("r_europass_FR.fr3"));
        const Level& l = GetParam();
        // Passing the level's document table gives the students their certificate rows, which
        // setField then finds and edits below.
        addClass("X P", "Sort8", l.sort8, {"ALBU ANA", "BALAN ION", "CRISAN DAN"}, l.document);
        const char* names[] = {"ALBU ANA", "BALAN ION", "CRISAN DAN"};
        for (int k = 1; k <= 3; ++k) {
            // Series and number differ by student, S1/901, S2/902 and S3/903 in list order, so a
            // value taken from the wrong certificate shows up.
            setField(l.document, names[k - 1], "serie diploma", QString("S%1").arg(k));
            setField(l.document, names[k - 1], "nr diploma", QString::number(900 + k));
        }
        // Only the first has a supplement row.
        data::Table e("e", &d->datele2000);
        e.setTableName("elevi");
        e.open();
        // The supplement row is keyed by the student's "cod", so the student must be found first;
        // a failed assertion here also keeps the test body from running.
        ASSERT_TRUE(e.locate("nume elev", "ALBU ANA"));
        addRow(d->datele2000, l.supplement, supplementOf(e.fieldByName("cod").asInteger(), 1));
    }
    forms::EntryForm* openForm() { return open<forms::EntryForm>(GetParam().code); }
    // Reads through tables opened anew, so it sees what is stored rather than what is being typed,
    // and leaves the current student of the form where it was. The link column here is "cod_elev"
    // with an underscore, which is why the base fixture's valueOf, looking for "cod elev", does
    // not serve.
    QString supplement(const QString& student, const char* field)
    {
        data::Table e("e", &d->datele2000), t("t", &d->datele2000);
        e.setTableName("elevi");
        t.setTableName(GetParam().supplement);
        e.open();
        t.open();
        if (!e.locate("nume elev", student)) return "<no student>";
        if (!t.locate("cod_elev", e.fieldByName("cod").value())) return "<no row>";
        return t.fieldByName(field).asString();
    }
    // Counts the whole table rather than the students who have a row, so a second row made for the
    // same student is caught too.
    int supplementRows()
    {
        data::Table t("t", &d->datele2000);
        t.setTableName(GetParam().supplement);
        t.open();
        return t.recordCount();
    }
    // The literals hold UTF-8 text, so the conversion is spelled out before they are compared with
    // captions.
    QString said(const char* withDiacritics, const char* without) const
    {
        return QString::fromUtf8(GetParam().diacritics ? withDiacritics : without);
    }
};

// The level's code becomes the suffix of the test name, as in /c3. It must stay unique and made of
// letters, digits or underscores, as GoogleTest requires.
INSTANTIATE_TEST_SUITE_P(Levels, CalSupplement, ::testing::ValuesIn(kLevels),
                         [](const auto& i) { return std::string(i.param.code); });

TEST_P(CalSupplement, TheNineSubTabsWithTheLevelsCaptionsAndWhatAnEditOpens)
{
    forms::EntryForm* f = openForm();
    ASSERT_TRUE(f);
    auto* inner = f->findChild<ui::PageControl*>("PageControl2");
    ASSERT_TRUE(inner);
    EXPECT_TRUE(f->pages()->page("Supliment")->isAncestorOf(inner));
    const QStringList subTabs{"Date 1-2", "Date 3",   "Date 4",   "Date 5.1",           "Date 5.2",
                              "Date 5.3", "Date 6.1", "Date 6.2", "Vizualizare/Listare"};
    // Stops the test on a wrong count, because the loop below indexes subTabs and the tabs
    // together.
    ASSERT_EQ(inner->count(), subTabs.size());
    for (int i = 0; i < subTabs.size(); ++i) EXPECT_EQ(inner->tabText(i), subTabs[i]);
    const Level& l = GetParam();
    const struct {
        const char *control, *subTab;
    } places[] = {{"seria", "Date 1-2"},         {"nr", "Date 1-2"},       {"titlu_tradus", "Date 1-2"},
                  {"Button52", "Date 1-2"},      {"Button32", "Date 1-2"}, {"aptitudini", "Date 3"},
                  {"Button34", "Date 3"},        {"ocupatii", "Date 4"},   {"acces", "Date 5.1"},
                  {"acorduri", "Date 5.2"},      {"baza_legala", "Date 5.3"}, {"durata_totala", "Date 6.1"},
                  {"Button47", "Date 6.1"},      {"obtinere", "Date 6.1"}, {"informatii_suplimentare", "Date 6.2"},
                  {"Button49", "Date 6.2"},      {l.sizes[2], "Vizualizare/Listare"},
                  {"Button54", "Vizualizare/Listare"}, {"DBCheckBox_cap6", "Vizualizare/Listare"},
                  {"Button57", "Vizualizare/Listare"}, {"Button61", "Vizualizare/Listare"}};
    for (const auto& p : places) {
        // Ends the test at a missing control, before its pointer is handed to isAncestorOf.
        ASSERT_TRUE(f->control(p.control)) << p.control;
        EXPECT_TRUE(inner->page(p.subTab)->isAncestorOf(f->control(p.control))) << p.control;
    }

    // The level's own words.
    auto caption = [&](const char* control) {
        auto* label = f->findChild<QLabel*>(QString(control) + "_eticheta");
        return label ? label->text() : QString("<none>");
    };
    EXPECT_EQ(caption("titlu"), said("Titlul certificatului (tastaţi ENTER unde doriţi linie nouă)",
                                     "Titlul certificatului (tastati ENTER unde doriti linie noua)"));
    EXPECT_EQ(caption("aptitudini"), said("Profilul aptitudinilor şi competenţelor (tastaţi ENTER unde doriţi linie nouă)",
                                          "Profilul aptitudinilor si competentelor (tastati ENTER unde doriti linie noua)"));
    EXPECT_EQ(caption("procent2"), said("Dobândită în şcoală sau la agentul economic",
                                        "Dobandita in scoala sau la agentul economic"));
    EXPECT_EQ(caption("seria"), "Seria");
    EXPECT_TRUE(f->findChild<QGroupBox*>(said("Forţează pagină nouă începând cu...", "Forteaza pagina noua incepand cu...")));
    EXPECT_TRUE(f->findChild<QGroupBox*>("Fonturi supliment"));
    EXPECT_EQ(f->button("Button57")->text(), QString("Vizualizare/%1 ELEVUL CURENT").arg(l.printWord));
    EXPECT_EQ(f->button("Button61")->text(), QString::fromUtf8("Vizualizare/%1 TOATĂ CLASA").arg(l.printWord));
    EXPECT_EQ(f->button("Button52")->text(), "Preia seria si nr. de la certificat");
    EXPECT_EQ(f->button("Button31")->toolTip(), "Copiaza pentru intreaga clasa");
    EXPECT_EQ(f->button("Button55")->toolTip(), "Fonturile acestui elev pentru intreaga clasa");

    // isEnabledTo counts the control and its parents below the form, but not the form itself or
    // the window around it, so the result reflects the edit state alone.
    auto enabled = [&](const char* control) { return f->control(control)->isEnabledTo(f); };
    for (const char* c : {"seria", "baza_legala", l.sizes[1], "DBCheckBox_cap4", "Button52", "Button54"})
        EXPECT_FALSE(enabled(c)) << c;
    EXPECT_TRUE(enabled("Button57"));
    EXPECT_TRUE(enabled("Button61"));
    f->editNavigator()->click(NavButton::Edit);
    for (const char* c : {"seria", "baza_legala", l.sizes[1], "DBCheckBox_cap4", "Button52", "Button54"})
        EXPECT_TRUE(enabled(c)) << c;
    EXPECT_TRUE(enabled("Button57"));
    // The whole class prints from the stored rows: not while an edit is open.
    EXPECT_FALSE(enabled("Button61"));
    // Leaving the edit must restore both sides: the fields lock again and the class print returns.
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_FALSE(enabled("seria"));
    EXPECT_TRUE(enabled("Button61"));
}

TEST_P(CalSupplement, AnEditStoresTheRowMakesOneForAStudentWithoutAndCancelDropsIt)
{
    forms::EntryForm* f = openForm();
    ASSERT_TRUE(f);
    const Level& l = GetParam();
    // The student is chosen before the edit starts; he has no supplement row, so the edit itself
    // has to make one.
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    type(f, "seria", "XY");
    f->control<QPlainTextEdit>("titlu")->setPlainText("TITLU BALAN\nRÂNDUL DOI");
    // Starts from a known position, so one click up gives the 11 checked below.
    f->upDown(l.sizes[0])->setPosition(10);
    f->upDown(l.sizes[0])->click(ui::UpDown::Button::Up);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(supplement("BALAN ION", "seria"), "XY");
    EXPECT_EQ(supplement("BALAN ION", "titlu"), "TITLU BALAN\nRÂNDUL DOI");
    EXPECT_EQ(supplement("BALAN ION", "dim aptitudini"), "11");
    // The row from SetUp plus the one made for BALAN ION.
    EXPECT_EQ(supplementRows(), 2);

    // The sizes stop at 12.
    f->editNavigator()->click(NavButton::Edit);
    f->upDown(l.sizes[2])->setPosition(4);
    // Five clicks from 4 give 9, which stays under the limit and shows that clicks count one by
    // one.
    for (int i = 0; i < 5; ++i) f->upDown(l.sizes[2])->click(ui::UpDown::Button::Up);
    f->control<QPlainTextEdit>("titlu")->setPlainText("ALT TITLU");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(supplement("BALAN ION", "dim baza"), "9");
    f->editNavigator()->click(NavButton::Edit);
    f->upDown(l.sizes[2])->setPosition(10);
    // Ten clicks from 10 would reach 20; the stored value must be 12.
    for (int i = 0; i < 10; ++i) f->upDown(l.sizes[2])->click(ui::UpDown::Button::Up);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(supplement("BALAN ION", "dim baza"), "12");

    // Cancel drops what was typed.
    f->editNavigator()->click(NavButton::Edit);
    f->control<QPlainTextEdit>("titlu")->setPlainText("NU SE PĂSTREAZĂ");
    f->editNavigator()->click(NavButton::Cancel);
    // "ALT TITLU" was posted two edits earlier, so it is the value a cancelled edit has to fall
    // back to.
    EXPECT_EQ(supplement("BALAN ION", "titlu"), "ALT TITLU");
}

TEST_P(CalSupplement, TheCopyButtonsFillTheListAndAViewOnlyUserIsRefused)
{
    forms::EntryForm* f = openForm();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    // Pairs each copy button with the fields it carries to the rest of the list. Button52 is left
    // out because it takes values from the certificates instead of from the current student.
    const struct {
        const char* button;
        QStringList fields;
    } copies[] = {
        {"Button32", {"seria"}},
        {"Button50", {"nr"}},
        {"Button31", {"titlu"}},
        {"Button33", {"titlu_tradus"}},
        {"Button34", {"abilitati_cheie"}},
        {"Button35", {"ocupatii"}},
        {"Button36", {"institutia"}},
        {"Button37", {"nivelul"}},
        {"Button38", {"acces"}},
        {"Button41", {"autoritatea"}},
        {"Button42", {"grila"}},
        {"Button43", {"acorduri"}},
        {"Button44", {"baza_legala"}},
        {"Button45", {"obtinere"}},
        {"Button46", {"procent1", "procent2", "procent3"}},
        {"Button47", {"durata1", "durata2", "durata3", "durata_totala"}},
        {"Button48", {"conditii_admitere"}},
        {"Button49", {"informatii_suplimentare"}},
        {"Button54", {"dim aptitudini", "dim ocupatii", "dim baza"}},
        {"Button55", {"cap4", "cap5", "cap6"}},
    };
    // The refusal is tried with the edit open, when the buttons are enabled, so it has to come
    // from the click itself.
    doar_citire = true;
    for (const auto& c : copies) {
        // Emptied for each button, or the message of the previous one would satisfy the check.
        boxes.clear();
        f->button(c.button)->click();
        EXPECT_FALSE(boxes.texts().isEmpty()) << c.button;
    }
    boxes.clear();
    f->button("Button52")->click();
    EXPECT_FALSE(boxes.texts().isEmpty());
    doar_citire = false;
    // The refused clicks must not have made rows for the other two students.
    EXPECT_EQ(supplementRows(), 1);

    // The first ">" makes the rows of the two students without one.
    f->control<QPlainTextEdit>("titlu")->setPlainText("TITLU COMUN");
    // Toggled so that cap5 differs from cap4; with equal values, a copy into the wrong one of them
    // would go unnoticed.
    f->control<ui::DBCheckBox>("DBCheckBox_cap5")->click();
    for (const auto& c : copies) {
        SCOPED_TRACE(c.button);
        f->button(c.button)->click();
        for (const QString& field : c.fields)
            for (const char* s : {"BALAN ION", "CRISAN DAN"})
                EXPECT_EQ(supplement(s, field.toLatin1().constData()), supplement("ALBU ANA", field.toLatin1().constData()))
                    << s << " " << field.toStdString();
        // The copy covers the whole list and must come back to the student it started from.
        EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    }
    // Twenty buttons were pressed, yet only two rows were added: later copies must reuse the rows
    // made by the first.
    EXPECT_EQ(supplementRows(), 3);
    EXPECT_EQ(supplement("CRISAN DAN", "titlu"), "TITLU COMUN");
    EXPECT_EQ(supplement("CRISAN DAN", "dim baza"), "8");
    EXPECT_EQ(supplement("CRISAN DAN", "cap5"), supplement("ALBU ANA", "cap5"));
    EXPECT_NE(supplement("CRISAN DAN", "cap5"), supplement("CRISAN DAN", "cap4"));

    // Each student takes his own certificate's series and number.
    f->button("Button52")->click();
    const char* students[] = {"ALBU ANA", "BALAN ION", "CRISAN DAN"};
    for (int k = 1; k <= 3; ++k) {
        EXPECT_EQ(supplement(students[k - 1], "seria"), QString("S%1").arg(k));
        EXPECT_EQ(supplement(students[k - 1], "nr"), QString::number(900 + k));
    }
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    // The edit was opened before the certificates were read; posting it must not bring the earlier
    // number back over 901.
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(supplement("ALBU ANA", "nr"), "901");
}

TEST_P(CalSupplement, ThePrintsOfTheCurrentStudentAsTypedAndOfTheWholeList)
{
    forms::EntryForm* f = openForm();
    ASSERT_TRUE(f);
    report::PreparedReport shown;
    QString title;
    // Captures by reference, so shown and title hold the latest print and must outlive the form's
    // use of the hook.
    f->previewHook = [&](const report::PreparedReport& r, const QString& t) {
        shown = r;
        title = t;
    };
    // A view-only user prints too.
    doar_citire = true;
    // Starts from a student who gets no page, which shows that the class print does not depend on
    // the current one and returns to him.
    goTo(*d, "CRISAN DAN");
    boxes.clear();
    f->button("Button61")->click();
    // The students of the list without a supplement row get no page: they are named.
    EXPECT_EQ(boxes.texts(), QStringList{qualification::studentsWithoutSupplementText({"BALAN ION", "CRISAN DAN"})});
    EXPECT_EQ(title, "Supliment la certificat");
    // Only the first has a row; no page footer in the list's print.
    EXPECT_EQ(textsOf(shown, "sernr"), QStringList{"Seria AB nr. 1001"});
    EXPECT_TRUE(textsOf(shown, "pagina").isEmpty());
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "CRISAN DAN");
    doar_citire = false;

    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    f->control<QPlainTextEdit>("titlu")->setPlainText("TITLU NESALVAT");
    // Printed while the edit is open: the title must be the typed one, although the table still
    // holds the old one.
    f->button("Button57")->click();
    EXPECT_EQ(textsOf(shown, "titlu"), QStringList{"TITLU NESALVAT"});
    EXPECT_FALSE(textsOf(shown, "pagina").isEmpty());
    EXPECT_TRUE(d->t_elevi.fieldByName("nume elev").asString() == "ALBU ANA");
    f->editNavigator()->click(NavButton::Cancel);
    // Only the title is taken from this row, so the student id 0 does not matter. It shows that
    // printing the typed text did not store it.
    EXPECT_EQ(supplement("ALBU ANA", "titlu"), supplementOf(0, 1)["titlu"].toString());

    // A template that cannot be read is named, and nothing is shown.
    QFile broken(QDir(model::defaultInstallationRoot()).filePath("r_europass_FR.fr3"));
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("<layout name=\"r_europass_FR\" version=\"99\"><page><band");
    // Closing flushes the text to disk; without it the print could find an empty file.
    broken.close();
    // Cleared so that the earlier prints cannot pass for a result of this one; title stays empty
    // when the hook is not called.
    shown = {};
    title.clear();
    boxes.clear();
    goTo(*d, "BALAN ION");
    f->button("Button61")->click();
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts().join("\n").contains("r_europass_FR.fr3")) << boxes.texts().join("\n").toStdString();
    EXPECT_TRUE(title.isEmpty());
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
    // Not reached when an assertion above ends the test, which is why SetUp removes the same file
    // as well.
    QFile::remove(broken.fileName());
}

}  // namespace
}  // namespace vel::test
