// The trades editor: the whole list whatever the class cursor stands on,
// the refusal to delete a trade a class uses, closing with an edit or a new
// trade, and the trade sheet the front preview and print produce meanwhile.

#include <QApplication>
#include <QPushButton>
#include <QTimer>

#include "masterdata/F_meserii.h"
#include "md_fixture.h"
#include "platform/report/preview.h"
#include "platform/ui/dbcontrols.h"
#include "platform/ui/dbgrid.h"
#include "printing/dispatch.h"

namespace vel::test {

using masterdata::Tmeserii;
using ui::Answer;
using ui::NavButton;

class Trades : public MasterData {
protected:
    qint64 sudor = 0, zidar = 0, tamplar = 0;

    void SetUp() override
    {
        MasterData::SetUp();
        sudor = addRow(d->diverse, "meserii", {{"nume meserie", "SUDOR"}, {"comp1", "SUDEAZA"}, {"comp2", "SUD."}});
        zidar = addRow(d->diverse, "meserii", {{"nume meserie", "ZIDAR"}});
        tamplar = addRow(d->diverse, "meserii", {{"nume meserie", "TAMPLAR"}});
    }

    Tmeserii* open()
    {
        command("Meserii1");
        settle();
        Tmeserii* m = child<Tmeserii>();
        EXPECT_NE(m, nullptr);
        return m;
    }

    QString trade() { return d->t_meserii.fieldByName("nume meserie").asString(); }
};

TEST_F(Trades, ListsEveryTradeAndClosesTheWorkMenus)
{
    // A class cursor left open on a class must not narrow the list to its trade.
    addRow(d->datele2000, "clase", {{"clasa", "09A"}, {"nivel", "SAM"}, {"cod meserie", zidar}});
    d->t_clase.open();
    Tmeserii* m = open();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(shell::cod_document, "mes");
    EXPECT_EQ(m->caption(), "Meserii / Calificari profesionale");
    EXPECT_EQ(status(), "Total meserii: 3");
    EXPECT_EQ(m->DBGrid1->dataModel()->rowCount(), 3);
    EXPECT_EQ(m->DBGrid1->cellText(0, 0), "SUDOR");  // in order of entry
    EXPECT_FALSE(w->ToolBar1->isEnabled());
    EXPECT_FALSE(ui::isMenuEnabled(w->Dategenerale1));
    m->Button1->click();
    settle();
    EXPECT_TRUE(home());
    EXPECT_TRUE(status().isEmpty());
    EXPECT_EQ(d->t_meserii.masterSource(), &d->ds_clase);
    EXPECT_FALSE(d->t_meserii.active());
    EXPECT_TRUE(d->t_meserii1.active());
    EXPECT_FALSE(ui::isMenuEnabled(w->Vizualizare1));
    EXPECT_TRUE(w->CertificatversoPreview->isEnabled());  // every mode finds its items as they were
}

TEST_F(Trades, ATradeThatAClassUsesIsNotDeleted)
{
    addRow(d->datele2000, "clase", {{"clasa", "10A"}, {"nivel", "LIC"}, {"cod meserie", sudor}, {"cod meserie1", zidar}});
    Tmeserii* m = open();
    ASSERT_NE(m, nullptr);
    struct Case {
        qint64 cod;
        const char* name;
        QStringList shown;
        int left;
    } cases[] = {
        {zidar, "ZIDAR", {"Meseria ZIDAR nu poate fi stearsa, fiind atribuita unei clase."}, 3},  // second trade only
        {sudor, "SUDOR", {"Meseria SUDOR nu poate fi stearsa, fiind atribuita unei clase."}, 3},
        {tamplar, "TAMPLAR", {"Meseria TAMPLAR va fi stearsa definitiv din baza de date.\n\nContinuati?"}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(d->t_meserii.locate("cod", c.cod));
        boxes.clear();
        boxes.answer(Answer::Yes);
        m->DBNavigator1->click(NavButton::Delete);
        EXPECT_EQ(boxes.texts(), c.shown);
        EXPECT_EQ(rows(d->diverse, "meserii"), c.left);
        EXPECT_EQ(d->t_meserii.state(), data::State::Browse);
    }
    boxes.clear();
}

TEST_F(Trades, AddingStartsOneRowAndClosingSettlesIt)
{
    Tmeserii* m = open();
    ASSERT_NE(m, nullptr);
    m->DBNavigator1->click(NavButton::Insert);
    EXPECT_EQ(d->t_meserii.state(), data::State::Insert);
    typeText(m->DBMemo6, "ELECTRICIAN");
    m->DBNavigator1->click(NavButton::Post);
    EXPECT_EQ(rows(d->diverse, "meserii"), 4);

    // An edit: the question, Yes stores it.
    ASSERT_TRUE(d->t_meserii.locate("cod", zidar));
    m->DBNavigator1->click(NavButton::Edit);
    typeText(m->DBMemo5, "ZIDAR-TENCUITOR");
    boxes.answer(Answer::Yes);
    m->Button1->click();
    settle();
    EXPECT_EQ(boxes.texts(), QStringList{"Ati operat modificari in inregistrarea curenta.\n\nSalvati modificarile?"});
    d->t_meserii.setMasterSource(nullptr);
    d->t_meserii.open();
    ASSERT_TRUE(d->t_meserii.locate("cod", zidar));
    EXPECT_EQ(d->t_meserii.fieldByName("nume meserie cotor").asString(), "ZIDAR-TENCUITOR");
    d->t_meserii.close();
    d->t_meserii.setMasterSource(&d->ds_clase);

    // A new trade never accepted goes with the window, without a question.
    boxes.clear();
    m = open();
    ASSERT_NE(m, nullptr);
    m->DBNavigator1->click(NavButton::Insert);
    typeText(m->DBMemo6, "VOPSITOR");
    m->Button1->click();
    settle();
    EXPECT_TRUE(boxes.shown().isEmpty());
    EXPECT_EQ(rows(d->diverse, "meserii"), 4);
    EXPECT_TRUE(home());
}

TEST_F(Trades, TheFrontPreviewShowsTheCurrentTradesSheet)
{
    Tmeserii* m = open();
    ASSERT_NE(m, nullptr);
    // The front items are the trade sheet's; the others have nothing to do.
    EXPECT_TRUE(w->CertificatfataPreview->reachable());
    EXPECT_TRUE(w->CertificatfataPrint->reachable());
    EXPECT_EQ(w->CertificatfataPreview->text(), "Fişa meseriei");
    EXPECT_FALSE(w->CertificatversoPreview->isEnabled());
    EXPECT_FALSE(w->BorderouPrint->isEnabled());

    // The sheet is that of the current trade.
    ASSERT_TRUE(d->t_meserii.locate("cod", sudor));
    const printing::FillRoutine fill = printing::printRegistry().fill("mes", printing::Side::Front);
    ASSERT_TRUE(fill);
    const printing::FillResult r = fill();
    ASSERT_TRUE(r.layout);
    const report::PreparedReport pages = report::prepare(*r.layout, r.bindings);
    ASSERT_EQ(pages.pageCount(), 1);
    EXPECT_EQ(pages.pages[0].find("QRDBText1")->text, "SUDOR");
    EXPECT_EQ(pages.pages[0].find("QRDBRichText1")->text, "SUDEAZA");
    EXPECT_EQ(pages.pages[0].find("QRDBRichText2")->text, "SUD.");

    // The menu item opens the preview of that one page, without a question.
    int previewPages = -1;
    const auto hook = std::exchange(report::previewHook, [&](const report::PreparedReport& r) { previewPages = r.pageCount(); });
    w->CertificatfataPreview->trigger();
    report::previewHook = hook;
    EXPECT_EQ(previewPages, 1);
    EXPECT_TRUE(boxes.shown().isEmpty());
    m->close();
    settle();
}

}  // namespace vel::test
