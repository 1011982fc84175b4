#pragma once

#include <QString>
#include <exception>

// The error type thrown by readers and conversions. Readers catch it per file, section or entry,
// log its message and keep what they have read.
class TError : public std::exception
{
public:
    explicit TError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}
    const QString &message() const { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};
