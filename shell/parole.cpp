/*
 * Hashes passwords with libsodium's Argon2id and checks typed ones against stored values. A stored
 * value is first sorted by its length and prefix: a plain one is compared directly, and only a
 * hashed one needs the library. The work factors are shared state, read each time a new hash is
 * made.
 */
#include "parole.h"

#include <sodium.h>

#include "platform/data/dataset.h"
#include "platform/data/errors.h"
#include "platform/data/lazy_library.h"

namespace vel::shell {

namespace {

const QString kMarcaj = QStringLiteral(crypto_pwhash_argon2id_STRPREFIX);
// The widest plain password an older installation could hold.
constexpr int kLatimeVeche = 20;
// The longest stored form, without its terminating zero.
constexpr int kLungimeMaxima = crypto_pwhash_STRBYTES - 1;

PasswordCost& cost()
{
    static PasswordCost c = defaultPasswordCost();
    return c;
}

// libsodium is opened at the first password checked or stored, not by the
// loader at every start (see platform/data/lazy_library.h).
#define VEL_SODIUM(f) VEL_LAZY_FUNCTION("libsodium.so.23", "libsodium", f)
struct LibSodium {
    VEL_SODIUM(crypto_pwhash_str_alg)
    VEL_SODIUM(crypto_pwhash_str_verify)
    VEL_SODIUM(sodium_init)
};
#undef VEL_SODIUM

// Opened and initialised once; throws data::DataError when it cannot be.
const LibSodium& sodium()
{
    const LibSodium& functions = data::lazyTable<LibSodium>();
    // sodium_init gives 0 the first time, 1 when already initialised and -1 on failure. The result
    // is kept, so after a failure each later call throws again.
    static const bool ok = functions.sodium_init() >= 0;
    if (!ok) throw data::DataError(QStringLiteral("Biblioteca de criptare nu poate fi iniţializată."));
    return functions;
}

}  // namespace

PasswordCost defaultPasswordCost()
{
    return {crypto_pwhash_argon2id_OPSLIMIT_INTERACTIVE, crypto_pwhash_argon2id_MEMLIMIT_INTERACTIVE};
}

// Affects only hashes made afterwards.
void setPasswordCost(const PasswordCost& c) { cost() = c; }
PasswordCost passwordCost() { return cost(); }

QString storedForm(const QString& parola)
{
    const LibSodium& lib = sodium();
    const QByteArray p = parola.toUtf8();
    char out[crypto_pwhash_STRBYTES];
    if (lib.crypto_pwhash_str_alg(out, p.constData(), static_cast<unsigned long long>(p.size()), cost().operatii,
                                  cost().memorie, crypto_pwhash_ALG_ARGON2ID13) != 0)
        throw data::DataError(QStringLiteral("Parola nu poate fi criptată: memorie insuficientă."));
    return QString::fromLatin1(out);
}

bool isStoredForm(const QString& valoare)
{
    // Both tests are needed: a plain password of up to 20 characters may begin with the same
    // prefix.
    return valoare.size() > kLatimeVeche && valoare.startsWith(kMarcaj);
}

bool checkPassword(const QString& tastata, const QString& stocata)
{
    if (!isStoredForm(stocata)) return tastata == stocata;
    // Nothing this long can come from storedForm, so it is refused before the library is used.
    if (stocata.size() > kLungimeMaxima) return false;
    const LibSodium& lib = sodium();
    const QByteArray s = stocata.toLatin1();
    const QByteArray p = tastata.toUtf8();
    // The salt and work factors are read from the stored string, so the current cost setting plays
    // no part.
    return lib.crypto_pwhash_str_verify(s.constData(), p.constData(), static_cast<unsigned long long>(p.size())) == 0;
}

QString fieldTooShortText(const QString& sheetField)
{
    return QStringLiteral("Câmpul „%1” este prea scurt pentru parola criptată: actualizaţi baza de date.").arg(sheetField);
}

bool writeStoredForm(data::Field& sheetField, const QString& parola)
{
    const QString forma = storedForm(parola);
    // A field size of 0 is taken as having no limit. The test comes before the assignment, so a
    // refusal leaves the field's value untouched.
    if (sheetField.size() > 0 && sheetField.size() < forma.size()) return false;
    sheetField.setAsString(forma);
    return true;
}

}  // namespace vel::shell
