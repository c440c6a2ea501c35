/*
 * Builds the about box for either program as a fixed-size dialog laid out in dialog units, which
 * DialogUnits turns into pixels for the dialog's font. The constructor creates the three links,
 * lets one of the two build methods set title, size and places, and then calls OnInitDialog to
 * give the links their targets and look. Static captions come from the two tables, while the links
 * are members that both boxes place beside their captions.
 */
#include "AboutDlg.h"

#include "AboutSettings.h"
#include "DialogUnits.h"

#include <QApplication>
#include <QFrame>
#include <QGroupBox>
#include <QPushButton>

namespace {

// A static text and its place in dialog units, not pixels.
struct TemplateItem {
    const char* text; // UTF-8
    int x, y, width, height;
};

// The shortcut list of Keldo's box, under the group box's title "快捷键".
constexpr TemplateItem kKeldoTexts[] = {
    {"Keldo 1.0 版", 40, 10, 119, 8},
    {"快捷键", 95, 51, 25, 8},
    {"F2  编辑结点", 15, 63, 125, 12},
    {"F3  搜索结点", 15, 79, 125, 12},
    {"F4  展开/收缩结点", 15, 95, 125, 12},
    {"ENTER  创建子女结点", 15, 111, 125, 12},
    {"空格键  创建兄弟结点", 15, 127, 125, 12},
    {"Delete 删除结点", 15, 143, 125, 12},
    {"鼠标右键 在结点上点击右键弹出快捷菜单", 15, 157, 199, 11},
    {"其它软件：", 7, 189, 47, 11},
    {"欢迎访问：", 7, 209, 47, 11},
    {"联 系 我：", 7, 229, 47, 11},
};

// The rows at 54, 74 and 94 are the captions of the links; BuildConvertBox places the links at the
// same heights, so the two must be changed together.
constexpr TemplateItem kConvertTexts[] = {
    {"Tellyr 1.0 版", 40, 10, 119, 8},
    {"其它软件：", 24, 54, 47, 11},
    {"欢迎访问：", 24, 74, 47, 11},
    {"联 系 我：", 24, 94, 47, 11},
};

// The labels are children of the dialog, which deletes them.
void AddTexts(QWidget& dialog, const DialogUnits& units, const auto& items) {
    for (const TemplateItem& item : items) {
        auto* label = new QLabel(QString::fromUtf8(item.text), &dialog);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        units.Place(*label, item.x, item.y, item.width, item.height);
    }
}

void AddIcon(QWidget& dialog, const DialogUnits& units, int x, int y) {
    auto* icon = new QLabel(&dialog);
    const QIcon programIcon = dialog.windowIcon();
    icon->setPixmap(programIcon.pixmap(32, 32));
    const QRect place = units.ToPixels(x, y, 0, 0);
    // The position scales with the font, but the size stays at 32 pixels to match the pixmap.
    icon->setGeometry(place.x(), place.y(), 32, 32);
}

void AddEtchedLine(QWidget& dialog, const DialogUnits& units, int y) {
    auto* line = new QFrame(&dialog);
    line->setFrameStyle(QFrame::HLine | QFrame::Sunken);
    units.Place(*line, 7, y, 221, 1);
    // Overrides the height Place gave: the sunken line needs one dark and one light pixel row,
    // whatever the font.
    line->setFixedHeight(2);
}

void AddOkButton(QDialog& dialog, const DialogUnits& units, const QRect& place) {
    auto* ok = new QPushButton(QString::fromUtf8("确定"), &dialog);
    // As the default button it also answers Enter, which closes the box as accepted.
    ok->setDefault(true);
    units.Place(*ok, place.x(), place.y(), place.width(), place.height());
    QObject::connect(ok, &QPushButton::clicked, &dialog, &QDialog::accept);
}

} // namespace

// The links are members with the dialog as parent. Members are destroyed before the QDialog base,
// so they have left the child list by the time the base deletes its remaining children.
CAboutDlg::CAboutDlg(AboutBox which, Prompt& prompt, QWidget* parent)
    : QDialog(parent), m_linkMail(prompt, QString::fromUtf8(kMakerMail), this),
      m_linkBlog(prompt, QString::fromUtf8(kMakerBlog), this),
      m_linkOther(prompt, QString::fromUtf8(kOtherProgram), this) {
    for (CLinkLabel* link : {&m_linkMail, &m_linkBlog, &m_linkOther})
        link->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    if (which == AboutBox::Keldo)
        BuildKeldoBox();
    else
        BuildConvertBox();
    // Runs after the build method, so the links already have their places when they are told to
    // fit their text.
    OnInitDialog();
}

void CAboutDlg::BuildKeldoBox() {
    setWindowTitle(QString::fromUtf8("关于 Morva族谱 -  Keldo"));
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(235, 271));
    AddIcon(*this, units, 7, 12);
    // Created before the labels that lie on it, since later siblings are stacked above earlier
    // ones.
    auto* group = new QGroupBox(this);
    units.Place(*group, 7, 39, 221, 138);
    AddTexts(*this, units, kKeldoTexts);
    auto* notice = new QLabel(QString::fromUtf8(kKeldoNotice), this);
    units.Place(*notice, 39, 28, 188, 11);
    // These heights repeat those of the last three rows of kKeldoTexts, so each link stands beside
    // its caption.
    units.Place(m_linkOther, 58, 189, 98, 11);
    units.Place(m_linkBlog, 58, 209, 153, 11);
    units.Place(m_linkMail, 58, 229, 117, 11);
    // The button ends at 177 + 51 = 228 and 249 + 15 = 264, a margin of 7 units to the right and
    // bottom of the 235 by 271 box.
    AddOkButton(*this, units, {177, 249, 51, 15});
}

void CAboutDlg::BuildConvertBox() {
    setWindowTitle(QString::fromUtf8("关于Tellyr"));
    const DialogUnits units(font());
    setFixedSize(units.ToPixels(235, 147));
    AddIcon(*this, units, 11, 10);
    AddTexts(*this, units, kConvertTexts);
    auto* notice = new QLabel(QString::fromUtf8(kConvertNotice), this);
    units.Place(*notice, 40, 25, 119, 8);
    AddEtchedLine(*this, units, 43);
    units.Place(m_linkOther, 75, 54, 98, 11);
    units.Place(m_linkBlog, 75, 74, 153, 11);
    units.Place(m_linkMail, 75, 94, 117, 11);
    AddEtchedLine(*this, units, 114);
    AddOkButton(*this, units, {178, 126, 50, 14});
}

void CAboutDlg::OnInitDialog() {
    // The target differs from the text shown for two links: the mail address gains the mailto:
    // scheme, and the other program's name leads to its page.
    const std::pair<CLinkLabel*, QString> targets[] = {
        {&m_linkMail, QStringLiteral("mailto:") + QString::fromUtf8(kMakerMail)},
        {&m_linkOther, QString::fromUtf8(kOtherProgramPage)},
        {&m_linkBlog, QString::fromUtf8(kMakerBlog)},
    };
    for (const auto& [link, target] : targets) {
        link->SetTarget(target);
        link->SetUnderlined(true);
        link->SetLinkCursor(Qt::PointingHandCursor);
        link->SetFitToText(true);
    }
}
