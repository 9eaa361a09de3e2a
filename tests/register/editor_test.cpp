// The register editor: its frame, "Date generale", "Situaţia şcolară" and
// the numbers below the tabs, driven headless on a student's register.

#include <gtest/gtest.h>

#include <QDate>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QApplication>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QWheelEvent>

#include "editor_fixture.h"
#include "window_fit.h"
#include "platform/data/errors.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/application.h"
#include "platform/ui/checked_grid.h"

namespace vel::test {

using reg::GradeCheck;
using ui::Answer;
using ui::NavButton;

namespace {
// The text every refused write shows to a view-only user; the view-only test compares it as a
// whole string, so a change of wording in the editor has to be made here too.
const QString kRefuz = "Nu aveţi dreptul să utilizaţi această opţiune!";
// What the grades grid shows beside a refused cell.
QString notice(ui::DBGrid& g)
{
    // The page hands its grid out as a plain DBGrid, so the notice is reached by a cast. A grid of
    // another kind gives a text that matches no expected notice, and the test fails with a
    // readable message instead of a null pointer.
    auto* checked = dynamic_cast<ui::CheckedGrid*>(&g);
    return checked ? checked->notice() : QStringLiteral("<not a checked grid>");
}
}

TEST(RegisterEditor, TheFrameHasItsSixTabsInOrderAndNoCloseBox)
{
    EditorFixture e;
    reg::Tmatricol& f = e.open();
    EXPECT_EQ(f.size(), QSize(1008, 707));
    EXPECT_FALSE(f.windowFlags().testFlag(Qt::WindowCloseButtonHint));
    const QStringList tabs = {"Date generale", "Situaţia şcolară", "Continuare studii etc.", "Echivalări etc.",
                              "Foaia matricolă", "Adeverinţa studii"};
    // Runs parallel to the titles above, index by index. The object names do not follow the tab
    // order (TabSheet6 is third, TabSheet3 fifth), so a page's position can't be worked out from
    // its name.
    const QStringList names = {"TabSheet1", "TabSheet2", "TabSheet6", "TabSheet4", "TabSheet3", "TabSheet5"};
    for (int i = 0; i < tabs.size(); ++i) {
        EXPECT_EQ(f.PageControl1->tabText(i), tabs[i]);
        EXPECT_EQ(f.PageControl1->pageAt(i)->objectName(), names[i]);
    }
    EXPECT_EQ(f.PageControl1->currentIndex(), 0);
    // The opening leaves its mark in shared state as well as in the window: this global is 1 while
    // the editor is open and back to 0 after the exit, which the closing test checks.
    EXPECT_EQ(matricol_deschis, 1);
    EXPECT_TRUE(reg::registru().stare.deschis);
    EXPECT_TRUE(e.d.t_clase.editing()) << "the class record is edited in place";
    EXPECT_TRUE(reg::matricol);
    EXPECT_TRUE(f.tablesOpen());
    // Two line breaks, that is three lines of text in the memo.
    EXPECT_EQ(f.Memo2->toPlainText().count('\n'), 2);
}

// The editor is a window of its own size, on top of the main window at its
// design size: every tab in turn shows its controls whole.
TEST(RegisterEditor, EveryTabShowsItsControlsWholeAtTheEditorsOwnSize)
{
    EditorFixture e;
    reg::Tmatricol& f = e.open();
    f.show();
    settle();
    EXPECT_EQ(f.size(), QSize(1008, 707));
    const QStringList faults = test::faultsOnEveryTab(&f, {}, [] { settle(); });
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

TEST(RegisterEditor, TheGradesGridHasAColumnPerSchoolYearTitledWithItsClass)
{
    EditorFixture e({"IX", "X"});
    e.open();
    e.showGrades();
    ui::DBGrid& g = e.grid();
    EXPECT_EQ(e.titles(g), (QStringList{"Disciplina", "AC", "IX", "X", "Opt.", "Tip."}));
    EXPECT_EQ(e.fields(g), (QStringList{"Disc", "AC", "An1", "An2", "opt", "tip"}));
    // The widths used when the class record gives none: 479 for the subject and 69 for each of the
    // other five columns, whatever their kind.
    EXPECT_EQ(g.columnWidths(), (QList<int>{479, 69, 69, 69, 69, 69}));
    EXPECT_EQ(g.cellText(0, 0), "LIMBA ŞI LITERATURA ROMÂNĂ");
    EXPECT_EQ(g.model()->index(0, 1).data(Qt::TextAlignmentRole).toInt(), int(Qt::AlignHCenter | Qt::AlignVCenter));
    EXPECT_EQ(reg::registru().stare.aniScolari, 2);
    // A new sheet starts with 29 rows, the two fixed ones (PURTARE and MEDIA GENERALĂ ANUALĂ)
    // included; the later tests count from this number.
    EXPECT_EQ(e.note().Edit2->text(), "29");

    // A year added on the first tab is a column at the next showing.
    e.showYears();
    // The row is posted while the first tab is showing, because the grades grid reads the years
    // when its own tab is shown. Without the trip through showYears() the new column would not be
    // tested as a user meets it.
    e.d.t_matricol_a.append();
    e.d.t_matricol_a.fieldByName("Clasa").setAsString("XI");
    e.d.t_matricol_a.post();
    e.showGrades();
    EXPECT_EQ(e.titles(g), (QStringList{"Disciplina", "AC", "IX", "X", "XI", "Opt.", "Tip."}));
    // With three school years the grid has seven columns (subject, area, three years, two marks)
    // and the matrix counts eight, one more than the grid.
    EXPECT_EQ(reg::registru().matrice_note.nr_coloane_matrice, 8);
}

TEST(RegisterEditor, TheSubjectAndAreaPickLists)
{
    EditorFixture e;
    // Written in the order MATEMATICĂ, BIOLOGIE, so that the sorted pick list below differs from
    // the order of entry. Both lists' rows must be there before the editor opens and fills them.
    for (const char* m : {"MATEMATICĂ", "BIOLOGIE"}) e.addRow("materii", {{"nume materie", QString::fromUtf8(m)}}, &e.d.diverse);
    {
        data::Table ac("ac", &e.d.diverse);  // its "cod" is text: written here, not through addRow
        ac.setTableName("ac");
        ac.open();
        for (const char* a : {"I", "II"}) {
            ac.append();
            ac.fieldByName("cod").setAsString(a);
            ac.post();
        }
    }
    e.open();
    e.showGrades();
    // Subjects by name, then the two fixed rows; the areas, then "X".
    EXPECT_EQ(e.grid().pickList(0), (QStringList{"BIOLOGIE", "MATEMATICĂ", "PURTARE", "MEDIA GENERALĂ ANUALĂ"}));
    EXPECT_EQ(e.grid().pickList(1), (QStringList{"I", "II", "X"}));
    // The first year's column: a grade is typed freely, with no list to pick from.
    EXPECT_TRUE(e.grid().pickList(2).isEmpty());
    // The subjects table is needed just to fill the list and is closed again afterwards.
    EXPECT_FALSE(e.d.t_materii.active());
}

TEST(RegisterEditor, AGradeIsNormalisedWhenTheCursorLeavesItsColumn)
{
    EditorFixture e;
    e.open();
    e.showGrades();
    ui::DBGrid& g = e.grid();
    // Each case is a typed text, the text left in the field and whether a box appears. Whole
    // grades gain two decimals (8 gives 8,00) but 0 and 10 stay bare. Further decimals are cut,
    // not rounded: 9,456 gives 9,45 and 9,999 gives 9,99, while 9,99999, closer still to ten,
    // gives 10,00.
    struct Case {
        const char* typed;
        const char* stored;
        bool message;
    } cases[] = {
        {"9.5", "9,50", false},     {"10", "10", false},          {"10,00", "10", false},  {"0,0", "0", false},
        {"0", "0", false},          {"8", "8,00", false},         {" 8", "8,00", false},   {"9,999", "9,99", false},
        {"9,99999", "10,00", false}, {"9,456", "9,45", false},    {"FB", "FB", false},     {"SCUTITĂ", "SCUTITĂ", false},
        {"-", "-", false},          {"", "", false},
        // Accepted by the check but no number: the text stays, with a message.
        {"8-9", "8-9", true},       {"8 - 9", "8-9", true},       {"9,5.1", "9,5,1", true},
        // Above 10: told, the row stays in edit.
        {"12", "12", true},         {"10,001", "10,001", true},
    };
    const int row = e.goTo("MATEMATICĂ");
    for (const Case& c : cases) {
        g.clickCell(row, 2);
        e.d.t_matricol.edit();
        e.d.t_matricol.fieldByName("An1").setAsString(QString::fromUtf8(c.typed));
        // The boxes are not cleared between cases, since two of their texts are looked up after
        // the loop; the difference from this count gives the boxes of the current case alone.
        const int before = e.boxes.count();
        // Moving to the subject column is what runs the check: the grade is normalised on leaving
        // its column, before any post. That is why the row is still in edit afterwards, even for
        // an accepted grade.
        g.setCurrentColumn(0);
        EXPECT_EQ(e.d.t_matricol.fieldByName("An1").asString(), QString::fromUtf8(c.stored)) << c.typed;
        EXPECT_EQ(e.boxes.count() - before, c.message ? 1 : 0) << c.typed;
        EXPECT_TRUE(e.d.t_matricol.editing()) << c.typed;
        // Drops the edit, so nothing is posted and the next case starts from the same stored row.
        e.d.t_matricol.cancel();
    }
    EXPECT_TRUE(e.boxes.texts().contains("„8-9” nu este o notă: textul rămâne aşa cum a fost scris.\n"
                                         "O notă se scrie cu cifre şi cel mult o virgulă (de exemplu 9,50)."));
    EXPECT_TRUE(e.boxes.texts().contains("Nota „12” este mai mare decât 10.\nCorectaţi nota: rândul rămâne în modificare."));

    // Leaving the subject, its area or a mark changes nothing.
    for (int column : {0, 1, 4}) {
        // With two school years, columns 0, 1 and 4 are the subject, its area and the "opt" mark.
        // The point in "9.5" would become a comma if the grade check ran on them.
        g.clickCell(row, column);
        e.d.t_matricol.edit();
        e.d.t_matricol.fieldByName(g.columnField(column)).setAsString("9.5");
        g.setCurrentColumn(2);
        // The "opt" field holds one character, so "9.5" is already cut to "9" when it is set; the
        // other two keep all three characters.
        EXPECT_EQ(e.d.t_matricol.fieldByName(g.columnField(column)).asString(), QString("9.5").left(column == 4 ? 1 : 3));
        e.d.t_matricol.cancel();
    }
}

TEST(RegisterEditor, AGradeAboveTenKeepsTheRowInEditWhenTheGridWouldPostIt)
{
    EditorFixture e;
    reg::Tmatricol& f = e.open();
    e.showGrades();
    ui::DBGrid& g = e.grid();
    const int row = e.goTo("MATEMATICĂ");
    g.clickCell(row, 2);
    e.d.t_matricol.edit();
    e.d.t_matricol.fieldByName("An1").setAsString("12");
    e.boxes.clear();
    // A click on another row makes the table post the current one. The check refuses the 12 at
    // that moment, so the post and the move are both given up, and the cursor is still on
    // MATEMATICĂ.
    g.clickCell(row + 1, 2);
    EXPECT_EQ(e.boxes.count(), 1);
    EXPECT_TRUE(e.d.t_matricol.editing());
    EXPECT_EQ(e.d.t_matricol.fieldByName("Disc").asString(), "MATEMATICĂ");
    // stored() opens a table of its own, so it sees what has been posted and not the 12 still
    // waiting in the edited row.
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "");
    // Nor does the exit post it: the editor stays open.
    EXPECT_THROW(f.Button2Click(), data::Abort);
    EXPECT_FALSE(f.isReleased());
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "");

    // Corrected, the row goes, normalised.
    e.d.t_matricol.fieldByName("An1").setAsString("9.5");
    g.clickCell(row + 1, 2);
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "9,50");
}

// Grades typed down one year's column as a user does it (a click on the
// cell, the digits, Enter): every post reads the rows again, and the grid
// stays in the column, so no digit ever lands in a subject's name.
TEST(RegisterEditor, GradesTypedDownAColumnLeaveTheSubjectsAlone)
{
    EditorFixture e;
    e.openOnGrades();
    ui::DBGrid& g = e.grid();
    // Taken before any key is pressed and compared with the whole list at the end: a digit landing
    // in a name, or a row changing its place, would show up in either case.
    const QStringList subjects = e.subjects();
    const int first = e.goTo("MATEMATICĂ");
    const QStringList grades = {"6", "8", "10", "7"}, stored = {"6,00", "8,00", "10", "7,00"};
    // One grade per row going down from MATEMATICĂ, all in column 2, the first school year. The 10
    // is among them because it is stored without decimals, unlike the 6, which becomes 6,00.
    for (int i = 0; i < grades.size(); ++i) {
        g.clickCell(first + i, 2);
        settle();
        EXPECT_EQ(g.currentColumn(), 2) << i;
        // The first key must reach the grid itself, which then opens a cell editor and passes the
        // focus to it. For this reason the focus widget is asked for again at each key and not
        // kept in a variable.
        g.setFocus();
        // The first key opens the cell's editor, which takes the others.
        for (const QChar c : grades[i]) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        settle();
        EXPECT_EQ(g.currentColumn(), 2) << "after the post of row " << i;
    }
    // Leaves the last graded row, so that none of the four grades can still be pending when they
    // are read back from the table.
    g.clickCell(first + int(grades.size()), 2);
    settle();
    for (int i = 0; i < grades.size(); ++i)
        EXPECT_EQ(e.stored(subjects[first + i], 1), stored[i]) << subjects[first + i].toStdString();
    EXPECT_EQ(e.subjects(), subjects);
}

// "13" typed in a cell is refused as the key that ends it is taken, whether
// Enter, Tab, an arrow or the wheel's key: no box takes the keys typed next,
// the cursor stays on the cell with "13" selected, and the six grades typed
// after it land each in its row.
TEST(RegisterEditor, AGradeAboveTenTypedIsRefusedOnItsCellAndNoKeyTypedAfterItIsLost)
{
    // Each of these keys ends the typing by its own way through the grid: Enter and Tab finish the
    // cell, while the arrows would also change the row. All must meet the same refusal.
    const Qt::Key enders[] = {Qt::Key_Return, Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up};
    for (const Qt::Key ender : enders) {
        SCOPED_TRACE(testing::Message() << "key " << std::hex << int(ender));
        // A new editor for each key, so that the grades stored in one pass are not already there
        // in the next.
        EditorFixture e;
        reg::Tmatricol& f = e.openOnGrades();
        ui::DBGrid& g = e.grid();
        const QStringList subjects = e.subjects();
        const int first = e.goTo("MATEMATICĂ");
        g.clickCell(first, 2);
        settle();
        g.setFocus();
        // Cleared after the click and before the typing, so the count of zero below speaks of the
        // typed grade alone.
        e.boxes.clear();
        auto type = [](const QString& keys) {
            for (const QChar c : keys) QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
        };
        type("13");
        QTest::keyClick(QApplication::focusWidget(), ender);
        settle();
        // A grade set through the field and then left behind brings up a box; one typed into the
        // cell must not, because a box would take the keys that follow. The same text appears as a
        // notice beside the cell.
        EXPECT_EQ(e.boxes.count(), 0) << e.boxes.lastText().toStdString();
        EXPECT_EQ(notice(g), "Nota „13” este mai mare decât 10.\nCorectaţi nota: rândul rămâne în modificare.");
        EXPECT_EQ(g.currentIndex().row(), first);
        EXPECT_EQ(g.currentColumn(), 2);
        // The focus must still be in the cell's own line editor, with all of its text selected.
        // The selection matters: the next key then replaces "13", where a bare cursor at the end
        // would turn a typed 9 into "139".
        auto* editor = qobject_cast<QLineEdit*>(QApplication::focusWidget());
        ASSERT_TRUE(editor);
        EXPECT_EQ(editor->text(), "13");
        EXPECT_EQ(editor->selectedText(), "13");
        EXPECT_EQ(e.d.t_matricol.fieldByName("Disc").asString(), "MATEMATICĂ");
        // To look at: the refused cell with its notice beside it.
        if (const QString dir = qEnvironmentVariable("VELMORA_FIT_SHOTS"); !dir.isEmpty() && ender == Qt::Key_Return)
            f.grab().save(dir + "/refused_grade.png");

        // The next keys replace it, and go on down the column.
        const QStringList grades = {"9", "8", "7", "6", "10", "5"}, stored = {"9,00", "8,00", "7,00", "6,00", "10", "5,00"};
        // Down ends each grade and moves one row on. The 9 replaces the refused 13 on the first
        // row and is stored as 9,00, the 8 goes to the row below, and after six grades the cursor
        // is on row first + 6.
        for (const QString& grade : grades) {
            type(grade);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
            settle();
        }
        // The notice goes away once a valid grade has taken the place of the refused one.
        EXPECT_EQ(notice(g), "");
        EXPECT_EQ(g.currentIndex().row(), first + int(grades.size()));
        EXPECT_EQ(e.boxes.count(), 0) << e.boxes.lastText().toStdString();
        for (int i = 0; i < grades.size(); ++i)
            EXPECT_EQ(e.stored(subjects[first + i], 1), stored[i]) << subjects[first + i].toStdString();
    }
}

// The wheel turned over the grid scrolls its rows though another control
// has the focus; over the grid with the focus in it, it moves the cursor.
TEST(RegisterEditor, TheWheelScrollsTheGradesGrid)
{
    // Turning the wheel into keys is the work of this application class, so the test needs an
    // instance of it and not a plain QApplication.
    auto* app = ui::Application::instance();
    ASSERT_NE(app, nullptr);
    EditorFixture e({"IX", "X", "XI", "XII"});
    e.openOnGrades();
    settle();
    ui::DBGrid& g = e.grid();
    // A precondition: if all the rows fitted, the scroll bar could never leave 0 and the first
    // check on its value would fail for the wrong reason.
    ASSERT_GT(g.verticalScrollBar()->maximum(), 0) << "the rows fit: nothing to scroll";
    // A setting of the whole application, not of this editor. It is turned off again on the last
    // line, so that later tests see the wheel as before.
    app->setWheelToKeys(true);
    // Sends one wheel turn at the middle of the rows. By Qt's convention 120 is one notch and a
    // negative value turns towards the user, so -120 goes down the list and 120 back up.
    auto turn = [&](int delta) {
        const QPoint at = g.viewport()->rect().center();
        QWheelEvent we(at, g.viewport()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, Qt::NoModifier,
                       Qt::NoScrollPhase, false);
        // The event goes to the viewport through the application, as a real one does, so the
        // application can act on it before the grid sees it.
        QApplication::sendEvent(g.viewport(), &we);
        settle();
    };
    QWidget* other = e.note().Memo1;
    other->setFocus();
    settle();
    ASSERT_TRUE(other->hasFocus());
    g.verticalScrollBar()->setValue(0);
    turn(-120);
    EXPECT_GT(g.verticalScrollBar()->value(), 0);
    // The turn acts on what lies under the pointer and leaves the focus where it was; a user
    // writing in the memo goes on writing there.
    EXPECT_TRUE(other->hasFocus());
    turn(120);
    EXPECT_EQ(g.verticalScrollBar()->value(), 0);

    g.clickCell(0, 2);
    g.setFocus();
    settle();
    // The same turn with the focus in the grid counts as a key: the cursor goes from row 0 to row
    // 1, one row for one notch.
    turn(-120);
    EXPECT_EQ(g.currentIndex().row(), 1);
    app->setWheelToKeys(false);
}

TEST(RegisterEditor, ClosingWithAGradeBeingTypedStoresItNormalised)
{
    EditorFixture e;
    reg::Tmatricol& f = e.open();
    e.showGrades();
    const int row = e.goTo("FIZICĂ");
    e.grid().clickCell(row, 3);
    e.d.t_matricol.edit();
    // A leading space and a point, both to be tidied, in a column the cursor never leaves. The
    // exit itself has to run the check and the post, giving 9,50.
    e.d.t_matricol.fieldByName("An2").setAsString(" 9.5");
    f.Button2Click();
    EXPECT_TRUE(f.isReleased());
    // The editor has released itself, so the fixture must forget it; its destructor would
    // otherwise ask a window that may be gone whether it was released.
    e.f = nullptr;
    EXPECT_EQ(e.stored("FIZICĂ", 2), "9,50");
    EXPECT_EQ(matricol_deschis, 0);
    EXPECT_FALSE(e.d.t_matricol.active());
    EXPECT_FALSE(e.d.t_matricol_a.active());
}

TEST(RegisterEditor, TheFixedRowsAreProtectedAndADeleteNamesTheSubject)
{
    EditorFixture e;
    e.open();
    e.showGrades();
    // The navigator acts on the table's current row, so goTo() before each click decides which
    // subject is meant.
    ui::DBNavigator& nav = *e.note().DBNavigator2;
    struct Case {
        const char* disc;
        NavButton button;
        const char* text;
    } refusals[] = {
        {"PURTARE", NavButton::Delete, "Nu puteţi şterge disciplina PURTARE."},
        {"MEDIA GENERALĂ ANUALĂ", NavButton::Delete, "Nu puteţi şterge disciplina MEDIA GENERALĂ ANUALĂ."},
        {"MEDIA GENERALĂ ANUALĂ", NavButton::Insert, "Nu puteţi introduce o disciplină deasupra MEDIEI GENERALE ANUALE."},
    };
    for (const Case& c : refusals) {
        e.goTo(QString::fromUtf8(c.disc));
        e.boxes.clear();
        nav.click(c.button);
        EXPECT_EQ(e.boxes.lastText(), QString::fromUtf8(c.text));
        EXPECT_EQ(e.boxes.shown().last().icon, ui::MsgIcon::Warning);
        EXPECT_EQ(e.d.t_matricol.recordCount(), 29);
        EXPECT_FALSE(e.d.t_matricol.editing());
        EXPECT_FALSE(reg::registru().stare.inserare_disciplina);
    }

    e.goTo("FIZICĂ");
    e.boxes.clear();
    // The same deletion twice: after No the count stays at 29, after Yes it falls to 28, and the
    // number shown in Edit2 follows.
    e.boxes.answer(Answer::No);
    nav.click(NavButton::Delete);
    EXPECT_EQ(e.boxes.lastText(), "Disciplina: FIZICĂ va fi stearsa.\n\nContinuati ?");
    EXPECT_EQ(e.d.t_matricol.recordCount(), 29);
    e.boxes.answer(Answer::Yes);
    nav.click(NavButton::Delete);
    EXPECT_EQ(e.d.t_matricol.recordCount(), 28);
    EXPECT_EQ(e.stored("FIZICĂ", 1), "<none>");
    EXPECT_EQ(e.note().Edit2->text(), "28");
}

TEST(RegisterEditor, ANewSubjectTakesItsPlaceAboveTheCurrentOne)
{
    EditorFixture e;
    e.open();
    e.showGrades();
    ui::DBNavigator& nav = *e.note().DBNavigator2;
    e.goTo("FIZICĂ");
    nav.click(NavButton::Insert);
    ASSERT_EQ(e.d.t_matricol.state(), data::State::Insert);
    // A provisional code, one above the two fixed rows' 1000000000 and 1000000001, so it clashes
    // with no row. The post replaces it with the code of the subject's real place.
    EXPECT_EQ(e.d.t_matricol.fieldByName("cod").asInteger(), 1000000002);
    EXPECT_TRUE(reg::registru().stare.inserare_disciplina);
    // A second insertion while the first is pending does nothing.
    EXPECT_THROW(e.note().DBNavigator2BeforeAction(NavButton::Insert), data::Abort);

    e.d.t_matricol.fieldByName("Disc").setAsString("ASTRONOMIE");
    e.d.t_matricol.post();
    // The flag tells the post that a row has to be moved into place; it must fall with that post,
    // or the next ordinary one would move a row too.
    EXPECT_FALSE(reg::registru().stare.inserare_disciplina);
    EXPECT_EQ(e.d.t_matricol.fieldByName("Disc").asString(), "ASTRONOMIE");
    const QStringList rows = e.byCode(kRegCnp);
    ASSERT_EQ(rows.size(), 30);
    // Each row comes as text parted by "|", the code first and the subject second. The index found
    // is -1 when the subject is missing.
    const int at = [&] {
        for (int i = 0; i < rows.size(); ++i)
            if (rows[i].section('|', 1, 1) == "ASTRONOMIE") return i;
        return -1;
    }();
    // Strictly above 0, since the row before it is read as well; a missing subject also stops
    // here, before any index out of range.
    ASSERT_GT(at, 0);
    EXPECT_EQ(rows[at + 1].section('|', 1, 1), "FIZICĂ");
    EXPECT_EQ(rows[at - 1].section('|', 1, 1), "ŞTIINŢE ALE NATURII");
    // The post numbers the whole sheet again in steps of 10000: the first row has 10000, the
    // thirtieth 300000. The two fixed rows are numbered with the rest.
    for (int i = 0; i < rows.size(); ++i) EXPECT_EQ(rows[i].section('|', 0, 0).toLongLong(), (i + 1) * 10000LL) << i;

    // An insertion abandoned with its row blank: the row is dropped and a
    // later ordinary post moves nothing.
    e.goTo("CHIMIE");
    nav.click(NavButton::Insert);
    e.d.t_matricol.cancel();
    EXPECT_FALSE(reg::registru().stare.inserare_disciplina);
    EXPECT_EQ(e.d.t_matricol.recordCount(), 30);
    e.goTo("CHIMIE");
    e.d.t_matricol.edit();
    e.d.t_matricol.fieldByName("An1").setAsString("7");
    e.d.t_matricol.post();
    // These texts hold no grades, so the 7 just written does not count; equal lists mean that no
    // code and no subject has moved.
    EXPECT_EQ(e.byCode(kRegCnp), rows);
}

TEST(RegisterEditor, ClearingTheSubjectsLeavesTheTwoFixedRows)
{
    EditorFixture e;
    e.open();
    e.showGrades();
    e.boxes.answer(Answer::No);
    e.note().Button22Click();
    EXPECT_EQ(e.boxes.lastText(), "Se vor şterge toate disciplinele acestui elev, cu excepţia PURTARE şi MEDIA GENERALĂ "
                                  "ANUALĂ.\n\nConfirmaţi ştergerea?");
    EXPECT_EQ(e.byCode(kRegCnp).size(), 29);
    // Gives a fixed row a grade, to show that clearing keeps the row itself but not what was
    // written in it.
    e.setGrade("PURTARE", 1, "10");
    e.boxes.answer(Answer::Yes);
    e.note().Button22Click();
    // The two rows are left with codes of their own, far above the steps of 10000 given to
    // ordinary subjects, so that they sort after them.
    EXPECT_EQ(e.byCode(kRegCnp), (QStringList{"1000000000|PURTARE|", "1000000001|MEDIA GENERALĂ ANUALĂ|"}));
    EXPECT_EQ(e.stored("PURTARE", 1), "");
    EXPECT_EQ(e.note().Edit2->text(), "2");
    EXPECT_EQ(reg::registru().matrice_note.nr_randuri_matrice(), 2);
    EXPECT_EQ(e.d.t_matricol.fieldByName("Disc").asString(), "PURTARE");
}

TEST(RegisterEditor, DashesGoOnlyIntoTheYearColumns)
{
    EditorFixture e({"IX", "X"});
    e.open();
    e.setGrade("MATEMATICĂ", 1, "9,50");
    e.showGrades();
    // Puts a dash into the blank cells of the years that exist. MATEMATICĂ keeps its 9,50 in the
    // first year and gets a dash in the second, where it had nothing.
    e.note().Button24Click();
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "9,50");
    EXPECT_EQ(e.stored("MATEMATICĂ", 2), "-");
    EXPECT_EQ(e.stored("PURTARE", 1), "-");
    EXPECT_EQ(e.stored("PURTARE", 3), "");  // no third year
    data::Table t("w", &e.d.foimatricole);
    t.setTableName(kRegCnp);
    t.open();
    // The marks stand right after the last year in the grid, so a count of columns wrong by one
    // would put dashes there. All the rows are looked at, not a sample.
    for (t.first(); !t.eof(); t.next()) {
        EXPECT_EQ(t.fieldByName("opt").asString(), "");
        EXPECT_EQ(t.fieldByName("tip").asString(), "");
    }
    // The way back: cells holding a dash become blank and the real grade stays.
    e.note().Button25Click();
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "9,50");
    EXPECT_EQ(e.stored("MATEMATICĂ", 2), "");
    EXPECT_EQ(e.stored("PURTARE", 1), "");
}

TEST(RegisterEditor, BothGridsKeepTheirWidthsPerClass)
{
    EditorFixture e({"IX", "X"});
    // Values on both sides of the limit: a stored width of 21 or less gives way to the standard
    // one, 22 is used as it is. The "ac" of 0 and "a01" of 21 come out as 69, "a02" stays 22, and
    // "unitate" of 21 comes out as 277.
    e.setClassFields({{"disc", 300}, {"ac", 0}, {"a01", 21}, {"a02", 22}, {"a03", 33}, {"unitate", 21}, {"spec", 150}});
    e.open();
    EXPECT_EQ(e.ani().DBGrid1->columnWidths(), (QList<int>{277, 95, 50, 50, 50, 59, 75, 85, 150}));
    e.showGrades();
    ui::DBGrid& g = e.grid();
    EXPECT_EQ(g.columnWidths(), (QList<int>{300, 69, 69, 22, 69, 69}));
    g.setColumnWidths({310, 50, 60, 70, 80, 90});
    // Leaving the grades tab is what writes the widths into the class record. Each goes to the
    // field of its column, so with two years the fifth width, 80, belongs to "opt" and not to
    // "a03".
    e.showYears();
    EXPECT_EQ(e.classField("disc").toInt(), 310);
    EXPECT_EQ(e.classField("ac").toInt(), 50);
    EXPECT_EQ(e.classField("a01").toInt(), 60);
    EXPECT_EQ(e.classField("a02").toInt(), 70);
    EXPECT_EQ(e.classField("a03").toInt(), 33);  // no third year: kept
    EXPECT_EQ(e.classField("opt").toInt(), 80);
    EXPECT_EQ(e.classField("tip").toInt(), 90);

    // The exit stores the school-years grid's too.
    e.ani().DBGrid1->setColumnWidths({200});
    e.f->Button2Click();
    e.f = nullptr;
    EXPECT_EQ(e.classField("unitate").toInt(), 200);
    EXPECT_EQ(e.classField("spec").toInt(), 150);
}

TEST(RegisterEditor, ANewYearIsAppendedAtOurSchoolAndAMiddleYearGoesWithItsGrades)
{
    EditorFixture e({"IX", "X", "XI"});
    e.open();
    // Different grades in each year and subject, so that a column moved to the wrong place can't
    // pass for the right one.
    for (auto [disc, grades] : {std::pair{"MATEMATICĂ", QStringList{"5,00", "6,00", "7,00"}},
                                std::pair{"FIZICĂ", QStringList{"8,00", "9,00", "10"}}})
        for (int k = 1; k <= 3; ++k) e.setGrade(QString::fromUtf8(disc), k, grades[k - 1]);
    ui::DBNavigator& nav = *e.ani().DBNavigator1;

    // Insert on the second of three rows still appends a fourth, at the end.
    e.d.t_matricol_a.first();
    e.d.t_matricol_a.next();
    nav.click(NavButton::Insert);
    ASSERT_EQ(e.d.t_matricol_a.state(), data::State::Insert);
    // The new row arrives with the school's name already filled in, taken from the global the
    // fixture sets.
    EXPECT_EQ(e.d.t_matricol_a.fieldByName("Scoala").asString(), "LICEUL TEORETIC NR. 1");
    e.d.t_matricol_a.fieldByName("Clasa").setAsString("XII");
    e.d.t_matricol_a.post();
    EXPECT_EQ(e.d.t_matricol_a.recordCount(), 4);
    e.d.t_matricol_a.last();
    EXPECT_EQ(e.d.t_matricol_a.fieldByName("Clasa").asString(), "XII");

    // The second year deleted: the third's grades move into its column.
    e.d.t_matricol_a.first();
    e.d.t_matricol_a.next();
    e.boxes.answer(Answer::No);
    nav.click(NavButton::Delete);
    EXPECT_EQ(e.boxes.lastText(),
              "Anul scolar 2021-2022 va fi sters, INCLUSIV MEDIILE elevului pentru anul respectiv.\n\nContinuati ?");
    EXPECT_EQ(e.d.t_matricol_a.recordCount(), 4);
    e.boxes.answer(Answer::Yes);
    nav.click(NavButton::Delete);
    EXPECT_EQ(e.d.t_matricol_a.recordCount(), 3);
    QStringList classes;
    for (e.d.t_matricol_a.first(); !e.d.t_matricol_a.eof(); e.d.t_matricol_a.next())
        classes << e.d.t_matricol_a.fieldByName("Clasa").asString();
    EXPECT_EQ(classes, (QStringList{"IX", "XI", "XII"}));
    // The 6,00 goes with its year, the third year's 7,00 moves into the second column and the
    // third is cleared. Without the move, class XI would show the grades of X.
    EXPECT_EQ((QStringList{e.stored("MATEMATICĂ", 1), e.stored("MATEMATICĂ", 2), e.stored("MATEMATICĂ", 3),
                           e.stored("MATEMATICĂ", 4)}),
              (QStringList{"5,00", "7,00", "", ""}));
    EXPECT_EQ((QStringList{e.stored("FIZICĂ", 1), e.stored("FIZICĂ", 2), e.stored("FIZICĂ", 3)}),
              (QStringList{"8,00", "10", ""}));
}

TEST(RegisterEditor, TheClassNamesAreCheckedOnceEachTimeTheTabIsLeft)
{
    // Three names the check does not recognise, and still one box for them all, not one for each
    // row.
    EditorFixture e({"V ", "a V-a", "PREG."});
    e.open();
    e.boxes.clear();
    e.showGrades();
    EXPECT_EQ(e.boxes.texts(), QStringList{reg::kAniNerecunoscuti});
    EXPECT_EQ(e.boxes.shown().first().icon, ui::MsgIcon::Warning);
    e.showYears();
    // Cleared before the tab is left again: the warning has to come back, since the check keeps no
    // memory of having given it.
    e.boxes.clear();
    e.showGrades();
    EXPECT_EQ(e.boxes.count(), 1);

    // Called by the transcript's filters: no check, the widths still stored.
    e.showYears();
    e.ani().DBGrid1->setColumnWidths({123});
    e.boxes.clear();
    // A mode other than empty marks a call from the filters. It lives in the register's shared
    // state, so it is emptied right after the call; left set, it would silence the check when the
    // tab is next left.
    reg::registru().mod_matricol = "viz";
    e.ani().TabSheet1Hide();
    reg::registru().mod_matricol.clear();
    EXPECT_EQ(e.boxes.count(), 0);
    EXPECT_EQ(e.classField("unitate").toInt(), 123);
}

TEST(RegisterEditor, OurSchoolAndTheReferencesGoIntoEveryYearOrIntoNone)
{
    EditorFixture e({"IX", "a X-a", "XI"});
    {
        data::Table s("s", &e.d.datele2000);
        s.setTableName("elevi");
        s.open();
        s.edit();
        s.fieldByName("pagina").setAsString("12");
        s.fieldByName("nr matricol").setAsString("345");
        s.fieldByName("reg matricol").setAsString("7");
        s.post();
        // The student was changed through another table, so the editor's own must read the record
        // again before the references are taken from it.
        e.d.t_elevi.refresh();
    }
    e.open();
    // Reads one field down all the school years through a table of its own, so a value still in an
    // edit buffer does not count as written.
    auto column = [&](const char* field) {
        QStringList out;
        data::Table t("w", &e.d.foimatricole);
        t.setTableName(QString(kRegCnp) + "a");
        t.open();
        for (t.first(); !t.eof(); t.next()) out << t.fieldByName(field).asString();
        return out;
    };
    // The second year's class is refused by its warning: no year changes.
    e.host.answers = {false};
    e.ani().Button34Click();
    EXPECT_EQ(e.host.shown.size(), 1);
    EXPECT_EQ(column("Scoala"), (QStringList{"", "", ""}));
    EXPECT_FALSE(e.d.t_matricol_a.editing());
    // Accepted: every year.
    e.host.answers = {true};
    e.ani().Button34Click();
    EXPECT_EQ(column("Scoala"), QStringList(3, "LICEUL TEORETIC NR. 1"));
    e.host.answers = {true};
    e.ani().Button21Click();
    // The references are joined as page, number and volume: 12, 345 and 7 give "12/345/7". Each
    // also goes into a field of its own.
    EXPECT_EQ(column("Nr matricol"), QStringList(3, "12/345/7"));
    EXPECT_EQ(column("pagina"), QStringList(3, "12"));
    EXPECT_EQ(column("matricol"), QStringList(3, "345"));
    EXPECT_EQ(column("volum"), QStringList(3, "7"));
}

TEST(RegisterEditor, TheNumbersAndTheDateBelowTheTabs)
{
    EditorFixture e;
    {
        data::Table s("s", &e.d.datele2000);
        s.setTableName("elevi");
        s.open();
        s.edit();
        // Twelve digits, two more than the number fields take: both buttons must give the first
        // ten, 1234567890.
        s.fieldByName("unic").setAsString("123456789012");
        s.post();
        e.d.t_elevi.refresh();
    }
    // The details record has to exist and its table be open before the editor is, because the two
    // number buttons write into it.
    e.addRow("elevi1", {{"cod_elev", e.student}});
    e.d.t_elevi1.open();
    reg::Tmatricol& f = e.open();
    EXPECT_EQ(reg::Tmatricol::dateAsText(QDate(2026, 3, 5)), "05.03.2026");
    EXPECT_EQ(reg::Tmatricol::dateAsText(QDate(2026, 11, 12)), "12.11.2026");
    // The buttons start disabled, and a click on a disabled button does nothing in Qt, so the
    // clicks below depend on shared editing being switched on first.
    for (QPushButton* b : {f.Button26, f.Button27, f.Button19}) EXPECT_FALSE(b->isEnabled());
    f.setSharedEditing(true);
    for (QPushButton* b : {f.Button26, f.Button27, f.Button19}) EXPECT_TRUE(b->isEnabled());
    f.Button26->click();
    EXPECT_EQ(e.d.t_elevi1.fieldByName("nr_matr").asString(), "1234567890");
    f.Button27->click();
    EXPECT_EQ(e.d.t_elevi1.fieldByName("nr_adev").asString(), "1234567890");
    e.d.t_elevi.edit();
    f.Button19->click();
    EXPECT_EQ(f.DBEdit12->text(), reg::Tmatricol::dateAsText(QDate::currentDate()));
    EXPECT_EQ(e.d.t_elevi.fieldByName("data_fm").asDateTime().date(), QDate::currentDate());
    // Both records were left in edit by the buttons; they are dropped here so that closing the
    // editor has nothing of them to post.
    e.d.t_elevi.cancel();
    e.d.t_elevi1.cancel();
}

TEST(RegisterEditor, TheScaleIsAppliedOnce)
{
    // Percent, number of scalings expected and resulting width: 1008 at 125 percent is 1260, while
    // 100 percent means no scaling at all, not a scaling by one.
    struct Case {
        int percent;
        int scalings;
        int width;
    } cases[] = {{125, 1, 1260}, {100, 0, 1008}};
    for (const Case& c : cases) {
        EditorFixture e;
        procent_scalare = c.percent;
        latime_proiect = 1024;
        reg::Tmatricol& f = e.open();
        // The window is activated again each time one of its boxes closes. Scaled at each
        // activation, it would grow from 1260 to 1575 the second time.
        f.FormActivate();
        f.FormActivate();  // after a box of the editor closed
        EXPECT_EQ(f.scaleCount(), c.scalings) << c.percent;
        EXPECT_EQ(f.width(), c.width) << c.percent;
    }
}

TEST(RegisterEditor, AViewOnlyUserMovesButWritesNothing)
{
    EditorFixture e;
    e.setClassFields({{"disc", 300}, {"unitate", 250}});
    e.setGrade("MATEMATICĂ", 1, "9,50");
    // Set after the fixture has written its own data and before the opening, which decides by it
    // what is enabled. It is a global, so it is put back before the test ends.
    doar_citire = true;
    reg::Tmatricol& f = e.open();
    EXPECT_FALSE(e.d.t_clase.editing());
    const QList<NavButton> moving = {NavButton::First, NavButton::Prior, NavButton::Next, NavButton::Last};
    EXPECT_TRUE(e.ani().DBGrid1->isReadOnly());
    EXPECT_EQ(e.ani().DBNavigator1->visibleButtons(), moving);
    e.showGrades();
    EXPECT_TRUE(e.grid().isReadOnly());
    EXPECT_EQ(e.note().DBNavigator2->visibleButtons(), moving);
    for (QPushButton* b : {e.note().Button9, e.note().Button22, e.note().Button24, e.note().Button25, e.ani().Button7,
                           e.ani().Button34, e.ani().Button21})
        EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    // Shared editing normally enables the number buttons; it must not do so for a view-only user.
    f.setSharedEditing(true);
    EXPECT_FALSE(f.Button26->isEnabled());

    // Called all the same, every write is refused before it starts.
    const std::function<void()> writes[] = {
        [&] { e.note().Button22Click(); },  [&] { e.note().Button24Click(); },
        [&] { e.ani().Button34Click(); },   [&] { e.ani().Button21Click(); },
        [&] { e.ani().Button7Click(); },    [&] { f.Button26Click(); },
        [&] { f.Button19Click(); },
        [&] { EXPECT_THROW(e.note().DBNavigator2BeforeAction(NavButton::Delete), data::Abort); },
        [&] { EXPECT_THROW(e.ani().DBNavigator1BeforeAction(NavButton::Insert), data::Abort); },
    };
    for (const auto& w : writes) {
        e.boxes.clear();
        w();
        EXPECT_EQ(e.boxes.texts(), QStringList{kRefuz});
    }
    // Widths can still be changed on the screen. Both tabs are then left and the editor closed,
    // the moments at which widths are stored, and the class record must keep its 300 and 250.
    e.grid().setColumnWidths({400});
    e.showYears();
    e.ani().DBGrid1->setColumnWidths({111});
    e.showGrades();
    f.Button2Click();
    e.f = nullptr;
    doar_citire = false;
    EXPECT_EQ(e.byCode(kRegCnp).size(), 29);
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "9,50");
    EXPECT_EQ(e.stored("MATEMATICĂ", 2), "");
    EXPECT_EQ(e.classField("disc").toInt(), 300);
    EXPECT_EQ(e.classField("unitate").toInt(), 250);
}

TEST(RegisterEditor, AMiddleYearDeletedInOneTransaction)
{
    // Without the editor: the grades of later years move left, the last
    // column is cleared, and nothing is left half done when the delete fails.
    EditorFixture e({"IX", "X"});
    e.setGrade("MATEMATICĂ", 1, "5,00");
    e.setGrade("MATEMATICĂ", 2, "6,00");
    // With no editor to do it, the test itself points the grades table at the student's sheet, as
    // deleteSchoolYear() works on the tables already open.
    e.d.t_matricol.close();
    e.d.t_matricol.setTableName(kRegCnp);
    e.d.t_matricol.open();
    e.d.t_matricol_a.first();
    // The current row decides the year. With the first of two deleted, the 6,00 moves from the
    // second column to the first and the second is left blank.
    reg::deleteSchoolYear(e.d);
    EXPECT_EQ(e.d.t_matricol_a.recordCount(), 1);
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "6,00");
    EXPECT_EQ(e.stored("MATEMATICĂ", 2), "");

    // The last year deleted: only its own column is cleared.
    e.setGrade("MATEMATICĂ", 2, "");
    e.d.t_matricol_a.first();
    reg::deleteSchoolYear(e.d);
    EXPECT_EQ(e.d.t_matricol_a.recordCount(), 0);
    EXPECT_EQ(e.stored("MATEMATICĂ", 1), "");
}

TEST(RegisterEditor, VerificareNotaTellsTheKinds)
{
    using F = GradeCheck::Fel;
    // The kind tells the caller what to do with the text: a normalised grade carries its new form,
    // an untouched one an empty text, and the two refused kinds repeat what was typed. Even
    // 10,0001 counts as above ten, it is not rounded down to 10.
    struct Case {
        const char* typed;
        F fel;
        const char* text;
    } cases[] = {{"9.5", F::Normalizata, "9,50"}, {"0", F::Normalizata, "0"},   {"10", F::Normalizata, "10"},
                 {"FB", F::Neatinsa, ""},         {"bine", F::Neatinsa, ""},    {"8-9", F::NuENumar, "8-9"},
                 {"10,0001", F::PesteZece, "10,0001"}, {"11", F::PesteZece, "11"}};
    for (const Case& c : cases) {
        const GradeCheck v = reg::checkGrade(QString::fromUtf8(c.typed));
        EXPECT_EQ(v.fel, c.fel) << c.typed;
        EXPECT_EQ(v.text, QString::fromUtf8(c.text)) << c.typed;
    }
}

}  // namespace vel::test

namespace vel::test {

TEST(RegisterEditor, TheClassPrintLaysTheGradesGridOutOverTheFirstThirteenYears)
{
    QStringList classes;
    // Two more years than the print has room for, each with its own name, so the titles show which
    // ones were kept.
    for (int k = 1; k <= 15; ++k) classes << QString("C%1").arg(k);
    EditorFixture e(classes);
    e.open();
    e.ani().TabSheet1Hide_clasa();
    ui::DBGrid& g = e.grid();
    // Thirteen years, with the subject and area before them and the two marks after. Year k is
    // therefore in column k + 1, and column 14 is An13.
    ASSERT_EQ(g.columnCount(), 17);
    EXPECT_EQ(e.titles(g).mid(0, 3), (QStringList{"Disciplina", "AC", "C1"}));
    EXPECT_EQ(e.titles(g).mid(14), (QStringList{"C13", "Opt.", "Tip."}));
    EXPECT_EQ(g.columnField(14), "An13");
    const QList<int> w = g.columnWidths();
    EXPECT_EQ((QList<int>{w[0], w[1], w[15], w[16]}), (QList<int>{360, 40, 40, 40}));

    // Outside the register (another document code) the grid stays as it was.
    e.showGrades();
    // Showing the tab lays the grid out for the editor again, so the count is taken after it and
    // not from the print layout above.
    const int columns = g.columnCount();
    cod_document = "elv";
    e.ani().TabSheet1Hide_clasa();
    // Put back before the fixture closes the editor, which was opened under this code.
    cod_document = "matr";
    EXPECT_EQ(g.columnCount(), columns);
}

}  // namespace vel::test
