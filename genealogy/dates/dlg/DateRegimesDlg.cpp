/*
 * Lets the user type the regimes and checks them before the dialog may close. The constructor
 * fills the field from the regimes set and wires OK to this class's accept(), which has
 * FamilyDates::ParseRegimes split the text and look the names up in m_dates. Regimes() then gives
 * the caller the outcome.
 */
#include "DateRegimesDlg.h"

#include "FamilyDates.h"
#include "PersonRecord.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPalette>
#include <QVBoxLayout>

// m_regimes starts as the regimes set, so Regimes() still returns those after Cancel or a refused
// OK.
CDateRegimesDlg::CDateRegimesDlg(const RecordDates& dates, const QStringList& set,
                                 const QStringList& guessed, QWidget* parent)
    : QDialog(parent), m_dates(dates), m_pField(new QLineEdit(this)), m_pStatus(new QLabel(this)),
      m_regimes(set) {
    setWindowTitle(QStringLiteral("日期的朝代"));
    auto* explanation =
        new QLabel(QStringLiteral("几个朝代用过的年号（如永乐、太平）先看本人和父亲、"
                                  "子女的日期，分不出时按这里的朝代读。朝代之间用顿号隔开，"
                                  "不填则按族谱里的日期推测。"),
                   this);
    explanation->setWordWrap(true);
    m_pField->setText(set.join(kRegimeSeparator));
    m_pField->setPlaceholderText(guessed.isEmpty() ? QStringLiteral("按日期推测不出朝代")
                                                   : QStringLiteral("按日期推测：") +
                                                         guessed.join(kRegimeSeparator));
    QPalette warning = m_pStatus->palette();
    warning.setColor(QPalette::WindowText, QColor(0xC0, 0x20, 0x20));
    m_pStatus->setPalette(warning);
    m_pStatus->setWordWrap(true);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &CDateRegimesDlg::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(explanation);
    layout->addWidget(m_pField);
    layout->addWidget(m_pStatus);
    layout->addWidget(buttons);
    resize(420, sizeHint().height());
}

void CDateRegimesDlg::accept() {
    QStringList unknown;
    const QStringList regimes = FamilyDates::ParseRegimes(m_pField->text(), m_dates, unknown);
    // One unknown name refuses the whole list: with "明、大秦" not even 明 is stored, and the dialog
    // stays open because QDialog::accept() is not reached. An empty field yields no unknown name,
    // so it is accepted as an empty list.
    if (!unknown.isEmpty()) {
        m_pStatus->setText(QStringLiteral("历表里没有这个朝代：") + unknown.join(kRegimeSeparator));
        return;
    }
    m_regimes = regimes;
    QDialog::accept();
}
