#include "ReadingForm.h"

#include <numeric>

ReadingForm::ReadingForm(const std::vector<CharacterPair>& simplified) : m_simplified(0x10000) {
    std::iota(m_simplified.begin(), m_simplified.end(), char16_t{0});
    for (const CharacterPair& pair : simplified)
        m_simplified[pair.traditional] = pair.simplified;
}

bool ReadingForm::Changes(QStringView text) const {
    for (QChar c : text)
        if (m_simplified[c.unicode()] != c.unicode())
            return true;
    return false;
}

QString ReadingForm::Compacted(QString text, const char16_t* simplified) {
    // In place: the text is most often a temporary, decoded to be read.
    QChar* chars = text.data();
    qsizetype length = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        QChar c = chars[i];
        // No character above the ideographic space is a blank: the common
        // case is told without Unicode's tables.
        if (c.unicode() <= 0x3000 && c.isSpace())
            continue;
        // Full-width ASCII (０-９, －, ／ …) to ASCII.
        if (c.unicode() >= 0xFF01 && c.unicode() <= 0xFF5E)
            c = QChar(c.unicode() - 0xFEE0);
        chars[length++] = simplified ? QChar(simplified[c.unicode()]) : c;
    }
    text.truncate(length);
    return text;
}
