#include "system/QtLanguage.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace {

// Qt's font dialog lists a face's styles by the names its font files give
// them (English: "Bold", "Italic"), but finds the style of the font it is
// given by its translated name ("Gras"), which is not in the list: the
// dialog would open on the regular style. Style names are left as the fonts
// give them.
class QtTranslator : public QTranslator
{
public:
    using QTranslator::QTranslator;

    QString translate(const char* context, const char* sourceText, const char* disambiguation,
                      int n) const override
    {
        if (qstrcmp(context, "QFontDatabase") == 0)
            return QString();
        return QTranslator::translate(context, sourceText, disambiguation, n);
    }
};

} // namespace

namespace QtLanguage {

bool useFrench()
{
    const QLocale french(QLocale::French, QLocale::France);
    QLocale::setDefault(french);

    // Owned by the application, so that it lives as long as the texts it
    // translates; loaded once however often this is called.
    static QPointer<QTranslator> translator;
    if (translator)
        return true;
    auto* candidate = new QtTranslator(QCoreApplication::instance());
    // qtbase holds every caption of Qt Widgets' stock dialogs and menus.
    if (!candidate->load(french, QStringLiteral("qtbase"), QStringLiteral("_"),
                         QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete candidate;
        return false;
    }
    QCoreApplication::installTranslator(candidate);
    translator = candidate;
    return true;
}

} // namespace QtLanguage
