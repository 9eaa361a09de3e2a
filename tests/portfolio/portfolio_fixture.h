#pragma once
// The main window on a fresh installation with the portfolio installed: two
// classes, students with and without a portfolio, the boxes scripted, and the
// portfolio window driven headless from inside its modal loop.

#include <gtest/gtest.h>

#include <functional>

#include "datamodel/templates.h"
#include "masterdata/md_fixture.h"
#include "platform/ui/dbgrid.h"
#include "portfolio/F_importcap.h"
#include "portfolio/F_portofoliu.h"
#include "portfolio/capitole.h"
#include "portfolio/deschidere.h"

namespace vel::test {

inline const QString kPortCnp = "1850230123456";  // ALBU ANA, class 9A
inline const QString kPortCnp2 = "2860101123457";  // BALAN ION, class 9A
inline const QString kPortCnp3 = "1870505123458";  // COSTEA DAN, class 10B

struct PortfolioFixture : MasterData {
    qint64 cls = 0, cls2 = 0, albu = 0, balan = 0, costea = 0;
    // Run on the portfolio window inside its modal loop; it then closes.
    std::function<void(port::Tportofoliu&)> onWindow;
    // Run on a copy dialog inside its modal loop; it closes with Cancel
    // unless the script presses OK.
    std::function<void(port::Timportcap&)> onDialog;
    int windows = 0;

    void SetUp() override
    {
        MasterData::SetUp();
        shell::installPortfolio(*w);
        port::stare_portofoliu = {};
        d->openMiscellaneous();
        d->t_diverse.open();
        d->t_diversebis.open();
        cls = addRow(d->datele2000, "clase", {{"clasa", "9A"}, {"nivel", "LIC"}, {"tipap", "CU"}, {"sort", 509}});
        cls2 = addRow(d->datele2000, "clase", {{"clasa", "10B"}, {"nivel", "SPL"}, {"tipap", "FARA"}, {"sort", 510}});
        albu = addRow(d->datele2000, "elevi", {{"nume elev", "ALBU ANA"}, {"cod clasa", cls}, {"cnp", kPortCnp}});
        balan = addRow(d->datele2000, "elevi", {{"nume elev", "BALAN ION"}, {"cod clasa", cls}, {"cnp", kPortCnp2}});
        costea = addRow(d->datele2000, "elevi", {{"nume elev", "COSTEA DAN"}, {"cod clasa", cls2}, {"cnp", kPortCnp3}});
        d->t_clase.open();
        d->t_elevi.open();
        ui::Form::modalHook = [this](ui::Form& f) {
            if (auto* p = qobject_cast<port::Tportofoliu*>(&f)) {
                ++windows;
                if (onWindow) onWindow(*p);
                p->Button15Click();
            } else if (auto* c = qobject_cast<port::Timportcap*>(&f)) {
                if (onDialog) onDialog(*c);
            }
        };
    }
    void TearDown() override
    {
        ui::Form::modalHook = {};
        port::stare_portofoliu = {};
        MasterData::TearDown();
    }

    port::DeschiderePortofoliu open() { return port::Portofoliu1Click(*d); }
    void openWith(std::function<void(port::Tportofoliu&)> body)
    {
        onWindow = std::move(body);
        EXPECT_EQ(open(), port::DeschiderePortofoliu::Inchis);
        onWindow = {};
        settle();
    }

    static QString chapter(const QString& cnp, int n) { return model::chapterTableName(cnp, n); }

    // A chapter made straight in the portfolio with these rows, each its
    // fields in the chapter's order.
    void makeChapter(const QString& cnp, int n, const QList<QStringList>& rows)
    {
        data::TableDef def = port::chapterTemplate(n);
        for (const QStringList& r : rows) {
            QVariantMap m;
            for (int i = 0; i < r.size(); ++i) m.insert(port::capitol(n).campuri[i], r[i]);
            def.seedRows << m;
        }
        d->portofoliu.createTable(def, chapter(cnp, n));
    }
    void makePortfolio(const QString& cnp, int rowsEach = 2)
    {
        for (int n = 2; n <= 5; ++n) {
            QList<QStringList> rows;
            for (int r = 0; r < rowsEach; ++r) rows << QStringList{QString("%1-%2-%3").arg(cnp.left(4)).arg(n).arg(r)};
            makeChapter(cnp, n, rows);
        }
    }
    void setPo(qint64 student, bool on)
    {
        data::Table t("w", &d->datele2000);
        t.setTableName("elevi");
        t.open();
        t.locate("cod", student);
        t.edit();
        t.fieldByName("po").setAsBoolean(on);
        t.post();
        d->t_elevi.refresh();
    }

    // Every row of a table: its fields, in the chapter's order, joined by "|".
    QStringList rowsOf(const QString& table, int n)
    {
        data::Table t("w", &d->portofoliu);
        t.setTableName(table);
        t.open();
        QStringList out;
        for (t.first(); !t.eof(); t.next()) {
            QStringList cells;
            for (const QString& f : port::capitol(n).campuri) cells << t.fieldByName(f).asString();
            out << cells.join('|');
        }
        return out;
    }
    // The first field of every row of the student's chapter.
    QStringList firsts(const QString& cnp, int n)
    {
        QStringList out;
        for (const QString& r : rowsOf(chapter(cnp, n), n)) out << r.section('|', 0, 0);
        return out;
    }
    int count(const QString& cnp, int n) { return int(rowsOf(chapter(cnp, n), n).size()); }

    bool po(qint64 student)
    {
        data::Table t("w", &d->datele2000);
        t.setTableName("elevi");
        t.open();
        t.locate("cod", student);
        return t.fieldByName("po").asBoolean();
    }
    void goTo(qint64 classCode, qint64 student)
    {
        d->t_clase.locate("cod", classCode);
        d->t_elevi.locate("cod", student);
    }
};

}  // namespace vel::test
