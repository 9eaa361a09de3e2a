#pragma once
// The delivery list ("Borderou") of the document family the user works in:
// the builders that fill one of its two layouts and open the list query
// q_bord, and the main window's preview and print commands, which pick the
// layout by the document settings field "unde" ("1": the signatures once,
// after the last row; "2": on every page).

#include <QString>
#include <optional>

#include "deliverylists/list_context.h"
#include "printing/dispatch.h"

namespace vel::model {
class Tdm;
}

namespace vel::deliverylists {

// What a list is built for: the document code and level, our school's name
// and what the open entry form says.
struct ListRequest {
    QString code;   // cod_document
    QString level;  // nivel_document
    QString ourSchool;
    FormContext form;
};

inline const QString kRowHeightMessage = QStringLiteral("Introduceti in campul 'Rand' o valoare intre 10 si 30 puncte");

// The level-5 list's row height from the text of its box: the whole part of
// a number from 10 to 30 (decimal comma or point), in design pixels; none
// when the text is out of that range or no number.
std::optional<int> rowHeightPixels(const QString& text);

// Each fills a new layout for the request's family and leaves q_bord open
// on the list: the header, the dry-stamp block bound to the family's
// counters, the title, the hand-over sentence, the names, and for level 5
// the row height (an unusable box text is told, put back to "20" and rows of
// 20 are used). A code no list has, or a list query that fails, throws
// report::ReportError / data::DataError; the caller closes q_bord.
printing::FillResult CreareBorderou(model::Tdm& dm, const ListRequest& request);   // signatures once
printing::FillResult CreareBorderou1(model::Tdm& dm, const ListRequest& request);  // signatures on every page

// The commands. Each builds the layout "unde" names (any other value does
// nothing, without a message), prepares it and shows it in the modal preview
// or prints it at once on the default printer, one copy, without a dialog;
// `output` replaces either (tests). A build, query or print that fails is told
// and nothing is printed. q_bord is closed afterwards on every path, and the
// print gives the user-interface scale (held at 100 while it runs) back.
void BorderouPreviewClick(model::Tdm& dm, const ListRequest& request, const printing::Output& output = {});
void BorderouPrintClick(model::Tdm& dm, const ListRequest& request, int* uiScale, const printing::Output& output = {});

}  // namespace vel::deliverylists
