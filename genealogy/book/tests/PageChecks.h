#pragma once

#include "BookPage.h"
#include "PageFormat.h"

#include <QString>
#include <QtGlobal>

#include <map>
#include <string>
#include <vector>

// Every page the book gives.
std::vector<BookPage> AllPages(BookPages& book);

// What is wrong with a page: boxes that overlap, anything outside the
// printable area (texts by the box of their line at the em measure).
// Empty when nothing is.
std::string PageProblems(const BookPage& page, const PageFormat& format);

// The text runs whose baseline lies in `rect`, joined in their order.
QString TextIn(const BookPage& page, const MmRect& rect);

// The paragraph of each person, joined over the pages it runs across.
std::map<qint32, QString> Paragraphs(const std::vector<BookPage>& pages);
