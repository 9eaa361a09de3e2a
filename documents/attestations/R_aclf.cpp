#include "documents/attestations/R_aclf.h"

#include "datamodel/M_dm.h"
#include "datamodel/globals.h"
#include "platform/report/errors.h"
#include "printing/blanks.h"
#include "printing/text_helpers.h"

namespace vel::documents::attestations {

using namespace printing;
using namespace frontText;

namespace {

// Positions in millimetres on the blank: stub (left), then body.
const Placement labels[] = {
    {"dl_s", 13, 58, "dl_d", 117, 66, composed(kHonorific)},
    {"nume_s", 30, 56.5, "nume_d", 139, 65.5, fieldOf("elevi", "Nume elev"), inBis("acl f nume s"),
     inBis("acl f nume d")},
    {"abs_s", 20.5, 65.5, "abs_d", 127, 71.5, composed(kEnding)},
    {"al_s", 24.5, 69, "al_d", 135.5, 72, alwaysEmpty},
    // The school graduated: over two stub lines (one size for both), whole on the body.
    {"sc_abs1_s", 23, 65.5, "sc_abs_d", 141, 71, composed(kGraduated1), inBis("acl sc abs s"), inBis("acl sc abs d"),
     true, 0, composed(kGraduated)},
    {"sc_abs2_s", 2.5, 69.5, nullptr, 0, 0, composed(kGraduated2), inBis("acl sc abs s")},
    {"loc1_s", 23, 81, "loc1_d", 134, 86.5, composed(kLocality1)},
    {"jud1_s", 14, 85, "jud1_d", 205, 86.5, composed(kCounty1)},
    {"filiera_s", 14, 88.5, "filiera_d", 121, 92, fieldOf("clase", "Filiera"), inBis("acl fil s"),
     inBis("acl fil d")},
    {"profil_s", 16, 92.5, "profil_d", 185, 92, fieldOf("clase", "Profil"), inBis("acl pr s"), inBis("acl pr d")},
    {"spec_s", 23.5, 96.5, "spec_d", 137, 98, fieldOf("clase", "Specializare"), inBis("acl sp s"),
     inBis("acl sp d")},
    {"sesiune_s", 5, 129, "sesiune_d", 207, 125, fieldOf("acl", "Sesiune examen")},
    {"an1_s", 30, 129, "an1_d", 247, 125, composed(kExamYear)},
    {"sc_abs_s1", 20.5, 120.5, "sc_abs_d1", 127, 119.5, composed(kIssuing), inBis("acl_sc_elib_s"),
     inBis("acl_sc_elib_d")},
    // The exam school: over two stub lines, whole on the body.
    {"sc_ex1_s", 50, 129, "sc_ex_d", 132, 130, composed(kExam1), inBis("acl sc ex s"), inBis("acl sc ex d"), true, 0,
     composed(kExam)},
    {"sc_ex2_s", 8, 133, nullptr, 0, 0, composed(kExam2), inBis("acl sc ex s")},
    {"loc2_s", 22, 137, "loc2_d", 133.5, 135.5, composed(kLocality2), designSize, inBis("acl loc d")},
    {"jud2_s", 15, 141, "jud2_d", 192, 135.5, composed(kCounty2)},
    // The qualification: the stub's text over two items, the body's whole.
    {"meserie1_s", 25.5, 145, "meserie_d", 130, 140.5, composed(kTradeStub1), inBis("acl cal s"), inBis("acl cal d"),
     true, 0, composed(kTradeBody1)},
    {"meserie2_s", 9, 150, nullptr, 0, 0, composed(kTradeStub2), inBis("acl cal s")},
    {"pres_s", 14, 162, "pres_d", 121, 161, composed(kPresident)},
    {"nr_s", 12, 169, "nr_d", 105, 168.5, fieldOf("acl", "nr inreg")},
    {"an_s", 32, 172, "an_d", 139.5, 172.5, composed(kIssueYear)},
    {"luna_s", 47.5, 173, "luna_d", 161, 173, fieldOf("acl", "luna elib")},
    {"zi_s", 62, 172, "zi_d", 181, 172.5, fieldOf("acl", "zi elib")},
};

const BoxPlacement boxes[] = {
    {{QStringLiteral("c%1s"), 13, 17, 102, 4.7, true}, {QStringLiteral("c%1d"), 13, 121.2, 105.5, 5, false},
     fieldOf("elevi", "Cnp")},
};

const FiscalPlacement fiscal[] = {
    {{{QStringLiteral("s%1s"), 10, 15.5, 75.5, 6.3, true}, QStringLiteral("ros"), QStringLiteral("linia_cotor"), 13.5,
      77, 0.1},
     {{QStringLiteral("s%1d"), 10, 121, 79, 7.5, false}, QStringLiteral("rod"), QStringLiteral("linia"), 119, 81, 0.1},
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
    {"meserie1_s", "Clase : DOBANDIND ... ATESTAT COMPETENTE LINGVISTICE"},
    {"pres_s", "PRESEDINTE"},
    {"sesiune_s", "SESIUNE EXAMEN"},
    {"an1_s", "AN EXAMEN"},
    {"nr_s", "NUMAR INREGISTRARE"},
};

const SideTable table{labels, boxes, fiscal, missing};

const SideSettings side{"acl f cotor", 0, "acl f left", "acl f top", "boldf acl", 25, 13};

// The lowest dotted line of the qualification, on the stub and on the body.
const StrikeLine strikeLines[] = {{"l1", 15.7, 151, true, "ap l1"}, {"l2", 118.2, 145.8, false, "ap l2"}};

// A name over two stub lines, split at the blank nearest its middle; the
// blank at the split belongs to neither line.
TwoParts stubLines(const QString& s, bool)
{
    return stubSplit(s, TmainTextSplit::Pozitia(s, 10));
}

}  // namespace

report::Layout Taclf() { return documentLayout(QStringLiteral("attestations"), QStringLiteral("Taclf")); }

const SideTable& aclfTable() { return table; }
const SideSettings& aclfSettings() { return side; }
std::span<const StrikeLine> aclfStrikeLines() { return strikeLines; }

FillResult CreareAclf()
{
    model::Tdm& dm = attestationData();
    return CreareAclf(dm, {scoala_noastra, scoala_noastra_genitiv});
}

FillResult CreareAclf(model::Tdm& dm, const AclfContext& context)
{
    // The qualification of the class's second trade: the stub's text on its
    // first item, the body's whole.
    const FrontTexts texts{fields::text(dm.t_meserii1, "Nume meserie cotor"), {},
                           fields::text(dm.t_meserii1, "Nume meserie"), {}, printing::commissionOf(dm.t_acl, dm.t_comisii).president};
    const AttestationFront front{"Taclf", table, side, strikeLines, &model::Tdm::t_acl, "acl", stubLines};
    return fillAttestationFront(dm, front, context.ourSchool, context.ourGenitive, texts);
}

}  // namespace vel::documents::attestations
