#include "ChineseSurname.h"

#include <QStringView>

#include <algorithm>
#include <iterator>
#include <string_view>

namespace {

// The compound surnames of the old surname lists still in use, each in its
// simplified and, where it differs, its traditional form.
constexpr std::u16string_view kCompoundSurnames[] = {
    u"欧阳", u"歐陽", u"司马", u"司馬", u"上官", u"诸葛", u"諸葛", u"东方", u"東方", u"皇甫",
    u"尉迟", u"尉遲", u"公孙", u"公孫", u"慕容", u"长孙", u"長孫", u"宇文", u"司徒", u"司空",
    u"夏侯", u"轩辕", u"軒轅", u"令狐", u"端木", u"独孤", u"獨孤", u"南宫", u"南宮", u"西门",
    u"西門", u"万俟", u"萬俟", u"闻人", u"聞人", u"澹台", u"公冶", u"宗政", u"濮阳", u"濮陽",
    u"淳于", u"单于", u"單于", u"太叔", u"申屠", u"钟离", u"鍾離", u"呼延", u"拓跋", u"百里",
    u"东郭", u"東郭", u"第五", u"左丘", u"谷梁", u"穀梁", u"公羊", u"赫连", u"赫連", u"乐正",
    u"樂正", u"漆雕", u"壤驷", u"壤駟", u"公良", u"梁丘", u"段干", u"司寇", u"仲孙", u"仲孫",
    u"叔孙", u"叔孫", u"巫马", u"巫馬", u"公西", u"颛孙", u"顓孫", u"亓官",
};

// The length in UTF-16 units of the first character of `text`.
qsizetype FirstCharacterLength(QStringView text) {
    return text.size() >= 2 && text[0].isHighSurrogate() && text[1].isLowSurrogate() ? 2 : 1;
}

} // namespace

ChineseName SplitChineseName(const QString& name) {
    if (name.isEmpty())
        return {};
    const QStringView view(name);
    const bool compound =
        name.size() >= 2 && std::any_of(std::begin(kCompoundSurnames), std::end(kCompoundSurnames),
                                        [&](std::u16string_view surname) {
                                            return view.startsWith(QStringView(
                                                surname.data(), qsizetype(surname.size())));
                                        });
    const qsizetype length = compound ? 2 : FirstCharacterLength(view);
    return {name.left(length), name.mid(length)};
}
