#include "BookFace.h"

#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>

#include <memory>

namespace {

constexpr double kReferencePt = 100;
constexpr int kReferenceDpi = 600;

} // namespace

BookFace::BookFace() : m_regular(QString::fromLatin1(kFamily)) {
    m_regular.setStyleStrategy(QFont::NoFontMerging);
    m_regular.setHintingPreference(QFont::PreferNoHinting);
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
    const int dotsPerMetre = static_cast<int>(kReferenceDpi / 0.0254 + 0.5);
    device->setDotsPerMeterX(dotsPerMetre);
    device->setDotsPerMeterY(dotsPerMetre);
    auto regular = std::make_shared<QFontMetricsF>(Font(kReferencePt, false), device.get());
    auto bold = std::make_shared<QFontMetricsF>(Font(kReferencePt, true), device.get());
    return [device, regular, bold](const QString& text, double sizePt, bool isBold) {
        const double pixels = (isBold ? bold : regular)->horizontalAdvance(text);
        return pixels * 25.4 / kReferenceDpi * sizePt / kReferencePt;
    };
}
