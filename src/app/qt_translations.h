#pragma once
// Qt's own texts in Portuguese: the file, print and message dialogs take
// Qt's pt_BR translations, completed with the few texts those translations
// lack (the file dialog's "Folder", "File", "Drive"), and dates shown by Qt's
// dialogs (the file dialog's "Date Modified") follow the Brazilian calendar
// names.
#include <QTranslator>

namespace revalor::app {

// The texts Qt's pt_BR translations lack.
class MissingQtTexts final : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* sourceText, const char* disambiguation = nullptr,
                      int n = -1) const override;
    bool isEmpty() const override { return false; }
};

// Before the application object exists: when the environment does not ask
// for Portuguese dates, the system calendar names become Brazilian ones.
// True when the environment was changed for that.
bool usePortugueseSystemDates();

// Qt reads the system calendar settings as its libraries load, before main
// runs, so a change of the environment made by the program itself comes too
// late for the dialogs: the program starts again in place (same process) with
// the environment it set. Returns only when that is not possible.
void restartWithCurrentEnvironment(char** argv);

// Installs Qt's pt_BR translations (when found) and the missing texts on the
// application; both live as long as the application.
void installPortugueseQtTexts();

}  // namespace revalor::app
