#include "documents/attestations/R_alspf.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "printing/blanks.h"
#include "printing/competence_text.h"
#include "printing/text_helpers.h"

namespace vel::documents::attestations {

using namespace printing;
using namespace frontText;

namespace {

// Positions in millimetres on the blank: stub (left), then body.
const Placement labels[] = {
    {"dl_s", 11, 60.5, "dl_d", 115, 64.5, composed(kHonorific)},
    {"nume_s", 28, 60, "nume_d", 137, 63.5, fieldOf("elevi", "Nume elev")},
    {"abs_s", 18.5, 68.5, "abs_d", 125, 70, composed(kEnding)},
    {"al_s", 23.5, 68.5, "al_d", 134, 70, composed(kArticle)},
    // The school graduated: over two stub lines (one size for both), whole on the body.
    {"sc_abs1_s", 23, 68, "sc_abs_d", 139, 69.5, composed(kGraduated1), inBis("alsp sc abs s"),
     inBis("alsp sc abs d"), true, 0, composed(kGraduated)},
    {"sc_abs2_s", 2.5, 72, nullptr, 0, 0, composed(kGraduated2), inBis("alsp sc abs s")},
    {"loc1_s", 23, 83.5, "loc1_d", 134, 85, composed(kLocality1)},
    {"jud1_s", 14, 87.5, "jud1_d", 205, 85, composed(kCounty1)},
    {"filiera_s", 14, 91, "filiera_d", 121, 90.5, fieldOf("clase", "Filiera"), inBis("alsp fil s"),
     inBis("alsp fil d")},
    {"profil_s", 16, 95, "profil_d", 185, 90.5, fieldOf("clase", "Profil"), inBis("alsp pr s"), inBis("alsp pr d")},
    {"spec_s", 23.5, 99, "spec_d", 135, 96, fieldOf("clase", "Specializare"), inBis("alsp sp s"),
     inBis("alsp sp d")},
    {"sc_abs_s1", 18.5, 121, "sc_abs_d1", 123.6, 120.5, composed(kIssuing), inBis("alsp_sc_elib_s"),
     inBis("alsp_sc_elib_d")},
    {"sesiune_s", 4, 130, "sesiune_d", 201, 125.5, fieldOf("alsp", "Sesiune examen")},
    {"an1_s", 28, 130, "an1_d", 245, 125.5, composed(kExamYear)},
    // The exam school: over two stub lines, whole on the body.
    {"sc_ex1_s", 50, 130, "sc_ex_d", 130, 130.5, composed(kExam1), inBis("alsp sc ex s"), inBis("alsp sc ex d"),
     true, 0, composed(kExam)},
    {"sc_ex2_s", 6, 134, nullptr, 0, 0, composed(kExam2), inBis("alsp sc ex s")},
    {"loc2_s", 22, 138.5, "loc2_d", 133.5, 136, composed(kLocality2), designSize, inBis("alsp loc d")},
    {"jud2_s", 15, 142.5, "jud2_d", 192, 136, composed(kCounty2)},
    // The qualification: each side's own text, up to its first line feed and after it.
    {"meserie1_s", 21.5, 146, "meserie_d", 128, 141, composed(kTradeStub1), inBis("alsp cal s"),
     inBis("alsp cal d"), true, 0, composed(kTradeBody1)},
    {"meserie2_s", 6, 150.5, "meserie2_d", 108, 146, composed(kTradeStub2), inBis("alsp cal s"),
     inBis("alsp cal d"), true, 0, composed(kTradeBody2)},
    {"pres_s", 14, 171, "pres_d", 119, 161, composed(kPresident)},
    {"nr_s", 10, 177, "nr_d", 98, 164.5, fieldOf("alsp", "nr inreg")},
    {"an_s", 30, 181, "an_d", 139, 168.5, composed(kIssueYear)},
    {"luna_s", 45, 181.5, "luna_d", 160, 168.5, fieldOf("alsp", "luna elib")},
    {"zi_s", 61.5, 181, "zi_d", 180, 168.5, fieldOf("alsp", "zi elib")},
};

const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 15, 105, 4.75, true}, {QStringLiteral("c%1d"), 13, 120.5, 103.5, 4.9, false},
     fieldOf("elevi", "Cnp")},
};

// The bars keep their own places on the paper; the stub's go up with the stub.
const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 13.5, 78, 6.35, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 12,
      69.5, 0.1},
     {{QStringLiteral("s%1d"), 10, 119.5, 78, 7.43, false}, QStringLiteral("rod"), QStringLiteral("linia"), 117.5, 80,
      0.1},
     composed(kFiscalCode)},
};

const MissingCheck missing[] = {
    {"nume_s", "Elevi : NUME"},
    {"c1s", "Elevi : CNP"},
    {"filiera_s", "Clase : FILIERA"},
    {"profil_s", "Clase : PROFIL"},
    {"spec_s", "Clase : SPECIALIZARE"},
    {"loc1_s", "Scoli : LOCALITATE SCOALA ABSOLVIRE"},
    {"jud1_s", "Scoli : JUDET SCOALA ABSOLVIRE"},
    {"loc2_s", "Scoli : LOCALITATE SCOALA EXAMEN"},
    {"jud2_s", "Scoli : JUDET SCOALA EXAMEN"},
    {"meserie1_s", "Clase : DOBANDIND ... ATESTAT PREDARE LIMBA STRAINA LA PRIMAR"},
    {"pres_s", "PRESEDINTE"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an1_s", "AN EXAMEN"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

const SideTable table{labels, boxes, fiscal, missing};

// The stub goes 10 mm higher than its setting says.
const SideSettings side{"alsp f cotor", 10, "alsp f left", "alsp f top", "boldf alsp", 23, 19.5};

// Dotted lines of the qualification, two on the stub and one on the body,
// at their own places on the paper.
const StrikeLine strikeLines[] = {
    {"l1", 15.7, 149, true, "ap l1"}, {"l3", 15.7, 153, true, "ap l3"}, {"l2", 118.2, 145.3, false, "ap l2"}};

// A name over two stub lines: the graduated school's split at the blank
// nearest its middle, the exam school's nearer its start (at a blank or a
// line feed); the separator at the split belongs to neither line.
TwoParts stubLines(const QString& s, bool exam)
{
    return stubSplit(s, exam ? TmainTextSplit::Pozitia1(s, 10, 4) : TmainTextSplit::Pozitia(s, 10));
}

}  // namespace

report::Layout Talspf() { return documentLayout(QStringLiteral("attestations"), QStringLiteral("Talspf")); }

const SideTable& alspfTable() { return table; }
const SideSettings& alspfSettings() { return side; }
std::span<const StrikeLine> alspfStrikeLines() { return strikeLines; }

FillResult CreareAlspf()
{
    model::Tdm& dm = attestationData();
    return CreareAlspf(dm, {scoala_noastra, scoala_noastra_genitiv});
}

FillResult CreareAlspf(model::Tdm& dm, const AlspfContext& context)
{
    // The qualification of the class's second trade: the stub's text and the
    // body's, each told when empty (the stub's first).
    const QString stub = fields::text(dm.t_meserii1, "Nume meserie cotor"),
                  body = fields::text(dm.t_meserii1, "Nume meserie");
    for (const QString* t : {&stub, &body})
        if (t->isEmpty()) tellEmptyTrade(QStringLiteral("diploma"));
    const TwoParts stubParts = splitAtFirstLineFeed(stub), bodyParts = splitAtFirstLineFeed(body);
    const AttestationFront front{"Talspf", table, side, strikeLines, &model::Tdm::t_alsp, "alsp", stubLines};
    return fillAttestationFront(dm, front, context.ourSchool, context.ourGenitive,
                                {stubParts.first, stubParts.rest, bodyParts.first, bodyParts.rest,
                                 commissionOf(dm.t_alsp, dm.t_comisii).president});
}

}  // namespace vel::documents::attestations
