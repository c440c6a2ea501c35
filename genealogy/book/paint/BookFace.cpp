#include "BookFace.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QImage>

#include <array>
#include <cmath>
#include <memory>

namespace {

// 240 dots an em at 600 dpi: a whole number, so Qt rounds nothing, and
// below the 256 above which it measures type many times more slowly.
constexpr double kReferencePt = 28.8;
constexpr int kReferenceDpi = 600;
constexpr qsizetype kMaxKnownTexts = 100000;

} // namespace

BookFace::BookFace() : m_regular(QString::fromLatin1(kFamily)) {
    m_regular.setStyleStrategy(QFont::NoFontMerging);
    m_regular.setHintingPreference(QFont::PreferNoHinting);
    // The layouts add up the widths of characters.
    m_regular.setKerning(false);
}

bool BookFace::IsInstalled() const {
    return QFontInfo(m_regular).family() == QLatin1String(kFamily);
}

QFont BookFace::Font(double sizePt, bool bold) const {
    QFont font = m_regular;
    font.setPointSizeF(sizePt);
    font.setBold(bold);
    return font;
}

TextMeasure BookFace::Measure() const {
    // Widths are taken at a large size on a device of known resolution,
    // so hinting and rounding do not creep into them.
    auto device = std::make_shared<QImage>(1, 1, QImage::Format_Mono);
    const int dotsPerMetre = static_cast<int>(std::lround(kReferenceDpi / 0.0254));
    device->setDotsPerMeterX(dotsPerMetre);
    device->setDotsPerMeterY(dotsPerMetre);
    auto regular = std::make_shared<QFontMetricsF>(Font(kReferencePt, false), device.get());
    auto bold = std::make_shared<QFontMetricsF>(Font(kReferencePt, true), device.get());
    // The same few thousand texts (characters, marks, references) are
    // measured again and again; shaping each anew would cost more than
    // drawing them.
    auto known = std::make_shared<std::array<QHash<QString, double>, 2>>();
    return [device, regular, bold, known](const QString& text, double sizePt, bool isBold) {
        QHash<QString, double>& cache = (*known)[isBold ? 1 : 0];
        auto found = cache.constFind(text);
        if (found == cache.constEnd()) {
            if (cache.size() >= kMaxKnownTexts)
                cache.clear();
            const double pixels = (isBold ? bold : regular)->horizontalAdvance(text);
            found = cache.insert(text, pixels * 25.4 / kReferenceDpi);
        }
        return *found * sizePt / kReferencePt;
    };
}
