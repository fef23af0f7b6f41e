#pragma once

#include <QString>
#include <stdexcept>

// A failing step throws AppError with the text the user reads in the error box. One place at the
// event-loop boundary (Application::notify) catches it; the program goes on.
class AppError : public std::runtime_error
{
public:
    explicit AppError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    QString message() const { return m_message; }

private:
    QString m_message;
};

// A text that does not convert to the wanted type (a colour name, a whole number).
class ConvertError : public AppError
{
public:
    using AppError::AppError;
};

// Ends the running command without a message (the user cancelled a question it depends on).
class SilentAbort : public std::exception
{
public:
    const char *what() const noexcept override { return "aborted"; }
};
