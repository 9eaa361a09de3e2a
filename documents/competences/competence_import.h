#pragma once
// The exam-result imports of the competence forms: a "Nivelul" (on the
// digital form "Nivelul, punctele") and a "Media" per member, each only its
// columns, its instructions and its question on the shared import routine.
// The students searched are those the form lists: the current class, or
// every student of the family by name.

#include "formbase/result_import.h"
#include "documents/competences/competence_level.h"

namespace vel::competences {

class Tcompetence;

enum class ResultKind { Level, Average };

// The member's columns and texts.
forms::ResultImport competenceImport(Member m, ResultKind kind);

// The import run from the form, on the students it lists.
bool runCompetenceImport(Tcompetence& form, ResultKind kind);

}  // namespace vel::competences
