/*
 * Loads Qt's own Chinese translation into the application when the program's language is Chinese,
 * and takes it out again when another language is chosen, so at most one such translator is
 * installed at a time.
 */
#include "ui/common/toolkit_language.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

#include "core/shell/settings_files.h"

namespace krv::ui {

void ApplyToolkitLanguage(const AppContext& context) {
    // Remembers the installed translator between calls, so a repeated call in the same language
    // does nothing.
    static QTranslator* installed = nullptr;
    const bool chinese = LanguageInUse(context.state).id == kChineseId;
    if (chinese && installed == nullptr) {
        auto* translator = new QTranslator(QCoreApplication::instance());
        if (translator->load(QStringLiteral("qtbase_zh_CN"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(translator);
            installed = translator;
        } else {
            delete translator; // not installed on this machine: Qt's texts stay English
        }
    } else if (!chinese && installed != nullptr) {
        QCoreApplication::removeTranslator(installed);
        delete installed;
        installed = nullptr;
    }
}

} // namespace krv::ui
