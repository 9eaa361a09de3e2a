#pragma once
// Passwords as the program keeps them: the stored form is libsodium's
// argon2id string ("$argon2id$v=19$m=…,t=…,p=…$salt$hash"), which carries its
// own salt and work factors and marks itself by its prefix. A value without
// that mark is a password an older installation wrote in plain text: it is
// still accepted, compared as typed, and replaced by its stored form at the
// next successful login.

#include <QString>
#include <cstddef>

namespace vel::data {
class Field;
}

namespace vel::shell {

// The stored form of a password (a new random salt each time). Throws
// data::DataError when the hash cannot be computed (out of memory).
QString storedForm(const QString& parola);

// True when the value is a stored form and not a plain password. Plain values
// of older installations are at most 20 characters long (the width of their
// fields), every stored form is far longer, so a plain password that happens
// to start like a stored form is still told apart.
bool isStoredForm(const QString& valoare);

// The typed password against a stored value: a stored form must verify, a
// plain value must be equal (exact, case-sensitive).
bool checkPassword(const QString& tastata, const QString& stocata);

// Writes the stored form of a password into a field of a row in edit. False,
// writing nothing, when the field is too narrow to hold it whole (a field of
// an older installation that the database update has not widened yet): a cut
// stored form would lock the user out.
bool writeStoredForm(data::Field& sheetField, const QString& parola);
// The text shown when a password cannot be stored for that reason.
QString fieldTooShortText(const QString& sheetField);

// The work factors of new stored forms. The defaults are libsodium's
// interactive limits; tests lower them so that hashing takes no time. Stored
// forms made with any factors verify, since they carry their own.
struct PasswordCost {
    unsigned long long operatii;
    std::size_t memorie;
};
PasswordCost defaultPasswordCost();
void setPasswordCost(const PasswordCost& c);
PasswordCost passwordCost();

}  // namespace vel::shell
