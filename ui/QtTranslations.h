#pragma once
// Qt's own texts in Russian: the buttons and labels of the file dialogs,
// message boxes and input dialogs that the toolkit draws, so that they speak
// the language of the rest of the program.

class QCoreApplication;
class QTranslator;

namespace packetsim {

// Installs Qt's Russian translation (qtbase_ru, from Qt's translations
// folder; Debian ships it in qt6-translations-l10n) on `application`, which
// owns it. Returns it, or nullptr where it is not installed: Qt's texts then
// stay English, and nothing else changes.
QTranslator* InstallQtTranslations(QCoreApplication& application);

} // namespace packetsim
