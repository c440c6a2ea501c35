/*
 * Turns sex and privacy into their stored and displayed texts and back, the way back by comparing
 * with the forward functions, so that each text is written in one place.
 */
#include "PersonRecord.h"

QString SexText(PersonSex sex) {
    switch (sex) {
    case PersonSex::Male: return QStringLiteral("男");
    case PersonSex::Female: return QStringLiteral("女");
    case PersonSex::Unknown: break;
    }
    return {};
}

// A text that matches no value gives none, and the caller chooses the fallback; the comparison is
// exact, without trimming.
std::optional<PersonSex> SexFromText(const QString& text) {
    for (const PersonSex sex : {PersonSex::Male, PersonSex::Female, PersonSex::Unknown}) {
        if (SexText(sex) == text)
            return sex;
    }
    return std::nullopt;
}

QString PrivacyText(PersonPrivacy privacy) {
    switch (privacy) {
    case PersonPrivacy::Public: return QStringLiteral("公开");
    case PersonPrivacy::Clan: return QStringLiteral("族内");
    case PersonPrivacy::Private: return QStringLiteral("私密");
    }
    return {};
}

std::optional<PersonPrivacy> PrivacyFromText(const QString& text) {
    for (const PersonPrivacy privacy :
         {PersonPrivacy::Public, PersonPrivacy::Clan, PersonPrivacy::Private}) {
        if (PrivacyText(privacy) == text)
            return privacy;
    }
    return std::nullopt;
}
