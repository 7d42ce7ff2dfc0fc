#pragma once

#include "phrase/PhraseModel.h"
#include "phrase/PhraseUserTagModel.h"
#include "phrase/tag.h"

#include <juce_core/juce_core.h>

#include <functional>
#include <initializer_list>

struct sqlite3;
struct sqlite3_stmt;

namespace ltPhrase
{
/**
    The phrase store: one open phrase package and every statement the phrase library runs
    on it.

    A phrase package is an SQLite file (".pfs") with four tables: `Phrases`, `Tags`,
    `Pakeges` and `exPhrasesUserTags` (see PackageSchema.h). Packages are files users
    collect, share and back up, so the store never damages one and is never damaged by
    one: it opens only existing files that hold the four tables and are not cut short,
    creates a package only through createPackage (built under a temporary name and moved
    into place when complete), binds every value as a statement parameter and takes table
    and column names only from fixed constants.

    One connection at a time. When no package is open (a failed open, even of the
    built-in package), reads give nothing and writes fail: `isOk` becomes false and the
    write reports false where it returns a result. A package another program holds locked
    fails after a short busy timeout instead of blocking the interface.

    Writes follow one rule: `isOk` is set true, the statement runs, its SQLite result code
    goes into `lastResult`, and `isOk` turns false when that is not success. Nothing is
    shown or logged here; the calling panel reports a failure.

    Message thread only: the store has one statement slot and no lock, and the single
    message thread keeps its operations from interleaving.
*/
class sqliteManager final
{
public:
    /** Tag kinds (the `modelID` of `Tags`); phrases and figures use 0 and 1 as the
        `modelID` of `Phrases`. */
    enum tagModel : int
    {
        phraseType = 0,   /**< phrase types; in `Phrases`, a phrase */
        figureType = 1,   /**< figure types; in `Phrases`, a figure */
        feel = 2,
        meter = 3,
        userTag = 4
    };

    /** How openPackage opens a file. Read-only is what a write-protected file gives
        anyway; asking for it lets a caller validate a file without any chance of a write. */
    enum class Access
    {
        readWrite,
        readOnly
    };

    /** Longest wait, in milliseconds, for a package another connection holds locked. */
    static constexpr int busyTimeoutMs = 500;

    /** Makes a closed store named "factory" whose factoryPath is getFactorDbPath(); the
        phrase window then opens the built-in package with openFactoryPackage. */
    sqliteManager();

    /** Closes the connection. */
    ~sqliteManager();

    //==============================================================================
    /** The phrase folder: the user data folder's "Phrase" subfolder, joined with "/" and
        without a trailing separator. Creates nothing. */
    static juce::String getPhraseDbFolderPath();

    /** The built-in package's file: the phrase folder, "/", "factory.pfs". */
    static juce::String getFactorDbPath();

    /** Turns a package name typed by the user into the name of a file directly in
        `folder`: characters a file name may not hold (both path separators among them)
        are removed and white space is trimmed; the extension is added. Returns an
        invalid juce::File when nothing usable is left (empty, "." or "..") or when the
        result would not lie directly in `folder`. Checks nothing about existence. */
    static juce::File getPackageFile (const juce::File& folder, const juce::String& typedName);

    /** True when `file` is a package that openPackage would accept: an existing, complete
        SQLite file holding the four tables. Opens it read-only on a connection of its
        own and changes nothing, so it is safe on a file about to be imported. */
    static bool isPackageFile (const juce::File& file);

    //==============================================================================
    /** Closes the open package and opens another.

        `packageName` takes `name` whether or not the open succeeds. Never creates a
        file: a missing path, a file that is not a complete SQLite database (a foreign
        file, one cut short) or a database without the four tables is refused, the file is
        left byte for byte as it was, and the store stays closed. Returns true when the
        package is open.
    */
    bool openPackage (const juce::String& path, const juce::String& name, Access access = Access::readWrite);

    /** openPackage with factoryPath and the name "factory". */
    bool openFactoryPackage();

    /** Makes a new, empty package at `path` named `name` and opens it.

        The four tables, the 23 standard tags and the `Pakeges` row are written in one
        transaction into a hidden temporary file beside `path`; that file's connection is
        closed and only then is it moved to `path` and opened. An existing file at `path`
        is never replaced. On any failure the temporary file is removed, nothing appears at
        `path`, the previously open package stays open, `isOk` is false and the result is
        false.
    */
    bool createPackage (const juce::String& path, const juce::String& name);

    /** Runs the four create statements on the open package (each creates its table only
        when missing, so an existing package keeps its rows). A failing statement does not
        stop the others. Returns `isOk` after the last one. */
    bool createTables();

    /** True while a package is open. */
    bool isOpen() const noexcept { return db != nullptr; }

    //==============================================================================
    /** Appends every tag of one kind to `out`, in storage (id) order, without emptying
        it first. Appends nothing when no package is open or it cannot be read. */
    void getTags (tagModel kind, juce::OwnedArray<tag>& out);

    /** True when a tag of that kind has exactly this name (case-sensitive, as SQLite's
        text equality); false also when the package cannot be read. */
    bool hasTag (const juce::String& name, tagModel kind);

    /** Inserts one tag; callers give parentID 0. Duplicates are not refused: check with
        hasTag first. Outcome in `isOk` and `lastResult`. */
    void InsertTagData (const juce::String& name, int modelID, int parentID);

    /** Gives the tag with that id a new name. Returns true when the statement ran (a
        missing id changes nothing and still succeeds). */
    bool renameTag (int tagId, const juce::String& newName);

    //==============================================================================
    /** Inserts one phrase; its `Hash` is the lower-case hex SHA-256 of the phrase text's
        UTF-8 bytes. Callers give Favorites 0, ex2 0 and an empty ex4. Returns true when
        the row was written; its id is then getLastInsertRowId(). */
    bool InsertPhraseData (const juce::String& phease, const juce::String& phraseName,
                           int modelID, int typeTagID, int FeelTagID, int MeterTagID,
                           int Favorites, int ex1, int ex2, const juce::String& ex4);

    /** Inserts one link between a phrase and a user tag. Outcome in `isOk`. */
    void insertPhraseUserTagData (int phraseId, int tagId);

    /** Saves a new phrase from the phrase maker: the row (Favorites 0, ex2 0, empty ex4)
        and one link per user tag, all in one transaction, so a failure leaves no half
        saved phrase. Returns the new phrase's id, or -1 when nothing was saved. */
    int insertPhraseWithUserTags (const juce::String& phease, const juce::String& phraseName,
                                  int modelID, int typeTagID, int FeelTagID, int MeterTagID,
                                  int ex1, const juce::Array<int>& userTagIds);

    /** The id of the last row inserted on this connection (0 when none). */
    int getLastInsertRowId() const;

    /** The SHA-256 digest of a phrase text as stored in `Hash`: 64 lower-case hex digits. */
    static juce::String phraseHash (const juce::String& phease);

    //==============================================================================
    /** Appends the phrases of one kind (0 phrases, 1 figures) to `out` in storage (id)
        order, without emptying it first. Reading stops at the first error with the rows
        read so far. */
    void getPhrases (tagModel model, juce::OwnedArray<PhraseModel>& out);

    /** Appends every user-tag link to `out`, in storage order, without emptying it. */
    void getPhraseUserTags (juce::OwnedArray<PhraseUserTagModel>& out);

    /** Number of rows whose `column` holds exactly `value`. Only the pairs its callers
        use are accepted: ("Phrases", "Hash") and ("Pakeges", "PakegesName"); any other
        table or column, a closed store or an unreadable package gives 0. */
    int findStringInTable (const juce::String& table, const juce::String& column, const juce::String& value);

    /** Number of phrases of that kind named exactly `phraseName` (the phrase maker's
        duplicate-name check). */
    int countPhrasesNamed (const juce::String& phraseName, int modelID);

    /** True when the open package is the built-in one: exactly one `Pakeges` row named
        "factory" (none, or two and more, give false). */
    bool dbIsFactor();

    /** Switches the favourite mark of a phrase: 1 becomes 0, anything else (0, NULL, a
        missing row) becomes 1. Returns true when the update ran. */
    bool toggleFavorite (int phraseId);

    //==============================================================================
    /** Deletes the rows whose `column` equals `id`. Only ("Phrases", "id") and
        ("exPhrasesUserTags", "PhrasesID") are accepted; any other pair changes nothing
        and fails. Deleting an id that does not exist succeeds. */
    void delRecord (const juce::String& table, const juce::String& column, int id);

    /** Deletes one phrase row (not its user-tag links). */
    void delPhrase (int phraseId);

    /** Deletes every user-tag link of one phrase. */
    void delExPhraseUserTagsRecord (int phraseId);

    //==============================================================================
    /** SQLite result code of the last write statement (0 = success). */
    juce::int32 lastResult = 0;

    /** True when the last write operation ran without an error. */
    bool isOk = true;

    /** Name of the package last asked to open ("factory" at start). */
    juce::String packageName;

    /** Full path of the built-in package, fixed when the store is made. */
    juce::String factoryPath;

private:
    /** A value bound to a statement parameter: an integer or a text. The constructors are
        implicit on purpose, so a statement's values read as a braced list. */
    struct Value
    {
        Value (int number) : isText (false), integer (number) {}
        Value (juce::int64 number) : isText (false), integer (number) {}
        Value (const juce::String& value) : isText (true), text (value) {}
        Value (const char* value) : isText (true), text (juce::String::fromUTF8 (value)) {}

        bool isText;
        juce::int64 integer = 0;
        juce::String text;
    };

    using RowReader = std::function<void (sqlite3_stmt*)>;
    using Values = std::initializer_list<Value>;

    void close();

    /** Binds the values to the parameters 1, 2, ... in order; the first failing code, or
        SQLITE_OK. */
    static int bindValues (sqlite3_stmt* target, Values values);

    /** Prepares `sql` into `statement`, binds `values`, calls `onRow` for each result row
        and finalizes. False when the statement could not be prepared or bound. */
    bool query (const char* sql, Values values, const RowReader& onRow);

    /** The integer of the first row of a count query; 0 when it cannot run. */
    int countRows (const char* sql, Values values);

    /** Runs one write statement on `connection` with its values bound, and records the
        outcome in `lastResult` and `isOk`. */
    bool write (sqlite3* connection, const char* sql, Values values);

    /** Runs `body` between BEGIN IMMEDIATE and COMMIT, rolling back when it returns
        false or the commit fails. The result is whether the work is now stored. */
    bool inTransaction (sqlite3* connection, const std::function<bool()>& body);

    /** Writes the tables and rows of a new package on `connection`. */
    bool fillNewPackage (sqlite3* connection, const juce::String& name);

    bool insertPhraseRow (const juce::String& phease, const juce::String& phraseName,
                          int modelID, int typeTagID, int FeelTagID, int MeterTagID,
                          int Favorites, int ex1, int ex2, const juce::String& ex4);

    void markClosedWriteFailure();

    sqlite3* db = nullptr;
    sqlite3_stmt* statement = nullptr;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (sqliteManager)
};
} // namespace ltPhrase
