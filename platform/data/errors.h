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

// Cancels the operation in progress without any message: a Before handler that
// refuses an insert, edit, post or delete throws it after showing its own text.
class Abort : public std::exception {
public:
    const char* what() const noexcept override { return "operation aborted"; }
};

[[noreturn]] inline void abortSilently() { throw Abort(); }

}  // namespace vel::data
