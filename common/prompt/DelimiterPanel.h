#pragma once

#include "DelimiterPanelModel.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QRadioButton;

// The delimiter panel added below the Open and Save As dialogs: a group
// box "Delimiter (For *.csv Files)" with "Tab", "Comma" and "Other (Enter
// character)" and a one-character edit box.  Its widgets show the state of
// a DelimiterPanelModel, which holds the rules.
class DelimiterPanel : public QWidget {
    Q_OBJECT

public:
    DelimiterPanel(QByteArray& delimiter, int delimitedFilter, QWidget* parent = nullptr);

    // The dialog's chosen filter changed to the one at `filterIndex`.
    void FileTypeChanged(int filterIndex);
    // The dialog was confirmed.
    void Confirmed();

    QGroupBox* Group() const { return m_group; }
    QRadioButton* Button(DelimiterPanelModel::Choice choice) const;
    QLineEdit* Edit() const { return m_edit; }

private:
    void Clicked(DelimiterPanelModel::Choice choice);
    void Show();

    DelimiterPanelModel m_model;
    QGroupBox* m_group;
    QRadioButton* m_buttons[3];
    QLineEdit* m_edit;
};
