// The high-school diploma form on the entry-form base, driven as a secretary
// would: open it from the main window, edit, post and cancel across its
// tables, step the print settings, copy values to the class or to every
// student of the family, continue the numbering, export and close.

#include <QComboBox>
#include <QPushButton>

#include "datamodel/families.h"
#include "printing/dispatch.h"
#include "documents/highschool/F_lic.h"
#include "documents/entry_fixture.h"
#include "datamodel/dm_fixture.h"
#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"

namespace vel::test {

namespace {
const QString kBeingEditedElsewhere = "Înregistrarea este modificată acum de pe altă staţie. Încercaţi din nou după ce "
                                      "acolo se salvează sau se renunţă la modificare.";
}

using highschool::Tlic;
using ui::Answer;
using ui::NavButton;

class LicForm : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        a = addClass("XII A", "Sort4", "l", {"ALBU ANA", "BALAN ION", "CRISAN DAN"});
        b = addClass("XII B", "Sort4", "l", {"DOBRE EMA", "ENE FLORIN"});
        addClass("XI C", "Sort4", "-", {"FARCAS GELU"});
    }
    qint64 a = 0, b = 0;
};

TEST_F(LicForm, OpensOnTheFamilyWithItsTabsLockedAndTheMainWindowInCertificateMode)
{
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    EXPECT_EQ(cod_document, "lic");
    EXPECT_EQ(nivel_document, "LIC");
    EXPECT_EQ(d->t_clase.recordCount(), 2);  // the class outside the family is not listed
    EXPECT_EQ(d->t_elevi.recordCount(), 3);
    EXPECT_EQ(w->StatusBar2->panelText(0), "Clasa  XII A: 3 elevi");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 5 elevi");
    const QStringList locked = {"Diplomă", "Poziţie text", "Fonturi"}, open = {"Adev. 2", "Borderou"};
    for (const QString& t : locked) EXPECT_FALSE(f->pages()->isPageEnabled(t)) << t.toStdString();
    for (const QString& t : open) EXPECT_TRUE(f->pages()->isPageEnabled(t)) << t.toStdString();
    // "Listare" is there, empty for the user: its options are carried, not shown.
    EXPECT_EQ(f->pages()->pageIndex("Listare"), 5);
    EXPECT_FALSE(f->pages()->isPageEnabled("Listare"));
    EXPECT_FALSE(f->button("Button14")->isVisible());
    EXPECT_TRUE(f->editNavigator()->isEnabled());
    EXPECT_FALSE(w->ToolBar1->isEnabled());
    EXPECT_TRUE(w->ToolBar3->isVisible());

    // Our school first in both school lists, then the other schools.
    auto* list = f->control<QComboBox>("scoala_elib");
    ASSERT_TRUE(list);
    EXPECT_EQ(list->itemText(0), scoala_noastra);

    f->close();
    settle();
    EXPECT_TRUE(home());
    EXPECT_FALSE(d->t_elevi.filtered());
    EXPECT_TRUE(afisare_pe_clase);
}

TEST_F(LicForm, EveryControlAndUpDownNamesAFieldOfItsTable)
{
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    for (const forms::TabSpec& t : f->spec().tabs) {
        for (const forms::FieldSpec& s : t.fields)
            EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
        for (const forms::UpDownSpec& u : t.upDowns)
            EXPECT_TRUE(f->dataSet(u.source).findField(u.field)) << u.field.toStdString();
    }
    for (const forms::FieldSpec& s : f->spec().headerFields)
        EXPECT_TRUE(f->dataSet(s.source).findField(s.field)) << s.field.toStdString();
}

TEST_F(LicForm, AFamilyWithoutStudentsCannotBeEditedUntilAClassWithStudentsIsChosen)
{
    // The first class of the family is empty: Edit comes back on the second.
    addRow(d->datele2000, "clase", {{"clasa", "IX A"}, {"nivel", "LIC"}, {"Sort4", "l"}, {"sort", "0"}});
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    d->t_clase.first();
    if (d->t_elevi.isEmpty()) {
        EXPECT_FALSE(f->editNavigator()->isEnabled());
        d->t_clase.locate("clasa", "XII B");
        EXPECT_TRUE(f->editNavigator()->isEnabled());
    }
}

TEST_F(LicForm, EditPostAndCancelMoveEveryTableOfTheEditTogether)
{
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    // Outside an edit nothing can be typed.
    EXPECT_FALSE(d->t_lic.editing());
    f->editNavigator()->click(NavButton::Edit);
    for (data::Table* t : {&d->t_diverse, &d->t_diversebis, &d->t_elevi, &d->t_bac, &d->t_lic})
        EXPECT_TRUE(t->editing()) << t->name().toStdString();
    EXPECT_TRUE(f->pages()->isPageEnabled("Diplomă"));
    EXPECT_FALSE(w->ToolBar3->isEnabled());
    d->t_lic.fieldByName("nr inreg").setAsString("123");
    d->t_elevi.fieldByName("an abs").setAsString("2026");
    d->t_bac.fieldByName("invatamant").setAsString("LICEAL");  // the student had no baccalaureate row
    f->editNavigator()->click(NavButton::Post);
    for (data::Table* t : {&d->t_diverse, &d->t_diversebis, &d->t_elevi, &d->t_bac, &d->t_lic})
        EXPECT_FALSE(t->editing()) << t->name().toStdString();
    EXPECT_FALSE(f->pages()->isPageEnabled("Diplomă"));
    EXPECT_TRUE(w->ToolBar3->isEnabled());
    EXPECT_EQ(valueOf("lic", "BALAN ION", "nr inreg"), "123");
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "an abs"), "2026");
    EXPECT_EQ(valueOf("bac", "BALAN ION", "invatamant"), "LICEAL");

    // Cancel after stepping the font sizes: the stored sizes and the up-downs both come back.
    ui::UpDown* nameSize = f->upDown("UpDown4");
    ASSERT_TRUE(nameSize);
    const int before = nameSize->position();
    f->editNavigator()->click(NavButton::Edit);
    nameSize->click(ui::UpDown::Button::Up);
    EXPECT_EQ(d->t_diverse.fieldByName("l nume s").asFloat(), before + 1);
    d->t_lic.fieldByName("nr inreg").setAsString("999");
    f->editNavigator()->click(NavButton::Cancel);
    EXPECT_EQ(nameSize->position(), before);
    EXPECT_EQ(d->t_diverse.fieldByName("l nume s").asFloat(), before);
    EXPECT_EQ(valueOf("lic", "BALAN ION", "nr inreg"), "123");
}

TEST_F(LicForm, OffsetsStepByHalfAMillimetreAndInitialValuesResetTheSizes)
{
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    ui::UpDown* top = f->upDown("UpDown1");
    ui::UpDown* stub = f->upDown("UpDown3");
    top->setPosition(0);
    for (int i = 0; i < 3; ++i) top->click(ui::UpDown::Button::Up);
    EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName("lic f top").asFloat(), 1.5);
    stub->setPosition(0);
    stub->click(ui::UpDown::Button::Down);
    EXPECT_DOUBLE_EQ(d->t_diverse.fieldByName("lf cotor").asFloat(), -0.5);
    // The stub offset keeps to its -10..10 steps.
    stub->setPosition(-10);
    stub->click(ui::UpDown::Button::Down);
    EXPECT_EQ(stub->position(), -10);

    d->t_diverse.fieldByName("l sp d").setAsFloat(5);
    f->button("Button2")->click();
    EXPECT_EQ(d->t_diverse.fieldByName("l nume s").asFloat(), 12);
    EXPECT_EQ(d->t_diverse.fieldByName("lic_nume_d").asFloat(), 14);
    EXPECT_EQ(d->t_diverse.fieldByName("l sp d").asFloat(), 12);
    EXPECT_EQ(d->t_diversebis.fieldByName("lic_dir_s").asFloat(), 10);
    EXPECT_EQ(f->upDown("UpDown4")->position(), 12);
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(tableRows(d->diverse, "Diverse").first().value("lic f top").toDouble(), 1.5);
}

TEST_F(LicForm, CopyButtonsReachTheClassOrEveryStudentOfTheFamily)
{
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_lic.fieldByName("serie diploma").setAsString("Y");
    d->t_lic.fieldByName("sc abs").setAsString("LICEUL X");

    // The copy stores the pending edit first and takes the edit up again.
    // Class mode: the current class only, and the current student stays.
    f->button("Button8")->click();
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) EXPECT_EQ(valueOf("lic", s, "serie diploma"), "Y");
    EXPECT_EQ(valueOf("lic", "DOBRE EMA", "serie diploma"), "");

    // Alphabetic mode: every student of the family, after a question naming how many.
    f->button("Button10")->click();
    EXPECT_FALSE(afisare_pe_clase);
    EXPECT_FALSE(f->classGrid()->isVisible());
    EXPECT_EQ(d->t_elevi.recordCount(), 5);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    boxes.answers({Answer::No});
    f->button("Button7")->click();
    EXPECT_EQ(valueOf("lic", "ENE FLORIN", "sc abs"), "");
    boxes.answers({Answer::Yes});
    f->button("Button7")->click();
    EXPECT_TRUE(boxes.lastText().contains("5 elevi")) << boxes.lastText().toStdString();
    for (const char* s : {"ALBU ANA", "DOBRE EMA", "ENE FLORIN"}) EXPECT_EQ(valueOf("lic", s, "sc abs"), "LICEUL X");
    EXPECT_EQ(valueOf("lic", "FARCAS GELU", "sc abs"), "");  // not of the family

    // "!" again: class mode with the class grid and the current class's students.
    f->button("Button10")->click();
    f->editNavigator()->click(NavButton::Edit);
    EXPECT_TRUE(afisare_pe_clase);
    EXPECT_TRUE(f->classGrid()->isVisible());
    EXPECT_LE(d->t_elevi.recordCount(), 3);
    EXPECT_TRUE(d->t_lic.editing());
    f->editNavigator()->click(NavButton::Post);
}

// A copy into a table whose edit and post run nothing else moves only that
// table's rows with the students; with a handler on the way every row that
// follows the students is moved, so the handler reads each student's own.
// Either way those rows are the current student's when the copy ends.
TEST_F(LicForm, ACopyKeepsEveryRowThatFollowsTheStudentsInStep)
{
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
        const qint64 id = valueOf("elevi", s, "cod").toLongLong();
        addRow(d->datele2000, "elevi1", {{"cod_elev", id}});
        addRow(d->datele2000, "bac", {{"cod elev", id}});
    }
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    // The first table whose row is not the current student's; empty: none.
    int followers = 0;
    auto outOfStep = [&]() -> std::string {
        followers = 0;
        for (data::Table* t : d->ds_elevi.details()) {
            if (!t->active()) continue;
            ++followers;
            if (t->isEmpty()) return t->tableName().toStdString() + " (no row)";
            for (int i = 0; i < t->masterFields().size(); ++i)
                if (t->fieldByName(t->orderFields().at(i)).value() !=
                    d->t_elevi.fieldByName(t->masterFields().at(i)).value())
                    return t->tableName().toStdString();
        }
        return {};
    };
    f->editNavigator()->click(NavButton::Edit);
    for (const bool handler : {false, true}) {
        SCOPED_TRACE(handler);
        const QString series = handler ? "Z" : "Y";
        d->t_lic.fieldByName("serie diploma").setAsString(series);
        int posted = 0;
        std::string stepped;
        const data::DataSet::Handler kept = d->t_lic.afterPost;
        if (handler)
            d->t_lic.afterPost = [&](data::DataSet&) {
                ++posted;
                if (stepped.empty()) stepped = outOfStep();
            };
        f->button("Button8")->click();
        d->t_lic.afterPost = kept;
        if (handler) {
            EXPECT_GE(posted, 3);
        }
        EXPECT_EQ(stepped, "");
        EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "BALAN ION");
        EXPECT_EQ(outOfStep(), "");
        EXPECT_GE(followers, 3);
        EXPECT_TRUE(d->t_lic.editing());
        for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) EXPECT_EQ(valueOf("lic", s, "serie diploma"), series);
    }
    f->editNavigator()->click(NavButton::Post);
}

TEST_F(LicForm, TheUniqueNumberIsCopiedOnlyWhenEveryNumberFits)
{
    // One number longer than "nr inreg" holds (15): nothing is copied, the student is named.
    auto setUnic = [&](const char* student, const char* unic) {
        data::Table e("e", &d->datele2000);
        e.setTableName("elevi");
        e.open();
        e.locate("nume elev", QString(student));
        e.edit();
        e.fieldByName("unic").setAsString(unic);
        e.post();
    };
    setUnic("CRISAN DAN", "1234567890123456");
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button9")->click();
    EXPECT_TRUE(boxes.lastText().contains("CRISAN DAN (1234567890123456)")) << boxes.lastText().toStdString();
    EXPECT_EQ(valueOf("lic", "ALBU ANA", "nr inreg"), "");
    EXPECT_EQ(valueOf("lic", "CRISAN DAN", "nr inreg"), "");
    f->close();
    settle();

    setUnic("CRISAN DAN", "77");
    f = open<Tlic>("lic");
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button9")->click();
    EXPECT_EQ(valueOf("lic", "ALBU ANA", "nr inreg"), valueOf("elevi", "ALBU ANA", "unic"));
    EXPECT_EQ(valueOf("lic", "CRISAN DAN", "nr inreg"), "77");
    // The attestation number takes each student's own too, outside an edit.
    f->editNavigator()->click(NavButton::Post);
    f->button("Button25")->click();
    EXPECT_EQ(valueOf("bac", "BALAN ION", "nr adev2"), valueOf("elevi", "BALAN ION", "unic"));
}

TEST_F(LicForm, TheNumberContinuesForTheFollowingStudentsOnly)
{
    struct Case {
        const char* first;
        QStringList next;
    };
    // A start that is not a whole number is refused: the others keep theirs.
    const Case cases[] = {{"0099", {"0100", "0101"}}, {"12A", {"0100", "0101"}}};
    addClass("XII D", "Sort4", "l", {"GHEORGHE A", "GHEORGHE B", "GHEORGHE C"});
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    d->t_clase.locate("clasa", QString("XII D"));
    for (const Case& c : cases) {
        goTo(*d, "GHEORGHE A");
        f->editNavigator()->click(NavButton::Edit);
        d->t_lic.fieldByName("nr diploma").setAsString(c.first);
        f->button("Button52")->click();
        f->editNavigator()->click(NavButton::Post);
        EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "GHEORGHE A");
        EXPECT_EQ(valueOf("lic", "GHEORGHE A", "nr diploma"), c.first);
        EXPECT_EQ(valueOf("lic", "GHEORGHE B", "nr diploma"), c.next[0]);
        EXPECT_EQ(valueOf("lic", "GHEORGHE C", "nr diploma"), c.next[1]);
    }
    // From the middle of the list, the students before keep their numbers.
    goTo(*d, "GHEORGHE B");
    f->editNavigator()->click(NavButton::Edit);
    d->t_lic.fieldByName("nr diploma").setAsString("0500");
    f->button("Button52")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("lic", "GHEORGHE A", "nr diploma"), "12A");
    EXPECT_EQ(valueOf("lic", "GHEORGHE C", "nr diploma"), "0501");
}

TEST_F(LicForm, CloseWithAPendingEditAsksAndNoLeavesEveryTableAsItWas)
{
    for (Answer answer : {Answer::No, Answer::Yes}) {
        Tlic* f = open<Tlic>("lic");
        ASSERT_TRUE(f);
        goTo(*d, "ALBU ANA");
        f->editNavigator()->click(NavButton::Edit);
        d->t_lic.fieldByName("nr inreg").setAsString("42");
        d->t_elevi.fieldByName("examen").setAsString("BAC");
        d->t_diverse.fieldByName("licnr").setAsString("7");
        boxes.clear();
        boxes.answers({answer});
        f->close();
        settle();
        EXPECT_EQ(boxes.lastText(), "Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?");
        const bool saved = answer == Answer::Yes;
        EXPECT_EQ(valueOf("lic", "ALBU ANA", "nr inreg"), saved ? "42" : "");
        EXPECT_EQ(valueOf("elevi", "ALBU ANA", "examen"), saved ? "BAC" : "");
        EXPECT_EQ(tableRows(d->diverse, "Diverse").first().value("licnr").toString(), saved ? "7" : "");
        EXPECT_TRUE(home());
    }
}

TEST_F(LicForm, AViewOnlyUserCannotEditOrCopy)
{
    doar_citire = true;
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    EXPECT_FALSE(f->editNavigator()->isEnabled());
    EXPECT_FALSE(f->button("Button8")->isEnabled());
    f->editAction(NavButton::Edit);
    EXPECT_FALSE(d->t_lic.editing());
    EXPECT_EQ(boxes.lastText(), "Nu aveţi dreptul să utilizaţi această opţiune!");
}

TEST_F(LicForm, TheExportNamesItsColumnsSoTheGraduationYearIsTheStudents)
{
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    d->t_elevi.fieldByName("an abs").setAsString("2026");
    d->t_lic.fieldByName("serie diploma").setAsString("A");
    f->editNavigator()->click(NavButton::Post);
    QStringList seen;
    f->exportWindowHook = [&](ui::ExcelExportGrid& g) {
        data::DataSet* q = g.source()->dataSet();
        for (q->first(); !q->eof(); q->next())
            seen << q->fieldByName("nume elev").asString() + "|" + q->fieldByName("an abs").asString() + "|" +
                        q->fieldByName("clasa").asString();
    };
    f->button("Button12")->click();
    EXPECT_EQ(seen.size(), 5);
    EXPECT_TRUE(seen.contains("ALBU ANA|2026|XII A")) << seen.join(",").toStdString();
}

}  // namespace vel::test

namespace vel::test {

TEST_F(LicForm, TheFrontPrintsTheIssuingSchoolAndDateAsTheOpenFormShowsThem)
{
    addRow(d->diverse, "scoli", {{"nume scoala", "LICEUL VECIN"}, {"loc scoala", "CLUJ"}});
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    f->editNavigator()->click(NavButton::Edit);
    auto* list = f->control<QComboBox>("scoala_elib");
    ASSERT_TRUE(list);
    const int i = list->findText("LICEUL VECIN");
    ASSERT_GE(i, 0);
    static_cast<ui::DBComboBox*>(list)->pick(i);
    f->control<QCheckBox>("DBCheckBox2")->setChecked(false);

    // Nothing posted yet: the front takes what the form shows.
    printing::FillRoutine fill = printing::printRegistry().fill("lic", printing::Side::Front);
    ASSERT_TRUE(fill);
    printing::FillResult r = fill();
    ASSERT_TRUE(r.layout);
    EXPECT_TRUE(r.layout->item("sc_abs_s1")->text.startsWith("LICEUL VECIN")) << r.layout->item("sc_abs_s1")->text.toStdString();
    EXPECT_FALSE(r.layout->item("zi_s")->enabled);
    f->editNavigator()->click(NavButton::Cancel);
}

// The same school on the server engine, as the stations of a network share it.
class LicFormOnServer : public LicForm {
protected:
    void SetUp() override
    {
        LicForm::SetUp();
        if (!testServer()) GTEST_SKIP() << "VELMORA_TEST_PG not set";
        store = std::make_unique<Store>(data::Engine::Postgres);
        moveToServer(*d, *store);
        // The command waits this long for another station's edit before it
        // is refused (the shorter wait keeps the test quick).
        d->datele2000.setBusyTimeout(1000);
    }
    void TearDown() override
    {
        LicForm::TearDown();
        store.reset();
    }
    std::unique_ptr<Store> store;
};

// Another station: the school year's database opened on its own connection,
// in the family's table at one student's row.
struct OtherStation {
    data::Database db{"datele2000"};
    data::Table lic{"t_lic"};
    OtherStation(Store& store, const QString& student)
    {
        store.bind(db, "datele2000");
        db.setBusyTimeout(1000);
        db.open();
        data::Table elevi("e", &db);
        elevi.setTableName("elevi");
        elevi.open();
        EXPECT_TRUE(elevi.locate("nume elev", student));
        lic.setDatabase(&db);
        lic.setTableName("lic");
        lic.open();
        EXPECT_TRUE(lic.locate("cod elev", elevi.fieldByName("cod").value()));
    }
};

// ">" over a class (the class's "serie diploma" copied as a secretary presses
// it) while another station edits one of the class's students: the command
// waits for that edit, is refused naming why and writes nothing; the other
// station's save keeps what it typed; pressed again the command reaches every
// student, and a station that had read a student's row before it saves its
// own change without taking back what the command wrote.
TEST_F(LicFormOnServer, ACopyOverTheClassWhileAnotherStationEditsAStudentLosesNothingAndEachIsTold)
{
    Tlic* f = open<Tlic>("lic");
    ASSERT_TRUE(f);
    ASSERT_EQ(d->datele2000.engine(), data::Engine::Postgres);
    OtherStation two(*store, "CRISAN DAN");
    two.lic.edit();
    two.lic.fieldByName("nr inreg").setAsString("77");

    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    d->t_lic.fieldByName("serie diploma").setAsString("Y");
    boxes.clear();
    // Pressed as a user presses it: what the command throws reaches the
    // program's own box.
    QTest::mouseClick(f->button("Button8"), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{kBeingEditedElsewhere});
    // Nothing of the command reached the class: its students keep their
    // rows; the student's own edit, stored before the copy began, stays.
    EXPECT_EQ(valueOf("lic", "ALBU ANA", "serie diploma"), "");
    EXPECT_EQ(valueOf("lic", "CRISAN DAN", "serie diploma"), "");
    EXPECT_EQ(valueOf("lic", "BALAN ION", "serie diploma"), "Y");

    two.lic.post();
    EXPECT_EQ(valueOf("lic", "CRISAN DAN", "nr inreg"), "77");

    // Another station at the same row, read before the command and not edited.
    OtherStation three(*store, "ALBU ANA");
    EXPECT_EQ(three.lic.fieldByName("serie diploma").asString(), "");
    boxes.clear();
    if (!d->t_lic.editing()) f->editNavigator()->click(NavButton::Edit);
    d->t_lic.fieldByName("serie diploma").setAsString("Y");
    QTest::mouseClick(f->button("Button8"), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{});
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) EXPECT_EQ(valueOf("lic", s, "serie diploma"), "Y") << s;
    EXPECT_EQ(valueOf("lic", "CRISAN DAN", "nr inreg"), "77");

    three.lic.edit();
    three.lic.fieldByName("nr inreg").setAsString("78");
    three.lic.post();
    EXPECT_EQ(valueOf("lic", "ALBU ANA", "serie diploma"), "Y");
    EXPECT_EQ(valueOf("lic", "ALBU ANA", "nr inreg"), "78");

    // A station in the students window, editing a student of the class
    // there, keeps no row the copy writes: the copy goes on, and both are kept.
    OtherStation four(*store, "CRISAN DAN");
    data::Table elevi("t_elevi", &four.db);
    elevi.setTableName("elevi");
    elevi.open();
    ASSERT_TRUE(elevi.locate("nume elev", "CRISAN DAN"));
    elevi.edit();
    elevi.fieldByName("loc nastere").setAsString("DRĂGĂŞANI");
    boxes.clear();
    if (!d->t_lic.editing()) f->editNavigator()->click(NavButton::Edit);
    d->t_lic.fieldByName("serie diploma").setAsString("W");
    QTest::mouseClick(f->button("Button8"), Qt::LeftButton);
    EXPECT_EQ(boxes.texts(), QStringList{});
    elevi.post();
    for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) EXPECT_EQ(valueOf("lic", s, "serie diploma"), "W") << s;
    EXPECT_EQ(valueOf("elevi", "CRISAN DAN", "loc nastere"), "DRĂGĂŞANI");
    if (d->t_lic.editing()) f->editNavigator()->click(NavButton::Cancel);
}

}  // namespace vel::test
