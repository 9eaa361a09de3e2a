#pragma once
// The back of the professional-competence attestation ("at" and "a1"): the
// layout Tformapv and its fill CreareFormapv. The sheet is turned: the body's
// table is on the left (labels "_s") and the stub's on the right (labels
// "_d", which take the stub offset). The session, the exam school with its
// locality and county, the two tests with their marks in words, the average,
// the commission's president and secretary; the third row of tests, which
// this attestation never fills, struck through.
//
// Whether the exam has a second and a third test comes from the open entry
// form's boxes, or from the row's "proba2" and "proba3" when no form is open.

#include <QString>
#include <span>

#include "platform/data/dataset.h"

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct FormapvContext {
    QString ourSchool;
    bool secondTest = false, thirdTest = false;
};

report::Layout Tformapv();
const printing::SideTable& formapvTable();
const printing::SideSettings& formapvSettings();
// The test names the blank prints lower, on each side.
inline const QString kPracticalTest = QStringLiteral("PROBĂ PRACTICĂ");
inline const QString kProjectTest = QStringLiteral("PROIECT");

printing::FillResult CreareFormapv();
printing::FillResult CreareFormapv(model::Tdm& dm, const FormapvContext& context);

// --- What the attestations' backs share ------------------------------------

// The texts every back composes, by the keys its table names them with.
namespace backText {
inline constexpr const char* kSession = "sesiune si an";
inline constexpr const char* kSchool = "scoala examen";
inline constexpr const char* kLocality = "localitate scoala examen";
inline constexpr const char* kCounty = "judet scoala examen";
}  // namespace backText

// The captions of a back for the row: the commission ("comisii"), the
// session and its year, the exam school by the row's code (ours with the
// law text when "conform" says so; a code that names no school leaves its
// data empty) with its locality and county.
// A mark of the row in figures and words (an empty one reads 0).
QString markInWords(data::DataSet& row, const char* field);

printing::CaptionSource backCaptions(model::Tdm& dm, data::DataSet& row, const QString& ourSchool,
                                     const printing::Settings& settings);

// A back of one of the attestations whose blank prints the tests' names
// itself: its design, tables and side settings, the document row, the marks
// it prints in figures and words (each by its caption key and the row's
// field), the labels of the design it leaves empty, and the lines placed on
// it but never printed (scaled like the labels, no stub offset).
struct BackMark {
    const char* key;
    const char* field;
};
struct BackLine {
    const char* name;
    double x, y;
};
struct AttestationBack {
    const char* layout;
    const printing::SideTable& table;
    const printing::SideSettings& side;
    data::Table model::Tdm::*row;
    std::span<const BackMark> marks;
    std::span<const char* const> emptied;
    std::span<const BackLine> lines = {};
    // The session counts as missing without its year too.
    bool sessionNeedsYear = false;
};
// The caption keys of the commission of the row, looked up by its key.
namespace backText {
inline constexpr const char* kPresident = "presedinte comisie";
inline constexpr const char* kSecretary = "secretar comisie";
}  // namespace backText
// Every item of the back for the current row: the captions of backCaptions,
// the marks, the commission's president and secretary (none: both empty),
// then the table's missing data and "SESIUNE EXAMEN" for an empty session.
printing::FillResult fillAttestationBack(model::Tdm& dm, const AttestationBack& back, const QString& ourSchool);

}  // namespace vel::documents::attestations
