// The transcript's grades pages on both shipped templates: the table's
// columns for every number of printed years, the manual sizes, the A3
// shift, the equivalences, the texts around the table and the signatures,
// read back from the prepared pages and from the PDF.

#include <gtest/gtest.h>

#include <QSet>

#include <QDir>
#include <QTemporaryDir>
#include <string_view>

#include "datamodel/templates.h"
#include "editor_fixture.h"
#include "grade_rows.h"
#include "page_check.h"
#include "pdf_probe.h"
#include "platform/report/preview.h"
#include "platform/report/render.h"
#include "platform/report/xmltemplate.h"
#include "printing/blanks.h"
#include "register/F_matricol_tiparire.h"
#include "register/registru.h"
#include "register/tiparire_foaie.h"
#include "register/verso_foaie.h"

namespace vel::test {

using ui::Answer;

namespace {

const QStringList kClase = {"I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX", "X", "XI", "XII", "XIII"};

// The grades band's width and its left edge on each model's page.
struct Model {
    const char* format;
    double w, left, top;
};
constexpr Model kA4{"A4v1", 190, 10, 10};
constexpr Model kA3{"A3v1", 180, 15, 10};

struct Back : EditorFixture {
    std::vector<report::PreparedReport> previews;
    std::function<void(const report::PreparedReport&)> before;

    explicit Back(const QStringList& classes = kClase) : EditorFixture(classes)
    {
        before = std::exchange(report::previewHook, [this](const report::PreparedReport& r) { previews.push_back(r); });
        QDir().mkpath(printing::templatesFolder(model::defaultInstallationRoot()));
        d.t_diverse.open();
        d.t_diversebis.open();
        set({{"tip fm", "pentru clasele IX-XII (XIII)"}, {"director", "IONESCU DAN"}, {"secretar", "POPA MARIA"},
             {"bis:secretar_sef", "VASILE ELENA"}});
        setRow(d.t_elevi, {{"data nastere", "05.03.2007"}, {"med58", 9.5}, {"med913", 10.0}});
        threeGradedSubjects();
    }
    ~Back() { report::previewHook = before; }

    void equivalence(int year, const QString& text)
    {
        data::Table& a = d.t_matricol_a;
        a.last();
        setRow(a, {{QString("echiv_%1").arg(year, 2, 10, QChar('0')).toLatin1().constData(), text}});
        a.first();
    }
    // The run of the current student with these years ticked: its one preview.
    const report::PreparedReport& print(const Model& m, const QList<int>& years)
    {
        std::vector<std::pair<const char*, QVariant>> v{{"format fm", m.format}};
        static QByteArray names[14];
        for (int k = 1; k <= 13; ++k) {
            names[k] = QStringLiteral("an%1_b").arg(k, 2, 10, QLatin1Char('0')).toLatin1();
            v.push_back({names[k].constData(), years.contains(k)});
        }
        set(v);
        if (!f) open();
        boxes.answer(Answer::No);  // "Doriti recalcularea mediei?"
        f->PageControl1->setCurrentWidget(f->TabSheet3);
        f->Button38Click();
        EXPECT_EQ(previews.size(), 1u) << boxes.texts().join('|').toStdString();
        static report::PreparedReport none;
        return previews.empty() ? none : previews.back();
    }
    // The first page of the grades table.
    static const report::PreparedPage& grades(const report::PreparedReport& r) { return pageWith(r, "disc"); }
    static QStringList texts(const report::PreparedReport& r, const QString& name)
    {
        QStringList out;
        for (const report::PreparedPage& p : r.pages)
            for (const report::PageItem* i : p.findAll(name)) out << i->text;
        return out;
    }
};

QString slot(const char* prefix, int k) { return QString::fromLatin1(prefix) + QString::number(k); }

}  // namespace

TEST(TranscriptBack, TheYearColumnsFollowTheNumberOfPrintedYearsFrom0To13)
{
    const float factors[] = {3, 3, 3, 2, 2, 1.5, 1.5, 1.5, 1.5, 1.2f, 1.2f, 1, 1, 1};
    for (int n = 0; n <= 13; ++n) {
        SCOPED_TRACE(n);
        // No printed year at all: a student without school years.
        Back t(n == 0 ? QStringList() : kClase.mid(0, n));
        // Rows enough to go on over a second page, where the year names
        // head the rows that go on.
        t.nationalCollegeSubjects();
        QList<int> years;
        for (int k = 1; k <= n; ++k) years << k;
        report::PreparedReport direct;
        if (n == 0) {
            // No year to tick, so no run: the fill on its own, as the run
            // would call it.
            t.open();
            report::Layout tpl = printing::loadInstalledTemplate("r_matricol_FR.fr3");
            reg::ActMatricolVerso_FR(tpl, *t.f);
            direct = report::prepare(tpl, reg::sheetLinks(t.d));
        }
        const report::PreparedReport& r = n == 0 ? direct : t.print(kA4, years);
        const report::PreparedPage& p = Back::grades(r);
        // The head of the rows that go on prints over them on the next page
        // and not under the first page's rows.
        const report::PreparedPage& continued = pageWith(r, "discipline_header");
        ASSERT_NE(&continued, &p);
        const double col = kA4.w * factors[n] / 18, disc = kA4.w - n * col;
        EXPECT_NEAR(reg::registru().latime_coloana_an, col, 1e-3);
        const report::PageItem* d = p.find("disc");
        ASSERT_NE(d, nullptr);
        EXPECT_NEAR(d->rect.width(), disc, 1e-3);
        EXPECT_NEAR(p.find("DISCIPLINE_TITLE")->rect.width(), disc, 1e-3);
        EXPECT_NEAR(continued.find("discipline_header")->rect.width(), disc, 1e-3);
        for (const auto& [page, head] : {std::pair{&p, "ANI_TITLE"}, {&continued, "ani_header"}}) {
            SCOPED_TRACE(head);
            if (n == 0) {
                EXPECT_EQ(page->find(head), nullptr);  // a head over no column
                continue;
            }
            ASSERT_NE(page->find(head), nullptr);
            EXPECT_NEAR(page->find(head)->rect.width(), n * col, 1e-3);
            EXPECT_NEAR(page->find(head)->rect.left(), kA4.left + disc, 1e-3);
        }
        for (int k = 1; k <= 13; ++k) {
            SCOPED_TRACE(k);
            for (const char* prefix : {"L", "LL", "An"}) {
                const bool head = prefix == std::string_view("L");
                const report::PageItem* c = (head ? continued : p).find(slot(prefix, k));
                if (head) {
                    EXPECT_EQ(p.find(slot(prefix, k)), nullptr) << "a year name under the rows";
                }
                if (k > n) {
                    // A column of no width prints nothing.
                    EXPECT_EQ(c, nullptr) << prefix;
                    continue;
                }
                ASSERT_NE(c, nullptr) << prefix;
                EXPECT_NEAR(c->rect.width(), col, 1e-3) << prefix;
                EXPECT_NEAR(c->rect.left(), kA4.left + disc + (k - 1) * col, 1e-3) << prefix;
            }
            if (k > n) continue;
            EXPECT_EQ(p.find(slot("LL", k))->text, kClase[k - 1]);
            EXPECT_EQ(continued.find(slot("L", k))->text, kClase[k - 1]);
            EXPECT_EQ(p.find(slot("An", k))->text, QString("%1,50").arg(k % 5 + 5));
        }
    }
}

TEST(TranscriptBack, OnlySomeYearsPrintedStandSideBySideWithTheirOwnClasses)
{
    Back t;
    const report::PreparedPage& p = Back::grades(t.print(kA4, {2, 5, 9}));
    const double col = kA4.w * 2 / 18, disc = kA4.w - 3 * col;
    const int printed[] = {2, 5, 9};
    for (int i = 0; i < 3; ++i) {
        const report::PageItem* an = p.find(slot("An", printed[i]));
        EXPECT_NEAR(an->rect.left(), kA4.left + disc + i * col, 1e-3);
        EXPECT_NEAR(an->rect.width(), col, 1e-3);
        EXPECT_EQ(p.find(slot("LL", printed[i]))->text, kClase[printed[i] - 1]);
        EXPECT_EQ(an->text, QString("%1,50").arg(printed[i] % 5 + 5));
    }
    for (int k : {1, 3, 4, 6, 7, 8, 10, 11, 12, 13}) EXPECT_EQ(p.find(slot("An", k)), nullptr) << k;
}

TEST(TranscriptBack, ManualSizesAndTheA3Shift)
{
    struct Case {
        const char* name;
        Model model;
        const char *colSet, *rowSet;
        double col, row;
        double wantFactor;  // of the year column, in eighteenths of the band
        double wantRow;     // 0: the rows keep their own height
    };
    const Case cases[] = {
        {"auto", kA4, "auto", "auto", 0, 0, 2, 0},
        {"manual width", kA4, "modi", "auto", 10, 0, 1, 0},
        {"manual width of zero is automatic", kA4, "modi", "auto", 0, 0, 2, 0},
        {"only lower-case modi", kA4, "Modi", "MODI", 10, 7, 2, 0},
        {"fixed rows", kA4, "auto", "modi", 0, 7, 2, 7 * 0.1 * 190 / 18},
        {"fixed rows of zero are automatic", kA4, "auto", "modi", 0, 0, 2, 0},
        // Columns wider than the band share it: no subject column is left.
        {"too wide", kA4, "modi", "auto", 100, 0, 6, 0},
        {"A3", kA3, "modi", "modi", 20, 10, 2, 10 * 0.1 * 180 / 18},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Back t;
        t.setClassFields({{"col_fm_set", c.colSet}, {"col_fm", c.col}, {"rand_fm_set", c.rowSet}, {"rand_fm", c.row}});
        const report::PreparedPage& p = Back::grades(t.print(c.model, {1, 2, 3}));
        const double col = c.model.w * c.wantFactor / 18, disc = std::max(0.0, c.model.w - 3 * col);
        EXPECT_NEAR(p.find("An1")->rect.width(), col, 1e-3);
        EXPECT_NEAR(p.find("disc")->rect.width(), disc, 1e-3);
        EXPECT_NEAR(p.find("An1")->rect.left(), c.model.left + disc, 1e-3);
        EXPECT_NEAR(p.find("LL1")->rect.left(), c.model.left + disc, 1e-3);
        EXPECT_NEAR(p.find("ANI_TITLE")->rect.left(), c.model.left + disc, 1e-3);
        expectGradeRows(p, 3, c.wantRow);
    }
}

// The head over the rows that go on after a break (the subject head, the
// years' title and their classes) stands where they go on, right above the
// first of them: on A4 at the top of the next page, on the A3 sheet at the
// top of its right half, where the Part's shift puts its year names. It
// prints nowhere else: not under the last row, not over a half that holds
// no row.
TEST(TranscriptBack, TheHeadOfTheRowsThatGoOnStandsOverThemAndNowhereElse)
{
    struct Case {
        const char* name;
        Model model;
        const char* colSet;
        double col;
        double wantFactor;  // of the year column, in eighteenths of the band
        bool manySubjects;
    };
    const Case cases[] = {
        {"A4, a national college", kA4, "auto", 0, 2, true},
        {"A4, manual width", kA4, "modi", 10, 1, true},
        {"A3, a national college", kA3, "auto", 0, 2, true},
        {"A3, manual width", kA3, "modi", 20, 2, true},
        {"A4, three subjects", kA4, "auto", 0, 2, false},
        {"A3, three subjects", kA3, "auto", 0, 2, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Back t;
        t.setClassFields({{"col_fm_set", c.colSet}, {"col_fm", c.col}});
        if (c.manySubjects) t.nationalCollegeSubjects();
        const report::PreparedReport& r = t.print(c.model, {1, 2, 3, 4});
        const int subjects = c.manySubjects ? 46 : 3;
        EXPECT_EQ(Back::texts(r, "disc").size(), subjects);  // every row once
        const double col = c.model.w * c.wantFactor / 18, disc = c.model.w - 4 * col;
        const bool a3 = QString(c.model.format) == "A3v1";
        const double shift = a3 ? c.model.w * 21 / 18 : 0;
        QList<std::pair<int, const report::PageItem*>> heads;
        for (int i = 0; i < r.pageCount(); ++i)
            for (const report::PageItem* h : r.pages[size_t(i)].findAll("discipline_header")) heads.push_back({i, h});
        if (!c.manySubjects) {
            // The rows all stand under the first head: no other.
            EXPECT_TRUE(heads.isEmpty());
            EXPECT_TRUE(Back::texts(r, "L1").isEmpty());
            continue;
        }
        ASSERT_EQ(heads.size(), 1);
        const auto [page, head] = heads.front();
        const report::PreparedPage& p = r.pages[size_t(page)];
        const report::PreparedPage& first = Back::grades(r);
        // A4: a page of its own after the first; A3: the first's right half.
        EXPECT_EQ(&p == &first, a3);
        EXPECT_NEAR(head->rect.left(), c.model.left + shift, 1e-3);
        EXPECT_NEAR(head->rect.width(), disc, 1e-3);
        EXPECT_NEAR(head->rect.top(), c.model.top, 1e-3);
        EXPECT_NEAR(p.find("ani_header")->rect.left(), c.model.left + shift + disc, 1e-3);
        EXPECT_NEAR(p.find("ani_header")->rect.width(), 4 * col, 1e-3);
        for (int k = 1; k <= 4; ++k) {
            const report::PageItem* year = p.find(slot("L", k));
            ASSERT_NE(year, nullptr) << k;
            EXPECT_EQ(year->text, kClase[k - 1]);
            EXPECT_NEAR(year->rect.left(), c.model.left + shift + disc + (k - 1) * col, 1e-3) << k;
        }
        // The rows that go on begin right under it, in its column.
        double firstTop = 1e9;
        for (const report::PageItem* d : p.findAll("disc"))
            if (std::abs(d->rect.left() - head->rect.left()) < 1e-3) firstTop = std::min(firstTop, d->rect.top());
        EXPECT_NEAR(firstTop, head->rect.bottom(), 1e-3);
        EXPECT_LT(firstTop, 1e9) << "no row under the head";
    }
}

TEST(TranscriptBack, AYearWithAnEquivalencePrintsItsTextInItsColumnAndNoGrades)
{
    for (const Model& m : {kA4, kA3}) {
        SCOPED_TRACE(m.format);
        Back t;
        t.setClassFields({{"echivalat", 5.0}});
        t.equivalence(2, "Echivalat conform OM 5268/2021");
        t.equivalence(13, "Nu se tipăreşte");  // a year not printed
        const report::PreparedPage& p = Back::grades(t.print(m, {1, 2, 3}));
        const double col = m.w * 2 / 18, disc = m.w - 3 * col;
        const report::PageItem* e = p.find("a02");
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->text, "Echivalat conform OM 5268/2021");
        EXPECT_EQ(e->rotation, 90);  // read upwards along the column
        EXPECT_NEAR(e->rect.left(), m.left + disc + col, 1e-3);
        EXPECT_NEAR(e->rect.width(), col, 1e-3);
        // From the head's depth (the title, the year head and the class
        // row), "echivalat" table centimetres down.
        EXPECT_NEAR(e->rect.top(), m.top + 9 + 6 + 10, 1e-3);
        EXPECT_NEAR(e->rect.height(), 5 * m.w / 18, 1e-3);
        for (const report::PageItem* an : p.findAll("An2")) {
            EXPECT_EQ(an->text, "");
            EXPECT_EQ(an->frameSides, report::FrameNone);
        }
        for (const report::PageItem* an : p.findAll("An1")) EXPECT_EQ(an->frameSides, report::FrameAll);
        EXPECT_EQ(p.find("a01"), nullptr);  // no equivalence: hidden
        // The unprinted year's text stands in a column of no width.
        EXPECT_EQ(p.find("a13"), nullptr);
    }
}

TEST(TranscriptBack, TheFinalAverageFollowsTheLastPrintedYear)
{
    struct Case {
        bool med;
        int last;  // years 1 … last printed
        const char *label, *value;
    };
    const Case cases[] = {
        {true, 8, "Media V-VIII:", "9,50 (nouă\u00A050%)"},
        {true, 12, "Media IX-XII:", "10 (zece)"},
        {true, 13, "Media IX-XIII:", "10 (zece)"},
        {true, 11, "", ""},
        {false, 12, "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.last);
        Back t;
        t.set({{"med_fm", c.med}});
        QList<int> years;
        for (int k = 1; k <= c.last; ++k) years << k;
        const report::PreparedPage& p = Back::grades(t.print(kA4, years));
        EXPECT_EQ(p.find("media_text")->text, QString::fromUtf8(c.label));
        EXPECT_EQ(p.find("media")->text, QString::fromUtf8(c.value));
    }
}

TEST(TranscriptBack, TheTitlesFollowTheTranscriptType)
{
    struct Case {
        const char *type, *b, *subjects;
    };
    const char* kSchool = "b) Situaţia şcolară pe discipline de învăţământ şi ani de studii";
    const Case cases[] = {
        {"pentru clasele V-VIII", kSchool, "DISCIPLINELE DE ÎNVĂŢĂMÂNT"},
        {"pentru clasele IX-XII (XIII)", kSchool, "DISCIPLINA DE ÎNVĂŢĂMÂNT"},
        {"pentru absolvenţii şcolii de ucenici", "b) Situaţia şcolară pe discipline/module de învăţământ şi ani de studii",
         "DISCIPLINELE/MODULELE DE ÎNVĂŢĂMÂNT"},
        // The template's own texts.
        {"pentru absolvenţii învăţământului postliceal", kSchool, "DISCIPLINA DE ÎNVĂŢĂMÂNT"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        Back t;
        t.set({{"tip fm", QString::fromUtf8(c.type)}});
        t.nationalCollegeSubjects();  // the head over the rows that go on reads the same
        const report::PreparedReport& r = t.print(kA4, {1, 2});
        const report::PreparedPage& p = Back::grades(r);
        EXPECT_EQ(p.find("memo_b")->text, QString::fromUtf8(c.b));
        EXPECT_EQ(p.find("discipline_title")->text, QString::fromUtf8(c.subjects));
        EXPECT_EQ(Back::texts(r, "discipline_header"), QStringList{QString::fromUtf8(c.subjects)});
        EXPECT_EQ(p.find("ani_title")->text, "MEDIA PE ANI DE STUDII");
        EXPECT_EQ(Back::texts(r, "ani_header"), QStringList{"MEDIA PE ANI DE STUDII"});
    }
}

TEST(TranscriptBack, TheSignaturesFollowDirsecFmAndSecr)
{
    struct Case {
        bool dirsec, secr;
        const char *label, *secretary, *director;  // nullptr: not printed
    };
    const Case cases[] = {
        {false, true, "SECRETAR,", nullptr, nullptr},
        {true, true, "SECRETAR-ŞEF,", "VASILE ELENA", "IONESCU DAN"},
        {true, false, "SECRETAR,", "POPA MARIA", "IONESCU DAN"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dirsec << c.secr);
        Back t;
        t.set({{"dirsec fm", c.dirsec}, {"secr", c.secr}});
        const report::PreparedReport& r = t.print(kA4, {1});
        EXPECT_EQ(Back::texts(r, "secretar_label"), QStringList{QString::fromUtf8(c.label)});
        EXPECT_EQ(Back::texts(r, "secretar"), c.secretary ? QStringList{c.secretary} : QStringList());
        EXPECT_EQ(Back::texts(r, "director"), c.director ? QStringList{c.director} : QStringList());
    }
}

TEST(TranscriptBack, TheObservationsStartAPageOfTheirOwnWhenTheClassAsks)
{
    for (bool own : {false, true}) {
        Back t;
        t.setClassFields({{"obs_c_fm", own}});
        const report::PreparedReport& r = t.print(kA4, {1, 2});
        int grades = -1, observations = -1;
        for (int i = 0; i < r.pageCount(); ++i) {
            if (r.pages[size_t(i)].find("disc") && grades < 0) grades = i;
            if (r.pages[size_t(i)].find("obs_titlu")) observations = i;
        }
        EXPECT_EQ(observations - grades, own ? 1 : 0);
    }
}

TEST(TranscriptBack, ATemplateWithoutAnObjectTheTableNeedsIsRefusedByName)
{
    for (const QString& name : reg::requiredObjects()) {
        SCOPED_TRACE(name.toStdString());
        Back t;
        t.open();
        report::Layout tpl = printing::loadInstalledTemplate("r_matricol_FR.fr3");
        if (report::Band* b = tpl.band(name)) b->name = "x" + name;
        else tpl.at(name).name = "x" + name;
        const double disc = tpl.at("disc").width;
        try {
            reg::ActMatricolVerso_FR(tpl, *t.f);
            ADD_FAILURE() << "not refused";
        } catch (const data::DataError& e) {
            EXPECT_TRUE(QString::fromUtf8(e.what()).contains(QString::fromUtf8("„%1”").arg(name))) << e.what();
        }
        EXPECT_EQ(tpl.at("disc").width, disc);  // nothing changed
    }
}

TEST(TranscriptBack, BothModelsPrintEveryObjectInsideItsRectangle)
{
    for (const Model& m : {kA4, kA3}) {
        SCOPED_TRACE(m.format);
        Back t;
        t.set({{"med_fm", true}, {"dirsec fm", true}, {"secr", true}});
        t.nationalCollegeSubjects();
        t.setClassFields({{"echivalat", 4.0}});
        t.equivalence(3, "ECHIVALAT");
        const report::PreparedReport& r = t.print(m, {1, 2, 3, 4, 5, 6, 7, 8});
        keepPdf(r, QStringLiteral("transcript %1 with an equivalence").arg(QLatin1String(m.format)));
        const report::PreparedPage& p = Back::grades(r);
        QStringList names = {"memo_b", "discipline_title", "ani_title", "discipline_header", "ani_header",
                             "media_text", "media", "director", "secretar_label", "secretar", "a03"};
        for (int k = 1; k <= 8; ++k) names << slot("L", k) << slot("LL", k);
        QTemporaryDir tmp;
        const QString pdf = tmp.filePath("fm.pdf");
        report::exportPdf(r, pdf);
        const PdfText words = pdfText(pdf);
        ASSERT_TRUE(words.error.isEmpty()) << words.error.toStdString();
        // A no-break space (in a mark's words) parts words as a blank does.
        auto plain = [](QString s) { return s.replace(QChar(0xA0), QLatin1Char(' ')); };
        auto inside = [&](const report::PageItem* it, int page) {
            for (const QString& word : plain(it->lines.join(' ')).split(' ', Qt::SkipEmptyParts)) {
                bool found = false;
                for (const PdfWord& pw : words.find(word))
                    if (pw.page == page && it->rect.adjusted(-0.5, -0.5, 0.5, 0.5).contains(pw.mm)) found = true;
                EXPECT_TRUE(found) << it->name.toStdString() << ": " << word.toStdString();
            }
        };
        for (const QString& name : names) {
            SCOPED_TRACE(name.toStdString());
            int page = 0;
            while (page < r.pageCount() && !r.pages[size_t(page)].find(name)) ++page;
            ASSERT_LT(page, r.pageCount());
            const report::PageItem* it = r.pages[size_t(page)].find(name);
            EXPECT_FALSE(it->text.isEmpty());
            EXPECT_EQ(plain(it->lines.join("")).remove(' '), plain(it->text).remove('\n').remove(' '));
            inside(it, page);
        }
        // Every subject and grade of the rows.
        int page = 0;
        while (&r.pages[size_t(page)] != &p) ++page;
        for (const char* prefix : {"disc", "An1", "An8"})
            for (const report::PageItem* it : p.findAll(prefix)) inside(it, page);
        EXPECT_EQ(Back::texts(r, "disc").size(), 46);
        // The equivalence reads along its column, on every page of it.
        const QList<PdfWord> turned = words.find("ECHIVALAT");
        ASSERT_FALSE(turned.isEmpty());
        for (const PdfWord& w : turned) EXPECT_GT(w.mm.height(), 2 * w.mm.width());
        // Over every column of rows, on the A3 sheet's right half too.
        for (int k = 0; k < r.pageCount(); ++k) {
            QSet<int> columns;
            for (const report::PageItem* d : r.pages[size_t(k)].findAll("disc")) columns.insert(int(d->rect.left()));
            EXPECT_EQ(r.pages[size_t(k)].findAll("a03").size(), columns.size()) << "page " << k + 1;
        }
    }
}

}  // namespace vel::test

namespace vel::test {

// A student of a national college with a long name, every optional part of
// the front switched on, over one year, four and eight: every page of both
// models comes out whole (the labels of the template itself included).
TEST(TranscriptBack, EveryPageOfBothModelsIsWholeForAStudentOfANationalCollege)
{
    const QList<QList<int>> runs = {
        {1}, {1, 2, 3, 4}, {1, 2, 3, 4, 5, 6, 7, 8}, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}};
    for (const Model& m : {kA4, kA3})
        for (const QList<int>& years : runs) {
            SCOPED_TRACE(std::string(m.format) + " over " + std::to_string(years.size()) + " years");
            Back t;
            t.nationalCollege();
            t.set({{"med_fm", true}});
            const report::PreparedReport& r = t.print(m, years);
            keepPdf(r, QStringLiteral("transcript %1 over %2 years").arg(QLatin1String(m.format)).arg(years.size()));
            expectHeadOverRowsThatGoOn(r, "cap_clasa", "clasa");
            expectHeadOverRowsThatGoOn(r, "discipline_header", "disc");
            const QStringList faults = reportFaults(r, Paper::Plain);
            EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
        }
}

}  // namespace vel::test
