#pragma once

#include "EraTable.h"

#include <QDialog>
#include <QString>

class Prompt;
class DateConversionGroup;
class QAction;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTreeWidget;

// Convert's one dialog: the left half lists the years of the era chosen by
// dynasty and era, the right half the eras of an AD year.  The era table is
// read from `programFolder` + "cvt.dll" while the dialog is built; a missing
// table is told through `prompt`, which also shows the query's range message.
class CConvertDlg : public QDialog {
    Q_OBJECT

public:
    explicit CConvertDlg(Prompt& prompt, const QString& programFolder = ProgramFolder(),
                         QWidget* parent = nullptr);

    const EraTable& eraTable() const { return m_eraTable; }
    QComboBox& dynastyCombo() { return *m_pDynastyCombo; } // IDC_DYNASTY_COMBO 1000
    QTableWidget& eraList() { return *m_pEraList; }        // IDC_ERA_LIST 1004
    QTreeWidget& yearsList() { return *m_pYearsList; }     // IDC_YEARS_LIST 1003
    QTreeWidget& resultList() { return *m_pResultList; }   // IDC_ERAS_OF_YEAR_LIST 1006
    QLineEdit& adYearEdit() { return *m_pAdYearEdit; }     // IDC_AD_YEAR 1005
    QPushButton& queryButton() { return *m_pQueryButton; } // 1001
    QPushButton& aboutButton() { return *m_pAboutButton; } // 1007
    // The stand-in of the system menu's about item ("关于 Tellyr(&A)...", F1).
    QAction& aboutAction() { return *m_pAboutAction; }
    const QString& adYearText() const { return m_strADYear; }

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void BuildControls();
    void ConnectControls();
    void BuildLists();
    void FillDynastyCombo();
    void OnSelchangeDynasty(int index);
    void OnEraItemChanged(int row);
    void OnQuery();
    void OnAbout();

    Prompt& m_prompt;
    EraTable m_eraTable;
    QString m_strADYear;
    QComboBox* m_pDynastyCombo = nullptr;
    QTableWidget* m_pEraList = nullptr;
    QTreeWidget* m_pYearsList = nullptr;
    QTreeWidget* m_pResultList = nullptr;
    QLineEdit* m_pAdYearEdit = nullptr;
    QPushButton* m_pQueryButton = nullptr;
    QPushButton* m_pAboutButton = nullptr;
    QAction* m_pAboutAction = nullptr;
    DateConversionGroup* m_pDateGroup = nullptr;
};
