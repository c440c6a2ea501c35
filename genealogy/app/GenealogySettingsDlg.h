#pragma once

#include "PersonRecord.h"

#include <QDialog>

#include <optional>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;
class QTabWidget;
class RecordDates;

// 工具 → 族谱设置: the genealogy's own record that no person holds: its
// 字辈诗 with the generation it starts at, and what its printed book opens
// with (堂号, the year of compilation, editors, 谱序, 凡例).  Sources are
// kept where they are cited, on the panel's 出处 page, and pass through
// unchanged.
class GenealogySettingsDlg : public QDialog {
    Q_OBJECT

public:
    // `dates` (may be null) reads the year of compilation for the line below
    // it; it must outlive the dialog.
    GenealogySettingsDlg(const GenealogyRecord& genealogy, const RecordDates* dates,
                         QWidget* parent = nullptr);

    // What the user left in the dialog.
    [[nodiscard]] GenealogyRecord Edited() const;

    // Shows the dialog; what the user accepted, or none when he cancelled.
    [[nodiscard]] static std::optional<GenealogyRecord>
    Ask(const GenealogyRecord& genealogy, const RecordDates* dates, QWidget* parent);

    [[nodiscard]] QLabel* CompiledReading() const { return m_pCompiledReading; }

private:
    QWidget* MakePoemPage();
    QWidget* MakeTitlePage();
    static QWidget* MakeTextPage(QPlainTextEdit* edit, const QString& hint);
    void ShowCompiledReading();

    const GenealogyRecord m_genealogy;
    const RecordDates* const m_dates;
    QTabWidget* m_pTabs;
    QPlainTextEdit* m_pPoem;
    QSpinBox* m_pPoemStart;
    QLineEdit* m_pHallName;
    QLineEdit* m_pCompiled;
    QLabel* m_pCompiledReading;
    QPlainTextEdit* m_pEditors;
    QPlainTextEdit* m_pPreface;
    QPlainTextEdit* m_pConventions;
};
