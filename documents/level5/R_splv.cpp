#include "documents/level5/R_splv.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "documents/level5/spl_print.h"
#include "documents/qualification/cal3_print.h"
#include "platform/data/dataset.h"
#include "printing/text_rules.h"
#include "printing/missing_data.h"

namespace vel::level5 {

using namespace printing;
using printing::fields::text;

namespace {

using namespace qualification::frontKeys;

// Composed captions, by key, beside those the qualification fronts share.
constexpr const char* kTest2 = "proba2";
constexpr const char* kTest3 = "proba3";
constexpr const char* kSecretary = "secretar";

const SizeSetting testS = inDiverse("spl pb s"), testD = inDiverse("spl pb d");
const SizeSetting resultS = inBis("cal5 v rezult s"), resultD = inBis("cal5 v rezult d");
// The body's result labels as designed, when no size is set.
constexpr int kDesignResultSize = 11;

// The stub of the back is its right part: each row names the _d label
// first, so that the stub offset lifts it.
const Placement labels[] = {
    {"scoala_d", 210, 48.5, "scoala_s", 37, 47.5, composed(kExamSchool), inDiverse("spl sc v d"),
     inDiverse("spl sc v s")},
    {"loc_d", 212, 52, "loc_s", 38, 51.5, composed(kExamLocality), inDiverse("spl loc v d"), inDiverse("spl loc v s")},
    {"jud_d", 192, 55.5, "jud_s", 104, 51.5, composed(kExamCounty), inDiverse("jud v d"), inDiverse("spl jud v s")},
    {"sesiune_d", 225, 56, "sesiune_s", 30, 55, fieldOf("form", "Sesiune examen"), inBis("cal5 v ses d"),
     inBis("cal5 v ses s")},
    {"an1_d", 255, 56, "an1_s", 73, 55, composed(kExamYear)},  // 9 and 11 points, as designed
    {"disc1_d", 193, 74, "disc1_s", 14, 73, fieldOf("form", "Nume proba1"), testD, testS},
    {"disc2_d", 193, 79, "disc2_s", 14, 78, composed(kTest2), testD, testS},
    {"disc3_d", 193, 84, "disc3_s", 14, 83, composed(kTest3), testD, testS},
    {"pres_d", 201, 137, "pres_s", 63, 138.5, composed(kPresident), inBis("cal5v pres d"), inBis("cal5v pres s")},
    {"secr_d", 232.5, 145, "secr_s", 104, 145, composed(kSecretary), inBis("cal5v secr d"), inBis("cal5v secr s")},
};
// The president's body label sits this far left of its scaled place (mm,
// not scaled).
constexpr double kPresidentShift = 36;

// Where a result prints: its body label (the third test's with a second
// one, and the Tops of both when its text is split), and its two stub
// labels, the first at its two-line Top or, alone, at its one-line Top.
struct ResultSlot {
    const char* body;
    double xb, yb, ybSplit;
    const char* body2;
    double yb2, yb2Split;
    const char* first;
    double x1, yTwoLines, yOneLine;
    const char* second;
    double x2, y2;
};
// The stub's words of a mark stand 2.2 mm under its figures in every row
// (the blank's 1.9 and 2 mm in the first and third put the two lines of 8
// points over each other: 0.3 and 0.2 mm lower here).
const ResultSlot resultSlots[] = {
    {"nota1_s", 130, 74, 74, nullptr, 0, 0, "nota1_d", 239, 73.8, 74.5, "nota11_d", 239.5, 76},
    {"nota2_s", 130, 78.5, 78.5, nullptr, 0, 0, "nota2_d", 239, 78.3, 79, "nota21_d", 239.5, 80.5},
    {"nota3_s", 127.5, 83.5, 82.5, "nota31_s", 86.5, 84.5, "nota3_d", 239, 83, 84, "nota31_d", 239.5, 85.2},
    {"media_s", 130, 88.5, 88.5, nullptr, 0, 0, "media_d", 239, 88, 89, "media1_d", 239.5, 90.5},
};

const SideSettings side{"spl v cotor", 0, "Spl v left", "Spl v top", "bold spl", 24, 12.5};

// A mark with its words: whole on the body, over two lines on the stub.
SplResult withWords(const Mark& m)
{
    const MarkInParts p = MarkInWordsParts(m);
    return {p.full(), {}, p.firstLine(), p.words, p.words.isEmpty()};
}

// A mark in figures alone, ten as "10": one line on both parts.
SplResult inFigures(const Mark& m)
{
    const QString t = m.hundredths() == 1000 ? QStringLiteral("10") : m.text();
    return {t, {}, t, {}, true};
}

SplResult oneLine(const QString& t) { return {t, {}, t, {}, true}; }

// The stub's first line prints alone, lower, when its second stays empty.
SplResult stubLines(const QString& body, const QString& first, const QString& second)
{
    return {body, {}, first, second, second.isEmpty()};
}

SplResult examResult(const QString& format, const Mark& average)
{
    if (format == QLatin1String("admis")) return oneLine(QStringLiteral("ADMIS"));
    if (format == QLatin1String("media")) return withWords(average);
    const QString prefix = format == QLatin1String("admismedia")      ? QStringLiteral("ADMIS ")
                           : format == QLatin1String("admispermedia") ? QStringLiteral("ADMIS / ")
                                                                      : QString();
    // Any other format prints no result.
    if (prefix.isEmpty()) return {};
    const MarkInParts p = MarkInWordsParts(average);
    if (p.ten) return oneLine(prefix + p.full());
    return stubLines(prefix + p.full(), prefix, p.full());
}

// Model 3's third test: the qualifier, then the mark with its words, split
// over two body lines when the body's results print larger than 7 points.
SplResult qualifierAndMark(const QString& qualifier, const Mark& m, int bodySize)
{
    const QString head = qualifier + QStringLiteral(" / ");
    const MarkInParts p = MarkInWordsParts(m);
    if (p.ten) return stubLines(head + p.full(), head, p.full());
    if (bodySize <= 7) return stubLines(head + p.full(), head, p.words);
    SplResult r = stubLines(head, head, p.joined());
    r.body2 = p.full();
    r.bodySplit = true;
    return r;
}

Mark markOf(data::DataSet& row, const char* field)
{
    if (!row.active() || row.isEmpty()) return Mark::fromHundredths(0);
    const data::Field& f = row.fieldByName(QString::fromUtf8(field));
    return Mark::fromDouble(f.isNull() ? 0 : f.asFloat());
}

}  // namespace

report::Layout Tsplv() { return splLayout(QStringLiteral("Tsplv")); }
const SideSettings& splBackSettings() { return side; }

SplResults splResults(const SplMarks& m, const SplResultSettings& s)
{
    SplResults r;
    for (int i = 0; i < 3; ++i)
        if (m.hasTest[i]) r.tests[i] = withWords(m.marks[i]);
    r.exam = examResult(s.format, m.average);

    if (s.model == QLatin1String("2") || s.model == QLatin1String("4")) {
        for (int i = 0; i < 2; ++i)
            if (m.hasTest[i]) r.tests[i] = inFigures(m.marks[i]);
        r.exam = oneLine(QStringLiteral("ADMIS"));
    }
    if (!m.hasTest[2]) return r;
    if (s.model == QLatin1String("2")) {
        r.tests[2] = oneLine(m.qualifier3);
    } else if (s.model == QLatin1String("4")) {
        const QString points = m.points3 + QStringLiteral(" PUNCTE");
        r.tests[2] = stubLines(m.qualifier3 + QLatin1Char('/') + points, m.qualifier3 + QLatin1Char('/'), points);
    } else if (s.model == QLatin1String("3")) {
        r.tests[2] = qualifierAndMark(m.qualifier3, m.marks[2], s.bodySize);
    }
    return r;
}

FillResult CreareSplv() { return qualification::onDataModule(&CreareSplv); }

FillResult CreareSplv(model::Tdm& dm, const QString& ourSchool)
{
    const Settings settings(&dm.t_diverse, &dm.t_diversebis);
    SideFill back(dm.t_diverse, Tsplv(), side, settings);
    BlankFill& fill = back.fill();
    report::Layout& layout = back.layout();

    data::DataSet& row = dm.t_form;
    const School exam = qualification::schoolOfRow(dm, row, "cod scoala examen", ourSchool);
    QString examName = exam.name;
    if (exam.ours && settings.flag(QStringLiteral("conform"))) examName += QStringLiteral(" CONF. LEGII 71/1995");
    const Commission commission = commissionOf(row, dm.t_comisii);
    const Trade trade = tradeOf(dm.t_clase, dm.t_meserii);
    const SplTicks ticks = splTicks(row);
    const QString year = twoDigitYear(text(row, "An examen"));
    const QString test1 = text(row, "Nume proba1");
    const QString test2 = ticks.secondTest ? text(row, "Nume proba2") : QString();
    const QString test3 = ticks.thirdTest ? text(row, "Nume proba3") : QString();

    CaptionSource captions;
    captions.row(QStringLiteral("form"), &row)
        .text(kExamSchool, examName)
        .text(kExamLocality, exam.locality)
        .text(kExamCounty, exam.county)
        .text(kExamYear, year)
        .text(kTest2, test2)
        .text(kTest3, test3)
        .text(kPresident, commission.president)
        .text(kSecretary, commission.secretary);
    fill.place(SideTable{labels, {}, {}, {}}, captions, settings);
    layout.at(QStringLiteral("pres_s")).left -= kPresidentShift;

    SplMarks marks;
    const char* markFields[] = {"Nota proba1", "Nota proba2", "Nota proba3"};
    for (int i = 0; i < 3; ++i) marks.marks[i] = markOf(row, markFields[i]);
    marks.average = markOf(row, "Media");
    marks.hasTest[1] = ticks.secondTest;
    marks.hasTest[2] = ticks.thirdTest;
    marks.qualifier3 = text(row, "rezult_proba3");
    marks.points3 = text(row, "rezult_proba2");
    const std::optional<int> bodySize = fontSizeOf(settings, resultS), stubSize = fontSizeOf(settings, resultD);
    const SplResultSettings how{settings.bisField(QStringLiteral("verso_cal5")).asString().trimmed(),
                                settings.bisField(QStringLiteral("verso_cal5_probe")).asString().trimmed(),
                                bodySize.value_or(kDesignResultSize)};
    const SplResults results = splResults(marks, how);
    const SplResult* byslot[] = {&results.tests[0], &results.tests[1], &results.tests[2], &results.exam};
    for (int i = 0; i < 4; ++i) {
        const ResultSlot& s = resultSlots[i];
        const SplResult& r = *byslot[i];
        fill.placeBody(QString::fromUtf8(s.body), s.xb, r.bodySplit ? s.ybSplit : s.yb);
        fill.write(QString::fromUtf8(s.body), r.body, bodySize);
        if (s.body2) {
            fill.placeBody(QString::fromUtf8(s.body2), s.xb, r.bodySplit ? s.yb2Split : s.yb2);
            fill.write(QString::fromUtf8(s.body2), r.body2, bodySize);
        }
        fill.placeStub(QString::fromUtf8(s.first), s.x1, r.oneLine ? s.yOneLine : s.yTwoLines);
        fill.write(QString::fromUtf8(s.first), r.first, stubSize);
        fill.placeStub(QString::fromUtf8(s.second), s.x2, s.y2);
        fill.write(QString::fromUtf8(s.second), r.second, stubSize);
    }

    fill.pageOffset(side, settings);
    MissingFields& missing = fill.missing();
    auto require = [&](bool present, const char* line) {
        if (!present) missing.add(QString::fromUtf8(line));
    };
    require(!exam.locality.isEmpty(), "Scoli : LOCALITATE SCOALA EXAMEN");
    require(!commission.president.isEmpty(), "Comisii : PRESEDINTE COMISIE");
    require(!commission.secretary.isEmpty(), "Comisii : SECRETAR COMISIE");
    require(!trade.name.isEmpty(), "Clase : CALIFICARE PROFESIONALA");
    require(!text(row, "Sesiune examen").isEmpty(), "SESIUNE EXAMEN");
    require(!year.isEmpty(), "AN EXAMEN");
    require(!test1.isEmpty(), "NUME PROBA 1");
    require(!ticks.secondTest || !test2.isEmpty(), "NUME PROBA 2");
    require(!ticks.thirdTest || !test3.isEmpty(), "NUME PROBA 3");
    // A mark the side prints, left unset, would print as 0,00: it is named.
    const bool ownThird = how.model == QLatin1String("2") || how.model == QLatin1String("4");
    const bool averagePrinted = !ownThird && (how.format == QLatin1String("media") ||
                                              how.format == QLatin1String("admismedia") ||
                                              how.format == QLatin1String("admispermedia"));
    requireValue(missing, row, QStringLiteral("Nota proba1"), QStringLiteral("NOTA PROBA 1"));
    if (ticks.secondTest) requireValue(missing, row, QStringLiteral("Nota proba2"), QStringLiteral("NOTA PROBA 2"));
    if (ticks.thirdTest && !ownThird)
        requireValue(missing, row, QStringLiteral("Nota proba3"), QStringLiteral("NOTA PROBA 3"));
    if (averagePrinted) requireValue(missing, row, QStringLiteral("Media"), QStringLiteral("MEDIA"));
    return back.finish();
}

}  // namespace vel::level5
