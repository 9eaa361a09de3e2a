#pragma once
// The descriptive supplements of the four competence certificates, printed
// whole on plain paper for the current student: the front (A4 portrait:
// the issue data, the school and the student, the levels obtained, the
// signatures) and the back (A4 landscape: a fixed grid that describes the
// levels). No calibration, offset, font setting, bold flag or missing-fields
// list applies; empty data print as empty text, except the series, number,
// issue date and registration number, which leave lines to write on.
//
// Each press of a supplement button fills a new layout from the records as
// they stand and discards it after its preview or print; nothing is stored.

#include <QList>
#include <QString>
#include <functional>

#include "documents/competences/competence_level.h"
#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}
namespace vel::data {
class DataSet;
}

namespace vel::competences {

class Tcompetence;

// What the entry form gives the front: our school's name and the issuing
// school as its box "Eliberată de" shows it.
struct SupplementContext {
    QString ourSchool;
    QString issuingSchool;
};

// The member's side, as designed.
report::Layout supplementDesign(Member m, printing::Side side);

// The front of the member's supplement, filled from the data module's
// current student, his row of the member's table, the settings records, the
// schools and the row's commission. The tables it reads are opened when
// closed; FillResult::missing stays empty.
printing::FillResult fillSupplementFront(model::Tdm& dm, Member m, const SupplementContext& context);
// The back: the design as it stands.
printing::FillResult supplementBack(Member m);

// "UTILIZATOR MEDIU" (AVANSAT, EXPERIMENTAT) for a level stored exactly so;
// any other value ("-", "A1" … "B2", "mediu") as stored.
QString supplementLevelText(const QString& level);
// The digital certificate: "UTILIZATOR DE NIVEL MEDIU"; "UTILIZATOR " before
// "AVANSAT", "EXPERIMENTAT" or "ÎNCEPĂTOR"; anything else as stored.
QString digitalSupplementLevelText(const QString& level);
// The issue sentence: the series, number, issuer, date and registration
// number, each missing one a line of underscores; the date is one whenever
// the row does not ask for it ("data").
QString supplementSeriesText(data::DataSet& row, const QString& issuingText);
// "CIF: 1 2 3 …": the code's first count characters, one blank between each
// two positions, positions past the code's end left empty.
QString spacedCode(const QString& code, int count);

// The supplement of the open form: previewed in the window captioned
// "Vizualizare", from which the user prints, or printed after the printer
// dialog only when the user confirms it.
enum class SupplementOutput { Preview, Print };
void showSupplement(Tcompetence& form, printing::Side side, SupplementOutput output);

// The four commands of each member's "Supliment" tab, by the names the
// forms give them ("CreareSuplimentFataCcl1", "TiparireSuplimentVersoCcd"):
// each acts on the open form of its member, and does nothing without one.
struct SupplementCommand {
    QString name;
    std::function<void()> run;
};
QList<SupplementCommand> supplementCommands();

}  // namespace vel::competences
