/*
 * Turns a label into a clickable link whose look, size and cursor follow its settings. A left
 * press and release inside the label reaches OnClicked, which opens the target and records the
 * outcome through MarkVisited; ApplyLook then derives colour and underline from the flags, while
 * FitToText recomputes the geometry from the current font and text.
 */
#include "LinkLabel.h"

#include "LinkTarget.h"

#include <QApplication>
#include <QFontMetrics>
#include <QMouseEvent>

CLinkLabel::CLinkLabel(Prompt& prompt, const QString& text, QWidget* parent, const QString& target)
    : QLabel(text, parent), m_prompt(prompt), m_strTarget(target) {
    if (m_strTarget.isEmpty())
        m_strTarget = text;
    if (text.isEmpty())
        setText(m_strTarget);
    setTextFormat(Qt::PlainText);
    setToolTip(m_strTarget);
    setCursor(m_hCursor);
    // The look is set before fitting because FitToText measures with the font that ApplyLook sets.
    ApplyLook();
    FitToText();
}

void CLinkLabel::SetTarget(const QString& target) {
    m_strTarget = target;
    FitToText();
    setToolTip(m_strTarget);
}

void CLinkLabel::MarkVisited(bool visited) {
    m_bVisited = visited;
    ApplyLook();
}

void CLinkLabel::SetUnderlined(bool underline) {
    m_bUnderline = underline;
    ApplyLook();
}

void CLinkLabel::SetFitToText(bool fit) {
    m_bFitToText = fit;
    FitToText();
}

void CLinkLabel::SetLinkCursor(const QCursor& cursor) {
    m_hCursor = cursor;
    setCursor(m_hCursor);
}

void CLinkLabel::FitToText() {
    if (!m_bFitToText)
        return;
    // Measured in the font the text is drawn in, so the fitted label never
    // clips its own text.
    const QFontMetrics metrics(font());
    const int textWidth = metrics.horizontalAdvance(text());
    const int textHeight = metrics.height();
    QRect rect = geometry();
    const Qt::Alignment align = alignment();
    if (align & Qt::AlignVCenter) {
        // Half the spare height comes off each side: 40 high with 16-pixel text gives 12. Text
        // taller than the label makes this negative, and the label grows.
        const int shrink = (rect.height() - textHeight) / 2;
        rect.adjust(0, shrink, 0, -shrink);
    } else {
        rect.setHeight(textHeight);
    }
    if (align & Qt::AlignHCenter) {
        const int shrink = (rect.width() - textWidth) / 2;
        rect.adjust(shrink, 0, -shrink, 0);
    } else if (align & Qt::AlignRight) {
        // QRect::right() is the last pixel inside, hence the + 1: left 100 and width 80 end at
        // 179, so 50-pixel text starts at 130.
        rect.setLeft(rect.right() + 1 - textWidth);
    } else {
        rect.setWidth(textWidth);
    }
    setGeometry(rect);
}

void CLinkLabel::mousePressEvent(QMouseEvent* event) {
    m_bPressed = event->button() == Qt::LeftButton;
    event->accept();
}

void CLinkLabel::mouseReleaseEvent(QMouseEvent* event) {
    // A press dragged off the label before its release is no click.
    const bool click = m_bPressed && event->button() == Qt::LeftButton &&
                       rect().contains(event->position().toPoint());
    m_bPressed = false;
    event->accept();
    if (click)
        OnClicked();
}

void CLinkLabel::OnClicked() {
    const int result = OpenTarget(m_strTarget);
    // A failed opening also clears an earlier visited mark.
    MarkVisited(result > 32);
    if (result > 32)
        return;
    QApplication::beep();
    ShowOpenError(m_prompt, result);
}

void CLinkLabel::ApplyLook() {
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, textColour());
    setPalette(colours);
    QFont look = font();
    look.setUnderline(m_bUnderline);
    setFont(look);
}
