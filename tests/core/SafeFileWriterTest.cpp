/*
 * Checks that a write through SafeFileWriter either replaces the whole target or leaves the folder
 * as it was. Each test gets its own freshly made folder, which the fixture deletes with its
 * contents afterwards. One test follows a single target through text, empty and XML contents; the
 * other sends writes that must fail and then looks for changed or extra entries.
 */
#include "core/SafeFileWriter.h"

#include <gtest/gtest.h>

class SafeFileWriterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        folder = juce::File::getSpecialLocation (juce::File::tempDirectory)
                     .getChildFile ("korvanta_writer_" + juce::String::toHexString (juce::Random::getSystemRandom().nextInt64()));
        ASSERT_FALSE (folder.exists());
        ASSERT_TRUE (folder.createDirectory().wasOk());
    }

    void TearDown() override { folder.deleteRecursively(); }

    int countFiles() const
    {
        // Counts direct children only, so a file inside a subfolder adds nothing.
        return folder.getNumberOfChildFiles (juce::File::findFilesAndDirectories, "*");
    }

    juce::File folder;
};

TEST_F (SafeFileWriterTest, ReplacesContentAndLeavesNoTemporaryFile)
{
    const auto target = folder.getChildFile ("Config.xml");

    // The first write creates the file, the second has to replace an existing one.
    ASSERT_TRUE (SafeFileWriter::writeText (target, "first"));
    ASSERT_TRUE (SafeFileWriter::writeText (target, juce::String::fromUTF8 ("second \xe4\xb8\xad")));
    EXPECT_EQ (target.loadFileAsString(), juce::String::fromUTF8 ("second \xe4\xb8\xad"));

    // Hidden temporary files count too.
    juce::Array<juce::File> all;
    folder.findChildFiles (all, juce::File::findFiles, false, "*");
    EXPECT_EQ (all.size(), 1);

    // A null pointer is accepted when the length is zero and empties the file; with a length of 4
    // the other test expects a refusal.
    ASSERT_TRUE (SafeFileWriter::writeBytes (target, nullptr, 0));
    EXPECT_TRUE (target.existsAsFile());
    EXPECT_EQ (target.getSize(), 0);

    juce::XmlElement root ("Korvanta");
    root.createNewChildElement ("Config")->setAttribute ("Version", "13");
    ASSERT_TRUE (SafeFileWriter::writeXml (target, root));
    const auto reread = juce::XmlDocument::parse (target);
    ASSERT_NE (reread, nullptr);
    EXPECT_TRUE (reread->isEquivalentTo (&root, false));
}

TEST_F (SafeFileWriterTest, FailedWriteKeepsWhatWasThere)
{
    const auto existing = folder.getChildFile ("kept.txt");
    ASSERT_TRUE (existing.replaceWithText ("user data"));

    const auto aFolder = folder.getChildFile ("Language");
    ASSERT_TRUE (aFolder.createDirectory().wasOk());
    ASSERT_TRUE (aFolder.getChildFile ("inside.xml").replaceWithText ("x"));

    struct Case { const char* why; juce::File target; };

    const Case cases[] = {
        { "target is a folder",          aFolder },
        { "folder is missing",           folder.getChildFile ("missing/file.txt") },
        { "parent is a regular file",    existing.getChildFile ("file.txt") },
        { "no file at all",              juce::File() },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FALSE (SafeFileWriter::writeText (c.target, "new"));
    }

    EXPECT_FALSE (SafeFileWriter::writeBytes (folder.getChildFile ("null.bin"), nullptr, 4));

    EXPECT_EQ (existing.loadFileAsString(), "user data");
    EXPECT_TRUE (aFolder.getChildFile ("inside.xml").existsAsFile());
    EXPECT_FALSE (folder.getChildFile ("missing").exists());
    // kept.txt and Language make two; inside.xml lies one level down. A third entry would be a
    // leftover of a failed write.
    EXPECT_EQ (countFiles(), 2);
}
