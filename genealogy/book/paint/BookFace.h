#pragma once

#include "TextMeasure.h"

#include <QFont>
#include <QString>

// The book face: Noto Serif CJK SC from Debian's fonts-noto-cjk, in its
// regular and bold weights.  Naming the simplified-Chinese member keeps
// Qt from taking the Japanese forms of the shared characters.
class BookFace {
public:
    static constexpr const char* kFamily = "Noto Serif CJK SC";

    BookFace();

    // False when the face is not installed: Qt would put another in its
    // place without a word, and the book would not look as laid out.
    [[nodiscard]] bool IsInstalled() const;
    // The face at `sizePt` points.
    [[nodiscard]] QFont Font(double sizePt, bool bold) const;
    // The layouts' measure of text in this face.  Needs a QGuiApplication.
    [[nodiscard]] TextMeasure Measure() const;

private:
    QFont m_regular;
};
