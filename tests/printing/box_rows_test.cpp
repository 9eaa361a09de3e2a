// The rows of one-character boxes on every front of every blank: each
// character printed at its box's own position (where the box's label starts,
// not in the middle of the item that carries it; centred in its box on the
// two blanks whose boxes are drawn for that), and the fiscal code's bars
// striking only the boxes the code leaves empty, apart from every digit, and
// absent where they would have no length. Read back from the page and from
// the PDF, for a full ten-character code, a short one and none, with and
// without the "RO" prefix, with the stubs where the blank has them and 5 mm
// higher.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "datamodel/dm_fixture.h"
#include "datamodel/families.h"
#include "page_check.h"
#include "pdf_probe.h"
#include "platform/report/prepare.h"
#include "platform/report/render.h"
#include "platform/report/textmetrics.h"
#include "platform/ui/msgbox.h"
#include "printing/dispatch.h"
#include "registry_sides.h"
#include "testutil.h"

namespace vel::test {

using namespace vel::printing;

namespace {

// A student of a national college with a row in every family's table; our
// school is the school of graduation, the exam school and the issuing one.
struct NationalCollege : DmRulesFixture {
    NationalCollege()
    {
        model::dm = &d;
        scoala_noastra = QStringLiteral("COLEGIUL NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC");
        scoala_noastra_genitiv = QStringLiteral("COLEGIULUI NAŢIONAL „DRAGOŞ VODĂ” CÂMPULUNG MOLDOVENESC");
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis})
            if (!t->active()) t->open();
        set({{"Width", 270}, {"Height", 190}, {"Left", 0}, {"Top", 0}});
        const qint64 cls = addRow("clase", {{"clasa", QStringLiteral("a XII-a A")},
                                            {"nivel", QStringLiteral("LIC")},
                                            {"sort", 512},
                                            {"filiera", QStringLiteral("TEORETICĂ")},
                                            {"profil", QStringLiteral("REAL")},
                                            {"specializare", QStringLiteral("MATEMATICĂ-INFORMATICĂ")}});
        const qint64 student = addRow("elevi", {{"nume elev", QStringLiteral("POPESCU-ŢĂRAN ŞTEFANIA ANA")},
                                                {"cod clasa", cls},
                                                {"cnp", QStringLiteral("2850230123456")},
                                                {"sex", QStringLiteral("F")},
                                                {"an abs", QStringLiteral("2024")},
                                                {"cnpdanu", QStringLiteral("DA")}});
        const qint64 commission = addRow("comisii", {{"presedinte", QStringLiteral("PROF. IONESCU MARIA")}});
        QStringList done;
        for (const model::DocumentFamily& fam : model::documentFamilies()) {
            if (fam.documentTable.isEmpty() || done.contains(fam.documentTable, Qt::CaseInsensitive)) continue;
            done << fam.documentTable;
            // Each family's table takes the fields it has of these.
            appendKnownRow(d.datele2000, fam.documentTable,
                           {{"cod elev", student},
                            {"sc abs", scoala_noastra},
                            {"cod comisie", commission},
                            {"sesiune examen", QStringLiteral("IUNIE-IULIE")},
                            {"an examen", QStringLiteral("2024")},
                            {"nr inreg", QStringLiteral("12345")}});
        }
        for (const model::DocumentFamily& fam : model::documentFamilies())
            if (fam.cursor && !(d.*fam.cursor).active()) (d.*fam.cursor).open();
        for (data::Table* t : {&d.t_scoli, &d.t_comisii, &d.t_clase, &d.t_elevi, &d.t_elevi1, &d.t_meserii})
            if (!t->active()) t->open();
    }

    // Our school's fiscal code, in the settings and in its row of the
    // schools, and whether "RO" prints before it.
    void setFiscalCode(const QString& code, bool ro)
    {
        set({{"cif", code}, {"ro", ro}});
        if (!d.t_scoli.locate(QStringLiteral("nume scoala"), scoala_noastra))
            addRow(QStringLiteral("scoli"), {{"nume scoala", scoala_noastra}}, &d.diverse);
        d.t_scoli.refresh();
        ASSERT_TRUE(d.t_scoli.locate(QStringLiteral("nume scoala"), scoala_noastra));
        setRow(d.t_scoli, {{"cif", code}});
    }
    ~NationalCollege() { model::dm = nullptr; }

    // Every stub offset setting of both records.
    void setStubOffsets(double mm)
    {
        static const QRegularExpression stub(QStringLiteral("cotor"), QRegularExpression::CaseInsensitiveOption);
        for (data::Table* t : {&d.t_diverse, &d.t_diversebis}) {
            t->edit();
            for (int i = 0; i < t->fieldCount(); ++i)
                if (t->field(i).name().contains(stub) && t->field(i).type() == data::FieldType::Float)
                    t->field(i).setValue(mm);
            t->post();
        }
    }
};

// The printed characters of a row of boxes ("s%1d"), in box order; absent or
// empty boxes are left out.
QList<const report::PageItem*> printedBoxes(const report::PreparedPage& page, const char* pattern, int count)
{
    QList<const report::PageItem*> out;
    for (int k = 1; k <= count; ++k)
        if (const report::PageItem* it = page.find(QString::fromLatin1(pattern).arg(k));
            it && !it->lines.join(QString()).trimmed().isEmpty())
            out << it;
    return out;
}

// Where the character of a box starts on the page, as its alignment puts it.
double inkLeft(const report::PageItem& it)
{
    const QRectF block = it.textRect();
    const double w = report::textWidth(it.font, it.lines.join(QString()).trimmed());
    if (it.align == report::HAlign::Center) return block.left() + (block.width() - w) / 2;
    if (it.align == report::HAlign::Right) return block.right() - w;
    return block.left();
}

}  // namespace

TEST(BoxRows, EveryFiscalBarStrikesOnlyEmptyBoxesAndEveryCharacterStandsAtItsBox)
{
    NationalCollege f;
    ui::MsgBoxScript answers;
    const PrintRegistry registry = everyFamilysPrints();
    struct Case {
        const char* code;
        bool ro;
        double stubOffset;
    } cases[] = {
        {"4319878100", false, 0}, {"4319878100", true, 5}, {"4417214", false, 5},
        {"4417214", true, 0},     {"", false, 0},          {"", true, 5},
    };
    constexpr double kGap = 0.9;  // mm at least between a bar's end and the first digit
    QStringList frontsWithBars;
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.code) + (c.ro ? " with RO" : " without RO") + ", stub offset " +
                     std::to_string(c.stubOffset));
        f.setFiscalCode(QString::fromLatin1(c.code), c.ro);
        f.setStubOffsets(c.stubOffset);
        const int n = int(qstrlen(c.code));
        TempDir dir;
        forEveryRegisteredSide(registry, [&](const QString& what, bool direct, const FillResult& r) {
            if (direct || !what.endsWith(QLatin1String(" front"))) return;
            const report::PreparedReport rep = report::prepare(*r.layout, r.bindings);
            ASSERT_FALSE(rep.empty());
            const QString code = QLatin1String(*c.code ? c.code : "none");
            keepPdf(rep, QStringLiteral("%1 cif %2%3 stub %4")
                             .arg(what, code, c.ro ? QStringLiteral(" RO") : QString())
                             .arg(c.stubOffset));
            const report::PreparedPage& page = rep.pages[0];

            // Nothing printed as a shape of no size.
            for (const report::PageItem& it : page.items)
                if (it.kind == report::ItemKind::Rectangle && it.fill.isValid()) {
                    EXPECT_TRUE(it.rect.width() > 0 && it.rect.height() > 0)
                        << it.name.toStdString() << " printed " << it.rect.width() << " x " << it.rect.height();
                }

            struct Row {
                const char* boxes;
                const char* bar;
            };
            for (const Row& row : {Row{"s%1d", "linia"}, Row{"s%1s", "linia_cotor"}}) {
                SCOPED_TRACE(row.bar);
                if (!r.layout->item(QString::fromLatin1(row.bar)) ||
                    !r.layout->item(QString::fromLatin1(row.boxes).arg(10)))
                    continue;
                if (!frontsWithBars.contains(what)) frontsWithBars << what;
                const QList<const report::PageItem*> digits = printedBoxes(page, row.boxes, 10);
                EXPECT_EQ(digits.size(), n) << "the code does not print whole";
                if (digits.size() != n) continue;
                const report::PageItem* bar = page.find(QString::fromLatin1(row.bar));
                if (n == 10) {
                    EXPECT_FALSE(bar) << "a bar beside a code that fills every box";
                    continue;
                }
                ASSERT_TRUE(bar) << "no bar over " << 10 - n << " empty boxes";
                // It reaches into the last empty box, and ends well before the
                // first digit.
                const report::Item& lastEmptyBox = r.layout->at(QString::fromLatin1(row.boxes).arg(10 - n));
                EXPECT_GT(bar->rect.right(), r.layout->page().setup.marginLeft + lastEmptyBox.left);
                if (n > 0) {
                    EXPECT_LE(bar->rect.right(), inkLeft(*digits.front()) - kGap)
                        << "the bar ends at " << bar->rect.right() << ", the code starts at "
                        << inkLeft(*digits.front());
                }
            }

            // Each character where its box's label starts, on the PDF: at
            // its left guide, but for the two blanks that centre their code
            // in fixed boxes.
            const bool centred = what == QLatin1String("afc front") || what == QLatin1String("ccp front");
            const QString pdfPath = dir.file(QString(what).replace(' ', '_') + QStringLiteral(".pdf"));
            report::exportPdf(rep, pdfPath);
            const PdfText pdf = pdfText(pdfPath);
            ASSERT_TRUE(pdf.error.isEmpty()) << pdf.error.toStdString();
            for (const char* pattern : {"s%1d", "s%1s", "c%1d", "c%1s"})
                for (const report::PageItem* box : printedBoxes(page, pattern, 13)) {
                    EXPECT_EQ(box->align, centred ? report::HAlign::Center : report::HAlign::Left)
                        << box->name.toStdString();
                    const double want = inkLeft(*box);
                    double best = 1e9;
                    for (const PdfWord& w : pdf.words)
                        if (w.text.startsWith(box->lines.join(QString()).trimmed()) &&
                            std::abs(w.mm.center().y() - box->textRect().center().y()) < 2.5)
                            best = std::min(best, std::abs(w.mm.left() - want));
                    EXPECT_LT(best, 0.3) << box->name.toStdString() << " „" << box->text.toStdString()
                                         << "” should start at " << want << " mm";
                }
        });
    }
    // Every family that prints a fiscal code on a blank was looked at.
    for (const char* front : {"lic front", "l10 front", "bac front", "bac1 front", "bac2 front",
                              "c3 front", "c4 front", "c5 front", "pl front", "sm front", "ccl1 front", "ccl2 front",
                              "ccl3 front", "ccd front", "tu front", "at front", "a1 front", "acl front",
                              "alsp front"})
        EXPECT_TRUE(frontsWithBars.contains(QString::fromLatin1(front))) << front;
}

}  // namespace vel::test
