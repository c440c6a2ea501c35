#include "ConvertApp.h"

#include <QLocale>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

namespace {

// Convert's message boxes, such as its year-range refusal, carry Qt's own
// OK button: in a C locale it reads in Chinese, as the rest of the window.
TEST(ConvertApp, QtsOwnButtonsAreChineseAfterTheSetUp) {
    const QLocale previous;
    QLocale::setDefault(QLocale::c());
    CConvertApp::InitApplication();
    QLocale::setDefault(previous);
    EXPECT_EQ(QApplication::applicationDisplayName(), QStringLiteral("Tellyr"));
    QMessageBox box(QMessageBox::NoIcon, QStringLiteral("Tellyr"), QStringLiteral("text"),
                    QMessageBox::Ok);
    EXPECT_EQ(box.button(QMessageBox::Ok)->text(), QStringLiteral("确定"));
}

} // namespace
