#pragma once
// The printed staff-positions statement (Tstatr) and the command that
// computes and prints it (Tstat::ActStat), in its three variants: one level
// ("nivele"), every level ("toate", "SITUATIA GLOBALA") and the category
// totals alone ("centralizator").
//
// The layout is A4 landscape with 7 mm margins; the "A3" format enlarges all
// of it by 141 % onto A3 landscape with 15 mm side margins, except the height
// of the employee lines, which is the setting "height sf" in the designer's
// pixels in both formats. Every page repeats the school's lines, the title,
// the header text, the variant label, the 33 column headings with their
// numbers, and at its foot the statement of responsibility and the three
// signatures. Each category prints its heading line, its employees and its
// totals; the grand total closes the statement.

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <optional>

#include "datamodel/M_dm.h"
#include "platform/report/layout.h"
#include "platform/report/prepare.h"
#include "printing/dispatch.h"
#include "stat_calc.h"

namespace vel::masterdata {

enum class StatMode { Preview, Print };
// "preview" or "print", as the staffing toolbar names them.
std::optional<StatMode> statModeFromText(const QString& text);

// The lines above the table.
struct StatementHeading {
    QString minister, inspectorat, school;
    QString address;  // "loc scoala" + ", " + "adr scoala"
    QString date;     // "data sf"
    QString antet;    // the text of the current row of the header list
};

struct StatementFormat {
    bool a3 = false;                    // "format sf" is "A3"
    int rowHeight = kDesignRowHeight;   // "height sf", designer's pixels (50 to 100)
    static constexpr int kDesignRowHeight = 58;
};

// A category as printed: its row of "statsum" and its rows of "stat" (those
// whose "cod statut" is the sums row's "statut"), in the order of "cod".
struct StatementCategory {
    QVariantMap sums;
    QList<QVariantMap> rows;
};

struct StatementContent {
    Variant variant = Variant::Toate;
    QString nivelSf;
    QList<StatementCategory> categories;
};

// What the computation left in "stat" and "statsum".
StatementContent readStatementContent(model::Tdm& dm, Variant v, const QString& nivelSf);
// The month's statement computed and read back as one piece of work. On a
// network every station shares "stat" and "statsum": another station's
// computation waits until this one has been read (and is refused after the
// database's wait), so it never replaces the rows in between nor mixes its
// own with them.
StatementContent computedStatement(model::Tdm& dm, const QString& luna, Variant v, const StatementSettings& s);
// From the settings record's current row and the header list's current row.
StatementHeading readStatementHeading(model::Tdm& dm);
StatementFormat readStatementFormat(data::DataSet& diverse);

// The printed texts.
const QStringList& statementHeadings();  // the captions of columns 0 to 32
QString statementTitle(const QString& date);  // "STAT  DE  FUNCŢII  VALABIL  LA  " + date
QString variantLabel(Variant v, const QString& nivelSf);
QString categoryName(const QString& statut);  // "DIDACTIC", "DIDACTIC  AUXILIAR", "NEDIDACTIC", dashes
inline const QString kResponsibilityText =
    QStringLiteral("Răspundem pentru legalitatea şi corectitudinea datelor înscrise în statele de funcţii.");

// The layout, every text in place (no cursor is read when it is prepared).
// Item names: "Col<n>" headings, "Nr<n>" column numbers, "Categorie" and
// "TotalCategorie" lines with "Suma<n>" cells, "Rand" cells "Val<n>",
// "TotalGeneral" with "General<n>".
report::Layout statementLayout(const StatementContent& content, const StatementHeading& heading,
                               const StatementFormat& format);

inline const QString kReadOnlyRefusal = QStringLiteral("Nu aveti dreptul sa utilizati aceasta optiune");

// Tstat::ActStat: for a user who may change data, computes the statement of
// the month `luna_stat` for the variant with the settings as the editor's
// settings tab holds them, previews or prints it, and closes "stat" and
// "statsum". A read-only user gets the refusal and nothing is computed.
// Returns the pages handed to the output (empty after the refusal).
report::PreparedReport ActStat(model::Tdm& dm, const QString& variant, const QString& mode,
                               const printing::Messages& messages, const printing::Output& output);

}  // namespace vel::masterdata
