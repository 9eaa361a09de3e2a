// The portfolio window driven headless: the grids edit their chapters and
// keep the stored order, an emptied chapter gets its blank rows back when its
// tab is left or a dialog closes, the print settings move within their
// ranges and are posted or cancelled together, the defaults and "Azi", and
// a view-only user who can write nothing.

#include <gtest/gtest.h>

#include <QDate>
#include <QPushButton>

#include "platform/ui/controls.h"
#include "platform/ui/dbcontrols.h"
#include "portfolio_fixture.h"
#include "window_fit.h"

namespace vel::test {

namespace {

using PortfolioWindow = PortfolioFixture;
using ui::NavButton;

// The assertion returns from this helper only, so a cell the model refuses is reported as a
// failure and the calling test runs on with its next cell.
void setCell(ui::DBGrid* g, int row, int column, const QString& text)
{
    settle();
    ASSERT_TRUE(g->dataModel()->setData(g->dataModel()->index(row, column), text, Qt::EditRole));
}

// Hands back the model's answer instead of asserting it, because the view-only test expects the
// write to be refused.
bool setCellOk(ui::DBGrid* g)
{
    settle();
    return g->dataModel()->setData(g->dataModel()->index(0, 0), "scris", Qt::EditRole);
}

}  // namespace

// Chapters 2 to 5 map to grids 0 to 3, hence the n - 2. Every cell gets a text naming its own
// chapter, row and column, so a value that lands in the wrong place shows up in the comparison.
TEST_F(PortfolioWindow, EveryGridEditsItsFieldsAndKeepsTheStoredOrder)
{
    QStringList titles;
    openWith([&](port::Tportofoliu& p) {
        for (int n = 2; n <= 5; ++n) {
            ui::DBGrid* g = p.grile[n - 2];
            const int fields = int(port::capitol(n).campuri.size());
            // The third row is written before the first and the second is left alone, so rows kept
            // in order of editing rather than in their stored order would fail the checks below.
            for (int r : {2, 0})
                for (int c = 0; c < fields; ++c) setCell(g, r, c, QString("%1.%2.%3").arg(n).arg(r).arg(c));
            port::chapterCursor(*d, n).next();  // moving off the row stores it
            titles << g->model()->headerData(0, Qt::Horizontal, Qt::DisplayRole).toString();
        }
    });
    for (int n = 2; n <= 5; ++n) {
        // The chapter is read back after openWith has returned, so what is compared is what was
        // stored, not what a grid still shows.
        const QStringList rows = rowsOf(chapter(kPortCnp, n), n);
        QStringList r0, r2;
        for (int c = 0; c < port::capitol(n).campuri.size(); ++c) {
            r0 << QString("%1.0.%2").arg(n).arg(c);
            r2 << QString("%1.2.%2").arg(n).arg(c);
        }
        EXPECT_EQ(rows[0], r0.join('|')) << n;
        // A row of empty fields joins to bars alone: the five fields of chapter 2 give "||||".
        EXPECT_EQ(rows[1], QStringList(r0.size(), "").join('|')) << n;
        EXPECT_EQ(rows[2], r2.join('|')) << n;
    }
    EXPECT_EQ(titles, (QStringList{"Nivelul educational", "Nivelul de calificare", "Calificarea",
                                   "Aptitudinile/competentele dobandite"}));
}

// Insert is clicked while the cursor is on the first row, so the final list tells a row added at
// the end from one placed at the cursor.
TEST_F(PortfolioWindow, AnInsertedRowGoesAfterTheStoredOnesAndDeleteAsksNothing)
{
    makePortfolio(kPortCnp, 3);
    openWith([&](port::Tportofoliu& p) {
        data::Table& t = d->t_cap3;
        t.first();
        p.navigatoare[1]->click(NavButton::Insert);
        t.fieldByName("nivcal").setAsString("nou");
        // Moving on stores the new row before the cursor goes back to the start; first() and
        // next() then reach "1850-3-1", the row missing from the expected list.
        t.next();
        t.first();
        t.next();
        p.navigatoare[1]->click(NavButton::Delete);  // the second stored row
    });
    EXPECT_EQ(firsts(kPortCnp, 3), (QStringList{"1850-3-0", "1850-3-2", "nou"}));
    EXPECT_EQ(boxes.count(), 0);
}

// Each chapter starts with a single row, so one Delete empties it. The counts are gathered in one
// list as the steps go and compared at the end.
TEST_F(PortfolioWindow, AnEmptiedChapterIsRefilledOnLeavingItsTabAndAfterADialog)
{
    makePortfolio(kPortCnp, 1);
    QList<int> seen;
    openWith([&](port::Tportofoliu& p) {
        p.PageControl1->setCurrentIndex(2);  // "Cap. IV"
        d->t_cap4.first();
        p.navigatoare[2]->click(NavButton::Delete);
        seen << d->t_cap4.recordCount();
        p.PageControl1->setCurrentIndex(3);  // leaving it
        seen << d->t_cap4.recordCount();

        // A tab left with its single row keeps it.
        p.PageControl1->setCurrentIndex(0);
        seen << d->t_cap5.recordCount();

        // Chapter II emptied, then a dialog closes over the window.
        d->t_cap2.first();
        // The first tab stays in front from here on, so the refill of chapter II can come only
        // from the dialog closing, not from a tab being left.
        p.navigatoare[0]->click(NavButton::Delete);
        seen << d->t_cap2.recordCount();
        p.Button7Click();  // the dialog closes with Cancel
        seen << d->t_cap2.recordCount() << p.activationTally();
    });
    // In order: chapter IV after the delete (0) and after its tab is left (20), chapter V with its
    // one row kept (1), chapter II after the delete (0) and after the dialog (4), and last the
    // activation tally (2).
    EXPECT_EQ(seen, (QList<int>{0, 20, 1, 0, 4, 2}));
    EXPECT_EQ(count(kPortCnp, 4), 20);
    EXPECT_EQ(count(kPortCnp, 2), 4);
}

// The edit is left open on purpose: no post and no cursor move comes before the dialog. If the
// tables were reopened without storing it first, the typed period would be missing from the row
// read at the end.
TEST_F(PortfolioWindow, APendingRowEditIsStoredBeforeTheActivationReopensTheTables)
{
    makePortfolio(kPortCnp, 2);
    openWith([&](port::Tportofoliu& p) {
        d->t_cap2.first();
        d->t_cap2.edit();
        d->t_cap2.fieldByName("per").setAsString("2019-2023");
        p.Button7Click();
        EXPECT_FALSE(d->t_cap2.editing());
    });
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 2), 2).first(), "1850-2-0|2019-2023|||");
}

// Opens the window afresh for every setting and takes its limits and starting value from the
// settings table, so an entry added there is covered without touching this test.
TEST_F(PortfolioWindow, EachUpDownStopsAtItsRangeAndIsStoredOnlyInEdit)
{
    for (const port::PortfolioSetting& s : port::portfolioSettings()) {
        SCOPED_TRACE(s.field);
        // The settings are split over two records; the flag picks the one that holds this field.
        data::Table& rec = s.bis ? d->t_diversebis : d->t_diverse;
        openWith([&](port::Tportofoliu& p) {
            ui::UpDown* ud = p.upDown(s.upDown);
            ASSERT_TRUE(ud);
            EXPECT_EQ(ud->minimum(), s.min);
            EXPECT_EQ(ud->maximum(), s.max);
            EXPECT_EQ(ud->position(), s.implicit);  // the installation's value
            // Outside an edit nothing moves.
            ud->click(ui::UpDown::Button::Up);
            EXPECT_EQ(rec.fieldByName(s.field).asInteger(), s.implicit);
            EXPECT_EQ(ud->position(), s.implicit);

            p.DBNavigator5->click(NavButton::Edit);
            // The widest possible distance is max - min, so this many clicks reach the limit from
            // any starting value and the three left over push against it. The same count then runs
            // from the top down to the bottom.
            for (int i = 0; i < s.max - s.min + 3; ++i) ud->click(ui::UpDown::Button::Up);
            EXPECT_EQ(rec.fieldByName(s.field).asInteger(), s.max);
            EXPECT_EQ(p.settingEdit(s.edit)->text(), QString::number(s.max));
            for (int i = 0; i < s.max - s.min + 3; ++i) ud->click(ui::UpDown::Button::Down);
            EXPECT_EQ(rec.fieldByName(s.field).asInteger(), s.min);
            // One step up from the minimum, so that the value posted is not the limit the control
            // was just held at.
            ud->click(ui::UpDown::Button::Up);
            p.DBNavigator5->click(NavButton::Post);
        });
        // Read again after the window is done, so the check sees the posted value.
        rec.refresh();
        EXPECT_EQ(rec.fieldByName(s.field).asInteger(), s.min + 1);
    }
}

// Every setting is first put at its minimum, so a default that lies above it has to be really
// written by the button to pass.
TEST_F(PortfolioWindow, TheDefaultsWriteTheirValuesAndTheUpDownsFollow)
{
    for (const port::PortfolioSetting& s : port::portfolioSettings()) {
        data::Table& rec = s.bis ? d->t_diversebis : d->t_diverse;
        rec.edit();
        rec.fieldByName(s.field).setAsInteger(s.min);
        rec.post();
    }
    openWith([&](port::Tportofoliu& p) {
        EXPECT_FALSE(p.Button17->isEnabled());
        p.DBNavigator5->click(NavButton::Edit);
        EXPECT_TRUE(p.Button17->isEnabled());
        p.Button17->click();
        for (const port::PortfolioSetting& s : port::portfolioSettings())
            EXPECT_EQ(p.upDown(s.upDown)->position(), s.implicit) << s.field;
        // A later click moves from the default.
        p.upDown("calcol")->click(ui::UpDown::Button::Up);
        p.DBNavigator5->click(NavButton::Post);
    });
    for (const port::PortfolioSetting& s : port::portfolioSettings()) {
        data::Table& rec = s.bis ? d->t_diversebis : d->t_diverse;
        rec.refresh();
        // "port calcol" had one more Up after the defaults, so 63 became 64. A control still
        // counting from the old minimum would have stored that minimum plus one instead.
        EXPECT_EQ(rec.fieldByName(s.field).asInteger(), QString(s.field) == "port calcol" ? 64 : s.implicit)
            << s.field;
    }
}

// Uses one control from each of the two settings records, so a Post or Cancel that reached only
// one of them would show.
TEST_F(PortfolioWindow, TheSettingsArePostedAndCancelledTogether)
{
    QList<bool> enabled;
    openWith([&](port::Tportofoliu& p) {
        enabled << p.grupeSetari.first()->isEnabled();
        p.DBNavigator5->click(NavButton::Edit);
        enabled << p.grupeSetari.first()->isEnabled() << d->t_diversebis.editing();
        p.upDown("UpDown2")->click(ui::UpDown::Button::Up);  // "font_porto_2", settings record
        p.upDown("UpDown1")->click(ui::UpDown::Button::Up);  // "font_porto_6", document settings
        p.DBCheckBox2->click();                              // "porto_doua_pagini"
        p.DBNavigator5->click(NavButton::Post);
        enabled << p.grupeSetari.first()->isEnabled() << d->t_diversebis.editing();

        p.DBNavigator5->click(NavButton::Edit);
        // The same two controls are moved again, this time to be thrown away.
        p.upDown("UpDown2")->click(ui::UpDown::Button::Up);
        p.upDown("UpDown1")->click(ui::UpDown::Button::Up);
        p.DBNavigator5->click(NavButton::Cancel);
        enabled << p.grupeSetari.first()->isEnabled() << d->t_diversebis.editing();
    });
    // The first value is the group before any edit; then come pairs of group enabled and second
    // record in edit: both true after Edit, both false after Post and again after Cancel.
    EXPECT_EQ(enabled, (QList<bool>{false, true, true, false, false, false, false}));
    d->t_diverse.refresh();
    d->t_diversebis.refresh();
    // Both fields stand at 10 from the posted round. A cancel that missed one record would leave
    // the second click's value in it.
    EXPECT_EQ(d->t_diverse.fieldByName("font_porto_2").asInteger(), 10);
    EXPECT_EQ(d->t_diversebis.fieldByName("font_porto_6").asInteger(), 10);
    EXPECT_TRUE(d->t_diverse.fieldByName("porto_doua_pagini").asBoolean());
}

// The group is enabled only between Edit and Post of its own navigator, so the button is clicked
// inside that span.
TEST_F(PortfolioWindow, AziWritesTodaysDateIntoThePortfolioDate)
{
    QList<bool> enabled;
    QString shown;
    openWith([&](port::Tportofoliu& p) {
        enabled << p.GroupBoxElev->isEnabled();
        p.DBNavigator7->click(NavButton::Edit);
        enabled << p.GroupBoxElev->isEnabled();
        p.Button3->click();
        // Taken before Post, so it shows that the edit box follows the field at once, with day and
        // month in two digits, as in 05.03.2024.
        shown = p.DBEdit2->text();
        p.DBNavigator7->click(NavButton::Post);
        enabled << p.GroupBoxElev->isEnabled();
    });
    EXPECT_EQ(enabled, (QList<bool>{false, true, false}));
    EXPECT_EQ(shown, QDate::currentDate().toString("dd.MM.yyyy"));
    // A separate table object reads the student's row, so the check does not lean on the cursor
    // the window was using.
    data::Table t("w", &d->datele2000);
    t.setTableName("elevi");
    t.open();
    t.locate("cod", albu);
    EXPECT_EQ(t.fieldByName("data_porto").asDateTime().date(), QDate::currentDate());
}

// Checks both layers of the restriction: first what the window disables or hides, then the
// handlers behind it.
TEST_F(PortfolioWindow, AViewOnlyUserCanMoveAndLookButWritesNothing)
{
    makePortfolio(kPortCnp, 2);
    setPo(albu, true);
    doar_citire = true;
    // The rows were made above while writing was still allowed; only then is the database closed,
    // turned read-only and opened again.
    d->portofoliu.close();
    d->portofoliu.setReadOnly(true);
    d->portofoliu.open();
    const QStringList before = rowsOf(chapter(kPortCnp, 2), 2);
    openWith([&](port::Tportofoliu& p) {
        for (ui::DBGrid* g : p.grile) EXPECT_TRUE(g->isReadOnly());
        for (ui::DBNavigator* n : p.navigatoare) {
            EXPECT_FALSE(n->isButtonVisible(NavButton::Insert));
            EXPECT_FALSE(n->isButtonVisible(NavButton::Delete));
            EXPECT_TRUE(n->isButtonVisible(NavButton::Next));
        }
        for (QPushButton* b : {p.Button7, p.Button6, p.Button9, p.Button10, p.Button11, p.Button12, p.Button13,
                               p.Button14, p.Button16, p.Button17})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
        for (ui::DBNavigator* n : {p.DBNavigator5, p.DBNavigator6, p.DBNavigator7}) EXPECT_FALSE(n->isEnabled());
        EXPECT_TRUE(p.Button21->isEnabled());  // previews and prints stay

        // Every write handler, called as it stands, refuses.
        EXPECT_FALSE(setCellOk(p.grile[0]));
        // The handlers are called directly because click() on a disabled button does nothing, so
        // going through the buttons would never reach the refusals inside.
        p.Button7Click();
        p.Button11Click();
        p.Button12Click();
        p.Button16Click();
        p.Button17Click();
        p.Button3Click();
        // Covers the handler of every setting, by its position in the settings table.
        for (int i = 0; i < port::portfolioSettings().size(); ++i) p.upDownClick(i);
        d->t_cap2.next();
        p.TabSheetHide(2);
    });
    EXPECT_EQ(rowsOf(chapter(kPortCnp, 2), 2), before);
    // The take buttons refuse up front, before any confirmation.
    EXPECT_EQ(boxes.texts().count("Nu aveţi dreptul să modificaţi portofoliul."), 2);
    // No handler may leave the settings record in edit, and the value checked next must be
    // unchanged after both the up-down handlers and the defaults handler have run.
    EXPECT_FALSE(d->t_diverse.editing());
    EXPECT_EQ(d->t_diverse.fieldByName("port cal").asInteger(), 9);
}

}  // namespace vel::test

namespace vel::test {

// Findings from all the tabs are collected, each with its tab's title in front, and reported in a
// single failure, so one run shows everything that does not fit.
TEST_F(PortfolioWindow, EveryTabShowsItsControlsWholeAtTheWindowsSize)
{
    QStringList faults;
    QString shot;
    openWith([&](port::Tportofoliu& p) {
        for (int i = 0; i < p.PageControl1->count(); ++i) {
            p.PageControl1->setCurrentIndex(i);
            // The new page is given time to settle before it is measured.
            settle();
            for (const QString& f : cutControls(&p) + scrollingAreas(&p))
                faults << p.PageControl1->tabText(i) + ": " + f;
            // Pictures are saved only when this variable names a directory, which must already
            // exist; the first tab becomes portofoliu_0.png.
            if (const QString dir = qEnvironmentVariable("H89_SHOTS"); !dir.isEmpty())
                p.grab().save(dir + QString("/portofoliu_%1.png").arg(i));
        }
    });
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n").toStdString();
}

}  // namespace vel::test
