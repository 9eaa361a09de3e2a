#pragma once
#include <QString>
#include <exception>
#include <string>

namespace vel::report {

// An error of the report layer: a template that cannot be read, an object a
// fill names and the layout lacks, a printer that is not there. The text is
// meant for the user and is in Romanian.
class ReportError : public std::exception {
public:
    explicit ReportError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

}  // namespace vel::report
