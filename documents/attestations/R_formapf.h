#pragma once
// The front of the professional-competence attestation ("at", and "a1" on
// the same blank): the layout Tformapf and its fill CreareFormapf, which
// writes the current student's data onto the pre-printed blank, the stub on
// the left and the body on the right: the honorific, the school graduated
// with its fiscal code, locality and county, the track, profile and
// specialisation, the CNP, the session, the issuing and the exam schools,
// the competences of the class's trade over two items, the commission's
// president, the registration number, the issue date, and the lines the row
// asks struck through the competences.
//
// The fill reads the data module's current rows (class, student, the row of
// "form" or "form1" behind t_form, the commission, the class's trade) and
// the settings records; an empty trade is told in an information box.

#include <QString>

#include "platform/data/dataset.h"
#include "printing/competence_text.h"
#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}

namespace vel::documents::attestations {

struct FormapfContext {
    QString ourSchool, ourGenitive;
    bool second = false;  // "a1": the class's second trade
};

report::Layout Tformapf();
const printing::SideTable& formapfTable();
const printing::SideSettings& formapfSettings();

// The competence lines: name, position on the paper (mm, unscaled), stub or
// body, and the row's flag that prints it.
struct StrikeLine {
    const char* name;
    double x, y;
    bool stub;
    const char* flag;
};
std::span<const StrikeLine> formapfStrikeLines();
// The line is drawn through the middle of its shape this far below its top.
inline constexpr double kFrontStrikeMiddle = 3.3;

printing::FillResult CreareFormapf();
printing::FillResult CreareFormapf(model::Tdm& dm, const FormapfContext& context);

// --- What the attestations' fronts share -----------------------------------

// The data module for a fill the print dispatch calls without arguments,
// with the settings records and the schools open; none open is an error.
model::Tdm& attestationData();
// The language-competence attestation's front is this blank's kin: the same
// items, composed alike, at places, sizes and settings of its own.

// The texts a front composes, by the keys its table names them with.
namespace frontText {
inline constexpr const char* kHonorific = "onorific";
inline constexpr const char* kEnding = "terminatie absolvent";
inline constexpr const char* kArticle = "articol";  // "l" after the printed "a" for a boy
inline constexpr const char* kGraduated = "scoala absolvita";
inline constexpr const char* kGraduated1 = "scoala absolvita rand 1";
inline constexpr const char* kGraduated2 = "scoala absolvita rand 2";
inline constexpr const char* kLocality1 = "localitate scoala absolvita";
inline constexpr const char* kCounty1 = "judet scoala absolvita";
inline constexpr const char* kFiscalCode = "cif scoala absolvita";
inline constexpr const char* kExamYear = "an examen";
inline constexpr const char* kIssuing = "scoala emitenta";
inline constexpr const char* kExam = "scoala examen";
inline constexpr const char* kExam1 = "scoala examen rand 1";
inline constexpr const char* kExam2 = "scoala examen rand 2";
inline constexpr const char* kLocality2 = "localitate scoala examen";
inline constexpr const char* kCounty2 = "judet scoala examen";
inline constexpr const char* kTradeStub1 = "meserie cotor 1";
inline constexpr const char* kTradeStub2 = "meserie cotor 2";
inline constexpr const char* kTradeBody1 = "meserie 1";
inline constexpr const char* kTradeBody2 = "meserie 2";
inline constexpr const char* kIssueYear = "an eliberare";
inline constexpr const char* kPresident = "presedinte comisie";
}  // namespace frontText

// A front's own: its design, tables and side settings, its strike lines, the
// document row (and the name its tables read its fields by), how a school's
// name goes over two stub lines (the exam school's or the graduated one's).
struct AttestationFront {
    const char* layout;
    const printing::SideTable& table;
    const printing::SideSettings& side;
    std::span<const StrikeLine> lines;
    data::Table model::Tdm::*row;
    const char* rowName;
    printing::TwoParts (*stubLines)(const QString& name, bool exam);
};
// A name over two stub lines split at position p (its length: no split);
// the separator after p belongs to neither line.
printing::TwoParts stubSplit(const QString& name, int p);
// The information box about an empty trade text: "diploma" or "cotor" names
// which of the trade's texts it is.
void tellEmptyTrade(const QString& where);
// The qualification's texts (the stub's two items and the body's two), and
// the president of the row's commission when the front looks it up itself
// (by the key kPresident).
struct FrontTexts {
    QString stub1, stub2, body1, body2;
    QString president;
};
// Every item of the front for the current student: the schools by the
// row's codes (one that names no school leaves its data empty, and the
// missing list asks for its locality and county), the exam school with the
// law text for ours when "conform" says so, the strike lines as the row asks.
printing::FillResult fillAttestationFront(model::Tdm& dm, const AttestationFront& front, const QString& ourSchool,
                                          const QString& ourGenitive, const FrontTexts& texts);

}  // namespace vel::documents::attestations
