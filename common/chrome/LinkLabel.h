#pragma once

#include <QColor>
#include <QCursor>
#include <QLabel>
#include <QString>

class Prompt;

// A label drawn as a link that opens its target when clicked.  Its tooltip
// is the target; a failed opening beeps and is explained through `prompt`.
class CLinkLabel : public QLabel {
    Q_OBJECT

public:
    // An empty target takes `text`, and an empty text the target, so either
    // alone makes a working link.
    CLinkLabel(Prompt& prompt, const QString& text, QWidget* parent = nullptr,
               const QString& target = {});

    void SetTarget(const QString& target);
    void MarkVisited(bool visited);
    void SetUnderlined(bool underline);
    void SetFitToText(bool fit);
    // The cursor shown over the link (an arrow until set).
    void SetLinkCursor(const QCursor& cursor);

    // Resizes the label to its text: the left edge stays for left-aligned
    // text, the right edge for right-aligned, the middle for centred; the top
    // stays unless the text is centred vertically.  Nothing when fitting is off.
    void FitToText();

    const QString& target() const { return m_strTarget; }
    bool visited() const { return m_bVisited; }
    bool underlined() const { return m_bUnderline; }
    QColor textColour() const { return m_bVisited ? m_clrVisited : m_clrLink; }

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void OnClicked();
    void ApplyLook();

    Prompt& m_prompt;
    QColor m_clrLink{0, 0, 238};
    QColor m_clrVisited{85, 26, 139};
    bool m_bVisited = false;
    bool m_bUnderline = true;
    bool m_bFitToText = true;
    bool m_bPressed = false;
    QString m_strTarget;
    QCursor m_hCursor{Qt::ArrowCursor};
};
