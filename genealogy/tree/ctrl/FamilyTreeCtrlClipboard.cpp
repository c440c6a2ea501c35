// The clipboard text of the whole tree.

#include "FamilyTreeCtrl.h"

#include "CodePage.h"

#include <QClipboard>
#include <QGuiApplication>

// The result is passed straight through; with no clipboard at all the genealogy is still asked,
// with an empty text.
Genealogy::ClipboardRead CFamilyTreeCtrl::LoadClipboardTree() {
    return m_genealogy.LoadClipboardText(GetClipboardText());
}

void CFamilyTreeCtrl::CopyTreeText() {
    // When the genealogy gives no text the clipboard is not written, so what the user had copied
    // before stays there.
    const std::optional<CodePageText> text = m_genealogy.ClipboardText();
    QClipboard* clipboard = QGuiApplication::clipboard();
    if (text && clipboard)
        clipboard->setText(codepage::Decode(*text));
}

CodePageText CFamilyTreeCtrl::GetClipboardText() {
    const QClipboard* clipboard = QGuiApplication::clipboard();
    return clipboard ? codepage::Encode(clipboard->text()) : CodePageText();
}
