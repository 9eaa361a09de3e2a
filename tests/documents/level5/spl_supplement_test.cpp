// The tab "Supliment" of the level-5 form driven as a secretary would: its
// sub-tabs, its fields stored with the form's edit, its ">" buttons (a
// view-only user refused), the series and number taken from the
// certificates, and its two prints.

#include <QDir>
#include <QPlainTextEdit>
#include <QPushButton>

#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/entry_fixture.h"
#include "documents/europass/F_importsuplimente.h"
#include "documents/level5/F_spl.h"
#include "documents/spl_supplement_rows.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"

namespace vel::test {

using level5::Tspl;
using ui::NavButton;

// Seeds one class of three students of whom just ALBU ANA has a supplement row, so a test can tell
// a row that was changed from one that was made. The helpers open tables of their own on the same
// database: they report what is stored, not what still sits in the form's open edit.
class SplSupplementForm : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        // The program's installation root, where the prints find their templates.
        QDir().mkpath(model::defaultInstallationRoot());
        const qint64 cls = addRow(d->datele2000, QStringLiteral("clase"),
                                  {{"clasa", "PL1"}, {"nivel", "SPL"}, {"forma inv", "ZI"}, {"Sort2", "pl"}});
        int k = 0;
        // k keeps the students' values apart: student 3 gets unic 73, series S3 and number 903, so
        // a value copied from a classmate cannot pass for his own.
        for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
            ++k;
            const qint64 id = addRow(d->datele2000, QStringLiteral("elevi"),
                                     {{"nume elev", s}, {"cod clasa", cls}, {"Sort2", "pl"},
                                      {"cnp", QStringLiteral("180010110000%1").arg(k)}, {"unic", QString::number(70 + k)}});
            // The certificate rows Button56 takes series and number from. They differ from the
            // seeded supplement's, which print as AB and 1001, so the change to S1 shows.
            addRow(d->datele2000, QStringLiteral("form"),
                   {{"cod elev", id}, {"serie diploma", QString("S%1").arg(k)}, {"nr diploma", QString::number(900 + k)},
                    {"invatamant", k == 1 ? "POSTLICEAL" : ""}});
            // Only the first has a supplement row.
            if (k == 1) addRow(d->datele2000, QStringLiteral("cal5_supliment"), supplementOf(id, 1));
        }
    }
    Tspl* openCal5()
    {
        w->openDocument("c5");
        settle();
        return child<Tspl>();
    }
    // Goes from the name to the student's key, then from the key to the supplement row. A failed
    // step returns a marker rather than an empty text, so a mismatch says which lookup failed. A
    // marker also differs from "", so a check for a non-empty field needs one of an exact value
    // beside it.
    QString supplement(const QString& student, const char* field)
    {
        data::Table e("e", &d->datele2000), t("t", &d->datele2000);
        e.setTableName("elevi");
        t.setTableName("cal5_supliment");
        e.open();
        t.open();
        if (!e.locate("nume elev", student)) return "<no student>";
        if (!t.locate("cod_elev", e.fieldByName("cod").value())) return "<no row>";
        return t.fieldByName(field).asString();
    }
    int supplementRows()
    {
        data::Table t("t", &d->datele2000);
        t.setTableName("cal5_supliment");
        t.open();
        return t.recordCount();
    }
};

TEST_F(SplSupplementForm, TheNineSubTabsAndWhatAnEditOpens)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    auto* inner = f->findChild<ui::PageControl*>("PageControl2");
    ASSERT_TRUE(inner);
    const QStringList subTabs{"Date 1-2", "Date 3",   "Date 4",   "Date 5.1",           "Date 5.2",
                              "Date 5.3", "Date 6.1", "Date 6.2", "Vizualizare/Listare"};
    ASSERT_EQ(inner->count(), subTabs.size());
    for (int i = 0; i < subTabs.size(); ++i) EXPECT_EQ(inner->tabText(i), subTabs[i]);
    // Every control of a sub-tab stands on its sub-tab.
    const struct {
        const char *control, *subTab;
    } places[] = {{"DBEdit_seria", "Date 1-2"},      {"Button56", "Date 1-2"},
                  {"DBMemo_aptitudini", "Date 3"},   {"DBMemo_ocupatii", "Date 4"},
                  {"DBMemo_acces", "Date 5.1"},      {"DBMemo_acorduri", "Date 5.2"},
                  {"DBMemo_baza", "Date 5.3"},       {"DBEdit_durata_totala", "Date 6.1"},
                  {"DBMemo_obtinere", "Date 6.1"},   {"DBMemo_informatii", "Date 6.2"},
                  {"UpDown29", "Vizualizare/Listare"}, {"DBCheckBox_cap6", "Vizualizare/Listare"},
                  {"Button55", "Vizualizare/Listare"}};
    for (const auto& p : places)
        EXPECT_TRUE(inner->page(p.subTab)->isAncestorOf(f->control(p.control))) << p.control;

    // isEnabledTo(f) counts disabled parents between the control and the form but leaves out the
    // form itself, so a control on a disabled sub-tab reads as disabled, and sub-tabs need not be
    // brought to the front.
    auto enabled = [&](const char* control) { return f->control(control)->isEnabledTo(f); };
    EXPECT_FALSE(enabled("DBEdit_seria"));
    EXPECT_FALSE(enabled("DBMemo_baza"));
    EXPECT_FALSE(enabled("UpDown42"));
    EXPECT_FALSE(enabled("DBCheckBox_cap4"));
    EXPECT_TRUE(enabled("Button53"));
    EXPECT_TRUE(enabled("Button55"));
    f->editNavigator()->click(NavButton::Edit);
    EXPECT_TRUE(enabled("DBEdit_seria"));
    EXPECT_TRUE(enabled("DBMemo_baza"));
    EXPECT_TRUE(enabled("UpDown42"));
    EXPECT_TRUE(enabled("DBCheckBox_cap4"));
    EXPECT_TRUE(enabled("Button53"));
    // The whole class prints from the stored rows: not while an edit is open.
    EXPECT_FALSE(enabled("Button55"));
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_FALSE(enabled("DBEdit_seria"));
    EXPECT_TRUE(enabled("Button55"));
}

TEST_F(SplSupplementForm, AnEditStoresTheSupplementAndMakesTheRowOfAStudentWithoutOne)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    type(f, "DBEdit_seria", "XY");
    f->control<QPlainTextEdit>("DBMemo_titlu")->setPlainText("TITLU BALAN");
    // One step up has to leave some value in "dim aptitudini" of a student who had no row; the
    // value itself is not fixed here.
    f->upDown("UpDown29")->click(ui::UpDown::Button::Up);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(supplement("BALAN ION", "seria"), "XY");
    EXPECT_EQ(supplement("BALAN ION", "titlu"), "TITLU BALAN");
    EXPECT_NE(supplement("BALAN ION", "dim aptitudini"), "");
    // ALBU ANA's seeded row plus the one just made: CRISAN DAN, never visited, gets none.
    EXPECT_EQ(supplementRows(), 2);

    // Cancel drops what was typed.
    f->editNavigator()->click(NavButton::Edit);
    f->control<QPlainTextEdit>("DBMemo_titlu")->setPlainText("ALT TITLU");
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(supplement("BALAN ION", "titlu"), "TITLU BALAN");
}

TEST_F(SplSupplementForm, TheCopyButtonsFillTheClassAndAViewOnlyUserIsRefused)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    // The ">" buttons stand on the sub-tabs an edit opens.
    f->editNavigator()->click(NavButton::Edit);
    const struct {
        const char* button;
        QStringList fields;
    } copies[] = {
        {"Button33", {"titlu"}},
        {"Button36", {"abilitati_cheie"}},
        {"Button47", {"procent1", "procent2", "procent3"}},
        {"Button48", {"durata1", "durata2", "durata3", "durata_totala"}},
        {"Button52", {"informatii_suplimentare"}},
        {"Button62", {"dim aptitudini", "dim ocupatii", "dim baza"}},
        {"Button63", {"cap4", "cap5", "cap6"}},
    };
    // The edit was opened before the flag is set, so the refusals below come from the buttons
    // themselves. doar_citire is global and has to go back to false before the copies that should
    // work.
    doar_citire = true;
    for (const auto& c : copies) {
        // Emptied for each button, or the refusal of an earlier one would satisfy the check.
        boxes.clear();
        f->button(c.button)->click();
        EXPECT_FALSE(boxes.texts().isEmpty()) << c.button;
    }
    boxes.clear();
    f->button("Button56")->click();
    EXPECT_FALSE(boxes.texts().isEmpty());
    doar_citire = false;
    EXPECT_EQ(supplementRows(), 1);

    const QVariantMap first = supplementOf(0, 1);
    // The edit opened above is still pending, yet supplement() already sees the classmates'
    // values: the copies are stored at the click, not at Post.
    for (const auto& c : copies) {
        SCOPED_TRACE(c.button);
        f->button(c.button)->click();
        for (const QString& field : c.fields)
            for (const char* s : {"BALAN ION", "CRISAN DAN"})
                EXPECT_EQ(supplement(s, field.toLatin1().constData()), supplement("ALBU ANA", field.toLatin1().constData()))
                    << s << " " << field.toStdString();
    }
    EXPECT_EQ(supplementRows(), 3);
    // Equality with ALBU ANA would also hold if her own values had been lost, so two columns are
    // held to the seeded values.
    EXPECT_EQ(supplement("CRISAN DAN", "titlu"), first["titlu"].toString());
    EXPECT_EQ(supplement("CRISAN DAN", "dim baza"), "8");
    // The student the copies started from is current again.
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");

    // Each student takes his own certificate's series and number.
    f->button("Button56")->click();
    // AB becomes S1 in storage before Post; the check repeated after Post shows that the open edit
    // does not write the old series back.
    EXPECT_EQ(supplement("ALBU ANA", "seria"), "S1");
    EXPECT_EQ(supplement("BALAN ION", "seria"), "S2");
    EXPECT_EQ(supplement("CRISAN DAN", "nr"), "903");
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(supplement("ALBU ANA", "seria"), "S1");
}

TEST_F(SplSupplementForm, ThePrintsOfTheCurrentStudentAsTypedAndOfTheWholeClass)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    report::PreparedReport shown;
    QString title;
    // The hook keeps the last report and title in the test's locals, so each print overwrites what
    // the one before left in them.
    f->previewHook = [&](const report::PreparedReport& r, const QString& t) {
        shown = r;
        title = t;
    };
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    // Typed but not posted: the print has to show this text while the stored title stays the
    // seeded one, which the check after Cancel confirms.
    f->control<QPlainTextEdit>("DBMemo_titlu")->setPlainText("TITLU NESALVAT");
    boxes.clear();
    f->button("Button53")->click();
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join("\n").toStdString();
    EXPECT_EQ(title, "Supliment la certificat");
    EXPECT_EQ(textsOf(shown, "titlu"), QStringList{"TITLU NESALVAT"});
    EXPECT_TRUE(d->t_cal5_supliment.editing());  // printing stored nothing
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(supplement("ALBU ANA", "titlu"), supplementOf(0, 1)["titlu"].toString());

    // The whole class: only the first has a row, and no page footer.
    goTo(*d, "CRISAN DAN");
    // The print covers the class, not the current student: CRISAN DAN stands selected, yet the one
    // "sernr" is ALBU ANA's.
    f->button("Button55")->click();
    EXPECT_EQ(textsOf(shown, "sernr"), QStringList{"Seria AB nr. 1001"});
    EXPECT_TRUE(textsOf(shown, "pagina").isEmpty());
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "CRISAN DAN");

    // "Importă Europass" opens the copy of a supplement from another year, on
    // the level-5 supplements.
    boxes.clear();
    EXPECT_EQ(f->button("Button66")->toolTip(), "Importa datele supliment de la alt elev");
    QStringList opened;
    // The hook is static and captures a local by reference, so it must be cleared before the test
    // ends, or a later modal form would write into a dead list.
    ui::Form::modalHook = [&](ui::Form& w) {
        if (qobject_cast<qualification::Timportsuplimente*>(&w)) opened << w.objectName();
    };
    f->button("Button66")->click();
    ui::Form::modalHook = nullptr;
    EXPECT_EQ(opened.size(), 1);
    EXPECT_TRUE(boxes.texts().isEmpty()) << boxes.texts().join('\n').toStdString();
    // The tables are chosen by the code of the open document, so the target must be the very table
    // this form edits, hence the comparison of addresses.
    const qualification::SupplementTables tables = qualification::supplementTables(*d, cod_document);
    EXPECT_EQ(tables.target, &d->t_cal5_supliment);
}

}  // namespace vel::test
