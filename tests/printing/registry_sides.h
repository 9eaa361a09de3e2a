#pragma once
// Every side a print registry fills, one after the other: each family's code
// on its front and on its back (unless the family refuses the back; a
// document printed straight away has its front alone), filled for the
// current rows, with what it is ("lic front") and whether it goes straight to
// plain paper. A fill that fails is a test failure naming it.

#include <QString>
#include <gtest/gtest.h>

#include "datamodel/globals.h"
#include "documents/admission/register_prints.h"
#include "documents/attestations/register_prints.h"
#include "documents/baccalaureate/register_prints.h"
#include "documents/competences/register_prints.h"
#include "documents/highschool/register_prints.h"
#include "documents/level5/register_prints.h"
#include "documents/qualification3/register_prints.h"
#include "documents/qualification4/register_prints.h"
#include "documents/teachers/register_prints.h"
#include "printing/dispatch.h"

namespace vel::test {

// The print commands of every family that prints a blank.
inline printing::PrintRegistry everyFamilysPrints()
{
    printing::PrintRegistry registry;
    documents::highschool::registerHighSchoolPrints(registry);
    admission::registerAdmissionPrints(registry);
    documents::baccalaureate::registerBaccalaureatePrints(registry);
    competences::registerCompetencePrints(registry);
    qualification::registerQualification3Prints(registry);
    qualification::registerQualification4Prints(registry);
    documents::attestations::registerAttestationPrints(registry);
    level5::registerLevel5Prints(registry);
    documents::teachers::registerTeacherPrints(registry);
    return registry;
}

template <class OnSide>
void forEveryRegisteredSide(const printing::PrintRegistry& registry, OnSide&& onSide)
{
    using printing::Side;
    for (const printing::DocumentRow& row : printing::PrintRegistry::table())
        for (const QString& code : row.codes)
            for (Side side : {Side::Front, Side::Back}) {
                if (side == Side::Back && !row.backRefusal.isEmpty()) continue;
                const bool direct = registry.isDirect(code);
                if (direct && side == Side::Back) continue;
                const printing::FillRoutine fill = registry.fill(code, side);
                if (!fill) continue;
                const QString what = code + (side == Side::Front ? QStringLiteral(" front") : QStringLiteral(" back"));
                SCOPED_TRACE(what.toStdString());
                cod_document = code;
                printing::FillResult r;
                try {
                    r = fill();
                } catch (const std::exception& e) {
                    ADD_FAILURE() << "the fill failed: " << e.what();
                    continue;
                }
                if (!r.layout) {
                    ADD_FAILURE() << "no layout";
                    continue;
                }
                onSide(what, direct, r);
            }
}

}  // namespace vel::test
