/*
 * Compares names with a Chinese collator built once on first use, falling back to plain string
 * order when it finds them equal; identical names give false.
 */
#include "GenealogyNameOrder.h"

#include <QCollator>
#include <QLocale>

namespace {

QCollator ChineseCollator() {
    QCollator collator(QLocale(QLocale::Chinese, QLocale::China));
    collator.setNumericMode(true);
    return collator;
}

} // namespace

bool GenealogyNameLess(const QString& a, const QString& b) {
    static const QCollator collator = ChineseCollator();
    const int order = collator.compare(a, b);
    return order != 0 ? order < 0 : a < b;
}
