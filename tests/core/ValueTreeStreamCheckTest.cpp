/*
 * Checks that serialised ValueTree bytes are judged before JUCE's own reader gets them, at two
 * levels of strictness. The first tests ask whether a stream is well formed, using a real tree,
 * its truncations, hostile counts and random bytes. The later ones ask for an exact read, where a
 * tree is returned only if writing it again gives the same bytes. Small helpers build streams by
 * hand, generate random trees and damage saved ones, and the last test joins them in a save,
 * restore and mutate loop.
 */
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
    // The stream can hold more room in the block than it has written. Flushing trims the block to
    // the written size, and this must happen before the block is returned, because the stream's
    // destructor runs later.
    out.flush();
    return block;
}

// Holds one property of each stored kind, an array inside an array, and a child with its own
// child, so a cut at any byte lands in a different part of the format.
juce::ValueTree richTree()
{
    juce::ValueTree tree ("1");
    tree.setProperty ("int", 7, nullptr);
    tree.setProperty ("double", 0.25, nullptr);
    tree.setProperty ("text", "Korvanta", nullptr);
    tree.setProperty ("flag", true, nullptr);
    // The cast comes before the shift, so 2^40 is computed in 64 bits and the value cannot be
    // stored as a plain int.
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
    // The smallest tree: the name "x" with its closing zero, then a zero property count and a zero
    // child count. The literal's own terminator is a fifth byte and is not passed.
    EXPECT_TRUE (ValueTreeStreamCheck::isWellFormed ("x\0\0\0", 4));
}

TEST (ValueTreeStreamCheckTest, RejectsTruncatedAndCorruptStreams)
{
    const auto block = streamOf (richTree());

    // Covers each proper prefix, from no bytes up to one byte short. A prefix lacks something that
    // an earlier count or size has promised.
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

    // The size claims ten bytes, but the pointer alone must be enough to refuse.
    EXPECT_FALSE (ValueTreeStreamCheck::isWellFormed (nullptr, 10));
}

TEST (ValueTreeStreamCheckTest, RandomBytesAreJudgedWithoutReadingPastTheEnd)
{
    juce::Random random (20240611);

    for (int i = 0; i < 2000; ++i)
    {
        // Makes 1 to 64 bytes. The block is exactly as long as the size passed on, so a memory
        // checker can notice a read beyond it.
        juce::MemoryBlock bytes ((size_t) random.nextInt (64) + 1);
        random.fillBitsRandomly (bytes.getData(), bytes.getSize());

        // Whatever the verdict, a stream that passes must read back without trouble.
        if (ValueTreeStreamCheck::isWellFormed (bytes.getData(), bytes.getSize()))
        {
            EXPECT_TRUE (juce::ValueTree::readFromData (bytes.getData(), bytes.getSize()).isValid());
        }
    }
}

namespace
{
// Takes ints so that values such as 0xe9 need no casts. One byte is copied from the start of each
// int, which is its low byte on a little-endian machine.
juce::MemoryBlock bytesOf (std::initializer_list<int> values)
{
    juce::MemoryBlock block;

    for (auto v : values)
        block.append (&v, 1);

    return block;
}

// A refusal is reported as an invalid tree, so validity is the whole verdict.
bool isExact (const juce::MemoryBlock& bytes)
{
    return ValueTreeStreamCheck::readExactTree (bytes.getData(), bytes.getSize()).isValid();
}
} // namespace

// Each of these reads back as something that writes other bytes (or, for the overlong
// negative count, made the check itself negate INT_MIN): a restore would lose data.
TEST (ValueTreeStreamCheckTest, RefusesEveryFormJuceWouldWriteBackOtherwise)
{
    struct Case
    {
        const char* why;
        // A stream reads as type name, zero, property count, properties, child count. The top bit
        // of a count's length byte is its sign: 0x84 means four bytes and negative, and 0, 0, 0,
        // 0x80 is then 2^31, which has no positive int to negate from.
        juce::MemoryBlock bytes;
    };

    // A count or size n > 0 is stored as its byte count, then its bytes: 1 is "1, 1".
    const Case cases[] = {
        { "property named by an overlong zero", bytesOf ({ '1', 0, 1, 1, 0xc0, 0x80, 0, 0, 0 }) },
        { "type name that is not UTF-8", bytesOf ({ 0xe9, 0, 0, 0 }) },
        { "count with a zero top byte", bytesOf ({ 'a', 0, 2, 0, 0, 0 }) },
        { "negative zero count", bytesOf ({ 'a', 0, 0x80, 0 }) },
        { "count of minus 2^31", bytesOf ({ 'a', 0, 0x84, 0, 0, 0, 0x80, 0 }) },
        { "count with bit 31 set", bytesOf ({ 'a', 0, 4, 0, 0, 0, 0x80, 0 }) },
        { "int property of 3 bytes", bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 4, 1, 7, 0, 0, 0 }) },
        { "true with a payload", bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 2, 2, 9, 0 }) },
        { "unknown value type", bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 2, 42, 0, 0 }) },
        { "text without its zero", bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 3, 5, 'h', 'i', 0 }) },
        { "text with a zero inside", bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 4, 5, 'h', 0, 0, 0 }) },
        { "text with a Latin-1 byte", bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 3, 5, 0xe9, 0, 0 }) },
        { "array whose size disagrees", bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 5, 7, 1, 1, 0, 0, 0 }) },
        { "property named twice", bytesOf ({ 'a', 0, 1, 2, 'p', 0, 1, 1, 2, 'p', 0, 1, 1, 3, 0 }) },
        { "bytes after the tree", bytesOf ({ 'a', 0, 0, 0, 0 }) },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.why);
        EXPECT_FALSE (isExact (c.bytes));
    }

    // The counterparts of two refused cases, to show that the detail named there is what decides.
    // Here the second property is called q instead of p.
    EXPECT_TRUE (isExact (bytesOf ({ 'a', 0, 1, 2, 'p', 0, 1, 1, 2, 'q', 0, 1, 1, 3, 0 })));
    // The size 4 covers the type byte 7, the item count 1, 1 and one empty item of size 0. The
    // refused twin says 5 and has one byte more than its items use.
    EXPECT_TRUE (isExact (bytesOf ({ 'a', 0, 1, 1, 'p', 0, 1, 4, 7, 1, 1, 0, 0 })));
}

namespace
{
juce::String randomName (juce::Random& random)
{
    // The characters take one, two, three and four bytes in UTF-8, so names exercise each sequence
    // length.
    static const juce::juce_wchar alphabet[] { 'a', 'Z', '_', '1', 0xe9, 0x4e50, 0x1f3b5 };
    juce::String name;

    // At least one character, because a tree type or property name must not be empty.
    for (int i = 0, n = 1 + random.nextInt (4); i < n; ++i)
        name += juce::String::charToString (alphabet[random.nextInt ((int) std::size (alphabet))]);

    return name;
}

juce::var randomValue (juce::Random& random, int depth)
{
    // Case 8, the array, can be drawn only at depths 0 and 1. At depth 2 the draw stops at 7,
    // which ends the recursion.
    switch (random.nextInt (depth > 1 ? 8 : 9))
    {
        case 0:  return random.nextInt();
        case 1:  return random.nextInt64();
        case 2:  return random.nextDouble() * 1.0e6 - 5.0e5;
        case 3:  return random.nextBool();
        case 4:  return randomName (random);
        case 5:  return juce::String();
        // The blob has 0 to 4 bytes, so empty binary values are covered as well.
        case 6:  { juce::MemoryBlock blob ((size_t) random.nextInt (5)); random.fillBitsRandomly (blob.getData(), blob.getSize()); return blob; }
        case 7:  return {};
        default:
        {
            juce::Array<juce::var> items;

            for (int i = 0, n = random.nextInt (3); i < n; ++i)
                items.add (randomValue (random, depth + 1));

            return items;
        }
    }
}

juce::ValueTree randomTree (juce::Random& random, int depth = 0)
{
    juce::ValueTree tree (randomName (random));

    // A name drawn twice overwrites the earlier value, so a tree holds no duplicate names even
    // when fewer than n properties remain.
    for (int i = 0, n = random.nextInt (4); i < n; ++i)
        tree.setProperty (randomName (random), randomValue (random, 0), nullptr);

    // Nodes at depth 3 get no children, which bounds the tree at four levels.
    for (int i = 0, n = depth < 3 ? random.nextInt (3) : 0; i < n; ++i)
        tree.appendChild (randomTree (random, depth + 1), nullptr);

    return tree;
}

// Returns a damaged copy and leaves the original as it was. The original must not be empty, since
// the position is drawn from its size; a saved tree has at least a name, its zero and two counts.
juce::MemoryBlock mutated (const juce::MemoryBlock& original, juce::Random& random)
{
    juce::MemoryBlock bytes (original);
    const auto at = (size_t) random.nextInt ((int) bytes.getSize());

    switch (random.nextInt (5))
    {
        case 0:  bytes[at] = (char) random.nextInt (256); break;
        // Inserts an overlong zero, which JUCE takes for the end of a string although no zero byte
        // is there.
        case 1:  bytes.insert ("\xc0\x80", 2, at); break;
        case 2:  bytes.removeSection (at, 1); break;
        case 3:  { const char b = (char) random.nextInt (256); bytes.insert (&b, 1, at); break; }
        default: bytes[at] = (char) (bytes[at] ^ (1 << random.nextInt (8))); break;
    }

    return bytes;
}
} // namespace

// The property a host relies on: whatever is accepted writes back as the very same bytes,
// and every tree JUCE writes is accepted.
TEST (ValueTreeStreamCheckTest, AcceptedStreamsSurviveRestoreAndSaveByteForByte)
{
    juce::Random random (5150);
    int acceptedMutants = 0;

    for (int round = 0; round < 1500; ++round)
    {
        const auto tree = randomTree (random);
        const auto saved = streamOf (tree);
        const auto restored = ValueTreeStreamCheck::readExactTree (saved.getData(), saved.getSize());
        // Compares content, since the restored tree is a separate object from the one saved.
        ASSERT_TRUE (restored.isEquivalentTo (tree)) << round;

        for (int m = 0; m < 4; ++m)
        {
            const auto bytes = mutated (saved, random);
            const auto accepted = ValueTreeStreamCheck::readExactTree (bytes.getData(), bytes.getSize());

            // Refusing a damaged stream is a correct outcome; the byte comparison below applies to
            // accepted ones.
            if (! accepted.isValid())
                continue;

            ++acceptedMutants;
            ASSERT_EQ (streamOf (accepted), bytes) << round << "/" << m;
        }
    }

    // Without this, a check that refused every mutant would pass, as the comparison in the loop
    // would never run.
    EXPECT_GT (acceptedMutants, 0) << "mutations that stay well-formed are still accepted";
}
