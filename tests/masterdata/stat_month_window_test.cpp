// The SF button: the month dialog, the month's pair made from the latest
// earlier one, the editor opened as a child of the main window in the
// staffing mode, and the way back when the editor closes.

#include <QMdiSubWindow>

#include "staffing_windows_fixture.h"

namespace vel::test {

using masterdata::Tstat;

namespace {

// The parts of the main window that the staffing mode changes.
struct Mode {
    bool toolBar1, toolBar5, statusBar1, statusBar2, dateGenerale, acteStudii;
    bool import, exportExcel, printer, utilizatori, arhivare, dezarhivare;
    bool operator==(const Mode&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Mode& m)
{
    return os << "tb1=" << m.toolBar1 << " tb5=" << m.toolBar5 << " sb1=" << m.statusBar1 << " sb2=" << m.statusBar2
              << " DG=" << m.dateGenerale << " AS=" << m.acteStudii << " imp=" << m.import << " exp=" << m.exportExcel
              << " prn=" << m.printer << " usr=" << m.utilizatori << " arh=" << m.arhivare << " dez=" << m.dezarhivare;
}
Mode modeOf(const shell::Tmain& w)
{
    return {w.ToolBar1->isEnabled(),          w.ToolBar5->isVisibleTo(&w), w.StatusBar1->isVisibleTo(&w),
            w.StatusBar2->isVisibleTo(&w),    ui::isMenuEnabled(w.Dategenerale1), ui::isMenuEnabled(w.Actestudii1),
            w.Import->isEnabled(),            w.Export->isEnabled(),       w.Printer->isEnabled(),
            ui::isMenuEnabled(w.Parola),      w.Arhivare->isEnabled(),     w.Dezarhivare->isEnabled()};
}
const Mode home{true, false, true, false, true, true, false, false, true, true, true, true};
const Mode staffing{false, true, false, true, false, false, true, true, false, false, false, false};

}  // namespace

TEST_F(StaffingWindows, ChoosingAMonthWithOnlyTheFirstPairCopiesItAndOpensTheEditor)
{
    ASSERT_EQ(modeOf(*w), home);
    monthFromTemplate("01");
    const qint64 ana = person("A", "ANA"), ion = person("A", "ION");
    const qint64 staff = staffRow("01", ana, {{"salar inc", 2000}, {"norma", 18}});
    levelRow("01", staff, "GIMNAZIAL", {{"ore baza", 18}});

    // The dialog starts on September whatever was chosen before.
    QStringList seen;
    ui::Form::modalHook = [&](ui::Form& f) {
        auto* dlg = dynamic_cast<masterdata::Tlunastat*>(&f);
        ASSERT_NE(dlg, nullptr);
        seen << dlg->caption() << dlg->ComboBox1->currentText() << QString::number(dlg->ComboBox1->count());
        dlg->ComboBox1->setCurrentIndex(dlg->ComboBox1->findText("NOIEMBRIE"));
        dlg->OKBtn->click();
    };
    w->ToolBar1->buttonWidget("b_sf")->click();
    ui::Form::modalHook = nullptr;
    settle();
    EXPECT_EQ(seen, (QStringList{"Selectare luna", "SEPTEMBRIE", "12"}));

    // NOIEMBRIE is month 03: made from SEPTEMBRIE, the only earlier month.
    EXPECT_TRUE(year().tableExists("stat1_03"));
    EXPECT_FALSE(year().tableExists("stat1_02"));
    EXPECT_EQ(rows("stat1_03"), rows("stat1_01"));
    EXPECT_EQ(rows("stat2_03"), rows("stat2_01"));
    EXPECT_EQ(luna_stat, "03");
    EXPECT_EQ(cod_document, "sf");

    Tstat* e = Tstat::open();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->caption(), "Stat de functii - Luna NOIEMBRIE");
    EXPECT_TRUE(e->isMdiChild());
    EXPECT_TRUE(e->mdiWindow()->isMaximized());
    EXPECT_EQ(w->activeMdiChild(), e);
    EXPECT_EQ(model::openWindow("Tstat"), static_cast<model::DmWindow*>(e));
    EXPECT_EQ(modeOf(*w), staffing);
    EXPECT_EQ(w->StatusBar2->panelText(1), "Total angajati: 1");
    EXPECT_EQ(w->StatusBar2->panelText(0), "Personal Didactic: 1 angajati");
    // Only the person with a staff row in the month is listed.
    EXPECT_EQ(e->GridPers->model()->rowCount(), 1);
    EXPECT_EQ(e->GridPers->cellText(0, 1), "ANA I. ION");
    EXPECT_EQ(e->GridNivel->cellText(0, 0), "GIMNAZIAL");
    EXPECT_TRUE(boxes.shown().isEmpty());

    // "Iesire": the cursors closed, the main window back to its normal mode;
    // the code and the month stay.
    e->Iesire->click();
    settle();
    EXPECT_EQ(Tstat::open(), nullptr);
    EXPECT_EQ(model::openWindow("Tstat"), nullptr);
    EXPECT_EQ(modeOf(*w), home);
    EXPECT_FALSE(d().t_pers.active());
    EXPECT_FALSE(d().t_pers.filtered());
    EXPECT_FALSE(d().t_stat1.active());
    EXPECT_FALSE(d().t_stat2.active());
    EXPECT_EQ(cod_document, "sf");
    EXPECT_EQ(luna_stat, "03");
    // The data module no longer reaches the editor once it has gone.
    d().t_stat2.open();
    d().t_stat2.close();

    // Chosen again, the month that exists is not copied, however newer the earlier one.
    staffRow("01", ion);
    ASSERT_NE(sf("NOIEMBRIE"), nullptr);
    EXPECT_EQ(count("stat1_03"), 1);
    EXPECT_EQ(count("stat1_01"), 2);
}

TEST_F(StaffingWindows, AMonthDialogThatOpensNothingLeavesTheMainWindowAsItWas)
{
    struct Case {
        const char* name;
        bool ok;
        std::function<void()> before;
        int boxes;
        ui::MsgKind kind;
        QString text;  // empty: any
    };
    const Case cases[] = {
        {"Cancel", false, [] {}, 0, ui::MsgKind::Message, {}},
        // Opening a month writes its tables and who is in it, which a
        // view-only user may not.
        {"a view-only user", true,
         [&] {
             year().close();
             year().setReadOnly(true);
             year().open();
         },
         1, ui::MsgKind::Error, {}},
        {"no pair to start from", true,
         [&] {
             year().close();
             year().setReadOnly(false);
             year().open();
             year().dropTable("stat2_00");
         },
         1, ui::MsgKind::Message, "Nu exista unul dintre fisierele stat1_00.ff2 si stat2_00.ff2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        boxes.clear();
        cod_document = "lic";
        c.before();
        EXPECT_EQ(sf("MARTIE", c.ok), nullptr);
        ASSERT_EQ(boxes.count(), c.boxes);
        if (c.boxes) {
            EXPECT_EQ(boxes.shown()[0].kind, c.kind);
            if (!c.text.isEmpty()) {
                EXPECT_EQ(boxes.shown()[0].text, c.text);
            }
        }
        EXPECT_EQ(modeOf(*w), home);
        EXPECT_TRUE(w->mdiChildren().isEmpty());
        EXPECT_EQ(cod_document, "sf");
        EXPECT_TRUE(luna_stat.isEmpty());
        EXPECT_FALSE(year().tableExists("stat1_07"));
    }
}

}  // namespace vel::test
