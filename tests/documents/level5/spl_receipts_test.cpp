// The tuition receipts of the level-5 form driven as a secretary would: a
// new receipt takes the next series and number and is pre-filled, is stored
// only on Yes (with the new arrears, together) and is then locked; Cancel
// stores nothing but keeps the number used; a view-only user is refused;
// the fee terms' ">" fills the class; the receipt prints; the two list
// windows and the export read the year's receipts.

#include <QDate>
#include <QGuiApplication>
#include <QScreen>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include "datamodel/globals.h"
#include "documents/entry_fixture.h"
#include "documents/level5/F_chitante_liste.h"
#include "documents/level5/F_spl.h"
#include "platform/ui/dbgrid.h"
#include "platform/ui/dbnavigator.h"
#include "platform/ui/dialogs.h"
#include "platform/ui/excel_export_grid.h"

namespace vel::test {

using level5::Tspl;
using ui::Answer;
using ui::NavButton;

class SplReceipts : public EntryForms {
protected:
    void SetUp() override
    {
        EntryForms::SetUp();
        const qint64 cls = addRow(d->datele2000, QStringLiteral("clase"),
                                  {{"clasa", "PL1"}, {"nivel", "SPL"}, {"forma inv", "ZI"}, {"Sort2", "pl"}});
        int k = 0;
        for (const char* s : {"ALBU ANA", "BALAN ION", "CRISAN DAN"}) {
            ++k;
            const qint64 id =
                addRow(d->datele2000, QStringLiteral("elevi"),
                       {{"nume elev", s}, {"cod clasa", cls}, {"Sort2", "pl"}, {"domiciliu1", QString("STR. %1").arg(k)},
                        {"cnp", QStringLiteral("180010110000%1").arg(k)}, {"unic", QString::number(70 + k)}});
            addRow(d->datele2000, QStringLiteral("form"),
                   {{"cod elev", id}, {"taxa", 1500}, {"reducere", 150}, {"data2", "15.10.2099"},
                    {"data3", k == 1 ? "15.03.2099" : ""}, {"penalizare", 2}});
        }
        if (!d->t_diverse.active()) d->t_diverse.open();
        d->t_diverse.edit();
        d->t_diverse.fieldByName("seria_cur").setAsString("B");
        d->t_diverse.fieldByName("nr_cur").setAsString("9999");
        d->t_diverse.post();
    }
    Tspl* openCal5()
    {
        w->openDocument("c5");
        settle();
        return child<Tspl>();
    }
    ui::DBNavigator* receipts(Tspl* f) { return f->findChild<ui::DBNavigator*>("DBNavigator3"); }
    int stored(const QString& where = {})
    {
        data::Query q("q", &d->datele2000);
        q.setSql("select count(*) as n from chitante" + where);
        q.open();
        return int(q.fieldByName("n").asInteger());
    }
    QString counters()
    {
        if (!d->t_diverse.active()) d->t_diverse.open();
        d->t_diverse.refresh();
        return d->t_diverse.fieldByName("seria_cur").asString() + " " + d->t_diverse.fieldByName("nr_cur").asString();
    }
};

TEST_F(SplReceipts, ANewReceiptIsNumberedPrefilledAndStoredOnlyOnYes)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    ui::DBNavigator* nav = receipts(f);
    ASSERT_TRUE(nav);
    goTo(*d, "ALBU ANA");
    nav->click(NavButton::Insert);
    data::Table& c = d->t_chitante;
    ASSERT_EQ(c.state(), data::State::Insert);
    EXPECT_EQ(c.fieldByName("serie").asString(), "B");
    EXPECT_EQ(c.fieldByName("nr").asString(), "9999");
    EXPECT_EQ(c.fieldByName("data").asString(), QDate::currentDate().toString("dd.MM.yyyy"));
    EXPECT_EQ(c.fieldByName("dela").asString(), "ALBU ANA");
    EXPECT_EQ(c.fieldByName("cui").asString(), "1800101100001");
    EXPECT_EQ(c.fieldByName("adresa").asString(), "STR. 1");
    EXPECT_EQ(counters(), "B 10000");  // drawn at once
    EXPECT_EQ(f->pages()->activePageCaption(), "Taxe");
    EXPECT_FALSE(f->studentGrid()->isEnabled());  // the student stays the current one

    // The sum left: the arrears shown, nothing stored yet.
    type(f, "DBEdit52", "1000");
    EXPECT_EQ(f->control<QLineEdit>("DBEdit_rest")->text().remove(' '), "500");
    EXPECT_EQ(stored(), 0);
    // No at the confirmation keeps every typed value, stores nothing.
    boxes.answers({Answer::No});
    nav->click(NavButton::Post);
    EXPECT_EQ(c.state(), data::State::Insert);
    EXPECT_DOUBLE_EQ(c.fieldByName("suma").asFloat(), 1000);
    EXPECT_EQ(stored(), 0);
    boxes.answers({Answer::Yes});
    nav->click(NavButton::Post);
    EXPECT_EQ(c.state(), data::State::Browse);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(valueOf("form", "ALBU ANA", "rest"), "500");
    EXPECT_TRUE(f->studentGrid()->isEnabled());

    // The next one takes C 0001; cancelled, it leaves nothing, its number used.
    nav->click(NavButton::Insert);
    EXPECT_EQ(c.fieldByName("serie").asString(), "C");
    EXPECT_EQ(c.fieldByName("nr").asString(), "0001");
    EXPECT_EQ(counters(), "C 0002");
    type(f, "DBEdit52", "100");
    nav->click(NavButton::Cancel);
    EXPECT_EQ(stored(), 1);
    EXPECT_EQ(valueOf("form", "ALBU ANA", "rest"), "500");
    nav->click(NavButton::Insert);
    EXPECT_EQ(c.fieldByName("nr").asString(), "0002");
    nav->click(NavButton::Cancel);
    // A stored receipt is locked: nothing puts it into editing.
    EXPECT_FALSE(nav->isButtonVisible(NavButton::Edit));
    EXPECT_FALSE(nav->isButtonVisible(NavButton::Delete));
}

TEST_F(SplReceipts, ABadDateChangesNothingAndAViewOnlyUserIsRefused)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    setField("form", "BALAN ION", "data2", "31.11.2023");
    d->t_form.refresh();
    goTo(*d, "BALAN ION");
    ui::DBNavigator* nav = receipts(f);
    nav->click(NavButton::Insert);
    type(f, "DBEdit52", "1350");
    boxes.clear();
    boxes.answers({Answer::Yes});
    nav->click(NavButton::Post);
    ASSERT_FALSE(boxes.texts().isEmpty());
    EXPECT_TRUE(boxes.texts().last().contains("31.11.2023")) << boxes.texts().last().toStdString();
    EXPECT_EQ(stored(), 0);
    EXPECT_EQ(valueOf("form", "BALAN ION", "rest"), "");
    nav->click(NavButton::Cancel);

    doar_citire = true;
    boxes.clear();
    nav->click(NavButton::Insert);
    EXPECT_FALSE(boxes.texts().isEmpty());
    EXPECT_NE(d->t_chitante.state(), data::State::Insert);
    EXPECT_EQ(counters(), "B 10000");  // B 9999 was drawn above, nothing since
    doar_citire = false;
}

// Counters whose next number was never set give no receipt "0000": the new
// receipt is refused with the reason, and nothing is drawn or stored.
TEST_F(SplReceipts, NoReceiptUntilTheNextNumberIsSet)
{
    d->t_diverse.edit();
    d->t_diverse.fieldByName("nr_cur").clear();
    d->t_diverse.post();
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "ALBU ANA");
    boxes.clear();
    receipts(f)->click(NavButton::Insert);
    EXPECT_EQ(boxes.texts(), QStringList{"Numărul chitanţei următoare nu este stabilit: completaţi seria şi numărul "
                                         "chitanţei următoare înainte de a introduce o chitanţă."});
    EXPECT_NE(d->t_chitante.state(), data::State::Insert);
    EXPECT_EQ(counters(), "B ");
    EXPECT_EQ(stored(), 0);
}

TEST_F(SplReceipts, TheFeeTermsCopyEmptiesWhatTheCurrentHasEmpty)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    goTo(*d, "BALAN ION");
    f->editNavigator()->click(NavButton::Edit);
    f->button("Button24")->click();
    f->editNavigator()->click(NavButton::Post);
    EXPECT_EQ(valueOf("form", "ALBU ANA", "data3"), "");
    EXPECT_EQ(valueOf("form", "CRISAN DAN", "taxa"), "1500");
}

TEST_F(SplReceipts, TheListsOfTheYearAndTheReceiptPrint)
{
    data::Table e("e", &d->datele2000);
    e.setTableName("elevi");
    e.open();
    ASSERT_TRUE(e.locate("nume elev", "ALBU ANA"));
    const qint64 albu = e.fieldByName("cod").asInteger();
    const char* rows[][2] = {{"A", "0001"}, {"A", "0002"}, {"A", "0005"}, {"B", "0001"}, {"B", "0003"}};
    for (const auto& [serie, nr] : rows)
        addRow(d->datele2000, "chitante", {{"serie", serie}, {"nr", nr}, {"cod_elev", albu}, {"suma", 100.5},
                                           {"data", "01.10.2023"}, {"dela", "ALBU ANA"}});
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    QStringList titles;
    f->previewHook = [&](const report::PreparedReport&, const QString& t) { titles << t; };

    auto* wrong = new level5::Tchitante_gresite(*f);
    const QList<level5::ReceiptNumber> expected = {{"A", "0003"}, {"A", "0004"}, {"B", "0002"}};
    EXPECT_EQ(wrong->numbers(), expected);
    EXPECT_EQ(wrong->findChild<QTableWidget*>("DBGrid1")->rowCount(), 3);
    EXPECT_FALSE(wrong->windowFlags() & Qt::WindowCloseButtonHint);
    wrong->select(2);
    wrong->Button17Click();
    EXPECT_EQ(titles, QStringList{"Chitanţă anulată"});
    wrong->close();
    // Nothing of the list was written.
    data::Query q("q", &d->datele2000);
    q.setSql("select count(*) as n from chitante_sarite");
    q.open();
    EXPECT_EQ(q.fieldByName("n").asInteger(), 0);

    // The export reads every certificate row with its student's receipts.
    data::Query x("x", &d->datele2000);
    x.setSql(level5::Texcel_chitante::sql());
    x.open();
    EXPECT_EQ(x.recordCount(), 5);
    EXPECT_EQ(x.fieldByName("nume_elev").asString(), "ALBU ANA");
    EXPECT_EQ(x.fieldByName("seria").asString(), "A");

    goTo(*d, "ALBU ANA");
    QWidget* panel = f->findChild<QWidget*>("PanelChitante");
    ASSERT_TRUE(panel);
    for (const char* b : {"Button17", "Button27", "Button65", "Button70"})
        EXPECT_TRUE(panel->findChild<QPushButton*>(b)) << b;
    panel->findChild<QPushButton*>("Button17")->click();
    EXPECT_EQ(titles.last(), "Chitanţă");
}

}  // namespace vel::test

namespace vel::test {

// "Chitanţe Excel": the window scaled once by the user's scale, the rows read
// again at each activation, and its preview on A4 landscape within 20 mm, the
// captions shaded, "Grid Raport" in the header zone.
TEST_F(SplReceipts, TheReceiptsExportScalesOnceRereadsAndPreviewsItsPageSettings)
{
    Tspl* f = openCal5();
    ASSERT_TRUE(f);
    QPushButton* button = f->findChild<QWidget*>("PanelChitante")->findChild<QPushButton*>("Button27");
    ASSERT_TRUE(button);
    procent_scalare = 80;
    QSize before, once, twice;
    int rowsBefore = -1, rowsAfter = -1;
    report::PreparedReport pages;
    ui::Form::modalHook = [&](ui::Form& w) {
        auto* grid = qobject_cast<ui::ExcelExportGrid*>(&w);
        if (!grid) return;
        before = grid->size();
        emit grid->activated();
        once = grid->size();
        rowsBefore = d->q.recordCount();
        // A receipt written meanwhile, by the form beside the window.
        const QVariant albu = valueOf("elevi", "ALBU ANA", "cod");
        addRow(d->datele2000, QStringLiteral("chitante"), {{"serie", "B"}, {"nr", "0001"}, {"cod_elev", albu}, {"suma", 10}});
        emit grid->activated();  // back from the spreadsheet program
        twice = grid->size();
        rowsAfter = d->q.recordCount();
        grid->previewer = [&](const report::PreparedReport& p) { pages = p; };
        grid->previewButton()->click();
    };
    button->click();
    ui::Form::modalHook = nullptr;
    procent_scalare = 100;
    // Designed at 1483 x 735, as much of that as the screen's free area holds.
    const QRect avail = QGuiApplication::primaryScreen()->availableGeometry();
    EXPECT_EQ(before.width(), std::min(1483, avail.width()));
    EXPECT_LE(before.height(), std::min(735, avail.height()));
    EXPECT_EQ(once, before * 0.8);
    EXPECT_EQ(twice, once);
    EXPECT_EQ(rowsAfter, rowsBefore + 1);
    ASSERT_EQ(pages.pageCount(), 1);
    const report::PreparedPage& page = pages.pages[0];
    EXPECT_EQ(page.size, QSizeF(297, 210));
    ASSERT_TRUE(page.find("Titlu"));
    EXPECT_EQ(page.find("Titlu")->text, "Grid Raport");
    const report::PageItem* caption = page.find("Coloana0");
    ASSERT_TRUE(caption);
    EXPECT_GE(caption->rect.left(), 20 - 1e-6);
    EXPECT_GE(caption->rect.top(), 20 - 1e-6);
    // The title in the 10 mm header zone, the table's few rows in the
    // middle of the page's height.
    EXPECT_NEAR(page.find("Titlu")->rect.top(), 10, 1e-6);
    EXPECT_GT(caption->rect.top(), 60);
    ASSERT_TRUE(page.find("Pagina"));
    EXPECT_NEAR(page.find("Pagina")->rect.bottom(), 200, 1e-6);
    const report::PageItem* shade = page.find("Coloana0_rama");
    ASSERT_TRUE(shade);
    EXPECT_TRUE(shade->fill.isValid());
    EXPECT_LT(&*shade - &page.items.front(), &*caption - &page.items.front());  // drawn under the caption
}

}  // namespace vel::test
