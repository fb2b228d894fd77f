#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

// The design-time properties of a control, stored by name. A value equal to
// its default is not stored, so a saved control only carries what differs
// from a fresh one; reading a missing name gives the default back.
class PropertyBag
{
public:
    PropertyBag() = default;
    explicit PropertyBag(const QVariantMap& contents) : m_values(contents) {}

    // Without a default (an invalid QVariant) the value is always stored.
    void writeProperty(const QString& name, const QVariant& value, const QVariant& defaultValue = QVariant());
    QVariant readProperty(const QString& name, const QVariant& defaultValue = QVariant()) const;

    bool contains(const QString& name) const { return m_values.contains(name); }
    const QVariantMap& contents() const { return m_values; }

private:
    QVariantMap m_values;
};
