/*
 * Gives a print preview its buttons for fit and zoom, a page position and a box to jump to a page.
 * The preview holds the real state: ShowPosition reads its page count and current page and writes
 * them into the label and the box. A page entered in the box goes the other way, to the preview,
 * and signals are blocked during the refresh so that the two directions don't feed each other.
 */
#include "BookPreviewBar.h"

#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPrintPreviewWidget>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QToolButton>

namespace {

QToolButton* AddButton(QHBoxLayout* row, const QString& text, const char* name,
                       const QString& tip) {
    auto* button = new QToolButton;
    button->setText(text);
    button->setToolTip(tip);
    button->setObjectName(QLatin1String(name));
    row->addWidget(button);
    return button;
}

} // namespace

BookPreviewBar::BookPreviewBar(QPrintPreviewWidget* preview, QWidget* parent)
    : QWidget(parent), m_preview(preview), m_position(new QLabel), m_goTo(new QSpinBox) {
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    QToolButton* fitPage =
        AddButton(row, QStringLiteral("适合页面"), "previewFitPage", QStringLiteral("整页显示"));
    QToolButton* fitWidth = AddButton(row, QStringLiteral("适合宽度"), "previewFitWidth",
                                      QStringLiteral("页宽与窗口同宽"));
    QToolButton* zoomIn =
        AddButton(row, QStringLiteral("+"), "previewZoomIn", QStringLiteral("放大（Ctrl++）"));
    QToolButton* zoomOut =
        AddButton(row, QStringLiteral("−"), "previewZoomOut", QStringLiteral("缩小（Ctrl+-）"));
    // Standard keys, so the platform decides the actual combination.
    zoomIn->setShortcut(QKeySequence::ZoomIn);
    zoomOut->setShortcut(QKeySequence::ZoomOut);
    row->addStretch();
    m_position->setObjectName(QStringLiteral("previewPosition"));
    row->addWidget(m_position);
    auto* goToLabel = new QLabel(QStringLiteral("转到(&G)"));
    m_goTo->setObjectName(QStringLiteral("previewGoTo"));
    // Typing 12 then sends one jump when the entry is finished, not one to page 1 on the way.
    m_goTo->setKeyboardTracking(false);
    m_goTo->setSuffix(QStringLiteral(" 页"));
    goToLabel->setBuddy(m_goTo);
    row->addWidget(goToLabel);
    row->addWidget(m_goTo);

    connect(fitPage, &QToolButton::clicked, m_preview, &QPrintPreviewWidget::fitInView);
    connect(fitWidth, &QToolButton::clicked, m_preview, &QPrintPreviewWidget::fitToWidth);
    // A lambda, because zoomIn takes a zoom factor with a default. Connected directly, it would
    // receive the button's checked state, false, as a factor of 0.
    connect(zoomIn, &QToolButton::clicked, m_preview, [this] { m_preview->zoomIn(); });
    connect(zoomOut, &QToolButton::clicked, m_preview, [this] { m_preview->zoomOut(); });
    // The preview tells of pages scrolled to, not of one it is sent to.
    connect(m_goTo, &QSpinBox::valueChanged, this, [this](int page) {
        m_preview->setCurrentPage(page);
        ShowPosition();
    });
    // A new or scrolled preview may change both the count and the current page, so the whole
    // position is read afresh.
    connect(m_preview, &QPrintPreviewWidget::previewChanged, this, &BookPreviewBar::ShowPosition);
    ShowPosition();
}

QString BookPreviewBar::PagePosition(int current, int count) {
    if (count <= 0)
        return QStringLiteral("共 0 页");
    return QStringLiteral("第 %1 页 / 共 %2 页").arg(current).arg(count);
}

void BookPreviewBar::ShowPosition() {
    const int count = m_preview->pageCount();
    // Without pages the current page counts as 0, which fits the range of 0 to 0 set below.
    const int current = count > 0 ? m_preview->currentPage() : 0;
    m_position->setText(PagePosition(current, count));
    // Setting the range or value would otherwise emit valueChanged and send the preview to a page
    // while it is only being read.
    const QSignalBlocker quiet(m_goTo);
    // The range comes before the value, which would be clamped to the old one: after growing from
    // 3 pages to 10, page 8 would be shown as 3.
    m_goTo->setRange(count > 0 ? 1 : 0, count);
    m_goTo->setValue(current);
    m_goTo->setEnabled(count > 0);
}
