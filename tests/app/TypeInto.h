#pragma once

#include "app/cMillimetreBox.h"

#include <QString>
#include <QTest>

// Types into a millimetre box as a user does: the old text selected, the new
// one typed over it.
inline void typeInto(cMillimetreBox* box, const QString& text)
{
    box->selectAll();
    QTest::keyClicks(box, text);
}
