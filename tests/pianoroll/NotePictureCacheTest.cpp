/*
 * Exercises a cache of note pictures that holds one picture per owner and returns it only while
 * the requested key still matches. A lookup can carry a slot hint that the cache reads and
 * rewrites, and a byte budget decides which pictures stay. Each test builds its own cache, and the
 * owners are plain ints of which only the addresses are passed.
 */
#include "pianoroll/NotePictureCache.h"

#include <gtest/gtest.h>

namespace
{
// Keys made here differ in width and velocity alone, so a failed lookup comes down to one of these
// two or to the owner.
NotePictureCache::Key keyOf (int width, int velocity = 100)
{
    NotePictureCache::Key key;
    key.width = width;
    key.height = 10;
    key.velocity = velocity;
    return key;
}

juce::Image pictureOf (int width)
{
    return juce::Image (juce::Image::ARGB, width, 10, true);   // 40 bytes a row
}

TEST (NotePictureCacheTest, FindsAPictureOnlyForItsOwnerAndKey)
{
    NotePictureCache cache;
    int ownerA = 0, ownerB = 0;

    cache.store (&ownerA, keyOf (10), pictureOf (10));
    ASSERT_NE (cache.find (&ownerA, keyOf (10)), nullptr);
    EXPECT_EQ (cache.find (&ownerA, keyOf (10))->getWidth(), 10);
    EXPECT_EQ (cache.find (&ownerA, keyOf (10, 99)), nullptr);   // the look changed
    EXPECT_EQ (cache.find (&ownerB, keyOf (10)), nullptr);

    // A new picture replaces the owner's old one.
    cache.store (&ownerA, keyOf (12), pictureOf (12));
    EXPECT_EQ (cache.find (&ownerA, keyOf (10)), nullptr);
    EXPECT_EQ (cache.getNumPictures(), 1);
    // The replaced picture's 400 bytes have left the total: 12 pixels of 4 bytes in 10 rows make
    // 480.
    EXPECT_EQ (cache.getTotalBytes(), (size_t) 12 * 4 * 10);

    cache.forget (&ownerA);
    EXPECT_EQ (cache.find (&ownerA, keyOf (12)), nullptr);
    EXPECT_EQ (cache.getTotalBytes(), (size_t) 0);
}

TEST (NotePictureCacheTest, AKeptSlotHintFindsOnlyItsOwnersPicture)
{
    NotePictureCache cache;
    int ownerA = 0, ownerB = 0;
    int hintA = -1, hintB = 999;   // never found yet; out of range

    cache.store (&ownerA, keyOf (10), pictureOf (10));
    ASSERT_NE (cache.find (&ownerA, keyOf (10), hintA), nullptr);
    EXPECT_GE (hintA, 0);
    EXPECT_EQ (cache.find (&ownerB, keyOf (10), hintA), nullptr) << "another owner's hint";

    // A's slot is freed and taken by B: A's stale hint must not find B's picture.
    cache.forget (&ownerA);
    cache.store (&ownerB, keyOf (12), pictureOf (12));
    EXPECT_EQ (cache.find (&ownerA, keyOf (12), hintA), nullptr);
    ASSERT_NE (cache.find (&ownerB, keyOf (12), hintB), nullptr);
    EXPECT_EQ (cache.find (&ownerB, keyOf (12), hintB)->getWidth(), 12);
    EXPECT_EQ (hintB, hintA) << "the freed slot is reused";

    cache.store (&ownerA, keyOf (14), pictureOf (14));
    // hintA still names the slot that B now holds, so this lookup has to find A's picture
    // elsewhere and write the new slot back.
    const auto* found = cache.find (&ownerA, keyOf (14), hintA);
    ASSERT_NE (found, nullptr);
    EXPECT_EQ (found->getWidth(), 14);
    EXPECT_NE (hintA, hintB) << "a stale hint is updated";
}

TEST (NotePictureCacheTest, OverTheBudgetTheLeastRecentlyUsedGoFirst)
{
    NotePictureCache cache;
    cache.setBudget (3 * 400);   // three 10 x 10 ARGB pictures
    int owners[4] {};

    for (int i = 0; i < 3; ++i)
        cache.store (&owners[i], keyOf (10), pictureOf (10));

    ASSERT_NE (cache.find (&owners[0], keyOf (10)), nullptr);   // owner 0 used again: owner 1 is oldest
    // A fourth picture would bring the total to 1600 bytes against a budget of 1200, so one has to
    // go.
    cache.store (&owners[3], keyOf (10), pictureOf (10));

    EXPECT_NE (cache.find (&owners[0], keyOf (10)), nullptr);
    EXPECT_EQ (cache.find (&owners[1], keyOf (10)), nullptr);
    EXPECT_NE (cache.find (&owners[2], keyOf (10)), nullptr);
    EXPECT_NE (cache.find (&owners[3], keyOf (10)), nullptr);
    EXPECT_EQ (cache.getTotalBytes(), (size_t) 3 * 400);

    // A picture larger than the whole budget is not kept and drops nothing.
    cache.store (&owners[1], keyOf (40), pictureOf (40));
    // 40 pixels of 4 bytes in 10 rows are 1600 bytes, above the 1200 allowed.
    EXPECT_EQ (cache.find (&owners[1], keyOf (40)), nullptr);
    EXPECT_EQ (cache.getNumPictures(), 3);

    // Lowering the budget evicts at once, without waiting for the next store.
    cache.setBudget (0);
    EXPECT_EQ (cache.getNumPictures(), 0);
    EXPECT_EQ (cache.getTotalBytes(), (size_t) 0);
}
} // namespace
