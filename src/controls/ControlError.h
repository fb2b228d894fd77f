#pragma once

#include <QString>

#include <cstdint>
#include <stdexcept>

// Misuse of a control reported to its caller: a numbered error with a
// description, and the control that raised it. Thrown by the member that
// cannot serve the request, never out of an event handler.
class ControlError : public std::runtime_error
{
public:
    // A column, item or argument that cannot be served.
    static constexpr std::int32_t InvalidArgument = 381;
    // The base number of errors an object defines for itself.
    static constexpr std::int32_t ObjectError = std::int32_t(0x80040000u);

    ControlError(std::int32_t number, QString source, QString description = QString());

    std::int32_t number() const { return m_number; }
    QString source() const { return m_source; }
    QString description() const { return m_description; }

private:
    std::int32_t m_number;
    QString m_source;
    QString m_description;
};
