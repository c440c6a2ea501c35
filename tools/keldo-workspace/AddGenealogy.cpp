#include "AddGenealogy.h"

#include "CodePage.h"
#include "DatabasePassword.h"
#include "GenealogyDatabase.h"
#include "GenealogyName.h"
#include "PersonDatabase.h"
#include "PersonDetailsTable.h"
#include "PersonStore.h"
#include "Prompt.h"
#include "SysConfig.h"
#include "TreeFileMessages.h"
#include "TreeFiles.h"
#include "TreeItemList.h"

#include <QDir>
#include <QFile>
#include <QStringList>

namespace {

// Keeps what the database layer would have shown the user.
class CollectingPrompt : public Prompt {
public:
    PromptAnswer Ask(const QString& text, const QString&, PromptButtons, PromptIcon) override {
        texts.append(text);
        return PromptAnswer::Ok;
    }
    QStringList texts;
};

// The tree of `path`, its persons numbered in tree order; empty `error` on success.
TreeItemList NumberedTree(const QString& path, QString& error) {
    TreeItemList list;
    quint32 largestPersonId = 0;
    const TREE_TYPE format = TreeTypeOfPath(path);
    if (TreeFileStatus status = ReadTreeFormat(format, path, ',', list, largestPersonId);
        !status.ok()) {
        error = LoadFailureMessage(format, status, path);
        if (error.isEmpty())
            error = QStringLiteral("%1 holds no persons").arg(path);
        return list;
    }
    for (int i = 1; i <= list.count; ++i) {
        list.entries[static_cast<size_t>(i)].personId = i;
        list.entries[static_cast<size_t>(i)].state = 0; // as the program saves a tree
    }
    return list;
}

// Empty when every row names a person of the tree by its id and name.
QString MismatchWithTree(const std::vector<PersonDetails>& rows, const TreeItemList& tree) {
    for (const PersonDetails& row : rows) {
        const bool inTree = row.personId <= tree.count;
        const QByteArray treeName =
            inTree ? tree.entries[static_cast<size_t>(row.personId)].text : QByteArray();
        if (treeName != row.fields.personName)
            return QStringLiteral("person %1 is %2 in the tree, not %3")
                .arg(row.personId)
                .arg(inTree ? codepage::Decode(treeName) : QStringLiteral("nobody"),
                     codepage::Decode(row.fields.personName));
    }
    return {};
}

std::vector<PersonDetails> ReadDetails(const QString& path, const TreeItemList& tree,
                                       QString& error) {
    if (path.isEmpty())
        return {};
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return {};
    }
    QString problem;
    std::optional<std::vector<PersonDetails>> rows = ParsePersonDetails(file.readAll(), problem);
    if (rows)
        problem = MismatchWithTree(*rows, tree);
    if (!problem.isEmpty()) {
        error = QStringLiteral("%1: %2").arg(path, problem);
        return {};
    }
    return *rows;
}

// Inserts the row as the panel does (a placeholder row, then an update of
// every field that differs from it, the name included, which a load never
// reads) and reads it back.
bool WritePerson(CDbConnection& connection, CPersonStore& store, const PersonDetails& row) {
    PersonFields stored;
    store.Save(connection, row.personId, stored, row.fields);
    if (store.Load(connection, row.personId, stored) != CPersonStore::LoadOutcome::Found)
        return false;
    if (!store.Update(connection, row.personId, stored, row.fields))
        return false;
    PersonFields check;
    check.personName = row.fields.personName;
    PersonFields expected = row.fields;
    expected.description = StoredDescription(expected.description);
    return store.Load(connection, row.personId, check) == CPersonStore::LoadOutcome::Found &&
           check == expected;
}

QString WriteDatabase(const QString& path, const std::vector<PersonDetails>& rows) {
    CollectingPrompt prompt;
    CGenealogyDatabase db(&prompt);
    OpenPersonDatabase(db, path, DatabasePasswordSetting(), &prompt);
    if (!prompt.texts.isEmpty() || !db.TableExists("PersonInfo"))
        return QStringLiteral("%1: %2").arg(path, prompt.texts.join(QLatin1Char(' ')));
    CPersonStore store(&prompt);
    for (const PersonDetails& row : rows) {
        if (!WritePerson(db.m_connection, store, row))
            return QStringLiteral("%1: person %2 was not stored %3")
                .arg(path)
                .arg(row.personId)
                .arg(prompt.texts.join(QLatin1Char(' ')));
    }
    db.Close();
    return {};
}

QString CheckName(const QString& name) {
    switch (CheckGenealogyName(codepage::Encode(name))) {
    case GenealogyNameCheck::Ok: return {};
    case GenealogyNameCheck::Empty: return QStringLiteral("the genealogy name is empty");
    case GenealogyNameCheck::IllegalCharacter:
        return QStringLiteral("the genealogy name \"%1\" cannot name a file").arg(name);
    case GenealogyNameCheck::TooLong:
        return QStringLiteral("the genealogy name \"%1\" is too long").arg(name);
    }
    return QStringLiteral("the genealogy name \"%1\" is refused").arg(name);
}

QString WriteGenealogy(const GenealogySources& sources, const TreeItemList& tree,
                       const std::vector<PersonDetails>& rows) {
    const QString data = sources.workspace + QStringLiteral("/data");
    const QString treeFile = data + QLatin1Char('/') + sources.name + QStringLiteral(".tre");
    const QString databaseFile = data + QLatin1Char('/') + sources.name + QStringLiteral(".mdb");
    if (QFile::exists(treeFile) || QFile::exists(databaseFile))
        return QStringLiteral("the genealogy %1 exists already in %2").arg(sources.name, data);
    if (!QDir().mkpath(data))
        return QStringLiteral("%1 cannot be made").arg(data);
    QString error;
    if (TreeFileStatus status = WriteTreeFile(treeFile, tree); !status.ok())
        error = SaveFailureMessage(TREE_TYPE_TRE, status, treeFile, tree.count, tree.count);
    if (error.isEmpty())
        error = WriteDatabase(databaseFile, rows);
    const SysConfig config{1, codepage::Encode(sources.name)};
    if (error.isEmpty() &&
        !WriteSysConfigFile(sources.workspace + QStringLiteral("/config"), config))
        error = QStringLiteral("%1/config/sys.cfg cannot be written").arg(sources.workspace);
    if (!error.isEmpty()) {
        QFile::remove(treeFile);
        QFile::remove(databaseFile);
    }
    return error;
}

} // namespace

QString AddGenealogy(const GenealogySources& sources) {
    QString error = CheckName(sources.name);
    if (!error.isEmpty())
        return error;
    const TreeItemList tree = NumberedTree(sources.treePath, error);
    if (!error.isEmpty())
        return error;
    const std::vector<PersonDetails> rows = ReadDetails(sources.detailsPath, tree, error);
    if (!error.isEmpty())
        return error;
    return WriteGenealogy(sources, tree, rows);
}
