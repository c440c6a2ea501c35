#pragma once

#include "InfoPage.h"

class QLabel;

// The "基本信息" page: the person's name, generation and id (shown, not
// edited), birth, death and burial; the spouses have a page of their own.
// Members are code-page text and start empty.
class CBasicInfoPage : public CInfoPage {
    Q_OBJECT

public:
    static constexpr int IDD = 134;
    static constexpr int IDC_PERSON_ID = 1007;
    static constexpr int IDC_PERSON_NAME = 1012;
    static constexpr int IDC_GENERATION = 1013;
    static constexpr int IDC_BIRTH = 1014;
    static constexpr int IDC_DEATH = 1015;
    static constexpr int IDC_BURIAL = 1016;

    static constexpr char kSharedRecordText[] = "与另一处共用人员信息"; // UTF-8

    explicit CBasicInfoPage(QWidget* parent = nullptr);
    // Whether the shown node's person appears at another place of the tree
    // as well (a pasted copy): its details are one record, and the page
    // says so beside the id.
    void ShowSharedRecord(bool shared);
    [[nodiscard]] const QLabel* SharedRecordNote() const { return m_pShared; }
    // The id shows "--" until a node is shown; the members go to the controls.
    void OnInitDialog();

    CodePageText m_strPersonId;
    CodePageText m_strPersonName;
    CodePageText m_strGeneration;
    CodePageText m_strBirth;
    CodePageText m_strBurial;
    CodePageText m_strDeath;

private:
    QLabel* m_pShared;
};
