#include "EnvelopePrinting.h"

namespace EnvelopePrinting {

void print(frmMainUi&, IPrinter&, QWidget*)
{
}

} // namespace EnvelopePrinting
