/*
 * Checks sqliteManager, which keeps phrases, tags and the links between them in one SQLite file
 * per package. Tests drive the store through its own calls, then often read the same file with the
 * rows, single and exec helpers, so a mistake in the store's reading cannot hide one in its
 * writing. Void calls report through isOk and lastResult, which therefore have to be looked at
 * right after the call. The get calls append to a list the test owns. Several tests rely on a new
 * package holding 23 standard tags with ids 1 to 23, which makes the first user tag 24.
 */
#include "tests/phrase/PackageFixture.h"

#include "core/HostVars.h"
#include "phrase/PackageSchema.h"

#include <functional>

using ltPhrase::sqliteManager;

namespace
{
// Inserts one phrase and returns its row id. The id is read straight after the insert, because a
// later insert into another table would move it on. A refused insert is reported under the
// phrase's name but does not stop the test, so the id returned then is not that of a new row. The
// default feel 15 is the id of the first standard feel tag.
int addPhrase (sqliteManager& store, const juce::String& text, const juce::String& name, int model,
               int type = 1, int feel = 15, int meter = 19, int favourite = 0, int ex1 = 960)
{
    EXPECT_TRUE (store.InsertPhraseData (text, name, model, type, feel, meter, favourite, ex1, 0, {})) << name;
    return store.getLastInsertRowId();
}

// Copies the names out in the order the store delivers them, so comparing the result also checks
// the order. The tag objects die with the local array. A read that fails gives an empty list, just
// like a kind without tags.
juce::StringArray tagNames (sqliteManager& store, sqliteManager::tagModel kind)
{
    juce::OwnedArray<ltPhrase::tag> tags;
    store.getTags (kind, tags);
    juce::StringArray names;

    for (auto* t : tags)
        names.add (t->tagName);

    return names;
}

/** A create statement as SQLite keeps it in sqlite_master: without "IF NOT EXISTS". */
juce::String storedCreateText (size_t index)
{
    // The replacement is case-sensitive, so the odd "Not" must match the spelling in the schema
    // statements. If that spelling changes on one side alone, nothing is cut out and the
    // comparison with sqlite_master fails.
    return juce::String (ltPhrase::schema::createStatements[index]).replace ("IF Not EXISTS ", "");
}

// Keeps the order in which the store delivers the rows and sorts nothing, so callers can test
// storage order with it.
juce::Array<int> phraseIds (sqliteManager& store, sqliteManager::tagModel kind)
{
    juce::OwnedArray<ltPhrase::PhraseModel> phrases;
    store.getPhrases (kind, phrases);
    juce::Array<int> ids;

    for (auto* p : phrases)
        ids.add (p->id);

    return ids;
}
} // namespace

// Adds nothing to the fixture. TEST_F takes the suite's name from its class, so this gives the
// tests below a group of their own.
class sqliteManagerTest : public PackageFixture
{
};

//==============================================================================
TEST_F (sqliteManagerTest, NewPackageHoldsExactlyTheSchemaAndTheStandardTags)
{
    sqliteManager store;
    const auto file = createPackage (store, "Rock");

    EXPECT_TRUE (store.isOpen());
    EXPECT_TRUE (store.isOk);
    EXPECT_EQ (store.packageName, "Rock");

    // Ordering by rowid lists the tables in the order they were created. SQLite adds
    // sqlite_sequence itself when the first AUTOINCREMENT table is made, which is why it comes
    // second, right after Phrases.
    const auto schemaRows = rows (file, "select type, name, sql from sqlite_master order by rowid");
    ASSERT_EQ (schemaRows.size(), 5u);
    const char* names[] { "Phrases", "sqlite_sequence", "Tags", "Pakeges", "exPhrasesUserTags" };
    // Maps each row to its entry in createStatements. The -1 marks the table SQLite makes itself,
    // which has no statement to compare with: row 2, Tags, is checked against statement 1.
    const int createIndex[] { 0, -1, 1, 2, 3 };

    for (size_t i = 0; i < schemaRows.size(); ++i)
    {
        EXPECT_EQ (schemaRows[i][0], "table");
        EXPECT_EQ (schemaRows[i][1], names[i]);

        if (createIndex[i] >= 0)
        {
            EXPECT_EQ (schemaRows[i][2], storedCreateText ((size_t) createIndex[i]));
        }
    }

    const auto tags = rows (file, "select id, tagName, modelID, parentID, ex1, ex2 from Tags order by id");
    ASSERT_EQ (tags.size(), std::size (ltPhrase::schema::standardTags));

    for (size_t i = 0; i < tags.size(); ++i)
    {
        // A tag's id is its position in standardTags plus one, so entry 14 must have id 15.
        // Inserting or reordering entries in that array would therefore shift the ids that phrases
        // refer to.
        const auto& expected = ltPhrase::schema::standardTags[i];
        EXPECT_EQ (tags[i], juce::StringArray (juce::String ((int) i + 1), expected.name, juce::String (expected.kind),
                                               "0", "NULL", "NULL"));
    }

    EXPECT_EQ (tagNames (store, sqliteManager::meter), juce::StringArray ({ "4/4", "3/4", "6/8", "7/8", "5/8" }));

    // Read into a list that already holds tags: they stay, the new ones follow.
    juce::OwnedArray<ltPhrase::tag> feels;
    store.getTags (sqliteManager::feel, feels);
    store.getTags (sqliteManager::feel, feels);
    // Four feel tags read twice make eight. Index 4 is the first of the second read, id 15 again,
    // and index 7 is the last one.
    ASSERT_EQ (feels.size(), 8);
    EXPECT_EQ (feels[4]->id, 15);
    EXPECT_EQ (feels[7]->tagName, "Combi");
    EXPECT_EQ (rows (file, "select * from Pakeges").at (0), juce::StringArray ({ "1", "Rock", "1", "0", "", "" }));
    EXPECT_EQ (rows (file, "select * from Pakeges").size(), 1u);
    EXPECT_EQ (single (file, "select count(*) from Phrases"), "0");
    EXPECT_EQ (single (file, "select count(*) from exPhrasesUserTags"), "0");
    EXPECT_FALSE (store.dbIsFactor());

    // The temporary file was moved into place: the folder holds the package alone.
    EXPECT_EQ (folder.findChildFiles (juce::File::findFilesAndDirectories | juce::File::ignoreHiddenFiles, false).size(), 1);
    // Hidden files count here, so a leftover temporary with a leading dot, named like
    // .Rock.pfs.creating, would make this 2 although the check above still passed.
    EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories), 1);

    // Running the set-up again on a finished package must succeed and must not add the standard
    // tags a second time: 23, not 46.
    EXPECT_TRUE (store.createTables());
    EXPECT_EQ (single (file, "select count(*) from Tags"), "23");
}

// Creating a package has to be all or nothing: when it fails, the store goes on serving the
// package it had open before.
TEST_F (sqliteManagerTest, FailedCreationLeavesNoFileAndKeepsThePreviousPackageOpen)
{
    sqliteManager store;
    createPackage (store, "Kept");
    // Serves as a marker. Reading it back after each failed creation proves the store is still
    // connected to "Kept".
    store.InsertTagData ("mine", sqliteManager::userTag, 0);

    const auto existing = packageFile ("Taken");
    ASSERT_TRUE (existing.replaceWithText ("not a package, but the user's file"));
    // A folder that is not empty takes the name of the temporary file. No file can be opened for
    // writing there, and a plain delete cannot clear it away either.
    const auto blockedTemporary = folder.getChildFile (".Blocked.pfs.creating");
    ASSERT_TRUE (blockedTemporary.getChildFile ("inside").create().wasOk());

    struct Case { const char* why; juce::String path; };
    const Case cases[] {
        { "a file already has the name", existing.getFullPathName() },
        { "the folder is missing", folder.getChildFile ("gone/New.pfs").getFullPathName() },
        { "a relative path", "New.pfs" },
        { "the temporary file cannot be made", packageFile ("Blocked").getFullPathName() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FALSE (store.createPackage (c.path, "New"));
        EXPECT_FALSE (store.isOk);
        EXPECT_NE (store.lastResult, 0);
        EXPECT_EQ (tagNames (store, sqliteManager::userTag), juce::StringArray ({ "mine" }));
    }

    EXPECT_EQ (existing.loadFileAsString(), "not a package, but the user's file");
    // The final name must not appear when the temporary file could not be made, and the missing
    // parent folder must not be created on the way.
    EXPECT_FALSE (packageFile ("Blocked").exists());
    EXPECT_FALSE (folder.getChildFile ("gone").exists());
}

//==============================================================================
TEST_F (sqliteManagerTest, PhrasesReadBackInStorageOrderWithEveryField)
{
    sqliteManager store;
    const auto file = createPackage (store, "Order");

    // Twelve rows take the ids past 9, so a sort by text would show: it would put 12 before 3.
    // Phrase 5 alone is stored as a figure, to check that the two kinds are read apart.
    for (int i = 1; i <= 12; ++i)
        addPhrase (store, "0,90,0.25,0,0,0," + juce::String (i), "p" + juce::String (i), i == 5 ? 1 : 0);

    // Leaves 3, 5, 7 and 12, so the ids have gaps and can't be mistaken for list positions.
    for (const int gone : { 1, 2, 4, 6, 8, 9, 10, 11 })
        store.delPhrase (gone);

    EXPECT_EQ (phraseIds (store, sqliteManager::phraseType), juce::Array<int> ({ 3, 7, 12 }));
    EXPECT_EQ (phraseIds (store, sqliteManager::figureType), juce::Array<int> ({ 5 }));

    // Appended, never emptied: a second read doubles the list.
    juce::OwnedArray<ltPhrase::PhraseModel> list;
    store.getPhrases (sqliteManager::phraseType, list);
    store.getPhrases (sqliteManager::phraseType, list);
    ASSERT_EQ (list.size(), 6);
    // The first read filled indexes 0 to 2 with ids 3, 7 and 12, so index 3 starts the second
    // copy.
    EXPECT_EQ (list[3]->id, 3);

    // Every field of a new row, and ids keep growing after deletes.
    const juce::String text ("0,92,0.0625,6,1,0,24;2,82,0.0625,0,0,24,24");
    const int id = addPhrase (store, text, "Full row", 1, 9, 16, 21, 0, 384);
    // The new id follows the highest one, 12. The ids freed by the deletes, such as 1 and 2, are
    // not handed out again.
    EXPECT_EQ (id, 13);

    juce::OwnedArray<ltPhrase::PhraseModel> figures;
    store.getPhrases (sqliteManager::figureType, figures);
    // Phrase 5 is still there as a figure, so the new row is the second entry.
    ASSERT_EQ (figures.size(), 2);
    const auto& row = *figures[1];
    EXPECT_EQ (row.id, 13);
    EXPECT_EQ (row.modelID, 1);
    EXPECT_EQ (row.typeTagID, 9);
    EXPECT_EQ (row.FeelTagID, 16);
    EXPECT_EQ (row.MeterTagID, 21);
    EXPECT_EQ (row.Favorites, 0);
    EXPECT_EQ (row.ex1, 384);
    EXPECT_EQ (row.ex2, 0);
    EXPECT_EQ (row.phraseName, "Full row");
    EXPECT_EQ (row.phease, text);
    // No hash is passed to the insert: the store works it out from the phrase text when it writes
    // the row.
    EXPECT_EQ (row.Hash, sqliteManager::phraseHash (text));
    EXPECT_EQ (row.ex4, "");
    EXPECT_EQ (single (file, "select ex4 from Phrases where id = 13"), "");

    // NULL columns of an older row read as 0 and empty text.
    ASSERT_TRUE (exec (file, "insert into Phrases(phease, modelID, typeTagID, FeelTagID, MeterTagID) values (NULL, 1, 8, 15, 19)"));
    // Needed because getPhrases appends. Without it the old entries would stay, and index 2 would
    // be phrase 5 again.
    figures.clear();
    store.getPhrases (sqliteManager::figureType, figures);
    ASSERT_EQ (figures.size(), 3);
    EXPECT_EQ (figures[2]->phease, "");
    EXPECT_EQ (figures[2]->phraseName, "");
    EXPECT_EQ (figures[2]->Favorites, 0);
}

TEST_F (sqliteManagerTest, HashIsTheLowerCaseSha256OfTheUtf8Text)
{
    // The published SHA-256 test value for "abc", so the function is measured against the standard
    // and not against itself.
    EXPECT_EQ (sqliteManager::phraseHash ("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    // The texts differ by one space after the semicolon. The text is hashed as it stands, so the
    // same notes with other spacing count as different phrases.
    EXPECT_NE (sqliteManager::phraseHash ("8,100;9,90"), sqliteManager::phraseHash ("8,100; 9,90"));
    // One character of three UTF-8 bytes. Hashing it in another encoding would feed in different
    // bytes and give another digest, which plain ASCII text such as "abc" may not reveal.
    EXPECT_EQ (sqliteManager::phraseHash (juce::String::fromUTF8 ("\xe9\x9f\xb3")),
               "bec69dd92eb83823378565c47926de5ac24ca963d2394ba205b19ee5ecfd8fb5");
}

TEST_F (sqliteManagerTest, HashCountFindsStoredPhrases)
{
    sqliteManager store;
    createPackage (store, "Hashes");
    const juce::String text ("0,87,0.09375,1,0,0,360;0,62,0.03125,8,0,360,-120");
    const auto digest = sqliteManager::phraseHash (text);

    EXPECT_EQ (store.findStringInTable ("Phrases", "Hash", digest), 0);
    addPhrase (store, text, "one", 0);
    EXPECT_EQ (store.findStringInTable ("Phrases", "Hash", digest), 1);
    addPhrase (store, text, "same notes as a figure", 1);
    // Phrases and figures are counted together: the hash lookup does not look at the model, unlike
    // countPhrasesNamed below.
    EXPECT_EQ (store.findStringInTable ("Phrases", "Hash", digest), 2);
    // The comparison is case-sensitive, so callers have to search with the lower-case form that
    // phraseHash returns.
    EXPECT_EQ (store.findStringInTable ("Phrases", "Hash", digest.toUpperCase()), 0);

    // Only the fixed table and column pairs are answered.
    EXPECT_EQ (store.findStringInTable ("Phrases", "phraseName", "one"), 0);
    // A result of 0 therefore has two meanings, nothing found or a pair that isn't answered, and
    // the caller can't tell them apart.
    EXPECT_EQ (store.findStringInTable ("Tags", "tagName", "User"), 0);
    EXPECT_EQ (store.findStringInTable ("Phrases; drop table Tags", "Hash", digest), 0);

    // The name counts within one model only and has to match in case, so a figure may bear the
    // same name as a phrase.
    EXPECT_EQ (store.countPhrasesNamed ("one", 0), 1);
    EXPECT_EQ (store.countPhrasesNamed ("one", 1), 0);
    EXPECT_EQ (store.countPhrasesNamed ("One", 0), 0);
}

TEST_F (sqliteManagerTest, DbIsFactorNeedsExactlyOneFactoryRow)
{
    sqliteManager store;
    const auto file = createPackage (store, "User");
    EXPECT_FALSE (store.dbIsFactor());

    ASSERT_TRUE (exec (file, "update Pakeges set PakegesName = 'factory'"));
    EXPECT_TRUE (store.dbIsFactor());

    // Two rows named factory no longer qualify: the check wants a single such row, not merely at
    // least one.
    ASSERT_TRUE (exec (file, "insert into Pakeges(PakegesName, Version) values ('factory', 1)"));
    EXPECT_FALSE (store.dbIsFactor());
}

TEST_F (sqliteManagerTest, BuiltInPackageWrittenAtStartOpensAsTheFactoryPackage)
{
    HostVars vars;
    // Must run before openFactoryPackage, since this is what writes the built-in package to disk.
    // The closed-store test shows the open failing when it has not run.
    vars.initConfigFile();

    sqliteManager store;
    // A store has the factory name and path from construction on, before any package is open.
    EXPECT_EQ (store.packageName, "factory");
    EXPECT_EQ (store.factoryPath, sqliteManager::getFactorDbPath());
    ASSERT_TRUE (store.openFactoryPackage());
    EXPECT_TRUE (store.dbIsFactor());

    // Made by its own script, it must hold the very tables a package made here holds.
    const auto factory = juce::File (store.factoryPath);
    // Naming the four tables leaves sqlite_sequence out, so row i lines up with
    // createStatements[i] and no index map is needed here.
    const auto tables = rows (factory, "select sql from sqlite_master where name in "
                                      "('Phrases', 'Tags', 'Pakeges', 'exPhrasesUserTags') order by rowid");
    ASSERT_EQ (tables.size(), std::size (ltPhrase::schema::createStatements));

    for (size_t i = 0; i < tables.size(); ++i)
        EXPECT_EQ (tables[i][0], storedCreateText (i));

    int standardCount = 0;

    for (const int kind : { 0, 1, 2, 3 })
    {
        juce::OwnedArray<ltPhrase::tag> tags;
        store.getTags ((sqliteManager::tagModel) kind, tags);
        standardCount += tags.size();

        for (auto* t : tags)
        {
            // Looks the expected tag up by id and not by list position, because each kind is read
            // separately. Tag 15 is compared with entry 14, so this works only while the ids of
            // kinds 0 to 3 stay within 1 to 23.
            const auto& expected = ltPhrase::schema::standardTags[t->id - 1];
            EXPECT_EQ (t->tagName, expected.name);
            EXPECT_EQ (t->modelID, expected.kind);
        }
    }

    EXPECT_EQ (standardCount, 23);
    // These come on top of the 23 standard tags counted above, as the loop covers kinds 0 to 3
    // only.
    EXPECT_EQ (tagNames (store, sqliteManager::userTag).size(), 14);
    EXPECT_GT (phraseIds (store, sqliteManager::phraseType).size(), 0);
    EXPECT_GT (phraseIds (store, sqliteManager::figureType).size(), 0);

    juce::OwnedArray<ltPhrase::PhraseModel> phrases;
    store.getPhrases (sqliteManager::phraseType, phrases);

    // The hashes in this package came with its script. Working them out again from the text
    // catches a phrase edited there without its hash, which findStringInTable could then no longer
    // find.
    for (auto* p : phrases)
        EXPECT_EQ (p->Hash, sqliteManager::phraseHash (p->phease)) << p->phraseName;
}

//==============================================================================
TEST_F (sqliteManagerTest, ChineseNamesRoundTrip)
{
    const auto packageName = juce::String::fromUTF8 ("\xe4\xb9\x90\xe5\x8f\xa5\xe5\x8c\x85");          // a package name
    const auto phraseName = juce::String::fromUTF8 ("\xe7\x90\xb5\xe7\x90\xb6 \xe6\x97\x8b\xe5\xbe\x8b \xe2\x91\xa0");
    const auto tagName = juce::String::fromUTF8 ("\xe4\xba\x94\xe5\xa3\xb0\xe9\x9f\xb3\xe9\x98\xb6");

    sqliteManager store;
    // The name is used twice, in the file name and in the Pakeges row, so both have to survive the
    // round trip.
    const auto file = createPackage (store, packageName);
    EXPECT_TRUE (file.existsAsFile());
    EXPECT_EQ (single (file, "select PakegesName from Pakeges"), packageName);

    addPhrase (store, "0,100,0.25,0,0,0,960", phraseName, 0);
    store.InsertTagData (tagName, sqliteManager::userTag, 0);

    juce::OwnedArray<ltPhrase::PhraseModel> phrases;
    store.getPhrases (sqliteManager::phraseType, phrases);
    ASSERT_EQ (phrases.size(), 1);
    EXPECT_EQ (phrases[0]->phraseName, phraseName);
    // Compares the stored bytes, not decoded text, so that a wrong encoding undone again on
    // reading would still show. SQLite's hex gives upper-case digits without gaps, hence the group
    // size 0 and the toUpperCase.
    EXPECT_EQ (single (file, "select hex(phraseName) from Phrases"),
               juce::String::toHexString (phraseName.toRawUTF8(), (int) phraseName.getNumBytesAsUTF8(), 0).toUpperCase());
    EXPECT_TRUE (store.hasTag (tagName, sqliteManager::userTag));
    EXPECT_EQ (tagNames (store, sqliteManager::userTag), juce::StringArray (tagName));
}

// A package someone shared may hold text in another encoding (a Latin-1 name) or broken
// bytes; every text column reads as UTF-8 with each bad sequence shown as U+FFFD.
TEST_F (sqliteManagerTest, TextThatIsNotUtf8ReadsWithReplacementCharacters)
{
    sqliteManager store;
    const auto file = createPackage (store, "Shared");
    addPhrase (store, "0,100,0.25,0,0,0,960", "placeholder", 0);
    store.InsertTagData ("placeholder", sqliteManager::userTag, 0);

    // "Caf\xe9" (Latin-1), an overlong zero, a cut-off three-byte sequence, a lone surrogate.
    ASSERT_TRUE (exec (file, "update Phrases set phraseName = cast(x'436166e9' as text), "
                             "phease = cast(x'302cc0802c' as text), Hash = cast(x'41e282' as text), "
                             "ex4 = cast(x'eda080' as text)"));
    // Byte ff can't occur in UTF-8, so it becomes one replacement character, and 54 stays a "T".
    ASSERT_TRUE (exec (file, "update Tags set tagName = cast(x'ff54' as text) where tagName = 'placeholder'"));

    juce::OwnedArray<ltPhrase::PhraseModel> phrases;
    store.getPhrases (sqliteManager::phraseType, phrases);
    ASSERT_EQ (phrases.size(), 1);

    const auto fffd = juce::String::charToString (0xfffd);
    // e9 would open a three-byte sequence, but the text ends there, so that one byte gives one
    // replacement character.
    EXPECT_EQ (phrases[0]->phraseName, "Caf" + fffd);
    // 30 2c reads as "0,". Then c0 can't start a sequence and 80 can't stand alone, so each gives
    // its own U+FFFD before the final comma.
    EXPECT_EQ (phrases[0]->phease, "0," + fffd + fffd + ",");
    // e2 82 is a correct start of a three-byte sequence that was cut off, so the two bytes
    // together give one U+FFFD. The damaged hash is returned as stored, not worked out afresh.
    EXPECT_EQ (phrases[0]->Hash, "A" + fffd);
    // a0 may not follow ed, because that would encode a surrogate. The sequence breaks at its
    // first byte, and all three bytes are replaced one by one.
    EXPECT_EQ (phrases[0]->ex4, fffd + fffd + fffd);
    EXPECT_TRUE (tagNames (store, sqliteManager::userTag).contains (fffd + "T"));
}

TEST_F (sqliteManagerTest, UserTextIsStoredAndFoundAsTextNeverAsSql)
{
    sqliteManager store;
    const auto file = createPackage (store, "Hostile");

    const juce::StringArray texts {
        "O'Brien", "x'); DROP TABLE Tags; --", "a;b", "-- comment", "%", "_", "100%_sure",
        "\" OR 1=1 --", "' OR '1'='1", "Robert'); delete from Phrases where ('1'='1"
    };

    // Each text takes every route in turn, as tag name, phrase text, phrase name and ex4, so it
    // passes through both writes and lookups.
    for (const auto& text : texts)
    {
        SCOPED_TRACE (text.toStdString());
        EXPECT_FALSE (store.hasTag (text, sqliteManager::userTag));
        store.InsertTagData (text, sqliteManager::userTag, 0);
        EXPECT_TRUE (store.isOk);
        EXPECT_TRUE (store.hasTag (text, sqliteManager::userTag));
        // A trailing space makes a different name: the lookup neither trims nor matches by prefix.
        EXPECT_FALSE (store.hasTag (text + " ", sqliteManager::userTag));

        EXPECT_TRUE (store.InsertPhraseData (text, text, 0, 1, 15, 19, 0, 960, 0, text));
        EXPECT_EQ (store.countPhrasesNamed (text, 0), 1);
        EXPECT_EQ (store.findStringInTable ("Pakeges", "PakegesName", text), 0);
    }

    EXPECT_EQ (tagNames (store, sqliteManager::userTag), texts);

    juce::OwnedArray<ltPhrase::PhraseModel> phrases;
    store.getPhrases (sqliteManager::phraseType, phrases);
    ASSERT_EQ (phrases.size(), texts.size());

    for (int i = 0; i < texts.size(); ++i)
    {
        EXPECT_EQ (phrases[i]->phraseName, texts[i]);
        EXPECT_EQ (phrases[i]->phease, texts[i]);
        EXPECT_EQ (phrases[i]->ex4, texts[i]);
    }

    // Wildcards match only themselves; every table is still there.
    EXPECT_FALSE (store.hasTag ("O%", sqliteManager::userTag));
    // The four package tables plus sqlite_sequence, so none was dropped and none was added.
    EXPECT_EQ (single (file, "select count(*) from sqlite_master where type = 'table'"), "5");
    EXPECT_EQ (single (file, "select count(*) from Tags"), juce::String (23 + texts.size()));

    // The standard tags take ids 1 to 23, so 24 is the first text inserted above, "O'Brien".
    const auto renamedId = 24;
    EXPECT_TRUE (store.renameTag (renamedId, "it's; -- %"));
    EXPECT_EQ (single (file, "select tagName from Tags where id = 24"), "it's; -- %");
    EXPECT_TRUE (store.hasTag ("it's; -- %", sqliteManager::userTag));
}

//==============================================================================
TEST_F (sqliteManagerTest, DeletesRemoveOnlyTheirOwnRows)
{
    sqliteManager store;
    const auto file = createPackage (store, "Deletes");
    const int first = addPhrase (store, "0,90,0.25", "first", 0);
    const int second = addPhrase (store, "0,80,0.25", "second", 0);
    // This package has no tags 24 and 25. A link stores the ids it is given, so the rows can be
    // made without them.
    store.insertPhraseUserTagData (first, 24);
    store.insertPhraseUserTagData (first, 25);
    store.insertPhraseUserTagData (second, 24);

    // Deleting an id that doesn't exist counts as success and changes no row, so isOk does not
    // tell whether anything was deleted.
    store.delPhrase (999);
    EXPECT_TRUE (store.isOk);
    EXPECT_EQ (store.lastResult, 0);
    store.delExPhraseUserTagsRecord (999);
    EXPECT_TRUE (store.isOk);
    EXPECT_EQ (single (file, "select count(*) from Phrases"), "2");
    EXPECT_EQ (single (file, "select count(*) from exPhrasesUserTags"), "3");

    store.delPhrase (first);
    EXPECT_EQ (phraseIds (store, sqliteManager::phraseType), juce::Array<int> ({ second }));
    // delPhrase leaves the phrase's links in place. Whoever deletes a phrase also has to call
    // delExPhraseUserTagsRecord, or its links stay behind without a phrase.
    EXPECT_EQ (single (file, "select count(*) from exPhrasesUserTags"), "3");

    store.delExPhraseUserTagsRecord (first);
    juce::OwnedArray<ltPhrase::PhraseUserTagModel> links;
    store.getPhraseUserTags (links);
    ASSERT_EQ (links.size(), 1);
    // Links 1 and 2 belonged to the first phrase, so the survivor is the third one made, with its
    // id unchanged.
    EXPECT_EQ (links[0]->id, 3);
    EXPECT_EQ (links[0]->PhrasesID, second);
    EXPECT_EQ (links[0]->tagID, 24);

    // Names outside the fixed set are refused without touching anything.
    store.delRecord ("Tags", "id", 1);
    EXPECT_FALSE (store.isOk);
    // Table and column names can't be bound as SQL parameters. Put into the statement as they are,
    // these words would make the condition true for every row, so only known names are accepted.
    store.delRecord ("Phrases", "1=1 or id", second);
    EXPECT_FALSE (store.isOk);
    EXPECT_EQ (single (file, "select count(*) from Tags"), "23");
    EXPECT_EQ (single (file, "select count(*) from Phrases"), "1");
}

TEST_F (sqliteManagerTest, FavouriteTogglesBetweenOneAndZero)
{
    sqliteManager store;
    const auto file = createPackage (store, "Favourites");
    const int id = addPhrase (store, "0,90,0.25", "fav", 0);
    // Reads the column from the file on each call, so the check does not rest on what the store
    // reports.
    const auto favourite = [&] { return single (file, "select Favorites from Phrases where id = " + juce::String (id)); };

    EXPECT_TRUE (store.toggleFavorite (id));
    EXPECT_EQ (favourite(), "1");
    EXPECT_TRUE (store.toggleFavorite (id));
    EXPECT_EQ (favourite(), "0");

    // Only a stored 1 turns into 0. Any other content, here NULL and 7, counts as not being a
    // favourite and becomes 1.
    for (const char* stored : { "NULL", "7" })
    {
        ASSERT_TRUE (exec (file, juce::String ("update Phrases set Favorites = ") + stored));
        EXPECT_TRUE (store.toggleFavorite (id));
        EXPECT_EQ (favourite(), "1") << stored;
    }

    // An unknown id succeeds without effect: the toggle changes existing rows and does not insert
    // one.
    EXPECT_TRUE (store.toggleFavorite (404));
    EXPECT_EQ (single (file, "select count(*) from Phrases"), "1");
}

TEST_F (sqliteManagerTest, PhraseWithUserTagsIsSavedWhole)
{
    sqliteManager store;
    const auto file = createPackage (store, "Maker");
    store.InsertTagData ("riff", sqliteManager::userTag, 0);
    store.InsertTagData ("low", sqliteManager::userTag, 0);

    const int id = store.insertPhraseWithUserTags ("0,90,0.25,0,0,0,960", "Saved", 0, 2, 15, 19, 960, { 24, 25 });
    // The phrase's own id has to come back. The two links are written after it and get ids 1 and 2
    // in their table, so reading the last row id at the end would give 2.
    EXPECT_EQ (id, 1);
    EXPECT_EQ (single (file, "select group_concat(tagID) from exPhrasesUserTags where PhrasesID = 1"), "24,25");
    // Favorites and ex2 are 0 and ex4 is empty text, which joins to "00". In SQL a NULL in any of
    // them would turn the whole result into NULL, so this also proves that all three are filled
    // in.
    EXPECT_EQ (single (file, "select Favorites || ex2 || ex4 from Phrases where id = 1"), "00");

    // A link that cannot be written takes the phrase row back out with it.
    ASSERT_TRUE (exec (file, "drop table exPhrasesUserTags"));
    // With the link table gone, the phrase insert can still work but the link cannot. Both have to
    // be undone together, so the count below stays at 1 and the caller gets -1, not an id.
    EXPECT_EQ (store.insertPhraseWithUserTags ("1,90,0.25", "Half", 0, 2, 15, 19, 960, { 24 }), -1);
    EXPECT_FALSE (store.isOk);
    EXPECT_EQ (single (file, "select count(*) from Phrases"), "1");
}

//==============================================================================
TEST_F (sqliteManagerTest, BadPackagesAreRefusedAndLeftUntouched)
{
    // A real package with enough rows to span many pages, to cut short below.
    juce::MemoryBlock complete;
    {
        sqliteManager maker;
        const auto source = createPackage (maker, "Source");

        // The text is 20 characters repeated 120 times, 2400 per phrase, so 20 phrases bring about
        // 48000 bytes. That explains the limit of 40000 below.
        for (int i = 0; i < 20; ++i)
            addPhrase (maker, juce::String::repeatedString ("0,90,0.25,0,0,0,960;", 120), "p" + juce::String (i), 0);

        ASSERT_TRUE (source.loadFileAsData (complete));
        ASSERT_GT (complete.getSize(), 40000u);
    }

    juce::MemoryBlock foreignDatabase;
    {
        const auto other = folder.getChildFile ("other.db");
        // Three of the four table names are there, with other columns, and exPhrasesUserTags is
        // missing. SQLite opens such a file without complaint, so it takes a look at the tables to
        // refuse it.
        ASSERT_TRUE (exec (other, "create table Phrases(x); create table Tags(y); create table Pakeges(z)"));
        ASSERT_TRUE (other.loadFileAsData (foreignDatabase));
    }

    const auto notADatabase = juce::String::repeatedString ("MThd, a MIDI file renamed to .pfs. ", 200);

    // The cases fail at different depths. SQLite accepts an empty file as an empty database, so
    // only the missing tables give it away. A file of 100 bytes is exactly SQLite's header and
    // nothing more, while half a file still begins like a real package.
    struct Case { const char* why; juce::MemoryBlock bytes; };
    const Case cases[] {
        { "not a database", juce::MemoryBlock (notADatabase.toRawUTF8(), notADatabase.getNumBytesAsUTF8()) },
        { "an empty file", juce::MemoryBlock() },
        { "cut after the header", juce::MemoryBlock (complete.getData(), 100) },
        { "cut in the middle", juce::MemoryBlock (complete.getData(), complete.getSize() / 2) },
        { "a database without the four tables", foreignDatabase },
    };

    sqliteManager store;

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        const auto file = packageFile ("bad");
        // All cases share one file name, so the previous case's bytes have to go before appendData
        // adds the new ones.
        file.deleteFile();
        ASSERT_TRUE (file.create().wasOk());
        ASSERT_TRUE (file.appendData (c.bytes.getData(), c.bytes.getSize()));

        EXPECT_FALSE (sqliteManager::isPackageFile (file));
        EXPECT_FALSE (store.openPackage (file.getFullPathName(), "bad"));
        // The name is taken over even when opening fails, so packageName is no sign that a package
        // is open. isOpen is.
        EXPECT_EQ (store.packageName, "bad");
        EXPECT_FALSE (store.isOpen());

        juce::OwnedArray<ltPhrase::tag> tags;
        store.getTags (sqliteManager::phraseType, tags);
        EXPECT_TRUE (tags.isEmpty());
        store.InsertTagData ("x", sqliteManager::userTag, 0);
        EXPECT_FALSE (store.isOk);

        juce::MemoryBlock after;
        file.loadFileAsData (after);
        EXPECT_TRUE (after == c.bytes);
        // The pattern also matches SQLite's side files, such as a journal beside the package, so
        // the count shows that none was left behind.
        EXPECT_EQ (folder.getNumberOfChildFiles (juce::File::findFiles | juce::File::ignoreHiddenFiles, "bad*"), 1);
    }

    // A missing path is not created by opening it.
    const auto missing = packageFile ("missing");
    EXPECT_FALSE (store.openPackage (missing.getFullPathName(), "missing"));
    EXPECT_FALSE (missing.exists());
    EXPECT_FALSE (sqliteManager::isPackageFile (missing));
}

TEST_F (sqliteManagerTest, ClosedStoreReadsNothingAndEveryWriteFails)
{
    sqliteManager store;
    EXPECT_FALSE (store.openFactoryPackage());   // the set-up never ran: no built-in package
    EXPECT_FALSE (juce::File (store.factoryPath).exists());

    juce::OwnedArray<ltPhrase::tag> tags;
    store.getTags (sqliteManager::phraseType, tags);
    juce::OwnedArray<ltPhrase::PhraseModel> phrases;
    store.getPhrases (sqliteManager::phraseType, phrases);
    juce::OwnedArray<ltPhrase::PhraseUserTagModel> links;
    store.getPhraseUserTags (links);
    EXPECT_TRUE (tags.isEmpty() && phrases.isEmpty() && links.isEmpty());
    // Reads on a closed store look like reads of an empty package. Code that has to know the
    // difference must ask isOpen.
    EXPECT_FALSE (store.hasTag ("User", sqliteManager::phraseType));
    EXPECT_FALSE (store.dbIsFactor());
    EXPECT_EQ (store.getLastInsertRowId(), 0);

    EXPECT_FALSE (store.InsertPhraseData ("0,1", "n", 0, 1, 15, 19, 0, 960, 0, {}));
    EXPECT_FALSE (store.toggleFavorite (1));
    EXPECT_FALSE (store.createTables());
    EXPECT_FALSE (store.renameTag (1, "x"));
    EXPECT_EQ (store.insertPhraseWithUserTags ("0,1", "n", 0, 1, 15, 19, 960, {}), -1);
    store.InsertTagData ("x", 4, 0);
    EXPECT_FALSE (store.isOk);
    EXPECT_NE (store.lastResult, 0);
}

TEST_F (sqliteManagerTest, ReadOnlyPackageOpensAndRefusesEveryWrite)
{
    juce::File file;
    {
        // The inner block ends the writing store before the read-only one opens the file. The file
        // variable stands outside so that the path outlives it.
        sqliteManager maker;
        file = createPackage (maker, "Shared");
        addPhrase (maker, "0,90,0.25", "kept", 0);
        maker.insertPhraseUserTagData (1, 24);
    }

    juce::MemoryBlock before;
    ASSERT_TRUE (file.loadFileAsData (before));

    sqliteManager store;
    ASSERT_TRUE (store.openPackage (file.getFullPathName(), "Shared", sqliteManager::Access::readOnly));
    EXPECT_EQ (phraseIds (store, sqliteManager::phraseType), juce::Array<int> ({ 1 }));

    // Gives the calls one common form in which true means the write was accepted. Void calls
    // answer with isOk, and the insert that returns an id is compared with 0, since -1 means
    // failure.
    struct Write { const char* why; std::function<bool()> run; };
    const Write writes[] {
        { "InsertTagData", [&] { store.InsertTagData ("t", 4, 0); return store.isOk; } },
        { "renameTag", [&] { return store.renameTag (1, "t"); } },
        { "InsertPhraseData", [&] { return store.InsertPhraseData ("1,2", "n", 0, 1, 15, 19, 0, 960, 0, {}); } },
        { "insertPhraseUserTagData", [&] { store.insertPhraseUserTagData (1, 25); return store.isOk; } },
        { "insertPhraseWithUserTags", [&] { return store.insertPhraseWithUserTags ("1,2", "n", 0, 1, 15, 19, 960, { 24 }) > 0; } },
        { "toggleFavorite", [&] { return store.toggleFavorite (1); } },
        { "delPhrase", [&] { store.delPhrase (1); return store.isOk; } },
        { "delExPhraseUserTagsRecord", [&] { store.delExPhraseUserTagsRecord (1); return store.isOk; } },
    };

    for (const auto& w : writes)
    {
        SCOPED_TRACE (w.why);
        EXPECT_FALSE (w.run());
        // Checked for the calls that return a value too: a refusal has to show in isOk and
        // lastResult as well as in the result.
        EXPECT_FALSE (store.isOk);
        EXPECT_NE (store.lastResult, 0);
    }

    juce::MemoryBlock after;
    ASSERT_TRUE (file.loadFileAsData (after));
    // Comparing all bytes catches changes the store's reads would not show, such as a touched file
    // header.
    EXPECT_TRUE (after == before);
    EXPECT_EQ (phraseIds (store, sqliteManager::phraseType), juce::Array<int> ({ 1 }));
}

TEST_F (sqliteManagerTest, LockedPackageFailsWithinTheBusyTimeout)
{
    sqliteManager store;
    const auto file = createPackage (store, "Locked");

    sqlite3* other = nullptr;
    ASSERT_EQ (sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &other, SQLITE_OPEN_READWRITE, nullptr), SQLITE_OK);
    // A second connection takes the exclusive lock and leaves its transaction open, so the store
    // can neither write nor read until the ROLLBACK below.
    ASSERT_EQ (sqlite3_exec (other, "BEGIN EXCLUSIVE; insert into Tags(tagName, modelID, parentID) values ('held', 4, 0)",
                             nullptr, nullptr, nullptr), SQLITE_OK);

    // Returns how many milliseconds the action took. The checks inside an action still count, so
    // result and duration are tested in one go.
    const auto timed = [] (const std::function<void()>& action)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        action();
        return juce::Time::getMillisecondCounterHiRes() - start;
    };

    // The store may wait a while for the lock but has to give up within a second, so that a caller
    // is not held up for long.
    EXPECT_LT (timed ([&] { store.InsertTagData ("mine", 4, 0); }), 1000.0);
    EXPECT_FALSE (store.isOk);
    EXPECT_EQ (store.lastResult, SQLITE_BUSY);
    // A locked file gives an empty list although the package holds standard tags of this kind, so
    // an empty result does not prove there are none.
    EXPECT_LT (timed ([&] { EXPECT_TRUE (tagNames (store, sqliteManager::phraseType).isEmpty()); }), 1000.0);

    sqliteManager second;
    // Opening has to read the file to check it, so the lock makes it fail as well, within the same
    // limit.
    EXPECT_LT (timed ([&] { EXPECT_FALSE (second.openPackage (file.getFullPathName(), "Locked")); }), 1000.0);

    sqlite3_exec (other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close (other);

    // The same object that failed above can simply try again. A failed open does not spoil it for
    // later use.
    EXPECT_TRUE (second.openPackage (file.getFullPathName(), "Locked"));
    // The rollback took back the "held" tag, and "mine" was never written, so no user tag is left.
    EXPECT_EQ (tagNames (store, sqliteManager::userTag).size(), 0);
}

//==============================================================================
TEST_F (sqliteManagerTest, PathsComposeTheFolderWithoutCreatingIt)
{
    const auto phraseFolder = dataFolder().getChildFile ("Phrase");
    EXPECT_EQ (sqliteManager::getPhraseDbFolderPath(), phraseFolder.getFullPathName());
    EXPECT_EQ (sqliteManager::getFactorDbPath(), phraseFolder.getFullPathName() + "/factory.pfs");
    // Asking for the paths must not create the folder; the getters only put the text together.
    EXPECT_FALSE (dataFolder().exists());

    // A null fileName means the typed name is refused. Forbidden characters are dropped, not
    // replaced, so "a/b\c" becomes "abc". "../../escape" loses its slashes and stays in the folder
    // as "....escape". Names with nothing left, such as "?*:", are refused, and so is "..".
    struct Case { const char* typed; const char* fileName; };
    const Case cases[] {
        { "Rock", "Rock.pfs" },
        { "  Rock2  ", "Rock2.pfs" },
        { "a/b\\c", "abc.pfs" },
        { "../../escape", "....escape.pfs" },
        { "", nullptr },
        { "   ", nullptr },
        { "..", nullptr },
        { "/", nullptr },
        { "?*:", nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.typed);
        const auto file = sqliteManager::getPackageFile (folder, c.typed);

        if (c.fileName == nullptr)
        {
            // A refusal is an empty File, which callers have to test for before they use the path.
            EXPECT_EQ (file, juce::File());
        }
        else
        {
            EXPECT_EQ (file.getFileName(), c.fileName);
            // Shows that the typed text cannot lead out of the given folder, whatever separators
            // it held.
            EXPECT_EQ (file.getParentDirectory(), folder);
        }
    }
}
