/*
 * Keeps one SQLite connection and runs fixed SQL texts on it, with values bound as parameters.
 * Reads go through query, which hands each row to a callback that copies the columns out; writes
 * go through write, which records their outcome in lastResult and isOk. Both share the single
 * statement slot, so one must have finalized its statement before the next begins. Work of several
 * statements is wrapped in inTransaction. A new package is filled on a separate connection under a
 * temporary name and becomes the open one only after it has been closed and moved into place.
 */
#include "phrase/sqliteManager.h"

#include "core/ConfigFile.h"
#include "core/HostVars.h"
#include "core/Utf8Text.h"
#include "phrase/PackageSchema.h"

#include <juce_cryptography/juce_cryptography.h>

#include <sqlite3.h>

#include <iterator>

namespace ltPhrase
{
namespace
{
    // Result code recorded for a write that could not even reach SQLite (no open
    // package, a name outside the fixed set, a file that could not be placed).
    constexpr int notReachedResult = SQLITE_CANTOPEN;

    constexpr const char* selectTags = "select id, tagName, modelID  from Tags where modelID = ?";
    constexpr const char* countTagsNamed = "select count(*) from Tags where tagName = ? and modelID = ?";
    constexpr const char* insertTag = "insert into Tags(tagName, modelID, parentID) values (?, ?, ?)";
    constexpr const char* updateTagName = "update Tags set tagName = ? where id = ?";
    constexpr const char* insertPackageRow = "insert into Pakeges(PakegesName, Version, ex1, ex2, ex3) values (?, ?, 0, '', '')";
    constexpr const char* insertPhrase = "insert into Phrases(phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, "
                                         "Favorites, ex1, ex2, Hash, ex4) values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)";
    constexpr const char* insertLink = "insert into exPhrasesUserTags(PhrasesID, tagID) VALUES (?, ?)";
    constexpr const char* selectPhrases = "select id, phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, "
                                          "Favorites, ex1, ex2, Hash, ex4 from Phrases where modelID = ?";
    constexpr const char* selectLinks = "select id, PhrasesID, tagID from exPhrasesUserTags";
    constexpr const char* countHashes = "SELECT count(*) FROM Phrases WHERE Hash = ?";
    constexpr const char* countPackagesNamed = "SELECT count(*) FROM Pakeges WHERE PakegesName = ?";
    constexpr const char* countNamedPhrases = "select count(*) from Phrases where phraseName = ? and modelID = ?";
    constexpr const char* flipFavorite = "update Phrases set Favorites = case when Favorites = 1 then 0 else 1 end where id = ?";
    constexpr const char* deletePhraseRow = "DELETE FROM Phrases WHERE id = ?";
    constexpr const char* deletePhraseLinks = "DELETE FROM exPhrasesUserTags WHERE PhrasesID = ?";
    // The four placeholders must match the number of names in schema::requiredTables, since
    // holdsRequiredTables binds one name to each and compares the count with that array's size.
    constexpr const char* countRequiredTables = "select count(*) from sqlite_master where type = 'table' and name in (?, ?, ?, ?)";

    juce::String columnText (sqlite3_stmt* statement, int column)
    {
        // The text is fetched before its byte count below, because fetching may convert the value
        // to UTF-8 and the count has to describe the converted form. A NULL column gives a null
        // pointer and so an empty string.
        const auto* text = reinterpret_cast<const char*> (sqlite3_column_text (statement, column));

        if (text == nullptr)
            return {};

        // A package may come from anyone: its text need not be UTF-8.
        return Utf8Text::decodeReplacingInvalid (text, (size_t) sqlite3_column_bytes (statement, column));
    }

    void removeWithJournal (const juce::File& file)
    {
        // SQLite names its rollback journal after the database file. A journal left behind could
        // be taken for that of a later file with the same name and be played back into it, so the
        // two are deleted together.
        file.deleteFile();
        file.getSiblingFile (file.getFileName() + "-journal").deleteFile();
    }
} // namespace

//==============================================================================
sqliteManager::sqliteManager()
    : packageName (schema::factoryPackageName),
      factoryPath (getFactorDbPath())
{
}

sqliteManager::~sqliteManager()
{
    close();
}

//==============================================================================
juce::String sqliteManager::getPhraseDbFolderPath()
{
    return HostVars::getDataFolder().getFullPathName() + "/" + config::file::phraseFolderName;
}

juce::String sqliteManager::getFactorDbPath()
{
    return getPhraseDbFolderPath() + "/" + config::file::factoryPackageFile;
}

juce::File sqliteManager::getPackageFile (const juce::File& folder, const juce::String& typedName)
{
    // Trimmed twice, because removing illegal characters can expose new white space at the ends.
    // For example, " my/riff? " becomes "myriff", and the file is then "myriff.pfs".
    const auto legalName = juce::File::createLegalFileName (typedName.trim()).trim();

    if (legalName.isEmpty() || legalName == "." || legalName == "..")
        return {};

    const auto file = folder.getChildFile (legalName + schema::packageExtension);

    // getChildFile resolves relative parts of a path, so the parent of the result is compared with
    // the folder instead of relying on the name alone.
    if (file.getParentDirectory() != folder)
        return {};

    return file;
}

//==============================================================================
namespace
{
    bool holdsRequiredTables (sqlite3* connection)
    {
        sqlite3_stmt* check = nullptr;

        // SQLite reads the file's schema here for the first time, so a file that is not a database
        // fails at this point and not when it is opened.
        if (sqlite3_prepare_v2 (connection, countRequiredTables, -1, &check, nullptr) != SQLITE_OK)
        {
            sqlite3_finalize (check);
            return false;
        }

        int index = 1;

        // Parameters count from 1. SQLITE_STATIC makes SQLite keep the pointers without copying,
        // so the names must stay valid until the statement is finalized.
        for (const auto* table : schema::requiredTables)
            sqlite3_bind_text (check, index++, table, -1, SQLITE_STATIC);

        // The column has to be read before the statement is finalized, as the row is gone
        // afterwards.
        const bool found = sqlite3_step (check) == SQLITE_ROW
                        && sqlite3_column_int (check, 0) == (int) std::size (schema::requiredTables);
        sqlite3_finalize (check);
        return found;
    }

    /** Opens an existing package file with the four tables; null otherwise, with nothing
        left open and nothing written. A file cut short is refused by SQLite itself when it
        first reads the schema: its header's page count exceeds the file's length. */
    sqlite3* openExistingPackage (const juce::String& path, sqliteManager::Access access)
    {
        // A relative path would be resolved against the process's current directory, so it is
        // refused before SQLite sees it.
        if (! juce::File::isAbsolutePath (path))
            return nullptr;

        // Neither choice includes SQLITE_OPEN_CREATE, which is what makes a missing file fail
        // instead of appearing as an empty database.
        const int flags = access == sqliteManager::Access::readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE;
        sqlite3* connection = nullptr;

        if (sqlite3_open_v2 (path.toRawUTF8(), &connection, flags, nullptr) != SQLITE_OK)
        {
            // SQLite usually hands out a connection even when opening fails, and it must still be
            // closed; closing a null one does nothing.
            sqlite3_close (connection);
            return nullptr;
        }

        // Set before the table check, since that check already reads the file and can meet another
        // program's lock.
        sqlite3_busy_timeout (connection, sqliteManager::busyTimeoutMs);

        if (! holdsRequiredTables (connection))
        {
            sqlite3_close (connection);
            return nullptr;
        }

        return connection;
    }
} // namespace

bool sqliteManager::isPackageFile (const juce::File& file)
{
    auto* connection = openExistingPackage (file.getFullPathName(), Access::readOnly);
    // Closing null is harmless, and the pointer is only compared with null afterwards, never used
    // as a connection.
    sqlite3_close (connection);
    return connection != nullptr;
}

bool sqliteManager::openPackage (const juce::String& path, const juce::String& name, Access access)
{
    // The old connection goes first, so after a refused path the store is closed and does not keep
    // working on the previous package under the new name.
    close();
    packageName = name;
    db = openExistingPackage (path, access);
    return db != nullptr;
}

bool sqliteManager::openFactoryPackage()
{
    return openPackage (factoryPath, schema::factoryPackageName);
}

void sqliteManager::close()
{
    // The statement belongs to the connection, so it is finalized before the connection is given
    // up.
    if (statement != nullptr)
    {
        sqlite3_finalize (statement);
        statement = nullptr;
    }

    // close_v2 defers the close until nothing of the connection is left in use, so the
    // handle is never left dangling.
    sqlite3_close_v2 (db);
    db = nullptr;
}

//==============================================================================
bool sqliteManager::createPackage (const juce::String& path, const juce::String& name)
{
    // A failure SQLite reported keeps its code; one that never reached SQLite gets ours.
    isOk = true;
    const auto fail = [this]
    {
        if (isOk)
            lastResult = notReachedResult;

        isOk = false;
        return false;
    };

    if (! juce::File::isAbsolutePath (path))
        return fail();

    const juce::File target (path);

    if (target.exists() || ! target.getParentDirectory().isDirectory())
        return fail();

    // Hidden and without the package extension, so an interrupted creation never shows
    // up in the package list; a leftover of an earlier crash is ours to remove.
    const auto temporary = target.getSiblingFile ("." + target.getFileName() + ".creating");
    removeWithJournal (temporary);

    sqlite3* connection = nullptr;

    if (sqlite3_open_v2 (temporary.getFullPathName().toRawUTF8(), &connection,
                         SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
    {
        sqlite3_close (connection);
        removeWithJournal (temporary);
        return fail();
    }

    sqlite3_busy_timeout (connection, busyTimeoutMs);
    isOk = true;
    const bool filled = inTransaction (connection, [this, connection, &name] { return fillNewPackage (connection, name); });
    // Closed before the move, because some systems refuse to move a file that is still open.
    // sqlite3_close fails and leaves the connection open when something still uses it, which is
    // why the failure branch below closes it again with sqlite3_close_v2.
    const bool closed = sqlite3_close (connection) == SQLITE_OK;

    // The target is checked a second time because another program may have made it while the
    // package was being filled, and moveFileTo would replace an existing file.
    if (! filled || ! closed || target.exists() || ! temporary.moveFileTo (target))
    {
        if (! closed)
            sqlite3_close_v2 (connection);

        removeWithJournal (temporary);
        return fail();
    }

    if (! openPackage (path, name))
        return fail();

    isOk = true;
    lastResult = SQLITE_OK;
    return true;
}

// Runs inside the transaction of createPackage. The tables must come before the rows that go into
// them, and the first failing write ends the work with false so that everything is rolled back.
bool sqliteManager::fillNewPackage (sqlite3* connection, const juce::String& name)
{
    for (const auto* create : schema::createStatements)
        if (! write (connection, create, {}))
            return false;

    for (const auto& standard : schema::standardTags)
        if (! write (connection, insertTag, { standard.name, standard.kind, 0 }))
            return false;

    return write (connection, insertPackageRow, { name, schema::packageVersion });
}

bool sqliteManager::createTables()
{
    bool allOk = true;

    for (const auto* create : schema::createStatements)
        allOk = write (db, create, {}) && allOk;

    // Each write overwrites isOk, so it holds only the last statement's outcome until the combined
    // one is stored here.
    isOk = allOk;
    return isOk;
}

//==============================================================================
void sqliteManager::getTags (tagModel kind, juce::OwnedArray<tag>& out)
{
    // The column numbers in the callback count from 0 and follow the order of the select list, so
    // a change to selectTags has to be matched here.
    query (selectTags, { (int) kind }, [&out] (sqlite3_stmt* row)
    {
        auto* item = out.add (new tag());
        item->id = sqlite3_column_int (row, 0);
        item->tagName = columnText (row, 1);
        item->modelID = sqlite3_column_int (row, 2);
    });
}

bool sqliteManager::hasTag (const juce::String& name, tagModel kind)
{
    return countRows (countTagsNamed, { name, (int) kind }) > 0;
}

void sqliteManager::InsertTagData (const juce::String& name, int modelID, int parentID)
{
    write (db, insertTag, { name, modelID, parentID });
}

bool sqliteManager::renameTag (int tagId, const juce::String& newName)
{
    return write (db, updateTagName, { newName, tagId });
}

//==============================================================================
juce::String sqliteManager::phraseHash (const juce::String& phease)
{
    const auto utf8 = phease.toUTF8();
    // sizeInBytes counts the terminating zero, which is not part of the hashed text. An empty
    // phrase therefore hashes zero bytes.
    return juce::SHA256 (utf8.getAddress(), utf8.sizeInBytes() - 1).toHexString();
}

bool sqliteManager::insertPhraseRow (const juce::String& phease, const juce::String& phraseName,
                                     int modelID, int typeTagID, int FeelTagID, int MeterTagID,
                                     int Favorites, int ex1, int ex2, const juce::String& ex4)
{
    // The hash is computed here from the text being stored, so callers cannot save a phrase with a
    // hash that belongs to another text.
    return write (db, insertPhrase, { phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID,
                                      Favorites, ex1, ex2, phraseHash (phease), ex4 });
}

bool sqliteManager::InsertPhraseData (const juce::String& phease, const juce::String& phraseName,
                                      int modelID, int typeTagID, int FeelTagID, int MeterTagID,
                                      int Favorites, int ex1, int ex2, const juce::String& ex4)
{
    return insertPhraseRow (phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, Favorites, ex1, ex2, ex4);
}

void sqliteManager::insertPhraseUserTagData (int phraseId, int tagId)
{
    write (db, insertLink, { phraseId, tagId });
}

int sqliteManager::insertPhraseWithUserTags (const juce::String& phease, const juce::String& phraseName,
                                             int modelID, int typeTagID, int FeelTagID, int MeterTagID,
                                             int ex1, const juce::Array<int>& userTagIds)
{
    int newId = -1;

    const bool saved = inTransaction (db, [&]
    {
        if (! insertPhraseRow (phease, phraseName, modelID, typeTagID, FeelTagID, MeterTagID, 0, ex1, 0, {}))
            return false;

        // Read before the links are written, because each link insert changes the connection's
        // last row id and the links would then point to a link's id instead of the phrase's.
        newId = getLastInsertRowId();

        for (const auto tagId : userTagIds)
            if (! write (db, insertLink, { newId, tagId }))
                return false;

        return true;
    });

    // newId may already be set when a link or the commit fails, but that row has been rolled back,
    // so the id is returned only after a successful commit.
    return saved ? newId : -1;
}

int sqliteManager::getLastInsertRowId() const
{
    return db != nullptr ? (int) sqlite3_last_insert_rowid (db) : 0;
}

//==============================================================================
void sqliteManager::getPhrases (tagModel model, juce::OwnedArray<PhraseModel>& out)
{
    // The twelve columns are read by position, so selectPhrases and these numbers must be changed
    // together.
    query (selectPhrases, { (int) model }, [&out] (sqlite3_stmt* row)
    {
        auto* phrase = out.add (new PhraseModel());
        phrase->id = sqlite3_column_int (row, 0);
        phrase->phease = columnText (row, 1);
        phrase->phraseName = columnText (row, 2);
        phrase->modelID = sqlite3_column_int (row, 3);
        phrase->typeTagID = sqlite3_column_int (row, 4);
        phrase->FeelTagID = sqlite3_column_int (row, 5);
        phrase->MeterTagID = sqlite3_column_int (row, 6);
        phrase->Favorites = sqlite3_column_int (row, 7);
        phrase->ex1 = sqlite3_column_int (row, 8);
        phrase->ex2 = sqlite3_column_int (row, 9);
        phrase->Hash = columnText (row, 10);
        phrase->ex4 = columnText (row, 11);
    });
}

void sqliteManager::getPhraseUserTags (juce::OwnedArray<PhraseUserTagModel>& out)
{
    query (selectLinks, {}, [&out] (sqlite3_stmt* row)
    {
        auto* link = out.add (new PhraseUserTagModel());
        link->id = sqlite3_column_int (row, 0);
        link->PhrasesID = sqlite3_column_int (row, 1);
        link->tagID = sqlite3_column_int (row, 2);
    });
}

int sqliteManager::findStringInTable (const juce::String& table, const juce::String& column, const juce::String& value)
{
    const char* sql = nullptr;

    // SQLite cannot bind table or column names as parameters. The names passed in are therefore
    // only compared with constants to pick a finished statement and never become part of the SQL
    // text.
    if (table == schema::phrasesTable && column == schema::hashColumn)
        sql = countHashes;
    else if (table == schema::packagesTable && column == schema::packageNameColumn)
        sql = countPackagesNamed;
    else
        return 0;

    return countRows (sql, { value });
}

int sqliteManager::countPhrasesNamed (const juce::String& phraseName, int modelID)
{
    return countRows (countNamedPhrases, { phraseName, modelID });
}

bool sqliteManager::dbIsFactor()
{
    return findStringInTable (schema::packagesTable, schema::packageNameColumn, schema::factoryPackageName) == 1;
}

bool sqliteManager::toggleFavorite (int phraseId)
{
    return write (db, flipFavorite, { phraseId });
}

//==============================================================================
void sqliteManager::delRecord (const juce::String& table, const juce::String& column, int id)
{
    if (table == schema::phrasesTable && column == schema::idColumn)
        write (db, deletePhraseRow, { id });
    else if (table == schema::userTagLinksTable && column == schema::linkPhraseColumn)
        write (db, deletePhraseLinks, { id });
    else
        write (nullptr, nullptr, {});
}

void sqliteManager::delPhrase (int phraseId)
{
    delRecord (schema::phrasesTable, schema::idColumn, phraseId);
}

void sqliteManager::delExPhraseUserTagsRecord (int phraseId)
{
    delRecord (schema::userTagLinksTable, schema::linkPhraseColumn, phraseId);
}

//==============================================================================
int sqliteManager::bindValues (sqlite3_stmt* target, Values values)
{
    int index = 1;

    for (const auto& value : values)
    {
        // The byte count leaves out the terminating zero. SQLITE_TRANSIENT makes SQLite take its
        // own copy of the text, so the statement does not depend on how long the value lives.
        const int result = value.isText
            ? sqlite3_bind_text (target, index, value.text.toRawUTF8(), (int) value.text.getNumBytesAsUTF8(), SQLITE_TRANSIENT)
            : sqlite3_bind_int64 (target, index, value.integer);

        if (result != SQLITE_OK)
            return result;

        ++index;
    }

    return SQLITE_OK;
}

bool sqliteManager::query (const char* sql, Values values, const RowReader& onRow)
{
    if (db == nullptr)
        return false;

    // The slot stays occupied while rows are delivered, so onRow must not start another query or
    // write on this store.
    jassert (statement == nullptr);

    if (sqlite3_prepare_v2 (db, sql, -1, &statement, nullptr) != SQLITE_OK)
    {
        sqlite3_finalize (statement);
        statement = nullptr;
        return false;
    }

    const bool bound = bindValues (statement, values) == SQLITE_OK;

    // Any result other than a row ends the loop, an error as well as the normal end. The return
    // value tells only whether the statement was prepared and bound, not whether every row was
    // read.
    if (bound)
        while (sqlite3_step (statement) == SQLITE_ROW)
            onRow (statement);

    sqlite3_finalize (statement);
    statement = nullptr;
    return bound;
}

int sqliteManager::countRows (const char* sql, Values values)
{
    int count = 0;
    // The count stays 0 when the query cannot run or yields no row, so callers see a failed read
    // as "none found".
    query (sql, values, [&count] (sqlite3_stmt* row) { count = sqlite3_column_int (row, 0); });
    return count;
}

bool sqliteManager::write (sqlite3* connection, const char* sql, Values values)
{
    isOk = true;

    if (connection == nullptr || sql == nullptr)
    {
        markClosedWriteFailure();
        return false;
    }

    jassert (statement == nullptr);
    int result = sqlite3_prepare_v2 (connection, sql, -1, &statement, nullptr);

    if (result == SQLITE_OK)
        result = bindValues (statement, values);

    if (result == SQLITE_OK)
    {
        // One step runs an insert, update, delete or create statement to its end. A returned row
        // also counts as success.
        result = sqlite3_step (statement);

        if (result == SQLITE_DONE || result == SQLITE_ROW)
            result = SQLITE_OK;
    }

    // Reached on success and failure alike, so the slot is free for the next statement. Finalizing
    // null after a failed prepare does nothing.
    sqlite3_finalize (statement);
    statement = nullptr;

    lastResult = result;
    isOk = result == SQLITE_OK;
    return isOk;
}

void sqliteManager::markClosedWriteFailure()
{
    lastResult = notReachedResult;
    isOk = false;
}

bool sqliteManager::inTransaction (sqlite3* connection, const std::function<bool()>& body)
{
    if (connection == nullptr)
    {
        markClosedWriteFailure();
        return false;
    }

    // Records only failures; after a success lastResult and isOk keep what the last write left
    // there.
    const auto run = [this, connection] (const char* sql)
    {
        const int result = sqlite3_exec (connection, sql, nullptr, nullptr, nullptr);

        if (result != SQLITE_OK)
        {
            lastResult = result;
            isOk = false;
        }

        return result == SQLITE_OK;
    };

    // BEGIN IMMEDIATE takes the write lock at once. If another program holds the package, this
    // fails after the busy timeout and the body never runs, instead of failing halfway through the
    // writes.
    if (! run ("BEGIN IMMEDIATE"))
        return false;

    // The commit is tried only when the body returned true; a false body or a failed commit both
    // continue to the rollback.
    if (body() && run ("COMMIT"))
        return true;

    // Keeps the failure's code in lastResult; a rollback after a failed commit is also
    // what SQLite asks for when the commit itself could not finish.
    sqlite3_exec (connection, "ROLLBACK", nullptr, nullptr, nullptr);
    // Set here as well because the body may return false without any write having failed.
    isOk = false;
    return false;
}
} // namespace ltPhrase
