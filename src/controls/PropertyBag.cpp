/*
 * Stores a value only when it differs from a valid default, and gives the default back for any
 * name not stored.
 */
#include "controls/PropertyBag.h"

void PropertyBag::writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue)
{
    if (defaultValue.isValid() && value == defaultValue)
        m_values.remove(name);
    else
        m_values.insert(name, value);
}

QVariant PropertyBag::readProperty(const QString& name, const QVariant& defaultValue) const
{
    return m_values.value(name, defaultValue);
}
