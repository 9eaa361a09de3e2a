// Every side of every blank the program prints, filled at the reference
// calibration for one student with every document row: what each item
// prints lies on the sheet (a text past the edge is a text the printer
// drops without a word).

#include <gtest/gtest.h>

#include "datamodel/dm_fixture.h"
#include "documents/admission/register_prints.h"
#include "documents/baccalaureate/register_prints.h"
#include "documents/competences/register_prints.h"
#include "documents/highschool/register_prints.h"
#include "documents/qualification3/register_prints.h"
#include "platform/report/prepare.h"
#include "platform/report/textmetrics.h"
#include "printing/dispatch.h"
#include "registry_sides.h"

namespace vel::test {

using namespace vel::printing;

namespace {

// What an item puts on the paper: a shape its rectangle, a text its lines
// where its alignment sets them (a text box may reach past the edge where
// its text does not), with its frame the whole box.
QRectF inked(const report::PageItem& it)
{
    if (!it.isText() || it.frameSides != report::FrameNone) return it.rect;
    const QRectF block = it.textRect();
    double left = block.right(), right = block.left();
    for (const QString& line : it.lines) {
        const double w = report::textWidth(it.font, line.trimmed());
        double x = block.left();
        if (it.align == report::HAlign::Right) x = block.right() - w;
        else if (it.align == report::HAlign::Center) x = block.left() + (block.width() - w) / 2;
        left = std::min(left, x);
        right = std::max(right, x + w);
    }
    return QRectF(QPointF(left, block.top()), QPointF(right, block.bottom()));
}

}  // namespace

TEST(SheetBounds, EveryItemOfEveryBlankLiesOnTheSheetAtTheReferenceCalibration)
{
    DmRulesFixture f;
    model::dm = &f.d;
    scoala_noastra = "COLEGIUL";
    scoala_noastra_genitiv = "COLEGIULUI";
    const qint64 cls = f.addRow("clase", {{"clasa", "12A"}, {"nivel", "LIC"}, {"sort", 512}, {"filiera", "TEORETICA"},
                                          {"profil", "REAL"}, {"specializare", "MATEMATICA"}});
    const qint64 student = f.addRow("elevi", {{"nume elev", "POPESCU ION"}, {"cod clasa", cls}, {"cnp", "1850230123456"},
                                              {"sex", "M"}, {"an abs", "2021"}, {"cnpdanu", "DA"}, {"unic", "12"}});
    const qint64 commission = f.addRow("comisii", {{"presedinte", "IONESCU"}, {"secretar", "VASILE"}});
    for (const char* table : {"lic", "l10", "gim"}) f.addRow(table, {{"cod elev", student}});
    f.addRow("bac", {{"cod elev", student}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                     {"an examen", "2021"}, {"nr inreg", "1234"}, {"media bac", 8.89}});
    for (const char* table : {"Ccl1", "Ccl2", "Ccl3", "Ccd"}) f.addRow(table, {{"cod elev", student}});
    f.addRow("Cal3", {{"cod elev", student}, {"cod comisie", commission}, {"sesiune examen", "IUNIE"},
                      {"an examen", "2024"}, {"nr inreg", "1234"}, {"nume proba1", "PRACTICA"}, {"cal1", "BINE"},
                      {"puncte1", "85"}, {"media cal", "ADMIS"}});
    for (data::Table* t : {&f.d.t_diverse, &f.d.t_diversebis, &f.d.t_scoli, &f.d.t_comisii, &f.d.t_clase, &f.d.t_elevi,
                           &f.d.t_elevi1, &f.d.t_lic, &f.d.t_l10, &f.d.t_gim, &f.d.t_bac, &f.d.t_ccl1, &f.d.t_ccl2,
                           &f.d.t_ccl3, &f.d.t_ccd, &f.d.t_cal3})
        if (!t->active()) t->open();
    // The reference calibration: the blank as the layouts draw it.
    f.set({{"Width", 270}, {"Height", 190}, {"Left", 0}, {"Top", 0}});

    PrintRegistry registry;
    documents::highschool::registerHighSchoolPrints(registry);
    admission::registerAdmissionPrints(registry);
    documents::baccalaureate::registerBaccalaureatePrints(registry);
    competences::registerCompetencePrints(registry);
    qualification::registerQualification3Prints(registry);
    int sides = 0;
    constexpr double eps = 0.05;
    forEveryRegisteredSide(registry, [&](const QString&, bool direct, const FillResult& r) {
        if (direct) return;  // plain paper: the whole-page check's
        ++sides;
        const report::PreparedReport pages = report::prepare(*r.layout, r.bindings);
        for (const report::PreparedPage& page : pages.pages) {
            const QRectF sheet(QPointF(0, 0), page.size);
            for (const report::PageItem& it : page.items) {
                if (it.blank) continue;  // the scanned blank itself, in the preview only
                if (it.kind != report::ItemKind::Line && it.kind != report::ItemKind::Rectangle &&
                    it.lines.join(QString()).trimmed().isEmpty())
                    continue;  // nothing printed
                const QRectF at = inked(it);
                EXPECT_TRUE(at.left() >= -eps && at.top() >= -eps && at.right() <= sheet.right() + eps &&
                            at.bottom() <= sheet.bottom() + eps)
                    << it.name.toStdString() << " at " << at.left() << ", " << at.top() << " to " << at.right()
                    << ", " << at.bottom() << " mm on a " << sheet.width() << " x " << sheet.height()
                    << " mm sheet";
            }
        }
    });
    EXPECT_GE(sides, 8);
    model::dm = nullptr;
}

}  // namespace vel::test
