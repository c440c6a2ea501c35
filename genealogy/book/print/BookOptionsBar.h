#pragma once

#include "BookSubject.h"

#include <QWidget>

class QCheckBox;
class QComboBox;

// The choices of a book in one row: the form (吊线图, 世系录, or both in
// one volume), the scope (the whole genealogy, or the selected person's
// branch when there is one), the sections (none, one per 房, one per son
// of the branch's man or of the founder), the paper (A4, 16开, and for the
// vertical record A3 folded), whether the chart shows daughters and
// whether the record is set vertically.
class BookOptionsBar : public QWidget {
    Q_OBJECT

public:
    // `branchName` names the selected person; empty leaves only the whole genealogy.
    explicit BookOptionsBar(const QString& branchName, QWidget* parent = nullptr);

    [[nodiscard]] BookChoice Choice() const;

signals:
    void Changed();

private:
    QComboBox* m_form;
    QComboBox* m_scope;
    QComboBox* m_sections;
    QComboBox* m_paper;
    QCheckBox* m_daughters;
    QCheckBox* m_vertical;
};
