#pragma once

#include <QString>
#include <QStringList>

// The language of Qt's own texts for a user who prefers `uiLanguages` (BCP
// 47 tags, the most wanted first, as QLocale::uiLanguages lists them),
// among `available`, the languages of the qtbase_*.qm files ("zh_CN", "de",
// "pt_BR").  The first preferred language Qt has a translation for wins;
// English, the C locale and a list without any known language give "zh_CN",
// because every text of the programs is Chinese and Qt's untranslated
// texts are English.  Traditional Chinese (zh_TW, zh_HK, zh_MO) gives
// "zh_TW"; every other Chinese gives "zh_CN".
[[nodiscard]] QString QtTranslationLanguage(const QStringList& uiLanguages,
                                            const QStringList& available);

// Loads Qt's translation (QLibraryInfo's TranslationsPath) for the default
// locale's languages into the running application, once per application.
// When the translation's language is not the locale's own (Chinese for a
// C or English locale), it becomes the default locale as well, so that
// what Qt takes from that (the file dialog's order of names and its file
// types) is Chinese too.
// False when no translation could be loaded: Qt's texts then stay English.
bool InstallQtTranslations();
