#pragma once
// What the fronts of the four competence certificates ("ccl1", "ccl2",
// "ccl3", "ccd") share: each is printed on a numbered blank in A4 landscape,
// the stub on the left and the body on the right, and each runs one fill
// over its own item table. This holds the steps they take alike (the
// calibration, the stub lifted by its setting plus 1 mm, the bold flag, the
// schools, the commission's president, the level dashes at their fixed
// places, the page margins and the missing-fields list) and the wordings of
// their levels.

#include <QString>
#include <span>

#include "printing/dispatch.h"
#include "printing/fill.h"

namespace vel::model {
class Tdm;
}
namespace vel::data {
class DataSet;
class Table;
}

namespace vel::competences {

// Composed captions every front's table reads, by key.
namespace keys {
inline constexpr const char* kHonorific = "onorific";
inline constexpr const char* kGraduated = "scoala absolvita";
inline constexpr const char* kLocality = "localitate scoala absolvita";
inline constexpr const char* kCounty = "judet scoala absolvita";
inline constexpr const char* kFiscalCode = "cif scoala absolvita";
inline constexpr const char* kIssuing = "scoala emitenta";
inline constexpr const char* kOrganising = "scoala organizatoare";
inline constexpr const char* kOrganising1 = "scoala organizatoare rand 1";
inline constexpr const char* kOrganising2 = "scoala organizatoare rand 2";
inline constexpr const char* kPresident = "presedinte";
inline constexpr const char* kIssueYear = "an eliberare";
inline constexpr const char* kLevel = "nivel";
}  // namespace keys

// The captions' cursors: the student and the certificate's row.
inline constexpr const char* kStudentRow = "elevi";
inline constexpr const char* kDocumentRow = "doc";

// A level dash: a line across the middle of its frame, at its own place on
// the blank (no calibration, no stub offset), printed only where the level
// is "-".
struct Dash {
    const char* name;
    double left, top;    // the frame's corner, mm
    double frameHeight;  // the line runs at half of it
};

// The organising school over the body's two lines: the first up to the
// break nearest four tenths of the text (texts under 15 characters, or
// without a blank or line feed, stay whole), the rest after the break.
struct TwoLines {
    QString first, second;
};
TwoLines splitOrganisingSchool(const QString& text);

// "UTILIZATOR MEDIU" (AVANSAT, EXPERIMENTAT) for a level stored in any case;
// any other value as stored. The Romanian and mother-tongue certificates.
QString userLevelText(const QString& level);
// The digital certificate: "UTILIZATOR DE NIVEL MEDIU"; "FĂRĂ NIVEL" stored
// so exactly; otherwise "UTILIZATOR " and the level in capitals.
QString digitalLevelText(const QString& level);
// The five skills' common level when they all read alike, otherwise the
// overall level stored.
QString overallLevel(std::span<const QString, 5> skills, const QString& stored);

// A school named by a certificate, worded with its locality and county by
// the rules given; a name neither ours nor among the other schools alone.
QString certificateSchoolText(const QString& name, const QString& ourSchool, const printing::Settings& settings,
                              data::DataSet* schools, const printing::SchoolTextRules& rules);

// One front being filled: built on the design, it has read the calibration,
// lifted the stub and set the bold flag, and holds the captions the four
// fronts share. The front adds its own captions, places its table, sets its
// dashes and finishes.
class CompetenceFront {
public:
    CompetenceFront(model::Tdm& dm, data::DataSet& documentRow, const QString& ourSchool,
                    const printing::FrontContext& context, report::Layout design, const printing::SideSettings& side);

    printing::BlankFill& fill() { return front_.fill(); }
    report::Layout& layout() { return front_.layout(); }
    const printing::Settings& settings() const { return settings_; }
    printing::CaptionSource& captions() { return captions_; }
    QString rowText(const char* field) const;

    // Every row of the table placed, written and sized; the stub labels of
    // the label rows then stand stubShift mm further (after scaling).
    void place(const printing::SideTable& table, double stubShift = 0);
    // The dashes at their places, printed when on; the labels they replace
    // then are not.
    void dashes(std::span<const Dash> lines, bool on, std::initializer_list<const char*> replaced);
    // The CNP and issue date as the student and the form ask, the page
    // margins, and the missing data in their fixed order, the level's line
    // among them when the level is missing (none when levelLine is null).
    printing::FillResult finish(const printing::SideTable& table, bool levelMissing, const char* levelLine);

private:
    model::Tdm& dm_;
    data::DataSet& row_;
    const printing::SideSettings& side_;
    printing::Settings settings_;
    printing::FrontContext context_;
    printing::SideFill front_;
    printing::CaptionSource captions_;
};

// The rest of a front with one level (the Romanian, mother-tongue and
// digital certificates): the level worded into both level labels, the table
// placed, the two dashes printed instead of a level of "-", and the level's
// line asked for when the stored level is empty.
struct SingleLevel {
    const char* field;                    // "nivel1"
    QString (*wording)(const QString&);   // userLevelText, digitalLevelText
    const char* missingLine;              // "Clase : NIVEL"
};
printing::FillResult finishSingleLevel(CompetenceFront& front, const printing::SideTable& table,
                                       const SingleLevel& level, std::span<const Dash, 2> dashes,
                                       double stubShift = 0);

// The missing-fields lines of every front, before and after its level's.
std::span<const printing::MissingCheck> missingBeforeLevel();
std::span<const printing::MissingCheck> missingAfterLevel();

// The context of the front of that code: the open entry form's, or the
// document row's when none is open; the data module's tables opened.
printing::FrontContext openFrontContext(const QString& code, data::Table model::Tdm::*documentRow);

}  // namespace vel::competences
