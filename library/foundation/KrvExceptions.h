#pragma once
// The library's exceptions. Each carries a ready, translated message taken from a string table,
// so a boundary (a module, a calculator key, the CLI) can show it without knowing where it came from.

#include <QString>
#include <exception>
#include <string>

class EKrvException : public std::exception {
public:
    explicit EKrvException(QString message)
        : FMessage(std::move(message)), FUtf8(FMessage.toStdString()) {}
    const QString &Message() const noexcept { return FMessage; }
    const char *what() const noexcept override { return FUtf8.c_str(); }

private:
    QString FMessage;
    std::string FUtf8;
};

// Invalid dates, months, days of the week and similar conversions.
class EConvertError : public EKrvException {
public:
    using EKrvException::EKrvException;
};

// Arithmetic faults: division by zero, invalid arguments of guarded functions.
class EMathError : public EKrvException {
public:
    using EKrvException::EKrvException;
};
