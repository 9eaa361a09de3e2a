// The data module's hooks of the register cursors: the grade cell written in
// its normal form, the subject count and the place of an inserted subject,
// the year-of-study warning. What they read of the editor is the register's
// one state, reached through the seam the register installs.

#include "M_dm.h"

#include <QStringList>

#include "dm_host.h"
#include "globals.h"
#include "platform/data/errors.h"
#include "register_seam.h"

namespace vel::model {

namespace {

RegisterSeam* seam_ = nullptr;

// The sheet's room: the register matrix holds 100 subjects and 13 years.
constexpr int kMaxDiscipline = 100;
constexpr int kMaxAni = 13;

const QString kAnDeStudiuNerecunoscut = QString::fromUtf8(
        "    Anii de învăţământ trebuie introduşi în forma V, VI, VII etc., fără spaţii sau alte caractere, doar cu cifre romane majuscule.\n"
        "     Este posibil să aveţi spaţii sau alte caractere în denumirea anului de învăţământ.\n"
        "     În această situaţie mediile V-VIII sau IX-XII NU SE VOR CALCULA CORECT.\n"
        "     Sunteţi sigur că doriţi să continuaţi?");

void showCount(RegisterState& s, data::DataSet& ds)
{
    try {
        s.nrMaterii = QString::number(ds.active() ? ds.recordCount() : 0);
        if (s.nrMateriiSchimbat) s.nrMateriiSchimbat();
    } catch (const std::exception&) {
    }
}

void refuse(const QString& text)
{
    if (DmHost* h = dmHost()) h->warn(text);
    data::abortSilently();
}

// The hooks act only while the editor is open and none of its own runs is
// under way.
RegisterState* working()
{
    if (!seam_) return nullptr;
    RegisterState& s = seam_->stare();
    if (!s.deschis || s.inchidere_matricol || s.copiere || s.matrice_in_lucru) return nullptr;
    return &s;
}

}  // namespace

RegisterSeam* registerSeam() { return seam_; }
void setRegisterSeam(RegisterSeam* seam) { seam_ = seam; }

bool isKnownClass(const QString& clasa)
{
    static const QStringList known = {
        QStringLiteral("CP"), QStringLiteral("PREG."), QStringLiteral("PREG"), QStringLiteral("I"),
        QStringLiteral("II"), QStringLiteral("III"), QStringLiteral("IV"), QStringLiteral("V"),
        QStringLiteral("VI"), QStringLiteral("VII"), QStringLiteral("VIII"), QStringLiteral("IX"),
        QStringLiteral("X"), QStringLiteral("XI"), QStringLiteral("XII"), QStringLiteral("XIII"),
    };
    return known.contains(clasa);
}

void Tdm::t_matricolBeforePost(data::DataSet& ds)
{
    RegisterState* s = working();
    if (!s) return;
    // A subject past the matrix's room could not be placed, nor averaged.
    if (ds.state() == data::State::Insert && t_matricol.countRows() >= kMaxDiscipline)
        refuse(QStringLiteral("Foaia matricolă are deja %1 de discipline: nu se mai pot adăuga altele.").arg(kMaxDiscipline));
    try {
        data::Field* f = ds.findField(s->campSelectat);
        if (!f) return;
        // Field numbers count from 1: "An1" is the fourth, the K-th year's the (K + 3)-th.
        const int number = f->index() + 1;
        if (number < 4 || number >= std::min(s->aniScolari, kMaxAni) + 4) return;
        const QString typed = f->asString();
        if (const std::optional<QString> stored = seam_->normalizedGrade(typed); stored && *stored != typed)
            f->setAsString(*stored);
    } catch (const std::exception&) {
        // The grade stays as typed; the post goes on.
    }
}

void Tdm::t_matricolAfterPost(data::DataSet& ds)
{
    if (!seam_) return;
    RegisterState& st = seam_->stare();
    if (st.deschis) showCount(st, ds);
    RegisterState* s = working();
    if (!s || !s->inserare_disciplina) return;
    s->inserare_disciplina = false;
    try {
        seam_->placeInsertedSubject(*this, t_matricol);
    } catch (const data::DataError& e) {
        if (DmHost* h = dmHost()) h->warn(e.message());
    }
}

void Tdm::t_matricolAfterDelete(data::DataSet& ds)
{
    if (!seam_) return;
    RegisterState& st = seam_->stare();
    if (!st.deschis) return;
    showCount(st, ds);
    if (working()) seam_->matrice(*this);
}

void Tdm::t_matricol_aBeforePost(data::DataSet& ds)
{
    if (cod_document != QLatin1String("matr")) return;
    RegisterState* s = working();
    if (!s) return;
    if (ds.state() == data::State::Insert && t_matricol_a.countRows() >= kMaxAni)
        refuse(QStringLiteral("Foaia matricolă are deja %1 ani de studiu: nu se mai pot adăuga alţii.").arg(kMaxAni));
    if (!s->paginaAniInFata) return;
    if (isKnownClass(ds.fieldByName(QStringLiteral("Clasa")).asString())) return;
    DmHost* h = dmHost();
    if (!h || !h->ask(kAnDeStudiuNerecunoscut, AskKind::Warning)) data::abortSilently();
}

}  // namespace vel::model
