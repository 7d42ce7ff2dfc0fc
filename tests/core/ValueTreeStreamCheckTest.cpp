#include <gtest/gtest.h>

#include "core/ValueTreeStreamCheck.h"

#include <juce_data_structures/juce_data_structures.h>

namespace
{
juce::MemoryBlock streamOf (const juce::ValueTree& tree)
{
    juce::MemoryBlock block;
    juce::MemoryOutputStream out (block, false);
    tree.writeToStream (out);
    out.flush();
    return block;
}

juce::ValueTree richTree()
{
    juce::ValueTree tree ("1");
    tree.setProperty ("int", 7, nullptr);
    tree.setProperty ("double", 0.25, nullptr);
    tree.setProperty ("text", "Korvanta", nullptr);
    tree.setProperty ("flag", true, nullptr);
    tree.setProperty ("big", (juce::int64) 1 << 40, nullptr);
    tree.setProperty ("list", juce::Array<juce::var> { 1, "two", juce::Array<juce::var> { 3.0 } }, nullptr);
    juce::MemoryBlock blob ("abc", 3);
    tree.setProperty ("blob", blob, nullptr);

    juce::ValueTree child ("PARAM");
    child.setProperty ("id", "2", nullptr);
    child.appendChild (juce::ValueTree ("leaf"), nullptr);
    tree.appendChild (child, nullptr);
    return tree;
}
} // namespace

TEST (ValueTreeStreamCheckTest, AcceptsWhatValueTreeWrites)
{
    const auto block = streamOf (richTree());
    EXPECT_TRUE (ValueTreeStreamCheck::isWellFormed (block.getData(), block.getSize()));
    EXPECT_TRUE (ValueTreeStreamCheck::isWellFormed ("x\0\0\0", 4));
}

TEST (ValueTreeStreamCheckTest, RejectsTruncatedAndCorruptStreams)
{
    const auto block = streamOf (richTree());

    for (size_t length = 0; length < block.getSize(); ++length)
    {
        SCOPED_TRACE ((int) length);
        EXPECT_FALSE (ValueTreeStreamCheck::isWellFormed (block.getData(), length));
    }

    // A type name, then a property count of 2^31 - 1 with nothing behind it: the framework's
    // reader would loop two billion times.
    const juce::uint8 hugeCount[] = { 'a', 0, 0x04, 0xff, 0xff, 0xff, 0x7f };
    EXPECT_FALSE (ValueTreeStreamCheck::isWellFormed (hugeCount, sizeof (hugeCount)));

    // A child count of 2^30: the framework's reader would reserve 8 GiB.
    const juce::uint8 hugeChildren[] = { 'a', 0, 0, 0x04, 0, 0, 0, 0x40 };
    EXPECT_FALSE (ValueTreeStreamCheck::isWellFormed (hugeChildren, sizeof (hugeChildren)));

    // A binary property claiming 2 GiB.
    const juce::uint8 hugeBinary[] = { 'a', 0, 1, 'p', 0, 0x04, 0xff, 0xff, 0xff, 0x7f, 8, 0 };
    EXPECT_FALSE (ValueTreeStreamCheck::isWellFormed (hugeBinary, sizeof (hugeBinary)));

    EXPECT_FALSE (ValueTreeStreamCheck::isWellFormed (nullptr, 10));
}

TEST (ValueTreeStreamCheckTest, RandomBytesAreJudgedWithoutReadingPastTheEnd)
{
    juce::Random random (20240611);

    for (int i = 0; i < 2000; ++i)
    {
        juce::MemoryBlock bytes ((size_t) random.nextInt (64) + 1);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());

        // Whatever the verdict, a stream that passes must read back without trouble.
        if (ValueTreeStreamCheck::isWellFormed (bytes.getData(), bytes.getSize()))
        {
            EXPECT_TRUE (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize()).isValid());
        }
    }
}
