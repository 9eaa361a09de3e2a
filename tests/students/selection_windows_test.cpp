// The class move, the removal from the records and the search through their
// windows, reached as a secretary reaches them: the students form's menu
// "Diverse elevi/cursanţi" and the lic form's "Caută elev", in a real school
// year with an earlier one beside it.

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>

#include "platform/ui/dbgrid.h"
#include "selection_fixture.h"
#include "shell/F_anscolar.h"
#include "shell/maintenance_common.h"
#include "students/F_caut_elev.h"
#include "students/F_elevi.h"
#include "students/F_schimbclasa.h"
#include "students/F_schimbscoala.h"

namespace vel::test {

using ui::Answer;

class SelectionWindows : public Selection {
protected:
    void SetUp() override
    {
        Selection::SetUp();
        // The school of the fixture in 2021-22, which the program opens; its
        // copy as 2020-21 beside it.
        copyYear("2021-22");
        copyYear("2020-21");
        shell::switchSchoolYear(*d, "2021-22");
        w->StatusBar1->setPanelText(1, QString());
    }

    QString yearFolder(const QString& y) const { return QDir(dir.path()).filePath("Data/" + y); }
    void copyYear(const QString& y)
    {
        QDir().mkpath(yearFolder(y));
        data::Database copy("copie");
        copy.setFolder(yearFolder(y));
        copy.open(true);
        copy.copyFrom(d->datele2000);
        copy.close();
    }
    // Another year's database, written without the program.
    template <class Fn>
    void inYear(const QString& y, Fn fn)
    {
        data::Database db("alt_an");
        db.setFolder(yearFolder(y));
        db.open();
        fn(db);
        db.close();
    }

    void TearDown() override
    {
        EXPECT_FALSE(pending_) << "a window the test drives was never shown";
        pending_ = nullptr;
        ui::Form::modalHook = nullptr;
        Selection::TearDown();
    }

    // The next modal window, of type T, is driven by `user`, then closed if
    // it is still shown.
    template <class T>
    void whenShown(std::function<void(T&)> user)
    {
        pending_ = [this, user](ui::Form& f) {
            auto* t = qobject_cast<T*>(&f);
            ASSERT_NE(t, nullptr) << "unexpected window " << f.objectName().toStdString();
            user(*t);
            shownOpen = !t->isReleased() && t->isVisible();
        };
        ui::Form::modalHook = [this](ui::Form& f) {
            auto step = std::move(pending_);
            pending_ = nullptr;
            if (step) step(f);
            if (!f.isReleased() && f.isVisible()) f.close();
        };
    }
    std::function<void(ui::Form&)> pending_;
    bool shownOpen = false;

    students::Televi* studentsForm()
    {
        w->b_eleviClick();
        settle();
        return child<students::Televi>();
    }
    void onStudent(qint64 cls, const QString& name)
    {
        ASSERT_TRUE(d->t_clase.locate("cod", cls));
        ASSERT_TRUE(d->t_elevi.locate("nume elev", name));
    }
    static void search(students::Tcaut_elev& s, QCheckBox* box, QLineEdit* edit, const QString& text)
    {
        if (!box->isChecked()) box->click();
        edit->clear();
        typeText(edit, text);
        s.Button3->click();
    }
    static QStringList listed(students::Tcaut_elev& s)
    {
        QStringList out;
        for (const students::SearchMatch& m : s.matches()) out << m.year + " " + m.clasa + " " + m.nume;
        return out;
    }
    void setLic(const QString& student, const char* field, const QString& value)
    {
        data::Table t("l", &d->datele2000);
        t.setTableName("lic");
        t.open();
        ASSERT_TRUE(t.locate("cod elev", id(student)));
        t.edit();
        t.fieldByName(field).setAsString(value);
        t.post();
    }
};

TEST_F(SelectionWindows, TheClassMoveWindowCarriesMarksAndRowsAndRefusesTheOwnClass)
{
    students::selectIntoFamily(*d, *model::documentFamily("ccl1"), id("ALBU ANA"));
    setLic("ALBU ANA", "nr inreg", "17");
    ASSERT_TRUE(studentsForm());
    onStudent(a, "ALBU ANA");

    // Cancel after browsing the classes writes nothing.
    whenShown<students::Tschimbclasa>([&](students::Tschimbclasa& m) {
        EXPECT_EQ(m.Edit1->text(), "ALBU ANA");
        EXPECT_EQ(m.Edit2->text(), "12A   LIC");
        EXPECT_EQ(m.classes().table().recordCount(), 2);
        m.classes().table().locate("cod", b);
        m.CancelBtn->click();
    });
    w->Schimbareclasa1Click();
    settle();
    EXPECT_EQ(valueOf("elevi", "ALBU ANA", "cod clasa").toLongLong(), a);
    EXPECT_EQ(classMark(b, "Sort4"), "-");

    // Its own class is refused and the window stays for another choice.
    whenShown<students::Tschimbclasa>([&](students::Tschimbclasa& m) {
        m.classes().table().locate("cod", a);
        m.OKBtn->click();
        EXPECT_EQ(boxes.lastText(), students::kSameClassRefusal);
        EXPECT_TRUE(m.isVisible());
        EXPECT_EQ(classMark(a, "Sort4"), "l");
        m.classes().table().locate("cod", b);
        m.OKBtn->click();
    });
    w->Schimbareclasa1Click();
    settle();
    EXPECT_FALSE(shownOpen);  // OK closed it
    EXPECT_EQ(valueOf("elevi", "ALBU ANA", "cod clasa").toLongLong(), b);
    // The marks went with the only member that held them; the rows followed.
    for (const char* col : {"Sort4", "Sort9"}) {
        EXPECT_EQ(classMark(a, col), "-") << col;
        EXPECT_NE(classMark(b, col), "-") << col;
    }
    EXPECT_EQ(valueOf("lic", "ALBU ANA", "nr inreg"), "17");
    EXPECT_EQ(valueOf("Ccl1", "ALBU ANA", "cod elev").toLongLong(), id("ALBU ANA"));
    EXPECT_EQ(rows(d->datele2000, "lic"), 1);
    // The students form shows the old class, now empty.
    EXPECT_EQ(d->t_clase.fieldByName("cod").asInteger(), a);
    EXPECT_EQ(d->t_elevi.recordCount(), 0);
}

TEST_F(SelectionWindows, TheMenuRefusesAViewOnlyUserAndAnEmptyClass)
{
    ASSERT_TRUE(studentsForm());
    ASSERT_TRUE(d->t_clase.locate("cod", a));
    const qint64 empty = addRow(d->datele2000, "clase", {{"clasa", "12C"}, {"nivel", "LIC"}});
    d->t_clase.refresh();
    ASSERT_TRUE(d->t_clase.locate("cod", empty));
    whenShown<ui::Form>([](ui::Form&) { ADD_FAILURE() << "a window opened"; });
    w->Schimbareclasa1Click();
    EXPECT_EQ(boxes.lastText(), "Nu aţi selectat niciun elev.");
    doar_citire = true;
    onStudent(a, "ALBU ANA");
    w->Schimbareclasa1Click();
    w->Scoateredinevidenta1Click();
    doar_citire = false;
    pending_ = nullptr;  // none was wanted
    EXPECT_EQ(boxes.count(), 3);
    EXPECT_EQ(valueOf("elevi", "ALBU ANA", "cod clasa").toLongLong(), a);
}

TEST_F(SelectionWindows, TheSearchWindowFindsByClassCnpAndNameInEveryYear)
{
    // 2020-21 had a student who left since.
    inYear("2020-21", [&](data::Database& y) {
        addRow(y, "elevi", {{"nume elev", "VECHI VASILE"}, {"cod clasa", b}, {"cnp", "5040404123456"}});
    });
    ASSERT_TRUE(studentsForm());
    const QString albu = valueOf("elevi", "ALBU ANA", "cnp");
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        // The check boxes start unticked and their edits disabled.
        for (QLineEdit* e : {s.Edit1, s.Edit2, s.Edit3}) EXPECT_FALSE(e->isEnabled());
        s.Button3->click();
        EXPECT_EQ(boxes.lastText(), "Nu aţi selectat nicio cheie de căutare!");
        // A ticked box with an empty text is no criterion either.
        s.CheckBox1->click();
        EXPECT_TRUE(s.Edit1->isEnabled());
        s.Button3->click();
        EXPECT_EQ(boxes.count(), 2);
        EXPECT_TRUE(s.matches().isEmpty());

        // By class: typed letters become capitals.
        search(s, s.CheckBox1, s.Edit1, "12b");
        EXPECT_EQ(s.Edit1->text(), "12B");
        EXPECT_EQ(listed(s), (QStringList{"2020-21 12B BALAN ION", "2020-21 12B CRISAN DAN", "2020-21 12B DOBRE EMA",
                                          "2020-21 12B VECHI VASILE", "2021-22 12B BALAN ION", "2021-22 12B CRISAN DAN",
                                          "2021-22 12B DOBRE EMA"}));
        EXPECT_EQ(s.nume->count(), 7);
        EXPECT_EQ(s.an->item(3)->text(), "2020-21");
        EXPECT_EQ(s.nivel->item(3)->text(), "LIC");
        EXPECT_EQ(s.cnp->item(3)->text(), "5040404123456");

        // Class and name together; the other lists follow the name chosen.
        search(s, s.CheckBox3, s.Edit3, "balan");
        EXPECT_EQ(listed(s), (QStringList{"2020-21 12B BALAN ION", "2021-22 12B BALAN ION"}));
        s.nume->setCurrentRow(1);
        for (QListWidget* l : {s.an, s.nivel, s.clasa, s.cnp}) EXPECT_EQ(l->currentRow(), 1);

        // By the first seven digits of a CNP alone.
        s.CheckBox1->click();
        s.CheckBox3->click();
        EXPECT_FALSE(s.Edit3->isEnabled());
        search(s, s.CheckBox2, s.Edit2, albu.left(7));
        EXPECT_EQ(s.matches().size(), 8);  // every student of the fixture shares them, in both years
        search(s, s.CheckBox2, s.Edit2, albu);
        EXPECT_EQ(listed(s), (QStringList{"2020-21 12A ALBU ANA", "2021-22 12A ALBU ANA"}));
        // Wildcards and quotes are letters.
        search(s, s.CheckBox2, s.Edit2, "%");
        EXPECT_TRUE(s.matches().isEmpty());
        search(s, s.CheckBox2, s.Edit2, "'");
        EXPECT_TRUE(s.matches().isEmpty());
        // The jump with nothing chosen.
        s.Button2->click();
        EXPECT_EQ(boxes.lastText(), "Nu aţi selectat niciun elev.");
        EXPECT_TRUE(s.isVisible());
        s.Button1->click();
    });
    w->runCommand(students::Televi::kSearch, "Caută elev");
    settle();
    EXPECT_FALSE(shownOpen);
    // The search changed no year.
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2021-22");
}

TEST_F(SelectionWindows, FromTheStudentsFormTheJumpOpensTheStudentsOfTheOtherYear)
{
    inYear("2020-21", [&](data::Database& y) {
        addRow(y, "elevi", {{"nume elev", "VECHI VASILE"}, {"cod clasa", b}, {"cnp", "5040404123456"}});
    });
    auto* form = studentsForm();
    ASSERT_TRUE(form);
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox2, s.Edit2, "5040404");
        ASSERT_EQ(listed(s), QStringList{"2020-21 12B VECHI VASILE"});
        s.nume->setCurrentRow(0);
        s.Button2->click();
    });
    form->Button4Click();
    settle();
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2020-21");
    EXPECT_EQ(child<students::Televi>(), form);
    EXPECT_EQ(d->t_clase.fieldByName("clasa").asString(), "12B");
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "VECHI VASILE");
    EXPECT_EQ(text_total_elevi, "Total elevi: 5");  // every student of that year
}

TEST_F(SelectionWindows, AYearThatCannotBeReadIsNamedAndTheOthersAreStillListed)
{
    // A year folder without its database, and folders that are no school
    // year (the template "2000" holds the fixture's students too).
    for (const char* f : {"2019-20", "2022-ab", "20"}) QDir().mkpath(yearFolder(f));
    ASSERT_TRUE(studentsForm());
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox3, s.Edit3, "albu");
        EXPECT_EQ(listed(s), (QStringList{"2020-21 12A ALBU ANA", "2021-22 12A ALBU ANA"}));
        EXPECT_EQ(boxes.texts(), QStringList{"Nu s-au putut citi datele anilor şcolari: 2019-20."});
    });
    w->runCommand(students::Televi::kSearch, "Caută elev");
    settle();
}

TEST_F(SelectionWindows, FromTheLicFormTheSearchListsOnlyTheFamilysStudents)
{
    inYear("2020-21", [&](data::Database& y) {
        // A member of the family in 2020-21 only.
        const qint64 id = addRow(y, "elevi", {{"nume elev", "VECHI VASILE"}, {"cod clasa", a}, {"Sort4", "l"}});
        addRow(y, "lic", {{"cod elev", id}});
    });
    auto* lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox1, s.Edit1, "12");
        EXPECT_EQ(listed(s), (QStringList{"2020-21 12A ALBU ANA", "2020-21 12A VECHI VASILE", "2021-22 12A ALBU ANA"}));
    });
    lic->findChild<QPushButton*>("Button4")->click();
    settle();
}

TEST_F(SelectionWindows, AJumpToAnEarlierYearSwitchesTheYearAndTheLicFormShowsTheStudent)
{
    qint64 vechi = 0;
    inYear("2020-21", [&](data::Database& y) {
        vechi = addRow(y, "elevi", {{"nume elev", "VECHI VASILE"}, {"cod clasa", a}, {"Sort4", "l"}, {"cnp", "5040404123456"}});
        addRow(y, "lic", {{"cod elev", vechi}, {"nr inreg", "301"}});
    });
    auto* lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox3, s.Edit3, "vechi");
        ASSERT_EQ(listed(s), QStringList{"2020-21 12A VECHI VASILE"});
        s.nume->setCurrentRow(0);
        s.Button2->click();
    });
    lic->findChild<QPushButton*>("Button4")->click();
    settle();
    EXPECT_FALSE(shownOpen);
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2020-21");
    EXPECT_EQ(w->StatusBar1->panelText(1), "An şcolar curent: 2020-2021");
    d->t_diverse.first();
    EXPECT_EQ(d->t_diverse.fieldByName("Sesiune").asString(), "2020-21");
    // The form stayed open on its reopened tables, at the student found.
    EXPECT_EQ(child<highschool::Tlic>(), lic);
    EXPECT_EQ(d->t_clase.fieldByName("clasa").asString(), "12A");
    EXPECT_EQ(d->t_elevi.fieldByName("cod").asInteger(), vechi);
    ASSERT_TRUE(d->t_lic.active());
    EXPECT_EQ(d->t_lic.fieldByName("nr inreg").asString(), "301");
    EXPECT_EQ(d->t_clase.recordCount(), 1);  // the family's classes of that year
    // Back to 2021-22 the same way: a student listed in both years.
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox3, s.Edit3, "albu");
        ASSERT_EQ(listed(s), (QStringList{"2020-21 12A ALBU ANA", "2021-22 12A ALBU ANA"}));
        s.nume->setCurrentRow(1);
        s.Button2->click();
    });
    lic->findChild<QPushButton*>("Button4")->click();
    settle();
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2021-22");
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
}

TEST_F(SelectionWindows, AnEditInProgressIsStoredBeforeTheJumpAndTheFormLeavesItsEdit)
{
    inYear("2020-21", [&](data::Database& y) {
        const qint64 id = addRow(y, "elevi", {{"nume elev", "VECHI VASILE"}, {"cod clasa", a}, {"Sort4", "l"}});
        addRow(y, "lic", {{"cod elev", id}});
    });
    auto* lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);
    lic->editAction(ui::NavButton::Edit);
    d->t_lic.fieldByName("nr inreg").setAsString("999");
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox3, s.Edit3, "vechi");
        s.nume->setCurrentRow(0);
        s.Button2->click();
    });
    lic->findChild<QPushButton*>("Button4")->click();
    settle();
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2020-21");
    EXPECT_FALSE(lic->editing());
    EXPECT_FALSE(lic->anyEditing());
    QStringList stored;
    inYear("2021-22", [&](data::Database& y) {
        for (const QVariantMap& r : tableRows(y, "lic")) stored << r.value("nr inreg").toString();
    });
    EXPECT_EQ(stored, QStringList{"999"});
}

TEST_F(SelectionWindows, AJumpToAStudentTheFormNoLongerListsSaysSoAndKeepsThePlace)
{
    auto* lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);
    // The lic form's student, and one the search finds in the year's data but
    // the form does not list: his class lost its mark since.
    qint64 gone = addRow(d->datele2000, "elevi", {{"nume elev", "ZAHARIA ION"}, {"cod clasa", b}, {"Sort4", "l"}});
    addRow(d->datele2000, "lic", {{"cod elev", gone}});
    ASSERT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox3, s.Edit3, "zaharia");
        ASSERT_EQ(listed(s), QStringList{"2021-22 12B ZAHARIA ION"});
        s.nume->setCurrentRow(0);
        s.Button2->click();
        EXPECT_EQ(boxes.lastText(), "Elevul/cursantul ales nu se află în lista afişată a anului şcolar 2021-22.\n"
                                    "Poziţia din listă a rămas cea dinainte.");
        EXPECT_TRUE(s.isVisible());
    });
    lic->findChild<QPushButton*>("Button4")->click();
    settle();
    EXPECT_EQ(d->t_clase.fieldByName("cod").asInteger(), a);
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "ALBU ANA");
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2021-22");
}

TEST_F(SelectionWindows, AJumpToAYearThatCannotBeOpenedLeavesTheFormWhereItWas)
{
    inYear("2020-21", [&](data::Database& y) {
        const qint64 id = addRow(y, "elevi", {{"nume elev", "VECHI VASILE"}, {"cod clasa", a}, {"Sort4", "l"}});
        addRow(y, "lic", {{"cod elev", id}});
    });
    students::selectIntoFamily(*d, *model::documentFamily("lic"), id("CRISAN DAN"));
    auto* lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);
    ASSERT_TRUE(d->t_clase.locate("cod", b));
    ASSERT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "CRISAN DAN");
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox3, s.Edit3, "vechi");
        ASSERT_EQ(s.matches().size(), 1);
        // The year goes away between the search and the jump.
        ASSERT_TRUE(QDir(yearFolder("2020-21")).removeRecursively());
        s.nume->setCurrentRow(0);
        s.Button2->click();
        EXPECT_EQ(boxes.count(), 1);  // the error, named
    });
    lic->findChild<QPushButton*>("Button4")->click();
    settle();
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2021-22");
    // The form's tables are open again, on its classes and its student.
    EXPECT_EQ(child<highschool::Tlic>(), lic);
    ASSERT_TRUE(d->t_elevi.active());
    ASSERT_TRUE(d->t_lic.active());
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "CRISAN DAN");
    EXPECT_EQ(d->t_lic.fieldByName("cod elev").asInteger(), id("CRISAN DAN"));
}

TEST_F(SelectionWindows, InTheAlphabeticDisplayDeselectAllClearsTheMarkOfEveryClassItTouched)
{
    students::selectIntoFamily(*d, *model::documentFamily("lic"), id("BALAN ION"));
    auto* lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);
    lic->Button10Click();  // alphabetic
    ASSERT_FALSE(afisare_pe_clase);
    boxes.answers({Answer::Yes});
    select([&](students::Timport& s) {
        EXPECT_EQ(d->t_elevi.recordCount(), 2);  // the family's students of every class
        d->t_clase.locate("cod", a);
        s.Button3->click();
        EXPECT_EQ(d->t_elevi.recordCount(), 0);
    });
    EXPECT_EQ(rows(d->datele2000, "lic"), 0);
    EXPECT_EQ(classMark(a, "Sort4"), "-");
    EXPECT_EQ(classMark(b, "Sort4"), "-");
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 0 elevi");
}

// The walk of a secretary new to the program through the lic family: a
// whole class and single students in, some out, a class move, two students
// out of the school (one each way), and a student of the year before found.
TEST_F(SelectionWindows, TheLicFamilyFromSelectionToTheSearch)
{
    const qint64 c = addClass("12C", "Sort4", "-", {"ENACHE GIGEL", "FLOREA IOANA"}, QString());
    const qint64 reserve = addRow(d->datele2000, "clase", {{"clasa", "R1"}, {"nivel", "REZERVA"}, {"sort", 999}});
    inYear("2020-21", [&](data::Database& y) {
        const qint64 id = addRow(y, "elevi", {{"nume elev", "VECHI VASILE"}, {"cod clasa", a}, {"Sort4", "l"}});
        addRow(y, "lic", {{"cod elev", id}});
    });
    auto* lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);

    // F4: 12B whole, then one of 12C; one of 12B out again.
    boxes.answers({Answer::Yes});
    select([&](students::Timport& s) {
        EXPECT_EQ(d->t_clase.recordCount(), 4);  // every class while the window is open
        d->t_clase.locate("cod", b);
        EXPECT_TRUE(s.Button2->isEnabled());
        EXPECT_FALSE(s.Button4->isEnabled());
        s.Button2->click();
        EXPECT_FALSE(s.Button1->isEnabled());
        d->t_clase.locate("cod", c);
        ASSERT_TRUE(d->t_elevi_i.locate("nume elev", "FLOREA IOANA"));
        s.Button1->click();
        EXPECT_EQ(d->t_elevi_i.recordCount(), 1);
        EXPECT_EQ(d->t_elevi.recordCount(), 1);
        d->t_clase.locate("cod", b);
        goTo(*d, "CRISAN DAN");
        s.Button4->click();
        EXPECT_EQ(d->t_elevi.recordCount(), 2);
    });
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total: 4 elevi");
    EXPECT_EQ(rows(d->datele2000, "lic"), 4);
    EXPECT_EQ(valueOf("lic", "CRISAN DAN", "cod"), "<no row>");
    EXPECT_EQ(valueOf("elevi", "CRISAN DAN", "Sort4"), "-");
    EXPECT_EQ(classMark(c, "Sort4"), "l");
    EXPECT_EQ(d->t_clase.recordCount(), 3);  // the family's classes again
    setLic("FLOREA IOANA", "nr inreg", "12");
    lic->close();
    settle();

    // On the students form: FLOREA moves to 12B, BALAN leaves the school,
    // DOBRE goes into the reserve class.
    ASSERT_TRUE(studentsForm());
    onStudent(c, "FLOREA IOANA");
    whenShown<students::Tschimbclasa>([&](students::Tschimbclasa& m) {
        m.classes().table().locate("cod", b);
        m.OKBtn->click();
    });
    w->Schimbareclasa1Click();
    settle();
    EXPECT_EQ(valueOf("elevi", "FLOREA IOANA", "cod clasa").toLongLong(), b);
    EXPECT_EQ(classMark(c, "Sort4"), "-");
    EXPECT_EQ(classMark(b, "Sort4"), "l");
    EXPECT_EQ(valueOf("lic", "FLOREA IOANA", "nr inreg"), "12");

    onStudent(b, "BALAN ION");
    boxes.answers({Answer::Yes, Answer::Yes});
    whenShown<students::Tschimbscoala>([&](students::Tschimbscoala& r) {
        EXPECT_EQ(r.Edit1->text(), "BALAN ION");
        r.OKBtn->click();
    });
    w->Scoateredinevidenta1Click();
    settle();
    EXPECT_EQ(valueOf("elevi", "BALAN ION", "cod"), "<no student>");
    EXPECT_EQ(rows(d->datele2000, "lic"), 3);

    onStudent(b, "DOBRE EMA");
    whenShown<students::Tschimbscoala>([&](students::Tschimbscoala& r) {
        r.RadioButton2->click();
        EXPECT_TRUE(r.DBGrid1->isVisibleTo(&r));
        r.OKBtn->click();
    });
    w->Scoateredinevidenta1Click();
    settle();
    EXPECT_EQ(valueOf("elevi", "DOBRE EMA", "cod clasa").toLongLong(), reserve);
    EXPECT_EQ(valueOf("elevi", "DOBRE EMA", "Sort4"), "-");
    EXPECT_EQ(valueOf("lic", "DOBRE EMA", "cod"), "<no row>");
    EXPECT_EQ(classMark(b, "Sort4"), "l");  // FLOREA holds it still
    EXPECT_EQ(classMark(reserve, "Sort4"), "-");
    EXPECT_EQ(rows(d->datele2000, "lic"), 2);
    child<students::Televi>()->close();
    settle();

    // The lic form lists 12A and 12B; VECHI of 2020-21 found and shown.
    lic = open<highschool::Tlic>("lic");
    ASSERT_TRUE(lic);
    EXPECT_EQ(d->t_clase.recordCount(), 2);
    whenShown<students::Tcaut_elev>([&](students::Tcaut_elev& s) {
        search(s, s.CheckBox3, s.Edit3, "vechi");
        ASSERT_EQ(listed(s), QStringList{"2020-21 12A VECHI VASILE"});
        s.nume->setCurrentRow(0);
        s.Button2->click();
    });
    lic->findChild<QPushButton*>("Button4")->click();
    settle();
    EXPECT_EQ(shell::linkedSchoolYear(*d), "2020-21");
    EXPECT_EQ(d->t_elevi.fieldByName("nume elev").asString(), "VECHI VASILE");
    EXPECT_EQ(child<highschool::Tlic>(), lic);
}

// The level-5 families share one column and one table: the form lists the
// classes and students of any of the three codes, never the attestation's.
TEST_F(Selection, TheLevelFiveFormListsTheClassesOfAnyOfItsThreeCodes)
{
    const auto& c5 = *model::documentFamily("c5");
    EXPECT_EQ(c5.classFilter, "Sort2='c5' or Sort2='pl' or Sort2='sm'");
    for (const char* code : {"pl", "sm"}) EXPECT_EQ(model::documentFamily(code)->classFilter, c5.classFilter);
    EXPECT_EQ(model::documentFamily("at")->classFilter, "Sort2='at'");

    const qint64 spl = addClass("SPL1", "Sort2", "-", {"POP ANA"}, QString());
    const qint64 sm = addClass("SM1", "Sort2", "-", {"POP DAN"}, QString());
    const qint64 at = addClass("12AT", "Sort2", "-", {"POP ION"}, QString());
    students::selectIntoFamily(*d, *model::documentFamily("pl"), id("POP ANA"));
    students::selectIntoFamily(*d, *model::documentFamily("sm"), id("POP DAN"));
    students::selectIntoFamily(*d, *model::documentFamily("at"), id("POP ION"));
    EXPECT_EQ(classMark(spl, "Sort2"), "pl");
    EXPECT_EQ(classMark(sm, "Sort2"), "sm");
    EXPECT_EQ(rows(d->datele2000, "form"), 3);

    for (data::Table* t : {&d->t_clase, &d->t_elevi}) {
        t->close();
        t->setFilter(c5.classFilter);
        t->setFiltered(true);
    }
    d->t_clase.open();
    d->t_elevi.open();
    QStringList classes;
    for (d->t_clase.first(); !d->t_clase.eof(); d->t_clase.next()) classes << d->t_clase.fieldByName("clasa").asString();
    classes.sort();
    EXPECT_EQ(classes, (QStringList{"SM1", "SPL1"}));
    EXPECT_EQ(students::searchLimit("c5").codes, (QStringList{"c5", "pl", "sm"}));

    // Out through the form's own code, whatever level-5 code the student holds.
    students::deselectFromFamily(*d, c5, id("POP ANA"));
    EXPECT_EQ(valueOf("elevi", "POP ANA", "Sort2"), "-");
    EXPECT_EQ(classMark(spl, "Sort2"), "-");
    EXPECT_EQ(rows(d->datele2000, "form"), 2);
    EXPECT_EQ(classMark(at, "Sort2"), "at");

    // One class, two families of the column: the mark passes to the family
    // that still has members when the other's last one leaves.
    students::selectIntoFamily(*d, c5, id("POP ANA"));
    addRow(d->datele2000, "elevi", {{"nume elev", "POP EMA"}, {"cod clasa", spl}, {"Sort2", "-"}});
    students::selectIntoFamily(*d, *model::documentFamily("at"), id("POP EMA"));
    EXPECT_EQ(classMark(spl, "Sort2"), "at");
    students::deselectFromFamily(*d, *model::documentFamily("at"), id("POP EMA"));
    EXPECT_EQ(classMark(spl, "Sort2"), "c5");
    students::deselectFromFamily(*d, c5, id("POP ANA"));
    EXPECT_EQ(classMark(spl, "Sort2"), "-");
}

}  // namespace vel::test
