/*
 * Divides a sheet of paper into header, body and footer inside one margin. The sizes of header and
 * footer are fixed, and the body takes what is left between them.
 */
#include "PageFormat.h"

namespace {

constexpr double kMarginMm = 18;
constexpr double kHeaderMm = 10;
constexpr double kFooterMm = 8;
constexpr double kGapMm = 4; // between the header or footer and the body

} // namespace

std::optional<PaperSize> PaperSizeFromName(const QString& name) {
    if (name == QLatin1String("a4"))
        return PaperSize::A4;
    if (name == QLatin1String("16k"))
        return PaperSize::Sixteenmo;
    if (name == QLatin1String("a3"))
        return PaperSize::A3;
    return std::nullopt;
}

PageFormat PageFormat::Of(PaperSize size) {
    // Starts out as A4 by the defaults of the struct; A3 lying has the same height, so it changes
    // the width alone.
    PageFormat format;
    if (size == PaperSize::Sixteenmo) {
        format.widthMm = 184;
        format.heightMm = 260;
    } else if (size == PaperSize::A3) {
        format.widthMm = 420;
    }
    const double inner = format.widthMm - 2 * kMarginMm;
    format.header = {kMarginMm, kMarginMm, inner, kHeaderMm};
    format.footer = {kMarginMm, format.heightMm - kMarginMm - kFooterMm, inner, kFooterMm};
    const double bodyTop = format.header.Bottom() + kGapMm;
    // For A4 the header ends at 18 + 10 = 28 and the body starts at 32; the footer starts at 297 -
    // 18 - 8 = 271, which leaves a body 271 - 4 - 32 = 235 high.
    format.body = {kMarginMm, bodyTop, inner, format.footer.y - kGapMm - bodyTop};
    return format;
}

MmRect PageFormat::Printable() const {
    return {kMarginMm, kMarginMm, widthMm - 2 * kMarginMm, heightMm - 2 * kMarginMm};
}

BookPage PageFormat::EmptyPage() const {
    BookPage page;
    page.widthMm = widthMm;
    page.heightMm = heightMm;
    return page;
}
