#pragma once

#include "BookForm.h"
#include "BookSections.h"
#include "PageFormat.h"

#include <QString>
#include <QtGlobal>

class CDbConnection;
class FamilyTreeModel;
class RecordDates;

// What the book windows print from: the open genealogy as the document
// holds it.  The model, the connection and the dates must outlive every
// window given them.
struct BookSubject {
    FamilyTreeModel* model = nullptr;
    CDbConnection* connection =
        nullptr;                 // the person database; the record shows names only without it
    QString genealogyName;       // "林氏"
    qint32 selectedPersonId = 0; // the selected node's person, 0 for none
    const RecordDates* dates = nullptr; // the calendar's readings; none: dates as typed
    bool withholdPrivate = false;       // for outside readers (GenealogyBook.h)
};

// What the user chose to print.
struct BookChoice {
    BookForm form = BookForm::Chart;
    bool branchOnly = false; // the selected person's branch instead of the whole genealogy
    PaperSize paper = PaperSize::A4;
    bool daughters = false; // the chart shows the daughters
    bool vertical = false;  // the record in columns, right to left; A3 is only for it
    BookSections sections = BookSections::None;
};
