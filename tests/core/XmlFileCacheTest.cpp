/*
 * Checks that the cache parses a file again only when its content has changed, and that it lets go
 * of old entries beyond a limit. The tests write real files into a temporary folder and read the
 * cache's parse counter to tell a cached answer from a fresh parse. The cache is reached through
 * static calls and outlives each test, so the counter is compared with an earlier reading and not
 * with zero.
 */
#include "core/XmlFileCache.h"

#include <gtest/gtest.h>

namespace
{
struct TemporaryXml
{
    TemporaryXml() { folder.createDirectory(); }
    ~TemporaryXml() { folder.deleteRecursively(); }

    juce::File write (const juce::String& name, const juce::String& text) const
    {
        const auto file = folder.getChildFile (name);
        EXPECT_TRUE (file.replaceWithText (text, false, false, nullptr));
        return file;
    }

    // createTempFile only picks an unused name. The constructor body then makes the folder, and
    // the destructor deletes it with all it holds.
    juce::File folder = juce::File::createTempFile ("xml_file_cache");
};
} // namespace

TEST (XmlFileCacheTest, ParsesAFileOnlyWhenItsBytesChange)
{
    const TemporaryXml temp;
    const auto file = temp.write ("a.xml", "<a x=\"1\"/>");

    const auto parsesBefore = config::XmlFileCache::getNumParses();
    const auto first = config::XmlFileCache::parse (file);
    ASSERT_NE (first, nullptr);
    // Compares the pointers, so an equal tree from a second parse would not pass.
    EXPECT_EQ (config::XmlFileCache::parse (file), first);
    EXPECT_EQ (config::XmlFileCache::getNumParses(), parsesBefore + 1) << "unchanged: not parsed again";

    // Same size, rewritten at once, then broken, then gone, then back.
    temp.write ("a.xml", "<a x=\"2\"/>");
    const auto second = config::XmlFileCache::parse (file);
    ASSERT_NE (second, nullptr);
    EXPECT_EQ (second->getStringAttribute ("x"), "2");
    EXPECT_EQ (first->getStringAttribute ("x"), "1") << "a tree handed out never changes";

    temp.write ("a.xml", "<a x=\"2\">");
    EXPECT_EQ (config::XmlFileCache::parse (file), nullptr);
    EXPECT_EQ (config::XmlFileCache::parse (file), nullptr);
    // The three parses are x = 1, x = 2 and the unclosed tag; asking again for the broken file
    // added none.
    EXPECT_EQ (config::XmlFileCache::getNumParses(), parsesBefore + 3) << "a broken file is remembered too";

    ASSERT_TRUE (file.deleteFile());
    EXPECT_EQ (config::XmlFileCache::parse (file), nullptr);

    temp.write ("a.xml", "<a x=\"2\"/>");
    EXPECT_EQ (config::XmlFileCache::parse (file)->getStringAttribute ("x"), "2");
}

TEST (XmlFileCacheTest, KeepsEachPathApartAndForgetsBeyondItsLimit)
{
    const TemporaryXml temp;
    juce::Array<juce::File> files;

    // The bound is inclusive, so this writes one file more than the cache keeps.
    for (size_t i = 0; i <= config::XmlFileCache::maxFiles; ++i)
        files.add (temp.write ("f" + juce::String ((int) i) + ".xml", "<f i=\"" + juce::String ((int) i) + "\"/>"));

    for (int i = 0; i < files.size(); ++i)
        EXPECT_EQ (config::XmlFileCache::parse (files[i])->getIntAttribute ("i"), i);

    // The last file is kept; the ones before it were dropped when it came, and still read.
    const auto parsesBefore = config::XmlFileCache::getNumParses();
    EXPECT_EQ (config::XmlFileCache::parse (files.getLast())->getIntAttribute ("i"), files.size() - 1);
    EXPECT_EQ (config::XmlFileCache::getNumParses(), parsesBefore);
    EXPECT_EQ (config::XmlFileCache::parse (files[0])->getIntAttribute ("i"), 0);
}
