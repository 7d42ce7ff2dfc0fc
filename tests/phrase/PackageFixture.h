#pragma once

#include "tests/core/DataFolderFixture.h"
#include "tests/phrase/PackageQueries.h"

#include "phrase/sqliteManager.h"

/**
    A throw-away data folder (see DataFolderFixture) with a "packages" folder for phrase
    packages made by the tests, and a second, independent way into a package file: plain
    SQLite calls (PackageQueries.h), so that what the store wrote is checked without
    trusting the store.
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

    static std::vector<juce::StringArray> rows (const juce::File& file, const juce::String& sql) { return packageQueries::rows (file, sql); }
    static juce::String single (const juce::File& file, const juce::String& sql) { return packageQueries::single (file, sql); }
    static bool exec (const juce::File& file, const juce::String& sql) { return packageQueries::exec (file, sql); }

    juce::File folder;
};
