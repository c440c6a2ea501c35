#pragma once

#include <QIdentityProxyModel>

// The file dialog's list, with the size, type and date of each entry in
// the programs' language: Qt writes them in the system's (English on a
// fresh machine, whatever language its texts are in) and names a folder
// "Folder" even in Chinese.  Meant over the dialog's QFileSystemModel.
class FileListTexts : public QIdentityProxyModel {
public:
    using QIdentityProxyModel::QIdentityProxyModel;

    [[nodiscard]] QVariant data(const QModelIndex& index, int role) const override;
};
