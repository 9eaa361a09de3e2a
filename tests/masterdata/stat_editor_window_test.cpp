// The statement editor driven through its controls: the editing states of
// its tabs, numbers typed with a decimal comma, the field rules on leaving a
// box, the bonus check boxes, the automatic positions, the lei conversion,
// the level picker and the print settings.

#include <QApplication>
#include <QCheckBox>
#include <QRadioButton>
#include <QToolButton>
#include <QTabBar>

#include "masterdata/stat_editor.h"
#include "platform/ui/application.h"
#include "staffing_windows_fixture.h"

namespace vel::test {

using masterdata::StatNumberEdit;
using masterdata::Tstat;
using ui::NavButton;

namespace {

// Opens the editor window on a month with one person, ANA, whose level rows cover both modes of
// the hours tab: GIMNAZIAL has its positions computed, LICEAL has a typed 0.25. The bonus b_cond
// starts ticked with 20 and niv_stab starts on a single level, and the bonus test depends on both.
// Input goes through the controls, while stored results are read back from the tables.
class EditorWindow : public StaffingWindows {
protected:
    qint64 ana = 0, staff = 0;
    Tstat* e = nullptr;

    void SetUp() override
    {
        // The base set-up comes first because the window and the helpers used below belong to it.
        // The rows are in place before sf opens the editor, and a failed ASSERT here keeps the
        // test body from running with a null e.
        StaffingWindows::SetUp();
        monthFromTemplate("01");
        ana = person("A", "ANA", "D");
        staff = staffRow("01", ana,
                         {{"salar inc", 1500}, {"norma", 18}, {"functia", "PROFESOR"}, {"s_cond", 20}, {"b_cond", "D"},
                          {"niv_stab", "LICEAL"}});
        levelRow("01", staff, "GIMNAZIAL", {{"ore baza", 9}, {"ore cumul", 9}, {"calc", true}});
        levelRow("01", staff, "LICEAL", {{"ore baza", 3}, {"calc", false}, {"post baza", 0.25}});
        e = sf("SEPTEMBRIE");
        ASSERT_NE(e, nullptr);
        w->resize(1024, 728);
        settle();
    }
    StatNumberEdit* box(const char* field) { return e->numberEdit(QString::fromLatin1(field)); }
    // A box's own state, whatever the panel around it: the panel is
    // disabled while the row is browsed.
    static bool own(QWidget* c, QWidget* panel) { return c->isEnabledTo(panel); }
    void tab(const char* caption) { e->PageControl1->setActivePage(QString::fromUtf8(caption)); }
    // ANA's row is stored first, so it stays at index 0 when a test adds more people. An edit that
    // has not been posted does not show here.
    QVariantMap staffRowStored() { return rows("stat1_01").at(0); }
};

TEST_F(EditorWindow, EveryTabFitsTheMainWindowAtItsDesignSize)
{
    // When this variable names a folder, a picture of the window is saved there for each tab;
    // otherwise the test just measures.
    const QString grabs = qEnvironmentVariable("VELMORA_GRAB_DIR");
    for (int i = 0; i < e->PageControl1->count(); ++i) {
        e->PageControl1->setCurrentIndex(i);
        settle();
        QWidget* page = e->PageControl1->currentWidget();
        SCOPED_TRACE(e->PageControl1->tabText(i).toStdString());
        for (QWidget* c : page->findChildren<QWidget*>()) {
            // Hidden controls take up no room, and a combo box lays out its own inner widgets, so
            // neither kind is measured.
            if (!c->isVisibleTo(page) || c->parentWidget()->inherits("QComboBox")) continue;
            // Controls can sit in nested panels, so their position is first mapped to the page.
            // contains then asks for the whole rectangle to lie inside, not just a corner.
            const QRect r(c->mapTo(page, QPoint(0, 0)), c->size());
            EXPECT_TRUE(page->rect().contains(r)) << c->metaObject()->className() << " " << c->objectName().toStdString();
        }
        if (!grabs.isEmpty()) w->grab().save(QDir(grabs).filePath(QStringLiteral("stat_%1.png").arg(i)));
    }
}


TEST_F(EditorWindow, EditUnlocksTheTabsControlsAndPostLocksThemAgain)
{

    // nav takes the Edit click and post the Post click. They differ on the hours tab, where
    // DBNavigator2 starts the edit and DBNavigator3 ends it. focus is the control expected to have
    // the focus after Edit, or null where that is not checked.
    struct Case {
        const char* tab;
        ui::DBNavigator* nav;
        ui::DBNavigator* post;
        QWidget* panel;
        QWidget* focus;
        data::DataSet* ds;
    };
    const Case cases[] = {
        {"Date generale", e->DBNavigator1, e->DBNavigator1, e->PanelGenerale, e->Functia, &d().t_stat1},
        {"Sporuri (procente)", e->DBNavigator4, e->DBNavigator4, e->PanelSporuri, nullptr, &d().t_stat1},
        {"Repartizarea orelor", e->DBNavigator2, e->DBNavigator3, e->PanelOre, box("ore baza"), &d().t_stat2},
        {"Setari vizualizare / imprimare", e->DBNavigator5, e->DBNavigator5, e->PanelSetari, e->Format->button(1),
         &d().t_diverse},
    };
    auto listsEnabled = [&] { return e->GridStatut->isEnabled() && e->GridPers->isEnabled() && e->GridNivel->isEnabled(); };
    // Not written as the negation of listsEnabled, which would already hold with a single grid
    // locked. All three have to be locked, since picking another row would move the cursor away
    // from the one being edited.
    auto listsDisabled = [&] {
        return !e->GridStatut->isEnabled() && !e->GridPers->isEnabled() && !e->GridNivel->isEnabled();
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tab);
        tab(c.tab);
        EXPECT_FALSE(c.panel->isEnabled());
        EXPECT_TRUE(listsEnabled());
        c.nav->click(NavButton::Edit);
        EXPECT_TRUE(c.ds->editing());
        EXPECT_TRUE(c.panel->isEnabled());
        EXPECT_TRUE(listsDisabled());
        if (c.focus) {
            EXPECT_TRUE(c.focus->hasFocus());
        }
        // The level navigator is locked while a level row is in edit; editing the staff row or the
        // print settings leaves it usable.
        EXPECT_EQ(e->DBNavigator2->isEnabled(), c.ds != &d().t_stat2);
        c.post->click(NavButton::Post);
        EXPECT_FALSE(c.ds->editing());
        EXPECT_FALSE(c.panel->isEnabled());
        EXPECT_TRUE(listsEnabled());
        EXPECT_TRUE(e->DBNavigator2->isEnabled());
    }
    EXPECT_EQ(e->DBNavigator1->hint(NavButton::Edit), "Modifica datele");
    EXPECT_EQ(e->DBNavigator3->hint(NavButton::Post), "Accepta modificarile");
    EXPECT_EQ(e->DBNavigator2->hint(NavButton::Insert), "Adauga un nivel");
    EXPECT_EQ(e->DBNavigator2->hint(NavButton::Delete), "Sterge nivelul selectat");
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(EditorWindow, EditWithoutAStaffRowIsRefusedWithoutAWord)
{
    // A person marked as in the month whose staff row is missing.
    d().t_pers.close();
    person("A", "BOB", "D");
    d().t_pers.open();
    ASSERT_TRUE(d().t_pers.locate("name", "BOB"));
    settle();
    EXPECT_FALSE(e->DBNavigator1->isEnabled());
    EXPECT_FALSE(e->DBNavigator2->isEnabled());
    EXPECT_FALSE(e->DBNavigator3->isEnabled());
    tab("Sporuri (procente)");
    // The click must leave t_stat1 out of edit and the panel locked, with no message. The count
    // below shows that no staff row was made for BOB along the way.
    e->DBNavigator4->click(NavButton::Edit);
    EXPECT_FALSE(d().t_stat1.editing());
    EXPECT_FALSE(e->PanelSporuri->isEnabled());
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(count("stat1_01"), 1);
    // Back on a person with a row, the navigators are there again.
    ASSERT_TRUE(d().t_pers.locate("name", "ANA"));
    EXPECT_TRUE(e->DBNavigator1->isEnabled());
    EXPECT_TRUE(e->DBNavigator2->isEnabled());
}

TEST_F(EditorWindow, NumbersAreShownAndTypedWithADecimalComma)
{
    // Browsing, through the field's format; in the box, the plain number.
    EXPECT_EQ(box("s_cond")->text(), "20%");
    EXPECT_EQ(box("salar inc")->text(), "1500");
    struct Typed {
        const char* field;
        const char* text;
        double stored;
    };
    // The dot groups thousands and the comma marks decimals, so 1.500 is 1500 and 1.234,50 is
    // 1234.5. A trailing percent sign is accepted and dropped.
    const Typed accepted[] = {
        {"salar inc", "1.500", 1500}, {"salar inc", "1.234,50", 1234.5}, {"s_cond", "12,5%", 12.5}, {"norma", "20", 20},
    };
    for (const Typed& t : accepted) {
        SCOPED_TRACE(t.text);
        // The tab is chosen before Edit, because changing tabs during an edit posts the row.
        // DBNavigator1 also serves for s_cond, since both tabs work on t_stat1.
        tab(QLatin1String(t.field) == QLatin1String("s_cond") ? "Sporuri (procente)" : "Date generale");
        e->DBNavigator1->click(NavButton::Edit);
        type(box(t.field), QString::fromUtf8(t.text));
        leave(box(t.field));
        e->DBNavigator1->click(NavButton::Post);
        EXPECT_FALSE(d().t_stat1.editing());
        EXPECT_EQ(staffRowStored().value(QLatin1String(t.field)).toDouble(), t.stored);
    }
    EXPECT_TRUE(boxes.shown().isEmpty());

    // Anything else is refused with the data layer's words; the row stays in
    // edit and is not posted until the box is mended.
    const Typed refused[] = {{"salar inc", "2.5", 0}, {"salar inc", "abc", 0}, {"norma", "18,5", 0}};
    tab("Date generale");
    // In 2.5 the dot does not set off a group of three digits, abc is no number at all, and norma
    // takes whole numbers, which rules out 18,5. The stored member is not used for these cases;
    // the value read before the edit is compared instead.
    for (const Typed& t : refused) {
        SCOPED_TRACE(t.text);
        // Cleared for each case, so that the comparison after leaving the box proves exactly one
        // message was shown, quoting the typed text and the field.
        boxes.clear();
        const double before = staffRowStored().value(QLatin1String(t.field)).toDouble();
        e->DBNavigator1->click(NavButton::Edit);
        type(box(t.field), QString::fromUtf8(t.text));
        leave(box(t.field));
        EXPECT_EQ(boxes.texts(), QStringList{QStringLiteral("„%1” nu este o valoare validă pentru câmpul „%2”.")
                                                 .arg(QString::fromUtf8(t.text), QLatin1String(t.field))});
        // Post from inside the box must fail without losing anything: the edit stays open, the box
        // keeps the text so that it can be mended, and the table keeps its old value.
        box(t.field)->setFocus();
        e->DBNavigator1->click(NavButton::Post);
        EXPECT_TRUE(d().t_stat1.editing());
        EXPECT_EQ(box(t.field)->text(), QString::fromUtf8(t.text));
        EXPECT_EQ(staffRowStored().value(QLatin1String(t.field)).toDouble(), before);
        // The editor does not close over it either.
        e->close();
        settle();
        // The same window is still the open one, so close was turned down. Cancel is the way out:
        // it ends the edit and clears the refused state of the box.
        EXPECT_EQ(Tstat::open(), e);
        e->DBNavigator1->click(NavButton::Cancel);
        EXPECT_FALSE(d().t_stat1.editing());
        EXPECT_FALSE(box(t.field)->refused());
    }
}

TEST_F(EditorWindow, ANormTypedAsZeroOrLeftEmptyBecomesOneAndTheLevelsFollow)
{
    struct Case {
        const char* name;
        const char* typed;
        bool leaveBox;  // or Post pressed while the box still has the focus
    };
    // In the third case Post is pressed from inside the box, so the rule must also run when the
    // user has not moved to another control first.
    const Case cases[] = {{"zero, left", "0", true}, {"empty, left", "", true}, {"zero, posted at once", "0", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        e->DBNavigator1->click(NavButton::Edit);
        type(box("norma"), QString::fromLatin1(c.typed));
        if (c.leaveBox) leave(box("norma"));
        else box("norma")->setFocus();
        e->DBNavigator1->click(NavButton::Post);
        EXPECT_FALSE(d().t_stat1.editing());
        EXPECT_EQ(staffRowStored().value("norma").toLongLong(), 1);
        // 9 base hours on a norm of 1 are 9 positions; cumulated hours count against 18.
        const QVariantMap gim = rows("stat2_01").at(0);
        EXPECT_EQ(gim.value("post baza").toDouble(), 9);
        EXPECT_EQ(gim.value("post cumul").toDouble(), 0.5);
        EXPECT_EQ(gim.value("post total").toDouble(), 9.5);
        // Back to a real norm for the next case.
        e->DBNavigator1->click(NavButton::Edit);
        // Without this the next case would find a norm of 1 and the positions 9, 0.5 and 9.5
        // already stored, and would pass even if nothing happened.
        type(box("norma"), "18");
        leave(box("norma"));
        e->DBNavigator1->click(NavButton::Post);
    }
}

TEST_F(EditorWindow, BonusCheckBoxesGreyTheirBoxesAndStoreZeroWhenUnticked)
{
    struct Case {
        const char* check;
        QStringList boxes;  // percentage and hours
        const char* level;
        const char* levelWhenTicked;  // what the level list shows once ticked
    };
    // niv_stab is LICEAL in the fixture and ticking must not overwrite it, whereas niv_cond and
    // niv_dirig go to all levels. The last three cases have no level list, so null skips those
    // checks; b_dirig and b_fidel have no number boxes.
    const Case cases[] = {
        {"b_cond", {"s_cond"}, "niv_cond", "TOATE NIVELURILE"},
        {"b_dirig", {}, "niv_dirig", "TOATE NIVELURILE"},
        {"b_fidel", {}, "niv_stab", "LICEAL"},  // stability keeps its level
        {"b_zona", {"s_zona"}, nullptr, nullptr},
        {"b_noapte", {"s_noapte", "ore_noapte"}, nullptr, nullptr},
        {"b_cgm", {"s_alte", "ore_cgm"}, nullptr, nullptr},
    };
    tab("Sporuri (procente)");
    // As the editor opened: only the ticked leadership bonus has white boxes.
    QWidget* panel = e->PanelSporuri;
    EXPECT_TRUE(own(box("s_cond"), panel));
    EXPECT_FALSE(own(box("s_zona"), panel));
    EXPECT_FALSE(own(e->levelList("niv_dirig"), panel));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.check);
        ui::DBCheckBox* check = e->bonusCheck(QLatin1String(c.check));
        ASSERT_NE(check, nullptr);
        e->DBNavigator4->click(NavButton::Edit);
        // b_cond comes ticked from the fixture. Unticking it first lets each case go through the
        // same change from off to on and back.
        if (check->isChecked()) check->click();  // start unticked
        ASSERT_FALSE(check->isChecked());
        check->click();
        for (const QString& b : c.boxes) {
            EXPECT_TRUE(own(box(b.toLatin1()), panel)) << b.toStdString();
            // The expected background is taken from the application palette and not from a fixed
            // colour, so the check holds under other themes.
            EXPECT_EQ(box(b.toLatin1())->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
            // A 7 in each box makes sure that the 0 found after unticking replaced a real value.
            type(box(b.toLatin1()), "7");
            leave(box(b.toLatin1()));
        }
        if (c.level) {
            EXPECT_TRUE(own(e->levelList(QLatin1String(c.level)), panel));
            EXPECT_EQ(e->levelList(QLatin1String(c.level))->currentText(), QLatin1String(c.levelWhenTicked));
        }
        check->click();
        for (const QString& b : c.boxes) {
            EXPECT_FALSE(own(box(b.toLatin1()), panel)) << b.toStdString();
            EXPECT_NE(box(b.toLatin1())->palette().color(QPalette::Base), QApplication::palette().color(QPalette::Base));
        }
        if (c.level) {
            EXPECT_FALSE(own(e->levelList(QLatin1String(c.level)), panel));
        }
        e->DBNavigator4->click(NavButton::Post);
        const QVariantMap row = staffRowStored();
        EXPECT_EQ(row.value(QLatin1String(c.check)).toString(), "N");
        for (const QString& b : c.boxes) {
            // A field missing from the row would read as 0 too, so its presence is checked before
            // its value.
            EXPECT_TRUE(row.contains(b)) << b.toStdString();
            EXPECT_EQ(row.value(b).toDouble(), 0) << b.toStdString();
        }
    }
}

TEST_F(EditorWindow, AutomaticPositionsGreyTheTypedBoxesRowByRow)
{
    tab("Repartizarea orelor");
    // Lists the state of the four position boxes in a fixed order, so one comparison covers them.
    // post total is checked apart because it stays closed in both modes.
    auto typedBoxesEnabled = [&] {
        QList<bool> on;
        for (const char* f : {"post baza", "post cumul", "post po", "post vacante"}) on << own(box(f), e->PanelOre);
        return on;
    };
    const QList<bool> all(4, true), none(4, false);
    EXPECT_EQ(typedBoxesEnabled(), none);  // GIMNAZIAL computes its positions
    EXPECT_FALSE(own(box("post total"), e->PanelOre));
    // This happens while browsing: calc belongs to the level row, so moving to another row has to
    // update the boxes without an edit.
    e->GridNivel->clickRow(1);  // LICEAL types them
    ASSERT_EQ(d().t_stat2.fieldByName("nivel").asString(), "LICEAL");
    EXPECT_EQ(typedBoxesEnabled(), all);
    EXPECT_FALSE(own(box("post total"), e->PanelOre));

    // Ticked while editing: the positions follow the hours at once.
    e->DBNavigator2->click(NavButton::Edit);
    // Ticking recomputes the row without a field being left: 3 hours give a total of 3, and 3 / 18
    // = 0.1667 rounds to 0.17 and replaces the typed 0.25.
    e->Calc->click();
    EXPECT_EQ(typedBoxesEnabled(), none);
    EXPECT_EQ(d().t_stat2.fieldByName("ore total").asFloat(), 3);
    EXPECT_EQ(d().t_stat2.fieldByName("post baza").asFloat(), 0.17);
    e->Calc->click();
    EXPECT_EQ(typedBoxesEnabled(), all);
    type(box("post baza"), "0,5");
    leave(box("post baza"));
    // The 0.17 is gone from the total as well: it is now the typed 0.5 alone, as LICEAL has no
    // other positions.
    EXPECT_EQ(d().t_stat2.fieldByName("post total").asFloat(), 0.5);
    e->DBNavigator3->click(NavButton::Post);
    EXPECT_EQ(rows("stat2_01").at(1).value("post total").toDouble(), 0.5);
    // Over all of ANA's levels (GIMNAZIAL has no positions yet).
    EXPECT_EQ(e->Cumulat[0]->text(), "0,50");
    EXPECT_EQ(e->Cumulat[4]->text(), "0,50");
}

TEST_F(EditorWindow, LeiConversionAsksThenConvertsEverySalary)
{
    const qint64 dan = person("C", "DAN", "D");
    staffRow("01", dan, {{"salar inc", 15000001}});
    e->DBNavigator1->click(NavButton::Edit);
    // The reply is set before the click, because the question is asked and answered while the
    // click is being handled.
    boxes.answer(ui::Answer::No);
    e->LeiVechiRon->click();
    EXPECT_EQ(boxes.lastText(), "Prin aceasta operatie se convertesc leii vechi in lei noi (impartire la 10.000) pentru "
                                "toti angajatii.\n\nContinuati?");
    // Answering No leaves things as they were, including the edit that was already open.
    EXPECT_TRUE(d().t_stat1.editing());
    EXPECT_EQ(rows("stat1_01").at(1).value("salar inc").toDouble(), 15000001);

    boxes.answer(ui::Answer::Yes);
    e->LeiVechiRon->click();
    EXPECT_EQ(rows("stat1_01").at(0).value("salar inc").toDouble(), 1);  // 1500 old lei: a remainder rounds up
    EXPECT_EQ(rows("stat1_01").at(1).value("salar inc").toDouble(), 1501);
    // After Yes the open edit has ended and the panel is locked. The box already shows the
    // converted 1, and rewriting all the salaries has not moved the current person away from ANA.
    EXPECT_FALSE(d().t_stat1.editing());
    EXPECT_FALSE(e->PanelGenerale->isEnabled());
    EXPECT_EQ(box("salar inc")->text(), "1");
    EXPECT_EQ(d().t_pers.fieldByName("name").asString(), "ANA");

    e->DBNavigator1->click(NavButton::Edit);
    boxes.answer(ui::Answer::Yes);
    e->RonLeiVechi->click();
    EXPECT_EQ(boxes.lastText(), "Prin aceasta operatie se convertesc leii noi in lei vechi (inmultire cu 10.000) pentru "
                                "toti angajatii.\n\nContinuati?");
    // 1501 * 10,000, so the earlier rounding up is not undone.
    EXPECT_EQ(rows("stat1_01").at(1).value("salar inc").toDouble(), 15010000);
    EXPECT_EQ(boxes.unanswered(), 0);
}

TEST_F(EditorWindow, InsertOpensTheLevelPickerWhoseRowIsEditedAtOnce)
{
    tab("Repartizarea orelor");
    const int before = count("stat2_01");
    // Without the level picker installed nothing is added.
    boxes.clear();
    // Insert relies on the command named Tnivel. With none set, the name is noted as unwired and
    // the click shows no message, starts no edit and adds no row.
    e->DBNavigator2->click(NavButton::Insert);
    EXPECT_TRUE(boxes.texts().isEmpty());
    EXPECT_TRUE(w->unwiredNames().contains("Tnivel"));
    EXPECT_FALSE(d().t_stat2.editing());
    EXPECT_EQ(count("stat2_01"), before);

    // A picker that adds the row and leaves it in edit.
    w->setCommand("Tnivel", [&] {
        // The row is posted and then put in edit again, so the editor receives an existing row and
        // not one still being inserted. cod stat1 is not set here, yet the stored row must carry
        // the key of ANA's staff row.
        d().t_stat2.append();
        d().t_stat2.fieldByName("nivel").setAsString("PRIMAR");
        d().t_stat2.post();
        d().t_stat2.edit();
    });
    tab("Date generale");
    // Clicked from another tab, Insert must bring the hours tab forward and treat the picker's row
    // like any edit: panel open, DBNavigator2 and the person grid locked, focus in ore baza.
    e->DBNavigator2->click(NavButton::Insert);
    EXPECT_EQ(e->PageControl1->activePageCaption(), "Repartizarea orelor");
    EXPECT_TRUE(d().t_stat2.editing());
    EXPECT_TRUE(e->PanelOre->isEnabled());
    EXPECT_FALSE(e->DBNavigator2->isEnabled());
    EXPECT_FALSE(e->GridPers->isEnabled());
    EXPECT_TRUE(box("ore baza")->hasFocus());
    type(box("ore baza"), "18");
    // ore baza has not been left, so Post has to take the typed 18 and bring ore total up to date
    // by itself.
    e->DBNavigator3->click(NavButton::Post);
    const QVariantMap added = rows("stat2_01").last();
    EXPECT_EQ(added.value("nivel").toString(), "PRIMAR");
    EXPECT_EQ(added.value("ore total").toDouble(), 18);
    EXPECT_EQ(added.value("cod stat1").toLongLong(), staff);

    // Delete takes the current level row without a question.
    boxes.clear();
    // The cursor is still on the added row, so deleting it brings the count back to where it
    // started.
    e->DBNavigator2->click(NavButton::Delete);
    EXPECT_EQ(count("stat2_01"), before);
    EXPECT_TRUE(boxes.shown().isEmpty());
}

TEST_F(EditorWindow, LeavingATabWhileItsRowIsEditedPostsIt)
{
    e->DBNavigator1->click(NavButton::Edit);
    type(box("salar inc"), "1.600");
    // With the focus still in the box, the tab change itself has to take the typed text and post
    // it: 1.600 is stored as 1600. The lists are unlocked again afterwards.
    box("salar inc")->setFocus();
    tab("Sporuri (procente)");
    EXPECT_FALSE(d().t_stat1.editing());
    EXPECT_EQ(staffRowStored().value("salar inc").toDouble(), 1600);
    EXPECT_TRUE(e->GridPers->isEnabled());

    // A row that cannot be posted keeps its tab.
    tab("Date generale");
    e->DBNavigator1->click(NavButton::Edit);
    type(box("salar inc"), "1,2,3");
    leave(box("salar inc"));
    // Two decimal commas do not make a number, so posting fails. The tab change is then turned
    // down and the edit stays open, which keeps the faulty box in view.
    box("salar inc")->setFocus();
    tab("Sporuri (procente)");
    EXPECT_EQ(e->PageControl1->activePageCaption(), "Date generale");
    EXPECT_TRUE(d().t_stat1.editing());
    e->DBNavigator1->click(NavButton::Cancel);
}

TEST_F(EditorWindow, RowHeightChangesOnlyByItsArrowsWithinFiftyToAHundred)
{
    tab("Setari vizualizare / imprimare");
    EXPECT_EQ(e->UpDownInaltime->position(), 58);
    EXPECT_FALSE(e->UpDownInaltime->upButton()->isEnabled());  // browsing
    // The box takes no typing, which leaves the arrows to change the height, and those are locked
    // until Edit.
    EXPECT_TRUE(box("height sf")->isReadOnly());
    e->DBNavigator5->click(NavButton::Edit);
    e->UpDownInaltime->upButton()->click();
    EXPECT_EQ(d().t_diverse.fieldByName("height sf").asInteger(), 59);
    // Goes straight to the upper limit, where one more press must change nothing: the field stays
    // at 100 and does not reach 101.
    e->UpDownInaltime->setPosition(100);
    e->UpDownInaltime->upButton()->click();
    EXPECT_EQ(d().t_diverse.fieldByName("height sf").asInteger(), 100);
    e->DBNavigator5->click(NavButton::Post);
    // A separate table object reads Diverse afresh, so the 100 comes from what was posted and not
    // from the t_diverse cursor.
    data::Table diverse("diverse_check", &d().diverse);
    diverse.setTableName("Diverse");
    diverse.open();
    EXPECT_EQ(diverse.fieldByName("height sf").asInteger(), 100);
    // Cancel puts the arrows back with the field.
    e->DBNavigator5->click(NavButton::Edit);
    // One press takes the height from 100 to 99. If the arrows did not return to 100 with the
    // field, the next press would start from the cancelled value.
    e->UpDownInaltime->downButton()->click();
    e->DBNavigator5->click(NavButton::Cancel);
    EXPECT_EQ(e->UpDownInaltime->position(), 100);
}

TEST_F(EditorWindow, EveryActivationRebuildsTheListsOnce)
{
    {
        // The functions are added before the activations that have to pick them up, and out of
        // alphabetical order, so the expected list also shows that the editor sorts them.
        data::Table functii("functii_add", &d().diverse);
        functii.setTableName("functii");
        functii.open();
        for (const char* f : {"PROFESOR", "BIBLIOTECAR"}) {
            functii.append();
            functii.fieldByName("functia").setAsString(QString::fromLatin1(f));
            functii.post();
        }
    }
    // Running it three times would expose a list that is added to without being emptied first: the
    // entries would appear repeatedly.
    for (int i = 0; i < 3; ++i) e->FormActivate();
    QStringList functions;
    for (int i = 0; i < e->Functia->count(); ++i) functions << e->Functia->itemText(i);
    EXPECT_EQ(functions, (QStringList{"BIBLIOTECAR", "PROFESOR"}));
    // Rebuilding the list must not lose the selection, which is the functia stored in ANA's staff
    // row.
    EXPECT_EQ(e->Functia->currentText(), "PROFESOR");
    const QStringList levels = masterdata::levelItems(d());
    for (const char* list : {"niv_cond", "niv_spec", "niv_grmerit", "niv_dirig", "niv_stab", "niv_salmerit", "niv_prima"}) {
        SCOPED_TRACE(list);
        QStringList items;
        for (int i = 0; i < e->levelList(QLatin1String(list))->count(); ++i) items << e->levelList(QLatin1String(list))->itemText(i);
        EXPECT_EQ(items, QStringList{masterdata::kToateNivelurile} + levels);
    }
    // NivelSf goes without the all-levels entry, so it holds one item fewer than the lists above.
    EXPECT_EQ(e->NivelSf->count(), levels.size());
}

}  // namespace
}  // namespace vel::test
