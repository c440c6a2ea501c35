/*
 * Checks the choice of language against a fixed list of catalogues, then installs the real
 * translation from a C locale and reads the texts Qt's widgets show. The installing test needs a
 * running application with widgets and the Qt translation files on the machine, and it puts the
 * default locale back because that is shared by the whole process.
 */
#include "QtTranslations.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QLocale>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <memory>

#include <gtest/gtest.h>

namespace {

// The languages of Debian's Qt 6.4 translations.
const QStringList kDebianLanguages = {
    QStringLiteral("ar"), QStringLiteral("de"),    QStringLiteral("en"),
    QStringLiteral("fr"), QStringLiteral("ja"),    QStringLiteral("pt_BR"),
    QStringLiteral("ru"), QStringLiteral("zh_CN"), QStringLiteral("zh_TW")};

// "en" is among the available languages, yet no English case yields it, since English tags have no
// candidates. "pt" finds pt_BR through the locale's full name, and "de-AT" finds de through the
// bare language code.
TEST(QtTranslationLanguage, FollowsTheUserUnlessEnglishOrUnknownThenChinese) {
    struct Case {
        QStringList uiLanguages;
        const char* language;
    } cases[] = {
        {{QStringLiteral("C")}, "zh_CN"},
        {{}, "zh_CN"},
        {{QStringLiteral("en-US"), QStringLiteral("en")}, "zh_CN"},
        {{QStringLiteral("zh-CN"), QStringLiteral("zh")}, "zh_CN"},
        {{QStringLiteral("zh-SG")}, "zh_CN"},
        {{QStringLiteral("zh")}, "zh_CN"},
        {{QStringLiteral("zh-TW"), QStringLiteral("zh-Hant-TW")}, "zh_TW"},
        {{QStringLiteral("zh-HK")}, "zh_TW"},
        {{QStringLiteral("de"), QStringLiteral("de-Latn-DE"), QStringLiteral("en")}, "de"},
        {{QStringLiteral("de-AT")}, "de"},
        {{QStringLiteral("pt-BR")}, "pt_BR"},
        {{QStringLiteral("pt")}, "pt_BR"},
        {{QStringLiteral("en-GB"), QStringLiteral("fr-CA")}, "fr"}, // English is passed over
        {{QStringLiteral("sw-KE")}, "zh_CN"},                       // no translation of Swahili
        {{QStringLiteral("sw"), QStringLiteral("ja-JP")}, "ja"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(QtTranslationLanguage(c.uiLanguages, kDebianLanguages),
                  QString::fromLatin1(c.language))
            << c.uiLanguages.join(QLatin1Char(',')).toStdString();
}

// zh-TW has zh_TW as its one candidate; the simplified result comes from the final default, not
// from a match in the list.
TEST(QtTranslationLanguage, TraditionalChineseWithoutItsFileFallsBackToSimplified) {
    EXPECT_EQ(QtTranslationLanguage({QStringLiteral("zh-TW")}, {QStringLiteral("zh_CN")}),
              QStringLiteral("zh_CN"));
}

// The translations of qt6-translations-l10n, as a C locale finds them.
TEST(InstallQtTranslations, PutsQtsOwnTextsIntoChineseOnce) {
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(InstallQtTranslations());
    // The file dialog's order of names and its file types follow it.
    EXPECT_EQ(QLocale().name(), QStringLiteral("zh_CN"));
    // Back to C, so that the second call can be told from the first: it returns early and leaves
    // the default locale alone.
    QLocale::setDefault(QLocale::c());
    EXPECT_TRUE(InstallQtTranslations()); // a second call adds nothing
    EXPECT_EQ(QLocale().name(), QStringLiteral("C"));
    QLocale::setDefault(previous);
    // One translator directly under the application shows that the second call created none.
    EXPECT_EQ(QCoreApplication::instance()
                  ->findChildren<QTranslator*>(QString(), Qt::FindDirectChildrenOnly)
                  .size(),
              1);
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Keldo"), QStringLiteral("text"),
                    QMessageBox::Ok | QMessageBox::Cancel);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text(), QStringLiteral("取消"));
    QLineEdit edit;
    // The caller owns the menu that createStandardContextMenu returns. Its first action is Undo.
    const std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    EXPECT_TRUE(menu->actions().front()->text().startsWith(QStringLiteral("撤消(&U)")));
}

} // namespace
