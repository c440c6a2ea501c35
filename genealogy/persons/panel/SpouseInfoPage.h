#pragma once

#include "InfoPage.h"

// The "配偶信息" page: the spouse's name (shown; it is edited on the basic
// page), birth, death and burial.  Members are code-page text, empty at start.
class CSpouseInfoPage : public CInfoPage {
    Q_OBJECT

public:
    static constexpr int IDD = 132;
    static constexpr int IDC_SPOUSE_NAME = 1006;
    static constexpr int IDC_SPOUSE_BIRTH = 1008;
    static constexpr int IDC_SPOUSE_DEATH = 1009;
    static constexpr int IDC_SPOUSE_BURIAL = 1010;

    explicit CSpouseInfoPage(QWidget* parent = nullptr);

    CodePageText m_strSpouseBirth;
    CodePageText m_strSpouseBurial;
    CodePageText m_strSpouseDeath;
    CodePageText m_strSpouseName;
};
