#pragma once

#include <QWidget>

class QLabel;
class QPrintPreviewWidget;
class QSpinBox;

// The zoom and the pages of a print preview in one row: 适合页面,
// 适合宽度, 放大 (+) and 缩小 (−), where the reader is ("第 3 页 / 共 12
// 页") and a page to go to.
class BookPreviewBar : public QWidget {
    Q_OBJECT

public:
    explicit BookPreviewBar(QPrintPreviewWidget* preview, QWidget* parent = nullptr);

    // "第 3 页 / 共 12 页"; "共 0 页" while there are none.
    [[nodiscard]] static QString PagePosition(int current, int count);

private:
    void ShowPosition();

    QPrintPreviewWidget* m_preview;
    QLabel* m_position;
    QSpinBox* m_goTo;
};
