#pragma once

#include "tests/core/DataFolderFixture.h"

#include "phrase/sqliteManager.h"

#include <sqlite3.h>

#include <vector>

/**
    A throw-away data folder (see DataFolderFixture) with a "packages" folder for phrase
    packages made by the tests, and a second, independent way into a package file: plain
    SQLite calls, so that what the store wrote is checked without trusting the store.
*/
class PackageFixture : public DataFolderFixture
{
protected:
    void SetUp() override
    {
        DataFolderFixture::SetUp();
        folder = home.getChildFile ("packages");
        ASSERT_TRUE (folder.createDirectory().wasOk());
    }

    juce::File packageFile (const juce::String& name) const
    {
        return folder.getChildFile (name + ".pfs");
    }

    /** Creates a package with the store and leaves it open there. */
    juce::File createPackage (ltPhrase::sqliteManager& store, const juce::String& name) const
    {
        const auto file = packageFile (name);
        EXPECT_TRUE (store.createPackage (file.getFullPathName(), name)) << name;
        return file;
    }

    /** Every row of `sql` run on its own connection, each column as text ("NULL" for NULL). */
    static std::vector<juce::StringArray> rows (const juce::File& file, const juce::String& sql)
    {
        std::vector<juce::StringArray> result;
        sqlite3* connection = nullptr;

        if (sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &connection, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK)
        {
            sqlite3_stmt* statement = nullptr;

            if (sqlite3_prepare_v2 (connection, sql.toRawUTF8(), -1, &statement, nullptr) == SQLITE_OK)
            {
                while (sqlite3_step (statement) == SQLITE_ROW)
                {
                    juce::StringArray row;

                    for (int column = 0; column < sqlite3_column_count (statement); ++column)
                    {
                        const auto* text = reinterpret_cast<const char*> (sqlite3_column_text (statement, column));
                        row.add (text == nullptr ? juce::String ("NULL") : juce::String::fromUTF8 (text));
                    }

                    result.push_back (row);
                }
            }

            sqlite3_finalize (statement);
        }

        sqlite3_close (connection);
        return result;
    }

    static juce::String single (const juce::File& file, const juce::String& sql)
    {
        const auto found = rows (file, sql);
        return found.empty() || found.front().isEmpty() ? juce::String ("<none>") : found.front()[0];
    }

    /** Runs statements on their own read-write connection; true when all succeeded. */
    static bool exec (const juce::File& file, const juce::String& sql)
    {
        sqlite3* connection = nullptr;
        bool ok = sqlite3_open_v2 (file.getFullPathName().toRawUTF8(), &connection,
                                   SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) == SQLITE_OK;
        ok = ok && sqlite3_exec (connection, sql.toRawUTF8(), nullptr, nullptr, nullptr) == SQLITE_OK;
        sqlite3_close (connection);
        return ok;
    }

    juce::File folder;
};
