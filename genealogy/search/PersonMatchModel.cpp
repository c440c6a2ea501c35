/*
 * Holds the matches of a search as table rows and writes the middle column on demand, asking the
 * search for the label and text of each hit and cutting long texts to an excerpt.
 */
#include "PersonMatchModel.h"

#include <QStringList>

#include <algorithm>

namespace {

// A record text longer than this shows only the words around the hit.
constexpr qsizetype kExcerptLength = 24;
constexpr qsizetype kExcerptLead = 8; // characters before the hit

QString Excerpt(const QString& text, qsizetype offset) {
    QString excerpt = text;
    if (text.size() > kExcerptLength) {
        // The window is pushed back inside the text at both ends. In 40 characters, a hit at 30
        // asks for start 22 but gets 16, with an ellipsis in front only; a hit at 5 gets 0, with
        // one behind only.
        const qsizetype start =
            std::clamp<qsizetype>(offset - kExcerptLead, 0, text.size() - kExcerptLength);
        excerpt = text.mid(start, kExcerptLength);
        if (start > 0)
            excerpt.prepend(QChar(u'…'));
        if (start + kExcerptLength < text.size())
            excerpt.append(QChar(u'…'));
    }
    // Replaced one for one, so that a text of several lines fits its row.
    for (QChar& c : excerpt) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return excerpt;
}

} // namespace

PersonMatchModel::PersonMatchModel(QObject* parent)
    : PersonListModel(QStringLiteral("匹配项"), parent) {}

void PersonMatchModel::SetMatches(const PersonSearch* search, std::vector<PersonMatch> matches) {
    beginResetModel();
    // Search and matches change together inside the reset, because the hits are numbers that only
    // their own search can resolve.
    m_search = search;
    m_matches = std::move(matches);
    endResetModel();
}

TreeNode* PersonMatchModel::NodeAt(int row) const {
    return row >= 0 && size_t(row) < m_matches.size() ? m_matches[size_t(row)].node : nullptr;
}

QString PersonMatchModel::FieldText(int row) const {
    if (!NodeAt(row))
        return {};
    QStringList parts;
    for (const FieldHit& hit : m_matches[size_t(row)].hits) {
        const QString label = m_search ? m_search->FieldLabel(hit) : QString();
        const QString text = m_search ? m_search->RecordText(hit) : QString();
        // A hit in the name has no record text, so its label stands alone.
        parts.append(text.isEmpty() ? label : label + u'：' + Excerpt(text, hit.offset));
    }
    return parts.join(u'；');
}

int PersonMatchModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(m_matches.size());
}
