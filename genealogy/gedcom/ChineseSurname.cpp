#include "ChineseSurname.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <string_view>

namespace {

// The compound surnames of the old surname lists still in use, each in its
// simplified and, where it differs, its traditional form.
constexpr std::string_view kCompoundSurnames[] = {
    "欧阳", "歐陽", "司马", "司馬", "上官", "诸葛", "諸葛", "东方", "東方", "皇甫", "尉迟", "尉遲",
    "公孙", "公孫", "慕容", "长孙", "長孫", "宇文", "司徒", "司空", "夏侯", "轩辕", "軒轅", "令狐",
    "端木", "独孤", "獨孤", "南宫", "南宮", "西门", "西門", "万俟", "萬俟", "闻人", "聞人", "澹台",
    "公冶", "宗政", "濮阳", "濮陽", "淳于", "单于", "單于", "太叔", "申屠", "钟离", "鍾離", "呼延",
    "拓跋", "百里", "东郭", "東郭", "第五", "左丘", "谷梁", "穀梁", "公羊", "赫连", "赫連", "乐正",
    "樂正", "漆雕", "壤驷", "壤駟", "公良", "梁丘", "段干", "司寇", "仲孙", "仲孫", "叔孙", "叔孫",
    "巫马", "巫馬", "公西", "颛孙", "顓孫", "亓官",
};

constexpr size_t kCompoundBytes = 6;

// Sorted once, so that a clan's names are looked up rather than compared
// with every surname.
constexpr auto kSortedSurnames = [] {
    std::array<std::string_view, std::size(kCompoundSurnames)> sorted{};
    std::copy(std::begin(kCompoundSurnames), std::end(kCompoundSurnames), sorted.begin());
    std::sort(sorted.begin(), sorted.end());
    return sorted;
}();
static_assert(std::all_of(kSortedSurnames.begin(), kSortedSurnames.end(),
                          [](std::string_view surname) {
                              return surname.size() == kCompoundBytes;
                          }));

// The length in bytes of the UTF-8 character that `lead` starts.
size_t CharacterLength(unsigned char lead) {
    return lead < 0xC0 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
}

} // namespace

ChineseName SplitChineseName(std::string_view utf8) {
    if (utf8.empty())
        return {};
    // Every compound surname is two three-byte characters.
    const bool compound = utf8.size() >= kCompoundBytes &&
                          std::binary_search(std::begin(kSortedSurnames), std::end(kSortedSurnames),
                                             utf8.substr(0, kCompoundBytes));
    const size_t length =
        compound ? kCompoundBytes
                 : std::min(utf8.size(), CharacterLength(static_cast<unsigned char>(utf8[0])));
    return {utf8.substr(0, length), utf8.substr(length)};
}
