#pragma once

namespace ltPhrase::schema
{
/**
    The fixed text of a phrase package: its table and column names, the statements that
    create its four tables and the standard tags every package the program makes starts
    with. Nothing here holds user data; values from outside are always bound as statement
    parameters, and table or column names are only ever taken from these constants.

    resources/scripts/make_factory_pfs.py builds the built-in package with the same
    statements and tags; the two must stay in agreement.
*/

//==============================================================================
inline constexpr const char* phrasesTable = "Phrases";
inline constexpr const char* tagsTable = "Tags";
inline constexpr const char* packagesTable = "Pakeges";
inline constexpr const char* userTagLinksTable = "exPhrasesUserTags";

inline constexpr const char* idColumn = "id";
inline constexpr const char* hashColumn = "Hash";
inline constexpr const char* packageNameColumn = "PakegesName";
inline constexpr const char* linkPhraseColumn = "PhrasesID";

/** The four tables a file must hold to be accepted as a package. */
inline constexpr const char* requiredTables[] { phrasesTable, tagsTable, packagesTable, userTagLinksTable };

/** The create statements, in the order they run. They are kept byte for byte as every
    existing package was made with them, so a package made here is the same file format. */
inline constexpr const char* createStatements[] {
    "CREATE TABLE IF Not EXISTS Phrases (id INTEGER PRIMARY KEY AUTOINCREMENT, phease TEXT, phraseName char(100), modelID INTEGER, typeTagID INTEGER NOT NULL, FeelTagID INTEGER NOT NULL, MeterTagID INTEGER NOT NULL, Favorites INTEGER, ex1 INTEGER, ex2 INTEGER, Hash char(255), ex4 char(255))",
    "CREATE TABLE IF Not EXISTS Tags (id INTEGER PRIMARY KEY AUTOINCREMENT,tagName char(100) ,modelID INTEGER ,parentID INTEGER ,ex1 INTEGER, ex2 char(255))",
    "CREATE TABLE IF Not EXISTS Pakeges (id INTEGER PRIMARY KEY AUTOINCREMENT,PakegesName char(100) ,Version INTEGER , ex1 INTEGER, ex2 char(255), ex3 char(255))",
    "CREATE TABLE IF Not EXISTS exPhrasesUserTags (id INTEGER PRIMARY KEY AUTOINCREMENT,PhrasesID INTEGER ,tagID INTEGER ,ex1 INTEGER, ex2 char(255))"
};

//==============================================================================
/** A standard tag: its kind (a sqliteManager::tagModel value) and its name. */
struct StandardTag
{
    int kind;
    const char* name;
};

/** The 23 standard tags in insertion order, so that a new package gives them the ids 1
    to 23: phrase types 1-7, figure types 8-14, feels 15-18, meters 19-23. The phrase
    maker and the filters use these ids as fixed values. */
inline constexpr StandardTag standardTags[] {
    { 0, "Basic Rhythms" }, { 0, "Melodic" }, { 0, "Chromatic" }, { 0, "Run / Fall" },
    { 0, "Trills" }, { 0, "Arpeggio" }, { 0, "User" },
    { 1, "Basic Rhythms" }, { 1, "Diatonic Figures" }, { 1, "Chromatic Figures" }, { 1, "Trill Figures" },
    { 1, "Runs" }, { 1, "Falls" }, { 1, "User" },
    { 2, "4th" }, { 2, "8th" }, { 2, "16th" }, { 2, "Combi" },
    { 3, "4/4" }, { 3, "3/4" }, { 3, "6/8" }, { 3, "7/8" }, { 3, "5/8" }
};

/** The package-format version written into a new package's `Pakeges` row. */
inline constexpr int packageVersion = 1;

/** The name the built-in package carries, as a file name stem and in its `Pakeges` row. */
inline constexpr const char* factoryPackageName = "factory";

/** The extension of every package file. */
inline constexpr const char* packageExtension = ".pfs";
} // namespace ltPhrase::schema
