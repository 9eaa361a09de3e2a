#pragma once
#include <QString>
#include <exception>
#include <string>

namespace vel::data {

// An error of the data layer: a refused change, a missing table, a bad filter.
// Its text is meant for the user and is in Romanian.
class DataError : public std::exception {
public:
    explicit DataError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A database file the engine cannot read as one: no database at all, or a
// damaged one. message() says in Romanian what is wrong and what to do;
// engineText() keeps the engine's own words, for the log, never for a box.
class DatabaseDamaged : public DataError {
public:
    DatabaseDamaged(QString message, QString engineText) : DataError(std::move(message)), engineText_(std::move(engineText)) {}
    const QString& engineText() const { return engineText_; }

private:
    QString engineText_;
};

// Cancels the operation in progress without any message: a Before handler that
// refuses an insert, edit, post or delete throws it after showing its own text.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

[[noreturn]] inline void abortSilently() { throw Abort(); }

}  // namespace vel::data
