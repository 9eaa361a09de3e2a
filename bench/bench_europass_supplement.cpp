// Figures of the certificate supplement of the qualification certificates:
// a class of 30 students (a size may be named on the command line, and the
// family after it: c3, c4 or c5, by default c5), each with his supplement
// row, printed as "Vizualizare/Imprimare TOATĂ CLASA" runs it (each student
// filled from his rows and prepared from "r_europass_FR.fr3" under the
// progress window), then written to PDF; beside it the same pages drawn
// straight with QPdfWriter from their values (bench_pdf_floor.h). Runs
// alternate; medians.

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <vector>

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "datamodel/templates.h"
#include "documents/europass/europass_fill.h"
#include "platform/data/dataset.h"
#include "platform/report/render.h"
#include "printing/blanks.h"
#include "bench_median.h"
#include "bench/bench_pdf_floor.h"

using namespace vel;

namespace {

// A family's certificate and supplement tables and its rows.
struct Family {
    // The code is matched with the command line and ends up in the name of the kept PDF. The other
    // two are table names, which fillClass opens by name.
    const char *code, *document, *supplement;
    // Holds pointers to members of the data module, through which main opens the same two tables
    // that fillClass reached by name. Names and members must therefore belong to the same family.
    const qualification::SupplementRows& rows;
};

// Writes one committee, one class and, for each student, three linked rows, all in one transaction
// and through tables of its own. The data module's tables are opened only afterwards.
void fillClass(model::Tdm& dm, const Family& family, int students)
{
    data::Database& db = dm.datele2000;
    db.transaction([&] {
        data::Table clase(QStringLiteral("c"), &db), elevi(QStringLiteral("e"), &db), form(QStringLiteral("f"), &db),
            supl(QStringLiteral("s"), &db), com(QStringLiteral("k"), &db);
        clase.setTableName(QStringLiteral("clase"));
        elevi.setTableName(QStringLiteral("elevi"));
        form.setTableName(QString::fromLatin1(family.document));
        supl.setTableName(QString::fromLatin1(family.supplement));
        com.setTableName(QStringLiteral("comisii"));
        for (data::Table* t : {&clase, &elevi, &form, &supl, &com}) t->open();
        // Appends, fills and posts one row, leaving the table on it so that its "cod" can be read
        // next. A QVariantMap is walked in key order, so the fields are set in that order and not
        // as written in the call.
        auto set = [](data::Table& t, const QVariantMap& values) {
            t.append();
            for (auto it = values.begin(); it != values.end(); ++it) t.fieldByName(it.key()).setValue(it.value());
            t.post();
        };
        set(com, {{"cod", 1}, {"Presedinte", "PROF. DR. IONESCU ION"}, {"Secretar", "PROF. VASILE ANA"}});
        set(clase, {{"clasa", "PL1"}, {"nivel", "SPL"}, {"sort2", "pl"}});
        // The class key is read back from the posted row. The committee was given cod 1 outright
        // instead, because the certificate rows refer to it by that number.
        const qint64 cls = clase.fieldByName(QStringLiteral("cod")).asInteger();
        // Repeated two or six times below, it gives the report long texts with diacritics to break
        // into lines.
        const QString paragraph = QStringLiteral(
            "Aplică tehnici de îngrijire a pacientului în conformitate cu protocoalele în vigoare; comunică eficient "
            "cu pacientul, cu familia acestuia şi cu echipa medicală; ");
        for (int i = 0; i < students; ++i) {
            set(elevi, {{"nume elev", QStringLiteral("POPESCU-IONESCU MARIA %1").arg(i, 3, 10, QChar('0'))},
                        {"cod clasa", cls}, {"sort2", "pl"}});
            // Ties the student's two other rows to him. The link is spelled "cod elev" in the
            // certificate table but "cod_elev" in the supplement table. "cap4" is true for i = 0,
            // 3, 6 and so on, which makes 10 of 30 students.
            const qint64 id = elevi.fieldByName(QStringLiteral("cod")).asInteger();
            set(form, {{"cod elev", id}, {"cod comisie", 1}, {"an elib", "2024"}, {"luna elib", "IULIE"},
                       {"zi elib", "15"}});
            set(supl, {{"cod_elev", id}, {"seria", "AB"}, {"nr", QString::number(1000 + i)},
                       {"titlu", "CERTIFICAT DE CALIFICARE PROFESIONALĂ NIVEL 5"},
                       {"titlu_tradus", "PROFESSIONAL QUALIFICATION CERTIFICATE LEVEL 5"},
                       {"abilitati_cheie", paragraph.repeated(6)}, {"ocupatii", paragraph.repeated(2)},
                       {"institutia", "Şcoala Postliceală Sanitară"}, {"nivelul", "Naţional, nivelul 5"},
                       {"acces", "Învăţământ terţiar"}, {"autoritatea", "Ministerul Educaţiei"},
                       {"grila", "Note de la 1 la 10"}, {"acorduri", "Directiva 2005/36/CE"},
                       {"baza_legala", paragraph.repeated(2)}, {"obtinere", "Examen de certificare"},
                       {"procent1", "60"}, {"procent2", "40"}, {"procent3", "0"}, {"durata1", "2 ani"},
                       {"durata2", "1 an"}, {"durata_totala", "3 ani"}, {"conditii_admitere", "Bacalaureat"},
                       {"informatii_suplimentare", "www.edu.ro"}, {"cap4", i % 3 == 0}});
        }
    });
}

}  // namespace

int main(int argc, char** argv)
{
    // Must come before QApplication, which picks its platform when constructed. A platform already
    // set by the caller is kept; otherwise no display is needed.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const int students = argc > 1 ? QByteArray(argv[1]).toInt() : 30;
    const QByteArray code = argc > 2 ? QByteArray(argv[2]) : QByteArray("c5");
    const Family families[] = {{"c3", "Cal3", "cal3_supliment", qualification::cal3Supplement()},
                               {"c4", "cal4", "cal4_supliment", qualification::cal4Supplement()},
                               {"c5", "form", "cal5_supliment", qualification::cal5Supplement()}};
    // An unknown code leaves this default in place without a message, so "c9" measures c5. The
    // "family" line of the output tells which one ran.
    const Family* family = &families[2];
    for (const Family& f : families)
        if (code == f.code) family = &f;
    QTemporaryDir dir;
    // The installation gets a subfolder, and the PDFs are written beside it rather than inside it.
    const QString root = dir.filePath(QStringLiteral("root"));
    model::ensureInstallationRoot(root);
    model::Tdm dm;
    // The global pointer refers to a local object, so it is valid only until main returns and is
    // cleared at the end.
    model::dm = &dm;
    dm.bindToInstallation(root, QStringLiteral("2000"));
    for (data::Database* db : {&dm.datele2000, &dm.diverse, &dm.foimatricole, &dm.portofoliu}) db->open();
    fillClass(dm, *family, students);
    // Opened after the fill has been committed, so they start from the finished rows. The family's
    // own two tables are reached through the pointers to members in its rows.
    for (data::Table* t : {&dm.t_diverse, &dm.t_diversebis, &dm.t_clase, &dm.t_elevi, &(dm.*family->rows.document),
                           &(dm.*family->rows.supplement), &dm.t_comisii})
        t->open();
    // The call below receives the data module but no class, so the class table is first put on its
    // one row.
    dm.t_clase.first();
    qualification::supplementPages(dm, family->rows, false, nullptr, root);  // fonts and template warm

    std::vector<double> print, pdf, straight;
    int pagesPrint = 0, pagesFloor = 0;
    // Program and floor take turns within each run, so a slow spell of the machine tends to touch
    // both.
    for (int run = 0; run < 5; ++run) {
        QElapsedTimer t;
        t.start();
        QStringList failures;
        const report::PreparedReport pages = qualification::supplementPages(dm, family->rows, true, &failures, root);
        print.push_back(double(t.nsecsElapsed()) / 1e6);
        // Preparing and writing are timed apart because the output shows both parts as well as
        // their sum.
        t.restart();
        report::exportPdf(pages, dir.filePath(QStringLiteral("supliment.pdf")));
        pdf.push_back(double(t.nsecsElapsed()) / 1e6);
        pagesPrint = pages.pageCount();

        // The floor: the same pages drawn straight from their values.
        const bench::StraightPages values = bench::straightValues(pages);
        // Started only after the values were taken out of the prepared pages, so the floor pays
        // for drawing alone.
        t.restart();
        bench::drawStraight(values, dir.filePath(QStringLiteral("floor.pdf")));
        straight.push_back(double(t.nsecsElapsed()) / 1e6);
        pagesFloor = int(values.pages.size());
    }
    // Keeps the PDF of the last run, each run having overwritten the one before, while the
    // temporary folder still exists.
    bench::keepPdf(dir.filePath(QStringLiteral("supliment.pdf")), QStringLiteral("supliment-%1.pdf").arg(QLatin1String(family->code)));
    // The total printed below is the sum of two medians, not the median of the sums. With 30
    // students, 300 ms prepared and 150 ms of PDF give 450 ms, or 15.00 per student: 10.00 + 5.00.
    const double mp = median(print), mw = median(pdf), mf = median(straight);
    std::printf("family %s\n", family->code);
    std::printf("%-52s %3d students  %8.1f ms  (%.2f ms per student: prepared %.2f + PDF %.2f; %d pages)\n",
                "supplement, whole class, progress window, to PDF", students, mp + mw, (mp + mw) / students,
                mp / students, mw / students, pagesPrint);
    std::printf("%-52s %3d students  %8.1f ms  (%.2f ms per student; %d pages)\n",
                "floor: the same pages drawn straight with QPdfWriter", students, mf, mf / students, pagesFloor);
    std::printf("%-52s %.2fx\n", "ratio", mf > 0 ? (mp + mw) / mf : 0.0);
    model::dm = nullptr;
    return 0;
}
