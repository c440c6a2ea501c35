#pragma once

#include <QString>
#include <QStringList>

#include <array>

// The hints the genealogy document sends its views.
enum DocumentHint {
    HINT_LOAD_TRE = 3,
    HINT_LOAD_IDT = 4,
    HINT_LOAD_CSV = 5,
    HINT_SAVE_TRE = 6,
    HINT_SAVE_IDT = 7,
    HINT_SAVE_CSV = 8,
};

struct DocumentFileType {
    const char* extension;
    const char* description;
    DocumentHint loadHint;
    DocumentHint saveHint;
};

// In the order of the dialogs' filters and of the lookups.
inline constexpr std::array<DocumentFileType, 3> kDocumentFileTypes{{
    {"tre", "Tree Files", HINT_LOAD_TRE, HINT_SAVE_TRE},
    {"idt", "Indent Files", HINT_LOAD_IDT, HINT_SAVE_IDT},
    {"csv", "Comma Delimited Files", HINT_LOAD_CSV, HINT_SAVE_CSV},
}};

// The row of `path`: its file name's extension after the last dot,
// compared exactly and case-sensitively; 0 (the binary format) for any
// other extension and for none.
[[nodiscard]] const DocumentFileType& FileTypeOf(const QString& path);

// The four filters of the Open and Save As dialogs: one per row, then
// "All Files (*.*)", each as "Description (*.ext)".
[[nodiscard]] QStringList BuildFilter();

// The row of the delimited format among the filters.
inline constexpr int kDelimitedFilterIndex = 2;
