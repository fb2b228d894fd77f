/*
 * Builds the exception's text as "source error number: description", while keeping the three parts
 * apart for callers.
 */
#include "controls/ControlError.h"

ControlError::ControlError(std::int32_t number, QString source, QString description)
    : std::runtime_error(QStringLiteral("%1 error %2: %3").arg(source).arg(number).arg(description).toStdString()),
      m_number(number), m_source(std::move(source)), m_description(std::move(description))
{
}
