#include "DbRecordset.h"

#include "FormatFieldValue.h"
#include "Prompt.h"

#include <memory>
#include <utility>

CDbRecordset::CDbRecordset(Prompt* prompt)
    : m_prompt(prompt), m_pRecordset(std::make_shared<DbResultSet>()) {}

CDbRecordset::~CDbRecordset() {
    Close();
}

DbResultSetPtr CDbRecordset::Attach(DbResultSetPtr result) {
    Close();
    if (!result)
        return nullptr;
    m_pRecordset = std::move(result);
    return m_pRecordset;
}

bool CDbRecordset::GetFieldText(const QByteArray& name, QByteArray& out) {
    if (!IsOpen()) {
        m_prompt->Ask(QStringLiteral("数据库可能已经断开,\r\n请重新连接、然后重试."),
                      QStringLiteral("提示"), PromptButtons::Ok, PromptIcon::Information);
        return false;
    }
    DbVariant value;
    if (!m_pRecordset->Collect(name, value))
        return false;
    out = FormatFieldValue(value);
    return true;
}
