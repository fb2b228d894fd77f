#pragma once

// The program speaks French whatever the user's environment says: Qt's own
// dialogs (font, save), their buttons and the text boxes' context menu take
// their captions from Qt's French translation, and the default locale is
// French (France) for numbers and dates.
namespace QtLanguage {

// Call once, after the application object exists. The locale is set in any
// case; false when Qt's French translation could not be loaded (not
// installed): Qt's captions then stay in English.
bool useFrench();

} // namespace QtLanguage
