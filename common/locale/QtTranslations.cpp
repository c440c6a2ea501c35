/*
 * Chooses a language for Qt's own texts and installs the matching qtbase catalogue in the
 * application. InstallQtTranslations reads which catalogues the folder holds,
 * QtTranslationLanguage matches them against the user's languages, and the result is loaded and
 * may also change the default locale. The application object must exist first, since it owns the
 * translator, whose object name marks the work as done.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QDir>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace {

const QString kChinese = QStringLiteral("zh_CN");
const QString kTraditionalChinese = QStringLiteral("zh_TW");
const QString kCatalogue = QStringLiteral("qtbase_");
const QString kTranslatorName = QStringLiteral("keldo-qt-translations");

// The names a translation of `tag` may be filed under, the closest first.
QStringList CandidatesOf(const QString& tag) {
    // A tag QLocale cannot parse becomes the C locale, so it yields no candidates, just like
    // English.
    const QLocale locale(tag);
    if (locale.language() == QLocale::C || locale.language() == QLocale::English)
        return {};
    if (locale.language() == QLocale::Chinese)
        return {locale.script() == QLocale::TraditionalChineseScript ? kTraditionalChinese
                                                                     : kChinese};
    QString given = tag;
    given.replace(QLatin1Char('-'), QLatin1Char('_'));
    // "de-AT" gives de_AT, de_AT, de. "pt" gives pt, pt_BR, pt, because name() fills in the
    // default country.
    return {given, locale.name(), QLocale::languageToCode(locale.language())};
}

QStringList AvailableLanguages(const QString& folder) {
    QStringList languages;
    const QStringList files =
        QDir(folder).entryList({kCatalogue + QStringLiteral("*.qm")}, QDir::Files);
    for (const QString& file : files)
        languages.append(file.mid(kCatalogue.size(), file.size() - kCatalogue.size() - 3));
    return languages;
}

} // namespace

QString QtTranslationLanguage(const QStringList& uiLanguages, const QStringList& available) {
    for (const QString& tag : uiLanguages) {
        for (const QString& candidate : CandidatesOf(tag)) {
            if (available.contains(candidate))
                return candidate;
        }
    }
    // Returned even when `available` lacks it; the load then fails and InstallQtTranslations
    // returns false.
    return kChinese;
}

bool InstallQtTranslations() {
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    if (app->findChild<QTranslator*>(kTranslatorName, Qt::FindDirectChildrenOnly))
        return true;
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString language =
        QtTranslationLanguage(QLocale().uiLanguages(), AvailableLanguages(folder));
    auto* translator = new QTranslator(app); // lives as long as the application
    translator->setObjectName(kTranslatorName);
    if (!translator->load(kCatalogue + language, folder) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    // Only languages are compared, so a de_AT user given "de" keeps the Austrian locale.
    if (const QLocale chosen(language); chosen.language() != QLocale().language())
        QLocale::setDefault(chosen);
    return true;
}
