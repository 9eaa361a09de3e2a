#pragma once
// The one design of the training house's two forms: the professional
// competence certificate ("ccp", rows of "ccp_ccd") and the
// continuous-training attestation ("afc", rows of "afc_ccd"). Both keep
// their trainees by group, the same trainee and blank data on "Diplomă",
// their print settings in the settings record under their own prefix and
// their delivery-list counters in the document settings record; what
// differs is the data below.

#include <QList>
#include <QString>
#include <functional>

#include "formbase/entry_form.h"

namespace vel::teachers {

struct TrainingHouseForm {
    const char* code;            // "ccp", "afc"
    const char* caption;
    const char* settings;        // the settings record's prefix: "ccd", "afc"
    forms::TableRef table;       // &Tdm::t_ccp_ccd
    const char* tableName;       // as the opening's warning names it
    // Texts the two forms word differently.
    const char *registration, *number, *blankGroup, *director, *bold;
    // The registration number continues from the current trainee's.
    bool registrationNumbering;
    // The decision on "Diplomă" ("nr_decizie", "data_decizie"), or on its
    // own page "Decizie" with the category and the duration, each copied.
    bool decisionPage;
    const char* directorHint;  // of the director's ">"; empty: none
    // The columns of the grid export after the trainee's, before the date.
    QList<workbook::ExportColumn> exportColumns;
    // "Adeverinţă" and the imports of the form (none when empty).
    std::function<void(forms::EntryForm&)> attestation;
    QList<forms::ButtonSpec> imports;
};

forms::EntryFormSpec trainingHouseSpec(const TrainingHouseForm& form);

}  // namespace vel::teachers
